#pragma once
// VarGlobal: the managers the main program keeps for its whole run, one of
// each. Start-up creates and loads them in a fixed order;
// HQ036_MAIN::LiberarGestores releases them. Each is empty before start-up
// sets it and after the release. Tests install what they need and release it
// the same way.

#include <memory>
#include <string>

#include "rt/collection.h"
#include "rt/error.h"

namespace gobj {
class clsgestorObjetos;
}
namespace gespan {
// The screen manager (library QJ03604_GESPAN).
class clsGestorPantallas;
}
namespace gescon {
class clsGestorConexSQL;
}
namespace gesval {
class clsGestorValidar036;
class clsGestorValidar037;
}
namespace gesmen {
class clsGestorMensajes;
}
namespace gfic {
class clsProcesadorFicheros;
}
namespace gesbd {
class clsInterfazAlmacDAO36;
}
namespace hq {
class clsGestorRed;
}

namespace hq::VarGlobal {

// The object definitions; creates and reads every object instance.
extern std::shared_ptr<gobj::clsgestorObjetos> objGestorObjetos;
// Screen bindings, captions and formats; makes the start window.
extern std::shared_ptr<gespan::clsGestorPantallas> objGestorPantallas;
// The named SQL connections.
extern std::shared_ptr<gescon::clsGestorConexSQL> objGestorConexSQL;
// The rules of forms 036 and 037, with their relation tables.
extern std::shared_ptr<gesval::clsGestorValidar036> objGestorValidar036;
extern std::shared_ptr<gesval::clsGestorValidar037> objGestorValidar037;
// The texts of the message table.
extern std::shared_ptr<gesmen::clsGestorMensajes> objGestorMensajes;
// The record formats of the print data file.
extern std::shared_ptr<gfic::clsProcesadorFicheros> objProcesadorFicheros;
// The user file, the lock database and the record locks.
extern std::shared_ptr<clsGestorRed> objGestorRed;
// The reference database (shared, read-only) and the declarations database
// of the working folder (shared, read-write).
extern std::shared_ptr<gesbd::clsInterfazAlmacDAO36> objBDLectura;
extern std::shared_ptr<gesbd::clsInterfazAlmacDAO36> objBDEscritura;
// The code lists "SIGLAS", "PROVINCIAS", "MESES", "PAISES", "EPIGRAFES",
// "ERRORES".
extern rt::CollectionPtr colListas;
// The program folder on a local installation, the shared folder otherwise.
extern std::string strRutaTrabajo;
// Debug mode: set from the command line at start-up, cleared by the debug
// window.
extern bool booModoDepuracion;

// The manager a step needs: one that is not set raises error 91, so that
// the caller's trap reports it.
template <class T>
T& Exigido(const std::shared_ptr<T>& p_Gestor) {
    if (!p_Gestor) rt::Raise(rt::err::ObjectNotSet);
    return *p_Gestor;
}

}  // namespace hq::VarGlobal
