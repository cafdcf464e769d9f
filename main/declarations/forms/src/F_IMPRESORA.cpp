// F_IMPRESORA: the options of one print request: place and date of the
// signature, the capacity of the signatory, the copies for the taxpayer and
// for the administration, and the printer. The place, the copies and the
// printer are remembered in "DPX.INI" of the Windows folder, section
// "OPCIONES IMPRESION", written only when the user accepts valid values.
// In its second mode it asks for the file of an Internet presentation. It
// speaks Spanish ("C") or Basque (any other code).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/WMZ_FIC.h"
#include "hq/B_Utilidades_Comun.h"
#include "print/printer.h"
#include "print/qt_printing.h"
#include "rt/collection.h"
#include "rt/convert.h"
#include "rt/date.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"
#include "ui/qt/application.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ui_F_IMPRESORA.h"
#include "uqgen/clsValFecha.h"

namespace hq {

namespace {

// Both LeerOpcionesImpresion and GuardarOpcionesImpresion use this section name, so changing it
// here keeps them in step but leaves options already saved under the old name unread.
constexpr const char* kSeccion = "OPCIONES IMPRESION";

// The parameters, in the order of their keys, with their values when the
// form is created.
const std::vector<std::pair<const char*, const char*>> kParametros = {
    {"LOC", ""},  {"FEC", ""}, {"IMP", ""},  {"CAL", ""}, {"INT", "1"},
    {"ADM", "1"}, {"FIN", ""}, {"APL", "N"}, {"DEU", "N"}};

// The options kept in "DPX.INI" between requests: key and parameter.
constexpr std::pair<const char*, const char*> kOpcionesGuardadas[] = {
    {"Localidad", "LOC"}, {"Interesado", "INT"}, {"Administracion", "ADM"}, {"Impresora", "IMP"}};

// Both language tables fill this structure by position, and every member has the same type. A
// string moved or swapped in one table still compiles and simply shows up on the wrong control or
// message.
struct Textos {
    const char *impresion, *fichero, *aceptar, *cancelar, *localidad, *interesado, *administracion, *fecha,
        *internet, *calidad, *explicacion, *aplazamiento, *deuda, *fechaMal, *existe, *copiasCero, *falta;
};

// An ampersand marks the access key of a button, so it belongs to the caption and is not shown as
// text.
const Textos kCastellano = {"Opciones de Impresión",
                            "Obtener fichero para presentar por Internet",
                            "&Aceptar",
                            "&Cancelar",
                            "Localidad",
                            "Copias Interesado",
                            "Copias Administración",
                            "Fecha",
                            "Fichero Internet",
                            "Firma en calidad de:",
                            "Impresión de la Hoja Informativa de las presentaciones telemáticas",
                            "Solicitud de Aplazamiento",
                            "Reconocimiento de Deuda",
                            "Fecha incorrecta",
                            "El Fichero ya existe ¿Desea sobreescribirlo?",
                            "El número de copias no puede ser 0",
                            "Falta dato obligatorio"};

// It needs the same 17 strings in the same order as kCastellano; a missing one at the end would
// leave a null pointer for SetCaption or MsgBox.
const Textos kEuskera = {"Inprimatzeko aukerak",
                         "Eskuratu Interneten bidez aurkezteko Fitxategia",
                         "&Onartu",
                         "&Utzi",
                         "Herria",
                         "Interesatuaren Kopiak",
                         "Administrazioaren Kopiak",
                         "Data",
                         "Interneteko Fitxategia",
                         "Hau naizen aldetik sinatu dut:",
                         "Aurkezpen telematikoen informazio orriaren inprimaketa",
                         "Gerorapen eskabidea",
                         "Zorraren aintzatespena",
                         "Data oker dago",
                         "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?",
                         "0 aldaki inprimatzeko eskatu duzu",
                         "Nahitezko datuak falta dira"};

// The caller sets the options by name before the form loads, because Form_Load derives the
// language, layout and title from them. From then on parametros_ holds the values and the controls
// only edit them: RecogerParametros copies controls to map, MostrarParametros copies map to
// controls. After closing, booAceptarPulsado tells the caller whether the values in
// strValorParametro were accepted.
class F_IMPRESORA : public ui::qt::FormOf<Ui::F_IMPRESORA> {
  public:
    // The map gets its nine keys before anything else, since strValor and Valor refuse a key that
    // is not already there.
    F_IMPRESORA() : FormOf("F_IMPRESORA") {
        for (const auto& [clave, valor] : kParametros) parametros_[clave] = valor;
        Declared().Field("strIdioma", strIdioma_);
        Declared().Field("booAceptarPulsado", booAceptarPulsado_);
        Declared().Field("booImpresion", booImpresion_);
        Declared().Field("booHabilDeudaAplaza", booHabilDeudaAplaza_);
        Declared().Field("booCalidad", booCalidad_);
        // The member is a collection pointer and not a Variant, so it needs its own getter and
        // setter instead of Field.
        Declared().Simple(
            "colMensajes", [this] { return rt::Variant(rt::ObjectPtr(colMensajes_)); },
            [this](const rt::Variant& v) { colMensajes_ = v.Col(); });
        Declared().Indexed(
            "strValorParametro", 1,
            [this](const ui::Args& clave) { return rt::Variant(strValor(clave[0].ToStr())); },
            [this](const ui::Args& clave, const rt::Variant& valor) {
                Valor(clave[0].ToStr(), valor.ToStr());
            });

        // Typed letters become capitals: "a" arrives as 97 and leaves as 65. Backspace (8) is let
        // through untouched. txtFichero has a different name, so a file path keeps its case.
        On("txt").KeyPress([](int, int& tecla) {
            if (tecla != 8) tecla = rt::Asc(rt::UCase(rt::Chr(tecla)));
        });
        On("txt").GotFocus([this](int indice) { rt::Quietly([&] { Caja(indice).SelectAll(); }); });
        On("txtFichero").GotFocus([this] { rt::Quietly([&] { Ctl(ui.txtFichero).SelectAll(); }); });
        // Collecting must come before showing, or the old values would overwrite what was just
        // typed. The round trip displays the normalised value: "02" copies turns into "2", and the
        // place loses its outer spaces.
        On("txt").LostFocus([this](int) {
            rt::Quietly([&] { RecogerParametros(); });
            rt::Quietly([&] { MostrarParametros(); });
        });
        // The handler receives the index of the ticked box, which MarcaExclusiva uses to pick the
        // other one.
        On("Chk").Click([this](int indice) { MarcaExclusiva(indice); });
        On("Cmd").Click([this](int indice) { Boton(indice); });
    }

  protected:
    // The order matters. The printer list must be filled before MostrarParametros can select the
    // remembered printer in it, and the date and saved options must be in the map before they are
    // shown. Values that the caller gave for FEC before loading are replaced by today's date.
    void Form_Load() override {
        rt::Trap trap("Form_Load");
        trap.Step([&] { Window()->setFont(ui::qt::MakeFont("Small Fonts", 6.75)); });
        trap.Step([&] { PonerTextos(); });
        // The collection is emptied first so that it holds just these three messages, in this
        // order: wrong date, existing file, zero copies. They are in the language set at load
        // time.
        trap.Step([&] {
            colMensajes_->Clear();
            for (const char* m : {T().fechaMal, T().existe, T().copiasCero})
                colMensajes_->Add(rt::Variant(std::string(m)));
        });
        trap.Step([&] {
            // Ten characters fit a date as DD/MM/YYYY, and two limit each number of copies to 99.
            const std::pair<ui::qt::TextBox*, int32_t> longitudes[] = {{&Ctl(ui.txt_0), 20},
                                                                       {&Ctl(ui.txt_1), 2},
                                                                       {&Ctl(ui.txt_2), 2},
                                                                       {&Ctl(ui.txt_3), 10},
                                                                       {&Ctl(ui.txt_4), 30}};
            for (const auto& [caja, longitud] : longitudes) caja->SetMaxLength(longitud);
        });
        // The frame for the Internet file is laid over the frame of print options, because
        // Disponer shows one or the other, never both.
        trap.Step([&] {
            Ctl(ui.Fra_1).SetLeftTwips(Ctl(ui.Fra_0).LeftTwips());
            Ctl(ui.Fra_1).SetTopTwips(Ctl(ui.Fra_0).TopTwips());
            Ctl(ui.Chk_0).SetValue(0);
            Ctl(ui.Chk_1).SetValue(0);
        });
        trap.Step([&] { Disponer(); });
        trap.Step([&] { ListarImpresoras(); });
        trap.Step([&] { parametros_["FEC"] = rt::Format(rt::Variant(rt::Today()), "DD/MM/YYYY"); });
        rt::Quietly([&] { LeerOpcionesImpresion(); });
        rt::Quietly([&] { MostrarParametros(); });
    }

    // Enter moves to the next field, as Tab does; on a button it presses
    // that button.
    void Form_KeyPress(int& tecla) override {
        if (tecla != 13) return;
        // EnviarTecla_Tab takes a 16-bit variable, so the key goes through a copy, which is
        // written back for the caller to see any change made to it.
        int16_t codigo = static_cast<int16_t>(tecla);
        B_Utilidades_Comun::EnviarTecla_Tab(codigo);
        tecla = codigo;
    }

  private:
    // The language is looked up at each call, so messages follow a later change of strIdioma,
    // while captions keep the language they had when PonerTextos ran.
    const Textos& T() const { return strIdioma_.ToStr() == "C" ? kCastellano : kEuskera; }
    std::string strTitulo() const { return booImpresion_.ToBool() ? T().impresion : T().fichero; }

    // Any index outside 0 to 3 gives txt_4, so a new box in the array needs its own case here.
    ui::qt::TextBox& Caja(int indice) {
        switch (indice) {
            case 0:
                return Ctl(ui.txt_0);
            case 1:
                return Ctl(ui.txt_1);
            case 2:
                return Ctl(ui.txt_2);
            case 3:
                return Ctl(ui.txt_3);
            default:
                return Ctl(ui.txt_4);
        }
    }

    // Keys are matched in capitals, so "loc" finds "LOC". An unknown key shows a message and
    // yields an empty string; find is used because the [] operator would add the key to the map.
    std::string strValor(const std::string& p_strParametro) {
        auto it = parametros_.find(rt::UCase(p_strParametro));
        if (it == parametros_.end()) {
            rt::MsgBox("No existe la clave: " + p_strParametro, rt::vbInformation, "Get Parametros");
            return {};
        }
        return it->second;
    }

    // An unknown key is reported and not added, which keeps the set of keys fixed. Only the map
    // changes: once the form is loaded, a value set here for a parameter with a control is
    // overwritten by the next RecogerParametros.
    void Valor(const std::string& p_strParametro, const std::string& p_strValor) {
        auto it = parametros_.find(rt::UCase(p_strParametro));
        if (it == parametros_.end()) {
            rt::MsgBox("Intentaba insertar una Clave " + p_strParametro + " incorrecta", rt::vbInformation,
                       "Let Parametro");
            return;
        }
        it->second = p_strValor;
    }

    void PonerTextos() {
        const Textos& t = T();
        Ctl(ui.Cmd_0).SetCaption(t.aceptar);
        Ctl(ui.Cmd_1).SetCaption(t.cancelar);
        Ctl(ui.Lbl_0).SetCaption(t.localidad);
        Ctl(ui.Lbl_1).SetCaption(t.interesado);
        Ctl(ui.Lbl_2).SetCaption(t.administracion);
        Ctl(ui.Lbl_3).SetCaption(t.fecha);
        Ctl(ui.Lbl_5).SetCaption(t.internet);
        Ctl(ui.Lbl_6).SetCaption(t.calidad);
        Ctl(ui.LblInternet).SetCaption(t.explicacion);
        Ctl(ui.Chk_0).SetCaption(t.aplazamiento);
        Ctl(ui.Chk_1).SetCaption(t.deuda);
    }

    // The moves are relative to the present positions, so a second call on the same form would
    // shift the controls and grow the window again.
    void Disponer() {
        // The Internet mode shows only Fra_1 and returns early, so booCalidad and
        // booHabilDeudaAplaza have no effect on its layout.
        if (!booImpresion_.ToBool()) {
            Ctl(ui.Fra_0).SetVisible(false);
            Ctl(ui.Fra_2).SetVisible(false);
            Ctl(ui.Fra_1).SetVisible(true);
            SetCaptionText(strTitulo());
            return;
        }
        Ctl(ui.Fra_0).SetVisible(true);
        Ctl(ui.Fra_1).SetVisible(false);
        if (booHabilDeudaAplaza_.ToBool()) {
            Ctl(ui.Fra_2).SetVisible(true);
            // The window grows by the height of the extra frame plus a margin of 50 twips; a frame
            // of 600 adds 650.
            Let("Height", HeightTwips() + Ctl(ui.Fra_2).HeightTwips() + 50);
        }
        if (!booCalidad_.ToBool()) {
            Ctl(ui.txt_4).SetVisible(false);
            Ctl(ui.Lbl_6).SetVisible(false);
            // Hiding the capacity box leaves a gap that the controls below close. The first row of
            // copies rises 500 twips and the second 400, so rows at 2000 and 2400 end at 1500 and
            // 2000, slightly further apart than before.
            auto subir = [](ui::qt::Control& c, double twips) { c.SetTopTwips(c.TopTwips() - twips); };
            subir(Ctl(ui.Lbl_1), 500);
            subir(Ctl(ui.txt_1), 500);
            subir(Ctl(ui.Lbl_2), 400);
            subir(Ctl(ui.txt_2), 400);
            Ctl(ui.Fra_0).SetHeightTwips(Ctl(ui.Fra_0).HeightTwips() - 300);
            subir(Ctl(ui.cboImpresoras), 200);
            subir(Ctl(ui.Cmd_0), 200);
            subir(Ctl(ui.Cmd_1), 200);
        }
        SetCaptionText(strTitulo());
    }

    // The installed printers; the default one selected, the PDF printer when
    // there is no default.
    void ListarImpresoras() {
        auto& lista = Ctl(ui.cboImpresoras);
        // This choice is provisional: when the printer remembered in the INI file is also in the
        // list, MostrarParametros selects that one afterwards.
        std::string elegida = prn::DefaultPrinterName();
        if (elegida.empty()) elegida = prn::kPdfDevice;
        for (const std::string& nombre : prn::PrinterNames()) {
            lista.AddItem(nombre);
            if (nombre == elegida) lista.SetListIndex(lista.ListCount() - 1);
        }
        // Without a single printer in the list the accept button is disabled, leaving only cancel.
        if (lista.ListCount() == 0) Ctl(ui.Cmd_0).SetEnabled(false);
    }

    void LeerOpcionesImpresion() {
        for (const auto& [clave, parametro] : kOpcionesGuardadas)
            rt::Quietly([&] {
                // The last argument is the initial value from kParametros. For "INT", Indice gives
                // 4, whose value is "1"; for "LOC" it gives 0, whose value is empty.
                parametros_[parametro] = B_Utilidades_Comun::strLeerIni(
                    "($WINDIR)", "DPX.INI", kSeccion, clave, kParametros[Indice(parametro)].second);
            });
    }

    // The comparison is by text and case sensitive. An unknown name gives 0, the same as "LOC", so
    // a parameter added to kOpcionesGuardadas must also exist in kParametros.
    static size_t Indice(const std::string& p_strParametro) {
        for (size_t i = 0; i < kParametros.size(); ++i)
            if (p_strParametro == kParametros[i].first) return i;
        return 0;
    }

    // Boton calls this after validation, so the map already holds the trimmed place and the
    // numeric copies.
    void GuardarOpcionesImpresion() {
        for (const auto& [clave, parametro] : kOpcionesGuardadas)
            rt::Quietly([&] {
                B_Utilidades_Comun::EscribirIni("($WINDIR)", "DPX.INI", kSeccion, clave,
                                                parametros_[parametro]);
            });
    }

    // The two check boxes are not refreshed here: APL and DEU travel only from the controls to the
    // map.
    void MostrarParametros() {
        rt::Quietly([&] { Ctl(ui.txt_0).SetValue(parametros_["LOC"]); });
        rt::Quietly([&] { Ctl(ui.txt_1).SetValue(parametros_["INT"]); });
        rt::Quietly([&] { Ctl(ui.txt_2).SetValue(parametros_["ADM"]); });
        rt::Quietly([&] { Ctl(ui.txt_3).SetValue(parametros_["FEC"]); });
        rt::Quietly([&] { Ctl(ui.txt_4).SetValue(parametros_["CAL"]); });
        rt::Quietly([&] { Ctl(ui.txtFichero).SetValue(parametros_["FIN"]); });
        rt::Quietly([&] {
            auto& lista = Ctl(ui.cboImpresoras);
            // When the name in IMP is not in the list, the loop ends without touching the
            // selection, so the printer chosen by ListarImpresoras stays.
            for (int i = 0; i < lista.ListCount(); ++i)
                if (lista.List(i) == parametros_["IMP"]) {
                    lista.SetListIndex(i);
                    break;
                }
        });
    }

    // The copies: the numeric value of the text's leading number.
    static std::string strCopias(const std::string& p_strTexto) {
        // Text without a leading number counts as zero: "2x" gives "2", while an empty box gives
        // "0", which booValidarOpciones then judges.
        return rt::CStr(rt::Variant(rt::Val(p_strTexto)));
    }

    void RecogerParametros() {
        // Capitals are applied again here because pasted text does not pass through the KeyPress
        // handler.
        rt::Quietly([&] { parametros_["LOC"] = rt::UCase(rt::Trim(Ctl(ui.txt_0).Value())); });
        rt::Quietly([&] { parametros_["FEC"] = rt::Trim(Ctl(ui.txt_3).Value()); });
        rt::Quietly([&] {
            auto& lista = Ctl(ui.cboImpresoras);
            // ListIndex is -1 when nothing is selected, and the printer is then stored as an empty
            // name.
            parametros_["IMP"] = lista.ListIndex() >= 0 ? lista.List(lista.ListIndex()) : std::string();
        });
        rt::Quietly([&] { parametros_["CAL"] = rt::Trim(Ctl(ui.txt_4).Value()); });
        rt::Quietly([&] { parametros_["INT"] = strCopias(Ctl(ui.txt_1).Value()); });
        rt::Quietly([&] { parametros_["ADM"] = strCopias(Ctl(ui.txt_2).Value()); });
        rt::Quietly([&] { parametros_["FIN"] = rt::Trim(Ctl(ui.txtFichero).Value()); });
        rt::Quietly([&] { parametros_["APL"] = Ctl(ui.Chk_0).Value() == 1 ? "S" : "N"; });
        rt::Quietly([&] { parametros_["DEU"] = Ctl(ui.Chk_1).Value() == 1 ? "S" : "N"; });
    }

    // It looks at the map and not at the control, so RecogerParametros must have run before.
    // Values are trimmed there, so a box with only spaces counts as empty. The result starts as
    // false and turns true on the last step, so leaving early for any reason means "not valid".
    bool booDatoObligatorio(const char* p_strParametro, ui::Control& p_Control) {
        bool correcto = false;
        rt::Trapped("Dato Obligatorio", [&] {
            if (parametros_[p_strParametro].empty()) {
                rt::MsgBox(T().falta, rt::vbInformation, strTitulo());
                p_Control.SetFocus();
                return;
            }
            correcto = true;
        });
        return correcto;
    }

    void Aviso(const char* p_strTexto, ui::Control& p_Control) {
        rt::MsgBox(p_strTexto, rt::vbInformation, strTitulo());
        rt::Quietly([&] { p_Control.SetFocus(); });
    }

    // Checks stop at the first failure, so the user gets one message at a time with the focus on
    // the box concerned. The Internet mode checks only the file, and answering No to overwriting
    // keeps the dialog open.
    bool booValidarOpciones() {
        if (!booImpresion_.ToBool()) {
            if (!booDatoObligatorio("FIN", Ctl(ui.txtFichero))) return false;
            if (WMZ_FIC::booExisteFichero(parametros_["FIN"]) &&
                rt::MsgBox(T().existe, rt::vbYesNo | rt::vbInformation, strTitulo()) == rt::vbNo)
                return false;
            return true;
        }
        if (!booDatoObligatorio("LOC", Ctl(ui.txt_0))) return false;
        if (!booDatoObligatorio("FEC", Ctl(ui.txt_3))) return false;
        // The capacity is demanded only when its box is shown, since the user could not fill in a
        // hidden one.
        if (booCalidad_.ToBool() && !booDatoObligatorio("CAL", Ctl(ui.txt_4))) return false;
        const std::string fecha = rt::Trim(Ctl(ui.txt_3).Value());
        uqgen::clsValFecha validador;
        validador.strValor(fecha);
        if (!validador.booVal_Correcto()) {
            Aviso(T().fechaMal, Ctl(ui.txt_3));
            return false;
        }
        parametros_["FEC"] = fecha;
        // A count below zero is as wrong as no copies at all: the print module
        // would be asked for a negative number of sheets.
        const double interesado = rt::Val(parametros_["INT"]);
        const double administracion = rt::Val(parametros_["ADM"]);
        // One of the two counts may be zero: 0 and 3 pass, 0 and 0 do not. With 2 and -1 the sum
        // is 1, so this test lets them through and the next one rejects them.
        if (interesado + administracion == 0 || interesado < 0) {
            Aviso(T().copiasCero, Ctl(ui.txt_1));
            return false;
        }
        if (administracion < 0) {
            Aviso(T().copiasCero, Ctl(ui.txt_2));
            return false;
        }
        return true;
    }

    // Index 1 cancels; any other index accepts.
    void Boton(int p_intIndice) {
        rt::Trapped("Cmd_click", [&] {
            // The flag is cleared on every press, so a cancel or a failed validation after an
            // earlier attempt reads as not accepted.
            booAceptarPulsado_ = false;
            if (p_intIndice == 1) {
                Unload();
                return;
            }
            RecogerParametros();
            if (!booValidarOpciones()) return;
            GuardarOpcionesImpresion();
            // It is set before Unload so that the caller already finds it true when the window
            // closes.
            booAceptarPulsado_ = true;
            Unload();
        });
    }

    // The two boxes exclude each other: ticking one clears the other, and
    // that clearing is not taken for a click that clears the first again.
    void MarcaExclusiva(int p_intIndice) {
        if (marcando_) return;
        marcando_ = true;
        // Unticking a box also comes through here and clears the other, which was already clear;
        // both can therefore be off, giving "N" for APL and DEU.
        rt::Quietly([&] { (p_intIndice == 0 ? Ctl(ui.Chk_1) : Ctl(ui.Chk_0)).SetValue(0); });
        marcando_ = false;
    }

    // These starting values give a caller that sets nothing a Spanish dialog in print mode that
    // asks for the capacity and does not show the extra frame.
    rt::Variant strIdioma_{std::string("C")};
    rt::Variant booAceptarPulsado_{false};
    rt::Variant booImpresion_{true};
    rt::Variant booHabilDeudaAplaza_{false};
    rt::Variant booCalidad_{true};
    rt::CollectionPtr colMensajes_ = rt::Collection::New();
    // Keys are in capitals. The code of this class indexes it with [] using names taken from
    // kParametros, since a misspelt one would silently add an entry.
    std::map<std::string, std::string> parametros_;
    bool marcando_ = false;
};

// The screenshot: the dialog as the print request shows it, with the
// printers of the program.
void PrepararMuestra(ui::Form& form, const ui::ShotContext& contexto) {
    // ListarImpresoras needs a printer system to ask for names, so one is installed here unless
    // the program already has it.
    if (!prn::InstalledPrinterSystem()) prn::InstallQtPrinting();
    form.Let("strIdioma", contexto.language);
}

// Constructing this static object registers the form under its name at program start, along with
// the function that creates it and the one that prepares its screenshot.
ui::FormRegistration registro{
    {"F_IMPRESORA", "hq_declarations_forms", [] { return ui::qt::New<F_IMPRESORA>(); }, PrepararMuestra}};

}  // namespace

}  // namespace hq
