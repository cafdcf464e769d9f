/*
 * Runs the screen on which the causes of a declaration are marked, with the dates that go with
 * them. Datos is the shared state: each click first enables or clears the fields of its box, then
 * ControlesEntreMarcas copies the screen into Datos, applies the rules there and copies the result
 * back. While MemPan fills the screen, booCargando keeps those clicks from asking questions or
 * starting another round. Accepting validates and stores Datos and leaves it in DatosGrabados,
 * which stays null when nothing was stored.
 */
#include "F_CAUSA.h"

#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/registry.h"

namespace hq {

namespace {

namespace V = ServiciosVentanas;

// Each name serves both as the object name for the managers and as the key of its record in Datos.
constexpr const char* kDeclaracion = "DECLARACION";
constexpr const char* kDeclarante = "DECLARANTE";

// The box properties, by the index of their check box.
constexpr const char* kCasillas[13] = {
    "INI_DEC",  "INI_ADQ_BIE",       "MOD_DATOS",        "MOD_SOL_ALT_BAJ", "MOD_DET_OPER_INTRA",
    "MOD_DOM_FISCAL", "MOD_PART_CUOTAS", "MOD_OTROS_DATOS", "CESE_ACT",  "SOL_NIF",
    "SOL_EXTR_NUE_TARJ", "SOL_MOD_RZ_FJ_DS", "SOL_OTROS_MOT"};
// These values are at once check box indices and positions in kCasillas, so the three must change
// together. Boxes 2 to 7 have to stay consecutive, since ReglaModificacion runs over them as a
// range.
enum Casilla {
    kIniDec = 0,
    kModDatos = 2,
    kModDomFiscal = 5,
    kModOtrosDatos = 7,
    kCese = 8,
    kSolModRz = 11,
};
// The text fields: the three dates and the cause of cessation.
constexpr int kIniFecha = 1, kModFecha = 2, kCeseFecha = 3, kCeseCausa = 4;

using V::Objetos;
using V::Validador036;

}  // namespace

// Declares what the opener sets before loading, such as Datos and strIdioma, and what it reads
// afterwards, DatosGrabados and booAceptado. strNombre and booAceptado are given a getter alone,
// so they are for reading.
F_CAUSA::F_CAUSA() : FormOf("F_CAUSA") {
    Pantallas::Coleccion(Declared(), "Datos", Datos);
    Pantallas::Coleccion(Declared(), "DatosGrabados", DatosGrabados);
    Pantallas::Texto(Declared(), "strIdioma", strIdioma);
    Declared().Simple("strNombre", [this] { return rt::Variant(strNombre); });
    Declared().Simple("booAceptado", [this] { return rt::Variant(m_booAceptado); });
    On("chk").Click([this](int indice) { chk_Click(indice); });
    On("txt").Change([this](int) { booModificado = true; });
    On("txt").LostFocus([this](int indice) { txt_LostFocus(indice); });
    On("cmd").Click([this](int indice) { cmd_Click(indice); });
}

std::string F_CAUSA::strTitulo() {
    return Get("Caption").ToStr();
}

rt::CollectionPtr F_CAUSA::Declaracion() const {
    return Datos->Col(kDeclaracion);
}

rt::CollectionPtr F_CAUSA::Declarante() const {
    return Datos->Col(kDeclarante);
}

std::string F_CAUSA::strValor(const char* p_strObjeto, const char* p_strPropiedad) {
    std::string valor;
    Objetos().RecuperarValor(p_strObjeto, p_strPropiedad, valor, Datos->Col(p_strObjeto));
    return valor;
}

// Only a Value of 1 counts as marked; any other value is taken as unmarked.
bool F_CAUSA::booMarcada(int p_intIndice) {
    return Element("chk", p_intIndice).Get("Value").ToLng() == 1;
}

void F_CAUSA::Marcar(int p_intIndice, bool p_booMarcada) {
    Element("chk", p_intIndice).Let("Value", int32_t(p_booMarcada ? 1 : 0));
}

void F_CAUSA::Habilitar(const char* p_strPropiedad) {
    V::Habilitar(*this, strNombre, kDeclaracion, p_strPropiedad);
}

void F_CAUSA::DesHabilitar(const char* p_strPropiedad) {
    V::DesHabilitar(*this, strNombre, kDeclaracion, p_strPropiedad);
}

void F_CAUSA::Enfocar(const char* p_strPropiedad) {
    V::Enfocar(*this, strNombre, kDeclaracion, p_strPropiedad);
}

void F_CAUSA::Vaciar(int p_intIndice) {
    Element("txt", p_intIndice).Let("Text", std::string());
}

// ---- Load --------------------------------------------------------------------------

void F_CAUSA::Form_Load() {
    rt::Trap trap("Carga de Pantalla");
    trap.Step([&] { V::InicializarPantalla(*this, strNombre, strIdioma); });
    trap.Step([&] { V::InicializarInterfaz(*this, strNombre, strIdioma); });
    trap.Step([&] { V::CargarNumerosPartida(*this); });
    trap.Step([&] { Element("lblDat", 0).SetCaption(HQ036_MAIN::strObtenerCabecera(Datos)); });
    trap.Step([&] {
        // The three dates and the cause of cessation start disabled; chk_Click enables those whose
        // box is marked.
        for (const char* campo : {"INI_FECHA", "MOD_FECHA", "CESE_FECHA", "CESE_CAUSA"}) DesHabilitar(campo);
    });
    // The record must reach the screen before ControlesEntreMarcas runs, because that begins by
    // copying the screen into Datos; on an unfilled screen it would overwrite the record with
    // blanks.
    trap.Step([&] { MemPan(); });
    trap.Step([&] { ControlesEntreMarcas(); });
    // Causes that count as saved for this declaration can be seen, not changed.
    trap.Step([&] {
        // Section 0 is the causes, and propia True asks whether they are saved themselves rather
        // than whether they may be opened. If so, the frame and the accept button are disabled,
        // while button 1 still closes the screen.
        int16_t indice = 0;
        std::string descripcion;
        bool propia = true, irpf = false;
        m_booGrabada = HQ036_MAIN::booDatosGrabados(HQ036_MAIN::ClaveDe(Datos), indice, strIdioma, descripcion,
                                                    propia, irpf);
        if (!m_booGrabada) return;
        Element("fra", 1).SetEnabled(false);
        Element("cmd", 0).SetEnabled(false);
    });
}

void F_CAUSA::Form_KeyPress(int& p_intKeyAscii) {
    Pantallas::IntroComoTab(p_intKeyAscii);
}

// ---- Value transfer -------------------------------------------------------------------

bool F_CAUSA::PanMem() {
    // True needs both a completed transfer and no error in either step. Aceptar depends on that
    // answer; the other callers go on without it.
    rt::Trap trap("PAN->MEM");
    bool movido = false;
    trap.Step([&] { movido = V::booPAN_MEM(*this, strNombre, Datos, strIdioma); });
    // Puts the validator on the 036 relation tables after the transfer, so that the rules that
    // follow work with them.
    trap.Step([&] { Validador036().booEstablecerTablas("KTI_036", "KTO_036"); });
    return movido && trap.Ok();
}

void F_CAUSA::MemPan() {
    rt::Trap trap("MEM->PAN");
    booCargando = true;
    trap.Step([&] { V::booMEM_PAN(*this, strNombre, Datos, strIdioma); });
    // Both flags are reset after the transfer: the text changes it caused are not the user's, and
    // booModificado left True would make txt_LostFocus act on them.
    booCargando = false;
    booModificado = false;
}

// ---- Rules between the boxes ----------------------------------------------------------------

void F_CAUSA::ReglaModificacion(bool p_booMarcada) {
    // Boxes 2 to 7 share one date. Marking any of them enables it; unmarking clears it only when
    // no other is left. With 2 and 4 marked, unmarking 4 finds box 2 in the loop and keeps the
    // date.
    if (p_booMarcada) {
        Habilitar("MOD_FECHA");
        Enfocar("MOD_FECHA");
        return;
    }
    for (int i = kModDatos; i <= kModOtrosDatos; ++i)
        if (booMarcada(i)) return;
    Vaciar(kModFecha);
    DesHabilitar("MOD_FECHA");
}

void F_CAUSA::chk_Click(int p_intIndice) {
    rt::Trap trap("chk_click");
    trap.Step([&] {
        const bool marcada = booMarcada(p_intIndice);
        switch (p_intIndice) {
            case kIniDec:
                if (marcada) {
                    Habilitar("INI_FECHA");
                    Enfocar("INI_FECHA");
                } else {
                    // The field is emptied as well as disabled, so that the transfer at the end of
                    // the click does not carry the date of an unmarked cause into the record.
                    Vaciar(kIniFecha);
                    DesHabilitar("INI_FECHA");
                }
                break;
            case 2:
            case 3:
            case 4:
            case 6:
            case 7:
                ReglaModificacion(marcada);
                break;
            case kModDomFiscal:
                // The questions are for the user's own clicks; a record being loaded is shown as
                // it is.
                if (marcada && !booCargando) {
                    // A change of fiscal domicile is also a request for a
                    // changed company name, legal form or domicile.
                    if (Element("chk", kSolModRz).Enabled() && !booMarcada(kSolModRz)) Marcar(kSolModRz, true);
                    if (booMarcada(kModDomFiscal) && !booMarcada(kModDatos)) {
                        const int respuesta = rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", 21, strIdioma),
                                                         rt::vbQuestion + rt::vbYesNoCancel,
                                                         strIdioma == "E" ? "Egoitza-aldaketa" : "Traslado de domicilio");
                        // Yes also marks the change of data, No leaves the domicile box marked by
                        // itself, and Cancel takes the mark back.
                        if (respuesta == rt::vbYes)
                            Marcar(kModDatos, true);
                        else if (respuesta == rt::vbCancel)
                            Marcar(kModDomFiscal, false);
                    }
                }
                // The box is read again instead of using marcada, because Cancel may just have
                // unmarked it; the date then has to follow the new state.
                ReglaModificacion(booMarcada(kModDomFiscal));
                break;
            case kCese:
                if (marcada) {
                    Habilitar("CESE_CAUSA");
                    Habilitar("CESE_FECHA");
                    Enfocar("CESE_FECHA");
                } else {
                    Vaciar(kCeseFecha);
                    DesHabilitar("CESE_FECHA");
                    Vaciar(kCeseCausa);
                    DesHabilitar("CESE_CAUSA");
                }
                break;
            case kSolModRz:
                // The counterpart of the domicile case. When that case marks this box, the
                // domicile is already marked, so this second question is not asked.
                if (marcada && !booCargando && !booMarcada(kModDomFiscal)) {
                    const int respuesta = rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", 42, strIdioma),
                                                     rt::vbQuestion + rt::vbYesNoCancel, strTitulo());
                    if (respuesta == rt::vbYes)
                        Marcar(kModDomFiscal, true);
                    else if (respuesta == rt::vbCancel)
                        Marcar(kSolModRz, false);
                }
                break;
            default:
                break;
        }
    });
    // Runs after every click, whichever box it was; during a load it returns at once.
    trap.Step([&] { ControlesEntreMarcas(); });
}

void F_CAUSA::ControlesEntreMarcas() {
    // MemPan at the end of this method fills the boxes again. Without this test a click during the
    // filling would start a new round and copy a half-filled screen into Datos.
    if (booCargando) return;
    rt::Trap trap("Controles entre Marcas");
    trap.Step([&] { PanMem(); });
    bool provisional = false;
    trap.Step([&] {
        // A NIF such as "SOLIC0001" is a placeholder, so the request for a NIF is forced to "S" in
        // the record. This has to follow PanMem, which would otherwise overwrite it with the box
        // on the screen.
        provisional = HQ036_MAIN::booSolicitaNif(strValor(kDeclarante, "NIF"));
        if (!provisional) return;
        rt::CollectionPtr declaracion = Declaracion();
        Objetos().AsignarValor(kDeclaracion, "SOL_NIF", rt::Variant("S"), declaracion);
        if (Validador036().booDeclaranteSocMercantil(Datos) || Validador036().booDeclaranteUTE(Datos))
            Objetos().AsignarValor(kDeclaracion, "RIC_RACT", rt::Variant("S"), declaracion);
    });
    // The table rules go first because the list below only disables; in the other order they could
    // enable again what the list had closed.
    trap.Step([&] { V::HabilitarSegunTabla(*this, Datos); });
    trap.Step([&] {
        gesval::clsGestorValidar036& validador = Validador036();
        // Collects the properties to disable; one reason is enough. A property may enter more than
        // once, as SOL_NIF does for a natural person with an ordinary NIF, and because entries are
        // added without a key the repeats do not clash.
        rt::CollectionPtr lista = rt::Collection::New();
        if (!validador.booDomFiscalArnelia(Declarante()))
            for (const char* c : {"INI_ADQ_BIE", "SOL_NIF", "SOL_EXTR_NUE_TARJ", "SOL_MOD_RZ_FJ_DS", "SOL_OTROS_MOT"})
                lista->Add(c);
        if (validador.booDeclarantePF(Datos))
            for (const char* c : {"SOL_NIF", "SOL_EXTR_NUE_TARJ", "SOL_MOD_RZ_FJ_DS", "SOL_OTROS_MOT"}) lista->Add(c);
        if (!provisional) lista->Add("SOL_NIF");
        if (!validador.booDeclaranteComBienes(Datos) && !validador.booDeclaranteSocCivil(Datos) &&
            !validador.booDeclaranteUTE(Datos))
            lista->Add("MOD_PART_CUOTAS");
        rt::CollectionPtr declaracion = Declaracion();
        Pantallas::HabilitarControl(lista, false, *this, declaracion);
    });
    // Shows the values set in the record above, such as SOL_NIF, which the screen does not have
    // yet.
    trap.Step([&] { MemPan(); });
}

// ---- Text fields ----------------------------------------------------------------------------

void F_CAUSA::txt_LostFocus(int p_intIndice) {
    try {
        if (!booModificado) return;
        // Covers the three dates; the cause of cessation, index 4, is free text and is not
        // checked.
        if (p_intIndice >= kIniFecha && p_intIndice <= kCeseFecha) {
            const std::string fecha = Element("txt", p_intIndice).Get("Text").ToStr();
            const int32_t largo = rt::Len(fecha);
            bool numerico = true;
            for (char c : fecha)
                if (c < '0' || c > '9') numerico = false;
            // Fewer than six characters cannot be a date, and exactly six must all be digits:
            // "010204" stays, "1/1/04" is cleared. Longer texts pass to the transfer unchecked.
            if (largo < 6 || (largo == 6 && !numerico)) Vaciar(p_intIndice);
        }
        // The round trip through the record shows the value as the record holds it and clears
        // booModificado.
        PanMem();
        MemPan();
    } catch (...) {
    }
}

// ---- Buttons -----------------------------------------------------------------------------------

void F_CAUSA::cmd_Click(int p_intIndice) {
    // Reset for either button, so that closing the screen after a failed acceptance does not
    // report an accepted one.
    m_booAceptado = false;
    if (p_intIndice == 0) {
        Aceptar();
        return;
    }
    if (p_intIndice == 1) rt::Trapped("cmd_Click", [&] { Unload(); });
}

// Goes through transfer, choice of model, validation, confirmation and storing, and stops at the
// first that fails or is declined, leaving the screen open. DatosGrabados and m_booAceptado are
// set after the storing has succeeded.
void F_CAUSA::Aceptar() {
    DatosGrabados = nullptr;
    rt::Trap trap("cmd_Click");
    // A transfer that failed stores nothing and keeps the screen.
    bool movido = false;
    trap.Step([&] { movido = PanMem(); });
    if (!movido) return;
    trap.Then([&] {
        if (m_booGrabada) return;
        gesval::clsGestorValidar036& validador = Validador036();
        rt::CollectionPtr declaracion = Declaracion();
        if (!validador.booCasillaAfirmativa("MOD_DATOS", declaracion) || !validador.booDeclarantePF(Datos)) return;
        // Model 037 is offered to a natural person when MOD_DATOS is the one box marked of the
        // thirteen. If MOD_DOM_FISCAL is marked too, the loop returns and MODELO keeps its value.
        for (int i = 0; i < 13; ++i)
            if (i != kModDatos && !validador.booCasillaNegativa(kCasillas[i], declaracion)) return;
        const int respuesta =
            rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", 46, strIdioma), rt::vbQuestion + rt::vbYesNo, strTitulo());
        // Stored before the validation below, which therefore sees the chosen model.
        Objetos().AsignarValor(kDeclaracion, "MODELO", rt::Variant(respuesta == rt::vbYes ? "037" : "036"),
                               declaracion);
    });
    bool seguir = false;
    trap.Then([&] {
        std::string propiedad, mensaje, aux;
        if (!objDeclaracion.booValidar(Datos, propiedad, strIdioma, strNombre, mensaje, aux)) {
            rt::MsgBox(mensaje, rt::vbInformation, strTitulo());
            // The validation may name no property; the message is then shown and the focus stays
            // where it was.
            if (!rt::Trim(propiedad).empty()) V::Enfocar(*this, strNombre, kDeclaracion, propiedad);
            return;
        }
        seguir = rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", 23, strIdioma), rt::vbQuestion + rt::vbYesNo,
                            strTitulo()) == rt::vbYes;
    });
    if (!seguir || trap.Failed()) return;
    bool grabado = false;
    trap.Then([&] { grabado = objDeclaracion.booMEM_BAS(Datos, booAlta, strIdioma); });
    if (!grabado || trap.Failed()) return;
    // Both results are set before Unload, so that they are in place when the screen closes.
    DatosGrabados = Datos;
    m_booAceptado = true;
    trap.Step([&] { Unload(); });
}

namespace {

// A namespace-level object, so the screen is registered under its name during static
// initialisation, with no call needed elsewhere.
const ui::FormRegistration registro{{"F_CAUSA", "hq_lists_forms", [] { return ui::qt::New<F_CAUSA>(); },
                                     &Pantallas::IdiomaDeCaptura<F_CAUSA>}};

}  // namespace

}  // namespace hq
