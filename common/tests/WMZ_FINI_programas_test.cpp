// The data folder of an installed program of the administration.
#include <gtest/gtest.h>

#include "common/WMZ_FINI.h"
#include "test_support.h"
#include "win/ini.h"

namespace {

// Each row writes the INI files it needs and then asks for the data folder. The program's path is
// read from DPX.INI under its code, and the folder of that path is the answer unless the INI
// beside the program says RED; then CarpetaRed is returned, even when empty. DPX_WINDIR has to be
// set first, as it places DPX.INI inside the temporary folder.
TEST(WMZ_FINI, CarpetaDatosPrograma) {
    dpx::test::TempDir dir;
    dpx::test::ScopedEnv windir("DPX_WINDIR", dir.file("Windows"));
    const std::string dpxIni = dir.file("Windows/DPX.INI");
    // The final separator belongs to the expected value, because the folder is returned with it.
    const std::string programa = dir.file("MOD 036") + "/";
    std::filesystem::create_directories(programa);
    struct Caso {
        const char* nombre;
        std::string ruta;     // the value under the code in DPX.INI; empty: no entry
        const char* tipo;     // "TipoInstalacion" of the program's INI; nullptr: no INI file
        const char* carpeta;  // its "CarpetaRed"
        std::string esperada;
    } casos[] = {
        {"sin entrada", "", nullptr, nullptr, ""},
        {"instalación local", programa + "HQ03603.EXE", "LOCAL", nullptr, programa},
        {"sin fichero INI del programa", programa + "HQ03603.EXE", nullptr, nullptr, programa},
        {"en red", programa + "HQ03603.EXE", " red ", "/datos/Red 036", "/datos/Red 036"},
        {"en red sin carpeta", programa + "HQ03603.EXE", "RED", "", ""},
        {"ruta al modo de Windows", "C:\\DPX\\MOD_036\\2003\\HQ03603.EXE", nullptr, nullptr,
         "C:\\DPX\\MOD_036\\2003\\"},
        {"un nombre sin carpeta", "HQ03603.EXE", nullptr, nullptr, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both INI files go before each row, or a RED left by one row would decide the next.
        std::filesystem::remove(dpxIni);
        std::filesystem::remove(programa + "HQ036.INI");
        if (!c.ruta.empty()) win::WritePrivateProfileString("PROGRAMAS DE AYUDA", "QJ03V2", c.ruta, dpxIni);
        if (c.tipo) {
            win::WritePrivateProfileString("Instalacion", "TipoInstalacion", c.tipo, programa + "HQ036.INI");
            if (c.carpeta) win::WritePrivateProfileString("Instalacion", "CarpetaRed", c.carpeta, programa + "HQ036.INI");
        }
        EXPECT_EQ(WMZ_FINI::strCarpetaDatosPrograma("QJ03V2", "HQ036.INI"), c.esperada);
        // QJ03 is only the beginning of the key written, and must not match it.
        EXPECT_EQ(WMZ_FINI::strCarpetaDatosPrograma("QJ03", "HQ036.INI"), "");
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

}  // namespace
