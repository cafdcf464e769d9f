#pragma once
// What the windows of the main program share beyond the screen services of
// ServiciosVentanas: a property of the declaration, the members by name of a
// declaration window and the public fields of a form as members, the control
// bound to a property, the pick list of a code list, the grid controller of a
// list window, the shield and the centred frame of the list windows, Enter as
// Tab, and the screenshot preparer of a window that only takes its language.
//
//     hq::Pantallas::Texto(Declared(), "strIdioma", strIdioma);
//     hq::Pantallas::InicializarGrid(*m_Grid, *this, "LISTA_DECLARANTES", "LST01_ITEM", strIdioma, "grd");
//
// A manager that is not there raises a run-time error, which the caller's
// trap reports.

#include <string>
#include <string_view>

#include "rt/collection.h"
#include "rt/object.h"
#include "ui/form.h"
#include "ui/members.h"
#include "ui/registry.h"

namespace gespan {
class clsControladorGrid;
}

namespace hq::Pantallas {

// The text of a property of the DECLARACION instance of a declaration's
// Datos, as the objects manager gives it.
std::string strDeclaracion(const rt::CollectionPtr& p_Datos, std::string_view p_strPropiedad);

// The members by name of a declaration window: Datos (written with a
// collection), strIdioma and, read only, strNombre.
void MiembrosDeclaracion(ui::Members& p_Miembros, rt::CollectionPtr& p_Datos, std::string& p_strIdioma,
                         const std::string& p_strNombre);

// The control bound to the object's property on the form (null when the
// screen binds none or the form lacks it).
ui::ControlRef Control(ui::Form& p_Form, std::string_view p_strNombre, std::string_view p_strObjeto,
                       std::string_view p_strPropiedad);
// The pick list of a code list, sortable, of the screen manager's size; True
// with the code and the description of the entry accepted.
bool booDesplegarLista(const rt::CollectionPtr& p_Lista, std::string_view p_strIdioma, std::string& p_strCodigo,
                       std::string& p_strDescripcion, std::string_view p_strTitulo);

// The boxes of a list enabled or disabled (and "N" when disabled) on the
// form, by the main window's rules of the data-entry screens.
void HabilitarControl(rt::CollectionPtr& p_Lista, bool p_booHabilitar, ui::Form& p_Form,
                      rt::CollectionPtr& p_Declaracion);

// Binds a list window's grid controller to the program's managers and the
// declarations database, on the connection, the list item and the grid
// control of the window.
void InicializarGrid(gespan::clsControladorGrid& p_Grid, ui::Form& p_Form, std::string_view p_strConexion,
                     std::string_view p_strItem, std::string_view p_strIdioma, std::string_view p_strRejilla);

// The list windows: the shield of the installation's pictures in
// imgEscudo (none when the picture is missing); the frame Fra(0) that holds
// every control centred across the window and placed at half the free
// height less the height of cmd(0), never above the window's top, so that
// the title stays in sight in a window no taller than the frame.
void MostrarEscudo(ui::Form& p_Form);
void ColocarMarco(ui::Form& p_Form);

// The key handler of the windows that take Enter as Tab: Enter moves the
// focus on and is consumed (any error of it is passed over); other keys are
// left as they are.
void IntroComoTab(int& p_intKeyAscii);

// The public fields of a form as its members by name, read and written:
// a text, a flag, and a collection (written with a collection or Nothing;
// a collection field that is not set reads as Nothing).
void Texto(ui::Members& p_Miembros, std::string_view p_strNombre, std::string& p_strCampo);
void Marca(ui::Members& p_Miembros, std::string_view p_strNombre, bool& p_booCampo);
void Coleccion(ui::Members& p_Miembros, std::string_view p_strNombre, rt::CollectionPtr& p_Campo);

// The preparer of a screenshot of a window that only needs its language:
// the shot's language into the form's strIdioma.
template <class F>
void IdiomaDeCaptura(ui::Form& p_Form, const ui::ShotContext& p_Captura) {
    dynamic_cast<F&>(p_Form).strIdioma = p_Captura.language;
}

}  // namespace hq::Pantallas
