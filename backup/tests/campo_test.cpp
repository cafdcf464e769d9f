// One column of a report query, from one row of its column table.
#include <gtest/gtest.h>

#include "gescs/clsCampoConsulta.h"
#include "test_support.h"

namespace {

// Builds a row as a collection of values keyed by column name. The fixed name and type carry
// spaces and small letters (" nif ", " str") so that loading has to trim them and raise them to
// NIF and STR.
rt::CollectionPtr Fila(const std::string& longitud, const std::string& alineacion, const std::string& visible) {
    rt::CollectionPtr fila = rt::Collection::New();
    for (const auto& [campo, valor] : std::vector<std::pair<std::string, std::string>>{
             {"CAMPO", " nif "}, {"TIPO", " str"}, {"LONGITUD", longitud}, {"ALINEACION", alineacion},
             {"DES_CAS", "NIF del declarante"}, {"DES_EUS", "Aitortzailearen IFZ"}, {"TIT_CAS", "NIF"},
             {"TIT_EUS", "IFZ"}, {"VISIBLE", visible}})
        fila->Add(valor, campo);
    return fila;
}

TEST(clsCampoConsulta, CargarUnaFila) {
    // The first four values go in and the rest are expected. "12AB" gives the length 12 and ""
    // gives 0. Only the language "C" picks the Spanish texts; "X" gets the Basque ones, as "E"
    // does. VISIBLE holds only for a lone S, trimmed and in either case, so "SI" hides the column.
    const struct {
        std::string idioma, longitud, alineacion, visible;
        int32_t lngLongitud;
        const char* codigo;
        int32_t lista;
        bool booVisible;
        const char* titulo;
    } casos[] = {
        {"C", "9", " d ", "S", 9, "D", 1, true, "NIF"},
        {"E", "12AB", "c", "s", 12, "C", 2, true, "IFZ"},
        {"X", "", "I", " S ", 0, "I", 0, true, "IFZ"},
        {"C", "5", "", "N", 5, "", 0, false, "NIF"},
        {"C", "5", "x", "SI", 5, "X", 0, false, "NIF"},
        {"C", "5", "x", "", 5, "X", 0, false, "NIF"},
    };
    for (const auto& c : casos) {
        gescs::clsCampoConsulta campo;
        campo.strIdioma = c.idioma;
        // Left over from earlier use, to show that loading clears it.
        campo.strValorSeleccion = "antes";
        EXPECT_TRUE(campo.booCargar(Fila(c.longitud, c.alineacion, c.visible)));
        EXPECT_EQ(campo.strNombre, "NIF");
        EXPECT_EQ(campo.strTipo, "STR");
        EXPECT_EQ(campo.lngLongitud, c.lngLongitud) << c.longitud;
        EXPECT_EQ(campo.strAlinecion, c.codigo);
        // D gives 1, C gives 2 and other codes give 0, although an unknown one such as X is still
        // kept in strAlinecion.
        EXPECT_EQ(campo.lngColAlignment(), c.lista) << c.alineacion;
        EXPECT_EQ(campo.booVisible, c.booVisible) << c.visible;
        EXPECT_EQ(campo.strTitulo, c.titulo) << c.idioma;
        EXPECT_EQ(campo.strDescripcion, c.idioma == "C" ? "NIF del declarante" : "Aitortzailearen IFZ");
        EXPECT_EQ(campo.strValorSeleccion, "");
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(clsCampoConsulta, UnaColumnaQueFaltaNoDetieneLasDemas) {
    rt::CollectionPtr fila = Fila("9", "D", "S");
    // One absent column costs a single box and a False, yet the others are loaded, so False does
    // not mean an empty object.
    fila->Remove("TIPO");
    gescs::clsCampoConsulta campo;
    campo.strIdioma = "C";
    EXPECT_FALSE(campo.booCargar(fila));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Cargar Valores de Campo");
    EXPECT_EQ(campo.strNombre, "NIF");
    EXPECT_EQ(campo.lngLongitud, 9);
    EXPECT_TRUE(campo.booVisible);
}

TEST(clsCampoConsulta, ValorComoLiteral) {
    // Text is quoted with its apostrophes doubled, numbers are trimmed and left bare, and a blank
    // of either type becomes NULL. A number that is not plain decimal, such as "0x10", gives an
    // empty literal and one box.
    const struct {
        const char* tipo;
        const char* valor;
        const char* literal;
        bool caja;
    } casos[] = {
        {"STR", "a'b", "'a''b'", false}, {"NUM", " 15 ", "15", false}, {"NUM", "-1.5", "-1.5", false},
        {"STR", "   ", "NULL", false},   {"NUM", "", "NULL", false},   {"NUM", "1 OR 1=1", "", true},
        {"NUM", "0x10", "", true},
    };
    for (const auto& c : casos) {
        dpx::test::Boxes()->Clear();
        gescs::clsCampoConsulta campo;
        campo.strTipo = c.tipo;
        campo.strValorSeleccion = c.valor;
        EXPECT_EQ(campo.strValorSQL(), c.literal) << c.valor;
        EXPECT_EQ(dpx::test::Boxes()->Count(), c.caja ? 1u : 0u) << c.valor;
    }
}

TEST(clsCampoConsulta, ValorFormateadoALaLongitud) {
    // The width is 6. Centred "abc" leaves 3 spaces, 1 before and 2 after; text that is too long
    // keeps its first 6 characters even when aligned right. Length counts characters and not
    // bytes, so "ñandú" gets one space.
    const struct {
        const char* alineacion;
        const char* valor;
        const char* formateado;
    } casos[] = {
        {"C", "ab", "  ab  "},      {"C", "abc", " abc  "}, {"D", "abcdefgh", "abcdef"},
        {"D", "ab", "    ab"},      {"I", " ab ", "ab    "}, {"", "ñandú", "ñandú "},
    };
    for (const auto& c : casos) {
        gescs::clsCampoConsulta campo;
        campo.strAlinecion = c.alineacion;
        campo.lngLongitud = 6;
        EXPECT_EQ(campo.strValorFormateado(c.valor), c.formateado) << c.alineacion << " " << c.valor;
    }
}

}  // namespace
