#include "errors.h"

#include <cerrno>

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

int FileErrorOf(int osError) {
    switch (osError) {
        case ENOENT:
        case ENOTDIR:
            return rt::err::PathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return rt::err::PermissionDenied;
        case ENOSPC:
        case EDQUOT:
            return rt::err::DiskFull;
        case EEXIST:
            return rt::err::FileAlreadyExists;
        default:
            return rt::err::PathFileAccess;
    }
}

}  // namespace prn
