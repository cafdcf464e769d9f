/*
 * Keeps a registry of object definitions read from storage and uses it to describe, create, fill,
 * check and copy instances, which are collections of values keyed by property name.
 * booCargarGestorObjetos has to run first: it fills m_Objetos, keyed by object name, and
 * m_colIndicePartidas, which leads from a partida number back to its object and property. Later
 * calls find the definition by name and either pass the question on to it or use its memory type
 * to check a value. Instances belong to the caller and are passed in on each call. Failures are
 * mostly caught inside the method and come back as false or a neutral value.
 */
#include "gobj/clsgestorObjetos.h"

#include <dlfcn.h>

#include <optional>

#include "VersionBiblioteca.h"
#include "common/WMZ_FIC.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gobj {

namespace {

// The order matters: the constructor copies these names to m_Campos as the query's field list, and
// the load takes item 1 as the object name, so OBJETO must stay first. The array size is fixed by
// kNumeroColumnasObjetos; an entry without a name would be a null pointer, from which the
// constructor would then build a std::string.
const char* const kColumnas[kNumeroColumnasObjetos] = {
    "OBJETO",    "ORDEN",    "CAMPO",   "DES_CAS",  "DES_EUS", "TIPO",       "OBLIGATORIO",
    "VAL_DEF",   "NUM",      "TAG",     "CONTADOR", "PARTIDA", "SUBPARTIDA", "TIPO_DATO",
    "DECIMALES", "TIPO_EXT", "LON_EXT", "TIPO_SAL", "LON_SAL", "ADMITE_NEG", "CONTADOR_ALTERNATIVO",
    "MODALIDAD"};

// Builds the text key shared by the partida index and by booContador, so 27 gives "K_27".
// Collections here are read both by position and by text key; the text form makes sure a number is
// looked up as a key and not as a position.
std::string Clave(int32_t numero) {
    return "K_" + std::to_string(numero);
}

// Turns a null collection into an ObjectNotSet error that the surrounding trap can handle, in
// place of a null dereference. It hands back the very reference it was given, so the result must
// not outlive the argument.
const rt::CollectionPtr& Instancia(const rt::CollectionPtr& p) {
    if (!p) rt::Raise(rt::err::ObjectNotSet);
    return p;
}

// Whether a value may be held by a property of the memory type: exactly the
// type's own kind for the four known types, anything for another type.
bool TipoCoincide(std::string_view tipo, const rt::Variant& valor) {
    // No widening takes place: a Long offered for a "CUR" property is refused even though it would
    // fit. The comparison also depends on case and padding, so "cur" matches none of the four and
    // reaches the last line, where any value passes.
    if (tipo == "CUR") return valor.Type() == rt::VarType::Currency;
    if (tipo == "BOO") return valor.Type() == rt::VarType::Boolean;
    if (tipo == "STR") return valor.Type() == rt::VarType::String;
    if (tipo == "LNG") return valor.Type() == rt::VarType::Long;
    return true;
}

// The action comes without a trailing space, as one is added here. "Intenta recuperar" with
// property P, object O and type LNG gives "Intenta recuperar la propiedad 'P' del objeto 'O' una
// variable que no es del tipo 'LNG'".
std::string TextoTipo(std::string_view accion, std::string_view propiedad, std::string_view objeto,
                      std::string_view tipo) {
    return std::string(accion) + " la propiedad '" + std::string(propiedad) + "' " + "del objeto '" +
           std::string(objeto) + "' " + "una variable que no es del tipo '" + std::string(tipo) + "'";
}

}  // namespace

// Creates every collection up front, so loading can add to them at once. The registry and the
// partida index start empty, while the field, source and order lists are filled here and then
// reused by the queries of the load.
clsgestorObjetos::clsgestorObjetos()
    : m_Objetos(rt::Collection::New()),
      m_Campos(rt::Collection::New()),
      m_Campos_Origen(rt::Collection::New()),
      m_Campos_Orden(rt::Collection::New()),
      m_colOpciones(rt::Collection::New()),
      m_colIndicePartidas(rt::Collection::New()) {
    for (const char* columna : kColumnas) m_Campos->Add(std::string(columna));
    m_Campos_Origen->Add(std::string("OBJETOS"));
    // Property rows are sorted by object and then by ORDEN, so each definition receives its
    // properties in their declared order.
    m_Campos_Orden->Add(std::string("OBJETO"));
    m_Campos_Orden->Add(std::string("ORDEN"));
}

// Shares ownership of the definition, so the caller's pointer keeps it alive by itself. An empty
// registry pointer raises an error here, which callers inside a trap or Preguntar turn into their
// failure value.
std::shared_ptr<clsDefinicionObjeto> clsgestorObjetos::Definicion(std::string_view p_strObjeto) const {
    if (!m_Objetos) rt::Raise(rt::err::ObjectNotSet);
    return m_Objetos->Item(p_strObjeto).As<clsDefinicionObjeto>();
}

// Read-only lookup for the metadata questions: it returns a reference and takes no shared pointer
// for the caller. The reference is good only while m_Objetos still holds the definition, so use it
// within the call and do not store it. An entry of another class raises TypeMismatch.
const clsDefinicionObjeto& clsgestorObjetos::DefinicionDe(std::string_view p_strObjeto) const {
    if (!m_Objetos) rt::Raise(rt::err::ObjectNotSet);
    const auto* definicion = dynamic_cast<const clsDefinicionObjeto*>(m_Objetos->Item(p_strObjeto).Obj().get());
    if (!definicion) rt::Raise(rt::err::TypeMismatch);
    return *definicion;
}

// ---- Load -------------------------------------------------------------------------

bool clsgestorObjetos::booCargarGestorObjetos(const rt::ObjectPtr& p_InterfazAlmacenamiento) {
    std::shared_ptr<InterfazAlmacenamiento> almacen;
    rt::Trap trap("Cargar Gestor Objetos");
    // Accepts a generic object and narrows it to the storage interface. Null and an object without
    // that interface raise different errors, but both leave almacen null, which is what the check
    // after the step relies on before dereferencing it.
    trap.Step([&] {
        if (!p_InterfazAlmacenamiento) rt::Raise(rt::err::ObjectNotSet);
        almacen = std::dynamic_pointer_cast<InterfazAlmacenamiento>(p_InterfazAlmacenamiento);
        if (!almacen) rt::Raise(rt::err::NoSuchMember);
    });
    if (!almacen) return false;
    return booCargarGestorObjetos(*almacen);
}

// Loads in two passes, because a property row can only be stored once the definition it names
// exists. Inside the lambda a return leaves just the step, so correcto carries a refusal out,
// while trap.Ok() covers raised errors; both must hold for success. Nothing is rolled back on
// failure: definitions and index entries added before it stay registered.
bool clsgestorObjetos::booCargarGestorObjetos(InterfazAlmacenamiento& p_InterfazAlmacenamiento) {
    bool correcto = true;
    rt::Trap trap("Cargar Gestor Objetos");
    trap.Step([&] {
        // The object names: one field, ordered by itself.
        rt::CollectionPtr filas = rt::Collection::New();
        rt::CollectionPtr campos = rt::Collection::New();
        // Positions start at 1, so this picks OBJETO. The same one-item collection serves as field
        // list and as sort order in the query below.
        campos->Add(m_Campos->Item(1));
        if (!p_InterfazAlmacenamiento.booRecuperarDatos(campos, m_Campos_Origen, m_colOpciones, campos,
                                                        filas)) {
            correcto = false;
            return;
        }
        // The rows are walked forward and released together.
        for (const rt::Variant& fila : *filas) {
            // Every row of this first query becomes one definition, with the name in its single
            // column as the key.
            if (!booCrearDefinicionObjeto(rt::CStr(fila.Col()->Item(1)))) {
                correcto = false;
                return;
            }
        }

        // The property rows, by object and order.
        filas = rt::Collection::New();
        if (!p_InterfazAlmacenamiento.booRecuperarDatos(m_Campos, m_Campos_Origen, m_colOpciones,
                                                        m_Campos_Orden, filas)) {
            correcto = false;
            return;
        }
        for (const rt::Variant& f : *filas) {
            const rt::CollectionPtr fila = f.Col();
            // Finds the definition made in the first pass; a property row whose object was not
            // registered there raises an error and ends the load.
            const auto definicion = Definicion(rt::CStr(fila->Item(colOBJETO)));
            if (!definicion->booCargarPropiedad(fila)) {
                correcto = false;
                return;
            }
            const std::string propiedad = rt::CStr(fila->Item(colCAMPO));
            // Runs after booCargarPropiedad because the partida number is asked of the definition,
            // which knows the property only once its row has been loaded.
            if (!booAgregarIndice(definicion->lngPartida(propiedad), definicion->strNombre(), propiedad)) {
                correcto = false;
                return;
            }
        }
    });
    return correcto && trap.Ok();
}

bool clsgestorObjetos::booCrearDefinicionObjeto(std::string_view p_strObjeto) {
    rt::Trap trap("Crear Definicion Objeto");
    trap.Step([&] {
        auto definicion = std::make_shared<clsDefinicionObjeto>();
        definicion->strNombre(p_strObjeto);
        // The name is set on the definition and also used as its key, so a lookup by name and
        // strNombre() agree.
        m_Objetos->Add(definicion, p_strObjeto);
    });
    return trap.Ok();
}

// Records which object and property own a partida number. The key holds the number alone, so
// numbers must be unique across all objects, not just within one: if two objects both use 27, the
// second finds "K_27" taken, a message appears, and false stops the load.
bool clsgestorObjetos::booAgregarIndice(int32_t p_lngPartida, std::string_view p_strObjeto,
                                        std::string_view p_strPropiedad) {
    bool correcto = true;
    rt::Trap trap("Agregar Indice");
    trap.Step([&] {
        // Zero means the property has no partida. It is left out of the index and counts as
        // success; otherwise the second property without a number would be reported as a
        // duplicate.
        if (p_lngPartida == 0) return;
        const std::string clave = Clave(p_lngPartida);
        if (m_colIndicePartidas->Contains(clave)) {
            rt::MsgBox(
                "Hay dos propiedades con el mismo número de partida '" + std::to_string(p_lngPartida) + "'",
                rt::vbInformation, "Agregar Indice");
            correcto = false;
            return;
        }
        // The entry's keys OBJETO and PROPIEDAD are the ones booObtenerObjetoyPropiedadPorPartida
        // reads back, so a change of name has to be made in both places.
        rt::CollectionPtr entrada = rt::Collection::New();
        entrada->Add(std::string(p_strObjeto), "OBJETO");
        entrada->Add(std::string(p_strPropiedad), "PROPIEDAD");
        entrada->Add(p_lngPartida, "PARTIDA");
        m_colIndicePartidas->Add(entrada, clave);
    });
    return correcto && trap.Ok();
}

// ---- Metadata ----------------------------------------------------------------------

namespace {
// Looks the definition up (a box titled `titulo` when the object is not
// registered) and asks it.
template <class R, class Gestor, class F>
R Preguntar(const Gestor& gestor, const char* titulo, R neutro, F&& pregunta) {
    // Catches whatever the question raises, both an unknown object and an error from the
    // definition itself, and answers with neutro after showing the box. A caller therefore cannot
    // tell a failed lengthy lookup from a real 0, false or blank by the result alone.
    try {
        return pregunta();
    } catch (...) {
        rt::ShowErrorBox(titulo);
        return neutro;
    }
}
}  // namespace

// Generates one forwarding method per line below. The name in miembro is used twice, for the
// method of this class and for the one called on the definition, so both classes must spell it
// alike.
#define DPX_PREGUNTA(tipo, miembro, titulo, neutro)                                                         \
    tipo clsgestorObjetos::miembro(std::string_view p_strObjeto, std::string_view p_strPropiedad) {         \
        return Preguntar<tipo>(*this, titulo, neutro,                                                       \
                               [&]() -> tipo { return DefinicionDe(p_strObjeto).miembro(p_strPropiedad); }); \
    }

DPX_PREGUNTA(std::string, strTipoMemoria, "Tipo", std::string())
DPX_PREGUNTA(std::string, strTipoExterno, "Tipo externo", std::string())
DPX_PREGUNTA(std::string, strTipoSalida, "Tipo salida", std::string())
DPX_PREGUNTA(std::string, strModalidad, "Modalidad", std::string())
DPX_PREGUNTA(std::string, strTag, "TAG", std::string())
DPX_PREGUNTA(std::string, strTipoDato, "Tipo Dato", std::string())
DPX_PREGUNTA(int32_t, lngNumero, "Numero", 0)
DPX_PREGUNTA(int32_t, lngLongitudExterna, "Longitud externa", 0)
DPX_PREGUNTA(int32_t, lngLongitudSalida, "Longitud salida", 0)
DPX_PREGUNTA(int32_t, lngContador, "Contador", 0)
DPX_PREGUNTA(int32_t, lngContadorAlternativo, "Contador", 0)
DPX_PREGUNTA(int32_t, lngPartida, "Partida", 0)
DPX_PREGUNTA(int32_t, intDecimales, "Decimales", 0)
DPX_PREGUNTA(bool, booSubPartida, "SubPartida", false)
DPX_PREGUNTA(bool, booAdmiteNegativo, "Comprobar Admite Negativos", false)
#undef DPX_PREGUNTA

bool clsgestorObjetos::booTipoYLongitud(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                        std::string& p_strTipo, int32_t& p_lngLongitud) const {
    // Unlike the generated questions, this one shows no box: an unknown object or property that
    // raises an error is just false, so callers can use it to probe.
    try {
        return DefinicionDe(p_strObjeto).booTipoYLongitud(p_strPropiedad, p_strTipo, p_lngLongitud);
    } catch (...) {
        return false;
    }
}

rt::Variant clsgestorObjetos::varValorDefecto(std::string_view p_strObjeto, std::string_view p_strPropiedad) {
    // On failure the answer is a Variant that holds a string, not an Empty one, so code that tests
    // for Empty will not notice the failure.
    return Preguntar<rt::Variant>(*this, "Valor Por defecto de una Propiedad", rt::Variant(std::string()),
                                  [&] { return Definicion(p_strObjeto)->varValorDefecto(p_strPropiedad); });
}

std::string clsgestorObjetos::strDescripcion(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                             std::string_view p_strIdioma) {
    return Preguntar<std::string>(*this, "Obtener Descripción", std::string(), [&] {
        return Definicion(p_strObjeto)->strDescripcion(p_strPropiedad, p_strIdioma);
    });
}

// Tells whether a property has a counter and, if so, gives its key: counter 5 yields true and
// "K_5". With counter 0 the result is false and p_strKey keeps what the caller had in it. An
// unknown object ends the same way, since lngContador shows its box and answers 0.
bool clsgestorObjetos::booContador(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                   const rt::CollectionPtr& p_Objeto, std::string& p_strKey) {
    bool resultado = false;
    rt::Trap trap("Campo con contador");
    trap.Step([&] {
        const int32_t contador = lngContador(p_strObjeto, p_strPropiedad);
        if (contador == 0) return;
        p_strKey = Clave(contador);
        resultado = true;
    });
    return resultado;
}

void clsgestorObjetos::ObtenerListaPropiedades(std::string_view p_strObjeto, rt::CollectionPtr& p_Lista) {
    rt::Trap trap("Obtener Lista Propiedades");
    trap.Step([&] { Definicion(p_strObjeto)->ObtenerListaPropiedades(p_Lista); });
}

bool clsgestorObjetos::booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, std::string& p_strObjeto,
                                                            std::string& p_strPropiedad) {
    // Both outputs are cleared before the lookup, so an unknown number never leaves an earlier
    // answer in the caller's variables.
    p_strObjeto.clear();
    p_strPropiedad.clear();
    bool encontrado = false;
    rt::Trap trap("Obtener Objeto y Propiedad");
    trap.Quiet([&] {
        const std::string clave = Clave(p_lngPartida);
        if (!m_colIndicePartidas->Contains(clave)) return;
        const rt::CollectionPtr entrada = m_colIndicePartidas->Col(clave);
        // Both texts are read into locals first and handed over together. If the second read
        // fails, the caller gets two blanks and not an object without its property.
        const std::string objeto = rt::CStr(entrada->Item("OBJETO"));
        const std::string propiedad = rt::CStr(entrada->Item("PROPIEDAD"));
        p_strObjeto = objeto;
        p_strPropiedad = propiedad;
        encontrado = true;
    });
    return encontrado;
}

// Asks the index without creating anything or showing a message. Number 0 is not found, as
// booAgregarIndice leaves it out.
bool clsgestorObjetos::booExisteNumeroPartida(int32_t p_lngPartida) {
    return m_colIndicePartidas && m_colIndicePartidas->Contains(Clave(p_lngPartida));
}

// ---- Versions ---------------------------------------------------------------------------

int16_t clsgestorObjetos::VersionMajor() const {
    return detail::VersionDeLaBiblioteca().major;
}
int16_t clsgestorObjetos::VersionMinor() const {
    return detail::VersionDeLaBiblioteca().minor;
}
int16_t clsgestorObjetos::VersionRevision() const {
    return detail::VersionDeLaBiblioteca().revision;
}
std::string clsgestorObjetos::VersionPath() const {
    Dl_info info{};
    // dladdr finds the loaded module that contains the given address, so passing a function of
    // this library yields the library's own file and not the main program's. It returns 0 when no
    // module matches. A file name such as "/opt/app/libx.so" gives "/opt/app".
    if (dladdr(reinterpret_cast<void*>(&detail::VersionDeLaBiblioteca), &info) == 0 || !info.dli_fname)
        return "";
    return std::filesystem::path(info.dli_fname).parent_path().string();
}

// ---- Instances ----------------------------------------------------------------------------

bool clsgestorObjetos::booCrearObjeto(std::string_view p_strObjeto, rt::CollectionPtr& p_Objeto) {
    bool resultado = false;
    rt::Trap trap("Crear Objeto");
    trap.Step([&] { resultado = Definicion(p_strObjeto)->booCrearObjeto(p_Objeto); });
    return resultado;
}

// Checks the value against the memory type in the definition; the null pointer passed on is what
// asks for that.
bool clsgestorObjetos::AsignarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                    const rt::Variant& p_valor, rt::CollectionPtr& p_Objeto) {
    return Asignar(p_strObjeto, p_strPropiedad, p_valor, p_Objeto, nullptr);
}

// Checks the value against the type the caller names, and the definition is not consulted. The
// stored value can therefore be of another kind than the definition states.
bool clsgestorObjetos::AsignarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                    const rt::Variant& p_valor, rt::CollectionPtr& p_Objeto,
                                    std::string_view p_strTipoMemoria) {
    return Asignar(p_strObjeto, p_strPropiedad, p_valor, p_Objeto, &p_strTipoMemoria);
}

// Common path of both AsignarValor forms. A pointer is used for the type so that "not given" stays
// distinct from any text the caller might give. The value is replaced only after the property has
// been found and the type accepted, so a refused assignment leaves the instance as it was.
bool clsgestorObjetos::Asignar(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                               const rt::Variant& p_valor, rt::CollectionPtr& p_Objeto,
                               const std::string_view* p_strTipoMemoria) {
    bool asignado = false;
    rt::Trap trap("Asignar Valor");
    trap.Step([&] {
        Instancia(p_Objeto)->Item(p_strPropiedad);  // the instance must hold the property
        const std::string tipo = p_strTipoMemoria ? std::string(*p_strTipoMemoria)
                                                  : DefinicionDe(p_strObjeto).strTipoMemoria(p_strPropiedad);
        if (!TipoCoincide(tipo, p_valor)) {
            rt::MsgBox(TextoTipo("Intenta asignar a", p_strPropiedad, p_strObjeto, tipo), rt::vbInformation,
                       "Asignar Valor");
            return;
        }
        p_Objeto->ReplaceAtEnd(p_strPropiedad, p_valor);
        asignado = true;
    });
    return asignado;
}

// p_valor is both input and output: the kind of value it holds on entry must match the property's
// memory type, so a caller reading a "LNG" property has to pass in a Variant already holding a
// Long. On success it receives what the instance holds, whose kind is not checked again. When the
// type is refused or the property is missing, it keeps its entry value.
bool clsgestorObjetos::RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                      rt::Variant& p_valor, const rt::CollectionPtr& p_Objeto) {
    bool recuperado = false;
    rt::Trap trap("Recuperar Valor");
    trap.Step([&] {
        const std::string tipo = Definicion(p_strObjeto)->strTipoMemoria(p_strPropiedad);
        if (!TipoCoincide(tipo, p_valor)) {
            rt::MsgBox(TextoTipo("Intenta recuperar", p_strPropiedad, p_strObjeto, tipo), rt::vbInformation,
                       "Recuperar Valor");
            return;
        }
        p_valor = Instancia(p_Objeto)->Item(p_strPropiedad);
        recuperado = true;
    });
    return recuperado;
}

namespace {
// A typed variable read through a holder of its type; a value of a property
// of another memory type is converted as an assignment to the variable would.
template <class T, class Convertir>
bool RecuperarEn(clsgestorObjetos& gestor, std::string_view objeto, std::string_view propiedad, T& variable,
                 const rt::CollectionPtr& instancia, Convertir convertir) {
    // Building the holder from the variable gives it the kind that RecuperarValor compares with
    // the property's type, so reading a "CUR" property into an int32_t is refused. Conversion
    // matters when the stored value differs from the declared type, for example a string put in a
    // "LNG" property through the AsignarValor that names its own type.
    rt::Variant holder(variable);
    if (!gestor.RecuperarValor(objeto, propiedad, holder, instancia)) return false;
    rt::Trap trap("Recuperar Valor");
    return trap.Step([&] { variable = convertir(holder); });
}
}  // namespace

bool clsgestorObjetos::RecuperarValor(std::string_view o, std::string_view p, std::string& v,
                                      const rt::CollectionPtr& i) {
    return RecuperarEn(*this, o, p, v, i, [](const rt::Variant& h) { return h.ToStr(); });
}
bool clsgestorObjetos::RecuperarValor(std::string_view o, std::string_view p, int32_t& v,
                                      const rt::CollectionPtr& i) {
    return RecuperarEn(*this, o, p, v, i, [](const rt::Variant& h) { return h.ToLng(); });
}
bool clsgestorObjetos::RecuperarValor(std::string_view o, std::string_view p, rt::Currency& v,
                                      const rt::CollectionPtr& i) {
    return RecuperarEn(*this, o, p, v, i, [](const rt::Variant& h) { return h.ToCur(); });
}
bool clsgestorObjetos::RecuperarValor(std::string_view o, std::string_view p, bool& v,
                                      const rt::CollectionPtr& i) {
    return RecuperarEn(*this, o, p, v, i, [](const rt::Variant& h) { return h.ToBool(); });
}

// Empty means zero for "CUR" and "LNG", and nothing but blanks for "STR". A "BOO" property is
// never empty, because false is a valid answer, and an unknown type shows a message and counts as
// not empty.
bool clsgestorObjetos::booVacio(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                const rt::CollectionPtr& p_Objeto) {
    bool vacio = false;
    rt::Trap trap("Comprobar campo vacío");
    trap.Step([&] {
        rt::CollectionPtr instancia = p_Objeto;
        const std::string tipo = strTipoMemoria(p_strObjeto, p_strPropiedad);
        if (tipo == "CUR") {
            rt::Currency valor;
            RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia);
            vacio = valor.IsZero();
        } else if (tipo == "LNG") {
            // RecuperarValor leaves this 0 in place when it cannot read the property, so a value
            // missing from the instance counts as empty, just like a stored 0.
            int32_t valor = 0;
            RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia);
            vacio = valor == 0;
        } else if (tipo == "BOO") {
            vacio = false;
        } else if (tipo == "STR") {
            std::string valor;
            RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia);
            vacio = rt::Trim(valor).empty();
        } else {
            rt::MsgBox("La propiedad '" + std::string(p_strPropiedad) + "' del objeto '" +
                           std::string(p_strObjeto) + "' tiene un tipo desconocido '" + tipo + "'",
                       rt::vbInformation, "Gestor de Objetos");
            vacio = false;
        }
    });
    return trap.Ok() && vacio;
}

// True means the error exists: the property is mandatory and has no value. A mandatory "STR"
// property holding three blanks is trimmed to nothing and gives true; an optional one gives false
// without its value being looked at.
bool clsgestorObjetos::booErrorDatoObligatorio(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                               const rt::CollectionPtr& p_Objeto) {
    bool error = false;
    rt::Trap trap("Comprobar campo vacío");
    trap.Step([&] {
        if (Definicion(p_strObjeto)->booObligatorio(p_strPropiedad))
            error = booVacio(p_strObjeto, p_strPropiedad, p_Objeto);
    });
    return error;
}

rt::Variant clsgestorObjetos::ListaValores(std::string_view p_strObjeto, const rt::CollectionPtr& p_Valores,
                                           rt::CollectionPtr& p_Lista, std::string_view p_strIdioma) {
    rt::Trap trap("Lista Valores");
    std::shared_ptr<clsDefinicionObjeto> definicion;
    // The list is emptied before the definition is looked up, so an unknown object leaves an empty
    // list and not the records of an earlier call.
    trap.Step([&] { Instancia(p_Lista)->Clear(); });
    trap.Then([&] { definicion = Definicion(p_strObjeto); });
    if (!definicion) return rt::Variant();
    const int32_t n = definicion->Propiedades()->Count();
    // Positions start at 1. The upper limit is there because strPropiedad takes an int16_t, whose
    // largest value is 32767; the counter itself is wider, so it can step past that limit and end
    // the loop.
    for (int32_t i = 1; i <= n && i <= 32767; ++i) {
        trap.Step([&] {
            const std::string propiedad = definicion->strPropiedad(static_cast<int16_t>(i));
            const std::string valor = rt::Trim(rt::CStr(Instancia(p_Valores)->Item(propiedad)));
            const std::string descripcion = definicion->strDescripcion(propiedad, p_strIdioma);
            // The record is built once all three texts are known and joins the list last, so a
            // property that fails on the way leaves no half-filled record. The results go out
            // through p_Lista; the returned Variant is always empty.
            rt::CollectionPtr registro = rt::Collection::New();
            registro->Add(propiedad, "PROPIEDAD");
            registro->Add(descripcion, "DESCRIPCION");
            registro->Add(valor, "VALOR");
            p_Lista->Add(registro);
        });
    }
    return rt::Variant();
}

void clsgestorObjetos::MostrarValoresObjeto(std::string_view p_strRuta, const rt::CollectionPtr& p_Valores,
                                            std::string_view p_strObjeto) {
    // The dump holds taxpayer data: a private file, created anew, never
    // written through a link planted at its name.
    std::optional<WMZ_FIC::FicheroPrivado> fichero;
    try {
        // Creation happens inside the try while the optional keeps the file open beyond it. If the
        // file cannot be created, the method ends here without a message.
        fichero.emplace(WMZ_FIC::FicheroPrivado::Crear(std::string(p_strRuta) + "\\DPX_" +
                                                       std::string(p_strObjeto) + ".TXT"));
    } catch (...) {
        return;
    }
    rt::CollectionPtr propiedades = rt::Collection::New();
    ObtenerListaPropiedades(p_strObjeto, propiedades);
    try {
        for (const rt::Variant& nombre : *propiedades) {
            const std::string propiedad = rt::CStr(nombre);
            // One line per property, as in "IMPORTE=0". Lines written before a failure remain in
            // the file, which is still closed below.
            fichero->PrintLine(propiedad + "=" + rt::CStr(Instancia(p_Valores)->Item(propiedad)));
        }
    } catch (...) {
        // The first failure ends the file; nothing is shown.
    }
    try {
        fichero->Close();
    } catch (...) {
    }
}

// ---- Value tables ------------------------------------------------------------------------

bool clsgestorObjetos::booObtenerMAC_IMP(const rt::CollectionPtr& p_ValoresObjeto,
                                         std::string_view p_strNombreObjeto, rt::CollectionPtr& p_MAC_IMP,
                                         bool p_booUtilizarContadorAlternativo) {
    bool resultado = false;
    rt::Trap trap("Obtener MAC_IMP");
    trap.Step([&] {
        resultado = Definicion(p_strNombreObjeto)
                        ->booObtenerMAC_IMP(p_ValoresObjeto, p_MAC_IMP, p_booUtilizarContadorAlternativo);
    });
    return resultado;
}

bool clsgestorObjetos::booObtenerMAC_FIC(const rt::CollectionPtr& p_ValoresObjeto,
                                         std::string_view p_strNombreObjeto, rt::CollectionPtr& p_MAC_FIC,
                                         const rt::Variant& p_booUtilizarContadorAlternativo) {
    bool resultado = false;
    rt::Trap trap("Obtener MAC_FIC");
    trap.Step([&] {
        const auto definicion = Definicion(p_strNombreObjeto);
        // The flag is an optional argument carried in a Variant: Empty means it was not given and
        // counts as false. The conversion sits inside the step, so a value that cannot become a
        // boolean makes the method return false.
        const bool alternativo =
            !p_booUtilizarContadorAlternativo.IsEmpty() && rt::CBool(p_booUtilizarContadorAlternativo);
        resultado = definicion->booObtenerMAC_FIC(p_ValoresObjeto, p_MAC_FIC, alternativo);
    });
    return resultado;
}

bool clsgestorObjetos::booObtenerTablaPartidas(const rt::CollectionPtr& p_ValoresObjeto,
                                               std::string_view p_strNombreObjeto,
                                               rt::CollectionPtr& p_TablaPartidas, bool p_booTexto) {
    bool resultado = false;
    rt::Trap trap("Obtener Tabla de Partidas");
    trap.Step([&] {
        resultado = Definicion(p_strNombreObjeto)
                        ->booObtenerTablaPartidas(p_ValoresObjeto, p_TablaPartidas, p_booTexto);
    });
    return resultado;
}

// ---- Copies ----------------------------------------------------------------------------------

bool clsgestorObjetos::booCopiarObjeto(std::string_view p_strObjeto, const rt::CollectionPtr& p_ObjOrigen,
                                       rt::CollectionPtr& p_objDestino) {
    rt::Trap trap("Copiar Objeto");
    // Source and destination must be different collections, since clearing the destination comes
    // first and would also wipe the values to copy. It also means that a copy that fails later
    // does not keep the destination's old contents.
    if (!trap.Step([&] { Instancia(p_objDestino)->Clear(); })) return false;
    std::shared_ptr<clsDefinicionObjeto> definicion;
    if (!trap.Step([&] { definicion = Definicion(p_strObjeto); })) {
        rt::MsgBox("No se encuentra el objeto '" + std::string(p_strObjeto) + "' en la lista de objetos.",
                   rt::vbOKOnly);
        return false;
    }
    trap.Step([&] {
        // The destination needs its properties before the loop, because AsignarValor refuses a
        // property the instance does not hold.
        if (!definicion->booCrearObjeto(p_objDestino)) trap.Fail();
        rt::CollectionPtr propiedades = rt::Collection::New();
        definicion->ObtenerListaPropiedades(propiedades);
        for (const rt::Variant& nombre : *propiedades) {
            const std::string propiedad = rt::CStr(nombre);
            const std::string tipo = rt::UCase(rt::Trim(definicion->strTipoMemoria(propiedad)));
            // The value gets a default of the right kind before the read, because RecuperarValor
            // compares the kind it is given with the property's type; an Empty Variant would be
            // refused for "LNG", "CUR", "BOO" and "STR".
            rt::Variant valor;
            if (tipo == "LNG") {
                valor = int32_t(0);
            } else if (tipo == "CUR") {
                valor = rt::Currency();
            } else if (tipo == "BOO") {
                valor = false;
            } else if (tipo == "STR") {
                valor = std::string();
            } else {
                rt::MsgBox("La propiedad '" + propiedad + "' del objeto '" + std::string(p_strObjeto) +
                               "' tiene un tipo no tratable '" + tipo + "'.",
                           rt::vbInformation, "Copiar Objeto");
                // Marks the copy as failed but goes on with the next property, so the remaining
                // ones are still copied and each untreatable type gets its own message. The final
                // trap.Ok() then returns false.
                trap.Fail();
                continue;
            }
            // What the source lacks keeps its default in the copy.
            if (RecuperarValor(p_strObjeto, propiedad, valor, p_ObjOrigen))
                AsignarValor(p_strObjeto, propiedad, valor, p_objDestino);
        }
    });
    return trap.Ok();
}

// Copies one object between two collections that hold instances keyed by object name. The copy is
// independent of the source instance and enters the destination under the same key.
bool clsgestorObjetos::booAgregarObjeto_Col(std::string_view p_strObjeto,
                                            const rt::CollectionPtr& p_colObjetosOrigen,
                                            rt::CollectionPtr& p_colObjetosDestino) {
    const std::string objeto(p_strObjeto);
    rt::Trap trap("Agregar Objeto");
    rt::CollectionPtr origen;
    if (!trap.Step([&] { origen = Instancia(p_colObjetosOrigen)->Item(objeto).Col(); })) {
        rt::MsgBox("No se encuentra el objeto '" + objeto + "' en la colección origen de objetos." +
                       std::string(rt::vbCrLf) +
                       "Compruebe que lo ha insertado con la clave correspondiente: '" + objeto + "'",
                   rt::vbInformation, "Agregar Objeto");
        return false;
    }
    // The copy is filled apart from the destination collection, which is touched only once
    // everything has been copied. It must exist beforehand, as booCopiarObjeto raises an error on
    // a null destination.
    rt::CollectionPtr copia = rt::Collection::New();
    // A copy that failed is not added, and the caller learns of it.
    if (!booCopiarObjeto(objeto, origen, copia)) return false;
    if (!trap.Step([&] { Instancia(p_colObjetosDestino)->Add(copia, objeto); })) {
        rt::MsgBox("No se puedo agregar el objeto '" + objeto + "' a la colección destino de objetos." +
                       std::string(rt::vbCrLf) + "Compruebe que no le ha agregado antes.",
                   rt::vbInformation, "Agregar Objeto");
        return false;
    }
    return true;
}

}  // namespace gobj
