// Class table of QJ03604_GESCON.
#include <memory>

#include "gescon/clsGestorConexSQL.h"
#include "rt/object.h"

namespace gescon {

namespace {

// Ties the connection manager's ProgID and identifiers to a factory, so it can be created by name;
// each call makes a new object.
const rt::ClassRegistration kRegistro{{
    "QJ03604_GESCON",
    "QJ03604_GESCON.clsGestorConexSQL",
    "{DB66B16F-565E-46C4-9F8B-2BD4EBE154B1}",
    "{9B38967F-4BFF-4534-99D1-002E85F902A6}",
    [] { return std::make_shared<clsGestorConexSQL>(); },
}};

}  // namespace

}  // namespace gescon
