// The database storage's transactions, its runner of statement lists and
// the forms of its statement members that bind their values.

#include "common/WMZ_COL.h"
#include "clsSGBD.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gesbd {

namespace {

constexpr const char* kTituloGrabacion = "Error de grabación en Base de Datos ";

// The error number of what `accion` raised; 0 when it ran.
template <class F>
int32_t ErrorDe(F&& accion) {
    // Whatever the action throws ends here as a number, so the methods below can hand it to
    // booResultadoSQL instead of letting the exception escape.
    try {
        accion();
        return 0;
    } catch (...) {
        return rt::CurrentError(std::current_exception()).number;
    }
}

}  // namespace

// Common end of the operations here that report an error number. It stores the number even when it
// is 0, so a success wipes out the error left by an earlier call.
bool clsInterfazAlmacDAO36::booResultadoSQL(int32_t p_lngError, std::string_view p_strSQL,
                                            bool p_booMensajeError, bool p_booMensajeSiDuplicado) {
    m_lngErrorSQL = p_lngError;
    if (p_lngError == 0) return true;
    // A duplicate key with p_booMensajeSiDuplicado off shows no box, but m_lngErrorSQL already
    // holds it and the result is still false, so a caller can handle that case itself.
    if (p_booMensajeError && (p_booMensajeSiDuplicado || p_lngError != db::err::DuplicateKey)) {
        std::string texto = db::ErrorText(p_lngError);
        if (!p_strSQL.empty()) texto += "\r\n\r\n" + std::string(p_strSQL);
        rt::MsgBox(texto, rt::vbInformation, kTituloGrabacion);
    }
    return false;
}

db::Database& clsInterfazAlmacDAO36::BaseAbierta() const {
    if (!m_Dtb) rt::Raise(rt::err::ObjectNotSet);
    return *m_Dtb;
}

bool clsInterfazAlmacDAO36::booIniciarTransaccion(bool p_booMensajeError) {
    return booResultadoSQL(ErrorDe([&] { BaseAbierta().BeginTrans(); }), {}, p_booMensajeError, true);
}

bool clsInterfazAlmacDAO36::booConfirmarTransaccion(bool p_booMensajeError) {
    return booResultadoSQL(ErrorDe([&] { BaseAbierta().CommitTrans(); }), {}, p_booMensajeError, true);
}

// m_lngErrorSQL is left alone, so after a failed list it still holds the error of the statement
// that failed, not the outcome of the rollback.
void clsInterfazAlmacDAO36::DeshacerTransaccion() {
    rt::Quietly([&] {
        if (m_Dtb && m_Dtb->IsOpen() && m_Dtb->InTransaction()) m_Dtb->Rollback();
    });
}

bool clsInterfazAlmacDAO36::booEnTransaccion() const {
    try {
        return m_Dtb && m_Dtb->IsOpen() && m_Dtb->InTransaction();
    } catch (...) {
        return false;
    }
}

bool clsInterfazAlmacDAO36::booEjecutarListaSQL(const rt::CollectionPtr& p_colSQL, bool p_booMensajeError,
                                                bool p_booMensajeSiDuplicado) {
    std::vector<std::string> sentencias;
    try {
        if (!p_colSQL) rt::Raise(rt::err::ObjectNotSet);
        // All elements become text before a transaction is opened, so one that cannot be converted
        // fails the call with nothing executed.
        for (const rt::Variant& sql : *p_colSQL) sentencias.push_back(rt::CStr(sql));
    } catch (...) {
        return booResultadoSQL(rt::CurrentError(std::current_exception()).number, {}, p_booMensajeError,
                               p_booMensajeSiDuplicado);
    }
    // An empty list counts as a success: the stored error is reset and no transaction is opened.
    if (sentencias.empty()) return booResultadoSQL(0, {}, false, false);

    // A transaction that is already open is joined. Then neither the rollback nor the commit below
    // runs, and both stay with whoever began it.
    const bool propia = !booEnTransaccion();
    if (propia && !booIniciarTransaccion(p_booMensajeError)) return false;
    for (const std::string& sql : sentencias) {
        if (!booEjecutarSQL(sql, p_booMensajeError, p_booMensajeSiDuplicado)) {
            if (propia) DeshacerTransaccion();
            return false;
        }
    }
    return !propia || booConfirmarTransaccion(p_booMensajeError);
}

// The values travel apart from the text, so the error box shows the statement without them.
bool clsInterfazAlmacDAO36::booEjecutarSQL(std::string_view p_strSQL, const db::Params& p_Valores,
                                           bool p_booMensajeError, bool p_booMensajeSiDuplicado) {
    const int32_t error = ErrorDe([&] { BaseAbierta().Execute(p_strSQL, p_Valores, db::dbFailOnError); });
    return booResultadoSQL(error, p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado);
}

// The field list comes from the recordset's own columns, so rows keep the order of the statement.
// On a false result p_Datos can still hold the rows read before the failure.
bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(std::string_view p_strSQL, const db::Params& p_Valores,
                                                 rt::CollectionPtr& p_Datos, bool p_booIndexar) {
    WMZ_COL::VaciarColeccion(p_Datos);
    if (rt::Trim(p_strSQL).empty()) return false;
    bool correcto = false;
    rt::Trap trap("booRecuperarDatos");
    trap.Step([&] {
        if (!p_Datos) rt::Raise(rt::err::ObjectNotSet);
        const db::RecordsetPtr registros =
            BaseAbierta().OpenRecordset(p_strSQL, p_Valores, db::dbOpenSnapshot, db::dbForwardOnly + db::dbReadOnly);
        rt::CollectionPtr campos = rt::Collection::New();
        for (const db::Field& f : registros->Fields()) campos->Add(f.Name());
        std::vector<int> posiciones;
        // booPosicionesCampos shows its own box on failure, so leaving the step with correcto
        // still false is enough.
        if (!m_SGBD->booPosicionesCampos(registros, campos, posiciones)) return;
        while (!registros->Eof()) {
            rt::CollectionPtr fila = rt::Collection::New();
            if (!m_SGBD->booLeerFila(registros, posiciones, campos, fila, p_booIndexar)) return;
            p_Datos->Add(fila);
            registros->MoveNext();
        }
        correcto = true;
    });
    return correcto;
}

}  // namespace gesbd
