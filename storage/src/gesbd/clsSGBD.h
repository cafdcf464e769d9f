#pragma once
// The database work behind clsInterfazAlmacDAO36: statements, row reading,
// opening, stored queries and the design check. Every operation on a
// database takes it as its first argument.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/db.h"
#include "rt/collection.h"
#include "rt/variant.h"

namespace gesbd {

// Opens of a shared database that the user may retry from the "Base de Datos"
// box. A person retries a handful of times; the bound only stops a presenter
// that answers Retry by itself from trying for ever.
inline constexpr int kMaxIntentosApertura = 100;

class clsSGBD {
  public:
    // True when the last statement failed with a duplicate key.
    bool booClaveDuplicada() const;
    int32_t lngError() const { return m_lngError; }
    const std::string& strError() const { return m_strError; }

    // The row reader: the statement `p_strSQL` when it is not empty, else the
    // SELECT of the lists. `p_Datos` is emptied first. A field list that is
    // empty is filled with the columns of the statement.
    bool booRecuperarDatos_Extendida(const db::DatabasePtr& p_Dtb, rt::CollectionPtr& p_Campos,
                                     const rt::CollectionPtr& p_Tablas, std::string_view p_strWhere,
                                     const rt::CollectionPtr& p_CamposOrdenacion, rt::CollectionPtr& p_Datos,
                                     std::string_view p_strSQL, bool p_booIndexar);
    bool booRecuperarDatos(const db::DatabasePtr& p_Dtb, rt::CollectionPtr& p_Campos,
                           const rt::CollectionPtr& p_Tablas, std::string_view p_strWhere,
                           const rt::CollectionPtr& p_CamposOrdenacion, rt::CollectionPtr& p_Datos);
    // "SELECT DISTINCT [A],[B] FROM [T] WHERE ... ORDER BY [A]" ("" on failure).
    std::string strConstruirSELECT(const rt::CollectionPtr& p_Campos, const rt::CollectionPtr& p_Tablas,
                                   std::string_view p_strWhere, const rt::CollectionPtr& p_CamposOrdenacion);
    // The values of the current record, one per field of the list.
    bool booObtenerValores_Extendida(const db::RecordsetPtr& p_Rst, const rt::CollectionPtr& p_Campos,
                                     rt::CollectionPtr& p_Valores, bool p_booIndexar);
    bool booObtenerValores(const db::RecordsetPtr& p_Rst, const rt::CollectionPtr& p_Campos,
                           rt::CollectionPtr& p_Valores);
    // The two halves of booObtenerValores_Extendida, for readers of many rows:
    // the columns (from 0) of the list's fields, found by name once; then the
    // values of the current record at those columns, each trimmed ("" for a
    // null), keyed by the list's names when `p_booIndexar`.
    bool booPosicionesCampos(const db::RecordsetPtr& p_Rst, const rt::CollectionPtr& p_Campos,
                             std::vector<int>& p_Posiciones);
    bool booLeerFila(const db::RecordsetPtr& p_Rst, const std::vector<int>& p_Posiciones,
                     const rt::CollectionPtr& p_Campos, rt::CollectionPtr& p_Valores, bool p_booIndexar);
    // A forward-only, read-only snapshot of the statement.
    bool booConsulta(const db::DatabasePtr& p_Dtb, std::string_view p_strSQL, db::RecordsetPtr& p_Rst);
    // Opens the file. A failed shared open asks Retry/Cancel (at most
    // kMaxIntentosApertura opens in all); an open without messages fails
    // silently.
    bool booAbrirBaseDatos(std::string_view p_strNombre, db::DatabasePtr& p_Dtb, bool p_booExclusiva,
                           bool p_booSoloLectura, bool p_booSinMensajes);
    rt::Variant booValidarDiseñoBaseDatos(const db::DatabasePtr& p_Dtb, rt::CollectionPtr& p_Diseño);
    bool booEjecutarSQL(const db::DatabasePtr& p_Dtb, std::string_view p_strSQL, bool p_booMensajeError,
                        bool p_booMensajeSiDuplicado);
    rt::Variant booObtenerDatosQuery(const db::DatabasePtr& p_Dtb, std::string_view p_strNombreQuery,
                                     const rt::CollectionPtr& p_colParametros,
                                     rt::CollectionPtr& p_colResultado);
    // The names of a collection, each in brackets, joined by ",".
    std::string strListaCampos(const rt::CollectionPtr& p_Col);

  private:
    bool booComprobarDiseñoTabla(const db::DatabasePtr& p_Dtb, const rt::CollectionPtr& p_Entrada);

    int32_t m_lngError = 0;
    std::string m_strError;
};

// The condition text of condition rows {"CAMPO", "TIPO", "VALOR"}: "[CAMPO]="
// and the value, joined by " AND ". A value is written bare only when its
// kind is "NUMERICO" and it is a number; otherwise between apostrophes with
// every apostrophe inside doubled.
std::string strConstruirWhere(const rt::CollectionPtr& p_Opciones);

}  // namespace gesbd
