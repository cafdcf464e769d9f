// The code/description pick list, opened through the screen manager and
// driven as the user would through the scenario driver.
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "Ficha.h"
#include "ui/qt/flexgrid.h"
#include "ui/testing/driver.h"

namespace {

using ui::test::D;
using ui::test::Key;

// Opens the code and description dialog over small lists built in memory and checks both what it
// showed and what it returned. Lista builds the collections, Llamada holds the arguments of a
// call, and Desplegar registers a handler for F_LISTA before making the call that opens it. While
// the dialog is up the handler takes a Vista of it and then runs the test's script, which has to
// close it; only then does the call return and fill the Respuesta. Each Desplegar overwrites the
// fixture's vista.
rt::CollectionPtr Lista(std::vector<std::vector<std::string>> entradas) {
    rt::CollectionPtr lista = rt::Collection::New();
    // Each entry needs at least three strings, code, Castilian and Basque text in that order,
    // because they are indexed without a bounds check.
    for (const auto& e : entradas) {
        rt::CollectionPtr entrada = rt::Collection::New();
        entrada->Add(e[0], "CODIGO");
        entrada->Add(e[1], "DES_CAS");
        entrada->Add(e[2], "DES_EUS");
        // The key is built from the code, "10" giving "K_10", so codes within one list should be
        // distinct.
        lista->Add(entrada, "K_" + e[0]);
    }
    return lista;
}

// The entries are picked so that each ordering gives a different sequence: as added 10, 9, 100; by
// number 9, 10, 100; by text 10, 100, 9; by Castilian description 100, 10, 9. A wrong sort
// therefore can't pass by chance. The collection is shared by the tests that keep Llamada's
// default, so none of them may change it.
const rt::CollectionPtr kNumeros = Lista({{"10", "DIEZ", "HAMAR"}, {"9", "NUEVE", "BEDERATZI"}, {"100", "CIEN", "EHUN"}});

// The strings start as "sin tocar" so that a cancelled call, which is expected to give empty
// strings, can be told from one that never wrote its outputs.
struct Respuesta {
    bool aceptada = false;
    std::string codigo = "sin tocar", descripcion = "sin tocar";
};

// What the dialog showed while it was up.
struct Vista {
    std::string titulo, aceptar, cancelar, opcion0, opcion1;
    bool opcionesVisibles = false, aceptarHabilitado = false, gridHabilitado = false;
    std::vector<std::string> codigos, descripciones;
    double anchoDescripcion = 0, ancho = 0, alto = 0;
};

// Copies everything into plain values while the dialog is still up, so the checks can run after it
// has closed.
Vista Ver(ui::qt::Form& f) {
    Vista v;
    v.titulo = f.CaptionText();
    v.aceptar = f.Control("cmd", 0)->Caption();
    v.cancelar = f.Control("cmd", 1)->Caption();
    v.opcion0 = f.Control("opt", 0)->Caption();
    v.opcion1 = f.Control("opt", 1)->Caption();
    v.opcionesVisibles = f.Control("opt", 0)->Visible() && f.Control("opt", 1)->Visible();
    v.aceptarHabilitado = f.Control("cmd", 0)->Enabled();
    auto grid = f.Control("grdLista");
    v.gridHabilitado = grid->Enabled();
    // Row 0 is already the first entry: the grid has no heading row to skip, as the tests compare
    // all rows with the codes alone.
    for (int32_t r = 0; r < grid->Get("Rows").ToLng(); ++r) {
        v.codigos.push_back(grid->Get("TextMatrix", {r, 0}).ToStr());
        v.descripciones.push_back(grid->Get("TextMatrix", {r, 1}).ToStr());
    }
    v.anchoDescripcion = grid->Get("ColWidth", {1}).ToDbl();
    v.ancho = f.Get("Width").ToDbl();
    v.alto = f.Get("Height").ToDbl();
    return v;
}

// The defaults make up an ordinary call, and a test changes only the fields it is about. A width
// and height of 0 leave the dialog at its own size.
struct Llamada {
    rt::CollectionPtr lista = kNumeros;
    std::string idioma = "C";
    std::string titulo = "Arneliako Kontseilua";
    int32_t ancho = 0, alto = 0;
    bool ordenable = true;
    std::string opcion1, opcion2;
};

class PickList : public ::testing::Test {
  protected:
    // Opens the list; `script` acts on it while it is up.
    Respuesta Desplegar(const Llamada& l, const std::function<void(ui::qt::Form&)>& script) {
        Respuesta r;
        // The handler has to be registered first, because the call below doesn't return until the
        // dialog is closed. The Vista is taken before the script runs, since the script may sort
        // the rows or close the dialog.
        D().ExpectModal("F_LISTA", [&](ui::qt::Form& f) {
            vista = Ver(f);
            script(f);
        });
        r.aceptada = pantallas.booDesplegarListaDescripciones(l.lista, l.idioma, r.codigo, r.descripcion, l.titulo,
                                                              l.ancho, l.alto, l.ordenable, l.opcion1, l.opcion2);
        // A handler still pending would mean the dialog never opened, and vista would then hold
        // nothing from this call.
        EXPECT_EQ(D().PendingModals(), 0u);
        return r;
    }
    gespan::clsGestorPantallas pantallas;
    Vista vista;
};

TEST_F(PickList, ShowsTheListSortedByCodeInTheLanguageAskedFor) {
    struct Caso {
        const char* idioma;
        const char* aceptar;
        const char* cancelar;
        const char* porCodigo;
        const char* porDescripcion;
        std::vector<std::string> descripciones;
    };
    const std::vector<std::string> castellano = {"NUEVE", "DIEZ", "CIEN"};
    // Only a capital "E" gives Basque. The lower-case "e" and the empty string fall back to
    // Castilian, in the captions as well as in the descriptions.
    for (const Caso& k : {Caso{"E", "&Onartu", "&Utzi", "Ordenatu kodearen arabera", "Ordenatu deskripzioaren arabera",
                               {"BEDERATZI", "HAMAR", "EHUN"}},
                          Caso{"C", "&Aceptar", "&Cancelar", "Ordenar por código", "Ordenar por descripción", castellano},
                          Caso{"e", "&Aceptar", "&Cancelar", "Ordenar por código", "Ordenar por descripción", castellano},
                          Caso{"", "&Aceptar", "&Cancelar", "Ordenar por código", "Ordenar por descripción", castellano}}) {
        SCOPED_TRACE(k.idioma);
        Llamada l;
        l.idioma = k.idioma;
        // Accepting at once gives the first row after the sort by code.
        const Respuesta r = Desplegar(l, [](ui::qt::Form&) { D().Key(Key::Enter); });
        EXPECT_EQ(vista.aceptar, k.aceptar);
        EXPECT_EQ(vista.cancelar, k.cancelar);
        EXPECT_EQ(vista.opcion0, k.porCodigo);
        EXPECT_EQ(vista.opcion1, k.porDescripcion);
        EXPECT_EQ(vista.codigos, (std::vector<std::string>{"9", "10", "100"}));
        EXPECT_EQ(vista.descripciones, k.descripciones);
        EXPECT_TRUE(vista.opcionesVisibles);
        EXPECT_TRUE(r.aceptada);
        EXPECT_EQ(r.codigo, "9");
        EXPECT_EQ(r.descripcion, k.descripciones[0]);
    }
}

TEST_F(PickList, TitlesAndOptionCaptionsComeFromTheCaller) {
    struct Caso {
        const char* titulo;
        const char* opcion1;
        const char* opcion2;
        const char* caption;
        const char* porCodigo;
        const char* porDescripcion;
    };
    // The caption gets a leading space. An empty title falls back to the default one, and an
    // option caption that is empty or all blanks falls back to its own default independently of
    // the other, as the second case shows.
    for (const Caso& k : {Caso{"", "", "", " Arneliako Kontseilua", "Ordenar por código", "Ordenar por descripción"},
                          Caso{"Provincias", "   ", "Por nombre", " Provincias", "Ordenar por código", "Por nombre"}}) {
        SCOPED_TRACE(k.titulo);
        Llamada l;
        l.titulo = k.titulo;
        l.opcion1 = k.opcion1;
        l.opcion2 = k.opcion2;
        Desplegar(l, [](ui::qt::Form&) { D().Key(Key::Esc); });
        EXPECT_EQ(vista.titulo, k.caption);
        EXPECT_EQ(vista.opcion0, k.porCodigo);
        EXPECT_EQ(vista.opcion1, k.porDescripcion);
    }
}

TEST_F(PickList, TheUserPicksSortsCancelsOrClosesTheList) {
    struct Caso {
        const char* que;
        std::function<void(ui::qt::Form&)> script;
        bool aceptada;
        const char* codigo;
        const char* descripcion;
    };
    // Both accepting cases end in "100" by different routes. By code the rows are 9, 10, 100, so
    // row 2 is 100. By description they are CIEN, DIEZ, NUEVE, and accepting without moving
    // returns the new top row, not the 9 that was current before the sort. The three ways of
    // cancelling must all clear the outputs.
    const Caso casos[] = {
        {"double click on a row", [](ui::qt::Form& f) { D().DoubleClick(D().Find(f, "grdLista"), 2); }, true, "100",
         "CIEN"},
        {"sort by description, accept",
         [](ui::qt::Form& f) {
             D().Click(D().Find(f, "opt", 1));
             D().Click(D().Find(f, "cmd", 0));
         },
         true, "100", "CIEN"},
        {"the cancel button", [](ui::qt::Form& f) { D().Click(D().Find(f, "cmd", 1)); }, false, "", ""},
        {"Esc", [](ui::qt::Form&) { D().Key(Key::Esc); }, false, "", ""},
        {"the close box", [](ui::qt::Form& f) { D().Close(f); }, false, "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        const Respuesta r = Desplegar(Llamada{}, k.script);
        EXPECT_EQ(r.aceptada, k.aceptada);
        EXPECT_EQ(r.codigo, k.codigo);
        EXPECT_EQ(r.descripcion, k.descripcion);
    }
    EXPECT_TRUE(dpx::test::Boxes()->Boxes().empty());
}

TEST_F(PickList, AnEmptyListLeavesOnlyCancelling) {
    Llamada l;
    l.lista = rt::Collection::New();
    // With no row to accept, Esc is used to close the dialog, and the outputs come back empty as
    // after any other cancel.
    const Respuesta r = Desplegar(l, [](ui::qt::Form&) { D().Key(Key::Esc); });
    EXPECT_FALSE(vista.aceptarHabilitado);
    EXPECT_FALSE(vista.gridHabilitado);
    EXPECT_FALSE(r.aceptada);
    EXPECT_EQ(r.codigo, "");
    EXPECT_EQ(r.descripcion, "");
}

TEST_F(PickList, WithoutSortingTheOptionsAreHiddenAndTheRowsStillByCode) {
    Llamada l;
    l.ordenable = false;
    Desplegar(l, [](ui::qt::Form&) { D().Key(Key::Esc); });
    EXPECT_FALSE(vista.opcionesVisibles);
    // The flag takes away the user's choice of order, not the initial sort: the entries were added
    // as 10, 9, 100.
    EXPECT_EQ(vista.codigos, (std::vector<std::string>{"9", "10", "100"}));
}

TEST_F(PickList, TheDescriptionColumnWidensForItsLongestText) {
    Desplegar(Llamada{}, [](ui::qt::Form&) { D().Key(Key::Esc); });
    EXPECT_EQ(vista.anchoDescripcion, 3500);
    // Kept in a local because the next Desplegar replaces vista.
    const double ancho = vista.ancho;
    Llamada l;
    // The long text goes in the Castilian field, the one shown for the default language "C". The
    // short second entry checks that the longest text sets the width, not the last.
    l.lista = Lista({{"1", std::string(80, 'w'), "x"}, {"2", "corta", "y"}});
    Desplegar(l, [](ui::qt::Form&) { D().Key(Key::Esc); });
    EXPECT_GT(vista.anchoDescripcion, 3500);
    // The conversion to an integer and back drops any fraction, so the two sides are equal only if
    // the column width is a whole number.
    EXPECT_EQ(vista.anchoDescripcion, static_cast<double>(static_cast<int64_t>(vista.anchoDescripcion)));
    // Only the column widens; the dialog keeps the width it had with the short list.
    EXPECT_EQ(vista.ancho, ancho);
}

TEST_F(PickList, OpensAtTheSizeAskedForWithItsControlsFollowing) {
    struct Geometria {
        double gridAncho, gridAlto, optArriba, cmdIzquierda, cmdArriba;
    };
    auto medir = [](ui::qt::Form& f) {
        // Multiplying by 1.0 yields a double, which the braces need because they refuse a
        // narrowing conversion from an integer variable.
        return Geometria{f.Control("grdLista")->Width() * 1.0, f.Control("grdLista")->Height() * 1.0,
                         f.Control("opt", 1)->Top() * 1.0, f.Control("cmd", 0)->Left() * 1.0,
                         f.Control("cmd", 1)->Top() * 1.0};
    };
    Geometria diseño{}, pedida{};
    Desplegar(Llamada{}, [&](ui::qt::Form& f) {
        diseño = medir(f);
        D().Key(Key::Esc);
    });
    // The dialog's own size is the base for the differences below and must be saved before the
    // second call overwrites vista.
    const double ancho = vista.ancho, alto = vista.alto;
    // The layout is the inside of the dialog.
    EXPECT_EQ(diseño.gridAncho, 5265);
    EXPECT_EQ(diseño.cmdIzquierda, 2970);
    Llamada l;
    l.ancho = 6000;
    l.alto = 5000;
    Desplegar(l, [&](ui::qt::Form& f) {
        pedida = medir(f);
        D().Key(Key::Esc);
    });
    EXPECT_EQ(vista.ancho, 6000);
    EXPECT_EQ(vista.alto, 5000);
    // Each control follows by the difference between the size asked for and the dialog's own. The
    // grid starts 5265 wide, so it must end at 5265 + 6000 - ancho; the accept button moves from
    // 2970 to 2970 + 6000 - ancho. The grid stretches, while options and buttons keep their
    // distance from the bottom edge.
    EXPECT_EQ(pedida.gridAncho, diseño.gridAncho + 6000 - ancho);
    EXPECT_EQ(pedida.gridAlto, diseño.gridAlto + 5000 - alto);
    EXPECT_EQ(pedida.optArriba, diseño.optArriba + 5000 - alto);
    EXPECT_EQ(pedida.cmdIzquierda, diseño.cmdIzquierda + 6000 - ancho);
    EXPECT_EQ(pedida.cmdArriba, diseño.cmdArriba + 5000 - alto);
    EXPECT_TRUE(dpx::test::Boxes()->Boxes().empty());
}

}  // namespace
