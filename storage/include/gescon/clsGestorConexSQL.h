#pragma once
// The SQL connection manager: the named connections of table INTERFACES_BAS
// (each column of a connection table bound to a property of an object, with
// its database type and whether it belongs to the key), turned into INSERT,
// UPDATE, DELETE and SELECT texts from object instances, into grid queries,
// and database rows mapped back into instances. It runs no statement: the
// callers run the texts through the database storage.
//
//     gescon::clsGestorConexSQL conexiones;
//     conexiones.booCargarConexiones(referencia);   // after the object manager
//     rt::CollectionPtr sql = rt::Collection::New();
//     conexiones.booGenerarINSERT("DECLARANTE", datos, gestorObjetos, sql);
//     for (const auto& texto : *sql) declaraciones.booEjecutarSQL(texto.Str(), true, false);
//
// Every member traps its own failures and shows them in boxes; nothing is
// thrown to the caller.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gobj/InterfazAlmacenamiento.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/object.h"
#include "rt/variant.h"

namespace gescon {

class clsGestorConexSQL : public rt::Object {
  public:
    clsGestorConexSQL();
    ~clsGestorConexSQL() override;
    std::string TypeName() const override { return "clsGestorConexSQL"; }

    // Table names (without brackets) that the design list leaves out.
    const rt::CollectionPtr& colTablasExternas() const { return m_colTablasExternas; }
    void colTablasExternas(rt::CollectionPtr p) { m_colTablasExternas = std::move(p); }
    // The field, table, order and condition lists of the load.
    const rt::CollectionPtr& CARGA_Conexiones_Campos() const { return m_Campos; }
    void CARGA_Conexiones_Campos(rt::CollectionPtr p) { m_Campos = std::move(p); }
    const rt::CollectionPtr& CARGA_Conexiones_Tablas() const { return m_Tablas; }
    void CARGA_Conexiones_Tablas(rt::CollectionPtr p) { m_Tablas = std::move(p); }
    const rt::CollectionPtr& CARGA_Conexiones_Campos_Orden() const { return m_Orden; }
    void CARGA_Conexiones_Campos_Orden(rt::CollectionPtr p) { m_Orden = std::move(p); }
    const rt::CollectionPtr& CARGA_Conexiones_Opciones() const { return m_Opciones; }
    void CARGA_Conexiones_Opciones(rt::CollectionPtr p) { m_Opciones = std::move(p); }

    // Discards the loaded connections and loads them through the storage.
    bool booCargarConexiones(gobj::InterfazAlmacenamiento& p_InterfazAlmacenamiento);
    // The same for a storage held as a plain object; an object that is no
    // storage fails the load.
    bool booCargarConexiones(const rt::ObjectPtr& p_InterfazAlmacenamiento);

    // The grid query of a one-table connection: conditions {"CAMPO",
    // "OPERADOR"} over the values of `p_Valores`, order names or records
    // {"CAMPO", "TIPO_ORDEN"}.
    bool booGenerarCONSULTA(std::string_view p_strConexion, const rt::CollectionPtr& p_Valores,
                            const rt::CollectionPtr& p_CamposOrden, const rt::CollectionPtr& p_CamposWhere,
                            gobj::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL);
    // Append one statement per table of the connection to `p_SQL`, with the
    // values of the instances of `p_Datos` (keyed by object name).
    bool booGenerarINSERT(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                          gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_SQL);
    bool booGenerarSELECT(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                          gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_SQL);
    bool booGenerarUPDATE(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                          gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_SQL);
    bool booGenerarDELETE(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                          gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_SQL);
    // Empties `p_Lista` and fills it with one record {"TABLA", "CAMPOS"} per
    // table of every connection, names in brackets.
    void DiseñoBaseDatos(rt::CollectionPtr& p_Lista);
    // Stores the values of a database row (texts in the order of the table's
    // columns) into the instances of `p_MEM`. True, or an empty variant.
    rt::Variant booBAS_MEM(std::string_view p_strConexion, const rt::CollectionPtr& p_BAS,
                           const rt::CollectionPtr& p_MEM, gobj::clsgestorObjetos& p_GestorObjetos);
    // booBAS_MEM for the many rows of one load: the memory type and length of
    // each column's property are read once here rather than at every value.
    // It answers and shows what booBAS_MEM would; the manager and the object
    // manager must outlive it.
    using ConversionBAS_MEM =
        std::function<rt::Variant(const rt::CollectionPtr& p_BAS, const rt::CollectionPtr& p_MEM)>;
    ConversionBAS_MEM PrepararBAS_MEM(std::string_view p_strConexion,
                                      gobj::clsgestorObjetos& p_GestorObjetos);
    // The column of the connection's first table bound to the object and
    // property (upper-case names, compared exactly); "" when none.
    std::string strNombreCampoBas(std::string_view p_strConexion, std::string_view p_StrObjeto,
                                  std::string_view p_strPropiedad);

  private:
    bool booGenerarSQLConexion(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                               gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_SQL,
                               int p_intTipo);
    bool booGenerarPublico(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                           gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_SQL, int p_intTipo,
                           const char* p_strTitulo);

    rt::CollectionPtr m_colTablasExternas;
    rt::CollectionPtr m_Campos;
    rt::CollectionPtr m_Tablas;
    rt::CollectionPtr m_Orden;
    rt::CollectionPtr m_Opciones;
    rt::CollectionPtr m_colConexiones;
};

}  // namespace gescon
