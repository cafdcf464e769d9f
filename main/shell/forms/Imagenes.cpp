/*
 * Shows a file from the _IMG folder under the application's path; any exception ends here, so
 * callers see none.
 */
#include "Imagenes.h"

#include "common/WMZ_FIC.h"
#include "rt/app.h"

namespace hq::forms {

void MostrarImagen(ui::qt::PictureBox& p_Imagen, std::string_view p_strFichero) {
    try {
        p_Imagen.Let("Picture", WMZ_FIC::strComponerRuta(rt::App().path, "_IMG\\" + std::string(p_strFichero)));
    } catch (...) {
    }
}

}  // namespace hq::forms
