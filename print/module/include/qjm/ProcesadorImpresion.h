#pragma once
// What the print module asks of the print processor: the page and field
// definitions of the printed forms, the printer, and the printing of pages
// (from a value table) and of annex pages (from positioned items). The
// processor shows its own failures in message boxes; its printing members
// answer nothing, but the end of a document raises when the document could
// not be printed whole.

#include <string>

#include "rt/collection.h"

namespace qjm {

class IProcesadorImpresion {
  public:
    virtual ~IProcesadorImpresion() = default;

    // Loads the page and field definitions ("DEF_IMP.TXT"); False when the
    // file cannot be read or a line is not valid.
    virtual bool booCargar(const std::string& p_strFichero) = 0;
    // The picture painted behind every printed page; empty for none.
    virtual void strBorradorWMF(const std::string& p_strFichero) = 0;
    // The device name of the printer to use.
    virtual void strImpresora(const std::string& p_strImpresora) = 0;
    // The folder of the page pictures.
    virtual void strRutaArchivo(const std::string& p_strRuta) = 0;
    // Chooses the printer and resets its settings; False when no printer is
    // installed.
    virtual bool booInicializarImpresora() = 0;
    // Prints the page of that code with the values of a print-value table
    // (texts keyed "K_" followed by a field's counter), titling the print job
    // with `p_strTitulo`, then starts a new page. A page that is not marked
    // vital prints only when one of its vital fields has a value, unless
    // `p_booImprimirSiempre`.
    virtual void ImprimirPagina(rt::CollectionPtr& p_Valores, const std::string& p_strPagina,
                                const std::string& p_strTitulo, bool p_booImprimirSiempre) = 0;
    // Prints one annex page of that code: its picture, then every item of
    // `p_Datos` ("K_VALOR" at "K_PX", "K_PY", fitted to "K_LON" characters by
    // "K_ALIN"), taking the items from the front and removing them.
    virtual void COL_ImprimirAnexo(rt::CollectionPtr& p_Datos, const std::string& p_strPagina) = 0;
    // Ends the current print document. Raises when it could not be printed
    // whole (it failed to begin, a page of it failed to begin, or it could
    // not be written out): nothing of it is kept.
    virtual void FinalizarDocumento() = 0;
};

}  // namespace qjm
