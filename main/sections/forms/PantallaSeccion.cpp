/*
 * Moves values between a screen's bound controls and Datos, checks and stores the whole
 * declaration, and runs the rules that link its boxes. PantallaDatos supplies the separate steps,
 * and PantallaSeccion chains them into a load, an answer cycle and the buttons. The cycle is
 * screen to Datos, rules on Datos, Datos back to screen, so rules see current answers and their
 * results become visible. booCargando breaks the loop that the redisplay's own change events would
 * otherwise start.
 */
#include "PantallaSeccion.h"

#include "FormularioDatos.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq {

namespace V = ServiciosVentanas;

// ---- PantallaDatos ------------------------------------------------------------------

PantallaDatos::PantallaDatos(std::string p_strNombre) : Form(p_strNombre), strNombre(std::move(p_strNombre)) {
    Pantallas::MiembrosDeclaracion(Declared(), Datos, strIdioma, strNombre);
    // Read through a lambda, so a lookup by name gets the value of that moment, not the null of
    // construction.
    Declared().Simple("DatosGrabados", [this] { return FormularioDatos::Valor(DatosGrabados); });
}

void PantallaDatos::PonerTitulos() {
    V::InicializarPantalla(*this, strNombre, strIdioma);
}

void PantallaDatos::PrepararControles() {
    V::InicializarInterfaz(*this, strNombre, strIdioma);
}

void PantallaDatos::NumerosPartida() {
    V::CargarNumerosPartida(*this);
}

void PantallaDatos::IdiomaSiNo() {
    // Stops at the first missing index, so the boxes must be numbered from 0 without gaps: with 0,
    // 1 and 3, box 3 would be skipped.
    for (int32_t i = 0; HasControl("ctlSino", i); ++i) Control("ctlSino", i)->Let("strIdioma", strIdioma);
}

void PantallaDatos::Cabecera() {
    Control("lblDat", 0)->SetCaption(HQ036_MAIN::strObtenerCabecera(Datos));
}

bool PantallaDatos::PanMem() {
    bool movido = false;
    const bool sinError =
        rt::Trapped("PAN->MEM", [&] { movido = V::booPAN_MEM(*this, strNombre, Datos, strIdioma); });
    return sinError && movido;
}

void PantallaDatos::MemPan(rt::CollectionPtr p_Col) {
    // Both steps are trapped, so an error in either still reaches the line that lowers the flag;
    // left raised, it would make ControlesEntreMarcas return at once on each later answer.
    booCargando = true;
    rt::Trap trap("MEM->PAN");
    trap.Step([&] { AntesDeMostrar(); });
    trap.Step([&] { V::booMEM_PAN(*this, strNombre, p_Col, strIdioma); });
    booCargando = false;
    booModificado = false;
}

bool PantallaDatos::booAceptarDeclaracion(bool p_booComprobar, std::string p_strAux,
                                          const std::function<bool()>& p_Confirmar) {
    if (!booPanMem()) return false;
    if (p_booComprobar && !booComprobarDeclaracion(std::move(p_strAux))) return false;
    // Asked after the checks, so the user confirms only data that passed; a refusal stores
    // nothing, though Datos already holds the screen's values.
    if (p_Confirmar && !p_Confirmar()) return false;
    return booGrabarDeclaracion();
}

bool PantallaDatos::booComprobarDeclaracion(std::string p_strAux) {
    std::string propiedad;
    std::string mensaje;
    if (objDeclaracion.booValidar(Datos, propiedad, strIdioma, strNombre, mensaje, p_strAux)) return true;
    rt::MsgBox(mensaje, rt::vbInformation, CaptionText());
    if (!rt::Trim(propiedad).empty()) EnfocarError(propiedad);
    return false;
}

void PantallaDatos::EnfocarError(const std::string& p_strPropiedad) {
    EnfocarPropiedad(p_strPropiedad);
}

void PantallaDatos::EnfocarPropiedad(std::string_view p_strPropiedad) {
    V::Enfocar(*this, strNombre, "DECLARACION", p_strPropiedad);
}

bool PantallaDatos::booGrabarDeclaracion() {
    if (!objDeclaracion.booMEM_BAS(Datos, false, strIdioma)) return false;
    DatosGrabados = Datos;
    return true;
}

rt::CollectionPtr PantallaDatos::Declaracion() const {
    return Datos->Col("DECLARACION");
}

rt::CollectionPtr PantallaDatos::Declarante() const {
    return Datos->Col("DECLARANTE");
}

bool PantallaDatos::booSi(std::string_view p_strCasilla) const {
    return V::Validador036().booCasillaAfirmativa(p_strCasilla, Declaracion());
}

void PantallaDatos::Asignar(std::string_view p_strCasilla, std::string_view p_strValor) {
    rt::CollectionPtr declaracion = Declaracion();
    V::Objetos().AsignarValor("DECLARACION", p_strCasilla, std::string(p_strValor), declaracion);
}

void PantallaDatos::Habilitar(std::string_view p_strCasilla) {
    V::Habilitar(*this, strNombre, "DECLARACION", p_strCasilla);
}

void PantallaDatos::DesHabilitar(std::string_view p_strCasilla) {
    V::DesHabilitar(*this, strNombre, "DECLARACION", p_strCasilla);
}

std::string PantallaDatos::strTexto(int p_intIndice) {
    return Control("txt", p_intIndice)->Text();
}

void PantallaDatos::Texto(int p_intIndice, const std::string& p_strTexto) {
    ui::ControlRef control = Control("txt", p_intIndice);
    if (control->Text() != p_strTexto) control->SetText(p_strTexto);
}

void PantallaDatos::Form_KeyPress(int& keyAscii) {
    Pantallas::IntroComoTab(keyAscii);
}

// ---- PantallaSeccion ------------------------------------------------------------------

PantallaSeccion::PantallaSeccion(std::string p_strNombre, std::string p_strTituloBotones,
                                 bool p_booReglasAlContestar)
    : PantallaDatos(std::move(p_strNombre)), m_strTituloBotones(std::move(p_strTituloBotones)) {
    if (p_booReglasAlContestar) {
        On("ctlSino").Event("Cambio", [this](ui::EventArgs&) { ControlesEntreMarcas(); });
        On("chk").Click([this](int) { ControlesEntreMarcas(); });
    }
    On("cmd").Click([this](int indice) {
        rt::Trap trap(m_strTituloBotones);
        trap.Step([&] {
            // Cleared for every button, so a cancel after an earlier attempt still reports nothing
            // stored. Aceptar has to call Unload itself, since nothing here closes the window
            // after it.
            DatosGrabados = nullptr;
            if (indice == 0) {
                Aceptar();
            } else if (indice == 1) {
                Unload();
            } else {
                Boton(indice);
            }
        });
    });
}

void PantallaSeccion::Form_Load() {
    rt::Trap trap("Carga de Pantalla");
    trap.Step([&] { PonerTitulos(); });
    trap.Step([&] { PrepararControles(); });
    trap.Step([&] { NumerosPartida(); });
    trap.Step([&] { IdiomaSiNo(); });
    trap.Step([&] { Cabecera(); });
    // Comes last, so the values are written into controls that already have their language and
    // formats.
    trap.Step([&] { CargarSeccion(); });
}

void PantallaSeccion::CargarSeccion() {
    // The values must be shown first: ControlesEntreMarcas begins by copying the screen into
    // Datos, and controls not yet filled would overwrite the caller's data.
    MemPan();
    ControlesEntreMarcas();
}

void PantallaSeccion::ControlesEntreMarcas() {
    // While MemPan is writing, some controls still hold old values; a PanMem now would copy them
    // over Datos, and the closing MemPan would re-enter this method.
    if (booCargando) return;
    PanMem();
    // Trapped apart from the rest, so a failing rule still lets MemPan show whatever Datos holds
    // by then.
    rt::Trapped("Controles entre Marcas", [&] { Reglas(); });
    MemPan();
}

void PantallaSeccion::Reglas() {
    V::HabilitarSegunTabla(*this, Datos);
}

}  // namespace hq
