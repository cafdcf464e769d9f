#pragma once
// One screen's captions: the rows of DEFINICIONES_PAN (PANTALLA, CONTROL,
// INDICE, DES_CAS, DES_EUS, TIPOCONTROL) of the screen, without keys, in
// CONTROL, INDICE order, applied to a window in Spanish or Basque.

#include <string>

#include "gespan/InterfacesPantalla.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace gespan {

// Positions of the values of a caption row.
enum ColumnaDefiniciones : int32_t {
    cdPANTALLA = 1,
    cdCONTROL,
    cdINDICE,
    cdDES_CAS,
    cdDES_EUS,
    cdTIPOCONTROL,
};

class clsDefinicionPantalla : public rt::Object, public IDefinicionPantalla {
  public:
    std::string TypeName() const override { return "clsDefinicionPantalla"; }

    // The key under which the manager's Definiciones holds the screen.
    const std::string& strKey() const { return strPantalla; }

    // Each row's caption on its control, in row order (a later row for the
    // same control wins): DES_EUS when the language is exactly "E", DES_CAS
    // otherwise. True when every row was applied; what fails is shown
    // ("Inicializar Pantalla", or the box of the control's look-up) and the
    // other rows are still done.
    bool booInicializarPantalla(const rt::ObjectPtr& p_Form, std::string_view p_strIdioma,
                                bool p_booCentrar) override;

    rt::CollectionPtr Controles = rt::Collection::New();
    std::string strPantalla;
};

}  // namespace gespan
