#pragma once
// The database storage: one database file, opened shared or exclusive,
// read-only or read-write. Runs statements, reads rows into collections of
// texts (the storage interface of the managers), loads code lists, runs
// stored queries and checks the design of a database.
//
//     auto referencia = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
//     referencia->booConectar(ruta + "\\HQ036R04.MDB", false, true);   // shared, read-only
//     gestorObjetos.booCargarGestorObjetos(*referencia);
//     auto declaraciones = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
//     declaraciones->booConectar(ruta + "\\HQ036W04.MDB", false, false);
//     if (!declaraciones->booEjecutarSQL(sql, true, false) && declaraciones->booClaveDuplicada()) ...
//
// Every member traps its own failures and shows them in boxes as described;
// nothing is thrown to the caller.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "db/db.h"
#include "gobj/InterfazAlmacenamiento.h"
#include "rt/collection.h"
#include "rt/object.h"
#include "rt/variant.h"

namespace gesbd {

class clsSGBD;

class clsInterfazAlmacDAO36 : public rt::Object, public gobj::InterfazAlmacenamiento {
  public:
    clsInterfazAlmacDAO36();
    ~clsInterfazAlmacDAO36() override;
    clsInterfazAlmacDAO36(const clsInterfazAlmacDAO36&) = delete;
    clsInterfazAlmacDAO36& operator=(const clsInterfazAlmacDAO36&) = delete;
    std::string TypeName() const override { return "clsInterfazAlmacDAO36"; }

    // The open database (none before the first open and after CerrarBD).
    const db::DatabasePtr& Dtb() const { return m_Dtb; }
    void Dtb(db::DatabasePtr p_Dtb) { m_Dtb = std::move(p_Dtb); }

    // Runs one statement; a failing statement changes nothing. On failure the
    // error is kept and, when `p_booMensajeError` and either
    // `p_booMensajeSiDuplicado` or the error is no duplicate key, shown in a
    // box titled "Error de grabación en Base de Datos " with the statement.
    bool booEjecutarSQL(std::string_view p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    // True when the last statement failed with a duplicate key (3022).
    bool booClaveDuplicada() const;
    // The error number of the last statement, begin or commit (0 when it ran).
    int32_t lngErrorSQL() const { return m_lngErrorSQL; }
    // The rows the last statement run changed: an UPDATE or DELETE whose
    // condition matched no row changed none. 0 after a failed statement and
    // while no database is open.
    int32_t lngFilasAfectadas() const;
    // Closes the open database, if any, and opens the file. A shared open
    // that fails offers Retry and Cancel in a box titled "Base de Datos"; an
    // exclusive open fails silently. A missing file is never created.
    bool booConectar(std::string_view p_strBD, bool p_booExclusivo, bool p_booSoloLectura);
    // Loads a code list (records {"CODIGO", "DES_CAS", "DES_EUS"} keyed "K_" +
    // code, in the order of the order field) and adds it to `p_Listas` under
    // the list name upper-cased and trimmed. A variant holding the outcome.
    rt::Variant booAgregarLista(std::string_view p_strNombre, std::string_view p_strCampoCodigo,
                                bool p_booCodigoNumerico, std::string_view p_strCampoDesCas,
                                std::string_view p_strCampoDesEus, std::string_view p_strCampoOrden,
                                std::string_view p_strTabla, rt::CollectionPtr& p_Listas);
    // Runs a SELECT text as it stands; one row collection of trimmed texts per
    // row, keyed by column name when `p_booIndexar`.
    bool booRecuperarDatosSQL(std::string_view p_strSQL, rt::CollectionPtr& p_Datos,
                              bool p_booIndexar = false);
    // Runs a stored query with the parameter values of `p_colParametrosQuery`
    // (pairs {"PARAMETRO", "VALOR"}); rows keyed by column name.
    bool booObtenerDatosQuery(std::string& p_strNombreQuery, rt::CollectionPtr& p_colParametrosQuery,
                              rt::CollectionPtr& p_colResultado);
    // The storage interface: the distinct rows of the fields of the tables,
    // under the conditions, ordered by the order fields; values trimmed, Null
    // as "".
    bool booRecuperarDatos(rt::CollectionPtr& p_Campos, rt::CollectionPtr& p_Tablas,
                           rt::CollectionPtr& p_Opciones, rt::CollectionPtr& p_CamposOrdenacion,
                           rt::CollectionPtr& p_Datos) override;
    // Closes the database; harmless when none is open.
    void CerrarBD();
    // Checks that every table (or stored query) and column of the design list
    // exists; the list is consumed. A variant holding the outcome.
    rt::Variant booValidarDiseñoBaseDatos(rt::CollectionPtr& p_Diseño);
    // Runs a SELECT text and keeps at most `p_lngMaximo` rows (0: all), keyed
    // by the column names upper-cased.
    bool booCargarColeccion(rt::CollectionPtr& p_Col, std::string& p_strSQL, int32_t p_lngMaximo);

    // ---- Transactions, statement lists and bound values ----------------------
    //
    // A store or a deletion is one transaction: its statements are kept all
    // together or not at all.
    //
    //     if (!escritura.booEjecutarListaSQL(colSQL, true, false) && escritura.booClaveDuplicada()) ...
    //
    //     escritura.booIniciarTransaccion();
    //     if (!escritura.booEjecutarSQL(persona, true, false)) { escritura.DeshacerTransaccion(); ... }
    //     ...
    //     escritura.booConfirmarTransaccion();

    // Begins a transaction on the open database (the write lock is taken at
    // once, waiting out the busy timeout while another copy writes), commits
    // it, or undoes it. Closing the database undoes an open one. A begin or a
    // commit that fails keeps its error as a statement's (booClaveDuplicada
    // false) and, when `p_booMensajeError`, shows its text in the box of a
    // failed statement; a failed commit leaves nothing of the transaction.
    bool booIniciarTransaccion(bool p_booMensajeError = true);
    bool booConfirmarTransaccion(bool p_booMensajeError = true);
    void DeshacerTransaccion();
    bool booEnTransaccion() const;
    // Runs the statement texts of the list in list order, in one transaction,
    // and stops at the first that fails: then nothing of the list stays and
    // booClaveDuplicada tells whether that statement met a duplicate key.
    // The flags and boxes are those of booEjecutarSQL. Inside a transaction
    // of the caller the statements join it, and undoing it after a failure
    // is the caller's. An empty list answers True.
    bool booEjecutarListaSQL(const rt::CollectionPtr& p_colSQL, bool p_booMensajeError,
                             bool p_booMensajeSiDuplicado);
    // booEjecutarSQL and booRecuperarDatosSQL for statements written by hand:
    // the values stand for the statement's "?" placeholders, in order, so no
    // value can change what the statement does.
    bool booEjecutarSQL(std::string_view p_strSQL, const db::Params& p_Valores, bool p_booMensajeError,
                        bool p_booMensajeSiDuplicado);
    bool booRecuperarDatosSQL(std::string_view p_strSQL, const db::Params& p_Valores, rt::CollectionPtr& p_Datos,
                              bool p_booIndexar = false);

  private:
    // The open database; raises 91 when none is.
    db::Database& BaseAbierta() const;
    // Keeps the outcome of a statement for booClaveDuplicada and shows the
    // box of a failed one.
    bool booResultadoSQL(int32_t p_lngError, std::string_view p_strSQL, bool p_booMensajeError,
                         bool p_booMensajeSiDuplicado);

    bool booCrearLista(const rt::CollectionPtr& p_Ajustes, bool p_booCodigoNumerico,
                       rt::CollectionPtr& p_Lista);

    db::DatabasePtr m_Dtb;
    std::unique_ptr<clsSGBD> m_SGBD;
    // The error of the last statement run (0 when it ran).
    int32_t m_lngErrorSQL = 0;
};

}  // namespace gesbd
