// The services clsPDF uses inside the library: a new compressor for every
// compression and a new temporary-file service for every name.

#include "gext/clsCompresorPkware.h"
#include "gext/clsFicTemporal.h"
#include "gext/clsPDF.h"

namespace gext {

clsPDF::clsPDF()
    : clsPDF(clsPDFServicios{[](const std::string& origen, const std::string& destino) {
                                 clsCompresorPkware compresor;
                                 return compresor.bPKWCompress(origen, destino);
                             },
                             [] {
                                 clsFicTemporal temporal;
                                 return temporal.strCrear();
                             }}) {}

}  // namespace gext
