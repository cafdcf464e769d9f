/*
 * Creates, loads, stores, deletes and checks a declaration whose data is spread over six
 * connections. The methods share one collection, p_Datos, which holds the DECLARACION object next
 * to its DECLARANTE. Loading and storing walk all the connections in the order of kConexiones, and
 * deletion walks only the first ones. Storing and deleting generate all their SQL first and then
 * run it in one transaction. A confirmed deletion also forgets the section marks of the
 * declaration, and a check picks its validator by the name of the screen.
 */
#include "hq/clsDeclaracion.h"

#include <array>

#include "Comun.h"
#include "SeccionesGrabadas.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval/clsGestorValidar037.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/B_Degub.h"
#include "hq/HQ036_MAIN_registros.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq {

namespace {

// Object name for the object manager and key of the declaration in p_Datos.
constexpr const char* kObjeto = "DECLARACION";
// The order counts: statements are generated and run in it, and a deletion takes the first
// kConexionesBorrado entries, so inserting a name among those changes what is deleted.
constexpr std::array<const char*, 6> kConexiones = {"CABECERA",    "DATOS_DEC",  "DATOS_DEC_BIS",
                                                    "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM"};
// A deletion goes through the first three; the database removes the rest of
// the declaration with its header row.
constexpr size_t kConexionesBorrado = 3;
// Passed to DeshacerConAviso with the number below when a statement of the store fails.
constexpr int32_t kMensajeDuplicado = 2;
// The declaration is no longer in the database: its store changed no row.
constexpr int32_t kMensajeSinDeclaracion = 8;
// The error whose text holds "&" where a box number belongs.
constexpr const char* kErrorCasillas = "11";

// The message of the first error of a screen check: the descriptions, or for
// error 11 the box numbers, of its properties of DECLARACION.
void MensajeDeclaracion(const rt::CollectionPtr& p_colErrores, std::string_view p_strIdioma,
                        std::string& p_strProp, std::string& p_strMensaje) {
    // Only the first error is shown. The list must not be empty, which booValidar makes sure of
    // before calling.
    const rt::CollectionPtr error = p_colErrores->ColAt(1);
    const std::string codigo = rt::CStr(error->Item("COD"));
    const std::string campo1 = rt::CStr(error->Item("CMP1"));
    const std::string campo2 = rt::CStr(error->Item("CMP2"));
    const std::string texto = HQ036_MAIN::strMensajeListaErrores(codigo, p_strIdioma);
    // Positions count from 1, and 0 means that the text has no "&".
    const int32_t posicion = rt::InStr(texto, "&");
    // The general message serves when the code is another one, when no property is named or when
    // there is no place for the number.
    if (codigo != kErrorCasillas || campo1.empty() || posicion == 0) {
        detail::MensajeValidacion(p_colErrores, kObjeto, p_strIdioma, p_strProp, p_strMensaje);
        return;
    }
    gobj::clsgestorObjetos& objetos = detail::Objetos();
    const bool castellano = p_strIdioma == "C";
    // Splits the text around the "&" and drops the mark: in "AB&CD" the position is 3, which gives
    // "AB" and "CD".
    const std::string antes = rt::Left(texto, posicion - 1);
    const std::string despues = rt::Mid(texto, posicion + 1);
    const std::string casilla1 = std::to_string(objetos.lngPartida(kObjeto, campo1));
    // Spanish puts the number after its words and the other language before them. With "AB&CD" and
    // boxes 10 and 20 the message is "AB10CD 20" in Spanish and "10AB20CD" otherwise.
    std::string mensaje = castellano ? antes + casilla1 : casilla1 + antes;
    // With a single property the text after the "&" is left out.
    if (!campo2.empty()) {
        const std::string casilla2 = std::to_string(objetos.lngPartida(kObjeto, campo2));
        mensaje += castellano ? despues + " " + casilla2 : casilla2 + despues;
    }
    // When two properties are involved, the caller gets the first.
    p_strProp = campo1;
    p_strMensaje = mensaje;
}

}  // namespace

// Adds a new declaration to p_Datos, which is meant to arrive without one under that key.
bool clsDeclaracion::booNUEVA(rt::CollectionPtr& p_Datos) {
    return rt::Trapped("(Declaración) NUEVA", [&] {
        rt::CollectionPtr declaracion = rt::Collection::New();
        detail::Objetos().booCrearObjeto(kObjeto, declaracion);
        p_Datos->Add(declaracion, kObjeto);
    });
}

// Adds a new declaration and the declarant to p_Datos and fills them from the database. A blank
// name stops there and counts as success, for a declaration still to be written. Otherwise each of
// the six connections must give a row; the first that does not makes the load fail, and p_Datos
// keeps what was filled until then.
bool clsDeclaracion::booBAS_MEM(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Declarante,
                                std::string_view p_strNombre) {
    bool leido = false;
    rt::Trap trap("(declaración) BAS->MEM");
    trap.Step([&] {
        const std::string nombre = rt::UCase(rt::Trim(p_strNombre));
        booNUEVA(p_Datos);
        // Added before any load, since the statements are generated from the whole of p_Datos.
        p_Datos->Add(p_Declarante, "DECLARANTE");
        if (nombre.empty()) {
            leido = true;
            return;
        }
        rt::CollectionPtr declaracion = p_Datos->Col(kObjeto);
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        // The name, trimmed and in upper case, is the value by which the connections find the
        // declaration.
        objetos.AsignarValor(kObjeto, "NOMBRE_DECLARACION", rt::Variant(nombre), declaracion);
        for (const char* conexion : kConexiones)
            if (!HQ036_MAIN::booRecuperarDatosConexion(conexion, p_Datos, detail::Conexiones(), objetos))
                return;
        leido = true;
    });
    return leido && trap.Ok();
}

// Stores the whole declaration or nothing. p_booAlta holds for all six rows: either each is added
// or each is changed.
bool clsDeclaracion::booMEM_BAS(rt::CollectionPtr& p_Datos, bool p_booAlta, std::string_view p_strIdioma) {
    bool grabado = false;
    rt::Trap trap("(declaración) MEM->BAS");
    trap.Step([&] {
        rt::CollectionPtr sql = rt::Collection::New();
        bool correcto = true;
        // The call comes before "&& correcto", so that the remaining statements are generated
        // after a failure and the debug display shows them.
        for (const char* conexion : kConexiones)
            correcto = detail::booGenerarAltaOCambio(p_booAlta, conexion, p_Datos, sql) && correcto;
        // Each connection must give exactly one statement; with fewer or more nothing is run.
        if (sql->Count() != static_cast<int32_t>(kConexiones.size())) correcto = false;
        B_Degub::DepurarValores("SQL", "SQL para grabar la declaración", sql, p_strIdioma);
        if (!correcto) return;

        // The first failure ends the store and undoes what ran before it. A
        // change of a stored declaration must find each of its rows: one
        // that is gone (the declaration was deleted under the window that
        // holds it) would lose what the user typed without a word.
        detail::Transaccion transaccion;
        for (int32_t i = 1; i <= sql->Count(); ++i) {
            const bool ejecutada = p_booAlta ? transaccion.booEjecutar(sql, i, true, false)
                                             : transaccion.booEjecutarCambio(sql, i, true, false);
            if (ejecutada) continue;
            // Both numbers go along because failed additions and failed changes both end here.
            transaccion.DeshacerConAviso(kMensajeDuplicado, kMensajeSinDeclaracion, p_strIdioma);
            return;
        }
        grabado = transaccion.booConfirmar();
    });
    return grabado && trap.Ok();
}

// Generates the deletions, runs them in one transaction and returns true only once it is
// confirmed.
bool clsDeclaracion::booELIMINAR(rt::CollectionPtr& p_Datos, std::string_view p_strIdioma) {
    bool borrado = false;
    rt::Trap trap("(declaración) ELIMINAR");
    trap.Step([&] {
        rt::CollectionPtr sql = rt::Collection::New();
        bool correcto = true;
        // Stops at the first failure, unlike the store; the statements generated so far are still
        // shown below.
        for (size_t i = 0; i < kConexionesBorrado && correcto; ++i)
            correcto = detail::booGenerar(detail::Sentencia::Borrar, kConexiones[i], p_Datos, sql);
        if (sql->Count() != static_cast<int32_t>(kConexionesBorrado)) correcto = false;
        B_Degub::DepurarValores("SQL", "SQL para borrar la declaración", sql, p_strIdioma);
        if (!correcto) return;

        detail::Transaccion transaccion;
        // Any failure leaves before booConfirmar, so the section marks are kept too.
        for (int32_t i = 1; i <= sql->Count(); ++i)
            if (!transaccion.booEjecutar(sql, i, true, false)) return;
        borrado = transaccion.booConfirmar();
        // Only a confirmed deletion forgets the marks; a failed one must leave the user's progress
        // as it was. The key is read from p_Datos, which still holds the deleted declaration and
        // its declarant.
        if (borrado) HQ036_MAIN::detail_secciones::Olvidar(HQ036_MAIN::ClaveDe(p_Datos));
    });
    return borrado && trap.Ok();
}

// Runs the check that belongs to the screen p_strForm and words its first error. A screen name not
// listed below runs no check and gives true. p_strAux is handed on only for F_OTR_DAT_CEN and
// F_CAMBIO_DOM.
bool clsDeclaracion::booValidar(rt::CollectionPtr& p_Datos, std::string& p_strProp,
                                std::string_view p_strIdioma, std::string_view p_strForm,
                                std::string& p_strMensaje, std::string& p_strAux) {
    bool valido = true;
    rt::Trap trap("(Declaración) VALIDAR");
    trap.Step([&] {
        rt::CollectionPtr errores = rt::Collection::New();
        rt::CollectionPtr declaracion = p_Datos->Col(kObjeto);
        std::string nif;
        rt::CollectionPtr declarante = p_Datos->Col("DECLARANTE");
        // Read for every screen although only F_OTR_DAT_CEN uses the NIF, so p_Datos needs its
        // DECLARANTE whatever the screen.
        detail::Objetos().RecuperarValor("DECLARANTE", "NIF", nif, declarante);

        if (p_strForm == "F_CAUSA")
            valido = detail::Validador036().booValidarCausas(declaracion, p_Datos, errores);
        else if (p_strForm == "F_OTR_DAT_CEN")
            valido = detail::Validador036().booValidarOtrosDatos(p_Datos, nif, errores, p_strAux);
        else if (p_strForm == "F_IVA2")
            valido = detail::Validador036().booSituacionIVA(p_Datos, errores);
        else if (p_strForm == "F_EXPORT")
            valido = detail::Validador036().booValidarExportador(p_Datos, errores);
        else if (p_strForm == "F_CAMBIO_DOM")
            valido = detail::Validador036().booValidarCambioDomicilio(p_Datos, errores, p_strAux);
        else if (p_strForm == "F_IRPF")
            valido = detail::Validador036().booSituacionIRPF(p_Datos, errores);
        else if (p_strForm == "F_SOC")
            valido = detail::Validador036().booSituacionSociedades(p_Datos, errores);
        else if (p_strForm == "F_DEC_037")
            valido = detail::Validador037().booValidarDeclaracion037(declaracion, errores);
        else if (p_strForm == "F_OP_INTR")
            valido = detail::Validador036().booValidarOpIntra(p_Datos, errores);

        // A check can fail without listing an error; the result is then false and p_strProp and
        // p_strMensaje keep their values. The count also protects MensajeDeclaracion, which takes
        // the first entry unasked.
        if (!valido && errores->Count() > 0)
            MensajeDeclaracion(errores, p_strIdioma, p_strProp, p_strMensaje);
    });
    return valido && trap.Ok();
}

}  // namespace hq
