/*
 * Runs one declaration through two stages, the declarant first and the declaration's own data
 * second, and the second starts only when the first succeeds. Values are read by object and
 * property name from the instance stored under the object's name in the declaration collection. A
 * broken rule goes through Anotar, which needs the error, message and parameter managers set
 * beforehand. Missing mandatory data ends its stage early, whereas the NIF and the main activity
 * are both tested so that one pass can report both. The rules read the declaration without
 * altering it, except that the activity epigraph is written back once it passes its numeric test.
 */
#include "clsValidaciones.h"

#include "FuncGenerales.h"
#include "clsMI036.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "uqgen/clsValBanco.h"
#include "uqgen/clsValNIF.h"

namespace qjm {

namespace {

// The object name serves twice, as the key of the instance inside the declaration and as the
// object whose property is read. `valor` starts empty, so it stays empty when the manager writes
// nothing.
std::string Leer(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Declaracion, const char* p_strObjeto,
                 const char* p_strPropiedad) {
    std::string valor;
    rt::CollectionPtr instancia = p_Declaracion->Col(p_strObjeto);
    p_Gestor.RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia);
    return valor;
}

}  // namespace

std::string clsValidaciones::Idioma() {
    return clsGestorParametros->strParametro("IDIOMA");
}

std::string clsValidaciones::Referencia(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Declaracion) {
    return Leer(p_Gestor, p_Declaracion, "DECLARACION", "REF_DECL");
}

void clsValidaciones::Anotar(const std::string& p_strCodigo, const std::string& p_strValor,
                             const std::string& p_strReferencia, rt::CollectionPtr& p_Errores) {
    // The range test has to come before the cast to int16_t, which would not complain: 65537 would
    // become 1 and the entry would carry another declaration's number. Out of range, Overflow is
    // raised and no entry is added.
    if (intNumeroDeclaracionProceso_ < 0 || intNumeroDeclaracionProceso_ > kMaxDeclaraciones)
        rt::Raise(rt::err::Overflow);
    clsGestorErrores->booActualizarColeccionErrores(static_cast<int16_t>(intNumeroDeclaracionProceso_), p_strCodigo,
                                                    "GRV",
                                                    clsGestorMensajes->strMensaje(p_strCodigo, "GRV", Idioma()) +
                                                        p_strValor,
                                                    p_strReferencia, p_Errores);
}

bool clsValidaciones::booValidar(gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_Declaracion,
                                 rt::CollectionPtr& p_Errores) {
    // Starts false so that leaving the lambda early, by a failed first stage or by an error,
    // counts as not valid.
    bool ok = false;
    rt::Trapped("Validar", [&] {
        if (!booValidarDeclarante(p_GestorObjetos, p_Declaracion, p_Errores)) return;
        ok = booValidarDeclaracion(p_GestorObjetos, p_Declaracion, p_Errores);
    });
    return ok;
}

// Needs both `ok` and the trap at the end: `ok` begins true and drops only when a rule fails, so
// by itself it would not show a step that was cut short.
bool clsValidaciones::booValidarDeclarante(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Declaracion,
                                           rt::CollectionPtr& p_Errores) {
    rt::Trap trap("Validar Declarante");
    bool ok = true;
    trap.Step([&] {
        const std::string referencia = Referencia(p_Gestor, p_Declaracion);
        rt::CollectionPtr declarante = p_Declaracion->Col("DECLARANTE");
        // The NIF and activity rules let blank values pass, so missing data has to be caught here,
        // before them.
        if (!booValidarDatosObligatorios(p_Gestor, declarante, p_Errores, "DECLARANTE", referencia)) {
            ok = false;
            return;
        }
        // Two separate tests rather than one joined by &&, which would skip the activity after a
        // bad NIF and lose its entry.
        if (!booValidarNIF(p_Gestor, p_Declaracion, p_Errores)) ok = false;
        if (!booValidarActividadPrincipal(p_Gestor, p_Declaracion, p_Errores)) ok = false;
    });
    return ok && trap.Ok();
}

// The reverse of the declarant's stage: `ok` begins false and the last of three chained checks
// alone can set it. A negative amount therefore hides a wrong exercise until the amount is
// corrected.
bool clsValidaciones::booValidarDeclaracion(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Declaracion,
                                            rt::CollectionPtr& p_Errores) {
    rt::Trap trap("Validar Declaración");
    bool ok = false;
    trap.Step([&] {
        const std::string referencia = Referencia(p_Gestor, p_Declaracion);
        rt::CollectionPtr declaracion = p_Declaracion->Col("DECLARACION");
        if (!booValidarDatosObligatorios(p_Gestor, declaracion, p_Errores, "DECLARACION", referencia)) return;
        if (!booValidarCantidadesNoNegativas(p_Gestor, declaracion, p_Errores, "DECLARACION", referencia)) return;
        ok = booValidarEjercicio(p_Gestor, p_Declaracion, p_Errores);
    });
    return ok && trap.Ok();
}

bool clsValidaciones::booValidarDatosObligatorios(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Instancia,
                                                  rt::CollectionPtr& p_Errores, const std::string& p_strObjeto,
                                                  const std::string& p_strReferencia) {
    rt::Trap trap("Validar Datos Obligatorios");
    trap.Step([&] {
        rt::CollectionPtr propiedades = rt::Collection::New();
        p_Gestor.ObtenerListaPropiedades(p_strObjeto, propiedades);
        // The list is consumed from the front, with positions starting at 1. The name is removed
        // before it is tested, so the `continue` below cannot leave the loop stuck on the same
        // property.
        while (propiedades->Count() > 0) {
            const std::string propiedad = propiedades->Item(1).ToStr();
            propiedades->Remove(1);
            if (!p_Gestor.booErrorDatoObligatorio(p_strObjeto, propiedad, p_Instancia)) continue;
            // Marks the result as failed without leaving the loop, so each missing property gets
            // its own entry.
            trap.Fail();
            Anotar("095", p_Gestor.strDescripcion(p_strObjeto, propiedad, Idioma()), p_strReferencia, p_Errores);
        }
    });
    return trap.Ok();
}

// Tests the properties held as "CUR" or "LNG" that do not admit negatives; other types leave
// `negativo` false and pass. Zero passes too, as the comparison is strict: -1 is reported and 0 is
// not.
bool clsValidaciones::booValidarCantidadesNoNegativas(gobj::clsgestorObjetos& p_Gestor,
                                                      rt::CollectionPtr& p_Instancia, rt::CollectionPtr& p_Errores,
                                                      const std::string& p_strObjeto,
                                                      const std::string& p_strReferencia) {
    rt::Trap trap("Validar Cantidades No Negativas");
    trap.Step([&] {
        rt::CollectionPtr propiedades = rt::Collection::New();
        p_Gestor.ObtenerListaPropiedades(p_strObjeto, propiedades);
        for (const rt::Variant& v : *propiedades) {
            const std::string propiedad = v.ToStr();
            if (p_Gestor.booAdmiteNegativo(p_strObjeto, propiedad)) continue;
            const std::string tipo = p_Gestor.strTipoMemoria(p_strObjeto, propiedad);
            bool negativo = false;
            if (tipo == "CUR") {
                rt::Currency valor;
                p_Gestor.RecuperarValor(p_strObjeto, propiedad, valor, p_Instancia);
                negativo = valor < rt::Currency();
            } else if (tipo == "LNG") {
                int32_t valor = 0;
                p_Gestor.RecuperarValor(p_strObjeto, propiedad, valor, p_Instancia);
                negativo = valor < 0;
            }
            if (!negativo) continue;
            trap.Fail();
            Anotar("136", p_Gestor.strDescripcion(p_strObjeto, propiedad, Idioma()), p_strReferencia, p_Errores);
        }
    });
    return trap.Ok();
}

bool clsValidaciones::booValidarNIF(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Declaracion,
                                    rt::CollectionPtr& p_Errores) {
    rt::Trap trap("Validar NIF");
    bool ok = true;
    trap.Step([&] {
        const std::string modelo = Leer(p_Gestor, p_Declaracion, "DECLARACION", "MODELO");
        const std::string referencia = Referencia(p_Gestor, p_Declaracion);
        const std::string nif = Leer(p_Gestor, p_Declaracion, "DECLARANTE", "NIF");
        // A blank NIF passes here, because its absence belongs to the mandatory data rule and a
        // second entry would only repeat it.
        if (rt::Trim(nif).empty()) return;
        uqgen::clsValNIF validador;
        validador.strValor(nif);
        std::string codigo;
        // The codes exclude each other: "204" is considered only for a NIF that has passed the
        // validator, and only on model 037 when booPF is false. On model 036 the same NIF gives no
        // entry.
        if (!validador.booVal_Correcto())
            codigo = "010";
        else if (modelo == "037" && !validador.booPF())
            codigo = "204";
        if (codigo.empty()) return;
        ok = false;
        Anotar(codigo, nif, referencia, p_Errores);
    });
    return ok && trap.Ok();
}

bool clsValidaciones::booValidarActividadPrincipal(gobj::clsgestorObjetos& p_Gestor,
                                                   rt::CollectionPtr& p_Declaracion, rt::CollectionPtr& p_Errores) {
    rt::Trap trap("Validar Actividad Principal");
    bool ok = true;
    trap.Step([&] {
        const std::string referencia = Referencia(p_Gestor, p_Declaracion);
        const std::string epigrafe = Leer(p_Gestor, p_Declaracion, "DECLARACION", "EPI_PAN");
        if (rt::Trim(epigrafe).empty()) return;
        // The numeric test works on a copy because it takes its argument by reference and leaves
        // the digits in it. Entry "028" can then quote the epigraph as it was entered.
        std::string cifras = epigrafe;
        if (!FuncGenerales::booEpigrafeNumerico(cifras)) {
            ok = false;
            Anotar("028", epigrafe, referencia, p_Errores);
            return;
        }
        rt::CollectionPtr declaracion = p_Declaracion->Col("DECLARACION");
        // Written back before the section is tested, so an epigraph rejected with "132" has
        // already been replaced by its digits.
        p_Gestor.AsignarValor("DECLARACION", "EPI_PAN", rt::Variant(cifras), declaracion);
        const std::string seccion = rt::Left(cifras, 1);
        // The first digit is the section, and 0 to 4 are accepted. Digits "123456" give section
        // "1" and pass; "651" gives "6", so entry "132" is added with "6" after its text.
        if (seccion == "0" || seccion == "1" || seccion == "2" || seccion == "3" || seccion == "4") return;
        ok = false;
        Anotar("132", seccion, referencia, p_Errores);
    });
    return ok && trap.Ok();
}

bool clsValidaciones::booValidarEjercicio(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Declaracion,
                                          rt::CollectionPtr& p_Errores) {
    rt::Trap trap("Validar Ejercicio Modelo Periodo");
    bool ok = false;
    trap.Step([&] {
        const std::string referencia = Referencia(p_Gestor, p_Declaracion);
        int32_t ejercicio = 0;
        rt::CollectionPtr declaracion = p_Declaracion->Col("DECLARACION");
        p_Gestor.RecuperarValor("DECLARACION", "EJERCICIO", ejercicio, declaracion);
        // Only 2004 is accepted. `ejercicio` starts at 0, so a value that is not filled in fails
        // like any other year.
        ok = ejercicio == 2004;
        if (!ok) Anotar("004", "", referencia, p_Errores);
    });
    return ok && trap.Ok();
}

// Answers with the result alone and adds no entry. An exception from the validator, while a part
// is set or during the check, counts as an invalid account.
bool clsValidaciones::booValidarCuentaBancaria(const std::string& p_strEntidad, const std::string& p_strSucursal,
                                               const std::string& p_strDC, const std::string& p_strCuenta) {
    try {
        uqgen::clsValBanco banco;
        banco.strEntidad(p_strEntidad);
        banco.strSucursal(p_strSucursal);
        banco.strDC(p_strDC);
        banco.strCuenta(p_strCuenta);
        return banco.booValidar();
    } catch (...) {
        return false;
    }
}

}  // namespace qjm
