// Class table of QJM03604_GMI: ProgID -> class and interface identifiers and
// factory.

#include <memory>

#include "gmi/ClsGestorErrores.h"
#include "gmi/clsGestorMensajes.h"
#include "gmi/clsGestorParametros.h"
#include "gmi/clsInterfazAlmac.h"
#include "rt/object.h"

namespace {

// Registers the module's four classes with the runtime while static objects are built, before any
// code here is called by name. Each row ties a ProgID and its two identifiers to a factory without
// captures, which builds a new object at every call, so callers asking for the same ProgID do not
// share state through this table.
const rt::ClassRegistration registration{
    {"QJM03604_GMI", "QJM03604_GMI.clsGestorParametros", "{4C1F8E52-2B7A-4D0E-9C35-7A61D2F0B913}",
     "{9E2D5B17-6F43-4A8C-B1D9-3C0E7F28A645}", [] { return std::make_shared<gmi::clsGestorParametros>(); }},
    {"QJM03604_GMI", "QJM03604_GMI.clsGestorMensajes", "{D7A3C091-58E2-4B6F-8D14-E9B02C7F5A38}",
     "{21F6E8A4-93BD-47C2-A05E-6D8B1F39C27E}", [] { return std::make_shared<gmi::clsGestorMensajes>(); }},
    {"QJM03604_GMI", "QJM03604_GMI.ClsGestorErrores", "{6B09F2D3-C47E-4E81-9A2B-58D3E1C06F97}",
     "{F3C85A16-0D9B-4B27-8E64-A1C7209D5B3E}", [] { return std::make_shared<gmi::ClsGestorErrores>(); }},
    {"QJM03604_GMI", "QJM03604_GMI.clsInterfazAlmac", "{64017FBD-6D79-436C-A1AC-CB5796C9908C}",
     "{B3E79EA1-70A6-4869-9213-749BC12AB182}", [] { return std::make_shared<gmi::clsInterfazAlmac>(); }},
};

}  // namespace
