// The processor's printer settings and the grid texts and test data of the
// loaded definitions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gimp/ClsProcesadorImpresion.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/object.h"
#include "rt/strings.h"
#include "test_support.h"

namespace {

using dpx::test::Boxes;
using gimp::clsCampoImpresion;
using gimp::ClsProcesadorImpresion;

// The defaults are read before the first setter runs, as one processor serves the whole test.
TEST(AjustesImpresora, DefaultsAndWhatEachSettingStores) {
    ClsProcesadorImpresion p;
    EXPECT_EQ(p.strTipoLetra(), "COURIER NEW");
    EXPECT_EQ(p.dblTamañoLetra(), 8);
    EXPECT_EQ(p.lngOrientacion(), 1);
    EXPECT_EQ(p.strImpresora(), "");
    EXPECT_EQ(p.strRutaArchivo(), "");
    EXPECT_EQ(p.strSeparadorFicheroCarga, "@");
    EXPECT_EQ(p.strBorradorWMF, "");

    // The same name sets with an argument and reads without one; the blanks at both ends are
    // dropped when setting.
    p.strImpresora("  pdf  ");
    EXPECT_EQ(p.strImpresora(), "pdf");
    p.strRutaArchivo(" /x/_WMF ");
    EXPECT_EQ(p.strRutaArchivo(), "/x/_WMF");
    p.TipoLetra("  Arial ");
    EXPECT_EQ(p.strTipoLetra(), "Arial");
    // An empty name does not bring back the default "COURIER NEW" but gives plain "COURIER".
    p.TipoLetra("");
    EXPECT_EQ(p.strTipoLetra(), "COURIER");

    struct {
        const char* texto;
        double tamaño;
    } tamaños[] = {{"10", 10}, {"7,5", 7.5}, {"grande", 7.5}, {"", 0}, {" 9 ", 9}};
    // The order of the cases matters: "grande" is refused and keeps the 7.5 left by "7,5", while
    // an empty text does store 0. The comma is the decimal sign.
    for (const auto& t : tamaños) {
        p.TamañoLetra(t.texto);
        EXPECT_EQ(p.dblTamañoLetra(), t.tamaño) << t.texto;
    }
    // The number of copies has no reader: nothing prints it, and setting it
    // never raises.
    for (const char* copias : {"2", "2,5", "", "muchas", "99999999999"}) p.Copias(copias);
    // Covers the whole test: not even the refused size or the impossible numbers of copies show a
    // box.
    EXPECT_EQ(Boxes()->Count(), 0u);
}

TEST(DatosPrueba, TheDatumShowsTheCounterWhenItFitsTheWidth) {
    struct {
        int32_t contador, longitud;
        const char* dato;
    } casos[] = {{7, 1, "7"}, {123, 2, "XX"}, {5, 4, "5XXX"}, {12, 10, "12XXXXXXXX"}, {12, 0, ""}, {-3, 4, "-3XX"}};
    // The sign counts towards the length: -3 takes two places, so a width of 4 leaves room for two
    // X. The counter 123 in a width of 2 is replaced by X, not cut to "12".
    for (const auto& c : casos) {
        clsCampoImpresion campo;
        campo.lngContador = c.contador;
        campo.lngLongitud = c.longitud;
        EXPECT_EQ(campo.StrDatoPrueba(), c.dato) << c.contador << "/" << c.longitud;
    }
    EXPECT_EQ(Boxes()->Count(), 0u);
    // A width of -1 is shorter than the counter, so it reaches the filling with X, which refuses a
    // negative length. The error ends in one box and an empty datum.
    clsCampoImpresion negativo;
    negativo.lngContador = 5;
    negativo.lngLongitud = -1;
    EXPECT_EQ(negativo.StrDatoPrueba(), "");
    ASSERT_EQ(Boxes()->Count(), 1u);
    EXPECT_EQ(Boxes()->Last().title, "Valor Prueba");
    EXPECT_EQ(Boxes()->Last().prompt, rt::ErrorDescription(rt::err::InvalidCall));

    // A width from the file wider than a printed value can be: refused
    // before a datum of that width is made.
    for (int32_t ancho : {32768, 2000000000}) {
        // Leaves the box of this width alone in the list, so the count of 1 holds on each pass.
        Boxes()->Clear();
        clsCampoImpresion campo;
        campo.lngContador = 5;
        campo.lngLongitud = ancho;
        EXPECT_EQ(campo.StrDatoPrueba(), "") << ancho;
        ASSERT_EQ(Boxes()->Count(), 1u) << ancho;
        EXPECT_EQ(Boxes()->Last().prompt, rt::ErrorDescription(rt::err::Overflow));
    }
    // The largest width accepted, one below the first refused above: the counter 5 followed by
    // 32766 X.
    clsCampoImpresion maximo;
    maximo.lngContador = 5;
    maximo.lngLongitud = 32767;
    EXPECT_EQ(rt::Len(maximo.StrDatoPrueba()), 32767);
}

TEST(TextosGrid, PagesAndFieldsByPositionAndCode) {
    ClsProcesadorImpresion p;
    dpx::test::TempDir dir;
    dpx::test::WriteBytes(dir.file("DEF_IMP.TXT"),
                          "P@3601@Hoja uno@H3601.SVG@S@\r\n"
                          "C@3601@300@1500@@12@@@T@I@N@@@5@NIF@\r\n"
                          "C@3601@900@100@@13@@@T@I@S@@@5@Nombre@\r\n"
                          "P@3602@Hoja dos@H3602.SVG@N@ETQ\r\n");
    // The later checks mean nothing if the load fails, so the test stops here in that case.
    ASSERT_TRUE(p.booCargar(dir.file("DEF_IMP.TXT")));
    // From here on, the count of boxes speaks for the reading methods alone.
    Boxes()->Clear();

    EXPECT_EQ(p.lngNumPaginas(), 2);
    EXPECT_EQ(p.lngNumCampos("3601"), 2);
    EXPECT_EQ(p.lngNumCampos("3602"), 0);
    // A page that is not loaded counts 0 fields, the same as the loaded page 3602 that has none,
    // and shows no box.
    EXPECT_EQ(p.lngNumCampos("3699"), 0);
    EXPECT_EQ(p.strPaginaGrid(1), "3601\tHoja uno\tH3601.SVG\tS\t");
    EXPECT_EQ(p.strPaginaGrid(2), "3602\tHoja dos\tH3602.SVG\tN\tETQ");
    // The file line has 300 before 1500; the grid shows the horizontal 1500 first.
    EXPECT_EQ(p.strCamposGrid("3601", 1), "NIF\t1500\t300\t12\tN");
    EXPECT_EQ(p.strCamposGrid("3601", 2), "Nombre\t100\t900\t13\tS");
    EXPECT_EQ(p.strCamposGrid("3601", 3), "");
    // Positions start at 1. Out of range, strCodigoPagina gives an empty text quietly, whereas
    // strPaginaGrid below also shows a box.
    EXPECT_EQ(p.strCodigoPagina(1), "3601");
    EXPECT_EQ(p.strCodigoPagina(2), "3602");
    EXPECT_EQ(p.strCodigoPagina(0), "");
    EXPECT_EQ(p.strCodigoPagina(3), "");
    EXPECT_EQ(Boxes()->Count(), 0u);

    // These calls also give an empty text, but with boxes. Asking for a field of a page that is
    // not loaded shows two with the same title, so the number of titles is checked too.
    struct {
        const char* nombre;
        // Kept as a function so that the call runs inside the loop, after the boxes have been
        // cleared.
        std::function<std::string()> llamada;
        std::vector<std::string> titulos;
    } fallos[] = {
        {"no page at position 0", [&] { return p.strPaginaGrid(0); }, {"Grid Página"}},
        {"no page after the last", [&] { return p.strPaginaGrid(3); }, {"Grid Página"}},
        {"a page not loaded", [&] { return p.strCamposGrid("3699", 1); }, {"Grid Campos", "Grid Campos"}},
    };
    for (const auto& f : fallos) {
        SCOPED_TRACE(f.nombre);
        Boxes()->Clear();
        EXPECT_EQ(f.llamada(), "");
        std::vector<std::string> titulos;
        for (const auto& b : Boxes()->Boxes()) titulos.push_back(b.title);
        EXPECT_EQ(titulos, f.titulos);
    }
}

// Goes from the ProgId to the registered class and creates the object from its clsid, so an entry
// that leads to another class would show in TypeName.
TEST(TablaClases, CreatesTheProcessorByProgId) {
    const rt::ClassEntry* e = rt::ClassRegistry::Instance().Find("QJM03604_GIMP.ClsProcesadorImpresion");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->library, "QJM03604_GIMP");
    EXPECT_EQ(rt::CreateObject(e->clsid)->TypeName(), "ClsProcesadorImpresion");
}

}  // namespace
