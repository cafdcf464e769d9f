#pragma once
// What the grid controller asks of the SQL connection manager and of the
// declarations database's storage when it loads a list. The main program
// hands the controller adapters over its own managers (AdaptadoresGrid.h).

#include <functional>
#include <string>
#include <string_view>

#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/variant.h"

namespace gespan {

class IConexionesGrid {
  public:
    virtual ~IConexionesGrid() = default;
    // The column of the connection bound to the object's property; "" when
    // there is none.
    virtual std::string strNombreCampoBas(std::string_view p_strConexion, std::string_view p_StrObjeto,
                                          std::string_view p_strPropiedad) = 0;
    // The SELECT of every field of a one-table connection with one condition
    // per record {"CAMPO", "OPERADOR"} of `p_CamposWhere` whose value in
    // `p_Valores` is not empty, written as a database literal.
    virtual bool booGenerarCONSULTA(std::string_view p_strConexion, rt::CollectionPtr& p_Valores,
                                    rt::CollectionPtr& p_CamposOrden, rt::CollectionPtr& p_CamposWhere,
                                    gobj::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL) = 0;
    // One database row (texts in the order of the SELECT) into the instances
    // of `p_MEM`, keyed by object name.
    virtual rt::Variant booBAS_MEM(std::string_view p_strConexion, rt::CollectionPtr& p_BAS,
                                   rt::CollectionPtr& p_MEM, gobj::clsgestorObjetos& p_GestorObjetos) = 0;
    // booBAS_MEM for the rows of one load, made once before the rows are
    // read (a manager may read there what every row needs) and used only
    // while the load runs.
    using ConversionFilas = std::function<rt::Variant(rt::CollectionPtr& p_BAS, rt::CollectionPtr& p_MEM)>;
    virtual ConversionFilas PrepararBAS_MEM(std::string_view p_strConexion,
                                            gobj::clsgestorObjetos& p_GestorObjetos) {
        return [this, conexion = std::string(p_strConexion), &p_GestorObjetos](rt::CollectionPtr& p_BAS,
                                                                               rt::CollectionPtr& p_MEM) {
            return booBAS_MEM(conexion, p_BAS, p_MEM, p_GestorObjetos);
        };
    }
};

class IAlmacenSQL {
  public:
    virtual ~IAlmacenSQL() = default;
    // Runs a SELECT; one collection of trimmed texts per row.
    virtual bool booRecuperarDatosSQL(std::string_view p_strSQL, rt::CollectionPtr& p_Datos) = 0;
};

}  // namespace gespan
