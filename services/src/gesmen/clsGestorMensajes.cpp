/*
 * Serves message texts from two tables in memory and, for other objects, from the database through
 * a cache of limited size. booInicializar must come first: it opens the database and fills both
 * tables, after which booCargarTablaMensajes can replace the local one. strMensaje chooses the
 * source by comparing the object with the name of each table. Object names are trimmed and
 * upper-cased before they are compared, queried or made part of a key, so callers may write them
 * in either case.
 */
#include "gesmen/clsGestorMensajes.h"

#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gesmen {

namespace {

// A code written with at least six digits, a negative one with its sign in
// front (-5 gives -000005).
std::string SeisCifras(int32_t codigo) {
    // Widened before the sign is changed, because the opposite of -2147483648 does not fit in 32
    // bits.
    const int64_t valor = codigo;
    std::string cifras = std::to_string(valor < 0 ? -valor : valor);
    // The test keeps 6 - size() from wrapping round for longer codes: 23 becomes 000023, while
    // 1234567 stays as it is.
    if (cifras.size() < 6) cifras.insert(0, 6 - cifras.size(), '0');
    return valor < 0 ? "-" + cifras : cifras;
}

// The common form for comparing names and languages: " con " and "CON" both give CON.
std::string Normalizado(std::string_view texto) {
    return rt::UCase(rt::Trim(texto));
}

// A table or column name for a query; a name that could end its brackets is
// refused, so no name can change what the query does.
std::string Nombre(const std::string& nombre) {
    if (rt::Trim(nombre).empty() || nombre.find_first_of("[]") != std::string::npos)
        rt::Raise(rt::err::InvalidCall);
    return "[" + nombre + "]";
}

}  // namespace

// ---- clsTablaMensajes -------------------------------------------------------------

namespace {

// The key of one text within a table: code 23 in Basque gives K_000023_E. Any language other than
// "E" ends in C and so shares the Spanish text.
std::string ClaveTabla(int32_t codigo, std::string_view idioma) {
    return "K_" + SeisCifras(codigo) + "_" + (Normalizado(idioma) == "E" ? "E" : "C");
}

}  // namespace

clsTablaMensajes::clsTablaMensajes() : m_colMensajes(rt::Collection::New()) {}

rt::Variant clsTablaMensajes::Inicializar() {
    m_strNombre.clear();
    rt::Quietly([&] { m_colMensajes->Clear(); });
    return rt::Variant();
}

bool clsTablaMensajes::booAgregarMensaje(int32_t p_lngIndice, std::string_view p_strMensaje_CAS,
                                         std::string_view p_strMensaje_EUS) {
    rt::Trap trap("Agregar Mensaje");
    // Two steps instead of one, so that the Basque text is still tried when the Spanish key is
    // already taken.
    trap.Step([&] { m_colMensajes->Add(std::string(p_strMensaje_CAS), ClaveTabla(p_lngIndice, "C")); });
    trap.Step([&] { m_colMensajes->Add(std::string(p_strMensaje_EUS), ClaveTabla(p_lngIndice, "E")); });
    return trap.Ok();
}

std::string clsTablaMensajes::strMensaje(int32_t p_lngIndice, std::string_view p_strIdioma) {
    const std::string clave = ClaveTabla(p_lngIndice, p_strIdioma);
    // Asked first so that an unknown code leads to the box below and not to an error from Item.
    if (m_colMensajes->Contains(clave)) return rt::CStr(m_colMensajes->Item(clave));
    rt::MsgBox("No se encuentra el mensaje número '" + std::to_string(p_lngIndice) + "':'" +
                   std::string(p_strIdioma) + "' en la tabla '" + m_strNombre + "'",
               rt::vbExclamation, "Mensaje");
    return {};
}

// ---- The remembered texts -----------------------------------------------------------

const std::string* clsGestorMensajes::Cache::Buscar(const std::string& clave) const {
    // The pointer leads into the map itself, so it must be used before the entry is erased or the
    // cache emptied; nullptr means an unknown key.
    const auto it = textos_.find(clave);
    return it == textos_.end() ? nullptr : &it->second;
}

void clsGestorMensajes::Cache::Guardar(const std::string& clave, std::string texto) {
    // A known key gets the new text but keeps its place in the queue. That way orden_ holds each
    // key once and stays as long as textos_.
    if (auto it = textos_.find(clave); it != textos_.end()) {
        it->second = std::move(texto);
        return;
    }
    // With 500 texts held, the one stored longest ago leaves both containers before the new one
    // enters. The map entry goes first, since pop_front destroys the key that names it.
    if (orden_.size() >= kTamanoCache) {
        textos_.erase(orden_.front());
        orden_.pop_front();
    }
    textos_.emplace(clave, std::move(texto));
    orden_.push_back(clave);
}

void clsGestorMensajes::Cache::Vaciar() {
    textos_.clear();
    orden_.clear();
}

// ---- clsGestorMensajes --------------------------------------------------------------

clsGestorMensajes::clsGestorMensajes()
    : m_TablaGlobal(std::make_shared<clsTablaMensajes>()), m_TablaLocal(std::make_shared<clsTablaMensajes>()) {}

clsGestorMensajes::~clsGestorMensajes() {
    // Errors in closing are held here, because an exception leaving a destructor would end the
    // program.
    rt::Quietly([&] {
        m_Cache.Vaciar();
        if (m_Dtb) m_Dtb->Close();
    });
}

std::string clsGestorMensajes::strConsulta() const {
    // Nombre raises for an unusable name; both callers build the query inside a trapped step, so
    // the error is shown there and no query is sent.
    return "SELECT * FROM " + Nombre(m_strTabla) + " WHERE " + Nombre(m_strCampoObjeto) + " = ?";
}

rt::Variant clsGestorMensajes::booInicializar(std::string_view p_strBaseDatos, std::string_view p_strTablaGlobal,
                                              std::string_view p_strTablaLocal) {
    bool correcto = false;
    rt::Trap trap("Inicializar gestor Mensajes");
    trap.Step([&] {
        const std::string global = Normalizado(p_strTablaGlobal);
        const std::string local = Normalizado(p_strTablaLocal);
        // A failure to close the old database must not keep the new one from being opened.
        rt::Quietly([&] {
            if (m_Dtb) m_Dtb->Close();
        });
        // Let go even when closing failed. If the opening below fails too, no database is held,
        // while the tables keep what they had.
        m_Dtb.reset();
        if (!rt::Trapped("Conectar Servidor de Mensajes",
                         [&] { m_Dtb = db::OpenDatabase(p_strBaseDatos, false, true); }))
            return;
        // Either early return leaves correcto false: without the global table the local one is not
        // read, and the cache is emptied only after both have loaded.
        if (!booCargarTabla(*m_TablaGlobal, global)) return;
        if (!booCargarTabla(*m_TablaLocal, local)) return;
        m_Cache.Vaciar();
        correcto = true;
    });
    return rt::Variant(correcto);
}

bool clsGestorMensajes::booCargarTabla(clsTablaMensajes& p_Tabla, std::string_view p_strNombre) {
    const std::string objeto = Normalizado(p_strNombre);
    // Named before anything is read: a failed load leaves the table named,
    // with the rows it read.
    p_Tabla.Inicializar();
    p_Tabla.strNombre(objeto);
    bool completa = true;
    db::RecordsetPtr filas;
    rt::Trap trap("Cargar Tabla");
    if (!trap.Step([&] {
            if (!m_Dtb) rt::Raise(rt::err::ObjectNotSet);
            filas = m_Dtb->OpenRecordset(strConsulta(), {rt::Variant(objeto)}, db::dbOpenSnapshot,
                                         db::dbForwardOnly + db::dbReadOnly);
        }))
        return false;
    while (!filas->Eof()) {
        int32_t codigo = 0;
        std::string cas, eus;
        // Each row is read in a step of its own, so one that cannot be read is reported and the
        // rest still load.
        const bool leida = trap.Step([&] {
            codigo = rt::CLng((*filas)(m_strCampoCodigo));
            cas = rt::CStr((*filas)(m_strCampoCas));
            eus = rt::CStr((*filas)(m_strCampoEus));
        });
        // leida keeps a row that failed from being stored as code 0 with empty texts. Refusals by
        // the table are noted in completa, because they were trapped there and do not show in this
        // trap.
        if (leida && !p_Tabla.booAgregarMensaje(codigo, cas, eus)) completa = false;
        // Kept outside the step, so that the loop also moves past a row that could not be read;
        // otherwise it would never end.
        filas->MoveNext();
    }
    return completa && trap.Ok();
}

bool clsGestorMensajes::booCargarTablaMensajes(std::string_view p_strNombre) {
    const std::string objeto = Normalizado(p_strNombre);
    if (objeto.empty()) return false;
    // Only the names are compared, so a repeated request for the object already held costs no
    // query.
    if (objeto == m_TablaLocal->strNombre()) return true;
    return booCargarTabla(*m_TablaLocal, objeto);
}

std::string clsGestorMensajes::strMensaje(std::string_view p_strObjeto, int32_t p_lngCodigo,
                                          std::string_view p_strIdioma) {
    std::string texto;
    rt::Trap trap("Obtener Mensaje");
    trap.Step([&] {
        const std::string objeto = Normalizado(p_strObjeto);
        // Reduced to two codes, so requests arriving this way are cached at most once per
        // language. In a direct call to strMensajeInmediato, "F" would get an entry of its own.
        const std::string idioma = Normalizado(p_strIdioma) == "E" ? "E" : "C";
        // The global table wins when both hold the same object. A table named after the object
        // also has the last word: a code it lacks gives its box and "", with no look in the
        // database.
        if (objeto == m_TablaGlobal->strNombre()) {
            texto = m_TablaGlobal->strMensaje(p_lngCodigo, idioma);
        } else if (objeto == m_TablaLocal->strNombre()) {
            texto = m_TablaLocal->strMensaje(p_lngCodigo, idioma);
        } else {
            texto = strMensajeInmediato(objeto, p_lngCodigo, idioma);
        }
    });
    return rt::Trim(texto);
}

std::string clsGestorMensajes::strMensajeInmediato(std::string_view p_strObjeto, int32_t p_lngCodigo,
                                                   std::string_view p_strIdioma) {
    std::string texto;
    rt::Trap trap("Mensaje Inmediato");
    trap.Step([&] {
        const std::string objeto = Normalizado(p_strObjeto);
        const std::string idioma = Normalizado(p_strIdioma);
        // Object PAN, code 23 and language E give PAN_000023_E.
        const std::string clave = rt::UCase(objeto + "_" + SeisCifras(p_lngCodigo) + "_" + idioma);
        if (const std::string* recordado = m_Cache.Buscar(clave); recordado && !recordado->empty()) {
            texto = *recordado;
            return;
        }
        // Checked after the cache, so a remembered text is still served when no database is open.
        if (!m_Dtb) rt::Raise(rt::err::ObjectNotSet);
        const db::RecordsetPtr filas =
            m_Dtb->OpenRecordset(strConsulta() + " AND " + Nombre(m_strCampoCodigo) + " = ?",
                                 {rt::Variant(objeto), rt::Variant(p_lngCodigo)}, db::dbOpenSnapshot,
                                 db::dbForwardOnly + db::dbReadOnly);
        // Only the first row is used; with no row the text stays empty and is not remembered.
        if (!filas->Eof()) texto = rt::Trim(rt::CStr((*filas)(idioma == "E" ? m_strCampoEus : m_strCampoCas)));
        // A text that is empty is looked up again at every request.
        if (!texto.empty()) rt::Quietly([&] { m_Cache.Guardar(clave, texto); });
    });
    return rt::Trim(texto);
}

}  // namespace gesmen
