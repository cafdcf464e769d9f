#include "gescs/ClsLLamarInforme.h"

#include "gescs/Servicios.h"
#include "rt/error.h"
#include "rt/trap.h"

namespace gescs {

ClsLLamarInforme::ClsLLamarInforme() : colConsultas_(rt::Collection::New()) {}

ClsLLamarInforme::~ClsLLamarInforme() = default;

bool ClsLLamarInforme::booAgregarConsultas(std::string_view p_strNombreConsultas) {
    return rt::Trapped("Agregar Consultas",
                       [&] { colConsultas_->Add(std::string(p_strNombreConsultas), p_strNombreConsultas); });
}

// The window is application-modal and waits in a loop of its own for the
// user's answer, so that no other backup, restore or list can be started
// from the main window while the declarations database is closed.
void ClsLLamarInforme::MostrarFormularioInforme() {
    rt::Trapped("Mostrar Formulario Imforme", [&] {
        const ServiciosCopia& servicios = ServiciosActuales();
        if (!servicios.crearVentanaInforme) rt::Raise(rt::err::CannotCreateObject);
        std::unique_ptr<IVentanaInforme> ventana = servicios.crearVentanaInforme();
        ventana->strBDE(strBDE);
        ventana->strBDL(strBDL);
        ventana->strConfiguracion(strConfiguracion);
        ventana->strRutaCs(strRutaCs);
        ventana->strIdioma(strIdioma);
        ventana->colConsultas(colConsultas_);
        ventana->MostrarYEsperar();
        booAceptar = ventana->booAceptar();
    });
}

}  // namespace gescs
