// Class table of the deliverable QJ03604_GESDLLEXT: ProgID -> class and interface
// identifiers and factory. The same classes are delivered with their own
// identifiers by QJM03604_GEXT.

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
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsCompresorPkware", "{FA476193-CC9F-4E1B-83E3-B717FFDF16BF}",
     "{EB86ADBB-B6D7-4DED-8913-A91DB3E74B1D}", [] { return std::make_shared<gext::clsCompresorPkware>(); }},
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsFicTemporal", "{CA5EA161-3BD3-4869-B3C2-751A426DB925}",
     "{7D01D207-A030-4644-8D3D-5EAA3D9AA86C}", [] { return std::make_shared<gext::clsFicTemporal>(); }},
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsCompresorZip", "{27DDE417-3B06-445E-8799-F74014E228AA}",
     "{B5BB7FB8-5E87-494F-9C6E-32EDBEDEDD37}", [] { return std::make_shared<gext::clsCompresorZip>(); }},
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsMD5", "{2DCB42E9-1DDA-4CE2-BA1F-A9CF88338712}",
     "{CD8C9204-0FC8-470F-AFEE-0A1C0866F087}", [] { return std::make_shared<gext::clsMD5>(); }},
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsDpxMD5", "{BCBBE5F5-6062-490F-870D-3E06FA215C51}",
     "{E67E3B95-1B7E-496E-9141-6F2E56AF94F1}", [] { return std::make_shared<gext::clsDpxMD5>(); }},
    {DPX_LIBRARY_NAME, DPX_LIBRARY_NAME ".clsPDF", "{97F1DF8C-9F9A-4428-8245-9B6F809E5B83}",
     "{064AC111-DE69-4B1F-92D1-4C6B60B40C51}", [] { return std::make_shared<gext::clsPDF>(); }},
};

}  // namespace
