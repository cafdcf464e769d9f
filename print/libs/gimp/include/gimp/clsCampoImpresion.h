#pragma once
// One print field of a page: where its value goes on the sheet, how wide it
// is, how it is aligned, which value of the value table it shows and whether
// that value is a text or a picture.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "rt/collection.h"
#include "rt/object.h"

namespace gimp {

class clsPagina;

class clsCampoImpresion : public rt::Object {
  public:
    std::string TypeName() const override { return "clsCampoImpresion"; }

    std::string strDescripcion;
    std::string strPagina;
    int32_t lngPx = 0;
    int32_t lngPy = 0;
    int32_t lngLongitud = 0;
    // "TXT", "NUM", "IMP" or "BMP".
    std::string strTipo;
    // "D" right, "C" centred, "I" left; anything else prints the value as it
    // comes.
    std::string strAlineacion;
    int32_t lngContador = 0;
    std::string strObjeto;
    std::string strPropiedad;
    bool booVital = false;
    std::string strTag;
    bool booTabla = false;
    // The page the field belongs to; not an owning reference.
    std::weak_ptr<clsPagina> Pagina;

    // Takes the field's columns from the items of its definition line (item
    // 1 is the kind of line). Each column that cannot be converted shows
    // its error in the box "Asignar Propiedades" and keeps its value; a
    // field type other than T, N, I or B is reported and stays "TXT".
    void AsignarPropiedades(rt::CollectionPtr& p_Datos);

    // ---- Printing -------------------------------------------------------------
    // The field's value in the value table (the item "K_" followed by the
    // counter), aligned in the field's width by its alignment code unless
    // the field is a picture; an unknown code leaves the value as it comes.
    // A value the table lacks shows the box "Valor Campo" and gives "".
    std::string strValor(rt::CollectionPtr& p_Datos);
    // Draws the field's value at the field's position.
    void ImprimirCampo(rt::CollectionPtr& p_Datos);
    // Draws the field's value of one row of a listing (rows from 1, 200
    // twips apart).
    void ImprimirCampoListado(rt::CollectionPtr& p_Datos, int32_t p_lngFila);
    // Draws one annex print item: the field takes the item's position,
    // alignment and width, and draws its value; a value whose alignment is
    // none of "D", "C" and "I" draws nothing.
    void ImprimirAnexo(rt::CollectionPtr& p_Datos);
    // Draws the field's test datum at its position.
    void ImprimirCampoPrueba();

    // ---- Grid texts and test data ------------------------------------------
    // Description, X, Y, counter and vital flag ("S"/"N"), TAB-separated.
    std::string strPropiedadesGrid();
    // The field's test datum: its counter when that fits its width exactly,
    // else the counter padded with "X" to the width, or only "X" when the
    // counter is wider than the field.
    std::string StrDatoPrueba();

  private:
    void ImprimirTexto(const std::string& p_strTexto);
    void ImprimirTextoFila(const std::string& p_strTexto, int32_t p_lngFila);
    // Draws a text (or, for a picture field, the picture the text names) in
    // the processor's font with its line's top at (X, Y), moved down by the
    // font's correction; nothing for a blank text. Errors are ignored.
    void ImprimirTextoEnPosicion(const std::string& p_strTexto, int32_t p_lngX, int32_t p_lngY);
    // The box of a failure of the field: the error's description and the
    // field's counter.
    void MostrarError(const char* titulo, std::exception_ptr error) const;
};

using clsCampoImpresionPtr = std::shared_ptr<clsCampoImpresion>;

}  // namespace gimp
