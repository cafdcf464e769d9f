// The class table of QJ03604_GESPAN: its creatable classes by ProgID, with
// their class and interface identifiers.

#include "gespan/clsControladorGrid.h"
#include "gespan/clsFormato.h"
#include "gespan/clsGestorPantallas.h"
#include "rt/object.h"

namespace {

const rt::ClassRegistration registro{
    {"QJ03604_GESPAN", "QJ03604_GESPAN.clsGestorPantallas", "{98BDF962-CD6C-43C6-A3D0-AF0F6D14B151}",
     "{03E43436-062F-493B-80FC-77CE75DB0A51}", [] { return std::make_shared<gespan::clsGestorPantallas>(); }},
    {"QJ03604_GESPAN", "QJ03604_GESPAN.clsControladorGrid", "{5B0C7E3A-91D4-4F6E-8A27-3C1E9D6B42F8}",
     "{A3D58F21-6C7B-4E09-B8F4-1D2E7C95A063}", [] { return std::make_shared<gespan::clsControladorGrid>(); }},
    {"QJ03604_GESPAN", "QJ03604_GESPAN.clsFormato", "{7638BB7B-9FEC-4F56-B121-BB2725BE55E4}",
     "{0EE72B12-4B12-460B-A650-7C44FB9CF431}", [] { return std::make_shared<gespan::clsFormato>(); }},
};

}  // namespace
