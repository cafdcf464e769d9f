// The application object General and the shared functions behind it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "rt/collection.h"
#include "test_support.h"
#include "uqgen/General.h"
#include "win/desktop.h"

namespace {

uqgen::General& G() {
    return uqgen::GeneralGlobal();
}

TEST(General, booStrVacioAndStrAddBS) {
    EXPECT_TRUE(G().booStrVacio(""));
    EXPECT_TRUE(G().booStrVacio("   "));
    EXPECT_FALSE(G().booStrVacio("\t"));
    EXPECT_FALSE(G().booStrVacio(" a "));
    EXPECT_EQ(G().strAddBS("c:\\temp"), "C:\\TEMP\\");
    EXPECT_EQ(G().strAddBS("C:\\TEMP\\"), "C:\\TEMP\\");
    EXPECT_EQ(G().strAddBS("  c:\\año "), "C:\\AÑO\\");
    EXPECT_EQ(G().strAddBS(""), "\\");
}

struct CasoAlineado {
    std::string (uqgen::General::*f)(const std::string&, int16_t, const std::string&);
    const char* texto;
    int16_t ancho;
    const char* relleno;
    const char* esperado;
};

class Alineado : public ::testing::TestWithParam<CasoAlineado> {};

TEST_P(Alineado, Alinea) {
    const CasoAlineado& c = GetParam();
    EXPECT_EQ((G().*c.f)(c.texto, c.ancho, c.relleno), c.esperado)
        << "[" << c.texto << "] " << c.ancho << " [" << c.relleno << "]";
}

using uqgen::General;
INSTANTIATE_TEST_SUITE_P(Casos, Alineado,
                         ::testing::Values(CasoAlineado{&General::strAlinNumeroDer, "7", 3, "0", "007"},
                                           CasoAlineado{&General::strAlinNumeroDer, "-7", 3, "0", "-07"},
                                           CasoAlineado{&General::strAlinNumeroDer, "-42", 6, "0", "-00042"},
                                           CasoAlineado{&General::strAlinNumeroDer, "12345", 3, "0", "345"},
                                           CasoAlineado{&General::strAlinNumeroDer, "123456", 4, "0", "3456"},
                                           CasoAlineado{&General::strAlinNumeroDer, "7", 3, "", "7"},
                                           CasoAlineado{&General::strAlinNumeroDer, "7", 0, "0", ""},
                                           CasoAlineado{&General::strAlinNumeroDer, "-7", 1, "0", "-"},
                                           CasoAlineado{&General::strAlinNumeroDer, "-7", 0, "0", "-7"},
                                           CasoAlineado{&General::strAlinNumeroDer, "7", 4, "ab", "aaa7"},
                                           CasoAlineado{&General::strAlinNumeroIzq, "12", 5, "0", "12000"},
                                           CasoAlineado{&General::strAlinNumeroIzq, "12345", 3, "0", "123"},
                                           CasoAlineado{&General::strAlinNumeroIzq, "+1", 4, "0", "+100"},
                                           CasoAlineado{&General::strAlinCadenaIzq, "ABCDEF", 3, " ", "ABC"},
                                           CasoAlineado{&General::strAlinCadenaDer, "ABCDEF", 3, " ", "DEF"},
                                           CasoAlineado{&General::strAlinCadenaCen, "ABCDEF", 3, " ", "ABC"},
                                           CasoAlineado{&General::strAlinCadenaCen, "AB", 7, " ", "   AB  "},
                                           CasoAlineado{&General::strAlinCadenaCen, "AB", 3, "*", "*AB"},
                                           CasoAlineado{&General::strAlinCadenaCen, "AB", 5, "*", "*AB**"},
                                           CasoAlineado{&General::strAlinCadenaIzq, "ñ", 3, ".", "ñ.."},
                                           CasoAlineado{&General::strAlinCadenaDer, "ab", 4, "", "ab"},
                                           CasoAlineado{&General::strAlinCadenaIzq, "ab", 0, " ", ""},
                                           CasoAlineado{&General::strAlinCadenaDer, "ab", -1, " ", "ab"}));

TEST(General, DefaultFills) {
    EXPECT_EQ(G().strAlinNumeroDer("7", 3), "007");
    EXPECT_EQ(G().strAlinCadenaIzq("a", 3), "a  ");
}

TEST(General, MaxMinRound) {
    EXPECT_EQ(G().dblMax(2, 3), 3);
    EXPECT_EQ(G().dblMax(3, 3), 3);
    EXPECT_EQ(G().dblMin(2, 3), 2);
    EXPECT_EQ(G().dblMin(-1, -1), -1);
    struct {
        double numero;
        int16_t decimales;
        double esperado;
    } casos[] = {{2.5, 0, 3},        {-2.5, 0, -2},    {-2.6, 0, -3}, {0.125, 2, 0.13}, {1250, -2, 1300},
                 {-1250, -2, -1200}, {1234, -2, 1200}, {7, 2, 7},     {1.005, 2, 1},    {2.4, 0, 2}};
    for (const auto& c : casos) {
        const rt::Variant r = G().dblRound(c.numero, c.decimales);
        ASSERT_EQ(r.Type(), rt::VarType::Double);
        EXPECT_DOUBLE_EQ(r.Dbl(), c.esperado) << c.numero << " " << c.decimales;
    }
    EXPECT_TRUE(G().dblRound(0.5, 400).IsEmpty());
}

TEST(General, intTrocear) {
    struct {
        const char* linea;
        const char* separador;
        std::vector<std::string> partes;
    } casos[] = {{"a;b;c", ";", {"a", "b", "c"}}, {"a;;b", ";", {"a", "", "b"}}, {";a", ";", {"", "a"}},
                 {"a;b;", ";", {"a", "b"}},       {";;", ";", {"", ""}},         {"abc", ";", {"abc"}},
                 {"a||b", "||", {"a", "b"}},      {"a;b", "", {"a;b"}}};
    for (const auto& c : casos) {
        std::vector<std::string> destino{"viejo"};
        EXPECT_EQ(G().intTrocear(c.linea, c.separador, destino), static_cast<int16_t>(c.partes.size()))
            << c.linea;
        EXPECT_EQ(destino, c.partes) << c.linea;
    }
    std::vector<std::string> destino{"viejo"};
    EXPECT_EQ(G().intTrocear("", ";", destino), 0);
    EXPECT_EQ(destino, std::vector<std::string>{""});
    destino = {"viejo"};
    EXPECT_EQ(G().intTrocear(std::string(32768, 'a'), ";", destino), 0);
    EXPECT_EQ(destino, std::vector<std::string>{"viejo"});
}

TEST(General, strSustituirString) {
    struct {
        const char* donde;
        const char* origen;
        const char* destino;
        bool mayusculas;
        int16_t veces;
        const char* esperado;
    } casos[] = {{"aXbXc", "X", "-", true, 1, "a-bXc"},
                 {"aXbXc", "X", "-", true, -1, "a-b-c"},
                 {"aXbXc", "X", "-", true, 2, "a-b-c"},
                 {"aXbXc", "X", "-", true, 0, "aXbXc"},
                 {"ABC", "b", "x", true, 1, "ABC"},
                 {"ABC", "b", "x", false, 1, "AxC"},
                 {"ÑAÑA", "ña", "x", false, -1, "xx"},
                 {"", "a", "b", true, 1, ""},
                 {"abc", "", "x", true, 1, "abc"},
                 {"a", "a", "ab", true, 2, "abb"},
                 // Replacing all with a text that holds the searched one ends.
                 {"a", "a", "ab", true, -1, "ab"},
                 {"xax", "a", "aa", true, -1, "xaax"},
                 {"aaa", "a", "", true, -1, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(G().strSustituirString(c.donde, c.origen, c.destino, c.mayusculas, c.veces), c.esperado)
            << c.donde << " " << c.origen << " " << c.destino << " " << c.veces;
    EXPECT_EQ(G().strSustituirString("aXbXc", "X", "-"), "a-bXc");

    // Far more occurrences than a 16-bit count holds are all replaced.
    const std::string largo(40000, 'a');
    EXPECT_EQ(G().strSustituirString(largo, "a", "ab", true, -1).size(), 80000u);
}

TEST(General, booBetween) {
    EXPECT_TRUE(G().booBetween(5, 1, 5));
    EXPECT_TRUE(G().booBetween(1, 1, 5));
    EXPECT_FALSE(G().booBetween(0, 1, 5));
    EXPECT_FALSE(G().booBetween(3, 5, 1));
}

TEST(General, Collections) {
    auto col = rt::Items({"a", "b", "c"});
    EXPECT_EQ(G().lngClearColeccion(col), 3);
    ASSERT_TRUE(col);
    EXPECT_EQ(col->Count(), 0);

    col = rt::Items({"a", "b", "c"});
    auto otra = col;
    EXPECT_EQ(G().lngBorrarColeccion(col), 3);
    EXPECT_FALSE(col);
    EXPECT_EQ(otra->Count(), 0);

    rt::CollectionPtr nada;
    EXPECT_EQ(G().lngClearColeccion(nada), 0);
    EXPECT_EQ(G().lngBorrarColeccion(nada), 0);
}

TEST(General, CodePages) {
    // "ñ" in CP850 is the byte A4, which a file read as Windows-1252 shows as "¤".
    EXPECT_EQ(G().strOemToAnsi("Espa\u00a4a"), "España");
    EXPECT_EQ(G().strAnsiToOem("España"), "Espa\u00a4a");
    EXPECT_EQ(G().strOemToAnsi(G().strAnsiToOem("ÁÉÍÓÚ ç")), "ÁÉÍÓÚ ç");
    EXPECT_EQ(G().strAnsiToOem("abc"), "abc");
}

TEST(General, Files) {
    dpx::test::TempDir dir;
    const std::string fichero = dir.file("f.txt");
    dpx::test::WriteBytes(fichero, "x");
    EXPECT_TRUE(G().booExisteFile(fichero));
    EXPECT_TRUE(G().booExisteFile(dir.str()));
    EXPECT_FALSE(G().booExisteFile(dir.file("no.txt")));
    EXPECT_FALSE(G().booExisteFile("   "));

    EXPECT_EQ(G().strGetShortFileName(dir.file("no.txt")).Str(), dir.file("no.txt"));
    EXPECT_EQ(G().strGetShortFileName(fichero).Str(), fichero);
    EXPECT_TRUE(G().strGetShortFileName("").IsEmpty());
    EXPECT_TRUE(G().strGetShortFileName("  ").IsEmpty());
}

TEST(General, Folders) {
    dpx::test::TempDir dir;
    dpx::test::ScopedEnv tempDir("DPX_TEMP", dir.str() + "/tmp");
    dpx::test::ScopedEnv windir("DPX_WINDIR", dir.str() + "/win");
    const std::string temp = G().strGetTempPath();
    EXPECT_EQ(temp, dir.str() + "/tmp/");
    EXPECT_EQ(G().strGetWindowsDirectory(), dir.str() + "/win");
    EXPECT_FALSE(G().strGetSystemDirectory().empty());
    EXPECT_FALSE(G().strGetComputerName().empty());
}

TEST(General, IniFiles) {
    dpx::test::TempDir dir;
    const std::string ini = dir.file("PRUEBA.INI");
    EXPECT_NE(G().INI_intEscribirString(ini, "SECCION", "A", "1"), 0);
    EXPECT_NE(G().INI_intEscribirString(ini, "SECCION", "B", "2"), 0);
    EXPECT_EQ(G().INI_strLeerString(ini, "seccion", "b", "x"), "2");
    EXPECT_EQ(G().INI_strLeerString(ini, "SECCION", "C", "defecto"), "defecto");
    EXPECT_EQ(G().INI_strLeerString(dir.file("NO.INI"), "SECCION", "A", "d"), "d");

    std::vector<std::string> entradas;
    EXPECT_EQ(G().INI_intLeerSeccion(ini, "SECCION", entradas), 2);
    EXPECT_EQ(entradas, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(G().INI_intLeerSeccion(ini, "OTRA", entradas), 0);
    EXPECT_EQ(entradas, std::vector<std::string>{""});

    // At most 254 characters of a value are read.
    EXPECT_NE(G().INI_intEscribirString(ini, "SECCION", "LARGO", std::string(300, 'v')), 0);
    EXPECT_EQ(G().INI_strLeerString(ini, "SECCION", "LARGO", ""), std::string(254, 'v'));

    // A folder that does not exist cannot take the file.
    EXPECT_EQ(G().INI_intEscribirString(dir.file("falta/X.INI"), "S", "K", "V"), 0);
}

TEST(General, TheWindowOfAProcessComesFromTheInstalledQuery) {
    // Without a query no window is found.
    EXPECT_EQ(G().lngGetWinHandle(12345), 0);
    EXPECT_FALSE(G().booIsAppRunning(12345));
    // The windows layer installs the real one; here a fake stands for it.
    win::SetWindowQuery([](int32_t proceso) -> intptr_t { return proceso == 12345 ? 0x4A0012 : 0; });
    EXPECT_EQ(G().lngGetWinHandle(12345), 0x4A0012);
    EXPECT_TRUE(G().booIsAppRunning(12345));
    EXPECT_EQ(G().lngGetWinHandle(777), 0);
    EXPECT_FALSE(G().booIsAppRunning(777));
    win::SetWindowQuery({});
    EXPECT_FALSE(G().booIsAppRunning(12345));
}

TEST(General, PararWaitsAndIgnoresNegativeTimes) {
    using Reloj = std::chrono::steady_clock;
    auto inicio = Reloj::now();
    G().Parar(20);
    EXPECT_GE(Reloj::now() - inicio, std::chrono::milliseconds(20));
    // A negative time is no wait at all (taken as a count of milliseconds
    // without sign it would be weeks).
    inicio = Reloj::now();
    G().Parar(-5);
    G().Parar(0);
    EXPECT_LT(Reloj::now() - inicio, std::chrono::seconds(5));
}

}  // namespace
