#pragma once
// What the forms of the main program ask of the screen manager by their
// screen's name: the captions of the screen in a language and the value
// transfer between the form's bound controls and the object instances.
//
//     hq::Pantallas::Rotular(*this, strNombre, strIdioma);
//     hq::Pantallas::Interfaz(strNombre).booMEM_PAN(hq::Pantallas::Objeto(*this), Datos, objetos, strIdioma);
//
// A screen the manager did not load, or a manager that is not there, raises
// a run-time error, which the caller's trap reports.

#include <string>
#include <string_view>

#include "gespan/InterfacesPantalla.h"
#include "rt/collection.h"
#include "rt/object.h"
#include "ui/form.h"
#include "ui/members.h"

namespace gespan {
class clsControladorGrid;
class clsGestorPantallas;
}

namespace hq::Pantallas {

// The form as the screen manager receives it.
rt::ObjectPtr Objeto(ui::Form& p_Form);
// The program's screen manager (error 91 when there is none).
gespan::clsGestorPantallas& Gestor();
// The captions and the bindings of a screen (error 5 when the manager holds
// no screen of that name, 13 when the item is of another kind).
gespan::IDefinicionPantalla& Definicion(std::string_view p_strNombre);
gespan::IInterfazPantalla& Interfaz(std::string_view p_strNombre);
// The captions of the screen in the language, the form not moved.
void Rotular(ui::Form& p_Form, std::string_view p_strNombre, std::string_view p_strIdioma);

// The control bound to the object's property on the form (null when the
// screen binds none or the form lacks it).
ui::ControlRef Control(ui::Form& p_Form, std::string_view p_strNombre, std::string_view p_strObjeto,
                       std::string_view p_strPropiedad);
// The screen manager's operations on the control bound to a property:
// focus, enable, disable (errors and unbound properties are passed over).
void Enfocar(std::string_view p_strObjeto, std::string_view p_strPropiedad, ui::Form& p_Form,
             std::string_view p_strNombre);
void Habilitar(std::string_view p_strObjeto, std::string_view p_strPropiedad, ui::Form& p_Form,
               std::string_view p_strNombre);
void DesHabilitar(std::string_view p_strObjeto, std::string_view p_strPropiedad, ui::Form& p_Form,
                  std::string_view p_strNombre);
// The field settings of the screen's bound controls and the language of the
// controls that have one.
void InicializarInterfaz(ui::Form& p_Form, std::string_view p_strNombre, std::string_view p_strIdioma);
// The pick list of a code list, sortable, of the screen manager's size; True
// with the code and the description of the entry accepted.
bool booDesplegarLista(const rt::CollectionPtr& p_Lista, std::string_view p_strIdioma, std::string& p_strCodigo,
                       std::string& p_strDescripcion, std::string_view p_strTitulo);

// The main window's rules of the data-entry screens: the box numbers of the
// form's lblPartida labels, the relation tables of model 036 between the
// boxes of the form, and the boxes of a list enabled or disabled (and "N"
// when disabled) on the form.
void CargarNumerosPartida(ui::Form& p_Form);
void HabilitarSegunTabla(ui::Form& p_Form, rt::CollectionPtr& p_Datos);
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

// The public fields of a form as its members by name, read and written:
// a text, a flag, and a collection (written with a collection or Nothing;
// a collection field that is not set reads as Nothing).
void Texto(ui::Members& p_Miembros, std::string_view p_strNombre, std::string& p_strCampo);
void Marca(ui::Members& p_Miembros, std::string_view p_strNombre, bool& p_booCampo);
void Coleccion(ui::Members& p_Miembros, std::string_view p_strNombre, rt::CollectionPtr& p_Campo);

}  // namespace hq::Pantallas
