// The shared members the print module uses: the file texts of the print
// data file read into memory values, the version stamp and the file copy
// that reports its failure.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/FuncConversionYColecciones.h"
#include "common/FuncionesBasicas.h"
#include "common/WMZ_FIC.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace FuncConversionYColecciones;

// Marks, numbers and texts from a data file are converted to memory values, the version stamp is
// built from the program's version, and files are copied over existing ones. Unreadable input
// gives a plain false, 0 or empty text, while a number out of range or a failed copy also raises a
// box.
TEST(FIC_MEM, MarcasNumerosYTextosDelFicheroDeDatos) {
    // One letter S or X in either case means true once blanks are trimmed; "SI" is too long to
    // count.
    for (const char* si : {"S", "s", " x ", "X"}) EXPECT_TRUE(booFIC_MEM(si)) << si;
    for (const char* no : {"N", "", "SI", "1", "_"}) EXPECT_FALSE(booFIC_MEM(no)) << no;

    const struct {
        const char* texto;
        int32_t valor;
    } numeros[] = {{"2004", 2004}, {"  0042", 42}, {"12abc", 12}, {"abc", 0}, {"", 0},
                   {"-7", -7},     {"2.5", 2},     {"3.5", 4},    {"2147483647", 2147483647}};
    // Reading stops at the first character that is not part of the number, so "12abc" gives 12.
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    for (const auto& c : numeros) EXPECT_EQ(lngFIC_MEM(c.texto), c.valor) << c.texto;
    EXPECT_TRUE(dpx::test::Boxes()->Boxes().empty());

    // Beyond the Long range: the conversion's box and 0.
    EXPECT_EQ(lngFIC_MEM("99999999999"), 0);
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "PAN->MEM (long)");

    EXPECT_EQ(strFIC_MEM("  Peña Ibáñez  "), "Peña Ibáñez");
    EXPECT_EQ(strFIC_MEM("   "), "");
}

TEST(strVersionModulo, SelloConYSinRevisionYMarcaDeLosParametros) {
    // The version is shared by the whole program, so it is kept here and put back at the end for
    // the other tests.
    const FuncionesBasicas::VersionPrograma antes = FuncionesBasicas::versionPrograma();
    const struct {
        FuncionesBasicas::VersionPrograma version;
        bool dpx;
        const char* texto;
        const char* sello;
    } casos[] = {
        {{1, 0, 0}, false, "2002", "V1.0 2-2002"},
        {{1, 0, 3}, true, "2002", "V1.0.3 1-2002"},
        {{1, 0, 0}, false, "   ", "V1.0 2"},
        {{2, 11, 0}, true, "", "V2.11 1"},
        {{1, 0, 0}, false, " a ", "V1.0 2- a "},
    };
    for (const auto& c : casos) {
        FuncionesBasicas::EstablecerVersionPrograma(c.version);
        // A revision of 0 is left out, the flag gives 1 when true and 2 when false, and a blank
        // text drops the hyphen too. A text that is not blank keeps its blanks: " a " ends the
        // stamp as "2- a ".
        EXPECT_EQ(FuncionesBasicas::strVersionModulo([&] { return c.dpx; }, c.texto), c.sello);
    }
    FuncionesBasicas::EstablecerVersionPrograma(antes);
}

TEST(WMZ_FIC, CopiaQueReemplazaYCopiaQueFallaConSuCaja) {
    dpx::test::TempDir dir;
    dpx::test::WriteBytes(dir.path() / "origen.txt", "nuevo\r\n");
    dpx::test::WriteBytes(dir.path() / "destino.txt", "viejo\r\n");
    EXPECT_TRUE(WMZ_FIC::booCopiarFichero(dir.file("origen.txt"), dir.file("destino.txt")));
    EXPECT_EQ(dpx::test::ReadBytes(dir.path() / "destino.txt"), "nuevo\r\n");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    const std::string falta = dir.file("no-existe.txt");
    EXPECT_FALSE(WMZ_FIC::booCopiarFichero(falta, dir.file("destino.txt")));
    // The failed copy must leave the target with the contents of the earlier successful one.
    EXPECT_EQ(dpx::test::ReadBytes(dir.path() / "destino.txt"), "nuevo\r\n");
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    const rt::MessageBoxRequest caja = dpx::test::Boxes()->Last();
    EXPECT_EQ(caja.title, "Funciones generales de ficheros:booCopiarFichero");
    EXPECT_EQ(caja.Icon(), rt::vbInformation);
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // prompt begins.
    EXPECT_EQ(caja.prompt.rfind("Origen: " + falta + "\r\nDestino: " + dir.file("destino.txt") + "\r\nError: ", 0),
              0u)
        << caja.prompt;
    // "Error: " has 7 characters, so a longer prompt proves that a reason follows it.
    EXPECT_GT(caja.prompt.size(), caja.prompt.find("Error: ") + 7);
}

}  // namespace
