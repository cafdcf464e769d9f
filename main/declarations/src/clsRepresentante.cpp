/*
 * Moves the representative between memory, database and print file, and validates and deletes it.
 * Its data lie in two connections, the representative's own record and a person record, while the
 * declarant row carries the REP_LEGAL mark, so storing and deleting touch three rows. Both build
 * their three statements first, keep them in one collection and run them by position inside a
 * single transaction. Work runs inside a trap step that sets a local flag, and the method returns
 * true only when that flag is set and the trap is Ok.
 */
#include "hq/clsRepresentante.h"

#include "Comun.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/B_Degub.h"
#include "hq/HQ036_MAIN_registros.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq {

namespace {

constexpr const char* kObjeto = "REPRESENTANTE";
constexpr const char* kDeclarante = "DECLARANTE";
constexpr const char* kConexionRegistro = "DEC_DATOS_REPRESENTANTE";
constexpr const char* kConexionPersona = "DEC_DATOS_REPPER";
constexpr const char* kConexionDeclarante = "DEC_DATOS_DECLARANTE";
// The declarant, or the representative, is no longer in the database: the
// store changed no row of it.
constexpr int32_t kMensajeSinDeclarante = 9;
constexpr int32_t kMensajeSinRepresentante = 10;

}  // namespace

bool clsRepresentante::booNUEVO(rt::CollectionPtr& p_Datos) {
    return rt::Trapped("NUEVO Representante", [&] { detail::NuevaInstancia(kObjeto, p_Datos); });
}

bool clsRepresentante::booBAS_MEM(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_DatDeclarante) {
    bool leido = false;
    rt::Trap trap("(Representante) BAS->MEM");
    trap.Step([&] {
        // An empty p_Datos first becomes a new instance, so the two reads below have an object to
        // fill.
        if (p_Datos->Count() == 0) booNUEVO(p_Datos);
        rt::CollectionPtr datos = detail::DatosDe({{kObjeto, p_Datos}, {kDeclarante, p_DatDeclarante}});
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        // Both reads must succeed; when the record read fails, the person read is not tried.
        leido =
            HQ036_MAIN::booRecuperarDatosConexion(kConexionRegistro, datos, detail::Conexiones(), objetos) &&
            HQ036_MAIN::booRecuperarDatosConexion(kConexionPersona, datos, detail::Conexiones(), objetos);
    });
    return leido && trap.Ok();
}

// p_Datos must hold the declarant as well as the representative. The two flags choose insert or
// change separately: with p_booAlta true and p_booAltaPersona false, the representative row is
// inserted and the person row changed.
bool clsRepresentante::booMEM_BAS(rt::CollectionPtr& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                                  std::string_view p_strIdioma) {
    bool grabado = false;
    // These three live outside the step so that the restore at the end can still use them when the
    // step is left early.
    rt::CollectionPtr declarante;
    std::string representado;
    bool marcado = false;
    rt::Trap trap("(Representante) MEM->BAS");
    trap.Step([&] {
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        declarante = p_Datos->Col(kDeclarante);
        // The old mark is read before it is overwritten, since this is the copy the restore puts
        // back. If it can't be read, nothing has been changed yet.
        if (!objetos.RecuperarValor(kDeclarante, "REP_LEGAL", representado, declarante)) return;
        // Must come before the statements are built, because the declarant's update takes its
        // values from p_Datos.
        marcado = objetos.AsignarValor(kDeclarante, "REP_LEGAL", rt::Variant("S"), declarante);

        rt::CollectionPtr sql = rt::Collection::New();
        bool correcto = detail::booGenerar(detail::Sentencia::Actualizar, kConexionDeclarante, p_Datos, sql);
        // The call stands to the left of && so that it runs even after an earlier failure; the
        // trace below then shows every statement that could be built.
        correcto =
            detail::booGenerarAltaOCambio(p_booAltaPersona, kConexionPersona, p_Datos, sql) && correcto;
        correcto = detail::booGenerarAltaOCambio(p_booAlta, kConexionRegistro, p_Datos, sql) && correcto;
        // Statements are run by number: 1 declarant, 2 person, 3 representative. A missing one
        // would shift the rest, so any other count stops the store.
        if (sql->Count() != 3) correcto = false;
        B_Degub::DepurarValores("SQL", "SQL para grabar el Representante", sql, p_strIdioma);
        if (!correcto) return;

        // Every change must find its row: the declarant's always, the
        // person's and the representative's when they are stored already.
        detail::Transaccion transaccion;
        const auto ejecutar = [&](bool p_booInsertar, int32_t p_intSentencia, bool p_booMensajeSiDuplicado) {
            return p_booInsertar
                       ? transaccion.booEjecutar(sql, p_intSentencia, true, p_booMensajeSiDuplicado)
                       : transaccion.booEjecutarCambio(sql, p_intSentencia, true, p_booMensajeSiDuplicado);
        };
        if (!ejecutar(false, 1, true)) {
            transaccion.DeshacerConAviso(0, kMensajeSinDeclarante, p_strIdioma);
            return;
        }
        // A failed person statement keeps the representative's from running, and either failure
        // undoes the declarant's update too.
        if (!ejecutar(p_booAltaPersona, 2, false) || !ejecutar(p_booAlta, 3, true)) {
            transaccion.DeshacerConAviso(0, kMensajeSinRepresentante, p_strIdioma);
            return;
        }
        grabado = transaccion.booConfirmar();
    });
    // A store that did not go through leaves the declarant as it was.
    if (!grabado && marcado) {
        // Has a guard of its own because the step is already over. With REP_LEGAL at "N" on entry,
        // a failed store goes "N", "S", "N", and the method still returns false.
        rt::Trapped("(Representante) MEM->BAS", [&] {
            detail::Objetos().AsignarValor(kDeclarante, "REP_LEGAL", rt::Variant(representado), declarante);
        });
    }
    return grabado && trap.Ok();
}

bool clsRepresentante::booELIMINAR(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Declarante,
                                   std::string_view p_strIdioma) {
    bool borrado = false;
    rt::Trap trap("(Representante) ELIMINAR");
    trap.Step([&] {
        rt::CollectionPtr datos = detail::DatosDe({{kObjeto, p_Datos}, {kDeclarante, p_Declarante}});
        std::string nif;
        // Taken from memory before any row goes, for the question whether the person is still in
        // use.
        detail::Objetos().RecuperarValor(kObjeto, "NIF", nif, p_Datos);
        rt::CollectionPtr sql = rt::Collection::New();
        bool correcto = detail::booGenerar(detail::Sentencia::Borrar, kConexionPersona, datos, sql);
        correcto = detail::booGenerar(detail::Sentencia::Borrar, kConexionRegistro, datos, sql) && correcto;
        // REP_LEGAL is not changed in this method: the update writes what p_Declarante holds on
        // entry, so the caller sets the mark beforehand.
        correcto =
            detail::booGenerar(detail::Sentencia::Actualizar, kConexionDeclarante, datos, sql) && correcto;
        if (sql->Count() != 3) correcto = false;
        B_Degub::DepurarValores("SQL", "SQL para borrar el Representante", sql, p_strIdioma);
        if (!correcto) return;

        // The representative and the declarant rows first; the person row
        // only when no role holds the NIF once the representative is gone.
        detail::Transaccion transaccion;
        // The numbers follow the order of building, 1 person, 2 representative, 3 declarant, which
        // differs from the order of running: 2, 3, then 1 if needed.
        if (!transaccion.booEjecutar(sql, 2, true, true) || !transaccion.booEjecutar(sql, 3, true, true))
            return;
        // While the NIF is still in use the delete is skipped, and the method goes on to commit
        // the other two changes.
        if (!HQ036_MAIN::booPersonaUtilizada(nif) && !transaccion.booEjecutar(sql, 1, true, false)) return;
        borrado = transaccion.booConfirmar();
    });
    return borrado && trap.Ok();
}

bool clsRepresentante::booValidar(rt::CollectionPtr& p_Datos, std::string& p_strProp,
                                  std::string_view p_strIdioma, std::string& p_strMensaje) {
    bool valido = false;
    rt::Trap trap("(Representante) VALIDAR");
    trap.Step([&] {
        rt::CollectionPtr errores = rt::Collection::New();
        if (detail::Validador036().booValidarRepresentante(p_Datos->Col(kObjeto), errores)) {
            valido = true;
            return;
        }
        // p_strProp and p_strMensaje are passed on only when validation fails; after a success
        // they keep what the caller had in them.
        detail::MensajeValidacion(errores, kObjeto, p_strIdioma, p_strProp, p_strMensaje);
    });
    return valido && trap.Ok();
}

bool clsRepresentante::booMEM_IMP(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colRegistros) {
    bool agregado = false;
    rt::Trap trap("MEM -> IMP (Representante)");
    trap.Step([&] {
        rt::CollectionPtr valores;
        agregado = detail::booValoresFichero(p_Datos, kObjeto, valores) &&
                   detail::booAgregarRegistro("R11", valores, p_colRegistros);
    });
    return agregado && trap.Ok();
}

}  // namespace hq
