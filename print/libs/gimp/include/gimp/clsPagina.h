#pragma once
// One printable sheet: its code, its pre-printed picture, whether it is
// always printed, and its print fields in the order of the definitions.

#include <cstdint>
#include <memory>
#include <string>

#include "gimp/clsCampoImpresion.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace gimp {

class ClsProcesadorImpresion;

class clsPagina : public rt::Object {
  public:
    std::string TypeName() const override { return "clsPagina"; }

    std::string strCodigo;
    std::string strDescripcion;
    // The picture's file name, relative to the processor's picture folder.
    std::string strFichero;
    bool booVital = false;
    std::string strTag;
    // The page's fields (clsCampoImpresion), without keys, in file order.
    rt::CollectionPtr Campos = rt::Collection::New();
    // The processor that loaded the page; not an owning reference (the
    // processor owns its pages and clears this when it lets them go).
    ClsProcesadorImpresion* Procesador = nullptr;

    // Takes code, description, picture, tag and vital flag from the items of
    // the page's definition line.
    void AsignarPropiedades(rt::CollectionPtr& p_Datos);
    // Makes the field one of this page's and appends it to Campos.
    void AgregarCampo(clsCampoImpresionPtr& p_Campo);

    // ---- Printing ----------------------------------------------------------------
    // Prints the sheet (picture, watermark, every field) and begins a new
    // page, when p_booImprimirSiempre, when the page is vital, or when one of
    // its vital fields has a value that is not blank; otherwise nothing.
    void ImprimirPag(rt::CollectionPtr& p_Datos, bool& p_booImprimirSiempre);
    // Prints one listing sheet on the same condition (vital values are taken
    // from p_Datos, never from the rows): the fields that are no table
    // fields, then the table fields of up to p_lngMax rows taken off the
    // front of p_DatosList. Answers whether the sheet was printed. No new
    // page.
    bool ImprimirListado(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_DatosList, int32_t p_lngMax);
    // Prints an annex sheet: the picture and every annex print item, which it
    // takes off p_Datos. No new page.
    void ImprimirAnexo(rt::CollectionPtr& p_Datos);
    // Paints the page's picture at the top left corner, then the watermark.
    void ImprimirPreImpreso();
    // The picture and watermark, then every field with its test datum.
    void ImprimirPaginaPrueba();

    // ---- Grid texts ------------------------------------------------------------
    // Code, description, picture, vital flag ("S"/"N") and tag, TAB-separated.
    std::string strPropiedadesGrid();
    // The grid text of the field at that position (from 1); "" when there is
    // none.
    std::string strPropiedadesCampos(int32_t p_lngNum);

  private:
    bool booSeImprime(rt::CollectionPtr& p_Datos, bool p_booImprimirSiempre);
    std::string strRutaPreImpreso();
    void ImprimirHoja(rt::CollectionPtr& p_Datos);
    void ImprimirHojaListado(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_DatosList, int32_t p_lngMax);
    void ImprimirBorrador();
};

using clsPaginaPtr = std::shared_ptr<clsPagina>;

}  // namespace gimp
