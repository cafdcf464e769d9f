#pragma once
// A window captioned from the screen manager's definition of its screen.

#include <string_view>

#include "ui/qt/form.h"

namespace hq::forms {

// Captions the window's controls in the language ("E" Basque, anything else
// Spanish) from the definition of the screen (Definiciones of the screen
// manager). A screen without a definition raises the error of the missing
// item, for the caller's error trap.
void InicializarPantalla(ui::qt::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strIdioma);

}  // namespace hq::forms
