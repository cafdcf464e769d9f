#pragma once
// The print processor: the page and field definitions of the printed forms,
// loaded from the print definitions file, and the printer settings the pages
// are printed with. One instance serves the print module's whole run.
//
// The definitions file holds one record a line, items separated by "@":
//   P@code@description@picture@vital S/N@tag
//   C@page@Y@X@@counter@tag@@type T/N/I/B@alignment D/C/I@vital S@object@
//     property@width@description@table field S
// A field line belongs to the page line above it and repeats its code.

#include <cstdint>
#include <memory>
#include <string>

#include "gimp/clsCampoImpresion.h"
#include "gimp/clsPagina.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace gfic {
class clsProcesadorFicheros;
}

namespace gimp {

class ClsProcesadorImpresion : public rt::Object {
  public:
    ClsProcesadorImpresion();
    ~ClsProcesadorImpresion() override;
    ClsProcesadorImpresion(const ClsProcesadorImpresion&) = delete;
    ClsProcesadorImpresion& operator=(const ClsProcesadorImpresion&) = delete;
    std::string TypeName() const override { return "ClsProcesadorImpresion"; }

    // The item separator of the definitions file; only a one-character
    // separator splits anything.
    std::string strSeparadorFicheroCarga = "@";
    // The watermark picture's path; when it is not blank every printed sheet
    // carries the watermark.
    std::string strBorradorWMF;

    // ---- Definitions -------------------------------------------------------------
    // Loads the definitions file, replacing what was loaded. False when the
    // file could not be read whole, a page code came twice, or a field line
    // did not belong to the page above it; the pages read before the failure
    // stay loaded.
    bool booCargar(const std::string& p_strFichero);
    // The loaded pages (clsPagina), keyed by code without regard to case, in
    // file order.
    const rt::CollectionPtr& colPaginas() const { return colPaginas_; }

    // ---- Printing ------------------------------------------------------------------
    // Makes the printer of strImpresora the current one (the current printer
    // stays when the name is empty or matches none), resets it and sets its
    // orientation. False, with nothing changed, when no printer is installed.
    bool booInicializarImpresora();
    // Prints the page of that code with test data: every field shows its
    // counter within its width. Then ends the document (a failure shows in
    // the box "Impresion de prueba").
    void ImprimirDePrueba(const std::string& p_strPagina);
    // Prints an annex sheet: its picture, then every annex print item of
    // p_Datos ("K_VALOR" at "K_PX", "K_PY", aligned by "K_ALIN" in "K_LON"
    // characters), which it takes off p_Datos; then a new page.
    void COL_ImprimirAnexo(rt::CollectionPtr& p_Datos, const std::string& p_strPagina);
    // MAC_ImprimirPagina under p_strTitulo as the title of the print job the
    // page may begin; the title before is restored.
    void ImprimirPagina(rt::CollectionPtr& p_Datos, const std::string& p_strPagina, const std::string& p_strTitulo);
    void ImprimirPagina(rt::CollectionPtr& p_Datos, const std::string& p_strPagina, const std::string& p_strTitulo,
                        bool& p_booImprimirSiempre);
    // Prints the page of that code from the value table (the item "K_"
    // followed by each field's counter) and ends its sheet, when the page is
    // vital, one of its vital fields has a value, or p_booImprimirSiempre.
    void MAC_ImprimirPagina(rt::CollectionPtr& p_Datos, const std::string& p_strPagina);
    void MAC_ImprimirPagina(rt::CollectionPtr& p_Datos, const std::string& p_strPagina, bool& p_booImprimirSiempre);
    // Prints a listing page: the table fields once per row of p_DatosLista
    // (value tables, first row first), p_lngMax rows a sheet, 200 twips
    // apart, as many sheets as the rows need; the rows printed are taken off
    // p_DatosLista.
    void MAC_ImprimirListado(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_DatosLista,
                             const std::string& p_strPagina, int32_t p_lngMax, const std::string& p_strTitulo);
    // Ends the current print document. Raises the printer's error when the
    // document could not be sent whole (the printer keeps nothing of it then):
    // a document that failed to begin, one of whose pages failed to begin, or
    // that could not be written out.
    void FinalizarDocumento();

    // ---- Printer settings ----------------------------------------------------------
    void strImpresora(const std::string& p_strValor);
    const std::string& strImpresora() const { return strImpresora_; }
    int32_t lngOrientacion() const { return lngOrientacion_; }
    void lngOrientacion(int32_t p_lngValor) { lngOrientacion_ = p_lngValor; }
    void TipoLetra(const std::string& p_strValor);
    // The font name; "COURIER" when none is set.
    std::string strTipoLetra() const;
    // An empty text sets 0, a number in the regional settings sets that
    // number, any other text changes nothing.
    void TamañoLetra(const std::string& p_strValor);
    double dblTamañoLetra() const { return dblTamañoLetra_; }
    // An empty text sets 0, a number sets the whole number nearest to it,
    // any other text changes nothing. Kept for callers; printing does not
    // use it (the caller prints each copy itself).
    void Copias(const std::string& p_strValor);
    void strRutaArchivo(const std::string& p_strValor);
    const std::string& strRutaArchivo() const { return strRutaArchivo_; }

    // ---- Grid texts --------------------------------------------------------------
    // The number of loaded pages.
    int32_t lngNumPaginas();
    // The number of fields of the page of that code; 0 when it is not loaded.
    int32_t lngNumCampos(const std::string& p_strCodigo);
    // The grid text of the page at that position (from 1); "" after the box
    // "Grid Página" when there is none.
    std::string strPaginaGrid(int16_t p_intPagina);
    // The grid text of a field of a page; "" after the boxes "Grid Campos"
    // when the page is not loaded.
    std::string strCamposGrid(const std::string& p_strPagina, int32_t p_lngNumCampo);
    // The code of the page at that position; "" when there is none.
    std::string strCodigoPagina(int16_t p_intPagina);

  private:
    bool booSeleccionarImpresora();
    // The page of that code; "" after the two boxes of a page that is not
    // loaded (the first titled `titulo`).
    clsPaginaPtr PaginaPedida(const std::string& p_strPagina, const std::string& titulo);
    void VaciarPaginas();
    clsPaginaPtr PaginaEn(int32_t posicion) const;

    rt::CollectionPtr colPaginas_ = rt::Collection::New();
    std::unique_ptr<gfic::clsProcesadorFicheros> separador_;
    std::string strImpresora_;
    int32_t lngOrientacion_ = 1;
    int32_t lngCopias_ = 1;
    std::string strTipoLetra_ = "COURIER NEW";
    double dblTamañoLetra_ = 8;
    std::string strRutaArchivo_;
};

using ClsProcesadorImpresionPtr = std::shared_ptr<ClsProcesadorImpresion>;

}  // namespace gimp
