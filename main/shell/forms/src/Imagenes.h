#pragma once
// The pictures of the main program's windows, installed in the program
// folder's "_IMG".

#include <string_view>

#include "ui/qt/controls.h"

namespace hq::forms {

// Shows the picture of "_IMG" in the picture box; a missing picture leaves
// the box empty (the window still works without it).
void MostrarImagen(ui::qt::PictureBox& p_Imagen, std::string_view p_strFichero);

}  // namespace hq::forms
