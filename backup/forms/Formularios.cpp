/*
 * Puts real windows behind the service interfaces of the backup library. In the two file dialogs
 * the control events feed one another, and the button handler copies the choice into the form's
 * own members before unloading, so the answer can be read after the dialog closes. The preview
 * leaves its logic to InformeCS, which reaches the controls through a view object and a list
 * wrapper built at load. Adapters near the end own their form by shared pointer: settings go in
 * before it is shown, the answer comes out afterwards. Static initializers install those adapters
 * as services and register the forms with sample settings.
 */
#include "Formularios.h"

#include <QIcon>
#include <QPixmap>
#include <QTreeWidgetItem>

#include "gespan/clsManejadorControles.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace gescs::formularios {

namespace {

#include "F_INFORME_CS.xpm"

// A handler's step that shows its failure in a box with the title given and
// lets the next step run; the scenario driver's abort goes through.
template <class F>
bool Atrapado(std::string_view p_strTitulo, F&& p_Paso) {
    try {
        p_Paso();
        return true;
    } catch (const ui::ScenarioAbort&) {
        // Has to stand before the catch-all, which would otherwise swallow the abort and keep the
        // scenario running.
        throw;
    } catch (...) {
        rt::ShowErrorBox(p_strTitulo);
        return false;
    }
}

// A handler that ignores its failures.
template <class F>
void Callado(F&& p_Paso) {
    try {
        p_Paso();
    } catch (const ui::ScenarioAbort&) {
        throw;
    } catch (...) {
    }
}

}  // namespace

// ---- F_GUARDAR ---------------------------------------------------------------------

F_GUARDAR::F_GUARDAR() : FormOf("F_GUARDAR") {
    // A new drive moves the folder list to it. A failure is ignored, so the folder list may then
    // stay where it was.
    On("Unidad").Change([this] { Callado([&] { Element("Carpeta").Let("Path", Element("Unidad").Get("Drive")); }); });
    On("txtArchivo").Change([this] {
        // Accept is available only for a name with something besides blanks: "copia" enables it, "
        // " disables it.
        Callado([&] { Ctl(ui.cmd_0).SetEnabled(!rt::Trim(Ctl(ui.txtArchivo).Value()).empty()); });
    });
    On("cmd").Click([this](int indice) { cmd_Click(indice); });
}

// Built from the members that cmd_Click filled, not from the controls, so it still works once the
// form is unloaded. After Cancel both parts are empty.
std::string F_GUARDAR::strArchivoEscogido() const {
    return dialogos::strNombreFicheroGuardar(carpeta_, nombre_);
}

// Runs as three separate steps so that a default folder that cannot be set, for instance, still
// leaves the proposed name and the captions in place. The caller's settings must be assigned
// before loading, since this is where they are read.
void F_GUARDAR::Form_Load() {
    Atrapado("Form Load", [&] {
        // Leaves only this step; the later ones still run.
        if (strPathDefecto.empty()) return;
        // The drive goes first because its Change handler writes the folder list's Path; the full
        // folder, set last, is the one that stays.
        Element("Unidad").Let("Drive", strPathDefecto);
        Element("Carpeta").Let("Path", strPathDefecto);
    });
    Atrapado("Form Load", [&] {
        if (!strArchivoDefecto.empty()) Ctl(ui.txtArchivo).SetValue(strArchivoDefecto);
    });
    Atrapado("Form Load", [&] {
        const dialogos::Textos textos = dialogos::TextosDe(strIdioma);
        SetCaptionText(textos.captionGuardar);
        Ctl(ui.cmd_0).SetCaption(textos.aceptar);
        Ctl(ui.cmd_1).SetCaption(textos.cancelar);
    });
}

// Index 0 accepts and any other index cancels. The choice is copied while the controls are still
// loaded.
void F_GUARDAR::cmd_Click(int p_intIndice) {
    Atrapado("cmd_click", [&] {
        if (p_intIndice == 0) {
            nombre_ = rt::Trim(Ctl(ui.txtArchivo).Value());
            carpeta_ = Element("Carpeta").Get("Path").ToStr();
            // Set last, so that a failure while reading the name or the folder does not mark the
            // dialog as accepted.
            booAceptar = true;
        } else {
            nombre_.clear();
            carpeta_.clear();
            booAceptar = false;
        }
    });
    // A step of its own: the dialog closes even when taking over the choice has failed.
    Atrapado("cmd_click", [&] { Unload(); });
}

// ---- F_ELEGIR ------------------------------------------------------------------------

F_ELEGIR::F_ELEGIR() : FormOf("F_ELEGIR") {
    // First link of a chain: the drive sets the folder list, whose own Change handler below then
    // sets the file list.
    On("Unidad").Change([this] { Callado([&] { Element("Carpeta").Let("Path", Element("Unidad").Get("Drive")); }); });
    On("Carpeta").Change([this] { Callado([&] { Element("Archivo").Let("Path", Element("Carpeta").Get("Path")); }); });
    On("cboExtension").Click([this] {
        Callado([&] {
            // A row number of the drop-down is also an index into extensiones_, because Form_Load
            // fills the list from that vector in order. The check below covers an index of -1, no
            // row chosen.
            const int indice = Ctl(ui.cboExtension).ListIndex();
            if (indice < 0 || indice >= static_cast<int>(extensiones_.size())) return;
            Element("Archivo").Let("Pattern", extensiones_[static_cast<size_t>(indice)].ext);
            Element("Archivo").Call("Refresh");
        });
    });
    On("Archivo").Click([this] { Callado([&] { Ctl(ui.cmd_0).SetEnabled(true); }); });
    On("cmd").Click([this](int indice) { Cmd_Click(indice); });
}

void F_ELEGIR::AddExtension(std::string_view p_strWildCard, std::string_view p_strDes_Cas,
                            std::string_view p_StrDes_Eus) {
    // Copies the texts, so the caller's views need not outlive the call. The drop-down is filled
    // once, in Form_Load; a pattern added later gets no line there.
    extensiones_.push_back({std::string(p_strWildCard), std::string(p_strDes_Cas), std::string(p_StrDes_Eus)});
}

std::string F_ELEGIR::strArchivoEscogido() const {
    return dialogos::strNombreFicheroElegir(carpeta_, nombre_);
}

void F_ELEGIR::Form_Load() {
    Atrapado("Form Load", [&] {
        // Stores the completed list back in the member so that rows and patterns stay aligned for
        // the cboExtension handler. With "*.DPX" added by the caller, row 0 is "*.DPX" and row 1
        // is "*.*".
        extensiones_ = dialogos::ConTodos(extensiones_);
        auto& lista = Ctl(ui.cboExtension);
        for (const dialogos::Extension& e : extensiones_) lista.AddItem(dialogos::strLinea(e, strIdioma));
        // Row 0 is the caller's first pattern, or "*.*" when none was added.
        if (lista.ListCount() > 0) lista.SetListIndex(0);
    });
    Atrapado("Form Load", [&] {
        if (strPathDefecto.empty()) return;
        Element("Unidad").Let("Drive", strPathDefecto);
        Element("Carpeta").Let("Path", strPathDefecto);
    });
    // Accept waits for a click on a file, whose handler enables it.
    Atrapado("Form Load", [&] { Ctl(ui.cmd_0).SetEnabled(false); });
    Atrapado("Form Load", [&] {
        const dialogos::Textos textos = dialogos::TextosDe(strIdioma);
        SetCaptionText(textos.captionElegir);
        Ctl(ui.cmd_0).SetCaption(textos.aceptar);
        Ctl(ui.cmd_1).SetCaption(textos.cancelar);
    });
}

// Accepting takes two answers: the button with index 0, then Yes in the warning box. Cancel and No
// both end with the name and folder cleared, and No closes the dialog as well instead of returning
// to it.
void F_ELEGIR::Cmd_Click(int p_intIndice) {
    Atrapado("Cmd_Click", [&] {
        // Refused until proven otherwise: if reading the controls or showing the warning fails,
        // the answer stays False.
        booAceptar = false;
        if (p_intIndice == 0) {
            nombre_ = Element("Archivo").Get("FileName").ToStr();
            carpeta_ = Element("Carpeta").Get("Path").ToStr();
            if (rt::MsgBox(dialogos::TextosDe(strIdioma).aviso, rt::vbYesNo + rt::vbInformation, CaptionText()) ==
                rt::vbYes) {
                booAceptar = true;
                // Skips the clearing below but leaves only the lambda, so the Unload step still
                // runs.
                return;
            }
        }
        nombre_.clear();
        carpeta_.clear();
    });
    Atrapado("Cmd_Click", [&] { Unload(); });
}

// ---- The list of the preview ------------------------------------------------------------

std::string ListaQt::Name() const {
    return lista_->objectName().toStdString();
}

void ListaQt::AddColumnHeader(std::string_view p_strKey, std::string_view p_strTexto) {
    // The length is passed along because a string_view need not end in a null character.
    lista_->AddColumn(QString::fromUtf8(p_strKey.data(), static_cast<int>(p_strKey.size())),
                      QString::fromUtf8(p_strTexto.data(), static_cast<int>(p_strTexto.size())));
}

std::string ListaQt::ColumnHeaderKey(int32_t p_lngColumna) const {
    return lista_->ColumnKey(p_lngColumna).toStdString();
}

void ListaQt::ColumnHeaderText(int32_t p_lngColumna, std::string_view p_strTexto) {
    lista_->SetColumnText(p_lngColumna, QString::fromUtf8(p_strTexto.data(), static_cast<int>(p_strTexto.size())));
}

// Answers the item's number, counted from 1 in order of addition, not its row. If the third item
// is sorted to the top, AddItem gives row 1, topLevelItem(0) is stored, and the caller receives 3.
int32_t ListaQt::AddListItem(std::string_view p_strKey, std::string_view p_strTexto) {
    const int fila = lista_->AddItem(QString::fromUtf8(p_strKey.data(), static_cast<int>(p_strKey.size())),
                                     QString::fromUtf8(p_strTexto.data(), static_cast<int>(p_strTexto.size())));
    // Keeps the item itself, since its row can change with sorting. AddItem counts rows from 1 and
    // topLevelItem from 0, hence the subtraction.
    filas_.push_back(lista_->topLevelItem(fila - 1));
    return static_cast<int32_t>(filas_.size());
}

// Turns an item number into its present row. With three items, 1 to 3 are valid, while 0 and 4
// raise the subscript error. The row should be asked for at each use, as a later sort can change
// it.
int ListaQt::Fila(int32_t p_lngItem) const {
    if (p_lngItem < 1 || p_lngItem > static_cast<int32_t>(filas_.size())) rt::Raise(rt::err::SubscriptOutOfRange);
    return lista_->RowOf(filas_[static_cast<size_t>(p_lngItem - 1)]);
}

void ListaQt::ItemSubItem(int32_t p_lngItem, int32_t p_lngSubItem, std::string_view p_strTexto) {
    lista_->SetSubItem(Fila(p_lngItem), p_lngSubItem,
                       QString::fromUtf8(p_strTexto.data(), static_cast<int>(p_strTexto.size())));
}

// Takes an item number, unlike ListItemSelected, which takes a row and passes it on unchanged.
void ListaQt::ItemSelected(int32_t p_lngItem, bool p_booValor) {
    lista_->SetSelected(Fila(p_lngItem), p_booValor);
}

// Both must be emptied together: the stored pointers belong to the rows being removed, and
// numbering starts again at 1.
void ListaQt::ClearItems() {
    lista_->Clear();
    filas_.clear();
}

// ---- F_INFORME_CS ------------------------------------------------------------------------

// The report's view of the window: its controls by name and index.
class F_INFORME_CS::Vista : public IVentanaInformeCS {
  public:
    explicit Vista(F_INFORME_CS& p_Form) : form_(p_Form), lista_(p_Form.ui.LtCS) {}
    void Caption(std::string_view p_strTexto) override { form_.SetCaptionText(std::string(p_strTexto)); }
    int32_t NumeroControles() const override { return static_cast<int32_t>(form_.Controls().size()); }
    std::string Tag(int32_t p_lngControl) const override { return De(p_lngControl)->Tag(); }
    void CaptionControl(int32_t p_lngControl, std::string_view p_strTexto) override {
        const ui::ControlRef control = De(p_lngControl);
        // A control without a caption is passed over silently, so a caller may walk through all
        // the controls by number.
        if (control->HasMember("Caption")) PonerCaption(*control, p_strTexto);
    }
    std::string CaptionDe(std::string_view p_strControl, int32_t p_lngIndice) const override {
        return Control(p_strControl, p_lngIndice)->Caption();
    }
    void CaptionDe(std::string_view p_strControl, int32_t p_lngIndice, std::string_view p_strTexto) override {
        PonerCaption(*Control(p_strControl, p_lngIndice), p_strTexto);
    }
    int32_t Top(std::string_view p_strControl, int32_t p_lngIndice) const override {
        return Control(p_strControl, p_lngIndice)->Top();
    }
    void Top(std::string_view p_strControl, int32_t p_lngIndice, int32_t p_lngTop) override {
        Control(p_strControl, p_lngIndice)->Let("Top", p_lngTop);
    }
    int32_t Height(std::string_view p_strControl, int32_t p_lngIndice) const override {
        return Control(p_strControl, p_lngIndice)->Height();
    }
    void Height(std::string_view p_strControl, int32_t p_lngIndice, int32_t p_lngAlto) override {
        Control(p_strControl, p_lngIndice)->Let("Height", p_lngAlto);
    }
    void Visible(std::string_view p_strControl, int32_t p_lngIndice, bool p_booVisible) override {
        Control(p_strControl, p_lngIndice)->SetVisible(p_booVisible);
    }
    IControlListView& LtCS() override { return lista_; }

  private:
    // A caption sized to its text grows or shrinks with every new caption.
    static void PonerCaption(ui::Control& p_Control, std::string_view p_strTexto) {
        p_Control.SetCaption(p_strTexto);
        // Writing True over True has a purpose: it makes the control measure itself again for the
        // new text.
        if (p_Control.HasMember("AutoSize") && p_Control.Get("AutoSize").ToBool()) p_Control.Let("AutoSize", true);
    }
    ui::ControlRef De(int32_t p_lngControl) const {
        const std::vector<ui::ControlRef> controles = form_.Controls();
        // Numbers run from 0 to NumeroControles() - 1. Anything else throws std::out_of_range, a
        // negative number too, since the cast turns it into a huge index.
        return controles.at(static_cast<size_t>(p_lngControl));
    }
    ui::ControlRef Control(std::string_view p_strControl, int32_t p_lngIndice) const {
        // A negative index means that the control is not part of a control array, as with "LtCS"
        // and -1.
        return p_lngIndice < 0 ? form_.Control(p_strControl) : form_.Control(p_strControl, p_lngIndice);
    }
    F_INFORME_CS& form_;
    ListaQt lista_;
};

// The answer is recorded before the window unloads. Both calls share one step, so if the first
// fails the window stays open.
F_INFORME_CS::F_INFORME_CS() : FormOf("F_INFORME_CS") {
    On("Cmd").Click([this](int indice) {
        Callado([&] {
            informe.Cmd_Click(indice);
            Unload();
        });
    });
}

// Defined here because the header only declares Vista and clsManejadorControles, and unique_ptr
// needs the complete types to destroy them.
F_INFORME_CS::~F_INFORME_CS() = default;

void F_INFORME_CS::Form_Load() {
    Window()->setWindowIcon(QIcon(QPixmap(kIconoInforme)));
    // A member and not a local, so that the view handed to Cargar still exists when Descargar runs
    // at unload.
    vista_ = std::make_unique<Vista>(*this);
    // Comes before the resize manager is set up, because the report can change tops and heights
    // through the view.
    informe.Cargar(*vista_);
    // The frame and the list follow the window's size; the buttons and the
    // count under the list move down with its bottom edge. The captions and
    // values above the list keep their place.
    Callado([&] {
        manejador_ = std::make_unique<gespan::clsManejadorControles>();
        // Requires the form to be owned by a shared_ptr already, as the forms made with
        // ui::qt::New here are.
        const rt::ObjectPtr ventana = shared_from_this();
        manejador_->InicializarFormularioNormal(ventana);
        manejador_->AsignarControlAdaptable(Control("Fra", 0), true, true, false, false, 1, 1);
        manejador_->AsignarControlAdaptable(Control("LtCS"), true, true, false, false, 1, 1);
        for (int32_t i = 0; i <= 1; ++i)
            manejador_->AsignarControlAdaptable(Control("Cmd", i), false, false, false, true, 1, 1);
        manejador_->AsignarControlAdaptable(Control("Lbl", 4), false, false, false, true, 1, 1);
    });
}

void F_INFORME_CS::Form_Resize() {
    // A resize can arrive before Form_Load has created the manager; it is then ignored.
    if (manejador_) Callado([&] { manejador_->Resize(shared_from_this()); });
}

// Leaves cancel untouched and ignores a failure in Descargar, so neither keeps the window from
// closing.
void F_INFORME_CS::Form_Unload(int& cancel) {
    Callado([&] { informe.Descargar(); });
}

// ---- The services ---------------------------------------------------------------------------

namespace {

// Ownership of the form lasts as long as the adapter, which is why booAceptar and
// strArchivoEscogido can be read after MostrarModal returns. The setters must come before it, as
// the form reads the values while loading.
class DialogoGuardar : public IDialogoGuardar {
  public:
    DialogoGuardar() : form_(ui::qt::New<F_GUARDAR>()) {}
    void strIdioma(std::string_view v) override { form_->strIdioma = v; }
    void strPathDefecto(std::string_view v) override { form_->strPathDefecto = v; }
    void strArchivoDefecto(std::string_view v) override { form_->strArchivoDefecto = v; }
    void MostrarModal() override { form_->Show(ui::vbModal); }
    bool booAceptar() const override { return form_->booAceptar; }
    std::string strArchivoEscogido() const override { return form_->strArchivoEscogido(); }

  private:
    std::shared_ptr<F_GUARDAR> form_;
};

class DialogoElegir : public IDialogoElegir {
  public:
    DialogoElegir() : form_(ui::qt::New<F_ELEGIR>()) {}
    void strIdioma(std::string_view v) override { form_->strIdioma = v; }
    void strPathDefecto(std::string_view v) override { form_->strPathDefecto = v; }
    // Must be called before MostrarModal, in the order in which the patterns should be listed.
    void AddExtension(std::string_view p, std::string_view c, std::string_view e) override {
        form_->AddExtension(p, c, e);
    }
    void MostrarModal() override { form_->Show(ui::vbModal); }
    bool booAceptar() const override { return form_->booAceptar; }
    std::string strArchivoEscogido() const override { return form_->strArchivoEscogido(); }

  private:
    std::shared_ptr<F_ELEGIR> form_;
};

// The preview is shown application-modal and waited for in the window's own
// event loop, which ends when the window unloads.
class VentanaInforme : public IVentanaInforme {
  public:
    VentanaInforme() : form_(ui::qt::New<F_INFORME_CS>()) {}
    void strBDE(std::string_view v) override { form_->informe.strBDE = v; }
    void strBDL(std::string_view v) override { form_->informe.strBDL = v; }
    void strConfiguracion(std::string_view v) override { form_->informe.strConfiguracion = v; }
    void strRutaCs(std::string_view v) override { form_->informe.strRutaCs = v; }
    void strIdioma(std::string_view v) override { form_->informe.strIdioma = v; }
    // Hands over the pointer, not a copy of the names: the report and the launcher work on the
    // same collection.
    void colConsultas(const rt::CollectionPtr& c) override { form_->informe.colConsultas = c; }
    void MostrarYEsperar() override { form_->Show(ui::vbModal); }
    bool booAceptar() const override { return form_->informe.booAceptar; }

  private:
    std::shared_ptr<F_INFORME_CS> form_;
};

std::string Carpeta(const ui::ShotContext& c) {
    return c.installDir.empty() ? std::string("/") : c.installDir;
}

// Evaluated for its side effect while static objects are initialized. It only stores factories; no
// window is created until one of them is called.
const bool kInstalados = [] {
    EstablecerServiciosCopia(ServiciosVentanas());
    return true;
}();

const ui::FormRegistration kGuardar{{"F_GUARDAR", "QJ03604_GESCS", [] { return ui::qt::New<F_GUARDAR>(); },
                                     [](ui::Form& f, const ui::ShotContext& c) {
                                         // Casting to a reference throws std::bad_cast if the
                                         // registration is ever paired with a form of another
                                         // class.
                                         auto& form = dynamic_cast<F_GUARDAR&>(f);
                                         form.strIdioma = c.language;
                                         form.strPathDefecto = Carpeta(c);
                                         // Given without an extension; accepted as it stands, it
                                         // becomes "Copia Seguridad 036 2004.DPX".
                                         form.strArchivoDefecto = "Copia Seguridad 036 2004";
                                     }}};

const ui::FormRegistration kElegir{{"F_ELEGIR", "QJ03604_GESCS", [] { return ui::qt::New<F_ELEGIR>(); },
                                    [](ui::Form& f, const ui::ShotContext& c) {
                                        auto& form = dynamic_cast<F_ELEGIR&>(f);
                                        form.strIdioma = c.language;
                                        form.strPathDefecto = Carpeta(c);
                                        form.AddExtension("*.DPX", "Copia de seguridad", "Segurtasun  kopia");
                                    }}};

const ui::FormRegistration kInforme{
    {"F_INFORME_CS", "QJ03604_GESCS", [] { return ui::qt::New<F_INFORME_CS>(); },
     [](ui::Form& f, const ui::ShotContext& c) {
         auto& form = dynamic_cast<F_INFORME_CS&>(f);
         form.informe.strIdioma = c.language;
         // Without an installation folder only the language is set, and the database paths keep
         // their initial values.
         if (c.installDir.empty()) return;
         form.informe.strBDL = c.installDir + "/HQ036R04.MDB";
         form.informe.strBDE = c.installDir + "/HQ036W04.MDB";
         // Here the path shown as the archive's is that of the extracted database itself.
         form.informe.strRutaCs = c.installDir + "/HQ036W04.MDB";
         // Item and key are the same text, matching the way the launcher keys a query name by
         // itself.
         form.informe.colConsultas->Add("RESUMEN_DECLARANTES", "RESUMEN_DECLARANTES");
     }}};

}  // namespace

// Each call to a factory builds a new adapter with a new form, so no answer or setting carries
// over from an earlier dialog.
ServiciosCopia ServiciosVentanas() {
    ServiciosCopia servicios;
    servicios.crearDialogoGuardar = [] { return std::make_unique<DialogoGuardar>(); };
    servicios.crearDialogoElegir = [] { return std::make_unique<DialogoElegir>(); };
    servicios.crearVentanaInforme = [] { return std::make_unique<VentanaInforme>(); };
    servicios.punteroActual = [] { return static_cast<int32_t>(ui::Screen::MousePointer()); };
    servicios.establecerPuntero = [](int32_t p) { ui::Screen::SetMousePointer(p); };
    return servicios;
}

}  // namespace gescs::formularios
