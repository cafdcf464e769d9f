// The list view wrapper over a control without a screen: columns and their
// definitions, rows matched to them by position, sorting, selection and
// the column widths in an INI file.
#include <gtest/gtest.h>

#include "VentanaFalsa.h"
#include "common/WMZ_FINI.h"
#include "gescs/clsListView.h"
#include "test_support.h"

namespace {

using gescstest::ListaFalsa;

// The second argument of Conectar asks for the control to be prepared, the third for sorting. The
// settings are compared as one list, so their order and number count as well.
TEST(clsListView, ConectarPreparaElControl) {
    ListaFalsa control;
    gescs::clsListView lista;
    lista.Conectar(&control, true, false);
    EXPECT_EQ(control.ajustes, (std::vector<std::string>{"HideSelection=0", "FullRowSelect=1", "MultiSelect=1",
                                                         "GridLines=1", "View=Report", "Sorted=0",
                                                         "LabelEdit=Manual"}));
    // Without an INI file of its own, the one beside the library.
    EXPECT_TRUE(lista.strFicheroConfiguracion.size() > 9 &&
                lista.strFicheroConfiguracion.substr(lista.strFicheroConfiguracion.size() - 9) == "\\LtCS.INI")
        << lista.strFicheroConfiguracion;
    ListaFalsa otro;
    gescs::clsListView sinAjustes;
    sinAjustes.strFicheroConfiguracion = "propio.INI";
    // With the second argument false the control is left untouched, even though sorting is
    // requested. A file name set before the call is kept.
    sinAjustes.Conectar(&otro, false, true);
    EXPECT_TRUE(otro.ajustes.empty());
    EXPECT_EQ(sinAjustes.strFicheroConfiguracion, "propio.INI");
}

TEST(clsListView, ColumnasYSusDefiniciones) {
    ListaFalsa control;
    gescs::clsListView lista;
    lista.Conectar(&control, true, false);
    // The arguments are title, width, alignment and visibility. A -1 asks for the default: width
    // 1440 and alignment 0.
    EXPECT_TRUE(lista.booAgregarColumna("NIF", -1, 1, true));
    EXPECT_TRUE(lista.booAgregarColumna("Oculta", 800, 2, false));
    EXPECT_TRUE(lista.booAgregarColumna("Nombre", 3000, 1, true));
    EXPECT_TRUE(lista.booAgregarColumna("Declaraciones", -1, -1, true));
    // Four definitions but three headers. The keys count definitions from 0, hidden ones included,
    // so the header after the hidden K_1 is K_2 and not K_1.
    ASSERT_EQ(control.cabeceras.size(), 3u);
    EXPECT_EQ(control.cabeceras[0].clave, "K_0");
    EXPECT_EQ(control.cabeceras[0].alineacion, 0);  // the first header stays left-aligned
    EXPECT_EQ(control.cabeceras[0].ancho, 1440);
    EXPECT_EQ(control.cabeceras[1].clave, "K_2");
    EXPECT_EQ(control.cabeceras[1].alineacion, 1);
    EXPECT_EQ(control.cabeceras[1].ancho, 3000);
    EXPECT_EQ(control.cabeceras[2].clave, "K_3");
    EXPECT_EQ(control.cabeceras[2].alineacion, 0);
    ASSERT_EQ(lista.colDefiniciones()->Count(), 4);
    // A hidden column exists in the definitions without a header, which is what lets a row skip
    // the value at its position.
    const rt::CollectionPtr oculta = lista.colDefiniciones()->Col("K_1");
    EXPECT_EQ(oculta->Item("TITULO").ToStr(), "Oculta");
    EXPECT_FALSE(oculta->Item("VISIBLE").ToBool());
    EXPECT_EQ(oculta->Item("KEY").ToStr(), "K_1");
}

TEST(clsListView, FilasPorPosicion) {
    ListaFalsa control;
    gescs::clsListView lista;
    lista.Conectar(&control, true, false);
    // Being first and hidden, this column swallows the first value of a row: "x" and "y" do not
    // appear in the text below.
    lista.booAgregarColumna("Oculta", -1, -1, false);
    lista.booAgregarColumna("NIF", -1, -1, true);
    lista.booAgregarColumna("Nombre", -1, -1, true);
    EXPECT_TRUE(lista.booAgregarFila(rt::Items({"x", "12345678Z", "Muñoz"}), "", -1));
    // A row may be shorter than the columns; the missing cell stays out. The last two arguments
    // are the row's key and icon.
    EXPECT_TRUE(lista.booAgregarFila(rt::Items({"y", "B95000001"}), "K", 3));
    // An empty list of values succeeds but adds no row, so the text below has two lines.
    EXPECT_TRUE(lista.booAgregarFila(rt::Items({}), "", -1));
    EXPECT_EQ(control.Texto(), "12345678Z|Muñoz\nB95000001\n");
    // The wrapper takes away the selection that the control gives to a new row; the list without
    // columns further down still shows it.
    EXPECT_FALSE(control.filas[0].seleccionada);
    EXPECT_EQ(control.filas[1].clave, "K");
    EXPECT_EQ(control.filas[1].icono, 3);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    // A value beyond the columns ends its row with a box.
    EXPECT_FALSE(lista.booAgregarFila(rt::Items({"z", "X0000000T", "Peña", "sobra", "otra"}), "", -1));
    EXPECT_EQ(control.Texto(), "12345678Z|Muñoz\nB95000001\nX0000000T|Peña\n");
    // Two values are left over but there is one box: the row ends at "sobra", and "otra" is not
    // tried. The cells already written stay.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Agregar Fila");
    // With no column at all, the first value still makes a row, and it is
    // left as the control made it.
    ListaFalsa vacio;
    gescs::clsListView sinColumnas;
    sinColumnas.Conectar(&vacio, true, false);
    EXPECT_FALSE(sinColumnas.booAgregarFila(rt::Items({"solo"}), "", -1));
    EXPECT_EQ(vacio.Texto(), "solo\n");
    EXPECT_TRUE(vacio.filas[0].seleccionada);
}

// What the wrapper asks of the control when sorting: the sort column, the
// direction and the titles. The rows themselves are sorted by the control:
// the real widget's order is tested with the windows (listview_qt_test).
TEST(clsListView, OrdenarPorColumna) {
    // The column passed in counts from 1, the control's sort column from 0: asking for 2 sets 1.
    // Direction 0 is marked "+" and 1 is marked "-". In the second case column 1 is already the
    // sort column 0, so the direction turns from 0 to 1. With sorting off, the sort column still
    // changes but no mark is written.
    const struct {
        const char* caso;
        bool ordenar;
        int32_t columnaAntes, sentidoAntes;
        int32_t columna;
        bool invertir;
        int32_t columnaDespues, sentidoDespues;
        const char* titulos;
    } casos[] = {
        {"another column keeps the direction", true, 0, 1, 2, true, 1, 1, "NIF|Nombre -"},
        {"the same column inverts", true, 0, 0, 1, true, 0, 1, "NIF -|Nombre"},
        {"the same column, no inversion", true, 0, 0, 1, false, 0, 0, "NIF +|Nombre"},
        {"sorting off changes no title", false, 0, 0, 2, true, 1, 0, "NIF|Nombre"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ListaFalsa control;
        gescs::clsListView lista;
        lista.Conectar(&control, true, c.ordenar);
        lista.booAgregarColumna("NIF", -1, -1, true);
        lista.booAgregarColumna("Nombre", -1, -1, true);
        // Set on the control itself, after the columns exist, to give the wrapper a starting state
        // to compare with.
        control.columnaOrden = c.columnaAntes;
        control.sentido = c.sentidoAntes;
        lista.OrdenarPorColumna(c.columna, c.invertir);
        EXPECT_EQ(control.columnaOrden, c.columnaDespues);
        EXPECT_EQ(control.sentido, c.sentidoDespues);
        EXPECT_EQ(control.cabeceras[0].texto + "|" + control.cabeceras[1].texto, c.titulos);
    }
}

TEST(clsListView, Seleccion) {
    ListaFalsa control;
    gescs::clsListView lista;
    lista.Conectar(&control, true, false);
    lista.booAgregarColumna("NIF", -1, -1, true);
    for (const char* nif : {"1", "2", "3", "4", "5"}) lista.booAgregarFila(rt::Items({nif}), "", -1);
    // Rows count from 1, so 0 means that nothing is selected.
    EXPECT_EQ(lista.lngElementoSeleccionado(), 0);
    lista.SeleccionarFila(5);
    // Selecting row 2 does not release row 5; both are found below.
    lista.SeleccionarFila(2);
    EXPECT_EQ(control.visible, 2);
    EXPECT_EQ(lista.lngElementoSeleccionado(), 2);
    rt::CollectionPtr elegidos = rt::Collection::New();
    EXPECT_TRUE(lista.booElementosSeleccionados(elegidos));
    // The second call adds to the collection instead of replacing it, so a caller that wants a
    // fresh list must pass an empty one.
    EXPECT_TRUE(lista.booElementosSeleccionados(elegidos));
    ASSERT_EQ(elegidos->Count(), 4);
    // Folds the four row numbers into one: 2, 5, 2, 5 gives 2000 + 500 + 20 + 5 = 2525, which also
    // fixes their order.
    EXPECT_EQ(elegidos->Item(1).ToLng() * 1000 + elegidos->Item(2).ToLng() * 100 + elegidos->Item(3).ToLng() * 10 +
                  elegidos->Item(4).ToLng(),
              2525);
    lista.SeleccionarTodos();
    EXPECT_EQ(std::count_if(control.filas.begin(), control.filas.end(), [](auto& f) { return f.seleccionada; }), 5);
    lista.Clear();
    EXPECT_EQ(control.ListItemCount(), 0);
    // Clear takes the rows away and leaves the column.
    EXPECT_EQ(control.ColumnHeaderCount(), 1);
}

TEST(clsListView, AnchosEnElFicheroIni) {
    dpx::test::TempDir dir;
    const std::string ini = dir.file("HQ03604.INI");
    // Column 1 has a usable width, column 2 a zero, column 3 a text that is no number, and column
    // 4 has no section at all.
    dpx::test::WriteBytes(ini,
                          "[LtCS - Columna1]\r\nAncho=1500\r\n[LtCS - Columna2]\r\nAncho=0\r\n"
                          "[LtCS - Columna3]\r\nAncho=abc\r\n");
    ListaFalsa control;
    gescs::clsListView lista;
    lista.strNombre = "LtCS";
    lista.strFicheroConfiguracion = ini;
    lista.Conectar(&control, true, false);
    for (const char* titulo : {"A", "B", "C", "D"}) lista.booAgregarColumna(titulo, -1, -1, true);
    std::string fichero;
    // The empty name passed in comes back as the file in use.
    lista.CargarConfiguracion(fichero);
    EXPECT_EQ(fichero, ini);
    EXPECT_EQ(control.cabeceras[0].ancho, 1500);
    // The zero, the text and the missing section leave the width of 1440 as it was.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(control.cabeceras[i].ancho, 1440) << i;

    // Changed on the control as a user's drag would do; saving has to read the widths from there
    // and not from the definitions.
    control.cabeceras[3].ancho = 2100;
    std::string otro;
    lista.GuardarConfiguracion(otro);
    EXPECT_EQ(otro, ini);
    EXPECT_EQ(WMZ_FINI::strLeerValorIni(ini, "LtCS - Configuracion", "Columnas", ""), "4");
    EXPECT_EQ(WMZ_FINI::strLeerValorIni(ini, "LtCS - Columna1", "Ancho", ""), "1500");
    EXPECT_EQ(WMZ_FINI::strLeerValorIni(ini, "LtCS - Columna4", "Ancho", ""), "2100");

    // A list without a name keeps its widths in sections without prefix; a
    // missing file changes nothing.
    ListaFalsa sinNombre;
    gescs::clsListView anonima;
    anonima.strFicheroConfiguracion = dir.file("falta.INI");
    anonima.Conectar(&sinNombre, true, false);
    anonima.booAgregarColumna("A", -1, -1, true);
    std::string vacio;
    anonima.CargarConfiguracion(vacio);
    EXPECT_EQ(sinNombre.cabeceras[0].ancho, 1440);
    anonima.GuardarConfiguracion(vacio);
    // The file did not exist when it was read; saving creates it with the current width.
    EXPECT_EQ(WMZ_FINI::strLeerValorIni(dir.file("falta.INI"), "Columna1", "Ancho", ""), "1440");
}

// Conectar is not called here. The failing operations report through a box titled with their own
// name; for SeleccionarTodos, which returns nothing, the box is the sign of failure.
TEST(clsListView, SinControlCadaOperacionFalla) {
    gescs::clsListView lista;
    EXPECT_FALSE(lista.booAgregarColumna("A", -1, -1, true));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Agregar Columna");
    EXPECT_FALSE(lista.booAgregarFila(rt::Items({"a"}), "", -1));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Agregar Fila");
    lista.SeleccionarTodos();
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Seleccionar Todos");
    // Without a control the result is the same 0 as for a list with nothing selected.
    EXPECT_EQ(lista.lngElementoSeleccionado(), 0);
}

}  // namespace
