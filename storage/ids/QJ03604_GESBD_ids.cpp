// Class table of QJ03604_GESBD.
#include <memory>

#include "gesbd/clsInterfazAlmacDAO36.h"
#include "rt/object.h"

namespace gesbd {

namespace {

// Ties the storage class's ProgID and identifiers to a factory, so it can be created by name; each
// call makes a new object.
const rt::ClassRegistration kRegistro{{
    "QJ03604_GESBD",
    "QJ03604_GESBD.clsInterfazAlmacDAO36",
    "{1BAB0E72-81C6-4D29-863A-8F36662A1D2E}",
    "{AD173605-EE74-4E74-BD87-10913B737B16}",
    [] { return std::make_shared<clsInterfazAlmacDAO36>(); },
}};

}  // namespace

}  // namespace gesbd
