/*
 * Maps properties of in-memory objects to database columns and writes the SQL that stores, finds
 * and reads them. Definition rows are loaded first: a connection groups them by table name, a
 * table turns its share into fields, and the rows are used up on the way. The generators then walk
 * a table's fields, asking strValorBAS for a literal wherever a value is needed, and join the
 * pieces. booBAS_MEM goes the other way, from a row of texts to object properties. The order of a
 * table's fields is shared by both directions, because rows are read by position.
 */
#include "Conexiones.h"

#include <array>

#include "common/FuncConversionYColecciones.h"
#include "db/db.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gescon {

namespace F = FuncConversionYColecciones;

namespace {

// O'Neil becomes 'O''Neil'. Without the doubling, the apostrophe inside would end the literal and
// the rest would be read as SQL.
std::string Citado(std::string_view texto) {
    return "'" + rt::Replace(texto, "'", "''") + "'";
}

// Names are stored, grouped and used as keys in this form, so a lookup by name has to convert its
// argument the same way.
std::string Mayusculas(const rt::Variant& v) {
    return rt::UCase(rt::Trim(rt::CStr(v)));
}

// The comparison operators a grid condition may use.
std::string Operador(std::string_view operador) {
    static const std::array<const char*, 7> validos = {"=", "<>", "<", ">", "<=", ">=", "LIKE"};
    // The operator is written bare into the statement, so what is not on the list raises an error.
    // The result is the tidied form: " like " gives "LIKE".
    const std::string op = rt::UCase(rt::Trim(operador));
    for (const char* v : validos)
        if (op == v) return op;
    rt::Raise(rt::err::InvalidCall, "Operador de comparación no admitido: '" + std::string(operador) + "'");
}

// The sort directions of a grid order.
std::string Direccion(std::string_view direccion) {
    const std::string d = rt::UCase(rt::Trim(direccion));
    // An empty direction is accepted and adds no word, which leaves the order to the database's
    // default.
    if (d.empty() || d == "ASC" || d == "DESC") return d;
    rt::Raise(rt::err::InvalidCall, "Sentido de ordenación no admitido: '" + std::string(direccion) + "'");
}

}  // namespace

// " cod " gives "[COD]". A bracket inside the name is refused because it would end the bracketed
// name early, and an empty name because "[]" names nothing.
std::string NombreEntreCorchetes(std::string_view nombre) {
    const std::string n = rt::UCase(rt::Trim(nombre));
    if (n.empty() || n.find_first_of("[]") != std::string::npos)
        rt::Raise(rt::err::InvalidCall, "Nombre de tabla o campo no válido: '" + std::string(nombre) + "'");
    return "[" + n + "]";
}

// Groups runs of neighbouring rows, so equal names must come together: first values A, A, B, A
// give the three groups A, B and A. Names are compared trimmed and in upper case. The list is
// consumed, and a group that is refused stops the walk with the later rows still in it.
bool AgruparPorPrimerValor(const rt::CollectionPtr& filas,
                           const std::function<bool(const std::string&, const rt::CollectionPtr&)>& grupo) {
    while (filas->Count() > 0) {
        const std::string nombre = Mayusculas(filas->ColAt(1)->Item(1));
        rt::CollectionPtr filasGrupo = rt::Collection::New();
        while (filas->Count() > 0 && Mayusculas(filas->ColAt(1)->Item(1)) == nombre) {
            rt::CollectionPtr fila = filas->ColAt(1);
            filas->Remove(1);
            // The group name is cut off, so the callback gets rows that begin with the next
            // level's value. For a connection's rows that is the field name that
            // booCargarPropiedades expects first.
            fila->Remove(1);
            filasGrupo->Add(fila);
        }
        if (!grupo(nombre, filasGrupo)) return false;
    }
    return true;
}

// ---- Columns ------------------------------------------------------------------------

std::string clsConexionCampo::strNombreSQL() const {
    return NombreEntreCorchetes(m_strNombre);
}

// The row holds, in order, name, key mark, object, property and type. The connection and table
// names serve only for the error box. On a false result the members may already be set, so the
// caller must drop the field.
bool clsConexionCampo::booCargarPropiedades(std::string_view p_strConexion, std::string_view p_strTabla,
                                            const rt::CollectionPtr& p_Fila) {
    bool correcto = false;
    rt::Trap trap("Cargar Propiedades");
    trap.Step([&] {
        m_strNombre = Mayusculas(p_Fila->Item(1));
        // Only "S", in either case and with spaces around it, marks a key; an empty or different
        // mark gives an ordinary column.
        m_booClave = Mayusculas(p_Fila->Item(2)) == "S";
        m_strObjeto = Mayusculas(p_Fila->Item(3));
        m_strPropiedad = Mayusculas(p_Fila->Item(4));
        m_strTipo = Mayusculas(p_Fila->Item(5));
        // Other types are refused at load time, which is why strValorBAS can treat what is neither
        // NUM nor FEC as text.
        if (m_strTipo != "TXT" && m_strTipo != "NUM" && m_strTipo != "FEC") {
            rt::MsgBox("Tipo de campo de conexión incorrecto: " + std::string(p_strConexion) + "," +
                           std::string(p_strTabla) + "," + m_strNombre + " de tipo '" + m_strTipo + "'",
                       rt::vbInformation, "Carga de Campo");
            return;
        }
        correcto = true;
    });
    return correcto;
}

// p_Datos is keyed by object name, and each object by property name. The value passes through its
// text form, so a NUM of 12 gives 12 and a TXT of 12 gives '12'. Failure is told by x_booFallo,
// and the text returned is then empty, which no successful call gives.
std::string clsConexionCampo::strValorBAS(const rt::CollectionPtr& p_Datos,
                                          gobj::clsgestorObjetos& p_GestorObjetos, bool& x_booFallo) const {
    std::string literal;
    rt::Trap trap("strValorBAS");
    x_booFallo = !trap.Step([&] {
        if (!p_Datos) rt::Raise(rt::err::ObjectNotSet);
        const rt::Variant valor = p_Datos->Col(m_strObjeto)->Item(m_strPropiedad);
        const int32_t longitud = p_GestorObjetos.lngNumero(m_strObjeto, m_strPropiedad);
        const std::string texto = rt::Trim(F::strMEM_BAS(valor, longitud));
        // Blank values of all three types are stored as NULL, so an empty text and a missing one
        // are the same in the database.
        if (texto.empty()) {
            literal = "NULL";
        } else if (m_strTipo == "NUM") {
            // Only a number goes in bare; anything else is quoted as a text,
            // which the database then refuses for a number column.
            literal = db::IsNumberLiteral(texto) ? texto : Citado(texto);
        } else if (m_strTipo == "FEC") {
            const std::string fecha = F::strFechaMEM_BAS(texto);
            // A date text for which the conversion gives nothing becomes NULL and does not count
            // as a failure.
            literal = fecha.empty() ? "NULL" : "'" + fecha + "'";
        } else {
            literal = Citado(texto);
        }
    });
    return x_booFallo ? std::string() : literal;
}

// ---- Tables -------------------------------------------------------------------------------

clsConexionTabla::clsConexionTabla() : m_colCamposTabla(rt::Collection::New()) {}

std::string clsConexionTabla::strNombreSQL() const {
    return NombreEntreCorchetes(m_strNombre);
}

// Puts the separator only between parts that are not empty: nothing and "A" give "A", then "B"
// gives "A, B". Callers can therefore start from an empty list without a special first case. Both
// sides are trimmed, which the ORDER BY text relies on.
std::string clsConexionTabla::strConcatenar(std::string_view p_strLista, std::string_view p_strParte,
                                            std::string_view p_strSeparador) {
    const std::string lista = rt::Trim(p_strLista);
    const std::string parte = rt::Trim(p_strParte);
    if (parte.empty()) return lista;
    return lista.empty() ? parte : lista + std::string(p_strSeparador) + parte;
}

std::string clsConexionTabla::strNombreCampoBas(std::string_view p_strObjeto,
                                                std::string_view p_strPropiedad) const {
    for (const rt::Variant& v : *m_colCamposTabla) {
        const auto campo = v.As<clsConexionCampo>();
        // The comparison is exact, while the stored names are trimmed and in upper case, so
        // arguments in another form find nothing and yield an empty text. With several matches the
        // first field loaded wins.
        if (campo->strObjeto() == p_strObjeto && campo->strPropiedad() == p_strPropiedad)
            return campo->strNombre();
    }
    return "";
}

// Expects rows from which the table name has already been cut. They are removed one by one, the
// faulty one included, and a failure leaves the fields loaded so far in the table, so a false
// result means the table must not be used.
bool clsConexionTabla::booCargarTabla(std::string_view p_strConexion, std::string_view p_strTabla,
                                      const rt::CollectionPtr& p_Filas) {
    bool correcto = false;
    rt::Trap trap("Cargar Tabla");
    trap.Step([&] {
        m_colCamposTabla->Clear();
        m_strConexion = std::string(p_strConexion);
        m_strNombre = std::string(p_strTabla);
        while (p_Filas->Count() > 0) {
            const rt::CollectionPtr fila = p_Filas->ColAt(1);
            auto campo = std::make_shared<clsConexionCampo>();
            const bool cargado = campo->booCargarPropiedades(m_strConexion, m_strNombre, fila);
            p_Filas->Remove(1);
            if (!cargado) return;
            // The name is the key under which booGenerarCONSULTA later finds the field of a
            // condition.
            m_colCamposTabla->Add(campo, campo->strNombre());
        }
        correcto = true;
    });
    return correcto;
}

// Splits the fields into a key condition and a list of assignments. With ID as key 7, NOMBRE Ana
// and EDAD blank, x_strClave is "[ID]=7" and x_strResto is "[NOMBRE]='Ana', [EDAD]=NULL". On a
// false result both texts may be half built.
bool clsConexionTabla::Pares(const rt::CollectionPtr& p_Datos, gobj::clsgestorObjetos& p_GestorObjetos,
                             std::string& x_strClave, std::string* x_strResto) const {
    x_strClave.clear();
    if (x_strResto) x_strResto->clear();
    for (const rt::Variant& v : *m_colCamposTabla) {
        const auto campo = v.As<clsConexionCampo>();
        bool fallo = false;
        // Computed before the key test, so a non-key value that cannot be converted also fails a
        // DELETE or SELECT, although it would not appear in the text.
        const std::string literal = campo->strValorBAS(p_Datos, p_GestorObjetos, fallo);
        if (fallo) return false;
        const std::string par = campo->strNombreSQL() + "=" + literal;
        if (campo->booClave()) {
            x_strClave = strConcatenar(x_strClave, par, " AND ");
        } else if (x_strResto) {
            *x_strResto = strConcatenar(*x_strResto, par, ", ");
        }
    }
    return true;
}

// Key and ordinary fields are treated alike here. x_strSQL is filled only at the end, so after a
// failure it is empty and not a broken statement.
bool clsConexionTabla::booGenerarINSERT(const rt::CollectionPtr& p_Datos,
                                        gobj::clsgestorObjetos& p_GestorObjetos,
                                        std::string& x_strSQL) const {
    x_strSQL.clear();
    std::string texto;
    rt::Trap trap("Generar Insert");
    trap.Step([&] {
        std::string columnas, valores;
        for (const rt::Variant& v : *m_colCamposTabla) {
            const auto campo = v.As<clsConexionCampo>();
            bool fallo = false;
            const std::string literal = campo->strValorBAS(p_Datos, p_GestorObjetos, fallo);
            if (fallo) {
                // strValorBAS traps its own errors and reports them by flag, so this trap has to
                // be told of the failure or Ok would still be true.
                trap.Fail();
                return;
            }
            // Names and values grow in the same pass, which keeps the nth value under the nth
            // column: "([ID], [NOMBRE]) VALUES (7, 'Ana')".
            columnas = strConcatenar(columnas, campo->strNombreSQL(), ", ");
            valores = strConcatenar(valores, literal, ", ");
        }
        texto = "INSERT INTO " + strNombreSQL() + " (" + columnas + ") VALUES (" + valores + ")";
    });
    if (!trap.Ok()) return false;
    x_strSQL = texto;
    return true;
}

// Key fields go into the condition and not into SET, so this cannot change a key. The table needs
// at least one field of each kind for the text to be a complete statement.
bool clsConexionTabla::booGenerarUPDATE(const rt::CollectionPtr& p_Datos,
                                        gobj::clsgestorObjetos& p_GestorObjetos,
                                        std::string& x_strSQL) const {
    x_strSQL.clear();
    std::string texto;
    rt::Trap trap("Generar Update");
    trap.Step([&] {
        std::string clave, asignaciones;
        if (!Pares(p_Datos, p_GestorObjetos, clave, &asignaciones)) {
            trap.Fail();
            return;
        }
        texto = "UPDATE " + strNombreSQL() + " SET " + asignaciones + " WHERE " + clave;
    });
    if (!trap.Ok()) return false;
    x_strSQL = texto;
    return true;
}

// The key fields alone choose the rows, so the table needs at least one of them. The null argument
// tells Pares to leave out the assignments.
bool clsConexionTabla::booGenerarDELETE(const rt::CollectionPtr& p_Datos,
                                        gobj::clsgestorObjetos& p_GestorObjetos,
                                        std::string& x_strSQL) const {
    x_strSQL.clear();
    std::string texto;
    rt::Trap trap("Generar Delete");
    trap.Step([&] {
        std::string clave;
        if (!Pares(p_Datos, p_GestorObjetos, clave, nullptr)) {
            trap.Fail();
            return;
        }
        texto = "DELETE FROM " + strNombreSQL() + " WHERE " + clave;
    });
    if (!trap.Ok()) return false;
    x_strSQL = texto;
    return true;
}

bool clsConexionTabla::booGenerarSELECT(const rt::CollectionPtr& p_Datos,
                                        gobj::clsgestorObjetos& p_GestorObjetos,
                                        std::string& x_strSQL) const {
    x_strSQL.clear();
    std::string texto;
    rt::Trap trap("Generar Select");
    trap.Step([&] {
        std::string columnas, clave;
        // Columns are listed in the order of the table's fields. booBAS_MEM reads the row by that
        // position, so the two orders must not drift apart.
        for (const rt::Variant& v : *m_colCamposTabla)
            columnas = strConcatenar(columnas, v.As<clsConexionCampo>()->strNombreSQL(), ", ");
        if (!Pares(p_Datos, p_GestorObjetos, clave, nullptr)) {
            trap.Fail();
            return;
        }
        texto = "SELECT " + columnas + " FROM " + strNombreSQL() + " WHERE " + clave;
    });
    if (!trap.Ok()) return false;
    x_strSQL = texto;
    return true;
}

// Builds a search whose conditions are chosen by the caller and not by the key. p_CamposWhere says
// which fields to compare and how, while the compared values come from p_Valores through
// strValorBAS. Either list may be null, which drops its clause.
bool clsConexionTabla::booGenerarCONSULTA(const rt::CollectionPtr& p_Valores,
                                          const rt::CollectionPtr& p_CamposOrden,
                                          const rt::CollectionPtr& p_CamposWhere,
                                          gobj::clsgestorObjetos& p_GestorObjetos,
                                          std::string& x_strSQL) const {
    x_strSQL.clear();
    std::string texto;
    rt::Trap trap("Generar CONSULTA");
    trap.Step([&] {
        std::string columnas;
        for (const rt::Variant& v : *m_colCamposTabla)
            columnas = strConcatenar(columnas, v.As<clsConexionCampo>()->strNombreSQL(), ", ");

        std::string condiciones;
        if (p_CamposWhere) {
            for (const rt::Variant& v : *p_CamposWhere) {
                const rt::CollectionPtr registro = v.Col();
                const std::string nombre = rt::CStr(registro->Item("CAMPO"));
                const std::string operador = Operador(rt::CStr(registro->Item("OPERADOR")));
                // Fields are keyed by trimmed upper-case name, so the name is brought to that form
                // first.
                const auto campo = m_colCamposTabla->Item(rt::UCase(rt::Trim(nombre))).As<clsConexionCampo>();
                bool fallo = false;
                const std::string literal = campo->strValorBAS(p_Valores, p_GestorObjetos, fallo);
                if (fallo) {
                    trap.Fail();
                    return;
                }
                // A condition with no value is dropped, so a blank search box does not restrict
                // the result. A text field holding the word NULL is not caught here, because its
                // literal carries apostrophes.
                if (literal == "NULL") continue;
                condiciones = strConcatenar(condiciones,
                                            campo->strNombreSQL() + " " + operador + " " + literal, " AND ");
            }
        }
        const std::string where = condiciones.empty() ? std::string() : " WHERE " + condiciones;

        std::string orden;
        if (p_CamposOrden && p_CamposOrden->Count() > 0) {
            // The first element decides how the whole list is read, as records with CAMPO and
            // TIPO_ORDEN or as plain names sorted upwards, so the two forms cannot be mixed.
            const bool registros = p_CamposOrden->Item(1).IsObject();
            for (const rt::Variant& v : *p_CamposOrden) {
                std::string nombre, direccion;
                if (registros) {
                    const rt::CollectionPtr registro = v.Col();
                    nombre = rt::CStr(registro->Item("CAMPO"));
                    direccion = Direccion(rt::CStr(registro->Item("TIPO_ORDEN")));
                } else {
                    nombre = rt::CStr(v);
                    direccion = "ASC";
                }
                // An empty direction leaves a space at the end, which the next strConcatenar or
                // the final trim removes: COD without direction and NOMBRE with DESC give "[COD],
                // [NOMBRE] DESC".
                orden = strConcatenar(orden, NombreEntreCorchetes(nombre), ", ") + " " + direccion;
            }
        }
        const std::string ordenPor = rt::Trim(orden).empty() ? std::string() : " ORDER BY " + rt::Trim(orden);
        texto = rt::Trim("SELECT DISTINCT " + columnas + " FROM " + strNombreSQL() + where + ordenPor);
    });
    if (!trap.Ok()) return false;
    x_strSQL = texto;
    return true;
}

// Looks up the memory type and length of the fields once, so that a caller converting many rows
// can pass the result to booBAS_MEM and spare it the lookups.
std::vector<ColumnaBAS_MEM> clsConexionTabla::ColumnasBAS_MEM(
    const gobj::clsgestorObjetos& p_GestorObjetos) const {
    std::vector<ColumnaBAS_MEM> columnas;
    for (const rt::Variant& v : *m_colCamposTabla) {
        // An entry is added even when the lookup fails, because booBAS_MEM pairs entries with
        // fields by position. leida then stays false and that field is looked up again there.
        ColumnaBAS_MEM& c = columnas.emplace_back();
        const auto* campo = dynamic_cast<const clsConexionCampo*>(v.Obj().get());
        c.leida = campo && p_GestorObjetos.booTipoYLongitud(campo->strObjeto(), campo->strPropiedad(), c.tipo,
                                                            c.longitud);
    }
    return columnas;
}

// p_BAS must hold the values in the order of the table's fields, and p_MEM an entry for each
// object they name. Values are assigned one at a time, so a failure midway leaves the earlier
// properties already changed.
bool clsConexionTabla::booBAS_MEM(const rt::CollectionPtr& p_BAS, const rt::CollectionPtr& p_MEM,
                                  gobj::clsgestorObjetos& p_GestorObjetos,
                                  const std::vector<ColumnaBAS_MEM>* p_Columnas) const {
    rt::Trap trap("BAS->MEM");
    trap.Step([&] {
        if (!p_BAS || !p_MEM) rt::Raise(rt::err::ObjectNotSet);
        int32_t i = 0;
        for (const rt::Variant& v : *m_colCamposTabla) {
            ++i;
            const auto campo = v.As<clsConexionCampo>();
            const std::string texto = rt::CStr(p_BAS->Item(i));
            const std::string& objeto = campo->strObjeto();
            const std::string& propiedad = campo->strPropiedad();
            // Values count from 1 and the vector from 0, hence i - 1. A missing, shorter or unread
            // entry gives null, and the type and length are then asked of p_GestorObjetos.
            const ColumnaBAS_MEM* leida =
                p_Columnas && static_cast<size_t>(i) <= p_Columnas->size() && (*p_Columnas)[i - 1].leida
                    ? &(*p_Columnas)[i - 1]
                    : nullptr;
            const std::string tipo = leida ? leida->tipo : p_GestorObjetos.strTipoMemoria(objeto, propiedad);
            const int32_t longitud = leida ? leida->longitud : p_GestorObjetos.lngNumero(objeto, propiedad);
            rt::Variant valor;
            // The choice follows the type of the property in memory, not the column type TXT, NUM
            // or FEC, which goes only to stringBAS_MEM.
            if (tipo == "CUR") {
                valor = F::currencyBAS_MEM(texto, longitud, F::AvisoDesbordamiento::Plataforma);
            } else if (tipo == "LNG") {
                valor = F::longBAS_MEM(texto, longitud);
            } else if (tipo == "BOO") {
                valor = F::booleanBAS_MEM(texto);
            } else if (tipo == "STR") {
                valor = F::stringBAS_MEM(texto, longitud, campo->strTipo());
            } else {
                rt::MsgBox("Error en el tipo de la propiedad '" + propiedad + "' del objeto '" + objeto +
                               "', el tipo '" + tipo + "' no es tratable.",
                           rt::vbInformation, "Gestor de Conexiones SQL");
                // An unknown type is reported and an empty text is assigned, after which the
                // remaining fields are still processed. It does not by itself make the result
                // false.
                valor = std::string();
            }
            rt::CollectionPtr instancia = p_MEM->Col(objeto);
            if (leida)
                p_GestorObjetos.AsignarValor(objeto, propiedad, valor, instancia, leida->tipo);
            else
                p_GestorObjetos.AsignarValor(objeto, propiedad, valor, instancia);
        }
    });
    return trap.Ok();
}

// Adds one record with the keys TABLA and CAMPOS, the shape that
// clsSGBD::booValidarDiseñoBaseDatos consumes. That check takes the brackets off before it looks
// up the names.
void clsConexionTabla::DiseñoBaseDatos(rt::CollectionPtr& p_Lista) const {
    rt::CollectionPtr campos = rt::Collection::New();
    for (const rt::Variant& v : *m_colCamposTabla) campos->Add(v.As<clsConexionCampo>()->strNombreSQL());
    rt::CollectionPtr registro = rt::Collection::New();
    registro->Add(strNombreSQL(), "TABLA");
    registro->Add(campos, "CAMPOS");
    p_Lista->Add(registro);
}

// ---- Connections -------------------------------------------------------------------------------

clsConexion::clsConexion() : m_colTablasConexion(rt::Collection::New()) {}

std::string clsConexion::strNombreCampoBas(std::string_view p_strObjeto,
                                           std::string_view p_strPropiedad) const {
    // Only the first table is asked, so a property mapped in a later table is not found here.
    return m_colTablasConexion->Item(1).As<clsConexionTabla>()->strNombreCampoBas(p_strObjeto,
                                                                                  p_strPropiedad);
}

// Rows hold the table name followed by the five field values and must have the rows of one table
// together. They are used up by the load. The first table that fails stops it, with the tables
// before it still in the connection.
bool clsConexion::booCargarConexion(std::string_view p_strNombre, const rt::CollectionPtr& p_Filas) {
    bool correcto = false;
    rt::Trap trap("Carga de Conexion");
    trap.Step([&] {
        m_colTablasConexion->Clear();
        m_strNombre = std::string(p_strNombre);
        correcto =
            AgruparPorPrimerValor(p_Filas, [&](const std::string& nombre, const rt::CollectionPtr& filas) {
                auto tabla = std::make_shared<clsConexionTabla>();
                if (!tabla->booCargarTabla(m_strNombre, nombre, filas)) return false;
                m_colTablasConexion->Add(tabla, tabla->strNombre());
                return true;
            });
    });
    return correcto && trap.Ok();
}

// Adds one statement per table in the order of loading, as a list of texts that
// booEjecutarListaSQL can run. After a false result p_SQL still holds the statements of the
// earlier tables, so it must not be run as it stands.
bool clsConexion::booGenerarSQL(const rt::CollectionPtr& p_Datos, gobj::clsgestorObjetos& p_GestorObjetos,
                                rt::CollectionPtr& p_SQL, int p_intTipo) const {
    for (const rt::Variant& v : *m_colTablasConexion) {
        const auto tabla = v.As<clsConexionTabla>();
        std::string texto;
        bool correcto = false;
        switch (p_intTipo) {
            case kINSERT:
                correcto = tabla->booGenerarINSERT(p_Datos, p_GestorObjetos, texto);
                break;
            case kUPDATE:
                correcto = tabla->booGenerarUPDATE(p_Datos, p_GestorObjetos, texto);
                break;
            case kDELETE:
                correcto = tabla->booGenerarDELETE(p_Datos, p_GestorObjetos, texto);
                break;
            case kSELECT:
                correcto = tabla->booGenerarSELECT(p_Datos, p_GestorObjetos, texto);
                break;
            default:
                // There is no trap in this method, so an unknown kind reaches the caller as an
                // error and not as false.
                rt::Raise(rt::err::InvalidCall);
        }
        if (!correcto) return false;
        p_SQL->Add(texto);
    }
    return true;
}

// Leaves out the tables named in p_colTablasExternas, so they are not part of the design check. A
// null list means that none is external.
void clsConexion::DiseñoBaseDatos(rt::CollectionPtr& p_Lista,
                                  const rt::CollectionPtr& p_colTablasExternas) const {
    for (const rt::Variant& v : *m_colTablasConexion) {
        const auto tabla = v.As<clsConexionTabla>();
        bool externa = false;
        if (p_colTablasExternas) {
            // strNombreSQL is in upper case and bracketed, so the plain name is given the same
            // form before comparing.
            for (const rt::Variant& nombre : *p_colTablasExternas)
                if ("[" + Mayusculas(nombre) + "]" == tabla->strNombreSQL()) externa = true;
        }
        if (!externa) tabla->DiseñoBaseDatos(p_Lista);
    }
}

bool clsConexion::booGenerarCONSULTA(const rt::CollectionPtr& p_Valores,
                                     const rt::CollectionPtr& p_CamposOrden,
                                     const rt::CollectionPtr& p_CamposWhere,
                                     gobj::clsgestorObjetos& p_GestorObjetos, std::string& x_strSQL) const {
    // The query is built by a single table object and names one table after FROM, so a connection
    // with none or several is refused before any text is made.
    if (m_colTablasConexion->Count() != 1) {
        rt::MsgBox("Solo pueden efectuarse consultas sobre conexiones con una sola tabla.", rt::vbInformation,
                   "Desarrollo");
        return false;
    }
    return m_colTablasConexion->Item(1).As<clsConexionTabla>()->booGenerarCONSULTA(
        p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, x_strSQL);
}

rt::Variant clsConexion::booBAS_MEM(const rt::CollectionPtr& p_BAS, const rt::CollectionPtr& p_MEM,
                                    gobj::clsgestorObjetos& p_GestorObjetos) const {
    if (m_colTablasConexion->Count() != 1) {
        rt::MsgBox("Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla.",
                   rt::vbInformation, "Desarrollo");
        return rt::Variant(false);
    }
    // No column list is passed, so types and lengths are looked up again for each row converted
    // this way.
    return rt::Variant(
        m_colTablasConexion->Item(1).As<clsConexionTabla>()->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos));
}

}  // namespace gescon
