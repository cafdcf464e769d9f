#include "frmCargarParametros.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "common/FuncionesBasicas.h"
#include "common/WMZ_FIC.h"
#include "gmi/DialogoParametros.h"
#include "gmi/FuncModuloImpresion.h"
#include "print/printer.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/variant.h"
#include "ui/registry.h"

namespace gmi {

namespace {

// Items of a parameter description, by position.
constexpr int32_t kSeccion = 3;
constexpr int32_t kClave = 4;
constexpr int32_t kNombre = 5;
constexpr int32_t kControl = 9;

// Rows are 500 twips apart from the first at 200; the form is 700 twips
// higher than its rows.
constexpr double kPrimeraFila = 200;
constexpr double kAltoFila = 500;
constexpr int32_t kFilasMinimas = 2;

std::string Item(const rt::CollectionPtr& p_Descripcion, int32_t p_intItem) {
    return p_Descripcion->Item(p_intItem).ToStr();
}

std::string CarpetaDeLaBiblioteca() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&CarpetaDeLaBiblioteca), &info) == 0 || !info.dli_fname) return "";
    return std::filesystem::absolute(info.dli_fname).parent_path().string();
}

}  // namespace

frmCargarParametros::frmCargarParametros()
    : FormOf("frmCargarParametros"),
      strFicheroINI(WMZ_FIC::strComponerRuta(CarpetaDeLaBiblioteca(), "~FicPar.ini")) {
    On("cmdAceptar").Click([this] { cmdAceptar_Click(); });
    On("cmdCancelar").Click([this] { cmdCancelar_Click(); });
    On("cmdEscogerFichero").Click([this](int indice) { cmdEscogerFichero_Click(indice); });
}

bool frmCargarParametros::booCrearControles() {
    try {
        for (const char* plantilla :
             {"lblEntradaTexto", "txtEntradaParametro", "cmdEscogerFichero", "cboLista"})
            Control(plantilla, 0)->SetVisible(false);
        double arriba = kPrimeraFila;
        int32_t elemento = 1;
        int32_t filas = 0;
        int32_t tabulador = 0;
        for (const rt::Variant& d : *colPlantillaForm) {
            const rt::CollectionPtr descripcion = d.Col();
            const std::string control = Item(descripcion, kControl);
            if (control != "TXT" && control != "SFC" && control != "PRI") continue;
            const std::string seccion = Item(descripcion, kSeccion);
            const std::string clave = Item(descripcion, kClave);
            const std::string valor = FuncionesBasicas::INI_strLeerString(strFicheroINI, seccion, clave, "");

            ui::ControlRef etiqueta = LoadElement("lblEntradaTexto", elemento);
            etiqueta->SetCaption(clave + ":");
            etiqueta->Let("Top", arriba + 50);
            etiqueta->Let("TabIndex", tabulador);
            etiqueta->SetVisible(true);
            if (control == "PRI") {
                ui::ControlRef lista = LoadElement("cboLista", elemento);
                lista->SetTag(Item(descripcion, kNombre));
                for (const std::string& impresora : prn::PrinterNames())
                    lista->Call("AddItem", {rt::Variant(impresora)});
                lista->Let("Top", arriba);
                lista->Let("TabIndex", tabulador + 1);
                lista->SetVisible(true);
                lista->SetText(valor);
                tabulador += 2;
            } else {
                ui::ControlRef texto = LoadElement("txtEntradaParametro", elemento);
                texto->SetTag(Item(descripcion, kNombre));
                texto->Let("Top", arriba);
                texto->Let("TabIndex", tabulador + 1);
                texto->SetVisible(true);
                texto->SetText(valor);
                if (control == "SFC") {
                    ui::ControlRef boton = LoadElement("cmdEscogerFichero", elemento);
                    boton->Let("Top", arriba);
                    boton->Let("TabIndex", tabulador + 2);
                    boton->SetVisible(true);
                    tabulador += 3;
                } else {
                    tabulador += 2;
                }
            }
            ++elemento;
            arriba += kAltoFila;
            ++filas;
        }
        // The buttons are placed from the bottom: with fewer than two rows
        // they would stand above the window, so it is never lower than with
        // two.
        const double alto = std::max(filas, kFilasMinimas) * kAltoFila + 700;
        Let("Height", alto);
        Control("cmdAceptar")->Let("Top", alto - 1450);
        Control("cmdCancelar")->Let("Top", alto - 1000);
        return true;
    } catch (...) {
        rt::MsgBox(rt::CurrentError(std::current_exception()).description, rt::vbOKCancel,
                   "booCrearControles");
        return false;
    }
}

void frmCargarParametros::cmdAceptar_Click() {
    booAceptar = true;
    try {
        colValores->Clear();
        // The rows' fields in the form's order; the hidden templates and the
        // buttons are passed over.
        for (const ui::ControlRef& c : Controls()) {
            const std::string clase = c->TypeName();
            if ((clase != "ComboBox" && clase != "TextBox") || !c->Visible()) continue;
            const std::string texto = c->Text();
            colValores->Add(rt::Variant(texto), c->Tag());
            const rt::CollectionPtr descripcion = colPlantillaForm->Col(c->Tag());
            // Values that did not reach the file would leave the print module
            // reading those of an earlier run: the dialog is not accepted.
            if (FuncionesBasicas::INI_intEscribirString(strFicheroINI, Item(descripcion, kSeccion),
                                                        Item(descripcion, kClave), texto) == 0) {
                booAceptar = false;
                rt::MsgBox("No se han podido guardar los parámetros en el fichero '" + strFicheroINI + "'.",
                           rt::vbExclamation, "Cargar Parámetros");
                return;
            }
        }
        Hide();
    } catch (...) {
        booAceptar = false;
    }
}

void frmCargarParametros::cmdCancelar_Click() {
    booAceptar = false;
    Hide();
}

void frmCargarParametros::Form_QueryUnload(int& cancel, int unloadMode) {
    if (unloadMode == ui::vbFormControlMenu) booAceptar = false;
}

void frmCargarParametros::cmdEscogerFichero_Click(int p_intIndice) {
    ui::ControlRef dialogo = Control("cdlSeleccionarFichero");
    dialogo->Let("FileName", std::string());
    dialogo->Let("Filter", std::string("*.*"));
    dialogo->Let("DialogTitle", std::string("Seleccione un Archivo"));
    dialogo->Call("ShowOpen");
    const std::string fichero = dialogo->Get("FileName").ToStr();
    if (!fichero.empty()) Control("txtEntradaParametro", p_intIndice)->SetText(fichero);
}

// ---- What the parameter manager reaches ------------------------------------------

namespace {

class DialogoParametros : public IDialogoParametros {
  public:
    rt::CollectionPtr& colPlantillaForm() override { return form_->colPlantillaForm; }
    bool booCrearControles() override { return form_->booCrearControles(); }
    void MostrarModal() override { form_->Show(ui::vbModal); }
    bool booAceptar() const override { return form_->booAceptar; }
    std::string strFicheroINI() const override { return form_->strFicheroINI; }
    // The collections go with the form, which is unloaded.
    ~DialogoParametros() override {
        try {
            form_->Unload();
        } catch (...) {
        }
    }

  private:
    std::shared_ptr<frmCargarParametros> form_ = ui::qt::New<frmCargarParametros>();
};

// The descriptions of the installation when the screenshot names one, else
// these.
const char* const kDescripcionesDeMuestra[] = {
    "S|TXT|Parametros|FICHERODATOS|F_DATOS|1|||SFC",
    "S|TXT|Parametros|FICHEROERRORES|F_ERRORES|2|||SFC",
    "N|NUM|Parametros|COPIASINTERESADO|COP_INT|3||1|TXT",
    "N|NUM|Parametros|COPIASADMINISTRACION|COP_ADM|4||1|TXT",
    "N|TXT|Parametros|IMPRESORA|IMPRESORA|5||$(PRINTER)|PRI",
    "N|TXT|Parametros|IDIOMA|IDIOMA|6||C|TXT",
};

const ui::FormRegistration registro{
    {"frmCargarParametros", "QJM03604_GMI_UI", [] { return ui::qt::New<frmCargarParametros>(); },
     [](ui::Form& f, const ui::ShotContext& ctx) {
         auto& dialogo = dynamic_cast<frmCargarParametros&>(f);
         std::vector<std::string> lineas(std::begin(kDescripcionesDeMuestra),
                                         std::end(kDescripcionesDeMuestra));
         const std::string instalada = ctx.installDir + "/MODIMP/_prn/PAR_ENTRADA.TXT";
         if (!ctx.installDir.empty() && rt::FileExists(instalada)) lineas = rt::ReadAllLines(instalada);
         for (const std::string& linea : lineas) {
             rt::CollectionPtr descripcion = rt::Collection::New();
             if (!FuncModuloImpresion::booDescomponerLinea(linea, descripcion, "|", 9)) continue;
             dialogo.colPlantillaForm->Add(rt::Variant(descripcion), Item(descripcion, kNombre));
         }
         // Nothing of an earlier dialog shows.
         dialogo.strFicheroINI.clear();
         dialogo.booCrearControles();
     }}};

}  // namespace

std::unique_ptr<IDialogoParametros> CrearDialogoParametros() {
    return std::make_unique<DialogoParametros>();
}

}  // namespace gmi
