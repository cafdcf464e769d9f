// The layer's errors and the Qt-free helpers of its public face.
#include <string>

#include "rt/error.h"
#include "ui/control.h"

namespace ui {

namespace {
// Turns an error number into its Spanish message. The detail is used by just two cases, the
// missing array element and the control not found; the others ignore it. An empty detail there
// leaves an empty pair of quotes.
std::string Description(int number, std::string_view detail) {
    // The cases below join literals with +, which needs an owning string rather than a view.
    const std::string d(detail);
    switch (number) {
        case err::ControlArrayElementMissing:
            return "El elemento '" + d + "' de la matriz de controles no existe";
        case err::NotAnArray:
            return "El objeto no es una matriz";
        case err::ObjectAlreadyLoaded:
            return "El objeto ya está cargado";
        case err::CannotUnloadDesignControl:
            return "No se pueden descargar controles creados en tiempo de diseño";
        case err::ObjectUnloaded:
            return "El objeto se ha descargado";
        case err::InvalidPropertyValue:
            return "El valor de la propiedad no es válido";
        case err::InvalidPropertyIndex:
            return "El índice de matriz de propiedades no es válido";
        case err::PropertyReadOnly:
            return "La propiedad es de sólo lectura";
        case err::PropertyWriteOnly:
            return "La propiedad es de sólo escritura";
        case err::FormAlreadyShown:
            return "El formulario ya se muestra; no se puede mostrar de forma modal";
        case err::ControlNotFound:
            return "No se encuentra el control '" + d + "'";
        case err::CancelError:
            return "Se eligió Cancelar";
        case err::InvalidRowValue:
            return "El valor de la fila no es válido";
        case err::InvalidColumnValue:
            return "El valor de la columna no es válido";
        case err::CannotRemoveLastRow:
            return "No se puede quitar la última fila no fija";
        // Numbers without a UI text here take the runtime's description, and the detail is
        // dropped.
        default:
            return rt::ErrorDescription(number);
    }
}
}  // namespace

// The detail is copied into the message before the raise, so the caller's view need not outlive
// this call.
void RaiseUi(int number, std::string_view detail) {
    rt::Raise(number, Description(number, detail));
}

std::string Control::DisplayName() const {
    std::string n = Name();
    // The test is array membership, not the index value, so element 0 of Text1 gives "Text1(0)"
    // while a lone control gives "Text1".
    if (IsArrayElement()) n += "(" + std::to_string(Index()) + ")";
    return n;
}

}  // namespace ui
