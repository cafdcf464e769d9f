/*
 * Runs the events of two kinds of modal entry screen: leaving a text box corrects it and passes
 * the values through a collection and back, and accepting checks, stores and closes.
 * PantallaEntrada does this on Datos itself, so edits reach the caller's instances before any
 * store. PantallaRegistro builds a fresh working collection for each refresh and accept, and hands
 * it over as DatosGrabados only once stored. In both, booModificado decides whether a refresh is
 * due, and MemPan clears it.
 */
#include "PantallaEntrada.h"

#include "ServiciosVentanas.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/msgbox.h"
#include "rt/strings.h"

namespace hq {

namespace V = ServiciosVentanas;

// ---- PantallaEntrada ------------------------------------------------------------------

PantallaEntrada::PantallaEntrada(std::string p_strNombre, std::string p_strTituloCampos)
    : PantallaDatos(std::move(p_strNombre)), m_strTituloCampos(std::move(p_strTituloCampos)) {
    // Boxes written by MemPan can raise Change too and set the flag; MemPan clears it as its last
    // act, so only later edits count.
    On("txt").Change([this](int) { booModificado = true; });
    On("txt").LostFocus([this](int indice) { txt_LostFocus(indice); });
    On("cmd").Click([this](int indice) {
        DatosGrabados = nullptr;
        rt::Trap trap("cmd_click");
        if (indice == 1) {
            trap.Step([&] { Unload(); });
        } else if (indice == 0) {
            // Whatever failed on the way, nothing is stored and the screen
            // stays with the user's values.
            bool grabado = false;
            trap.Step([&] { grabado = booAceptar(); });
            if (!grabado || !trap.Ok()) {
                DatosGrabados = nullptr;
                return;
            }
            trap.Step([&] { Unload(); });
        }
    });
}

void PantallaEntrada::Form_Load() {
    rt::Trap trap("Carga de Pantalla");
    Cargar(trap);
}

bool PantallaEntrada::booAceptar() {
    return booAceptarDeclaracion(booTieneValidacion(), strExtraValidacion());
}

void PantallaEntrada::Refrescar() {
    PanMem();
    MemPan();
}

void PantallaEntrada::txt_LostFocus(int p_intIndice) {
    auto reglas = [&] {
        if (booModificado || booCorregirSiempre()) Corregir(p_intIndice);
        // The flag is read again because a correction that rewrites a box raises Change and sets
        // it; under booCorregirSiempre the screen then refreshes even if the user typed nothing.
        if (booModificado) Refrescar();
    };
    if (m_strTituloCampos.empty())
        rt::Quietly(reglas);
    else
        rt::Trapped(m_strTituloCampos, reglas);
}

// ---- PantallaRegistro -----------------------------------------------------------------

PantallaRegistro::PantallaRegistro(std::string p_strNombre, std::string p_strObjeto)
    : PantallaDatos(std::move(p_strNombre)), m_strObjeto(std::move(p_strObjeto)) {
    // No Change handler is attached here, so the concrete screen has to set booModificado itself;
    // while it is false, Refrescar returns at once.
    On("txt").LostFocus([this](int indice) { txt_LostFocus(indice); });
    On("cmd").Click([this](int indice) { cmd_Click(indice); });
    On("cmdL").Click([this](int indice) {
        rt::Trapped("cmdL_Click", [&] {
            // The bound property depends on the record's object: cmdL(1) fills AE_PRO for
            // "ACTIVIDAD" and ENT_PRO for the rest.
            if (indice == 0)
                Domicilio::booElegir(*this, strNombre, Domicilio::kSiglas, strIdioma, m_strObjeto,
                                     m_strObjeto == "ACTIVIDAD" ? "AE_SIG" : "ENT_SIG");
            else if (indice == 1)
                Domicilio::booElegir(*this, strNombre, Domicilio::kProvincias, strIdioma, m_strObjeto,
                                     m_strObjeto == "ACTIVIDAD" ? "AE_PRO" : "ENT_PRO");
            else
                OtraLista(indice);
        });
    });
}

// Expects an empty p_Col, as both callers pass, and adds the record under m_strObjeto beside the
// two shared instances. The record is a new one, so the one in Datos keeps its values. An error in
// DespuesDePanMem makes the answer False even when the transfer itself succeeded.
bool PantallaRegistro::booPanMemRegistro(rt::CollectionPtr& p_Col) {
    bool movido = false;
    const bool sinError = rt::Trapped("PAN->MEM", [&] {
        rt::CollectionPtr registro = rt::Collection::New();
        booNuevoRegistro(registro);
        p_Col->Add(registro, m_strObjeto);
        p_Col->Add(Datos->Item("DECLARANTE"), "DECLARANTE");
        p_Col->Add(Datos->Item("DECLARACION"), "DECLARACION");
        movido = V::booPAN_MEM(*this, strNombre, p_Col, strIdioma);
        DespuesDePanMem(p_Col);
    });
    return sinError && movido;
}

void PantallaRegistro::Refrescar() {
    if (!booModificado) return;
    rt::CollectionPtr col = rt::Collection::New();
    booPanMemRegistro(col);
    MemPan(col);
}

void PantallaRegistro::txt_LostFocus(int p_intIndice) {
    rt::Trap trap("txt_LostFocus");
    trap.Step([&] {
        using Domicilio::Campo;
        Domicilio::Corregir(*this, {{3, Campo::Siglas}, {10, Campo::Provincia}, {12, Campo::CodigoPostal}},
                            p_intIndice, strIdioma);
        Corregir(p_intIndice);
    });
    // A step of its own, so the refresh still runs when a correction raised an error.
    trap.Step([&] { Refrescar(); });
}

void PantallaRegistro::cmd_Click(int p_intIndice) {
    rt::Trap trap("cmd_Click");
    if (p_intIndice == 1) {
        trap.Step([&] { Unload(); });
        return;
    }
    if (p_intIndice != 0) return;
    rt::CollectionPtr col = rt::Collection::New();
    bool grabado = false;
    trap.Step([&] {
        if (!booPanMemRegistro(col)) return;
        std::string propiedad, mensaje;
        if (!booValidarRegistro(col, propiedad, mensaje)) {
            rt::MsgBox(mensaje, rt::vbInformation, CaptionText());
            if (!rt::Trim(propiedad).empty()) V::Enfocar(*this, strNombre, m_strObjeto, propiedad);
            return;
        }
        grabado = booGrabarRegistro(col);
    });
    // A refused check or a failed store leaves grabado false, and the screen stays open with
    // DatosGrabados null. On success it is set before Unload, so it is in place when the window
    // closes.
    DatosGrabados = nullptr;
    if (!grabado || !trap.Ok()) return;
    DatosGrabados = col;
    trap.Step([&] { Unload(); });
}

std::string PantallaRegistro::strValor(const rt::CollectionPtr& p_Registro,
                                       std::string_view p_strPropiedad) const {
    std::string valor;
    V::Objetos().RecuperarValor(m_strObjeto, p_strPropiedad, valor, p_Registro);
    return valor;
}

}  // namespace hq
