#pragma once
// What the declaration windows ask of the screen manager and of the main
// window, in one place: the captions and bindings of a window by its screen
// name, enabling and focusing the control bound to a property, the box
// numbers and enabling rules of the main window, and the way back to the
// declaration list. Each raises the run-time error of a missing manager,
// window or screen (error 91 for a manager or main window that is not
// there), so that the caller's error trap shows it under its own title.
//
//     namespace V = hq::ServiciosVentanas;
//     V::InicializarPantalla(*this, strNombre, strIdioma);
//     V::booMEM_PAN(*this, strNombre, Datos, strIdioma);
//     V::DesHabilitar(*this, strNombre, "DECLARACION", "SOC_RG_EP");

#include <string_view>

#include "rt/collection.h"
#include "ui/form.h"

namespace gobj {
class clsgestorObjetos;
}
namespace gesval {
class clsGestorValidar036;
class clsGestorValidar037;
}
namespace gespan {
class clsGestorPantallas;
}

namespace hq {
class IMdi;
}

namespace hq::ServiciosVentanas {

// ---- The global managers (hq::VarGlobal) and the main window (hq::Mdi()) -------

// Each raises error 91 when the manager or the main window is not there.
gobj::clsgestorObjetos& Objetos();
gesval::clsGestorValidar036& Validador036();
gesval::clsGestorValidar037& Validador037();
gespan::clsGestorPantallas& GestorPantallas();
IMdi& Principal();

// ---- The screen manager (VarGlobal::objGestorPantallas) ----------------------

// The window's captions in the language, from the screen definition of
// `p_strPantalla`; the window is not centred.
void InicializarPantalla(ui::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strIdioma);
// The language of the window's controls and the field formats of those the
// screen binds.
void InicializarInterfaz(ui::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strIdioma);
// The values of `p_Datos` into the bound controls, and back. False when a
// binding failed (the screen manager has shown why).
bool booMEM_PAN(ui::Form& p_Form, std::string_view p_strPantalla, rt::CollectionPtr& p_Datos,
                std::string_view p_strIdioma);
bool booPAN_MEM(ui::Form& p_Form, std::string_view p_strPantalla, rt::CollectionPtr& p_Datos,
                std::string_view p_strIdioma);
// The control bound to the object's property: enabled, disabled, focused,
// emptied.
void Habilitar(ui::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strObjeto,
               std::string_view p_strPropiedad);
void DesHabilitar(ui::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strObjeto,
                  std::string_view p_strPropiedad);
void Enfocar(ui::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strObjeto,
             std::string_view p_strPropiedad);
void Vaciar(ui::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strObjeto,
            std::string_view p_strPropiedad);

// ---- The main window (hq::Mdi()) ---------------------------------------------

void CargarNumerosPartida(ui::Form& p_Form);
void HabilitarSegunTabla(ui::Form& p_Form, rt::CollectionPtr& p_Datos);
void HabilitarSegunEpigrafe(ui::Form& p_Form, rt::CollectionPtr& p_Datos);
void ListaDeclaraciones(rt::CollectionPtr& p_Declarante, rt::CollectionPtr& p_Declaracion);

}  // namespace hq::ServiciosVentanas
