// Class table of the deliverable QJ03604_GESCS: ProgID -> class and
// interface identifiers and factory of its public classes.

#include <memory>

#include "gescs/ClsLLamarInforme.h"
#include "gescs/clsGesMSG.h"
#include "gescs/clsGestorCopiaSeguridad.h"
#include "rt/object.h"

namespace {

const rt::ClassRegistration registration{
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsGestorCopiaSeguridad", "{CD581212-A83E-40F8-A311-797ED6AB7964}",
     "{D8E097BF-8060-4AB2-82F2-9E632EDEA137}", [] { return std::make_shared<gescs::clsGestorCopiaSeguridad>(); }},
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".ClsLLamarInforme", "{E3118008-B105-42F2-A4C2-3189B10581A9}",
     "{A5C39AB0-521B-4288-88AC-1983D5315193}", [] { return std::make_shared<gescs::ClsLLamarInforme>(); }},
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsGesMSG", "{9714D1A2-C4E1-4DCC-B6A4-15A4D4CF9138}",
     "{93B54C2F-E03D-490A-BF24-8FEA7053B081}", [] { return std::make_shared<gescs::clsGesMSG>(); }},
};

}  // namespace
