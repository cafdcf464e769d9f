// A value in its field's width: the alignment routines and the field's value
// taken from the value table.
#include <gtest/gtest.h>

#include <string>

#include "B_Impresion.h"
#include "gimp/clsCampoImpresion.h"
#include "rt/collection.h"
#include "rt/error.h"
#include "test_support.h"

namespace {

using dpx::test::Boxes;
using namespace gimp::B_Impresion;

TEST(Alineacion, EachCodeInAWidth) {
    struct {
        const char* codigo;
        const char* texto;
        int16_t ancho;
        const char* resultado;
    } casos[] = {
        {"D", "1234567", 5, "34567"}, {"I", "1234567", 5, "12345"}, {"C", "1234567", 5, "12345"},
        {"D", "12", 5, "   12"},     {"I", "12", 5, "12   "},     {"C", "12", 5, " 12  "},
        // Blanks missing on both sides of a centred text: 1, 3 and 5.
        {"C", "1234", 5, " 1234"},   {"C", "12", 5, " 12  "},     {"C", "ab", 7, "   ab  "},
        {"D", "12345", 5, "12345"},  {"C", "", 2, "  "},          {" d ", "7", 3, "  7"},
        {"i", "ñandú", 6, "ñandú "},  // characters, not bytes
        {"D", "123", 0, ""},         {"C", "123", 0, ""},         {"I", "123", 0, ""},
        // A code of none of the three gives nothing to print.
        {"", "123", 5, ""},          {"X", "123", 5, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " '" + c.texto + "' " + std::to_string(c.ancho));
        EXPECT_EQ(strAlinear(c.codigo, c.texto, c.ancho), c.resultado);
    }
    // A refused width leaves the text as it is.
    EXPECT_EQ(strCentrar("abc", -1), "abc");
    EXPECT_EQ(strAlinearDerecha("abc", -1), "abc");
    EXPECT_EQ(strAlinearIzquierda("abc", -1), "abc");
    // Neither an unknown code nor a negative width counts as an error to report.
    EXPECT_EQ(Boxes()->Count(), 0u);
}

// A field finds its value under "K_" followed by its counter, so counter 17 reads "K_17".
TEST(ValorCampo, TheValueOfItsCounterAlignedUnlessAPicture) {
    rt::CollectionPtr valores = rt::Collection::New();
    valores->Add(rt::Variant("1234567"), "K_17");
    valores->Add(rt::Variant("/tmp/codigo.bmp"), "K_2004");
    // The width acts only together with one of the three codes. An unknown code leaves the whole
    // value here, whereas strAlinear alone returns an empty text for it.
    struct {
        int32_t contador;
        const char* tipo;
        const char* alineacion;
        int32_t ancho;
        const char* valor;
    } casos[] = {
        {17, "TXT", "D", 5, "34567"}, {17, "NUM", "I", 5, "12345"}, {17, "IMP", "C", 9, " 1234567 "},
        {17, "TXT", "", 3, "1234567"},  // no alignment: the value as it comes
        {17, "TXT", "Z", 3, "1234567"}, {17, "TXT", "D", 0, ""},
        {2004, "BMP", "D", 3, "/tmp/codigo.bmp"},  // pictures are never aligned
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.alineacion + " " + std::to_string(c.ancho));
        gimp::clsCampoImpresion campo;
        campo.lngContador = c.contador;
        campo.strTipo = c.tipo;
        campo.strAlineacion = c.alineacion;
        campo.lngLongitud = c.ancho;
        EXPECT_EQ(campo.strValor(valores), c.valor);
    }
    EXPECT_EQ(Boxes()->Count(), 0u);

    // Both failures give an empty value and one box that names the counter. 40000 fits the field's
    // 32-bit length but exceeds 32767, the most a 16-bit alignment width can hold.
    struct {
        const char* nombre;
        int32_t contador, ancho;
        int error;
    } fallos[] = {{"a counter the table lacks", 18, 5, rt::err::InvalidCall},
                  {"a width beyond 16 bits", 17, 40000, rt::err::Overflow}};
    for (const auto& f : fallos) {
        SCOPED_TRACE(f.nombre);
        // The boxes are shared by the whole process, so the count of one below holds only if the
        // previous case's box is dropped first.
        Boxes()->Clear();
        gimp::clsCampoImpresion campo;
        campo.lngContador = f.contador;
        campo.strTipo = "TXT";
        campo.strAlineacion = "D";
        campo.lngLongitud = f.ancho;
        EXPECT_EQ(campo.strValor(valores), "");
        ASSERT_EQ(Boxes()->Count(), 1u);
        EXPECT_EQ(Boxes()->Last().title, "Valor Campo");
        EXPECT_EQ(Boxes()->Last().prompt,
                  rt::ErrorDescription(f.error) + " Contador '" + std::to_string(f.contador) + "'");
    }
}

}  // namespace
