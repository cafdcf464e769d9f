// Class table of the deliverable QJM03604_GEXT: ProgID -> class and interface
// identifiers and factory. The same classes are delivered with their own
// identifiers by QJ03604_GESDLLEXT.

#include <memory>

#include "gext/clsCompresorPkware.h"
#include "gext/clsCompresorZip.h"
#include "gext/clsDpxMD5.h"
#include "gext/clsFicTemporal.h"
#include "gext/clsMD5.h"
#include "gext/clsPDF.h"
#include "rt/object.h"

namespace {

const rt::ClassRegistration registration{
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsCompresorPkware", "{0867227A-FED4-4FA6-9E10-E70C8510BA84}",
     "{AEFFBDF2-3698-4FB7-B1C4-B2841C082A6A}", [] { return std::make_shared<gext::clsCompresorPkware>(); }},
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsFicTemporal", "{5AC0DD43-7ABF-4730-9758-41A1FE636458}",
     "{26FDFEEC-174E-4ECE-A7EC-017CDECEFE60}", [] { return std::make_shared<gext::clsFicTemporal>(); }},
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsCompresorZip", "{306AF382-6AF6-468A-984D-20D50AEFB69A}",
     "{707488C2-CDF2-45C5-8FCF-7FC329F4641D}", [] { return std::make_shared<gext::clsCompresorZip>(); }},
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsMD5", "{3FE7E5FF-7D25-4C55-8E4B-D78922C4C2EA}",
     "{2D066CCC-4461-4652-8FCC-534129AA9CCE}", [] { return std::make_shared<gext::clsMD5>(); }},
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsDpxMD5", "{E2EB43B0-2D52-4FCF-9A96-363380E5FAF6}",
     "{C5854A5C-3BC2-475B-B7D3-DEA7AA25FFAF}", [] { return std::make_shared<gext::clsDpxMD5>(); }},
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsPDF", "{FF098256-ECE9-42F2-8DA8-67B216D9D515}",
     "{62C69676-38F3-475B-9303-AF8BCA8A6B4C}", [] { return std::make_shared<gext::clsPDF>(); }},
};

}  // namespace
