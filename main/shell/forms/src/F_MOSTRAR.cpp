// F_MOSTRAR: the text and message viewer. Shows lines of text, those of a
// file and those a caller adds, as one read-only text (text mode, the mode of
// a new viewer) or as a list, and prints them on the printer chosen in its
// list of printers, one printed line per line, in "Courier New" 8.25.
#include <QIcon>

#include <memory>
#include <string>

#include "hq/FormulariosShell.h"
#include "print/printer.h"
#include "print/qt_printing.h"
#include "rt/app.h"
#include "rt/collection.h"
#include "rt/files.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ui_F_MOSTRAR.h"

namespace hq {

namespace {

// A caller picks the style, sets the title and file and adds messages before the window loads.
// Form_Load then appends the file's lines to colMensajes_ and copies the whole collection into the
// chosen view. Imprimir reads the same collection, not the view, so the two can differ if messages
// are added or cleared after loading.
class F_MOSTRAR : public ui::qt::FormOf<Ui::F_MOSTRAR> {
  public:
    F_MOSTRAR() : FormOf("F_MOSTRAR") {
        Declared().Field("strTitulo", strTitulo_);
        Declared().Field("strFichero", strFichero_);
        Declared().Simple(
            "colMensajes", [this] { return rt::Variant(rt::ObjectPtr(colMensajes_)); },
            [this](const rt::Variant& v) { colMensajes_ = v.Col(); });
        Declared().Method("EstiloTexto", [this](const ui::Args&) {
            lista_ = false;
            return rt::Variant();
        });
        Declared().Method("EstiloLista", [this](const ui::Args&) {
            lista_ = true;
            return rt::Variant();
        });
        Declared().Method("Clear", [this](const ui::Args&) {
            // Empties the collection alone; a view already filled keeps its text.
            colMensajes_->Clear();
            return rt::Variant();
        });
        Declared().Method("AddMensaje", [this](const ui::Args& a) {
            ui::Members::Need(a, 1);
            // Stored as text whatever type the caller passes, so showing and printing work on
            // plain strings.
            colMensajes_->Add(rt::Variant(a[0].ToStr()));
            return rt::Variant();
        });
        Declared().Method("CargarFichero", [this](const ui::Args&) {
            CargarFichero();
            return rt::Variant();
        });
        On("cmd").Click([this] { Imprimir(); });
    }

  protected:
    void Form_Load() override {
        rt::Trap trap("Form Load");
        // Measures the layout before anything can change it; Form_Resize works out its sizes from
        // these figures. recordado_ is set last, so a failure half way leaves resizing off instead
        // of using a mix of real sizes and zeros.
        trap.Step([&] {
            anchoVentana_ = WidthTwips();
            altoVentana_ = HeightTwips();
            anchoLista_ = Ctl(ui.lstMensajes).WidthTwips();
            altoLista_ = Ctl(ui.lstMensajes).HeightTwips();
            anchoImpresoras_ = Ctl(ui.cboImpresoras).WidthTwips();
            izquierdaBoton_ = Ctl(ui.cmd).LeftTwips();
            anchoMarco_ = Ctl(ui.fra).WidthTwips();
            altoMarco_ = Ctl(ui.fra).HeightTwips();
            recordado_ = true;
        });
        // Just the view in use is emptied and made visible here; the style must be chosen before
        // this point, as nothing switches views later.
        trap.Step([&] {
            if (lista_) {
                Ctl(ui.lstMensajes).SetVisible(true);
                Ctl(ui.lstMensajes).Clear();
            } else {
                Ctl(ui.txtMensajes).SetValue("");
                Ctl(ui.txtMensajes).SetVisible(true);
            }
        });
        trap.Step([&] { SetCaptionText(strTitulo_.ToStr()); });
        trap.Step([&] {
            ui.cmd->setIcon(
                QIcon(QString::fromStdString(rt::HostPathString(rt::App().path + "\\_IMG\\IMPRIMIR.svg"))));
        });
        trap.Step([&] { ListarImpresoras(); });
        // The file is read before the lines are shown, so messages added by the caller come first
        // and the file's lines follow them.
        trap.Step([&] { CargarFichero(); });
        trap.Step([&] { MostrarLineas(); });
    }

    // Every control follows the window's size, as far as the window shrinks
    // or grows from its size at load.
    void Form_Resize() override {
        // A resize can arrive before Form_Load has measured the controls; the sizes would then be
        // worked out from zeros.
        if (!recordado_) return;
        // Positive when the window is smaller than at load. If it was 9000 wide and is now 8000,
        // dW is 1000 and a list of 7000 becomes 6000; at 10000, dW is -1000 and the list becomes
        // 8000. Starting from the sizes at load keeps errors from adding up over many resizes.
        const double dW = anchoVentana_ - WidthTwips();
        const double dH = altoVentana_ - HeightTwips();
        // Each change has its own Quietly, so a size that a control refuses, such as a negative
        // one in a very small window, does not stop the others.
        rt::Quietly([&] { Ctl(ui.fra).SetWidthTwips(anchoMarco_ - dW); });
        rt::Quietly([&] { Ctl(ui.fra).SetHeightTwips(altoMarco_ - dH); });
        // Both views take the size measured on the list, so they cover the same area whichever is
        // in use.
        for (ui::qt::Control* vista : {static_cast<ui::qt::Control*>(&Ctl(ui.lstMensajes)),
                                       static_cast<ui::qt::Control*>(&Ctl(ui.txtMensajes))}) {
            rt::Quietly([&] { vista->SetWidthTwips(anchoLista_ - dW); });
            rt::Quietly([&] { vista->SetHeightTwips(altoLista_ - dH); });
        }
        rt::Quietly([&] { Ctl(ui.cboImpresoras).SetWidthTwips(anchoImpresoras_ - dW); });
        // The button is moved, not resized, which keeps its distance from the right edge.
        rt::Quietly([&] { Ctl(ui.cmd).SetLeftTwips(izquierdaBoton_ - dW); });
    }

  private:
    void ListarImpresoras() {
        auto& lista = Ctl(ui.cboImpresoras);
        // Asked for first because there may be no current printer; the name is then empty and no
        // entry is preselected by it.
        const std::string actual =
            prn::HasCurrentPrinter() ? prn::CurrentPrinter().DeviceName() : std::string();
        for (const std::string& nombre : prn::PrinterNames()) {
            lista.AddItem(nombre);
            // The entry just added is the last one, so its index is the count less one: the third
            // name gets index 2.
            if (nombre == actual) lista.SetListIndex(lista.ListCount() - 1);
        }
        // Without printers there is nothing to choose or print on, so the list and the print
        // button are both disabled.
        if (lista.ListCount() == 0) {
            lista.SetEnabled(false);
            Ctl(ui.cmd).SetEnabled(false);
        }
    }

    // The lines of the file, added to those there are; a file that cannot be
    // read ends the loading quietly.
    void CargarFichero() {
        const std::string fichero = strFichero_.ToStr();
        // No file is a normal case: the viewer then shows just the messages the caller added.
        if (fichero.empty()) return;
        rt::Quietly([&] {
            rt::TextFile entrada = rt::TextFile::Open(fichero, rt::OpenMode::Input);
            std::string linea;
            while (entrada.ReadLine(linea)) colMensajes_->Add(rt::Variant(linea));
        });
    }

    void MostrarLineas() {
        if (lista_) {
            auto& lista = Ctl(ui.lstMensajes);
            for (const rt::Variant& linea : *colMensajes_) lista.AddItem(linea.ToStr());
            return;
        }
        std::string texto;
        // The line break follows each line, the last one included: "A" and "B" give "A\r\nB\r\n".
        for (const rt::Variant& linea : *colMensajes_) texto += linea.ToStr() + "\r\n";
        Ctl(ui.txtMensajes).SetValue(texto);
    }

    void Imprimir() {
        ui::BusyCursor ocupado;
        rt::Quietly([&] {
            // An empty collection sends no document to the printer.
            if (colMensajes_->Count() < 1) return;
            // Owns the printer opened for this job and must outlive the reference impresora taken
            // from it below. It stays null when no entry is selected or no printer system is
            // installed, and the current printer is used instead.
            std::unique_ptr<prn::Printer> elegida;
            auto& lista = Ctl(ui.cboImpresoras);
            if (lista.ListIndex() >= 0 && prn::InstalledPrinterSystem())
                elegida = prn::InstalledPrinterSystem()->Open(lista.List(lista.ListIndex()));
            prn::Printer& impresora = elegida ? *elegida : prn::CurrentPrinter();
            // Font and starting position are set before the first line, so the output does not
            // depend on what the printer was last used for.
            impresora.FontName("Courier New");
            impresora.FontSize(8.25);
            impresora.CurrentX(0);
            impresora.CurrentY(0);
            for (const rt::Variant& linea : *colMensajes_) impresora.PrintLine(linea.ToStr());
            // Ends the document, so it has to come after the last line.
            impresora.EndDoc();
        });
    }

    rt::Variant strTitulo_{std::string()};
    rt::Variant strFichero_{std::string()};
    rt::CollectionPtr colMensajes_ = rt::Collection::New();
    bool lista_ = false;
    // True once Form_Load has stored the sizes below; Form_Resize does nothing until then.
    bool recordado_ = false;
    double anchoVentana_ = 0, altoVentana_ = 0, anchoLista_ = 0, altoLista_ = 0, anchoImpresoras_ = 0,
           izquierdaBoton_ = 0, anchoMarco_ = 0, altoMarco_ = 0;
};

// The screenshot: the error file of a print run that failed, with the
// printers of the program.
void PrepararMuestra(ui::Form& form, const ui::ShotContext&) {
    // The print system has to be there before the window loads, as that is when the list of
    // printers is filled.
    if (!prn::InstalledPrinterSystem()) prn::InstallQtPrinting();
    for (const char* linea :
         {"ERROR     0001094MEN Inicio del proceso de impresión",
          "ERROR     0002031GRV Declaración 'ALTA 2004': "
          "falta la fecha de inicio de la actividad",
          "ERROR     0003000----- (casilla 129)", "ERROR     0004095MEN Fin del proceso de impresión"})
        form.Call("AddMensaje", {std::string(linea)});
}

// The factory gives a viewer in text mode, which the sample keeps by not calling EstiloLista.
ui::FormRegistration registro{
    {"F_MOSTRAR", "hq_shell_forms", [] { return ui::qt::New<F_MOSTRAR>(); }, PrepararMuestra}};

}  // namespace

}  // namespace hq
