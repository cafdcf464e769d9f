/*
 * Finds the data folder of a program in two lookups. DPX.INI in the Windows folder gives the
 * program's path by its code; the INI file beside that program then tells whether the data folder
 * is the network one it names or the program's own.
 */
#include "common/WMZ_FIC.h"
#include "common/WMZ_FINI.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace WMZ_FINI {

std::string strCarpetaDatosPrograma(std::string_view p_strCodigoPrograma, std::string_view p_strFicheroIni) {
    std::string carpeta;
    rt::Trap trap("Carpeta Red");
    trap.Step([&] {
        const std::string dpxIni = WMZ_FIC::strComponerRuta(WMZ_FIC::strDirectorioWindows(), "DPX.INI");
        const std::string programa =
            rt::Trim(strLeerValorIni(rt::Variant(dpxIni), "PROGRAMAS DE AYUDA", p_strCodigoPrograma, ""));
        // A code without an entry answers an empty folder, with no error.
        if (programa.empty()) return;
        // Paths written on this system separate folders with "/", those of
        // the original with "\": the folder ends at the last of either.
        const size_t fin = programa.find_last_of("\\/");
        // The separator is kept: "C:\APP\X.EXE" gives "C:\APP\". A bare file name gives an empty
        // folder.
        const std::string carpetaPrograma = fin == std::string::npos ? std::string() : programa.substr(0, fin + 1);
        const rt::Variant ini(WMZ_FIC::strComponerRuta(carpetaPrograma, p_strFicheroIni));
        if (rt::UCase(rt::Trim(strLeerValorIni(ini, "Instalacion", "TipoInstalacion", ""))) == "RED")
            carpeta = strLeerValorIni(ini, "Instalacion", "CarpetaRed", "");
        else
            carpeta = carpetaPrograma;
    });
    return trap.Ok() ? carpeta : std::string();
}

}  // namespace WMZ_FINI
