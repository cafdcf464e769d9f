// The class table of QJ03604_GESAYU: its creatable class by ProgID, with its
// class and interface identifiers.

#include "gesayu/clsGestorAyuda.h"
#include "rt/object.h"

namespace {

const rt::ClassRegistration registro{
    {"QJ03604_GESAYU", "QJ03604_GESAYU.clsGestorAyuda", "{F022B830-033D-4126-ACD3-5A05A0C9DCA5}",
     "{59545FB4-37A7-4DF1-9F11-8CC58C0E2486}",
     [] { return rt::ObjectPtr(std::make_shared<gesayu::clsGestorAyuda>()); }},
};

}  // namespace
