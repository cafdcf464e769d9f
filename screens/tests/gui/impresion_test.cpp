// The grid controller's listing on the recording printer: titles, captions,
// numbered rows and totals of the grid's visible columns, in bold where the
// listing asks for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Ficha.h"
#include "gespan/clsControladorGrid.h"
#include "print/printer.h"
#include "print/recording.h"
#include "rt/currency.h"
#include "ui/app.h"

namespace {

using prueba::Cajas;
using prueba::Fila;
using prueba::Formato;
using prueba::Propiedad;

Fila Enlace(const char* pantalla, const char* propiedad, const char* indice, const char* formato) {
    // The name is given twice because the screen and the object it shows are called the same here.
    // The index picks the grid column, counted from 0.
    return Fila{pantalla, pantalla, propiedad, "grd", indice, "LABEL", formato, ""};
}

// The tables are fixed rows in memory, so no database takes part. The listing is read back from
// the log of a recording printer.
class Listado : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tables have to be filled before the managers load from them below. The lengths given
        // here, such as 3, 10, 9 and 6, reappear as column widths in the expected lines.
        almacen.tablas["OBJETOS"] = {
            Propiedad("LST_PRUEBA", 1, "CODIGO", "STR", 3, 0, "Código"),
            Propiedad("LST_PRUEBA", 2, "NOMBRE", "STR", 10, 0, "Nombre"),
            Propiedad("LST_PRUEBA", 3, "CANTIDAD", "LNG", 9, 0, "Cantidad"),
            Propiedad("LST_PRUEBA", 4, "IMPORTE", "CUR", 6, 2, "Importe"),
            Propiedad("LST_PRUEBA", 5, "OCULTO", "STR", 4, 0, "Oculto"),
            Propiedad("LST_UNA", 1, "N", "LNG", 5, 0, "N"),
        };
        almacen.tablas["INTERFACES_PAN_FORMATOS"] = {Formato("IMPORTE", "IMPORTE", {"S", "S"}),
                                                     Formato("NUMERO", "NUMERO", {"S", "S"})};
        almacen.tablas["INTERFACES_PAN"] = {
            Enlace("LST_PRUEBA", "CODIGO", "0", ""),        Enlace("LST_PRUEBA", "NOMBRE", "1", ""),
            Enlace("LST_PRUEBA", "CANTIDAD", "2", "NUMERO"), Enlace("LST_PRUEBA", "IMPORTE", "3", "IMPORTE"),
            Enlace("LST_PRUEBA", "OCULTO", "4", ""),         Enlace("LST_UNA", "N", "0", ""),
        };
        ASSERT_TRUE(objetos->booCargarGestorObjetos(almacen));
        ASSERT_TRUE(pantallas->booCargarGestorPantallas(almacen));
        lista = ui::qt::New<prueba::F_DECLARACIONES>();
        lista->Show();
        grid = lista->Control("grdLista");
        impresoras = std::make_shared<prn::RecordingPrinterSystem>();
        prn::InstallPrinterSystem(impresoras);
        dpx::test::Boxes()->Clear();
    }
    // The printer system is installed for the whole program, so it is taken out again to keep
    // later tests from printing into this one's log.
    void TearDown() override { prn::InstallPrinterSystem(nullptr); }

    std::shared_ptr<gespan::clsControladorGrid> Controlador(const char* item) {
        auto c = std::make_shared<gespan::clsControladorGrid>();
        c->AddColumna(1, 500, 4);  // centred
        c->AddColumna(3, 900, 7);  // right
        c->AddColumna(5, 0, 0);    // hidden
        // Connections and storage are null because these tests never load the grid: the rows to
        // print are handed to ImprimirFlexGrid directly.
        c->Inicializar(pantallas, nullptr, nullptr, objetos, lista, "", item, "C", grid);
        return c;
    }
    rt::CollectionPtr Filas(std::vector<std::tuple<const char*, const char*, int32_t, const char*>> filas) {
        rt::CollectionPtr datos = rt::Collection::New();
        for (const auto& [codigo, nombre, cantidad, importe] : filas) {
            rt::CollectionPtr f = rt::Collection::New();
            // The row must be created as an object first, so that it has its properties before
            // values are assigned to them.
            objetos->booCrearObjeto("LST_PRUEBA", f);
            objetos->AsignarValor("LST_PRUEBA", "CODIGO", std::string(codigo), f);
            objetos->AsignarValor("LST_PRUEBA", "NOMBRE", std::string(nombre), f);
            objetos->AsignarValor("LST_PRUEBA", "CANTIDAD", cantidad, f);
            // The amount is written with a decimal point, and Parse must succeed, as its result is
            // used without a check.
            objetos->AsignarValor("LST_PRUEBA", "IMPORTE", *rt::Currency::Parse(importe), f);
            objetos->AsignarValor("LST_PRUEBA", "OCULTO", std::string("oculto"), f);
            datos->Add(f);
        }
        return datos;
    }
    // The printed lines, each marked "*" when bold.
    std::vector<std::string> Lineas() {
        std::vector<std::string> lineas;
        bool negrita = false;
        for (const std::string& l : impresoras->Log()) {
            // A font entry holds for the text entries after it, so the boldness is remembered from
            // line to line. A log entry with bold=1 followed by the text "abc" gives "*abc".
            if (l.rfind("font ", 0) == 0) negrita = l.find("bold=1") != std::string::npos;
            if (l.rfind("text at ", 0) != 0) continue;
            // The text is taken from the first quote to the last, so quotes inside it are kept.
            const size_t a = l.find('"');
            lineas.push_back((negrita ? "*" : " ") + l.substr(a + 1, l.rfind('"') - a - 1));
        }
        return lineas;
    }

    prueba::AlmacenFijo almacen;
    std::shared_ptr<gobj::clsgestorObjetos> objetos = std::make_shared<gobj::clsgestorObjetos>();
    std::shared_ptr<gespan::clsGestorPantallas> pantallas = std::make_shared<gespan::clsGestorPantallas>();
    std::shared_ptr<prueba::F_DECLARACIONES> lista;
    ui::ControlRef grid;
    std::shared_ptr<prn::RecordingPrinterSystem> impresoras;
};

TEST_F(Listado, PrintsTitlesCaptionsNumberedRowsAndTotals) {
    auto c = Controlador("LST_PRUEBA");
    const rt::CollectionPtr datos = Filas({{"001", "ANA", -1234, "1234.5"},
                                           {"002", "LUIS", 100, "0.5"},
                                           {"3", "PERICO DE LOS PALOTES", 0, "0"}});
    // A property named twice adds twice; a trailing minus is a negative amount.
    c->ImprimirFlexGrid("Listado de prueba", "  segundo título ", grid, datos, *objetos, "LST_PRUEBA", "C",
                        rt::Items({"cantidad", " IMPORTE ", "importe"}), true);
    // The name is cut to its property's length by the screen's format; the
    // amounts widen their column to their longest text.
    const std::string regla(44, '-');
    // The totals are -1234 + 100 + 0 = -1134 and twice 1234.5 + 0.5 + 0 = 1235, hence 2470. They
    // carry two decimals and a leading minus even where the rows show whole numbers with a
    // trailing one. Amounts of zero are left blank in the third row.
    EXPECT_EQ(Lineas(), (std::vector<std::string>{
                            "*" + regla,
                            "*",
                            "*             LISTADO DE PRUEBA              ",
                            "*",
                            "*               SEGUNDO TÍTULO               ",
                            "*",
                            "*      Cód Nombre      Cantidad Importe ",
                            "*" + regla,
                            "*",
                            "    1. 001 ANA           1.234- 1.234,50",
                            "    2. 002 LUIS             100 0,50    ",
                            "    3.  3  PERICO DE                    ",
                            "*",
                            "*" + regla,
                            "*                     -1.134,00 2.470,00",
                            "*" + regla,
                        }));
    // The true passed last asks for orientation 2; the next test passes false and gets 1.
    EXPECT_EQ(impresoras->Log().front(), "doc device=\"PDF\" title=\"dpx-test\" orientation=2");
    EXPECT_EQ(impresoras->Log().back(), "enddoc pages=1");
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
    EXPECT_TRUE(Cajas().empty()) << testing::PrintToString(Cajas());
}

TEST_F(Listado, WithoutRowsOrTotalsOnlyTheCaptionBlockIsPrinted) {
    auto c = Controlador("LST_PRUEBA");
    // No first title: not even the second is printed.
    c->ImprimirFlexGrid("", "segundo", grid, rt::Collection::New(), *objetos, "LST_PRUEBA", "C",
                        rt::Items({"IMPORTE"}), false);
    // A caption longer than its column is cut to it.
    const std::string regla(42, '-');
    // "Importe" has 7 characters and its column 6, so it ends as "Import". With no longer amounts
    // to print, nothing widens the column.
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"*" + regla, "*      Cód Nombre      Cantidad Import",
                                                  "*" + regla, "*"}));
    EXPECT_NE(impresoras->Log().front().find("orientation=1"), std::string::npos);
    impresoras->ClearLog();
    c->ImprimirFlexGrid("", "", grid, Filas({{"1", "A", 1, "1"}}), *objetos, "LST_PRUEBA", "C",
                        rt::Collection::New(), false, 9);
    // The four lines of the caption block and one row. The empty collection of properties leaves
    // out the totals and their rules.
    EXPECT_EQ(Lineas().size(), 5u);  // no totals block
    // The size is the 9 passed last; a call that leaves it out prints in 7, as the check below
    // shows. The index counts from the start of the log, which is why it is cleared before each
    // listing.
    EXPECT_EQ(impresoras->Log()[2], "font \"Courier new\" 9 bold=1 -> \"Courier new\"");
    // A printer without "Courier new" prints in "Courier".
    impresoras->SetFonts({"Courier", "Arial"});
    impresoras->ClearLog();
    c->ImprimirFlexGrid("", "", grid, rt::Collection::New(), *objetos, "LST_PRUEBA", "C", rt::Collection::New(),
                        false);
    EXPECT_EQ(impresoras->Log()[2], "font \"Courier\" 7 bold=1 -> \"Courier\"");
}

TEST_F(Listado, RowNumbersAbove9999ArePrintedWhole) {
    auto c = Controlador("LST_UNA");
    rt::CollectionPtr datos = rt::Collection::New();
    // The number before each row has room for four digits, so 10000 rows are the smallest listing
    // that goes beyond it.
    for (int32_t i = 1; i <= 10000; ++i) {
        rt::CollectionPtr f = rt::Collection::New();
        objetos->booCrearObjeto("LST_UNA", f);
        objetos->AsignarValor("LST_UNA", "N", i, f);
        datos->Add(f);
    }
    c->ImprimirFlexGrid("", "", grid, datos, *objetos, "LST_UNA", "C", rt::Collection::New(), false);
    const std::vector<std::string> lineas = Lineas();
    ASSERT_EQ(lineas.size(), 4u + 10000u);
    // Four caption lines come first, so row n is found at index 4 + n - 1. The value is centred in
    // its five characters, "  1  ".
    EXPECT_EQ(lineas[4], "    1.   1  ");
    EXPECT_EQ(lineas[4 + 9998], " 9999. 9999 ");
    // The wider number pushes the rest of the line one place to the right instead of losing a
    // digit.
    EXPECT_EQ(lineas[4 + 9999], " 10000. 10000");
}

TEST_F(Listado, ThePointerComesBackWhenThereIsNoPrinter) {
    // Removes the printer that SetUp installed, so that the listing fails once it has begun.
    prn::InstallPrinterSystem(nullptr);
    auto c = Controlador("LST_PRUEBA");
    c->ImprimirFlexGrid("T", "", grid, Filas({{"1", "A", 1, "1"}}), *objetos, "LST_PRUEBA", "C",
                        rt::Collection::New(), false);
    // The pointer must be restored on the failing path as well, or the program would go on looking
    // busy after the boxes are closed.
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
    const std::vector<std::string> cajas = Cajas();
    ASSERT_EQ(cajas.size(), 2u);  // the orientation and the end of the document
    // rfind with position 0 tests whether the text begins with the title, leaving the rest of the
    // message open.
    EXPECT_EQ(cajas[0].rfind("[Cargar Grid] ", 0), 0u);
}

}  // namespace
