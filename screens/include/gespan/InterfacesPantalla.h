#pragma once
// What the main program's windows call on the screen objects the screen
// manager hands out (the items of clsGestorPantallas::Interfaces and
// ::Definiciones): moving values between a window's bound controls and the
// object instances of its data, finding the control bound to a property, and
// captioning a window in Spanish or Basque. The window and the controls are
// the windows layer's objects.

#include <string_view>

#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace gespan {

// One screen's bindings (clsInterfazPantalla).
class IInterfazPantalla {
  public:
    virtual ~IInterfazPantalla() = default;
    // The values of `p_Valores` (instances keyed by object name) into the
    // bound controls of the window. True when every bound control was found
    // and written.
    virtual bool booMEM_PAN(const rt::ObjectPtr& p_Form, rt::CollectionPtr& p_Valores,
                            gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strIdioma) = 0;
    // The texts of the bound controls into the instances of `p_Valores`.
    virtual bool booPAN_MEM(const rt::ObjectPtr& p_Form, rt::CollectionPtr& p_Valores,
                            gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strIdioma) = 0;
    // The control bound to the object's property on the window, in
    // `p_Control`. True when the property is bound and its control found.
    virtual bool booObtenerControl(const rt::ObjectPtr& p_Form, std::string_view p_strObjeto,
                                   std::string_view p_strPropiedad, rt::ObjectPtr& p_Control) = 0;
};

// One screen's captions (clsDefinicionPantalla).
class IDefinicionPantalla {
  public:
    virtual ~IDefinicionPantalla() = default;
    // Captions the window's controls in the language ("E" Basque, anything
    // else Spanish); centres the window first when `p_booCentrar`.
    virtual bool booInicializarPantalla(const rt::ObjectPtr& p_Form, std::string_view p_strIdioma,
                                        bool p_booCentrar) = 0;
};

}  // namespace gespan
