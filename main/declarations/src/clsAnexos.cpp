/*
 * Creates, loads, stores, deletes, checks and prints the annex records through one set of methods
 * in clsRegistroAnexo. The concrete classes only hand it a constant DefinicionAnexo, from which
 * the methods take the object, connections, validator and titles. A kind with a person connection
 * works on two rows, the person and the record, and its SQL list always has the person at position
 * 1 and the record at 2. Storing runs them in that order, deletion in reverse. Both run inside a
 * detail::Transaccion and succeed only when booConfirmar does.
 */
#include "hq/clsAnexos.h"

#include "Comun.h"
#include "common/WMZ_FOR.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/B_Degub.h"
#include "hq/HQ036_MAIN_registros.h"
#include "rt/currency.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq {

// The constants of one kind of annex record.
struct DefinicionAnexo {
    // Name of the object for the object manager and its key in the data collections.
    const char* objeto;
    // Property that identifies the record; booBAS_MEM assigns it before loading and booELIMINAR
    // reads it for the person test.
    const char* clave;
    // nullptr for a record without person data.
    const char* conexionPersona;
    // The record's own row. Its statement is the last one generated, at position 2 with a person
    // connection and at 1 without.
    const char* conexionRegistro;
    // Check called on detail::Validador036 with the declaration, the record and the collection
    // that receives the errors.
    bool (gesval::clsGestorValidar036::*validar)(const rt::CollectionPtr&, const rt::CollectionPtr&,
                                                 const rt::CollectionPtr&);
    // Number of the message given when the record's own statement fails in booGrabar.
    int32_t mensajeDuplicado;
    // Record type under which booMEM_IMP adds the print line.
    const char* tipoRegistro;
    // The record as the debug displays name it ("el Socio").
    const char* nombre;
    // The print line writes the share CUOTA_PAR as digits with two implied
    // decimals; an unanswered PFC_IRPF as a blank.
    bool ajustarCuota;
    bool ajustarPagoFraccionado;
    // The titles of the error boxes.
    const char* tituloNuevo;
    const char* tituloLeer;
    const char* tituloGrabar;
    const char* tituloBorrar;
    const char* tituloValidar;
    const char* tituloImprimir;
};

namespace {

// Two rows, person and record. The share is rewritten for printing, and PFC_IRPF goes out as it
// is.
const DefinicionAnexo kSocio{"SOCIO",
                             "NIF",
                             "DEC_DATOS_SOCPER",
                             "DEC_DATOS_SOCIO",
                             &gesval::clsGestorValidar036::booSocio,
                             5,
                             "R12",
                             "el Socio",
                             true,
                             false,
                             "NUEVO Socio",
                             "(Socio) BAS->MEM",
                             "(Socio) MEM->BAS",
                             "(Socio) ELIMINAR",
                             "(Socio) VALIDAR",
                             "MEM -> IMP (Socio)"};

// The one definition with both print adjustments switched on.
const DefinicionAnexo kParticipe{"PARTICIPE",
                                 "NIF",
                                 "DEC_DATOS_PARPER",
                                 "DEC_DATOS_PARTICIPE",
                                 &gesval::clsGestorValidar036::booParticipe,
                                 4,
                                 "R13",
                                 "el Partícipe",
                                 true,
                                 true,
                                 "NUEVO Partícipe",
                                 "(partícipe) BAS->MEM",
                                 "(Partícipe) MEM->BAS",
                                 "(Partícipe) ELIMINAR",
                                 "(Partícipe) VALIDAR",
                                 "MEM -> IMP (Partícipe)"};

// No person connection: one statement is generated, and a deletion skips the person test.
const DefinicionAnexo kActividad{"ACTIVIDAD",
                                 "AE_EPI",
                                 nullptr,
                                 "DEC_DATOS_ACT",
                                 &gesval::clsGestorValidar036::booActividadFuera,
                                 6,
                                 "R14",
                                 "la Actividad",
                                 false,
                                 false,
                                 "NUEVA actividad",
                                 "(Actividad) BAS->MEM",
                                 "(Actividad) MEM->BAS",
                                 "(Actividad) ELIMINAR",
                                 "(Actividad) VALIDAR",
                                 "MEM -> IMP (Actividad fuera NQV)"};

// Two rows like the partner, but the key is ENT_NIF and the print line takes its values unchanged.
const DefinicionAnexo kEntidad{"ENTIDAD",
                               "ENT_NIF",
                               "DEC_DATOS_ENTPER",
                               "DEC_DATOS_ENT",
                               &gesval::clsGestorValidar036::booEntidad,
                               7,
                               "R15",
                               "la Entidad",
                               false,
                               false,
                               "NUEVA entidad",
                               "(Entidad) BAS->MEM",
                               "(Entidad) MEM->BAS",
                               "(Entidad) ELIMINAR",
                               "(Entidad) VALIDAR",
                               "MEM -> IMP (Entidad)"};

// Replaces the value of a property in a file value table.
void CambiarValorFichero(rt::CollectionPtr& p_MAC_FIC, std::string_view p_strObjeto,
                         std::string_view p_strPropiedad, const std::string& p_strValor) {
    // The table is keyed by the property's counter, not by its name: a counter of 7 gives "K_7".
    const std::string clave =
        "K_" + std::to_string(detail::Objetos().lngContador(p_strObjeto, p_strPropiedad));
    // The old entry goes first, so that the key holds just the new value; a property not yet in
    // the table is simply added.
    if (p_MAC_FIC->Contains(clave)) p_MAC_FIC->Remove(clave);
    p_MAC_FIC->Add(p_strValor, clave);
}

}  // namespace

// The four constructors do nothing but choose the definition; the behaviour comes from the base
// class.
clsSocio::clsSocio() : clsRegistroAnexo(kSocio) {}
clsParticipe::clsParticipe() : clsRegistroAnexo(kParticipe) {}
clsActividadFuera::clsActividadFuera() : clsRegistroAnexo(kActividad) {}
clsEntidad::clsEntidad() : clsRegistroAnexo(kEntidad) {}

// Here p_Datos is the record's own instance, not a collection of objects. The result tells only
// whether an error was trapped.
bool clsRegistroAnexo::booNUEVO(rt::CollectionPtr& p_Datos) {
    return rt::Trapped(m_Definicion.tituloNuevo,
                       [&] { detail::NuevaInstancia(m_Definicion.objeto, p_Datos); });
}

// Starts a new instance and fills it from the database. A blank key stops after the first part and
// counts as success, which gives an empty record to fill in. With a key, both the person row
// (where there is one) and the record row must be found. p_Datos is the instance itself, and the
// key is trimmed and put in upper case.
bool clsRegistroAnexo::booBAS_MEM(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Declaracion,
                                  rt::CollectionPtr& p_Declarante, std::string_view p_strClave) {
    const DefinicionAnexo& d = m_Definicion;
    bool leido = false;
    rt::Trap trap(d.tituloLeer);
    trap.Step([&] {
        const std::string clave = rt::UCase(rt::Trim(p_strClave));
        booNUEVO(p_Datos);
        // Gathered after booNUEVO, so that the new instance is the one the connections read and
        // fill. The declaration and the declarant go along because the statements are generated
        // from this collection.
        rt::CollectionPtr datos = detail::DatosDe(
            {{d.objeto, p_Datos}, {"DECLARACION", p_Declaracion}, {"DECLARANTE", p_Declarante}});
        if (clave.empty()) {
            leido = true;
            return;
        }
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        // The key must be in place before the first load, as the generated SELECT takes its values
        // from the data.
        objetos.AsignarValor(d.objeto, d.clave, rt::Variant(clave), p_Datos);
        // The person is loaded first, and a person that is not found ends the load before the
        // record is asked for.
        if (d.conexionPersona &&
            !HQ036_MAIN::booRecuperarDatosConexion(d.conexionPersona, datos, detail::Conexiones(), objetos))
            return;
        leido =
            HQ036_MAIN::booRecuperarDatosConexion(d.conexionRegistro, datos, detail::Conexiones(), objetos);
    });
    return leido && trap.Ok();
}

// Stores the person and the record together. The two flags are independent: a person already in
// the database can be changed while the record is added. Unlike in booBAS_MEM, p_Datos is here the
// collection that holds the objects by name.
bool clsRegistroAnexo::booGrabar(rt::CollectionPtr& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                                 std::string_view p_strIdioma) {
    const DefinicionAnexo& d = m_Definicion;
    bool grabado = false;
    rt::Trap trap(d.tituloGrabar);
    trap.Step([&] {
        rt::CollectionPtr sql = rt::Collection::New();
        bool correcto = true;
        if (d.conexionPersona)
            correcto = detail::booGenerarAltaOCambio(p_booAltaPersona, d.conexionPersona, p_Datos, sql);
        // The call stands before "&& correcto" so that it runs even when the person statement
        // failed, and the debug display gets whatever could be generated.
        correcto = detail::booGenerarAltaOCambio(p_booAlta, d.conexionRegistro, p_Datos, sql) && correcto;
        const int32_t sentencias = d.conexionPersona ? 2 : 1;
        // The positions used below rest on this count: with a statement missing, position 1 could
        // be the record instead of the person.
        if (sql->Count() != sentencias) correcto = false;
        // Shown before the test below, so that an incomplete set of statements can be seen too.
        B_Degub::DepurarValores("SQL", std::string("SQL para grabar ") + d.nombre, sql, p_strIdioma);
        if (!correcto) return;

        // A person row that exists already fails the store without a message.
        detail::Transaccion transaccion;
        // Position 1 is the person. On failure the method leaves before booConfirmar, and the
        // record is not tried.
        if (sentencias == 2 && !transaccion.booEjecutar(sql, 1, true, false)) return;
        // The count doubles as the position of the record's statement: 2 after a person, 1 for a
        // kind without one.
        if (!transaccion.booEjecutar(sql, sentencias, true, false)) {
            transaccion.DeshacerDuplicado(d.mensajeDuplicado, p_strIdioma);
            return;
        }
        grabado = transaccion.booConfirmar();
    });
    return grabado && trap.Ok();
}

// Deletes the record and, if nobody else needs it, its person. p_Datos is the record's instance,
// as in booBAS_MEM, and is gathered with the declaration and the declarant to generate the
// statements.
bool clsRegistroAnexo::booELIMINAR(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Declaracion,
                                   rt::CollectionPtr& p_Declarante, std::string_view p_strIdioma) {
    const DefinicionAnexo& d = m_Definicion;
    bool borrado = false;
    rt::Trap trap(d.tituloBorrar);
    trap.Step([&] {
        rt::CollectionPtr datos = detail::DatosDe(
            {{d.objeto, p_Datos}, {"DECLARACION", p_Declaracion}, {"DECLARANTE", p_Declarante}});
        std::string clave;
        // Taken from memory for booPersonaUtilizada, which needs the NIF after the record's row
        // has been deleted.
        detail::Objetos().RecuperarValor(d.objeto, d.clave, clave, p_Datos);
        rt::CollectionPtr sql = rt::Collection::New();
        bool correcto = true;
        if (d.conexionPersona)
            correcto = detail::booGenerar(detail::Sentencia::Borrar, d.conexionPersona, datos, sql);
        // Generated in the same order as for storing, person first, although the record's
        // statement is the first to run.
        correcto = detail::booGenerar(detail::Sentencia::Borrar, d.conexionRegistro, datos, sql) && correcto;
        const int32_t sentencias = d.conexionPersona ? 2 : 1;
        if (sql->Count() != sentencias) correcto = false;
        B_Degub::DepurarValores("SQL", std::string("SQL para borrar ") + d.nombre, sql, p_strIdioma);
        if (!correcto) return;

        // The annex record first; the person row only when no role, this
        // one's own table included, holds the NIF once the record is gone.
        detail::Transaccion transaccion;
        if (!transaccion.booEjecutar(sql, sentencias, true, true)) return;
        // The test has to see the record's deletion although it is not confirmed yet; otherwise
        // the row just deleted would count as a use. A person still in use, or a role table that
        // cannot be read, keeps the person row, and the deletion of the record is confirmed all
        // the same.
        if (sentencias == 2 && !HQ036_MAIN::booPersonaUtilizada(clave) &&
            !transaccion.booEjecutar(sql, 1, true, false))
            return;
        borrado = transaccion.booConfirmar();
    });
    return borrado && trap.Ok();
}

// p_Datos must hold DECLARACION and the record by name. Only a failed check writes p_strProp and
// p_strMensaje, so after success they keep what the caller had in them.
bool clsRegistroAnexo::booValidar(rt::CollectionPtr& p_Datos, std::string& p_strProp,
                                  std::string_view p_strIdioma, std::string& p_strMensaje) {
    const DefinicionAnexo& d = m_Definicion;
    bool valido = false;
    rt::Trap trap(d.tituloValidar);
    trap.Step([&] {
        rt::CollectionPtr errores = rt::Collection::New();
        // Calls the check of this kind through the member pointer of its definition.
        if ((detail::Validador036().*d.validar)(p_Datos->Col("DECLARACION"), p_Datos->Col(d.objeto),
                                                errores)) {
            valido = true;
            return;
        }
        detail::MensajeValidacion(errores, d.objeto, p_strIdioma, p_strProp, p_strMensaje);
    });
    return valido && trap.Ok();
}

// Adds one print line to p_colRegistros. The adjustments change the table of file values and not
// the record, so printing leaves the data in p_Datos as it was.
bool clsRegistroAnexo::booMEM_IMP(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colRegistros) {
    const DefinicionAnexo& d = m_Definicion;
    bool agregado = false;
    rt::Trap trap(d.tituloImprimir);
    trap.Step([&] {
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        rt::CollectionPtr valores;
        if (!detail::booValoresFichero(p_Datos, d.objeto, valores)) return;
        if (d.ajustarCuota) {
            // Read again as an amount, because the file needs it without a separator: a share of
            // 12.50 goes out with the digits 1250.
            rt::Currency cuota;
            objetos.RecuperarValor(d.objeto, "CUOTA_PAR", cuota, p_Datos);
            CambiarValorFichero(valores, d.objeto, "CUOTA_PAR", WMZ_FOR::strCurrencyVAL_FIC(cuota, "E"));
        }
        if (d.ajustarPagoFraccionado) {
            std::string pago;
            objetos.RecuperarValor(d.objeto, "PFC_IRPF", pago, p_Datos);
            // "_" marks the unanswered question and is printed as a blank; other answers keep the
            // value already in the table.
            if (pago == "_") CambiarValorFichero(valores, d.objeto, "PFC_IRPF", " ");
        }
        agregado = detail::booAgregarRegistro(d.tipoRegistro, valores, p_colRegistros);
    });
    return agregado && trap.Ok();
}

}  // namespace hq
