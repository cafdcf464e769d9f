/*
 * Raises a run-time error by number, with Spanish texts for three printer numbers; no case needs a
 * break because raising does not return.
 */
#include "errors.h"

#include "print/printer.h"
#include "rt/error.h"

namespace prn {

void RaiseError(int number) {
    switch (number) {
        case kErrInvalidPropertyValue:
            rt::Raise(number, "El valor de la propiedad no es válido");
        case kErrInvalidPicture:
            rt::Raise(number, "Imagen no válida");
        case kErrPrinter:
            rt::Raise(number, "Error de impresora");
        default:
            rt::Raise(number);
    }
}

}  // namespace prn
