/*
 * Shows one of three panels according to the declarant's type A, B or C and edits the other census
 * data in it. MostrarPanelPersonaABC must run early in the load, since it sets strTipoPersona,
 * which the legal form step and chk_Click read later. The closing date is a single property shown
 * as two boxes, day and month, in the array Text: MostrarValores splits it and Text_LostFocus
 * joins it again.
 */
#include "F_OTR_DAT_CEN.h"

#include "Capturas.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/registry.h"
#include "uqgen/clsValFecha.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{{"F_OTR_DAT_CEN", "hq_sections_forms",
                                      [] { return ui::qt::New<F_OTR_DAT_CEN>(); },
                                      &Capturas::PrepararPantallaSeccion}};

namespace V = ServiciosVentanas;

// Bits of the shift state, tested together by Form_KeyDown. Shift alone is 1 and matches neither,
// while Ctrl with Shift is 3 and matches kCtrl.
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
constexpr const char* kFechaCierre = "PJTE_FECHA_CIERRE";

// The legal form of each entity type of a NIF request (message "PAN").
struct Forma {
    const char* tipo;
    const char* subtipo;  // nullptr: any
    int32_t mensaje;
};
// Type G needs its subtype to tell three forms apart: U gives message 32, C gives 35 and O gives
// 37. Any other subtype of G finds no row.
constexpr Forma kFormas[] = {{"A", nullptr, 30}, {"B", nullptr, 31}, {"G", "U", 32},     {"N", nullptr, 33},
                             {"E", nullptr, 34}, {"G", "C", 35},     {"H", nullptr, 36}, {"G", "O", 37},
                             {"Q", nullptr, 38}, {"F", nullptr, 39}};

}  // namespace

F_OTR_DAT_CEN::F_OTR_DAT_CEN() : ConDiseno("F_OTR_DAT_CEN", "txt_LostFocus") {
    On("cmdL").Click([this](int indice) { rt::Trapped("cmdL_Click", [&] { cmdL_Click(indice); }); });
    On("chk").Click([this](int) { rt::Trapped("chk_Click", [&] { chk_Click(); }); });
    // Selects the whole text so that typing replaces it, and sets highlight colours that
    // Text_LostFocus takes back.
    On("Text").GotFocus([this](int indice) {
        rt::Quietly([&] {
            ui::ControlRef caja = Control("Text", indice);
            caja->Let("SelStart", 0);
            caja->Let("SelLength", static_cast<int32_t>(caja->Text().size()));
            caja->Let("BackColor", static_cast<int32_t>(0xFF0000));
            caja->Let("ForeColor", static_cast<int32_t>(0xFFFFFF));
        });
    });
    On("Text").KeyPress([](int, int& tecla) {
        // Lets through digits, Backspace (8) and Tab (9); setting the key to 0 discards it.
        if (tecla != 8 && tecla != 9 && (tecla < '0' || tecla > '9')) tecla = 0;
    });
    // Needs no trap here because Text_LostFocus has its own, which also covers the call from
    // Form_KeyDown.
    On("Text").LostFocus([this](int indice) { Text_LostFocus(indice); });
}

void F_OTR_DAT_CEN::Cargar(rt::Trap& p_Trap) {
    p_Trap.Step([&] { PonerTitulos(); });
    p_Trap.Step([&] { PrepararControles(); });
    p_Trap.Step([&] { NumerosPartida(); });
    p_Trap.Step([&] { IdiomaSiNo(); });
    p_Trap.Step([&] { MostrarPanelPersonaABC(); });
    // Proposes the legal form for a NIF request only while the field is blank, so a text already
    // stored is kept. Type C uses the property PJEX_FJ, the other types PJTE_FJ.
    p_Trap.Step([&] {
        if (!booSi("SOL_NIF")) return;
        const char* propiedad = strTipoPersona == "C" ? "PJEX_FJ" : "PJTE_FJ";
        if (rt::Trim(Pantallas::strDeclaracion(Datos, propiedad)).empty())
            Asignar(propiedad, strFormaJuridica());
    });
    p_Trap.Step([&] { MostrarValores(); });
}

void F_OTR_DAT_CEN::MostrarPanelPersonaABC() {
    rt::Trapped("MostrarPanelPersonaABC", [&] {
        strTipoPersona = V::Validador036().strTipoABC(Declarante());
        int panel = -1;
        if (strTipoPersona == "A") panel = 0;
        if (strTipoPersona == "B") panel = 1;
        if (strTipoPersona == "C") panel = 2;
        // A type without a panel leaves the layout as designed.
        if (panel < 0) return;
        // Read before any frame moves: the chosen panel takes the place of the first one.
        const double arriba = Control("Fra", 0)->Get("Top").ToDbl();
        for (int i = 0; i < 3; ++i) Control("Fra", i)->Let("Visible", i == panel);
        ui::ControlRef marco = Control("Fra", panel);
        marco->Let("Top", arriba);
        const double alto = marco->Get("Height").ToDbl();
        ui::ControlRef aceptar = Control("cmd", 0);
        // Buttons and window follow the height of the panel. A panel 4000 high with a button of
        // 400 puts both buttons at 4050 and makes the window 4950 high.
        aceptar->Let("Top", alto + 50);
        Control("cmd", 1)->Let("Top", alto + 50);
        Let("Height", alto + aceptar->Get("Height").ToDbl() + 550);
    });
}

// Looks up the type and subtype of the NIF request in kFormas and returns the message of the first
// row that fits, or empty text when none does.
std::string F_OTR_DAT_CEN::strFormaJuridica() {
    std::string texto;
    rt::Trapped("Forma Jurídica", [&] {
        std::string tipo, subtipo;
        V::Objetos().RecuperarValor("DECLARANTE", "SOL_NIF_TIPO", tipo, Declarante());
        V::Objetos().RecuperarValor("DECLARANTE", "SOL_NIF_SUBTIPO", subtipo, Declarante());
        for (const Forma& f : kFormas)
            if (tipo == f.tipo && (!f.subtipo || subtipo == f.subtipo)) {
                texto = HQ036_MAIN::strObtenerMensaje("PAN", f.mensaje, strIdioma);
                return;
            }
    });
    return texto;
}

// Paints the properties first, then fills the day and month boxes from the closing date in Datos.
void F_OTR_DAT_CEN::MostrarValores() {
    MemPan();
    booCargando = true;
    rt::Trapped("MEM->PAN", [&] {
        uqgen::clsValFecha valida;
        valida.strValor(Pantallas::strDeclaracion(Datos, kFechaCierre));
        // A date that is not valid leaves both boxes untouched. The return ends only the lambda,
        // so booCargando is still lowered below.
        if (!valida.booVal_Correcto()) return;
        Control("Text", 0)->SetText(valida.strDia_dd());
        Control("Text", 1)->SetText(valida.strMes_mm());
    });
    booCargando = false;
}

void F_OTR_DAT_CEN::Refrescar() {
    // The screen goes into Datos first; otherwise painting would put the old values over what was
    // just typed.
    PanMem();
    MostrarValores();
}

void F_OTR_DAT_CEN::Text_LostFocus(int p_intIndice) {
    rt::Trapped("Text lost focus", [&] {
        ui::ControlRef caja = Control("Text", p_intIndice);
        caja->Let("SelStart", 0);
        caja->Let("SelLength", 0);
        caja->Let("BackColor", static_cast<int32_t>(0xFFFFFF));
        caja->Let("ForeColor", static_cast<int32_t>(0));
        // The joined date goes into the control of the property, from where the usual transfer
        // picks it up.
        ui::ControlRef fecha = Pantallas::Control(*this, strNombre, "DECLARACION", kFechaCierre);
        if (!fecha) return;
        const std::string dia = Control("Text", 0)->Text();
        const std::string mes = Control("Text", 1)->Text();
        // Day 31 and month 12 give "31/12/2004", with a fixed year. One filled box is enough to
        // build a text, so a half-typed date is not taken for an empty one.
        if (!rt::Trim(dia).empty() || !rt::Trim(mes).empty())
            fecha->SetText(dia + "/" + mes + "/2004");
        else
            fecha->SetText("");
    });
}

void F_OTR_DAT_CEN::Corregir(int p_intIndice) {
    using Domicilio::Campo;
    // The two addresses lie 11 positions apart in txt: 0 and 11, 7 and 18, 9 and 20. Field 25 is
    // the country.
    Domicilio::Corregir(*this,
                        {{0, Campo::Siglas},
                         {11, Campo::Siglas},
                         {7, Campo::Provincia},
                         {18, Campo::Provincia},
                         {9, Campo::CodigoPostal},
                         {20, Campo::CodigoPostal},
                         {25, Campo::Pais}},
                        p_intIndice, strIdioma);
}

void F_OTR_DAT_CEN::Form_KeyDown(int& p_intKeyCode, int p_intShift) {
    // Shift alone is typing (a capital letter): only a Ctrl or Alt chord
    // runs the checks of leaving the field.
    if ((p_intShift & (kCtrl | kAlt)) == 0) return;
    rt::Quietly([&] {
        ui::ControlRef activo = Get("ActiveControl").As<ui::Control>();
        // Both handlers need an index, so a control outside an array is left alone.
        if (!activo || !activo->IsArrayElement()) return;
        if (activo->Name() == "txt") txt_LostFocus(activo->Index());
        if (activo->Name() == "Text") Text_LostFocus(activo->Index());
    });
}

void F_OTR_DAT_CEN::cmdL_Click(int p_intIndice) {
    struct Boton {
        const Domicilio::Lista* lista;
        const char* propiedad;
    };
    // The position in the table is the index of the cmdL button: button 3 offers the provinces for
    // PJTE_PRO. The range check below has to follow the number of rows.
    static const Boton kBotones[] = {{&Domicilio::kSiglas, "PFTE_SIG"},
                                     {&Domicilio::kProvincias, "PFTE_PRO"},
                                     {&Domicilio::kSiglas, "PJTE_SIG"},
                                     {&Domicilio::kProvincias, "PJTE_PRO"},
                                     {&Domicilio::kPaises, "PJEX_PAIS"}};
    if (p_intIndice < 0 || p_intIndice > 4) return;
    const Boton& b = kBotones[p_intIndice];
    Domicilio::booElegir(*this, strNombre, *b.lista, strIdioma, "DECLARACION", b.propiedad);
}

void F_OTR_DAT_CEN::chk_Click() {
    // A tick set while values are being painted must not start the copy, and neither must clearing
    // the box.
    if (booCargando || Control("chk", 0)->Get("Value").ToInt() != 1) return;
    // The copy works on Datos, so the screen is painted again once it succeeds; when it returns
    // false this method changes nothing more.
    if (!V::Validador036().booTraspasarOtrosDatosCensales(Datos, strTipoPersona)) return;
    Asignar("DOM_SOC_OBL", "S");
    MostrarValores();
}

void F_OTR_DAT_CEN::EnfocarError(const std::string& p_strPropiedad) {
    // The closing date is typed in the Text boxes, so an error on it puts the focus on the day.
    // Spaces and case in the property name do not matter for this comparison.
    if (rt::UCase(rt::Trim(p_strPropiedad)) == kFechaCierre)
        Control("Text", 0)->SetFocus();
    else
        EnfocarPropiedad(p_strPropiedad);
}

}  // namespace hq
