#pragma once
// The loaded connections: a connection holds its tables (ascending names), a
// table its columns (ascending names), a column the object and property it
// is bound to. Names are held trimmed and upper-cased.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/object.h"
#include "rt/variant.h"

namespace gescon {

// Statement kinds of booGenerarSQL.
enum TipoSQL : int { kINSERT = 1, kUPDATE = 2, kDELETE = 3, kSELECT = 4 };

// "[" + name + "]" for a table or column name; a name holding a bracket
// cannot be written that way and raises 5.
std::string NombreEntreCorchetes(std::string_view nombre);

class clsConexionCampo : public rt::Object {
  public:
    std::string TypeName() const override { return "clsConexionCampo"; }
    const std::string& strTipo() const { return m_strTipo; }
    const std::string& strObjeto() const { return m_strObjeto; }
    const std::string& strPropiedad() const { return m_strPropiedad; }
    bool booClave() const { return m_booClave; }
    const std::string& strNombre() const { return m_strNombre; }
    std::string strNombreSQL() const;
    // The column's SQL literal from the data collection: NULL for an empty
    // value, a bare number, or an apostrophe-quoted text or date. Sets
    // `x_booFallo` when the value cannot be read (after its box).
    std::string strValorBAS(const rt::CollectionPtr& p_Datos, gobj::clsgestorObjetos& p_GestorObjetos,
                            bool& x_booFallo) const;
    // The row holds CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS.
    bool booCargarPropiedades(std::string_view p_strConexion, std::string_view p_strTabla,
                              const rt::CollectionPtr& p_Fila);

  private:
    std::string m_strNombre;
    std::string m_strTipo;
    bool m_booClave = false;
    std::string m_strObjeto;
    std::string m_strPropiedad;
};

// What the conversion of a row needs of one column, read once for many rows:
// the memory type and length of its property. A column whose property could
// not be read that way (`leida` False) asks the object manager at each row.
struct ColumnaBAS_MEM {
    bool leida = false;
    std::string tipo;
    int32_t longitud = 0;
};

class clsConexionTabla : public rt::Object {
  public:
    clsConexionTabla();
    std::string TypeName() const override { return "clsConexionTabla"; }
    std::string strNombreCampoBas(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
    const std::string& strNombre() const { return m_strNombre; }
    std::string strNombreSQL() const;
    const rt::CollectionPtr& colCamposTabla() const { return m_colCamposTabla; }

    bool booCargarTabla(std::string_view p_strConexion, std::string_view p_strTabla,
                        const rt::CollectionPtr& p_Filas);
    bool booGenerarINSERT(const rt::CollectionPtr& p_Datos, gobj::clsgestorObjetos& p_GestorObjetos,
                          std::string& x_strSQL) const;
    bool booGenerarUPDATE(const rt::CollectionPtr& p_Datos, gobj::clsgestorObjetos& p_GestorObjetos,
                          std::string& x_strSQL) const;
    bool booGenerarSELECT(const rt::CollectionPtr& p_Datos, gobj::clsgestorObjetos& p_GestorObjetos,
                          std::string& x_strSQL) const;
    // The values of a row into the instances of `p_MEM`; with `p_Columnas`
    // (one per column, from ColumnasBAS_MEM) the types and lengths read there.
    bool booBAS_MEM(const rt::CollectionPtr& p_BAS, const rt::CollectionPtr& p_MEM,
                    gobj::clsgestorObjetos& p_GestorObjetos,
                    const std::vector<ColumnaBAS_MEM>* p_Columnas = nullptr) const;
    std::vector<ColumnaBAS_MEM> ColumnasBAS_MEM(const gobj::clsgestorObjetos& p_GestorObjetos) const;
    bool booGenerarDELETE(const rt::CollectionPtr& p_Datos, gobj::clsgestorObjetos& p_GestorObjetos,
                          std::string& x_strSQL) const;
    bool booGenerarCONSULTA(const rt::CollectionPtr& p_Valores, const rt::CollectionPtr& p_CamposOrden,
                            const rt::CollectionPtr& p_CamposWhere, gobj::clsgestorObjetos& p_GestorObjetos,
                            std::string& x_strSQL) const;
    void DiseñoBaseDatos(rt::CollectionPtr& p_Lista) const;

    // The list, the separator when the list is not empty, and the part; an
    // empty part leaves the list as it was. Both are trimmed.
    static std::string strConcatenar(std::string_view p_strLista, std::string_view p_strParte,
                                     std::string_view p_strSeparador);

  private:
    // The key pairs joined by " AND " and, when asked, the other pairs joined
    // by ", "; False when a literal cannot be made.
    bool Pares(const rt::CollectionPtr& p_Datos, gobj::clsgestorObjetos& p_GestorObjetos,
               std::string& x_strClave, std::string* x_strResto) const;

    rt::CollectionPtr m_colCamposTabla;
    std::string m_strConexion;
    std::string m_strNombre;
};

class clsConexion : public rt::Object {
  public:
    clsConexion();
    std::string TypeName() const override { return "clsConexion"; }
    std::string strNombreCampoBas(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
    const std::string& strNombre() const { return m_strNombre; }
    const rt::CollectionPtr& colTablasConexion() const { return m_colTablasConexion; }

    bool booCargarConexion(std::string_view p_strNombre, const rt::CollectionPtr& p_Filas);
    bool booGenerarSQL(const rt::CollectionPtr& p_Datos, gobj::clsgestorObjetos& p_GestorObjetos,
                       rt::CollectionPtr& p_SQL, int p_intTipo) const;
    void DiseñoBaseDatos(rt::CollectionPtr& p_Lista, const rt::CollectionPtr& p_colTablasExternas) const;
    bool booGenerarCONSULTA(const rt::CollectionPtr& p_Valores, const rt::CollectionPtr& p_CamposOrden,
                            const rt::CollectionPtr& p_CamposWhere, gobj::clsgestorObjetos& p_GestorObjetos,
                            std::string& x_strSQL) const;
    rt::Variant booBAS_MEM(const rt::CollectionPtr& p_BAS, const rt::CollectionPtr& p_MEM,
                           gobj::clsgestorObjetos& p_GestorObjetos) const;

  private:
    std::string m_strNombre;
    rt::CollectionPtr m_colTablasConexion;
};

// Splits rows into runs with the same first value (trimmed, upper-cased),
// taking that value out of each row. Calls `grupo(name, rows)` per run and
// stops when it answers False.
bool AgruparPorPrimerValor(const rt::CollectionPtr& filas,
                           const std::function<bool(const std::string&, const rt::CollectionPtr&)>& grupo);

}  // namespace gescon
