#pragma once
// The print module's storage: answers the object manager's two load requests
// from the text files "OBJ_OBJ.TXT" (the object list) and "OBJ_PRO.TXT" (the
// property list) of its "_OBJ" folder. One line is one row, its items
// separated by "|".
//
//     auto almacen = std::make_shared<gmi::clsInterfazAlmac>();
//     almacen->strFicheroObjetos(carpeta + "\\_OBJ\\OBJ_OBJ.TXT");
//     almacen->strFicheroPropiedades(carpeta + "\\_OBJ\\OBJ_PRO.TXT");
//     gestorObjetos.booCargarGestorObjetos(*almacen);

#include <string>
#include <string_view>

#include "gobj/InterfazAlmacenamiento.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace gmi {

class clsInterfazAlmac : public rt::Object, public gobj::InterfazAlmacenamiento {
  public:
    std::string TypeName() const override { return "clsInterfazAlmac"; }

    // The paths of the object list and of the property list.
    void strFicheroObjetos(std::string_view p_strFicheroObjetos);
    void strFicheroPropiedades(std::string_view p_strFicheroPropiedades);

    // A request of one field reads the object list, one of two or more fields
    // the property list. Every line, in file order, becomes one row of as
    // many items as fields were asked for (items trimmed, tabs and line ends
    // dropped, missing items empty, extra items kept), appended to
    // `x_colValores` after what it holds. The table, condition and order
    // lists are not read. A request of no field or a file that cannot be read
    // shows a box titled "Recuperar Datos" and answers False.
    bool booRecuperarDatos(rt::CollectionPtr& p_colCamposRecuperar, rt::CollectionPtr& p_colOrigen_Campos,
                           rt::CollectionPtr& p_colOpciones, rt::CollectionPtr& p_colOrden_Campos,
                           rt::CollectionPtr& x_colValores) override;

  private:
    std::string m_strFicheroObjetos;
    std::string m_strFicheroPropiedades;
};

}  // namespace gmi
