#pragma once
// HQ036_MAIN: loading one stored record through a named SQL connection, the
// test whether a person (one row of PERSONAS per NIF, shared by all the
// roles the person has) is still used, and the person look-ups of the person
// screens.
//
//     rt::CollectionPtr datos = rt::Collection::New();
//     datos->Add(declarante, "DECLARANTE");      // NIF set
//     if (hq::HQ036_MAIN::booRecuperarDatosConexion("DEC_DATOS_PERSONA", datos,
//                                                   *VarGlobal::objGestorConexSQL,
//                                                   *VarGlobal::objGestorObjetos)) ...
//
//     std::string nif = txtNif.Text();
//     rt::CollectionPtr datos = rt::Collection::New();
//     if (hq::HQ036_MAIN::booRecuperarPersonaSocio(nif, datos)) ... datos->Col("SOCIO") holds the person
//
// The functions read the global managers of VarGlobal (object manager, SQL
// connection manager, the declarations database). Each traps its run-time
// errors, shows them in an information box titled with its name and answers
// False.

#include <string>
#include <string_view>

#include "rt/collection.h"

namespace gescon {
class clsGestorConexSQL;
}
namespace gobj {
class clsgestorObjetos;
}
namespace gesbd {
class clsInterfazAlmacDAO36;
}

namespace hq::HQ036_MAIN {

// Loads the first row of the connection's SELECT, keyed by the values of the
// instances of `p_Datos`, into those instances. The row is read from
// `p_Interfaz`, or from the declarations database when none is given. False
// when the statement cannot be made or run, or no row is stored (no box of
// its own then).
bool booRecuperarDatosConexion(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                               gescon::clsGestorConexSQL& p_GestorConexSQL,
                               gobj::clsgestorObjetos& p_GestorObjetos,
                               gesbd::clsInterfazAlmacDAO36* p_Interfaz = nullptr);

// True when a row of any role table (declarants, representatives,
// participants, partners, entities) holds the NIF. A table that cannot be
// read counts as holding it, so that a person row is never deleted on a
// guess. A role record being deleted is deleted first, in the same
// transaction, so that it no longer counts.
bool booPersonaUtilizada(std::string_view p_strNif);

// ---- Person look-ups ------------------------------------------------------------
//
// The person stored under a NIF, for the declarant, representative, partner,
// participant and entity screens. A NIF of blanks answers False and touches
// nothing. Otherwise, when `p_Datos` is empty it gets a new instance of the
// role's object under the object's name; the NIF, as typed, goes into that
// instance's NIF property ("ENT_NIF" for an entity, "NIF" for the others) and
// the person connection of the role loads what is stored. True when a person
// is stored; then every property the connection maps holds its stored value.
// Without `p_Datos` the answer only tells whether the person is stored. A
// `p_Datos` holding other instances but not the role's fails.

bool booRecuperarPersonaDeclarante(std::string& p_strNif, rt::CollectionPtr p_Datos = nullptr);
bool booRecuperarPersonaRepresentante(std::string& p_strNif, rt::CollectionPtr p_Datos = nullptr);
bool booRecuperarPersonaSocio(std::string& p_strNif, rt::CollectionPtr p_Datos = nullptr);
bool booRecuperarPersonaParticipe(std::string& p_strNif, rt::CollectionPtr p_Datos = nullptr);
bool booRecuperarPersonaEntidad(std::string& p_strNif, rt::CollectionPtr p_Datos = nullptr);

}  // namespace hq::HQ036_MAIN
