/*
 * Splits a path at its last backslash into folder and file name, and joins the two again. Each
 * function works on trimmed copies inside a trap step and returns a text that starts out empty.
 */
#include "common/WMZ_FIC.h"

#include "common/WMZ_STR.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace WMZ_FIC {

std::string strExtraerRuta(std::string_view p_strRuta) {
    std::string ruta;
    rt::Trap trap("Funciones generales de ficheros:strExtraerRuta");
    trap.Step([&] {
        const std::string camino = rt::Trim(p_strRuta);
        const int32_t posicion = WMZ_STR::lngBuscarCaracterDesdeElFinal(camino, "\\");
        // The backslash stays in the folder: "C:\A\B.TXT" has its last one at 5 and gives "C:\A\".
        // Without one the result is empty.
        if (posicion > 0) ruta = rt::Trim(rt::Left(camino, posicion));
    });
    return ruta;
}

std::string strExtraerNombreFichero(std::string_view p_strRuta) {
    std::string nombre;
    rt::Trap trap("Funciones generales de ficheros:strExtraerRuta");
    trap.Step([&] {
        const std::string camino = rt::Trim(p_strRuta);
        const int32_t posicion = WMZ_STR::lngBuscarCaracterDesdeElFinal(camino, "\\");
        // Without a backslash the whole path is the name; a path that ends in one has an empty
        // name.
        if (posicion == 0)
            nombre = camino;
        else if (posicion < rt::Len(camino))
            nombre = rt::Trim(rt::Mid(camino, posicion + 1));
    });
    return nombre;
}

std::string strComponerRuta(std::string_view p_strRuta, std::string_view p_strFichero) {
    std::string resultado;
    rt::Trap trap("Funciones generales de ficheros:strComponerRuta");
    trap.Step([&] {
        std::string ruta = rt::Trim(p_strRuta);
        std::string fichero = rt::Trim(p_strFichero);
        // Returns early so that a bare file name does not gain a leading backslash.
        if (ruta.empty()) {
            resultado = fichero;
            return;
        }
        if (ruta.back() != '\\') ruta += '\\';
        // Avoids a double backslash when joining "C:\A" and "\B.TXT".
        if (!fichero.empty() && fichero.front() == '\\') fichero = rt::Trim(fichero.substr(1));
        resultado = ruta + fichero;
    });
    return resultado;
}

}  // namespace WMZ_FIC
