/*
 * Builds the picture's path under the program folder and loads it if the file exists; exceptions
 * are swallowed, so callers need no handling.
 */
#include "Imagenes.h"

#include "common/WMZ_FIC.h"
#include "rt/app.h"
#include "rt/files.h"

namespace hq::forms {

void MostrarImagen(ui::qt::PictureBox& p_Imagen, std::string_view p_strFichero) {
    try {
        const std::string ruta = WMZ_FIC::strComponerRuta(rt::App().path, "_IMG\\" + std::string(p_strFichero));
        if (rt::FileExists(ruta)) p_Imagen.Let("Picture", ruta);
    } catch (...) {
    }
}

}  // namespace hq::forms
