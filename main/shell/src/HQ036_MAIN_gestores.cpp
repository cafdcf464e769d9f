// HQ036_MAIN: the release of the global managers and the message accessor.

#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gesmen/clsGestorMensajes.h"
#include "hq/HQ036_MAIN.h"
#include "hq/VarGlobal.h"
#include "rt/error.h"
#include "rt/trap.h"

namespace hq::HQ036_MAIN {

namespace {

// Takes the pointer by reference, so the global itself ends up null, and a second call finds null
// and does nothing. An exception ends here, so the managers after this one are still released.
template <class T>
void Liberar(std::shared_ptr<T>& gestor) {
    try {
        gestor.reset();
    } catch (...) {
    }
}

// A storage is closed even when another holder keeps the object.
void LiberarAlmacen(std::shared_ptr<gesbd::clsInterfazAlmacDAO36>& almacen) {
    // Closing has its own try: when CerrarBD throws, the pointer is still reset below.
    try {
        if (almacen) almacen->CerrarBD();
    } catch (...) {
    }
    Liberar(almacen);
}

}  // namespace

// The lock manager goes last. If nobody else holds it, its destructor then removes this copy's
// locks and user file, so other copies still count this one as running until both storages are
// closed.
void LiberarGestores() {
    using namespace VarGlobal;
    Liberar(objGestorPantallas);
    Liberar(objGestorObjetos);
    Liberar(objGestorConexSQL);
    LiberarAlmacen(objBDLectura);
    LiberarAlmacen(objBDEscritura);
    Liberar(colListas);
    Liberar(objGestorValidar036);
    Liberar(objGestorValidar037);
    Liberar(objGestorMensajes);
    Liberar(objProcesadorFicheros);
    Liberar(objGestorRed);
}

std::string strObtenerMensaje(std::string_view p_strObjeto, int32_t p_lngCodigo, std::string_view p_strIdioma) {
    std::string texto;
    rt::Trap trap("Obtener Mensaje");
    trap.Step([&] {
        texto = VarGlobal::Exigido(VarGlobal::objGestorMensajes).strMensaje(p_strObjeto, p_lngCodigo, p_strIdioma);
    });
    // A failed lookup gives an empty text, never a half-filled one.
    return trap.Ok() ? texto : std::string();
}

}  // namespace hq::HQ036_MAIN
