/*
 * Keeps a registry of object definitions and uses it to create and type-check instances, which are
 * plain collections held by the caller. An object has to be added before its properties, and both
 * before booCrearObjeto fills an instance with one default per property. The typed getters and
 * setters all go through Leer or Escribir, which consult the registry before they touch the
 * instance. An instance carries neither its object's name nor its types, so every access names the
 * object again. Errors are trapped here and come back as false, an empty value or a message box.
 */
#include "gespan/clsMiniGesObj.h"

#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"

namespace gespan {

namespace {

// Gives the form in which names are used as registry and instance keys: " nif " becomes "NIF".
// Code that adds, creates, reads or writes must pass names through here first, or its key will not
// be the one the registry was filled with.
std::string Nombre(std::string_view nombre) {
    return rt::UCase(rt::Trim(nombre));
}

// Turns a null instance into the error ObjectNotSet. It is called inside a trapped step, so a
// missing collection ends as an ordinary failed step and not as a null dereference.
const rt::CollectionPtr& Instancia(const rt::CollectionPtr& p_colValores) {
    if (!p_colValores) rt::Raise(rt::err::ObjectNotSet);
    return p_colValores;
}

// The value of an instance read as the memory type asks.
rt::Variant Convertir(const rt::Variant& valor, std::string_view tipo) {
    if (tipo == "STR") return rt::CStr(valor);
    if (tipo == "BOO") return rt::CBool(valor);
    if (tipo == "CUR") return rt::CCur(valor);
    // Whatever is not one of the three codes above is converted as a Long. The callers in this
    // class pass "STR", "BOO", "CUR" or "LNG", so only "LNG" arrives here; a new type code needs
    // its own line above.
    return rt::CLng(valor);
}

void AvisoSinPropiedad(const std::string& objeto, const std::string& propiedad) {
    rt::MsgBox("No se encuentra la propiedad '" + propiedad + "' del objeto '" + objeto + "'.");
}

}  // namespace

clsMiniGesObj::clsMiniGesObj() : m_colObjetos(rt::Collection::New()) {}

// Every use of the registry goes through this check, within a trapped step, so a null collection
// raises an error that the step can catch.
const rt::CollectionPtr& clsMiniGesObj::Registro() const {
    if (!m_colObjetos) rt::Raise(rt::err::ObjectNotSet);
    return m_colObjetos;
}

// Stores the definition as a collection with fixed string keys that the other methods look up
// literally. OBJ_PROPIEDADES starts empty and is filled later by booAgregarPropiedad through the
// same pointer.
bool clsMiniGesObj::booAgregarObjeto(std::string_view p_strNombre, std::string_view p_strDescripcion,
                                     std::string_view p_strTabla) {
    rt::Trap trap("Agregar Objeto");
    trap.Step([&] {
        const std::string nombre = Nombre(p_strNombre);
        rt::CollectionPtr definicion = rt::Collection::New();
        definicion->Add(nombre, "OBJ_NOMBRE");
        definicion->Add(std::string(p_strDescripcion), "OBJ_DESCRIPCION");
        definicion->Add(std::string(p_strTabla), "OBJ_TABLA");
        definicion->Add(rt::Collection::New(), "OBJ_PROPIEDADES");
        // Registered last, when its four entries are in place: if one of the earlier additions
        // raises, the step ends and the registry has no half-built object.
        Registro()->Add(definicion, nombre);
    });
    return trap.Ok();
}

// Works in three stages: find the object, convert the default to the declared type, then build and
// register the definition. Each stage returns false on failure before the registry is changed.
bool clsMiniGesObj::booAgregarPropiedad(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                        std::string_view p_strDescripcion, std::string_view p_strTipo,
                                        bool p_booObligatorio, std::string_view p_strValorDefecto,
                                        std::string_view p_strCampoBD, std::string_view p_strSeparadorBD) {
    const std::string objeto = Nombre(p_strObjeto);
    const std::string propiedad = Nombre(p_strPropiedad);
    const std::string descripcion = rt::Trim(p_strDescripcion);
    rt::Trap trap("Agregar Propiedad");

    rt::CollectionPtr propiedades;
    // The lookup has a step of its own so that an undeclared object gets a box telling the user to
    // create it first. The pointer obtained is the registered list itself, so adding to it further
    // down changes the registry.
    if (!trap.Step([&] { propiedades = Registro()->Col(objeto)->Col("OBJ_PROPIEDADES"); })) {
        rt::MsgBox(
            "Antes de agregar la propiedad '" + propiedad + "', debe crear el objeto '" + objeto + "'.",
            rt::vbInformation);
        return false;
    }

    const std::string tipo = Nombre(p_strTipo);
    rt::Variant defecto;
    // Only the test for blankness is trimmed, not the value. A default of two spaces therefore
    // becomes 0 for "LNG" and "CUR" and False for "BOO", but stays two spaces for "STR".
    const bool vacio = rt::Trim(p_strValorDefecto).empty();
    const bool convertido = trap.Step([&] {
        if (tipo == "STR") {
            defecto = std::string(p_strValorDefecto);
        } else if (tipo == "CUR") {
            defecto = rt::CCur(rt::Variant(vacio ? std::string("0") : std::string(p_strValorDefecto)));
        } else if (tipo == "LNG") {
            defecto = rt::CLng(rt::Variant(vacio ? std::string("0") : std::string(p_strValorDefecto)));
        } else if (tipo == "BOO") {
            defecto = vacio ? false : rt::CBool(rt::Variant(std::string(p_strValorDefecto)));
        }
    });
    // An unknown type matches no branch above, so that step succeeds with defecto still empty.
    // This test is what keeps such a property out of the registry.
    if (tipo != "STR" && tipo != "CUR" && tipo != "LNG" && tipo != "BOO") {
        rt::MsgBox("La propiedad '" + propiedad + "' tiene un tipo desconocido: '" + tipo + "'.",
                   rt::vbInformation);
        return false;
    }
    // A default that its conversion refuses stops here, before any definition is built.
    if (!convertido) return false;

    trap.Step([&] {
        rt::CollectionPtr definicion = rt::Collection::New();
        definicion->Add(propiedad, "PR_NOMBRE");
        definicion->Add(descripcion, "PR_DESCRIPCION");
        definicion->Add(tipo, "PR_TIPO");
        definicion->Add(defecto, "PR_VDEF");
        definicion->Add(p_booObligatorio, "PR_OBLIGATORIO");
        // Without a column name the property's normalized name is used, so "nif" maps to "NIF".
        // Only an empty text counts as not given, both here and for the separator, which falls
        // back to a single quote; spaces are kept as they are.
        definicion->Add(p_strCampoBD.empty() ? propiedad : std::string(p_strCampoBD), "PR_CAMPO_BD");
        definicion->Add(p_strSeparadorBD.empty() ? std::string("'") : std::string(p_strSeparadorBD),
                        "PR_SEPARADOR_BD");
        definicion->Add(rt::Collection::New(), "PR_VALORES_POSIBLES");
        // The order of these additions is the order in which booCrearObjeto fills instances and
        // colPropiedades lists names.
        propiedades->Add(definicion, propiedad);
    });
    return trap.Ok();
}

// Empties the caller's collection before it looks the object up, so the old values are gone even
// when the object is not defined and the answer is false.
bool clsMiniGesObj::booCrearObjeto(std::string_view p_strObjeto, const rt::CollectionPtr& p_colValores) {
    const std::string objeto = Nombre(p_strObjeto);
    rt::Trap trap("Crear Objeto");
    // Also proves the pointer is not null, which the loop below relies on when it uses
    // p_colValores directly.
    if (!trap.Step([&] { Instancia(p_colValores)->Clear(); })) return false;
    rt::CollectionPtr propiedades;
    if (!trap.Step([&] { propiedades = Registro()->Col(objeto)->Col("OBJ_PROPIEDADES"); })) {
        rt::MsgBox("No se encuentra la definición del objeto '" + objeto + "'", rt::vbInformation);
        return false;
    }
    trap.Step([&] {
        for (const rt::Variant& p : *propiedades) {
            const rt::CollectionPtr propiedad = p.Col();
            p_colValores->Add(propiedad->Item("PR_VDEF"), rt::CStr(propiedad->Item("PR_NOMBRE")));
        }
    });
    return trap.Ok();
}

// Looks names up exactly as given, so callers must normalize them first, as Leer and Escribir do.
// The type must match the declared one exactly: reading a "LNG" property through strValor is
// refused with a box, not converted.
bool clsMiniGesObj::booTipoCorrecto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                    std::string_view p_strTipo) {
    rt::Trap trap("Tipo Correcto");
    rt::CollectionPtr propiedades;
    // Object and property are looked up in separate steps so that the box can say which of the two
    // is missing.
    if (!trap.Step([&] { propiedades = Registro()->Col(p_strObjeto)->Col("OBJ_PROPIEDADES"); })) {
        rt::MsgBox("El objeto '" + p_strObjeto + "' no se encuentra definido.");
        return false;
    }
    std::string tipo;
    if (!trap.Step([&] { tipo = rt::CStr(propiedades->Col(p_strPropiedad)->Item("PR_TIPO")); })) {
        rt::MsgBox("La propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto +
                   "' no se encuentra definida.");
        return false;
    }
    if (tipo != p_strTipo) {
        rt::MsgBox("El tipo de la propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto + "' es '" +
                   tipo + "' pretende utilizarla como '" + std::string(p_strTipo) + "'");
        return false;
    }
    return true;
}

// Answers an empty Variant for every failure, after a box has been shown. The public getters turn
// that into False, an empty text or zero, so their callers cannot tell a failure from a stored
// value of that kind by the result alone.
rt::Variant clsMiniGesObj::Leer(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                                std::string_view p_strPropiedad, std::string_view p_strTipo,
                                const char* p_strTitulo) {
    const std::string objeto = Nombre(p_strObjeto);
    const std::string propiedad = Nombre(p_strPropiedad);
    if (!booTipoCorrecto(objeto, propiedad, p_strTipo)) return {};
    rt::Variant valor;
    rt::Trap trap(p_strTitulo);
    // A null instance, an absent key and a value that will not convert all fail in this one step
    // and lead to the same box.
    if (!trap.Step([&] { valor = Convertir(Instancia(p_colValores)->Item(propiedad), p_strTipo); })) {
        AvisoSinPropiedad(objeto, propiedad);
        return {};
    }
    return valor;
}

// Replaces a value by removing its key and adding it again, so a written property moves to the
// end: an instance created as A, B, C reads B, C, A after A is written. Read instances by key, not
// by position.
void clsMiniGesObj::Escribir(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                             std::string_view p_strPropiedad, std::string_view p_strTipo,
                             const char* p_strTitulo, rt::Variant p_Valor) {
    const std::string objeto = Nombre(p_strObjeto);
    const std::string propiedad = Nombre(p_strPropiedad);
    if (!booTipoCorrecto(objeto, propiedad, p_strTipo)) return;
    rt::Trap trap(p_strTitulo);
    // The removal doubles as the check that the instance has the property. If it fails nothing is
    // added, so a setter cannot introduce a new key.
    if (!trap.Step([&] { Instancia(p_colValores)->Remove(propiedad); })) {
        AvisoSinPropiedad(objeto, propiedad);
        return;
    }
    trap.Step([&] { p_colValores->Add(std::move(p_Valor), propiedad); });
}

bool clsMiniGesObj::booValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                             std::string_view p_strPropiedad) {
    const rt::Variant v = Leer(p_colValores, p_strObjeto, p_strPropiedad, "BOO", "Property get booValor");
    // Empty here means that Leer has failed and already told the user, so the neutral value of the
    // type is returned. The other getters follow the same pattern.
    return v.IsEmpty() ? false : v.Bool();
}
void clsMiniGesObj::booValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                             std::string_view p_strPropiedad, bool p_booValor) {
    Escribir(p_colValores, p_strObjeto, p_strPropiedad, "BOO", "Property Let booValor", p_booValor);
}
std::string clsMiniGesObj::strValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                                    std::string_view p_strPropiedad) {
    const rt::Variant v = Leer(p_colValores, p_strObjeto, p_strPropiedad, "STR", "Property get strValor");
    return v.IsEmpty() ? std::string() : v.Str();
}
void clsMiniGesObj::strValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                             std::string_view p_strPropiedad, std::string_view p_strValor) {
    Escribir(p_colValores, p_strObjeto, p_strPropiedad, "STR", "Property Let strValor",
             std::string(p_strValor));
}
rt::Currency clsMiniGesObj::curValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                                     std::string_view p_strPropiedad) {
    const rt::Variant v = Leer(p_colValores, p_strObjeto, p_strPropiedad, "CUR", "Property get curValor");
    return v.IsEmpty() ? rt::Currency() : v.Cur();
}
void clsMiniGesObj::curValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                             std::string_view p_strPropiedad, rt::Currency p_curValor) {
    Escribir(p_colValores, p_strObjeto, p_strPropiedad, "CUR", "Property Let curValor", p_curValor);
}
int32_t clsMiniGesObj::lngValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                                std::string_view p_strPropiedad) {
    const rt::Variant v = Leer(p_colValores, p_strObjeto, p_strPropiedad, "LNG", "Property get lngValor");
    return v.IsEmpty() ? 0 : v.Lng();
}
void clsMiniGesObj::lngValor(const rt::CollectionPtr& p_colValores, std::string_view p_strObjeto,
                             std::string_view p_strPropiedad, int32_t p_lngValor) {
    Escribir(p_colValores, p_strObjeto, p_strPropiedad, "LNG", "Property Let lngValor", p_lngValor);
}

// Shared by the property getters below. The result is declared outside the trapped action, so any
// missing link in the chain of lookups leaves it as an empty text. Names are used as given,
// without Nombre.
std::string clsMiniGesObj::Metadato(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                    const char* p_strCampo, const char* p_strTitulo) {
    std::string resultado;
    rt::Trapped(p_strTitulo, [&] {
        resultado = rt::CStr(
            Registro()->Col(p_strObjeto)->Col("OBJ_PROPIEDADES")->Col(p_strPropiedad)->Item(p_strCampo));
    });
    return resultado;
}

std::string clsMiniGesObj::strObjetoTabla(std::string_view p_strObjeto) {
    std::string resultado;
    rt::Trapped("Tabla del objeto",
                [&] { resultado = rt::CStr(Registro()->Col(p_strObjeto)->Item("OBJ_TABLA")); });
    return resultado;
}

// Builds a new list on each call, with names in declaration order and no keys, so the caller may
// change it without touching the registry. An undefined object gives an empty list, not a null
// pointer.
rt::CollectionPtr clsMiniGesObj::colPropiedades(std::string_view p_strObjeto) {
    rt::CollectionPtr lista = rt::Collection::New();
    rt::Trapped("Obtener colPropiedades", [&] {
        for (const rt::Variant& p : *Registro()->Col(p_strObjeto)->Col("OBJ_PROPIEDADES"))
            lista->Add(p.Col()->Item("PR_NOMBRE"));
    });
    return lista;
}

std::string clsMiniGesObj::strPropiedadDescripcion(std::string_view p_strObjeto,
                                                   std::string_view p_strPropiedad) {
    return Metadato(p_strObjeto, p_strPropiedad, "PR_DESCRIPCION", "Descripción de Propiedad");
}
std::string clsMiniGesObj::strPropiedadCampoBD(std::string_view p_strObjeto,
                                               std::string_view p_strPropiedad) {
    return Metadato(p_strObjeto, p_strPropiedad, "PR_CAMPO_BD", "Campo BD de Propiedad");
}
std::string clsMiniGesObj::strPropiedadSeparadorBD(std::string_view p_strObjeto,
                                                   std::string_view p_strPropiedad) {
    return Metadato(p_strObjeto, p_strPropiedad, "PR_SEPARADOR_BD", "Separador BD de Propiedad");
}
// Returns the text that CStr makes of the stored Boolean, not a bool, because Metadato converts
// every field to text.
std::string clsMiniGesObj::booPropiedadObligatorio(std::string_view p_strObjeto,
                                                   std::string_view p_strPropiedad) {
    return Metadato(p_strObjeto, p_strPropiedad, "PR_OBLIGATORIO", "Obligatoriedad de la propiedad");
}
std::string clsMiniGesObj::strPropiedadTipo(std::string_view p_strObjeto, std::string_view p_strPropiedad) {
    return Metadato(p_strObjeto, p_strPropiedad, "PR_TIPO", "Tipo de Propiedad");
}

}  // namespace gespan
