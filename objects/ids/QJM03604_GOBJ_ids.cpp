// Class table and version of QJM03604_GOBJ, the print module's build of the
// object manager.
#include "VersionBiblioteca.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/object.h"

namespace gobj::detail {

VersionBiblioteca VersionDeLaBiblioteca() {
    return {2003, 1, 0};
}

namespace {
const rt::ClassRegistration kRegistro{{
    "QJM03604_GOBJ",
    "QJM03604_GOBJ.clsgestorObjetos",
    "{8801AEB6-470A-49CD-B1EB-B170FCE219DA}",
    "{5E3C287B-8755-4E55-BCDF-6F69C2BAF595}",
    [] { return std::make_shared<gobj::clsgestorObjetos>(); },
}};
}  // namespace

}  // namespace gobj::detail
