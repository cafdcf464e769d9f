#pragma once
// The one place that knows, for each kind of control the definition tables
// name (column TIPOCONTROL), how the control is found on its form, how it
// takes a caption, how its value is read and written as text and how it is
// prepared from a field format. Controls and forms are the windows layer's
// objects, reached by member name; every operation traps its own failures
// and shows them in a box.
//
// Kinds: "TEXTBOX", "CUSTOM_TEXTBOX" (the main program's filtered text box),
// "CUSTOM_SINO" (its yes/no pair), "COMBO", "LABEL", "CHECK", "OPTION",
// "FORM", "BOTON", "FRAME", "MENU". booControl_Asignar and
// InicializarControl_Extendida take the kind exactly as stored; the three
// value and caption operations trim and upper-case it first.

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/object.h"

namespace gespan::B_Controles {

// The control `p_strControl` of the form (element `p_lngIndice` of the
// control array when the index is 0 or more), or the form itself for the
// kind "FORM". False after the box "Asignar control" when it is not there;
// `p_Control` is then left as it was.
bool booControl_Asignar(const rt::ObjectPtr& p_Form, std::string_view p_strControl, int32_t p_lngIndice,
                        std::string_view p_strTipoControl, rt::ObjectPtr& p_Control);

// The caption of the kinds that have one (LABEL, CHECK, OPTION, FORM, BOTON,
// FRAME, MENU); the value kinds are left alone; any other kind is reported.
void Control_AsignarDescripcion(const rt::ObjectPtr& p_Control, std::string_view p_strTipoControl,
                                std::string_view p_strDescripcion);

// The control's value as text: the trimmed text or caption, the item data
// of a combo box's selected entry ("" when none), "S" or "N" for a check
// box (ticked) or an option button (selected). A state that cannot be read
// reads "N".
void Control_RecuperarValor(const rt::ObjectPtr& p_Control, std::string_view p_strTipoControl,
                            std::string& p_strValor);

// Writes the text value: text or caption; a check box is ticked by "S" and
// cleared by anything else; an option button is cleared by "N" (even the
// selected one of its group) and selected by anything else; a combo box
// selects its first entry whose item data is the value as a 16-bit whole
// number and keeps its selection for any other value.
void Control_AsignarValor(const rt::ObjectPtr& p_Control, std::string_view p_strTipoControl,
                          std::string_view p_strValor);

// Prepares the control from a field format: maximum length, tooltip and
// alignment ("DER" right, "CEN" centre, anything else left), and for the
// filtered text box its input format and filters.
void InicializarControl_Extendida(const rt::ObjectPtr& p_Control, std::string_view p_strTipoControl,
                                  std::string_view p_strAlineacion, std::string_view p_strFormato,
                                  bool p_booSigno, bool p_booMayusculas, int32_t p_lngLongitud,
                                  std::string_view p_strTextoAyuda, int32_t p_lngDecimales,
                                  int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter,
                                  bool p_booAlfabeticos, bool p_booDigitos, bool p_booEspacios,
                                  std::string_view p_strOtrosCaracteres, std::string_view p_strProhibidos);

// The array index of an INDICE text: its leading number taken to the nearest
// whole number (a half to the even one), 0 when it has none.
int32_t lngIndice(std::string_view p_strIndice);

// The alignment code of an ALINEACION text: 1 for "DER", 2 for "CEN", else 0.
int16_t intAlineacion(std::string_view p_strAlineacion);

}  // namespace gespan::B_Controles
