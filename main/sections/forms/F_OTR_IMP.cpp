/*
 * Runs the other-taxes section: loading enables the controls by the activity code, a step before
 * display may fix and close OI_IAE, and accepting unloads the window only when
 * booAceptarDeclaracion reports success.
 */
#include "F_OTR_IMP.h"

#include "Capturas.h"
#include "ServiciosVentanas.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/strings.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{{"F_OTR_IMP", "hq_sections_forms", [] { return ui::qt::New<F_OTR_IMP>(); },
                                      &Capturas::PrepararPantallaSeccion}};

// Other activities: the code whose free description stands for the activity.
constexpr int32_t kOtrasActividades = 490000;

}  // namespace

F_OTR_IMP::F_OTR_IMP() : FormSeccion("F_OTR_IMP", "cmd_click", false) {}

void F_OTR_IMP::CargarSeccion() {
    ServiciosVentanas::HabilitarSegunEpigrafe(*this, Datos);
    MemPan();
}

void F_OTR_IMP::AntesDeMostrar() {
    gobj::clsgestorObjetos& objetos = ServiciosVentanas::Objetos();
    rt::CollectionPtr declaracion = Declaracion();
    int32_t codigo = 0;
    std::string descripcion;
    objetos.RecuperarValor("DECLARACION", "EPI_COD", codigo, declaracion);
    objetos.RecuperarValor("DECLARACION", "EPI_DES", descripcion, declaracion);
    // Only the first digit counts: 472110 gives "4" and closes the question with "_". 490000 with
    // a description does not, and goes on to the MARCA_NQV test like a code outside the fourth
    // section. A code left at 0 gives "0" and does the same.
    const bool cuartaSeccion = rt::Left(std::to_string(codigo), 1) == "4";
    if (cuartaSeccion && !(codigo == kOtrasActividades && !rt::Trim(descripcion).empty())) {
        Asignar("OI_IAE", "_");
        DesHabilitar("OI_IAE");
    } else if (booSi("MARCA_NQV")) {
        Asignar("OI_IAE", "S");
        DesHabilitar("OI_IAE");
    }
}

void F_OTR_IMP::Aceptar() {
    if (booAceptarDeclaracion(false)) Unload();
}

}  // namespace hq
