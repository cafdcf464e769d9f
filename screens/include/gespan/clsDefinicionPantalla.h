#pragma once
// One screen's captions: the rows of DEFINICIONES_PAN (PANTALLA, CONTROL,
// INDICE, DES_CAS, DES_EUS, TIPOCONTROL) of the screen, without keys, in
// CONTROL, INDICE order.

#include <string>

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

class clsDefinicionPantalla : public rt::Object {
  public:
    std::string TypeName() const override { return "clsDefinicionPantalla"; }

    // The key under which the manager's Definiciones holds the screen.
    const std::string& strKey() const { return strPantalla; }

    rt::CollectionPtr Controles = rt::Collection::New();
    std::string strPantalla;
};

}  // namespace gespan
