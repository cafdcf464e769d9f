// Class table of QJM03604_GIMP: ProgID -> class and interface identifiers
// and factory of its one creatable class.

#include <memory>

#include "gimp/ClsProcesadorImpresion.h"
#include "rt/object.h"

namespace {

const rt::ClassRegistration registration{
    {"QJM03604_GIMP", "QJM03604_GIMP.ClsProcesadorImpresion", "{8F3A61C2-4D7B-4E95-A0C8-2B6E91D5F347}",
     "{C5D24E87-1A3F-4B6C-9E02-7F48A3B16D95}", [] { return std::make_shared<gimp::ClsProcesadorImpresion>(); }},
};

}  // namespace
