#pragma once
// The declaration, object "DECLARACION", identified by its declarant's NIF
// and its name: its rows in the declarations database (connections
// "CABECERA", "DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA" and
// "CAMBIOS_DOM", always in this order), the rules of the screens of forms 036
// and 037 and its print records.
//
//     hq::clsDeclaracion declaracion;
//     rt::CollectionPtr datos = rt::Collection::New();
//     if (!declaracion.booBAS_MEM(datos, declarante, "ALTA 2004")) ...
//     ... a screen changes datos->Col("DECLARACION")
//     std::string prop, mensaje, aux;
//     if (declaracion.booValidar(datos, prop, strIdioma, "F_IRPF", mensaje, aux))
//         declaracion.booMEM_BAS(datos, false, strIdioma);
//
// The class keeps nothing between calls and works with the global managers.
// A store and a deletion are each one transaction: a failure leaves every
// table as it was. Every member traps its run-time errors, shows them in an
// information box titled with its words and answers False.

#include <string>
#include <string_view>

#include "rt/collection.h"

namespace hq {

class clsDeclaracion {
  public:
    // Adds a new DECLARACION with its defaults to `p_Datos` ("(Declaración)
    // NUEVA").
    bool booNUEVA(rt::CollectionPtr& p_Datos);
    // Fills the empty `p_Datos` with a new DECLARACION and the declarant's
    // instance itself, then loads the declaration of that name (upper-cased
    // and trimmed) through the six connections, stopping at the first
    // without a row. A blank name answers True with the defaults ("(declaración)
    // BAS->MEM").
    bool booBAS_MEM(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Declarante,
                    std::string_view p_strNombre);
    // Inserts (`p_booAlta`) or updates the six rows. A declaration of that
    // name that exists already shows message "CLS" 2 ("(declaración)
    // MEM->BAS").
    bool booMEM_BAS(rt::CollectionPtr& p_Datos, bool p_booAlta, std::string_view p_strIdioma);
    // Deletes the declaration with every row and annex record it has; the
    // declarations database removes the rows of the other sections and the
    // annex records with its header row ("(declaración) ELIMINAR").
    bool booELIMINAR(rt::CollectionPtr& p_Datos, std::string_view p_strIdioma);
    // The checks of the screen `p_strForm` (its own name, compared exactly);
    // screens without checks answer True. On False `p_strMensaje` holds the
    // first error's text and `p_strProp` the property of DECLARACION to
    // focus. `p_strAux` is the declarant kind for "F_OTR_DAT_CEN" and
    // receives the registered-office mark for "F_CAMBIO_DOM" ("(Declaración)
    // VALIDAR").
    bool booValidar(rt::CollectionPtr& p_Datos, std::string& p_strProp, std::string_view p_strIdioma,
                    std::string_view p_strForm, std::string& p_strMensaje, std::string& p_strAux);
    // Appends the print records of one type of the DECLARACION instance
    // `p_Datos`: "PARTIDAS" one box record per filled box, "R18" one line
    // per country with an answer, "R19" one line per line of the
    // observations (a line ends at a carriage return, a line feed or the
    // pair of both, a tab becomes a blank, and a line longer than 75
    // characters is cut at its last blank within 76, or at 75 when it has
    // none), any other type the record of that format. A record that
    // cannot be built answers False and appends nothing of its type ("MEM ->
    // IMP (Declaracion)").
    bool booMEM_IMP(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colRegistros,
                    std::string_view p_strTipoReg);
};

}  // namespace hq
