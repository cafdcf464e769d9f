#pragma once
// The box numbers and the enabling rules of the data-entry screens of form
// 036. The screens reach them on the main window (IReglasPantallas); the main
// window hands them to one clsReglasHabilitacion made with the program's
// managers:
//
//     hq::clsReglasHabilitacion reglas(VarGlobal::objGestorValidar036, VarGlobal::objGestorObjetos,
//                                      VarGlobal::objGestorPantallas);
//     reglas.CargarNumerosPartida(pantalla);                  // while the screen loads
//     reglas.HabilitarSegunTabla(pantalla, datos);            // its rules step
//
// A screen is a form of the windows layer: its public text strNombre (its
// form name, the key of its bindings in the screen manager and the screen
// names of the box-to-screen table), its label array lblPartida whose Tags
// name DECLARACION properties, and the controls bound to DECLARACION boxes,
// found through the screen manager's booObtenerControl and switched with
// their member Enabled. The rules read the relation tables "KTI_036"
// (incompatible boxes), "KTO_036" (required boxes) and "KTP_036" (the
// screen of each box) of the 036 validator, and change the values of the
// DECLARACION instance the screen shares with them.
//
// Every member traps its errors: it shows the error's description in an
// information box titled as below and goes on with its next step. Nothing
// is kept between calls.

#include <memory>
#include <string>
#include <string_view>

#include "rt/collection.h"
#include "rt/object.h"

namespace gesval {
class clsGestorValidar036;
}
namespace gobj {
class clsgestorObjetos;
}
namespace gespan {
class clsGestorPantallas;
}

namespace hq {

// What the data-entry screens call on the main window.
class IReglasPantallas {
  public:
    virtual ~IReglasPantallas() = default;
    // Each label of lblPartida whose Tag names a DECLARACION property shows
    // that property's box number (above 9000 less 9000); an empty Tag keeps
    // the caption. Title "Cargar números partida".
    virtual void CargarNumerosPartida(const rt::ObjectPtr& p_Form) = 0;
    // Walks the boxes of the incompatibility table in order. A box answered
    // yes at that moment sets its incompatible boxes "N" and its required
    // boxes "S" (each once per walk), as far as the screen holding them is in
    // use for the declaration. Then the boxes of this screen set "N" are
    // disabled and every other box of the list on this screen is enabled.
    // Title "Habilitar según tabla".
    virtual void HabilitarSegunTabla(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) = 0;
    // Takes the names out of `p_Col` one by one until it is empty; each box
    // of this screen with a bound control gets Enabled `p_booEnabled`, and a
    // disabled one the value "N" in `p_DatosDec` (the DECLARACION instance).
    // Boxes of other screens are left alone. Title "Habilitar".
    virtual void HabilitarControl(const rt::CollectionPtr& p_Col, bool p_booEnabled,
                                  const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_DatosDec) = 0;
    // The thirteen activity boxes by the declaration's activity code and its
    // VAT regimes: each box of this screen enabled or disabled; the retail,
    // agriculture and simplified-regime boxes that stay off are "N" whatever
    // the screen. Title "HabilitarSegunEpigrafe".
    virtual void HabilitarSegunEpigrafe(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) = 0;
};

class clsReglasHabilitacion : public IReglasPantallas {
  public:
    // The managers are shared, not copied; a missing one makes the members
    // that need it fail with their box.
    clsReglasHabilitacion(std::shared_ptr<gesval::clsGestorValidar036> p_Validador036,
                          std::shared_ptr<gobj::clsgestorObjetos> p_GestorObjetos,
                          std::shared_ptr<gespan::clsGestorPantallas> p_GestorPantallas);

    void CargarNumerosPartida(const rt::ObjectPtr& p_Form) override;
    void HabilitarSegunTabla(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) override;
    void HabilitarControl(const rt::CollectionPtr& p_Col, bool p_booEnabled, const rt::ObjectPtr& p_Form,
                          const rt::CollectionPtr& p_DatosDec) override;
    void HabilitarSegunEpigrafe(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) override;

    // The thirteen boxes of the activity code, in the order they are handled.
    static const char* const kCasillasEpigrafe[13];

  private:
    // True when the screen holding the box is in use for the declaration
    // (and when it cannot be told). Title "Formulario habilitado".
    bool booFormularioHabilitado(std::string_view p_strCasilla, const rt::CollectionPtr& p_Datos);
    // Appends the box to the enable list when on, else to the disable list.
    // Title "Añadir campo habilitar".
    void AgregarCampoHabilitar(std::string_view p_strCasilla, bool p_booActivo,
                               const rt::CollectionPtr& p_colHabilitar,
                               const rt::CollectionPtr& p_colDeshabilitar);
    // The screen of a box: the first name related to it in "KTP_036".
    std::string strPantallaCasilla(std::string_view p_strCasilla) const;
    rt::CollectionPtr Tabla(std::string_view p_strClave) const;
    gesval::clsGestorValidar036& Validador() const;
    gobj::clsgestorObjetos& Objetos() const;
    void Escribir(std::string_view p_strCasilla, std::string_view p_strValor,
                  const rt::CollectionPtr& p_Declaracion);

    std::shared_ptr<gesval::clsGestorValidar036> m_Validador036;
    std::shared_ptr<gobj::clsgestorObjetos> m_GestorObjetos;
    std::shared_ptr<gespan::clsGestorPantallas> m_GestorPantallas;
};

}  // namespace hq
