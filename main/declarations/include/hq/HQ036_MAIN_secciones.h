#pragma once
// HQ036_MAIN: the section-progress gate of the model 036 summary and the
// small look-ups the declaration windows share.
//
// The sections of the summary are completed in a fixed order. The table
// DATOS_GRABADOS of the declarations database describes them (INDEX, the
// index of the section's button; ORDEN, its place in the order; DES_CAS and
// DES_EUS, its description); its rows are data of the installation and are
// never written. Which sections of a declaration were saved is kept by this
// running copy for each declaration (declarant NIF and declaration name,
// without regard to case or surrounding blanks): every section reads as not
// saved until GrabarDatos records it, and GrabarDatos with -1 forgets the
// declaration's marks. So two summaries, of this copy or of another
// workstation, never drive each other's gate.
//
//     hq::HQ036_MAIN::ClaveDeclaracion clave = hq::HQ036_MAIN::ClaveDe(Datos);
//     int16_t indice = 3;
//     bool propia = false, irpf = botonIrpfHabilitado;
//     std::string descripcion;
//     if (!hq::HQ036_MAIN::booDatosGrabados(clave, indice, strIdioma, descripcion, propia, irpf))
//         ... message "PAN" 19 followed by descripcion
//     hq::HQ036_MAIN::GrabarDatos(clave, indice);   // the section screen was accepted
//
// Each function traps its run-time errors and shows them in an information
// box titled as its comment says.

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/collection.h"

namespace hq::HQ036_MAIN {

// The key of a declaration: its declarant's NIF and its name.
struct ClaveDeclaracion {
    std::string strNif;
    std::string strNombre;
};

// The key of the declaration whose DECLARANTE and DECLARACION instances
// `p_Datos` holds ("Datos Grabados" on an error, and an empty key).
ClaveDeclaracion ClaveDe(const rt::CollectionPtr& p_Datos);

// Whether section `p_intIndex` of the declaration may be opened (asked by the
// summary, `p_booPropiaPantalla` False), or whether it is already past (asked
// by the section's own screen when it loads, `p_booPropiaPantalla` True),
// `p_booIRPF` telling whether the income-tax button is enabled. With the
// first section still to be completed F:
//   no section left: True;
//   F is the section asked: True from the summary, False from its screen;
//   the section's ORDEN (99 for an index without a row) below F's: True;
//   F is the income-tax section (index 2): True, but False for VAT (index 3)
//   while `p_booIRPF`;
//   otherwise False.
// A False for a section beyond F writes F's description (DES_EUS for "E",
// DES_CAS otherwise) into `p_strDescripcion`. A table that cannot be read
// counts as having no rows. Errors are titled "Datos Grabados".
bool booDatosGrabados(const ClaveDeclaracion& p_Clave, int16_t& p_intIndex, std::string_view p_strIdioma,
                      std::string& p_strDescripcion, bool& p_booPropiaPantalla, bool& p_booIRPF);
// Records section `p_intIndex` of the declaration as saved; a negative index
// forgets every mark of the declaration. Errors are titled "GrabarDatos".
void GrabarDatos(const ClaveDeclaracion& p_Clave, int16_t& p_intIndex);

// Completes the text of a province or country box from a code list of
// VarGlobal::colListas ("PROVINCIAS", "PAISES"): the text becomes its
// trimmed upper-case form and, when the trimmed description (DES_EUS for
// "E", DES_CAS otherwise) of an entry, cut to the text's length and
// upper-cased, equals it, the first such description trimmed and
// upper-cased. True unless a run-time error occurred ("booBuscarCampo").
bool booBuscarCampo(std::string& x_strTexto, std::string_view p_strLista, std::string_view p_strIdioma);

// True for the placeholder NIF of a declarant who requests one: not blank,
// and its first five characters exactly "SOLIC" ("Solicita Nif").
bool booSolicitaNif(std::string_view p_strNif);

// The header of the declaration windows: the declarant's NIF as stored, two
// blanks and the trimmed name; the trimmed name alone for a placeholder NIF
// ("Obtener Cabecera").
std::string strObtenerCabecera(const rt::CollectionPtr& p_Datos);

// The description of a validation error code in the code list "ERRORES"
// (DES_EUS for "E", DES_CAS otherwise); "" after a box for a code the list
// does not hold ("Mensaje lista errores").
std::string strMensajeListaErrores(std::string_view p_strCodigo, std::string_view p_strIdioma);

}  // namespace hq::HQ036_MAIN
