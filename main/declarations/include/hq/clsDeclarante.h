#pragma once
// The declarant, object "DECLARANTE": the person data of a NIF (table
// PERSONAS, shared by every role the person has, connection
// "DEC_DATOS_PERSONA") and its declarant data (table DECLARANTES,
// "DEC_DATOS_DECLARANTE"), between the declarations database, memory, the
// rules of form 036 and the print record "R05".
//
//     hq::clsDeclarante declarante;
//     rt::CollectionPtr valores = rt::Collection::New();
//     if (!declarante.booBAS_MEM(valores, nif)) ...           // no such declarant
//     rt::CollectionPtr datos = rt::Collection::New();
//     datos->Add(valores, "DECLARANTE");
//     declarante.booMEM_BAS(datos, false, false, strIdioma);  // update both rows
//
// The class keeps nothing between calls and works with the global managers.
// Every store and every deletion is one transaction of the declarations
// database: a failure leaves both tables as they were. Every member traps
// its run-time errors, shows them in an information box titled with its
// words and answers False.

#include <string>
#include <string_view>

#include "rt/collection.h"

namespace gesbd {
class clsInterfazAlmacDAO36;
}

namespace hq {

class clsDeclarante {
  public:
    // Empties the instance and fills it with the defaults ("NUEVO
    // Declarante").
    bool booNUEVO(rt::CollectionPtr& p_Datos);
    // Loads the person and declarant rows of the NIF (upper-cased and
    // trimmed) into the instance, which first gets the defaults. A blank NIF
    // answers True with the defaults; a missing row answers False, what was
    // read staying in the instance ("(declarante) BAS->MEM").
    bool booBAS_MEM(rt::CollectionPtr& p_Datos, std::string_view p_strNif);
    // Stores the "DECLARANTE" of `p_Datos`: the person row (inserted when
    // `p_booAltaPersona`, updated otherwise), then the declarant row
    // (inserted when `p_booAlta`). A declarant row that exists already shows
    // message "CLS" 3; a person row that exists already fails without a
    // message ("(Declarante) MEM->BAS").
    bool booMEM_BAS(rt::CollectionPtr& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                    std::string_view p_strIdioma);
    // Deletes the declarant row and, when no other role holds the NIF any
    // more, the person row. The database deletes the declarant's
    // declarations, with all their rows and annex records, and its
    // representative with it ("(Declarante) ELIMINAR").
    bool booELIMINAR(rt::CollectionPtr& p_Datos, std::string_view p_strIdioma);
    // The declarant check of form 036 on the "DECLARANTE" of `p_Datos`; on
    // False `p_strMensaje` holds the first error's text and `p_strProp` the
    // property to focus ("(Declarante) VALIDAR").
    bool booValidar(rt::CollectionPtr& p_Datos, std::string& p_strProp, std::string_view p_strIdioma,
                    bool& p_booValRepre, std::string& p_strMensaje);
    // Builds a "DECLARANTE" in `p_Datos` from another database, reading the
    // connections of `p_colConexion` in order from `p_Interfaz`; a
    // connection without a row makes the answer False and the others are read
    // all the same ("IMPORTACION_BAS_MEM").
    bool booIMPORTACION_BAS_MEM(rt::CollectionPtr& p_Datos, std::string_view p_strNif,
                                const rt::CollectionPtr& p_colConexion,
                                gesbd::clsInterfazAlmacDAO36& p_Interfaz, std::string_view p_strIdioma);
    // Sets TIPO_ENTIDAD of the declarant ("C" community of property, "S"
    // civil partnership, "O" joint venture or other association, "" any
    // other) and appends its record "R05", without NIF for a placeholder
    // NIF. A record that cannot be built answers False and appends nothing
    // ("MEM -> IMP (Declarante)").
    bool booMEM_IMP(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colRegistros);
};

}  // namespace hq
