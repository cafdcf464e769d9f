/*
 * Defines the managers, storages and settings that the whole program shares. The pointers start
 * null and are null again after LiberarGestores, so code that may run outside that span tests them
 * first, as DesbloquearDeclarantesLibres does.
 */
#include "hq/VarGlobal.h"

namespace hq::VarGlobal {

std::shared_ptr<gobj::clsgestorObjetos> objGestorObjetos;
std::shared_ptr<gespan::clsGestorPantallas> objGestorPantallas;
std::shared_ptr<gescon::clsGestorConexSQL> objGestorConexSQL;
std::shared_ptr<gesval::clsGestorValidar036> objGestorValidar036;
std::shared_ptr<gesval::clsGestorValidar037> objGestorValidar037;
std::shared_ptr<gesmen::clsGestorMensajes> objGestorMensajes;
std::shared_ptr<gfic::clsProcesadorFicheros> objProcesadorFicheros;
std::shared_ptr<clsGestorRed> objGestorRed;
std::shared_ptr<gesbd::clsInterfazAlmacDAO36> objBDLectura;
std::shared_ptr<gesbd::clsInterfazAlmacDAO36> objBDEscritura;
rt::CollectionPtr colListas;
std::string strRutaTrabajo;
bool booModoDepuracion = false;

}  // namespace hq::VarGlobal
