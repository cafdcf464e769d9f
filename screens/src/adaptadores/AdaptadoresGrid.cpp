/*
 * Passes the grid's requests on to a connection manager and a storage held by pointer, with
 * arguments and results unchanged. Except in PrepararBAS_MEM, which falls back to the interface's
 * own version, a call made without its manager or storage raises ObjectNotSet, which the caller's
 * trap can catch.
 */
#include "gespan/AdaptadoresGrid.h"

#include "rt/error.h"

namespace gespan {

namespace {
// The reference lasts only as long as the object behind the pointer, so callers use it at once in
// a single expression.
template <class T>
T& Ref(const std::shared_ptr<T>& p) {
    if (!p) rt::Raise(rt::err::ObjectNotSet);
    return *p;
}
}  // namespace

std::string ConexionesGrid::strNombreCampoBas(std::string_view p_strConexion, std::string_view p_StrObjeto,
                                              std::string_view p_strPropiedad) {
    return Ref(m_Conexiones).strNombreCampoBas(p_strConexion, p_StrObjeto, p_strPropiedad);
}

bool ConexionesGrid::booGenerarCONSULTA(std::string_view p_strConexion, rt::CollectionPtr& p_Valores,
                                        rt::CollectionPtr& p_CamposOrden, rt::CollectionPtr& p_CamposWhere,
                                        gobj::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL) {
    // The lists and the SQL text go through by reference, so what the manager changes in them
    // reaches the code that asked for the query.
    return Ref(m_Conexiones)
        .booGenerarCONSULTA(p_strConexion, p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos,
                            p_strSQL);
}

rt::Variant ConexionesGrid::booBAS_MEM(std::string_view p_strConexion, rt::CollectionPtr& p_BAS,
                                       rt::CollectionPtr& p_MEM, gobj::clsgestorObjetos& p_GestorObjetos) {
    return Ref(m_Conexiones).booBAS_MEM(p_strConexion, p_BAS, p_MEM, p_GestorObjetos);
}

IConexionesGrid::ConversionFilas ConexionesGrid::PrepararBAS_MEM(std::string_view p_strConexion,
                                                                 gobj::clsgestorObjetos& p_GestorObjetos) {
    // Without a manager each row fails as booBAS_MEM fails.
    if (!m_Conexiones) return IConexionesGrid::PrepararBAS_MEM(p_strConexion, p_GestorObjetos);
    return m_Conexiones->PrepararBAS_MEM(p_strConexion, p_GestorObjetos);
}

bool AlmacenSQL::booRecuperarDatosSQL(std::string_view p_strSQL, rt::CollectionPtr& p_Datos) {
    return Ref(m_Almacen).booRecuperarDatosSQL(p_strSQL, p_Datos);
}

}  // namespace gespan
