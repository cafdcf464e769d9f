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

    // ---- Grid texts ------------------------------------------------------------
    // Code, description, picture, vital flag ("S"/"N") and tag, TAB-separated.
    std::string strPropiedadesGrid();
    // The grid text of the field at that position (from 1); "" when there is
    // none.
    std::string strPropiedadesCampos(int32_t p_lngNum);
};

using clsPaginaPtr = std::shared_ptr<clsPagina>;

}  // namespace gimp
