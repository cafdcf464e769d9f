// Class table of QJM03604_GPRO: ProgID -> class and interface identifiers
// and factory of its one creatable class.

#include <memory>

#include "gpro/clsGestorProgreso.h"
#include "rt/object.h"

namespace {

const rt::ClassRegistration registration{
    {"QJM03604_GPRO", "QJM03604_GPRO.clsGestorProgreso", "{5B7E2C94-3D61-4A8F-B0E5-91C4D7A26F38}",
     "{E2A94F61-7C3B-4D58-8A16-3F9B02C7D4E5}", [] { return std::make_shared<gpro::clsGestorProgreso>(); }},
};

}  // namespace
