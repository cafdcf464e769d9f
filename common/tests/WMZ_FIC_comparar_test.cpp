// Comparing files byte for byte, file names without their extension, and
// making one folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/WMZ_FIC.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The comparison, the missing file and the folder creation run on real files in a temporary
// folder, and the message boxes counted afterwards show which calls stay silent. Bytes makes
// contents that depend on position: the pattern repeats after 251 bytes, which does not divide
// 5000, so two neighbouring stretches of 5000 bytes differ and a mixed-up block would show.
std::string Bytes(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 % 251);
    return s;
}

TEST(WMZ_FIC_Copia, CompararFicherosBloqueABloque) {
    const struct {
        const char* caso;
        std::string a, b;
        bool iguales;
    } casos[] = {
        {"dos vacíos", "", "", true},
        {"dos bloques justos", Bytes(10000), Bytes(10000), true},
        {"tres bloques, el último parcial", Bytes(12345), Bytes(12345), true},
        {"difieren en el último byte", Bytes(12345), Bytes(12344) + "x", false},
        {"difieren en el primer byte", Bytes(12345), "x" + Bytes(12345).substr(1), false},
        {"longitudes distintas", Bytes(5000), Bytes(5001), false},
        {"los blancos no rellenan un bloque corto", "ab", "ab   ", false},
    };
    dpx::test::TempDir dir;
    for (const auto& c : casos) {
        dpx::test::WriteBytes(dir.file("a"), c.a);
        dpx::test::WriteBytes(dir.file("b"), c.b);
        // Equality needs the same length as well as the same bytes: Bytes(5000) is a prefix of
        // Bytes(5001), and "ab" differs from "ab   ".
        EXPECT_EQ(WMZ_FIC::booCompararFicheros(dir.file("a"), dir.file("b")), c.iguales) << c.caso;
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(WMZ_FIC_Copia, UnFicheroQueFaltaSeMuestraYNoEsIgual) {
    dpx::test::TempDir dir;
    // The file present is empty on purpose: if a missing file were read as an empty one, the two
    // would compare equal.
    dpx::test::WriteBytes(dir.file("a"), "");
    EXPECT_FALSE(WMZ_FIC::booCompararFicheros(dir.file("a"), dir.file("falta")));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Comparar Ficheros");
    EXPECT_EQ(dpx::test::Boxes()->Last().Icon(), rt::vbInformation);
}

TEST(WMZ_FIC_Copia, NombreSinExtension) {
    const struct {
        const char* ruta;
        const char* nombre;
    } casos[] = {
        {"C:\\DATOS\\HQ036W04.MDB", "HQ036W04"},
        {"C:\\DATOS\\COPIA.V1.DPX", "COPIA.V1"},
        {"C:\\DATOS\\.BAK", ""},
        {"C:\\DATOS\\", ""},
        {"  C:\\DATOS\\SIN PUNTO  ", "SIN PUNTO"},
        {"AÑO 2004 .MDB", "AÑO 2004"},
        {"", ""},
    };
    // Only the last dot counts, so COPIA.V1.DPX gives COPIA.V1, and blanks left before the dot go
    // too.
    for (const auto& c : casos) EXPECT_EQ(WMZ_FIC::strNombreSinExtension(c.ruta), c.nombre) << c.ruta;
}

TEST(WMZ_FIC_Copia, CrearDirectorioCallaSusFallos) {
    dpx::test::TempDir dir;
    WMZ_FIC::CrearDirectorio(dir.file("_bak"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "_bak"));
    WMZ_FIC::CrearDirectorio(dir.file("_bak"));
    // Without its parents the folder is not made, and none of them is created on the way.
    WMZ_FIC::CrearDirectorio(dir.file("no/hay/padre"));
    EXPECT_FALSE(fs::exists(dir.path() / "no"));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

}  // namespace
