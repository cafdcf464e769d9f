// Folder and file-name parts of Windows paths, and joining them.
#include <gtest/gtest.h>

#include "common/WMZ_FIC.h"
#include "test_support.h"

namespace {

TEST(WMZ_FIC, PartesDeUnaRuta) {
    const struct {
        std::string ruta, carpeta, nombre;
    } casos[] = {
        {"C:\\A\\B.TXT", "C:\\A\\", "B.TXT"},
        {"B.TXT", "", "B.TXT"},
        {"C:\\A\\", "C:\\A\\", ""},
        {"  C:\\A\\ B.TXT  ", "C:\\A\\", "B.TXT"},
        {"", "", ""},
        {"\\Año\\€.TXT", "\\Año\\", "€.TXT"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(WMZ_FIC::strExtraerRuta(c.ruta), c.carpeta) << c.ruta;
        EXPECT_EQ(WMZ_FIC::strExtraerNombreFichero(c.ruta), c.nombre) << c.ruta;
    }
}

TEST(WMZ_FIC, UnaSolaBarraUneCarpetaYNombre) {
    const struct {
        std::string carpeta, nombre, ruta;
    } casos[] = {
        {"C:\\A", "B.TXT", "C:\\A\\B.TXT"},        {"C:\\A\\", "B.TXT", "C:\\A\\B.TXT"},
        {"C:\\A\\", "\\B.TXT", "C:\\A\\B.TXT"},    {"", "B.TXT", "B.TXT"},
        {"  C:\\A  ", "  B.TXT ", "C:\\A\\B.TXT"}, {"C:\\A", "\\\\B.TXT", "C:\\A\\\\B.TXT"},
        {"C:\\A", "\\ B.TXT", "C:\\A\\B.TXT"},
    };
    // At most one leading bar of the name is absorbed: "\\B.TXT" under "C:\A" keeps its second
    // one. An empty folder adds no bar.
    for (const auto& c : casos) EXPECT_EQ(WMZ_FIC::strComponerRuta(c.carpeta, c.nombre), c.ruta);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

}  // namespace
