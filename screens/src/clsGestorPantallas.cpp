/*
 * Loads the formats, the interfaces and the definitions of the screens from storage into memory,
 * and serves the formats and field keys afterwards. The three loaders share CargarTabla, which
 * reads the rows and passes them to the loader's own row function. Formats go first, because each
 * interface row is checked against them, and a failed table stops the ones after it. Rows of one
 * screen must arrive together, since a change of screen name is what starts a new object.
 */
#include "gespan/clsGestorPantallas.h"

#include <functional>

#include "gespan/clsDefinicionPantalla.h"
#include "gespan/clsInterfazPantalla.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gespan {

namespace {

rt::CollectionPtr Lista(std::initializer_list<const char*> textos) {
    rt::CollectionPtr lista = rt::Collection::New();
    for (const char* t : textos) lista->Add(std::string(t));
    return lista;
}

// The common frame of the three loaders: empties the target, reads the
// table's rows through the storage and hands each row, first to last, to
// `p_Fila` until one fails. A failure shows the loader's box, unless the step
// that failed has shown its own (it then answers false).
bool CargarTabla(const char* p_strTitulo, rt::CollectionPtr& p_Col, rt::CollectionPtr& p_Campos,
                 rt::CollectionPtr& p_Tablas, rt::CollectionPtr& p_CamposOrdenacion,
                 rt::CollectionPtr& p_Opciones, gobj::InterfazAlmacenamiento* p_Almacen,
                 const std::function<bool(const rt::CollectionPtr&)>& p_Fila) {
    rt::Trap trap(p_strTitulo);
    rt::CollectionPtr filas = rt::Collection::New();
    bool correcto = false;
    trap.Step([&] {
        // The four collections are checked before anything is cleared, so a null one leaves the
        // target as it was. After that the old content is gone: if the storage is null or the
        // reading fails, the target stays empty or holds just the rows added so far.
        if (!p_Col || !p_Campos || !p_Tablas || !p_CamposOrdenacion) rt::Raise(rt::err::ObjectNotSet);
        p_Col->Clear();
        if (!p_Almacen) rt::Raise(rt::err::NoSuchMember);
        // A false answer from the storage ends the load without raising, and `correcto` stays
        // false.
        if (!p_Almacen->booRecuperarDatos(p_Campos, p_Tablas, p_Opciones, p_CamposOrdenacion, filas)) return;
        for (const rt::Variant& fila : *filas)
            if (!p_Fila(fila.Col())) return;
        correcto = true;
    });
    // Releases the list of rows. A row that a screen object has stored lives on through that
    // object's own pointer.
    filas.reset();
    // Both tests are needed: `correcto` covers a refusal that raised nothing, the trap covers the
    // errors.
    return correcto && trap.Ok();
}

std::string Valor(const rt::CollectionPtr& fila, int32_t posicion) {
    return rt::CStr(fila->Item(posicion));
}

// A row value read in place: the storage gives texts, anything else is
// converted into `copia`.
const std::string& Texto(const rt::CollectionPtr& fila, int32_t posicion, std::string& copia) {
    // The result refers to the row or to `copia`, so both must outlive its use. Values needed at
    // the same time must each have their own `copia`, or the second conversion would overwrite the
    // first.
    const rt::Variant& v = fila->Item(posicion);
    if (v.IsString()) return v.Str();
    copia = rt::CStr(v);
    return copia;
}

// Strips spaces only, not tabs, and returns a view into the argument without copying. For "  AB "
// the ends are at 2 and 3, so the length is 3 - 2 + 1 = 2.
std::string_view SinBlancos(std::string_view s) {
    const size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos) return {};
    return s.substr(i, s.find_last_not_of(' ') - i + 1);
}

}  // namespace

// The order of the field names matters. Interface and definition rows are read by position through
// the ci and cd constants, and format values are paired with the name at the same position.
// Ordering by PANTALLA first is what brings the rows of a screen together. A new column therefore
// needs its position checked wherever rows are read.
clsGestorPantallas::clsGestorPantallas()
    : m_Interfaces(rt::Collection::New()),
      m_Interfaces_Campos(Lista(
          {"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE", "TIPOCONTROL", "FORMATO", "ALINEACION"})),
      m_Interfaces_CamposOrdenacion(Lista({"PANTALLA", "CONTROL", "INDICE"})),
      m_Interfaces_Tablas(Lista({"INTERFACES_PAN"})),
      m_Definiciones(rt::Collection::New()),
      m_Definiciones_Campos(Lista({"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"})),
      m_Definiciones_CamposOrdenacion(Lista({"PANTALLA", "CONTROL", "INDICE"})),
      m_Definiciones_Tablas(Lista({"DEFINICIONES_PAN"})),
      m_Formatos(rt::Collection::New()),
      m_Formatos_Campos(Lista({"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD",
                               "DECIMALES", "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO",
                               "PUNTO_COMA", "CUALQUIER_CARACTER", "ALFABETICOS", "DIGITOS", "ESPACIOS",
                               "OTROS_CARACTERES", "PROHIBIDOS"})),
      m_Formatos_CamposOrdenacion(Lista({"FORMATO"})),
      m_Formatos_Tablas(Lista({"INTERFACES_PAN_FORMATOS"})),
      colOpciones(rt::Collection::New()) {}

bool clsGestorPantallas::booCargarGestorPantallas(gobj::InterfazAlmacenamiento& p_InterfazAlmacenamiento) {
    return booCargarTodo(&p_InterfazAlmacenamiento);
}

bool clsGestorPantallas::booCargarGestorPantallas(const rt::ObjectPtr& p_InterfazAlmacenamiento) {
    // The cast gives null for an empty pointer or an object that is not a storage; CargarTabla
    // then raises on it, and the load answers false.
    return booCargarTodo(dynamic_cast<Almacen*>(p_InterfazAlmacenamiento.get()));
}

bool clsGestorPantallas::booCargarTodo(Almacen* p_Almacen) {
    bool correcto = false;
    rt::Trap trap("Cargar Gestor Pantallas");
    trap.Step([&] {
        // Forgetting the names already reported lets a format that is still absent after a reload
        // be reported again.
        m_FormatosAvisados.clear();
        // The && chain keeps the order and stops at the first false, so the later tables are then
        // neither cleared nor read.
        correcto = booCargarFormatos(m_Formatos, m_Formatos_Campos, m_Formatos_Tablas,
                                     m_Formatos_CamposOrdenacion, p_Almacen) &&
                   booCargarInterfaces(m_Interfaces, m_Interfaces_Campos, m_Interfaces_Tablas,
                                       m_Interfaces_CamposOrdenacion, p_Almacen) &&
                   booCargarDefiniciones(m_Definiciones, m_Definiciones_Campos, m_Definiciones_Tablas,
                                         m_Definiciones_CamposOrdenacion, p_Almacen);
    });
    return correcto;
}

bool clsGestorPantallas::booCargarFormatos(rt::CollectionPtr& p_Col, rt::CollectionPtr& p_Campos,
                                           rt::CollectionPtr& p_Tablas, rt::CollectionPtr& p_CamposOrdenacion,
                                           Almacen* p_InterfazAlmacenamiento) {
    return CargarTabla("Cargar Formatos", p_Col, p_Campos, p_Tablas, p_CamposOrdenacion, colOpciones,
                       p_InterfazAlmacenamiento, [&](const rt::CollectionPtr& fila) {
                           auto formato = std::make_shared<clsFormato>();
                           rt::CollectionPtr valores = rt::Collection::New();
                           // Gives the values their column names, as booCargar looks them up by
                           // name: the fifth value is stored under "LONGITUD".
                           for (int32_t i = 1; i <= p_Campos->Count(); ++i)
                               valores->Add(fila->Item(i), rt::CStr(p_Campos->Item(i)));
                           formato->booCargar(valores);
                           valores.reset();
                           // Must follow booCargar, which sets the trimmed upper-case name used as
                           // the key here.
                           p_Col->Add(rt::ObjectPtr(formato), formato->strFormato);
                           return true;
                       });
}

bool clsGestorPantallas::booCargarInterfaces(rt::CollectionPtr& p_Col, rt::CollectionPtr& p_Campos,
                                             rt::CollectionPtr& p_Tablas,
                                             rt::CollectionPtr& p_CamposOrdenacion,
                                             Almacen* p_InterfazAlmacenamiento) {
    // Declared outside the row function so that the current screen carries over from one row to
    // the next.
    std::shared_ptr<clsInterfazPantalla> actual;
    return CargarTabla(
        "Cargar Interfaces", p_Col, p_Campos, p_Tablas, p_CamposOrdenacion, colOpciones,
        p_InterfazAlmacenamiento, [&](const rt::CollectionPtr& fila) {
            std::string copia;
            const std::string& pantalla = Texto(fila, ciPANTALLA, copia);
            // Rows for A, A, B make two objects: the first A and the B each start one, and the
            // second A joins the object already open. The names are compared exactly, blanks and
            // case included.
            if (!actual || actual->strPantalla != pantalla) {
                actual = std::make_shared<clsInterfazPantalla>();
                // Unlike shared_from_this, this gives an empty pointer instead of throwing when
                // the manager is not owned by a shared_ptr.
                actual->GestorPantallas =
                    std::static_pointer_cast<const clsGestorPantallas>(weak_from_this().lock());
                actual->strPantalla = pantalla;
                // The object joins the collection before it has any controls; the rows that follow
                // reach it through `actual`. Its name is set earlier because booAgregarElemento
                // asks for the key at this moment.
                if (!booAgregarElemento(p_Col, actual)) return false;
            }
            std::string copiaFormato;
            const std::string& formato = Texto(fila, ciFORMATO, copiaFormato);
            // An undefined format is only reported; the control is still added and the load goes
            // on. A blank format raises no box.
            if (!booExisteFormato(formato)) {
                rt::MsgBox("Error en el control '" + Valor(fila, ciCONTROL) + "(" + Valor(fila, ciINDICE) +
                               ") de la pantalla '" + pantalla + ": Su formato '" + formato +
                               "' no está definido en la tabla INTERFACES_PAN_FORMATOS.",
                           rt::vbInformation, "Cargar Interfaces");
            }
            std::string copiaObjeto, copiaPropiedad;
            // The row itself is stored, under its object and property, so a field can be found by
            // that key without walking the controls.
            actual->Controles->Add(rt::ObjectPtr(fila),
                                   strClaveCampoInterfaz(Texto(fila, ciOBJETO, copiaObjeto),
                                                         Texto(fila, ciPROPIEDAD, copiaPropiedad)));
            return true;
        });
}

bool clsGestorPantallas::booCargarDefiniciones(rt::CollectionPtr& p_Col, rt::CollectionPtr& p_Campos,
                                               rt::CollectionPtr& p_Tablas,
                                               rt::CollectionPtr& p_CamposOrdenacion,
                                               Almacen* p_InterfazAlmacenamiento) {
    std::shared_ptr<clsDefinicionPantalla> actual;
    return CargarTabla("Cargar Definiciones", p_Col, p_Campos, p_Tablas, p_CamposOrdenacion, colOpciones,
                       p_InterfazAlmacenamiento, [&](const rt::CollectionPtr& fila) {
                           std::string copia;
                           const std::string& pantalla = Texto(fila, cdPANTALLA, copia);
                           if (!actual || actual->strPantalla != pantalla) {
                               actual = std::make_shared<clsDefinicionPantalla>();
                               actual->strPantalla = pantalla;
                               if (!booAgregarElemento(p_Col, actual)) return false;
                           }
                           // Added without a key: booInicializarPantalla walks these rows by
                           // position.
                           actual->Controles->Add(rt::ObjectPtr(fila));
                           return true;
                       });
}

// Traps its own errors and answers false, so that the loader can stop without the error reaching
// the trap of CargarTabla.
bool clsGestorPantallas::booAgregarElemento(rt::CollectionPtr& p_Col, const rt::ObjectPtr& p_Elem) {
    rt::Trap trap("Agregar elemento");
    trap.Step([&] {
        std::string clave;
        // The type decides where the key comes from. A null element fails both casts and raises
        // like an unknown type.
        if (auto interfaz = std::dynamic_pointer_cast<clsInterfazPantalla>(p_Elem)) {
            clave = interfaz->strKey();
        } else if (auto definicion = std::dynamic_pointer_cast<clsDefinicionPantalla>(p_Elem)) {
            clave = definicion->strKey();
        } else {
            rt::Raise(rt::err::NoSuchMember);
        }
        // An element with an empty key is added without one and can then be reached only by
        // position.
        if (clave.empty()) {
            p_Col->Add(p_Elem);
        } else {
            p_Col->Add(p_Elem, clave);
        }
    });
    return trap.Ok();
}

std::string clsGestorPantallas::strClaveCampoInterfaz(std::string_view p_strObjeto,
                                                      std::string_view p_strPropiedad) const {
    // Outer blanks and case do not matter: " Cliente " and "nombre" give "CLIENTE_NOMBRE". Code
    // that looks up a control must build its key here too, or it may not match the stored one.
    const std::string_view objeto = SinBlancos(p_strObjeto), propiedad = SinBlancos(p_strPropiedad);
    std::string clave;
    clave.reserve(objeto.size() + propiedad.size() + 1);
    clave.append(objeto).append(1, '_').append(propiedad);
    // Names are ASCII as a rule; anything else is upper-cased by the runtime.
    for (char& c : clave) {
        const auto b = static_cast<unsigned char>(c);
        // The loop may have changed some letters already; upper-casing the whole key again does no
        // harm to those.
        if (b >= 0x80) return rt::UCase(clave);
        if (b >= 'a' && b <= 'z') c = static_cast<char>(b - ('a' - 'A'));
    }
    return clave;
}

bool clsGestorPantallas::booExisteFormato(std::string_view p_strFormato) const {
    const std::string_view nombre = SinBlancos(p_strFormato);
    // Blank means that the control has no format, which is valid.
    if (nombre.empty()) return true;
    return m_Formatos && m_Formatos->Contains(nombre);
}

// Copies the settings into the caller's object, so later changes there do not touch the loaded
// format. If the lookup raises, p_Fto keeps what it had. The method is const but still records the
// names it has reported.
void clsGestorPantallas::CopiarFormato(std::string_view p_strFto, clsFormato& p_Fto) const {
    std::shared_ptr<clsFormato> origen;
    try {
        if (!m_Formatos) rt::Raise(rt::err::ObjectNotSet);
        origen = m_Formatos->Item(p_strFto).As<clsFormato>();
    } catch (...) {
        // A binding names its format at every transfer: one box per name.
        if (m_FormatosAvisados.insert(rt::UCase(p_strFto)).second)
            rt::MsgBoxNoTitle(rt::CurrentError(std::current_exception()).description, rt::vbInformation);
        return;
    }
    // The copy goes field by field, so a setting added to clsFormato needs its own line here, or
    // it would not reach the bindings.
    p_Fto.strFormato = origen->strFormato;
    p_Fto.strFormatoGenerico = origen->strFormatoGenerico;
    p_Fto.booSigno = origen->booSigno;
    p_Fto.booSeparadoresMiles = origen->booSeparadoresMiles;
    p_Fto.lngLongitud = origen->lngLongitud;
    p_Fto.booPuntoComa = origen->booPuntoComa;
    p_Fto.booCerosIZQ = origen->booCerosIZQ;
    p_Fto.booCerosDER = origen->booCerosDER;
    p_Fto.booMostrarCero = origen->booMostrarCero;
    p_Fto.lngDecimales = origen->lngDecimales;
    p_Fto.booMayusculas = origen->booMayusculas;
    p_Fto.booCualquierCaracter = origen->booCualquierCaracter;
    p_Fto.booAlfabeticos = origen->booAlfabeticos;
    p_Fto.booDigitos = origen->booDigitos;
    p_Fto.booEspacios = origen->booEspacios;
    p_Fto.strOtrosCaracteres = origen->strOtrosCaracteres;
    p_Fto.strProhibidos = origen->strProhibidos;
}

}  // namespace gespan
