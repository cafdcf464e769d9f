/*
 * Translates between the runtime's error numbers, their Spanish texts, C++ exceptions and POSIX
 * errno values. Raise and RaiseSystemError throw a RuntimeError, and CurrentError turns a caught
 * exception back into a number and description. An errno is first reduced to a runtime number, and
 * that number then selects the text. The shared text table is constant, so lookups change nothing.
 */
#include "rt/error.h"

#include <cerrno>
#include <new>
#include <system_error>
#include <unordered_map>

namespace rt {

std::string ErrorDescription(int number) {
    // Built on the first call and kept for the life of the program. Initialization of a function's
    // static is thread-safe in C++.
    static const std::unordered_map<int, const char*> texts = {
        {3, "Return sin GoSub"},
        {5, "Argumento o llamada a procedimiento no válida"},
        {6, "Desbordamiento"},
        {7, "Memoria insuficiente"},
        {9, "El subíndice está fuera del intervalo"},
        {11, "División por cero"},
        {13, "No coinciden los tipos"},
        {28, "Espacio de pila insuficiente"},
        {52, "Nombre o número de archivo incorrecto"},
        {53, "No se ha encontrado el archivo"},
        {54, "Modo de archivo incorrecto"},
        {55, "El archivo ya está abierto"},
        {57, "Error de E/S en el dispositivo"},
        {58, "El archivo ya existe"},
        {59, "Longitud de registro incorrecta"},
        {61, "Disco lleno"},
        {62, "La entrada ha sobrepasado el final del archivo"},
        {63, "Número de registro incorrecto"},
        {64, "Nombre de archivo incorrecto"},
        {67, "Demasiados archivos"},
        {68, "Dispositivo no disponible"},
        {70, "Permiso denegado"},
        {71, "El disco no está listo"},
        {75, "Error de acceso a la ruta o el archivo"},
        {76, "No se ha encontrado la ruta de acceso"},
        {91, "Variable de tipo Object o la variable de bloque With no está establecida"},
        {92, "Bucle For no inicializado"},
        {94, "Uso no válido de Null"},
        {424, "Se requiere un objeto"},
        {429, "El componente ActiveX no puede crear el objeto"},
        {438, "El objeto no admite esta propiedad o método"},
        {449, "El argumento no es opcional"},
        {457, "Esta clave ya está asociada con un elemento de esta colección"},
        {3022,
         "Los cambios solicitados en la tabla no se realizaron correctamente porque crearían valores "
         "duplicados en el índice, clave principal o relación."},
        {3024, "No se encuentra el archivo"},
        {3044, "La ruta de acceso no es válida"},
        {3045, "No se pudo utilizar el archivo; ya está en uso"},
        {3051,
         "El motor de base de datos no puede abrir el archivo; está abierto en exclusiva por otro usuario o "
         "se necesita permiso para ver sus datos"},
        {3078, "El motor de base de datos no encuentra la tabla o consulta de entrada"},
        {3265, "Elemento no encontrado en esta colección"},
        {3343, "Formato de base de datos no reconocido"},
    };
    auto it = texts.find(number);
    if (it != texts.end()) return it->second;
    // Numbers without an entry, such as those a program raises for itself, share this general
    // text.
    return "Error definido por la aplicación o el objeto";
}

RuntimeError::RuntimeError(int number, std::string description, std::string source)
    : number_(number), description_(std::move(description)), source_(std::move(source)) {
    // An empty description means "use the standard text". The test reads the member, because the
    // parameter has already been moved from.
    if (description_.empty()) description_ = ErrorDescription(number_);
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, {}) {}

void Raise(int number, std::string_view description, std::string_view source) {
    throw RuntimeError(number, std::string(description), std::string(source));
}

// Rethrowing is the way to learn the type behind an exception_ptr. A null pointer throws nothing,
// so control reaches the end and an empty ErrInfo comes back.
ErrInfo CurrentError(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const RuntimeError& re) {
        return {re.number(), re.description()};
    } catch (const std::bad_alloc&) {
        return {err::OutOfMemory, ErrorDescription(err::OutOfMemory)};
    } catch (const std::exception& ex) {
        // Other library exceptions keep their own message but share the invalid-call number.
        return {err::InvalidCall, ex.what()};
    } catch (...) {
        return {err::InvalidCall, ErrorDescription(err::InvalidCall)};
    }
    return {};
}

// Sees only the errno and not the path, so ENOENT always becomes PathNotFound here. Errors that
// are not listed, ENAMETOOLONG for example, end as PathFileAccess.
int SystemErrorNumber(int osError) {
    switch (osError) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return err::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return err::PermissionDenied;
        case ENOENT:
        case ENOTDIR:
            return err::PathNotFound;
        case EEXIST:
            return err::FileAlreadyExists;
        case EMFILE:
        case ENFILE:
            return err::TooManyFiles;
        case EIO:
            return err::DeviceIO;
        case ENOMEM:
            return err::OutOfMemory;
        default:
            return err::PathFileAccess;
    }
}

std::string SystemErrorDescription(int osError) {
    // The runtime's text comes first and the system's own message follows in parentheses, so the
    // detail lost when several errno values share one number is still there to read.
    return ErrorDescription(SystemErrorNumber(osError)) + " (" +
           std::error_code(osError, std::generic_category()).message() + ")";
}

void RaiseSystemError(int osError) {
    // The errno is passed in as an argument, so a caller must save it before making other calls
    // that could change it.
    throw RuntimeError(SystemErrorNumber(osError), SystemErrorDescription(osError));
}

}  // namespace rt
