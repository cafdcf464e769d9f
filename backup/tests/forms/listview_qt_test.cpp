// The list wrapper over the preview's real list widget: with sorting on the
// widget keeps its rows in the order of the sort column and the wrapper
// marks the title; with sorting off nothing moves; a row keeps its number
// wherever sorting puts it.
#include <gtest/gtest.h>

#include "Formularios.h"
#include "gescs/clsListView.h"
#include "test_support.h"
#include "ui/qt/listview.h"

namespace {

using gescs::formularios::ListaQt;

struct Lista {
    ui::qt::ListViewWidget widget;
    ListaQt control{&widget};
    gescs::clsListView lista;
    explicit Lista(bool p_booOrdenar) {
        widget.setObjectName("LtCS");
        lista.Conectar(&control, true, p_booOrdenar);
        lista.booAgregarColumna("NIF", -1, -1, true);
        lista.booAgregarColumna("Nombre", -1, -1, true);
        lista.booAgregarFila(rt::Items({"22222222J", "Alba"}), "", -1);
        lista.booAgregarFila(rt::Items({"11111111H", "Zuri"}), "", -1);
        lista.booAgregarFila(rt::Items({"33333333P", "Mikel"}), "", -1);
    }
    // The rows as the widget shows them, and the titles.
    std::string Filas() const {
        std::string texto;
        for (int fila = 1; fila <= widget.Count(); ++fila)
            texto += widget.ItemText(fila).toStdString() + " " + widget.SubItem(fila, 1).toStdString() + "\n";
        return texto;
    }
    std::string Titulos() const {
        return widget.ColumnText(1).toStdString() + "|" + widget.ColumnText(2).toStdString();
    }
};

TEST(ListaQt, OrdenaLasFilasDelControlReal) {
    Lista l(true);
    // Sorted by the first column as they come.
    EXPECT_EQ(l.Filas(), "11111111H Zuri\n22222222J Alba\n33333333P Mikel\n");
    l.lista.OrdenarPorColumna(2, true);
    EXPECT_EQ(l.Filas(), "22222222J Alba\n33333333P Mikel\n11111111H Zuri\n");
    EXPECT_EQ(l.Titulos(), "NIF|Nombre +");
    l.lista.ColumnClick(2);
    EXPECT_EQ(l.Filas(), "11111111H Zuri\n33333333P Mikel\n22222222J Alba\n");
    EXPECT_EQ(l.Titulos(), "NIF|Nombre -");
    // The first row added is still number 1, now shown last.
    l.control.ItemSubItem(1, 1, "Alba Etxeberria");
    EXPECT_EQ(l.widget.SubItem(3, 1).toStdString(), "Alba Etxeberria");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(ListaQt, SinOrdenarNadaSeMueve) {
    Lista l(false);
    const std::string antes = "22222222J Alba\n11111111H Zuri\n33333333P Mikel\n";
    EXPECT_EQ(l.Filas(), antes);
    l.lista.OrdenarPorColumna(2, true);
    l.lista.ColumnClick(1);
    EXPECT_EQ(l.Filas(), antes);
    EXPECT_EQ(l.Titulos(), "NIF|Nombre");
}

}  // namespace
