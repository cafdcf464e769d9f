/*
 * Forwards every call of the print interface unchanged to the processor held by value, with no
 * state, check or error handling added.
 */
#include "Adaptadores.h"

namespace qjm {

bool ProcesadorImpresionGIMP::booCargar(const std::string& p_strFichero) {
    return procesador_.booCargar(p_strFichero);
}

void ProcesadorImpresionGIMP::strBorradorWMF(const std::string& p_strFichero) {
    // A data member of the processor, not a method: the path is only stored at this point.
    procesador_.strBorradorWMF = p_strFichero;
}

void ProcesadorImpresionGIMP::strImpresora(const std::string& p_strImpresora) {
    procesador_.strImpresora(p_strImpresora);
}

void ProcesadorImpresionGIMP::strRutaArchivo(const std::string& p_strRuta) {
    procesador_.strRutaArchivo(p_strRuta);
}

bool ProcesadorImpresionGIMP::booInicializarImpresora() {
    return procesador_.booInicializarImpresora();
}

void ProcesadorImpresionGIMP::ImprimirPagina(rt::CollectionPtr& p_Valores, const std::string& p_strPagina,
                                             const std::string& p_strTitulo, bool p_booImprimirSiempre) {
    procesador_.ImprimirPagina(p_Valores, p_strPagina, p_strTitulo, p_booImprimirSiempre);
}

void ProcesadorImpresionGIMP::COL_ImprimirAnexo(rt::CollectionPtr& p_Datos, const std::string& p_strPagina) {
    // The collection goes on by reference, so the items taken out while printing are gone from the
    // caller's collection too.
    procesador_.COL_ImprimirAnexo(p_Datos, p_strPagina);
}

void ProcesadorImpresionGIMP::FinalizarDocumento() {
    // Nothing is caught here: the error of a document not printed whole has to reach the run.
    procesador_.FinalizarDocumento();
}

}  // namespace qjm
