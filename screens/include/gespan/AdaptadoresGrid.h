/*
 * Adapts the connection manager and the database storage to the two interfaces the grid controller
 * works with, so the controller depends on neither concrete class. During a load the connection
 * adapter supplies the SELECT and converts rows, while the storage adapter runs the SELECT. Each
 * adapter shares ownership of the manager it wraps and holds no other state.
 */
#pragma once
// The grid controller's view of the main program's SQL connection manager
// and database storage.
//
//     gespan::ConexionesGrid conexiones(objGestorConexSQL);
//     gespan::AlmacenSQL declaraciones(objInterfazDeclaraciones);

#include <memory>

#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gespan/InterfacesGrid.h"

namespace gespan {

class ConexionesGrid : public IConexionesGrid {
  public:
    explicit ConexionesGrid(std::shared_ptr<gescon::clsGestorConexSQL> p_Conexiones)
        : m_Conexiones(std::move(p_Conexiones)) {}
    std::string strNombreCampoBas(std::string_view p_strConexion, std::string_view p_StrObjeto,
                                  std::string_view p_strPropiedad) override;
    bool booGenerarCONSULTA(std::string_view p_strConexion, rt::CollectionPtr& p_Valores,
                            rt::CollectionPtr& p_CamposOrden, rt::CollectionPtr& p_CamposWhere,
                            gobj::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL) override;
    rt::Variant booBAS_MEM(std::string_view p_strConexion, rt::CollectionPtr& p_BAS, rt::CollectionPtr& p_MEM,
                           gobj::clsgestorObjetos& p_GestorObjetos) override;
    // Replaces the interface's default, which just calls booBAS_MEM for every row. The returned
    // function is for one load only, and p_GestorObjetos must outlive it.
    ConversionFilas PrepararBAS_MEM(std::string_view p_strConexion,
                                    gobj::clsgestorObjetos& p_GestorObjetos) override;

  private:
    std::shared_ptr<gescon::clsGestorConexSQL> m_Conexiones;
};

class AlmacenSQL : public IAlmacenSQL {
  public:
    explicit AlmacenSQL(std::shared_ptr<gesbd::clsInterfazAlmacDAO36> p_Almacen)
        : m_Almacen(std::move(p_Almacen)) {}
    // The result tells whether the SELECT ran; the rows come back through p_Datos.
    bool booRecuperarDatosSQL(std::string_view p_strSQL, rt::CollectionPtr& p_Datos) override;

  private:
    std::shared_ptr<gesbd::clsInterfazAlmacDAO36> m_Almacen;
};

}  // namespace gespan
