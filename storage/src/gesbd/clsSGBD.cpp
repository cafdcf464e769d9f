/*
 * Builds SQL text, runs it on the database passed in and copies results into collections of text
 * rows. A read takes a ready statement or builds one from lists, opens it through booConsulta,
 * turns field names into column numbers once with booPosicionesCampos and then calls booLeerFila
 * for each record. Failures are caught inside and come back mostly as false or an empty text,
 * often after a message box. The stored error number and text are written by booEjecutarSQL alone,
 * so booClaveDuplicada speaks of the last statement run there and not of reads or opens.
 */
#include "clsSGBD.h"

#include "common/WMZ_COL.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gesbd {

namespace {

constexpr const char* kTituloDiseno = "Comprobación del diseño de la Base de Datos";

// A name of a design list without its brackets.
std::string SinCorchetes(std::string_view nombre) {
    std::string n = rt::Trim(nombre);
    // One outer pair is removed, so "[COD]" gives "COD". The size test keeps a lone "[" from being
    // taken for a pair.
    if (n.size() >= 2 && n.front() == '[' && n.back() == ']') n = n.substr(1, n.size() - 2);
    return n;
}

// Accepts the null pointer left by a query that never opened. An error while closing is swallowed
// so that it cannot replace the result the caller has already settled.
void Cerrar(const db::RecordsetPtr& r) {
    if (!r) return;
    try {
        r->Close();
    } catch (...) {
    }
}

}  // namespace

// Rows (A, NUMERICO, 12) and (B, TEXTO, O'Neil) give "[A]=12 AND [B]='O''Neil'". A null or empty
// list gives an empty text, which strConstruirSELECT treats as no condition.
std::string strConstruirWhere(const rt::CollectionPtr& p_Opciones) {
    std::string where;
    rt::Trap trap("Construir Where");
    trap.Step([&] {
        if (!p_Opciones) return;
        for (const rt::Variant& opcion : *p_Opciones) {
            const rt::CollectionPtr fila = opcion.Col();
            std::string campo, tipo, valor;
            trap.Step([&] { campo = rt::CStr(fila->Item("CAMPO")); });
            trap.Step([&] { tipo = rt::CStr(fila->Item("TIPO")); });
            trap.Step([&] { valor = rt::CStr(fila->Item("VALOR")); });
            std::string literal;
            // Both tests must hold: a NUMERICO row whose value is not a number falls through to
            // the quoted form, so free text is not written bare into the condition.
            if (tipo == "NUMERICO" && db::IsNumberLiteral(rt::Trim(valor))) {
                literal = valor;
            } else {
                literal = "'" + rt::Replace(valor, "'", "''") + "'";
            }
            if (!where.empty()) where += " AND ";
            where += "[" + campo + "]=" + literal;
        }
    });
    return where;
}

bool clsSGBD::booClaveDuplicada() const {
    return m_lngError == db::err::DuplicateKey;
}

std::string clsSGBD::strListaCampos(const rt::CollectionPtr& p_Col) {
    std::string lista;
    rt::Trap trap("Lista Campos");
    trap.Step([&] {
        if (!p_Col) rt::Raise(rt::err::ObjectNotSet);
        for (const rt::Variant& nombre : *p_Col) {
            if (!lista.empty()) lista += ",";
            lista += "[" + rt::CStr(nombre) + "]";
        }
    });
    return lista;
}

// p_strWhere is the condition without the word WHERE, which is added here unless the text is
// blank. The order list may be empty, which drops ORDER BY, but none of the three lists may be
// null.
std::string clsSGBD::strConstruirSELECT(const rt::CollectionPtr& p_Campos, const rt::CollectionPtr& p_Tablas,
                                        std::string_view p_strWhere,
                                        const rt::CollectionPtr& p_CamposOrdenacion) {
    std::string sql;
    rt::Trap trap("Construir SELECT");
    trap.Step([&] {
        if (!p_Campos || !p_Tablas || !p_CamposOrdenacion) rt::Raise(rt::err::ObjectNotSet);
        const std::string where =
            rt::Trim(p_strWhere).empty() ? std::string() : "WHERE " + std::string(p_strWhere);
        const std::string orden = p_CamposOrdenacion->Count() > 0
                                      ? "ORDER BY " + strListaCampos(p_CamposOrdenacion)
                                      : std::string();
        // Absent clauses leave their separating spaces behind, and the trim removes those at the
        // end: field A of table T with no condition and no order gives "SELECT DISTINCT [A] FROM
        // [T]".
        sql = rt::Trim("SELECT DISTINCT " + strListaCampos(p_Campos) + " FROM " + strListaCampos(p_Tablas) +
                       " " + where + " " + orden);
    });
    // The empty text is the failure signal that booRecuperarDatos_Extendida tests before it opens
    // anything.
    return trap.Ok() ? sql : std::string();
}

bool clsSGBD::booConsulta(const db::DatabasePtr& p_Dtb, std::string_view p_strSQL, db::RecordsetPtr& p_Rst) {
    rt::Trap trap("Consulta SQL");
    trap.Step([&] {
        if (!p_Dtb) rt::Raise(rt::err::ObjectNotSet);
        // When the open throws, p_Rst keeps what it held before, so callers must look at the
        // result and not at the pointer.
        p_Rst = p_Dtb->OpenRecordset(p_strSQL, db::dbOpenSnapshot, db::dbForwardOnly + db::dbReadOnly);
    });
    return trap.Ok();
}

// For columns ID, NOMBRE, EDAD and the list EDAD, ID the positions are 2 and 0: the order is that
// of the list, not of the recordset. Positions stay valid for the later records of the same
// recordset, which is what lets readers search by name once.
bool clsSGBD::booPosicionesCampos(const db::RecordsetPtr& p_Rst, const rt::CollectionPtr& p_Campos,
                                  std::vector<int>& p_Posiciones) {
    // Declared outside the try so that the error box can name the field being looked up when it
    // failed.
    std::string campo;
    try {
        p_Posiciones.clear();
        const db::FieldCollection& campos = p_Rst->Fields();
        for (const rt::Variant& nombre : *p_Campos) {
            campo = rt::CStr(nombre);
            const db::Field& f = campos[campo];
            int posicion = 0;
            for (const db::Field& g : campos) {
                // Fields are matched by address, which relies on both lookups handing out
                // references to the same stored fields.
                if (&g == &f) break;
                ++posicion;
            }
            p_Posiciones.push_back(posicion);
        }
        return true;
    } catch (...) {
        rt::ShowErrorBox("booObtenerValores '" + campo + "'");
        return false;
    }
}

// p_Posiciones must come from booPosicionesCampos with this same p_Campos, since the two are
// walked side by side: positions from 0, names from 1.
bool clsSGBD::booLeerFila(const db::RecordsetPtr& p_Rst, const std::vector<int>& p_Posiciones,
                          const rt::CollectionPtr& p_Campos, rt::CollectionPtr& p_Valores, bool p_booIndexar) {
    int32_t n = 0;
    try {
        p_Valores->Clear();
        const db::FieldCollection& campos = p_Rst->Fields();
        for (const int posicion : p_Posiciones) {
            // Counted before the value is read, so the catch below names the field that failed and
            // not the one before it.
            ++n;
            const db::Field& f = campos[posicion];
            const rt::Variant& valor = f.Value();
            std::string texto;
            // Texts are taken straight from the value and other kinds through the field's text
            // form. A null matches neither branch and stays an empty text, so a reader cannot tell
            // it from a blank.
            if (valor.IsString()) {
                texto = rt::Trim(valor.Str());
            } else if (!valor.IsNull()) {
                texto = rt::Trim(f.Text());
            }
            if (p_booIndexar) {
                p_Valores->Add(std::move(texto), rt::CStr(p_Campos->Item(n)));
            } else {
                p_Valores->Add(std::move(texto));
            }
        }
        return true;
    } catch (...) {
        std::string campo;
        // Looking up the name can fail too, for instance with n still 0 when the error came before
        // the first field. The box then shows an empty name.
        try {
            campo = rt::CStr(p_Campos->Item(n));
        } catch (...) {
        }
        rt::ShowErrorBox("booObtenerValores '" + campo + "'");
        return false;
    }
}

// Suits a single record, because the names are searched again on each call. When a name is not
// found nothing is read and p_Valores stays as it was.
bool clsSGBD::booObtenerValores_Extendida(const db::RecordsetPtr& p_Rst, const rt::CollectionPtr& p_Campos,
                                          rt::CollectionPtr& p_Valores, bool p_booIndexar) {
    std::vector<int> posiciones;
    return booPosicionesCampos(p_Rst, p_Campos, posiciones) &&
           booLeerFila(p_Rst, posiciones, p_Campos, p_Valores, p_booIndexar);
}

bool clsSGBD::booObtenerValores(const db::RecordsetPtr& p_Rst, const rt::CollectionPtr& p_Campos,
                                rt::CollectionPtr& p_Valores) {
    return booObtenerValores_Extendida(p_Rst, p_Campos, p_Valores, false);
}

bool clsSGBD::booRecuperarDatos_Extendida(const db::DatabasePtr& p_Dtb, rt::CollectionPtr& p_Campos,
                                          const rt::CollectionPtr& p_Tablas, std::string_view p_strWhere,
                                          const rt::CollectionPtr& p_CamposOrdenacion,
                                          rt::CollectionPtr& p_Datos, std::string_view p_strSQL,
                                          bool p_booIndexar) {
    WMZ_COL::VaciarColeccion(p_Datos);
    bool correcto = false;
    db::RecordsetPtr registros;
    rt::Trap trap("booRecuperarDatos");
    trap.Step([&] {
        if (!p_Datos || !p_Campos) rt::Raise(rt::err::ObjectNotSet);
        const std::string sql = !p_strSQL.empty()
                                    ? std::string(p_strSQL)
                                    : strConstruirSELECT(p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion);
        // The list-built SELECT failed. correcto is still false, so the call reports failure
        // without opening a recordset.
        if (sql.empty()) return;
        if (!booConsulta(p_Dtb, sql, registros)) return;
        // The fields are found by name once, at the first row.
        std::vector<int> posiciones;
        // Names are resolved inside the loop, so a result with no rows succeeds without checking
        // them, and an empty p_Campos then stays empty.
        bool resueltos = false;
        while (!registros->Eof()) {
            // Must come before booPosicionesCampos, which works from this list. It serves callers
            // that pass p_strSQL without knowing its columns.
            if (p_Campos->Count() == 0) {
                for (const db::Field& f : registros->Fields()) p_Campos->Add(f.Name());
            }
            if (!resueltos && !booPosicionesCampos(registros, p_Campos, posiciones)) return;
            resueltos = true;
            rt::CollectionPtr fila = rt::Collection::New();
            if (!booLeerFila(registros, posiciones, p_Campos, fila, p_booIndexar)) return;
            p_Datos->Add(fila);
            registros->MoveNext();
        }
        correcto = true;
    });
    // Outside the step, so the early returns above also reach it and the recordset does not stay
    // open.
    Cerrar(registros);
    return correcto && trap.Ok();
}

bool clsSGBD::booRecuperarDatos(const db::DatabasePtr& p_Dtb, rt::CollectionPtr& p_Campos,
                                const rt::CollectionPtr& p_Tablas, std::string_view p_strWhere,
                                const rt::CollectionPtr& p_CamposOrdenacion, rt::CollectionPtr& p_Datos) {
    return booRecuperarDatos_Extendida(p_Dtb, p_Campos, p_Tablas, p_strWhere, p_CamposOrdenacion, p_Datos, "",
                                       false);
}

// Whether the user is asked depends on p_booSinMensajes alone, not on the exclusive flag. p_Dtb is
// assigned only by an open that succeeds.
bool clsSGBD::booAbrirBaseDatos(std::string_view p_strNombre, db::DatabasePtr& p_Dtb, bool p_booExclusiva,
                                bool p_booSoloLectura, bool p_booSinMensajes) {
    for (int intento = 1;; ++intento) {
        try {
            p_Dtb = db::OpenDatabase(p_strNombre, p_booExclusiva, p_booSoloLectura);
            return true;
        } catch (...) {
            if (p_booSinMensajes) return false;
            const rt::ErrInfo error = rt::CurrentError(std::current_exception());
            if (rt::MsgBox(error.description, rt::vbRetryCancel + rt::vbExclamation, "Base de Datos") !=
                rt::vbRetry)
                return false;
            // Tested after the box, so with a limit of 100 the user is still shown the 100th
            // failure, but answering Retry to it ends the call with false.
            if (intento >= kMaxIntentosApertura) return false;
        }
    }
}

bool clsSGBD::booEjecutarSQL(const db::DatabasePtr& p_Dtb, std::string_view p_strSQL, bool p_booMensajeError,
                             bool p_booMensajeSiDuplicado) {
    // Cleared before the attempt, so after a success the number is 0 and booClaveDuplicada is
    // false whatever happened earlier.
    m_lngError = 0;
    m_strError.clear();
    try {
        if (!p_Dtb) rt::Raise(rt::err::ObjectNotSet);
        p_Dtb->Execute(p_strSQL, db::dbFailOnError);
        return true;
    } catch (...) {
        m_lngError = rt::CurrentError(std::current_exception()).number;
        m_strError = db::ErrorText(m_lngError);
        // With p_booMensajeSiDuplicado off a duplicate key fails without a box, and the caller can
        // recognise it through booClaveDuplicada.
        if (p_booMensajeError && (p_booMensajeSiDuplicado || m_lngError != db::err::DuplicateKey)) {
            rt::MsgBox(m_strError + "\r\n\r\n" + std::string(p_strSQL), rt::vbInformation,
                       "Error de grabación en Base de Datos ");
        }
        return false;
    }
}

// Parameters arrive as rows with the keys PARAMETRO and VALOR and must be set before the query is
// opened. Result rows are keyed by column name and, unlike those of booLeerFila, their texts are
// not trimmed.
rt::Variant clsSGBD::booObtenerDatosQuery(const db::DatabasePtr& p_Dtb, std::string_view p_strNombreQuery,
                                          const rt::CollectionPtr& p_colParametros,
                                          rt::CollectionPtr& p_colResultado) {
    db::QueryDefPtr consulta;
    db::RecordsetPtr registros;
    rt::Trap trap("booObtenerDatosQuery");
    trap.Step([&] {
        if (!p_Dtb || !p_colResultado) rt::Raise(rt::err::ObjectNotSet);
        consulta = p_Dtb->QueryDefs().Item(p_strNombreQuery);
        // Emptied after the query has been found, so when that lookup throws the caller's earlier
        // results are still there.
        WMZ_COL::VaciarColeccion(p_colResultado);
        if (p_colParametros) {
            for (const rt::Variant& par : *p_colParametros) {
                const rt::CollectionPtr pareja = par.Col();
                consulta->Parameters()
                    .Item(rt::CStr(pareja->Item("PARAMETRO")))
                    .SetValue(pareja->Item("VALOR"));
            }
        }
        registros = consulta->OpenRecordset(db::dbOpenSnapshot, db::dbForwardOnly + db::dbReadOnly);
        while (!registros->Eof()) {
            rt::CollectionPtr fila = rt::Collection::New();
            for (const db::Field& f : registros->Fields())
                fila->Add(f.IsNull() ? std::string() : f.Text(), f.Name());
            p_colResultado->Add(fila);
            registros->MoveNext();
        }
    });
    // The recordset is closed before the query it came from. Both closes run after a failure too,
    // with whatever had been opened by then.
    Cerrar(registros);
    if (consulta) {
        try {
            consulta->Close();
        } catch (...) {
        }
    }
    return rt::Variant(trap.Ok());
}

// Looks for the name among the tables first and then among the stored queries, so a design entry
// may stand for either. It stops at the first missing field, and an exception counts as a failed
// check without a box.
bool clsSGBD::booComprobarDiseñoTabla(const db::DatabasePtr& p_Dtb, const rt::CollectionPtr& p_Entrada) {
    try {
        const std::string tabla = rt::CStr(p_Entrada->Item("TABLA"));
        const std::string nombre = SinCorchetes(tabla);
        db::FieldCollection campos;
        std::string clase;
        const db::TableDefCollection tablas = p_Dtb->TableDefs();
        if (tablas.Contains(nombre)) {
            campos = tablas.Item(nombre)->Fields();
            clase = "Tabla";
        } else {
            const db::QueryDefCollection consultas = p_Dtb->QueryDefs();
            if (!consultas.Contains(nombre)) {
                rt::MsgBox("No existe la tabla ni la consulta '" + tabla + "' en la base de datos.",
                           rt::vbInformation, kTituloDiseno);
                return false;
            }
            campos = consultas.Item(nombre)->Fields();
            clase = "consulta";
        }
        const rt::CollectionPtr columnas = p_Entrada->Item("CAMPOS").Col();
        while (columnas->Count() > 0) {
            const std::string columna = rt::CStr(columnas->Item(1));
            // Fields are taken off the list as they are checked, so the entry cannot be checked a
            // second time.
            columnas->Remove(1);
            if (!campos.Contains(SinCorchetes(columna))) {
                rt::MsgBox("No existe el campo '" + columna + "' en la " + clase + " '" + tabla +
                               "' de la base de datos.",
                           rt::vbInformation, kTituloDiseno);
                return false;
            }
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Takes entries of the shape that clsConexion::DiseñoBaseDatos writes and uses the list up. It
// stops at the first entry that fails, leaving the later ones in p_Diseño. An empty list is a
// complete design.
rt::Variant clsSGBD::booValidarDiseñoBaseDatos(const db::DatabasePtr& p_Dtb, rt::CollectionPtr& p_Diseño) {
    bool completo = true;
    rt::Trap trap("Validación del diseño de la base de datos");
    trap.Step([&] {
        if (!p_Dtb || !p_Diseño) rt::Raise(rt::err::ObjectNotSet);
        while (p_Diseño->Count() > 0) {
            const rt::CollectionPtr entrada = p_Diseño->ColAt(1);
            p_Diseño->Remove(1);
            if (!booComprobarDiseñoTabla(p_Dtb, entrada)) {
                completo = false;
                return;
            }
        }
    });
    return rt::Variant(completo && trap.Ok());
}

}  // namespace gesbd
