// Class table and version of QJ03604_GESOBJ, the main program's build of the
// object manager.
#include "VersionBiblioteca.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/object.h"

namespace gobj::detail {

VersionBiblioteca VersionDeLaBiblioteca() {
    return {1, 0, 0};
}

namespace {
const rt::ClassRegistration kRegistro{{
    "QJ03604_GESOBJ",
    "QJ03604_GESOBJ.clsgestorObjetos",
    "{47666D04-0411-40E1-8008-B6FA95F26D54}",
    "{21BE1890-4263-44CE-86B0-C62AE396A397}",
    [] { return std::make_shared<gobj::clsgestorObjetos>(); },
}};
}  // namespace

}  // namespace gobj::detail
