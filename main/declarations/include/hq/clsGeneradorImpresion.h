#pragma once
// The print request: hands one declaration to the print module and reads
// back its verdict.
//
// A request names three temporary files in the temporary folder (the print
// data file, the print parameter file and the print error file, "DPX..."),
// asks for the print options, writes the signature into the declaration,
// turns the declaration into its print records (each built by its
// declaration class), writes them as the print data file and the parameter
// file (section "Parametros"), starts the print module MODIMP\QJM03604 of the
// program folder with the parameter file as its one argument and waits for it
// without a time limit, the windows repainting meanwhile, then reads the
// error file it leaves. A grave error ("GRV") shows the whole error file in
// the viewer; any other answer that does not say the declaration was
// printed, and no answer at all, shows a box that says it was not. The three
// files are private to the user (mode 0600), as is every file the print
// module makes, and are deleted when the request ends, whatever the outcome.
//
//     hq::clsGeneradorImpresion impresion;
//     std::string idioma = Mdi.strIdioma();
//     impresion.booImprimirDeclaracion(idioma, Datos);
//
// The class keeps nothing between calls and works with the global managers;
// the dialog and the viewer are those VentanasImpresion installs. Every
// member traps its run-time errors, shows them in an information box titled
// with its words and answers False.

#include <string>

#include "rt/collection.h"

namespace hq {

class clsGeneradorImpresion {
  public:
    // Runs one print request for the declaration in `p_Datos` (its
    // DECLARACION and DECLARANTE), with the dialog and the module in the
    // language `p_strIdioma` ("C" Spanish, any other Basque). True when the
    // module printed the declaration (its error file begins with the run's
    // start entry "094" and says the declaration was processed, "098"), and
    // when the user cancelled the dialog (nothing is written then and nothing
    // started). False when a print record cannot be built or read (partner,
    // participant, activity or entity alike), a file cannot be written, the
    // module cannot be started, or its error file tells of a grave error
    // (shown in the viewer), of a declaration that the user cancelled
    // ("111"), or does not say the declaration was printed: missing, empty,
    // unreadable for want of its formats, without the start entry, without
    // "098" or with "099" (the box "No se ha podido imprimir la
    // declaración.", in the request's language) ("Imprimir Declaración").
    bool booImprimirDeclaracion(std::string& p_strIdioma, rt::CollectionPtr& p_Datos);

    // Fills `p_Claves` with one row per stored annex record of the
    // declaration, each row's first item the record's key: "S" partners, "P"
    // participants, "A" activities carried on outside the home territory, "E"
    // entities. True when the query ran, also without rows; False for another
    // type or when the query failed ("Recuperar Colección Datos").
    bool booBAS_COL(rt::CollectionPtr& p_Claves, rt::CollectionPtr& p_Datos, const std::string& p_strTipo);
};

}  // namespace hq
