/*
 * Loads, stores, deletes, validates and imports the declarant held in memory, and turns it into
 * the print record "R05". Its data are spread over two connections, one for the person and one for
 * the declarant, so a store or a deletion builds a pair of SQL statements and runs them in one
 * transaction. Both ways of loading start from a fresh instance made by booNUEVO and then assign
 * the NIF before they read. booBAS_MEM and booELIMINAR take the instance itself and wrap it under
 * "DECLARANTE"; validation, import and printing take the collection that holds it under that key.
 * Work runs inside a trap, and an error caught there comes back as false.
 */
#include "hq/clsDeclarante.h"

#include <set>
#include <string>
#include <vector>

#include "Comun.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/B_Degub.h"
#include "hq/HQ036_MAIN_registros.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace hq {

namespace {

constexpr const char* kObjeto = "DECLARANTE";
constexpr const char* kConexionPersona = "DEC_DATOS_PERSONA";
constexpr const char* kConexionDeclarante = "DEC_DATOS_DECLARANTE";
constexpr int32_t kMensajeDuplicado = 3;
// The declarant is no longer in the database: its store changed no row.
constexpr int32_t kMensajeSinDeclarante = 9;

// The persons that hold a role through the declarant: its representative
// and the partners, participants and entities of its declarations, each
// NIF once, the declarant's own left out. The rows go with the declarant's
// (the tables cascade its deletion). False when a table could not be read
// (the storage has shown why).
bool booPersonasDelDeclarante(const std::string& p_strNif, std::vector<std::string>& p_colNifs) {
    // The set starts with the declarant's own NIF, so a role it holds for itself adds nothing.
    // NIFs are compared by their folded key, while the list keeps them as the row gave them.
    std::set<std::string> vistos = {rt::FoldKey(p_strNif)};
    for (const detail::TablaRol& rol : detail::kTablasRol) {
        // A role table without a declarant column cannot be searched by declarant.
        if (!rol.columnaDeclarante) continue;
        // Table and column names cannot be bound as parameters, so they are joined in from
        // kTablasRol; the NIF is bound to the "?".
        const std::string sql = std::string("SELECT DISTINCT [") + rol.columnaPersona + "] FROM [" +
                                rol.tabla + "] WHERE [" + rol.columnaDeclarante + "] = ?";
        rt::CollectionPtr filas = rt::Collection::New();
        if (!detail::Escritura().booRecuperarDatosSQL(sql, {rt::Variant(p_strNif)}, filas)) return false;
        for (const rt::Variant& fila : *filas) {
            const std::string nif = rt::CStr(fila.Col()->Item(1));
            if (vistos.insert(rt::FoldKey(nif)).second) p_colNifs.push_back(nif);
        }
    }
    return true;
}

}  // namespace

bool clsDeclarante::booNUEVO(rt::CollectionPtr& p_Datos) {
    return rt::Trapped("NUEVO Declarante", [&] { detail::NuevaInstancia(kObjeto, p_Datos); });
}

// An empty NIF is not an error: the caller gets a new, blank instance and true, and no connection
// is read.
bool clsDeclarante::booBAS_MEM(rt::CollectionPtr& p_Datos, std::string_view p_strNif) {
    bool leido = false;
    rt::Trap trap("(declarante) BAS->MEM");
    trap.Step([&] {
        const std::string nif = rt::UCase(rt::Trim(p_strNif));
        booNUEVO(p_Datos);
        rt::CollectionPtr datos = detail::DatosDe({{kObjeto, p_Datos}});
        if (nif.empty()) {
            leido = true;
            return;
        }
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        // The NIF must be in the instance before the reads: nothing else passed to them tells
        // which declarant is wanted.
        objetos.AsignarValor(kObjeto, "NIF", rt::Variant(nif), p_Datos);
        // The declarant connection is read only when the person connection succeeded.
        leido =
            HQ036_MAIN::booRecuperarDatosConexion(kConexionPersona, datos, detail::Conexiones(), objetos) &&
            HQ036_MAIN::booRecuperarDatosConexion(kConexionDeclarante, datos, detail::Conexiones(), objetos);
    });
    return leido && trap.Ok();
}

// The two flags are independent because a person can exist before it becomes a declarant:
// p_booAltaPersona false with p_booAlta true changes the person row and inserts the declarant row.
bool clsDeclarante::booMEM_BAS(rt::CollectionPtr& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                               std::string_view p_strIdioma) {
    bool grabado = false;
    rt::Trap trap("(Declarante) MEM->BAS");
    trap.Step([&] {
        rt::CollectionPtr sql = rt::Collection::New();
        bool correcto = detail::booGenerarAltaOCambio(p_booAltaPersona, kConexionPersona, p_Datos, sql);
        // The call stands before "&& correcto" so that the second statement is generated even when
        // the first failed, and the debug output below can show both.
        correcto = detail::booGenerarAltaOCambio(p_booAlta, kConexionDeclarante, p_Datos, sql) && correcto;
        // The statements are run by position, 1 for the person and 2 for the declarant, so any
        // other count would run the wrong one.
        if (sql->Count() != 2) correcto = false;
        B_Degub::DepurarValores("SQL", "SQL para grabar el Declarante", sql, p_strIdioma);
        if (!correcto) return;

        // A change must find the rows it changes: a declarant deleted under
        // the window that holds it stores nothing, and says so.
        detail::Transaccion transaccion;
        const auto ejecutar = [&](bool p_booInsertar, int32_t p_intSentencia) {
            return p_booInsertar ? transaccion.booEjecutar(sql, p_intSentencia, true, false)
                                 : transaccion.booEjecutarCambio(sql, p_intSentencia, true, false);
        };
        // A person row that exists already fails the store without a message.
        if (!ejecutar(p_booAltaPersona, 1)) {
            transaccion.DeshacerConAviso(0, kMensajeSinDeclarante, p_strIdioma);
            return;
        }
        // The person change is still unconfirmed here, so a failure of the declarant row must undo
        // both.
        if (!ejecutar(p_booAlta, 2)) {
            transaccion.DeshacerConAviso(kMensajeDuplicado, kMensajeSinDeclarante, p_strIdioma);
            return;
        }
        grabado = transaccion.booConfirmar();
    });
    return grabado && trap.Ok();
}

bool clsDeclarante::booELIMINAR(rt::CollectionPtr& p_Datos, std::string_view p_strIdioma) {
    bool borrado = false;
    rt::Trap trap("(Declarante) ELIMINAR");
    trap.Step([&] {
        rt::CollectionPtr datos = detail::DatosDe({{kObjeto, p_Datos}});
        std::string nif;
        detail::Objetos().RecuperarValor(kObjeto, "NIF", nif, p_Datos);
        rt::CollectionPtr sql = rt::Collection::New();
        // Generated in the same order as for a store, person 1 and declarant 2, but run in reverse
        // below.
        bool correcto = detail::booGenerar(detail::Sentencia::Borrar, kConexionPersona, datos, sql) &&
                        detail::booGenerar(detail::Sentencia::Borrar, kConexionDeclarante, datos, sql);
        if (sql->Count() != 2) correcto = false;
        B_Degub::DepurarValores("SQL", "SQL para borrar el Declarante", sql, p_strIdioma);
        if (!correcto) return;

        // The declarant row goes first, so that the person row is never
        // deleted while the declarant stays, and the person row only when no
        // role holds the NIF once the declarant is gone. The same holds for
        // every person whose role rows went with the declarant's.
        detail::Transaccion transaccion;
        std::vector<std::string> personas;
        // The list must be read before the declarant row is deleted: the cascade takes the role
        // rows it is read from.
        if (!transaccion.booIniciada() || !booPersonasDelDeclarante(nif, personas)) return;
        if (!transaccion.booEjecutar(sql, 2, true, true)) return;
        if (!HQ036_MAIN::booPersonaUtilizada(nif) && !transaccion.booEjecutar(sql, 1, true, false)) return;
        // A partner who also holds a role for another declarant is still in use and keeps its
        // person row. A failed deletion returns before the confirmation, so the earlier deletions
        // are not confirmed either.
        for (const std::string& persona : personas)
            if (!HQ036_MAIN::booPersonaUtilizada(persona) &&
                !transaccion.booEjecutar("DELETE FROM [PERSONAS] WHERE [NIF] = ?", {rt::Variant(persona)},
                                         true, false))
                return;
        borrado = transaccion.booConfirmar();
    });
    return borrado && trap.Ok();
}

// p_strProp and p_strMensaje are passed on only when the validator rejects the declarant. False
// can also mean a trapped error, so a caller cannot count on finding a message.
bool clsDeclarante::booValidar(rt::CollectionPtr& p_Datos, std::string& p_strProp,
                               std::string_view p_strIdioma, bool& p_booValRepre, std::string& p_strMensaje) {
    bool valido = false;
    rt::Trap trap("(Declarante) VALIDAR");
    trap.Step([&] {
        rt::CollectionPtr errores = rt::Collection::New();
        if (detail::Validador036().booValidarDeclarante(p_Datos->Col(kObjeto), errores, p_booValRepre)) {
            valido = true;
            return;
        }
        detail::MensajeValidacion(errores, kObjeto, p_strIdioma, p_strProp, p_strMensaje);
    });
    return valido && trap.Ok();
}

bool clsDeclarante::booIMPORTACION_BAS_MEM(rt::CollectionPtr& p_Datos, std::string_view p_strNif,
                                           const rt::CollectionPtr& p_colConexion,
                                           gesbd::clsInterfazAlmacDAO36& p_Interfaz,
                                           std::string_view p_strIdioma) {
    rt::Trap trap("IMPORTACION_BAS_MEM");
    trap.Step([&] {
        const std::string nif = rt::UCase(rt::Trim(p_strNif));
        rt::CollectionPtr declarante = rt::Collection::New();
        booNUEVO(declarante);
        p_Datos->Add(declarante, kObjeto);
        // With an empty NIF the blank declarant stays in p_Datos and the import counts as done.
        if (nif.empty()) return;
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        objetos.AsignarValor(kObjeto, "NIF", rt::Variant(nif), declarante);
        objetos.AsignarValor(kObjeto, "REP_LEGAL", rt::Variant("N"), declarante);
        for (const rt::Variant& conexion : *p_colConexion) {
            // A connection that fails marks the whole import as failed, but the loop goes on, so
            // the remaining connections are still loaded.
            if (!HQ036_MAIN::booRecuperarDatosConexion(rt::CStr(conexion), p_Datos, detail::Conexiones(),
                                                       objetos, &p_Interfaz))
                trap.Fail();
        }
    });
    return trap.Ok();
}

bool clsDeclarante::booMEM_IMP(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colRegistros) {
    bool agregado = false;
    rt::Trap trap("MEM -> IMP (Declarante)");
    trap.Step([&] {
        rt::CollectionPtr declarante = p_Datos->Col(kObjeto);
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        std::string nif;
        objetos.RecuperarValor(kObjeto, "NIF", nif, declarante);
        const bool provisional = HQ036_MAIN::booSolicitaNif(nif);

        gesval::clsGestorValidar036& validador = detail::Validador036();
        std::string tipo;
        // The first test that holds decides: "C" wins over "S", and "S" over "O". When none holds
        // the type is empty, which also clears a type left by an earlier print.
        if (validador.booDeclaranteComBienes(p_Datos))
            tipo = "C";
        else if (validador.booDeclaranteSocCivil(p_Datos))
            tipo = "S";
        else if (validador.booDeclaranteUTE(p_Datos) || validador.booDeclaranteOtrasAsociaciones(p_Datos))
            tipo = "O";
        // Assigned before the file values are taken from the instance, or the record would carry
        // the previous type.
        objetos.AsignarValor(kObjeto, "TIPO_ENTIDAD", rt::Variant(tipo), declarante);

        rt::CollectionPtr valores;
        if (!detail::booValoresFichero(declarante, kObjeto, valores)) return;
        if (provisional) {
            // File values are keyed by the property's counter: if the counter of "NIF" were 5, the
            // key would be "K_5". The blank goes in under the same key, so the record prints no
            // NIF while the instance keeps its own.
            const std::string clave = "K_" + std::to_string(objetos.lngContador(kObjeto, "NIF"));
            valores->Remove(clave);
            valores->Add(std::string(), clave);
        }
        agregado = detail::booAgregarRegistro("R05", valores, p_colRegistros);
    });
    return agregado && trap.Ok();
}

}  // namespace hq
