/*
 * Ties the two register requests to each other and to the request date. Solicitud reads both boxes
 * at each click and derives every state from them, so the order of the clicks does not matter.
 * Corregir clears a date that is too short.
 */
#include "F_OP_INTR.h"

#include "Capturas.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gespan/clsGestorPantallas.h"
#include "rt/convert.h"
#include "rt/strings.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{{"F_OP_INTR", "hq_sections_forms",
                                      [] { return ui::qt::New<F_OP_INTR>(); },
                                      &Capturas::PrepararPantallaSeccion}};

constexpr int kAlta = 32;
constexpr int kBaja = 33;
constexpr const char* kFecha = "FECHA_ROI";

}  // namespace

F_OP_INTR::F_OP_INTR() : ConDiseno("F_OP_INTR") {
    On("chk").Click([this](int indice) { rt::Trapped("Chk_click", [&] { Solicitud(indice); }); });
}

void F_OP_INTR::Cargar(rt::Trap& p_Trap) {
    p_Trap.Step([&] { PonerTitulos(); });
    p_Trap.Step([&] { PrepararControles(); });
    // The date starts closed; in this class only Solicitud opens it.
    p_Trap.Step([&] { DesHabilitar(kFecha); });
    p_Trap.Step([&] { NumerosPartida(); });
    p_Trap.Step([&] { IdiomaSiNo(); });
    p_Trap.Step([&] { Cabecera(); });
    p_Trap.Step([&] { MemPan(); });
}

void F_OP_INTR::Solicitud(int p_intIndice) {
    if (p_intIndice != kAlta && p_intIndice != kBaja) return;
    // A ticked request closes the other one, but a ticked box always stays
    // open, so that the user can clear either of two requests stored
    // together.
    const bool alta = Control("chk", kAlta)->Get("Value").ToInt() == 1;
    const bool baja = Control("chk", kBaja)->Get("Value").ToInt() == 1;
    // With only the join box ticked the leave box closes; with both or neither ticked both stay
    // open.
    Control("chk", kAlta)->SetEnabled(alta || !baja);
    Control("chk", kBaja)->SetEnabled(baja || !alta);
    if (alta || baja) {
        Habilitar(kFecha);
    } else {
        // The date is emptied before it closes, so none remains on the screen without a request.
        ServiciosVentanas::Vaciar(*this, strNombre, "DECLARACION", kFecha);
        DesHabilitar(kFecha);
    }
}

void F_OP_INTR::Corregir(int p_intIndice) {
    if (p_intIndice != 0) return;
    const std::string fecha = strTexto(0);
    const int32_t largo = rt::Len(fecha);
    // "1/3/04" is emptied because its six characters are not a number; "010304" stays.
    if (largo < 6 || (largo == 6 && !rt::IsNumericText(fecha))) Texto(0, "");
}

}  // namespace hq
