#pragma once
// The legal representative of a declarant, object "REPRESENTANTE": at most
// one per declarant, stored with the declarant (connection
// "DEC_DATOS_REPRESENTANTE", keyed by the declarant's NIF), its person data
// under its own NIF ("DEC_DATOS_REPPER"), and the declarant's REP_LEGAL ("S"
// while one is stored, connection "DEC_DATOS_DECLARANTE"); print record
// "R11".
//
//     hq::clsRepresentante representante;
//     rt::CollectionPtr valores = rt::Collection::New();
//     if (representante.booBAS_MEM(valores, declarante)) ... the stored one
//
// The class keeps nothing between calls and works with the global managers.
// A store and a deletion are each one transaction: a failure leaves every
// row, and the declarant's REP_LEGAL in memory, as they were. Every member
// traps its run-time errors, shows them in an information box titled with
// its words and answers False.

#include <string>
#include <string_view>

#include "rt/collection.h"

namespace hq {

class clsRepresentante {
  public:
    // Empties the instance and fills it with the defaults ("NUEVO
    // Representante").
    bool booNUEVO(rt::CollectionPtr& p_Datos);
    // Loads the declarant's representative into `p_Datos` (which first gets
    // the defaults when it is empty), then its person data. False when none
    // is stored ("(Representante) BAS->MEM").
    bool booBAS_MEM(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_DatDeclarante);
    // Stores the "REPRESENTANTE" of `p_Datos` and marks its "DECLARANTE" as
    // represented: the declarant row, the person row (inserted when
    // `p_booAltaPersona`) and the representative row (inserted when
    // `p_booAlta`), in this order ("(Representante) MEM->BAS").
    bool booMEM_BAS(rt::CollectionPtr& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                    std::string_view p_strIdioma);
    // Deletes the representative row, rewrites the declarant row from
    // `p_Declarante` as the caller left it (REP_LEGAL "N"), and deletes the
    // person row when no role holds the NIF any more ("(Representante)
    // ELIMINAR").
    bool booELIMINAR(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Declarante,
                     std::string_view p_strIdioma);
    // The representative check of form 036; on False `p_strMensaje` holds the
    // first error's text and `p_strProp` the property to focus
    // ("(Representante) VALIDAR").
    bool booValidar(rt::CollectionPtr& p_Datos, std::string& p_strProp, std::string_view p_strIdioma,
                    std::string& p_strMensaje);
    // Appends the record "R11"; one that cannot be built answers False and
    // appends nothing ("MEM -> IMP (Representante)").
    bool booMEM_IMP(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colRegistros);
};

}  // namespace hq
