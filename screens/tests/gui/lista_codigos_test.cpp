// The pick list over the code lists of the installation, read from the
// reference database as the main program reads them: whatever the user does
// to the list, the current row is the highlighted row in sight, and the row
// accepted is the one the user saw.
#include <gtest/gtest.h>

#include <QModelIndex>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gespan/clsGestorPantallas.h"
#include "installer.h"
#include "rt/collection.h"
#include "test_support.h"
#include "ui/qt/flexgrid.h"
#include "ui/testing/driver.h"

namespace {

using ui::test::D;
using ui::test::Key;

class CodeLists : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = std::make_unique<dpx::test::TempDir>();
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", dir->str());
        listas = rt::Collection::New();
        gesbd::clsInterfazAlmacDAO36 referencia;
        ASSERT_TRUE(referencia.booConectar(dir->file("HQ036R04.MDB"), false, true));
        for (const auto& [clave, tabla, numerico] :
             {std::tuple{"SIGLAS", "LISTA_SIGLAS", false}, std::tuple{"PROVINCIAS", "LISTA_PROVINCIAS", true}})
            ASSERT_TRUE(referencia
                            .booAgregarLista(clave, "CODIGO", numerico, "TXT_CAS", "TXT_EUS", "CODIGO", tabla,
                                             listas)
                            .ToBool());
    }
    static void TearDownTestSuite() {
        listas.reset();
        dir.reset();
    }

    static ui::qt::FlexGridWidget& Grid(ui::qt::Form& f) {
        return *dynamic_cast<ui::qt::FlexGridWidget*>(D().Find(f, "grdLista").Widget());
    }
    // The current row is drawn whole inside the grid's window.
    static ::testing::AssertionResult CurrentRowInSight(ui::qt::Form& f) {
        D().Settle();
        auto& g = Grid(f);
        const QRect celda = g.CellRect(g.Row(), 0);
        if (!celda.isEmpty() && g.viewport()->rect().contains(celda)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "row " << g.Row() << " (" << g.TextMatrix(g.Row(), 0).toStdString()
                                             << ") is out of sight; the grid starts at row " << g.TopRow();
    }

    static inline std::unique_ptr<dpx::test::TempDir> dir;
    static inline rt::CollectionPtr listas;
    gespan::clsGestorPantallas pantallas;
};

TEST_F(CodeLists, TheCurrentRowIsAlwaysInSight) {
    struct Caso {
        const char* lista;
        const char* idioma;
        const char* titulo;
    };
    // What the user does while the list is up; each step ends with the
    // current row in sight.
    struct Paso {
        const char* que;
        std::function<void(ui::qt::Form&)> hacer;
    };
    const std::vector<Paso> pasos = {
        {"opened", [](ui::qt::Form&) {}},
        {"to the last row", [](ui::qt::Form&) { D().Key(Key::End); }},
        {"made smaller", [](ui::qt::Form& f) { D().Resize(f, 5460, 2600); }},
        {"made larger", [](ui::qt::Form& f) { D().Resize(f, 5460, 4600); }},
        {"sorted by description", [](ui::qt::Form& f) { D().Click(D().Find(f, "opt", 1)); }},
        {"back to the first row", [](ui::qt::Form&) { D().Key(Key::Home); }},
        {"three rows down", [](ui::qt::Form&) {
             for (int i = 0; i < 3; ++i) D().Key(Key::Down);
         }},
    };
    for (const Caso& k : {Caso{"SIGLAS", "C", "Siglas"}, Caso{"PROVINCIAS", "E", "Probintziak"}}) {
        SCOPED_TRACE(k.lista);
        std::string visto;
        D().ExpectModal("F_LISTA", [&](ui::qt::Form& f) {
            auto& g = Grid(f);
            D().Focus(D().Find(f, "grdLista"));
            EXPECT_EQ(g.Row(), 0);
            for (const Paso& p : pasos) {
                SCOPED_TRACE(p.que);
                p.hacer(f);
                EXPECT_TRUE(CurrentRowInSight(f));
            }
            visto = g.TextMatrix(g.Row(), 0).toStdString();
            D().Key(Key::Enter);
        });
        std::string codigo, descripcion;
        EXPECT_TRUE(pantallas.booDesplegarListaDescripciones(listas->Col(k.lista), k.idioma, codigo, descripcion,
                                                             k.titulo, 0, 0, true, "", ""));
        EXPECT_FALSE(visto.empty());
        EXPECT_EQ(codigo, visto);
    }
}

// The street types sorted by code: the first, "AC", is current and in sight
// when the list opens, and three rows down is "AP".
TEST_F(CodeLists, TheStreetTypesOpenOnTheirFirstCode) {
    std::vector<std::string> vistos;
    D().ExpectModal("F_LISTA", [&](ui::qt::Form& f) {
        EXPECT_TRUE(CurrentRowInSight(f));
        vistos.push_back(Grid(f).TextMatrix(Grid(f).Row(), 0).toStdString());
        D().Focus(D().Find(f, "grdLista"));
        for (int i = 0; i < 3; ++i) D().Key(Key::Down);
        D().Key(Key::Enter);
    });
    std::string codigo, descripcion;
    EXPECT_TRUE(
        pantallas.booDesplegarListaDescripciones(listas->Col("SIGLAS"), "C", codigo, descripcion, "Siglas", 0, 0, true, "", ""));
    EXPECT_EQ(vistos, std::vector<std::string>{"AC"});
    EXPECT_EQ(codigo, "AP");
    EXPECT_EQ(descripcion, "APARTAMENTOS");
}

// Typing in the list moves nothing: the row the grid marks as its current
// one is the highlighted row, and Enter or a double click returns the row
// the user sees marked.
TEST_F(CodeLists, TypedLettersMoveNothingAndTheMarkedRowIsReturned) {
    struct Caso {
        const char* lista;
        const char* tecleado;
        int dobleClic;  // the row double-clicked after typing; -1 for Enter
    };
    for (const Caso& k : {Caso{"PROVINCIAS", "48", -1}, Caso{"SIGLAS", "CA", -1}, Caso{"SIGLAS", "CA", 4}}) {
        SCOPED_TRACE(std::string(k.lista) + " " + k.tecleado);
        std::string marcado;
        D().ExpectModal("F_LISTA", [&](ui::qt::Form& f) {
            auto& g = Grid(f);
            D().Focus(D().Find(f, "grdLista"));
            const int antes = g.Row();
            D().Type(D().Find(f, "grdLista"), k.tecleado);
            EXPECT_EQ(g.Row(), antes);
            if (k.dobleClic >= 0) {
                marcado = g.TextMatrix(k.dobleClic, 0).toStdString();
                D().DoubleClick(D().Find(f, "grdLista"), k.dobleClic);
                return;
            }
            const QModelIndex actual = g.currentIndex();
            ASSERT_TRUE(actual.isValid());
            EXPECT_EQ(actual.row(), g.Row());
            EXPECT_TRUE(g.model()->data(actual, Qt::BackgroundRole).isValid()) << "the marked row is not highlighted";
            marcado = g.TextMatrix(actual.row(), 0).toStdString();
            D().Key(Key::Enter);
        });
        std::string codigo, descripcion;
        EXPECT_TRUE(pantallas.booDesplegarListaDescripciones(listas->Col(k.lista), "C", codigo, descripcion, "", 0,
                                                             0, true, "", ""));
        EXPECT_FALSE(marcado.empty());
        EXPECT_EQ(codigo, marcado);
    }
}

}  // namespace
