// The small windows of the main program, created by name and driven as a
// user and their callers drive them: the debug window, the text viewer, the
// contact dialog and the validation error list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "db/db.h"
#include "gespan/InterfacesPantalla.h"
#include "gespan/clsGestorPantallas.h"
#include "hq/B_Degub.h"
#include "hq/FormulariosShell.h"
#include "hq/VarGlobal.h"
#include "installer.h"
#include "print/printer.h"
#include "print/recording.h"
#include "rt/app.h"
#include "rt/collection.h"
#include "rt/files.h"
#include "test_support.h"
#include "ui/app.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace {

using ui::test::D;
using Lineas = std::vector<std::string>;

// The installation built from the data set, once for the program: the
// pictures the windows show and the screen definitions.
std::string Instalacion() {
    // The lambda runs on the first call and later calls return the same path, so the tests share
    // one installed copy. The object is held by a static pointer that is not deleted, so its
    // destructor does not run at exit and the path stays valid for the whole program.
    static dpx::test::TempDir* dir = [] {
        auto* d = new dpx::test::TempDir();
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", d->str());
        return d;
    }();
    return dir->str();
}

// The windows read program-wide state: the application path, the debug window maker, the debug
// switch, the screen manager and the printer system. SetUp sets the path before each test and
// TearDown puts the rest back to nothing installed, so that no test inherits what another one left
// behind.
class Ventanas : public ::testing::Test {
  protected:
    void SetUp() override { rt::SetAppPath(Instalacion()); }
    void TearDown() override {
        hq::B_Degub::EstablecerVentana(nullptr);
        hq::B_Degub::ActivarDepuracion(false);
        hq::VarGlobal::objGestorPantallas.reset();
        prn::InstallPrinterSystem(nullptr);
    }
};

// A position as the recording printer writes it.
std::string Numero(double v) {
    // The longest result of ten significant digits, with sign, point and a three-digit exponent,
    // takes 17 characters, so 32 leave room for the closing null.
    char s[32];
    std::snprintf(s, sizeof s, "%.10g", v);
    return s;
}

// A negative index stands for a control that is not part of a control array and is looked up by
// name alone. Any index from 0 up picks that element of the array.
std::string Caption(ui::Form& f, const char* control, int32_t indice = -1) {
    return (indice < 0 ? f.Control(control) : f.Control(control, indice))->Caption();
}

// ---- F_DEBUG ---------------------------------------------------------------------------

TEST_F(Ventanas, DebugWindowShowsTextsAndTheStatementsRunAfterItClosed) {
    // The displays do nothing until a window maker is installed and debug mode is on, so both
    // steps come before the first display.
    hq::InstalarVentanaDepuracion();
    hq::B_Degub::ActivarDepuracion(true);
    const std::string raya = "\r\n" + std::string(99, '-') + "\r\n";
    // The second case repeats the title with one text to show that nothing of the previous window
    // remains and that a single text gets no dividing line. The third has a blank title, which
    // leaves out the brackets, and no texts at all.
    struct Caso {
        const char* titulo;
        Lineas textos;
        const char* rotulo;
        std::string texto;
    } casos[] = {
        {"SQL", {"INSERT A", "UPDATE B"}, "Ventana de depuración [SQL]", "INSERT A" + raya + "UPDATE B"},
        {"SQL", {"DELETE C"}, "Ventana de depuración [SQL]", "DELETE C"},
        {"  ", {}, "Ventana de depuración", ""},
    };
    for (const auto& c : casos) {
        // Records the order of events: the handler adds "shown" while the window is open and the
        // test adds "run" after the display returns. A display that did not wait for the window to
        // close would give another order.
        Lineas orden;
        // The expectation has to be registered before the display, because DepurarValores blocks
        // until the window is closed. The handler runs inside that call and must close the window
        // itself.
        D().ExpectModal("F_DEBUG", [&](ui::qt::Form& f) {
            orden.push_back("shown");
            EXPECT_EQ(f.Caption(), c.rotulo);
            EXPECT_EQ(Caption(f, "lblMensaje"), "SQL para grabar el Declarante");
            auto txt = f.Control("txtDebug");
            EXPECT_TRUE(txt->Visible());
            EXPECT_FALSE(f.Control("grdDebug")->Visible());
            EXPECT_EQ(txt->Text(), c.texto);
            EXPECT_EQ(txt->Left(), 90);
            EXPECT_EQ(txt->Top(), 510);
            EXPECT_EQ(txt->Width(), 10548);
            EXPECT_EQ(txt->Height(), 6255);
            EXPECT_EQ(f.Control("txtDebug")->Get("FontName").ToStr(), "Courier New");
            D().Close(f);
        });
        auto textos = rt::Collection::New();
        for (const auto& t : c.textos) textos->Add(rt::Variant(t));
        hq::B_Degub::DepurarValores(c.titulo, "SQL para grabar el Declarante", textos, "C");
        orden.push_back("run");
        EXPECT_EQ(orden, (Lineas{"shown", "run"})) << c.rotulo;
    }
}

TEST_F(Ventanas, DebugWindowShowsTheValuesOfAnObjectInAGrid) {
    hq::InstalarVentanaDepuracion();
    hq::B_Degub::ActivarDepuracion(true);
    // Builds one grid entry in the shape that the debug window reads: three strings under the keys
    // PROPIEDAD, DESCRIPCION and VALOR. They become columns 0, 1 and 2 of a row.
    auto entrada = [](const char* p, const char* d, const char* v) {
        auto e = rt::Collection::New();
        e->Add(rt::Variant(std::string(p)), "PROPIEDAD");
        e->Add(rt::Variant(std::string(d)), "DESCRIPCION");
        e->Add(rt::Variant(std::string(v)), "VALOR");
        return rt::Variant(rt::ObjectPtr(e));
    };
    // An empty list must still open the window and show the grid with its headings, so the same
    // checks run with and without entries.
    for (const bool vacia : {false, true}) {
        auto valores = rt::Collection::New();
        if (!vacia) {
            valores->Add(entrada("NIF", "NIF del declarante", "12345678Z"));
            valores->Add(entrada("PRO", "Provincia", "ARNELIA"));
        }
        D().ExpectModal("F_DEBUG", [&](ui::qt::Form& f) {
            EXPECT_EQ(f.Caption(), "Ventana de depuración [DECLARANTE]");
            auto grid = f.Control("grdDebug");
            EXPECT_TRUE(grid->Visible());
            EXPECT_FALSE(f.Control("txtDebug")->Visible());
            auto celda = [&](int r, int c) { return grid->Get("TextMatrix", {r, c}).ToStr(); };
            // The heading takes row 0 and counts as a row: two entries give 3 rows and an empty
            // list gives 1.
            EXPECT_EQ(grid->Get("Rows").ToLng(), vacia ? 1 : 3);
            EXPECT_EQ((Lineas{celda(0, 0), celda(0, 1), celda(0, 2)}),
                      (Lineas{"Código", "Descripción", "Valor"}));
            if (!vacia) {
                // Because of the heading, entry n stands in row n, so row 2 holds the second
                // entry, the province.
                EXPECT_EQ((Lineas{celda(2, 0), celda(2, 1), celda(2, 2)}),
                          (Lineas{"PRO", "Provincia", "ARNELIA"}));
            }
            EXPECT_EQ(grid->Get("ColWidth", {1}).ToLng(), 4500);
            D().Close(f);
        });
        // Calls the general display directly with kValoresObjeto, so the test supplies the entries
        // itself and needs no object to describe.
        hq::B_Degub::MostrarDepuracion("DECLARANTE", "Datos del Declarante", valores, "C",
                                       hq::B_Degub::kValoresObjeto);
    }
}

TEST_F(Ventanas, TheDebugCheckBoxSuppressesTheLaterWindowsOfTheRun) {
    hq::InstalarVentanaDepuracion();
    hq::B_Degub::ActivarDepuracion(true);
    const auto sql = rt::Items({"DELETE FROM [DECLARANTES] WHERE [NIF] = '12345678Z'"});
    // Closed without the tick: the next display shows again.
    D().ExpectModal("F_DEBUG", [&](ui::qt::Form& f) { D().Close(f); });
    hq::B_Degub::DepurarValores("SQL", "SQL para borrar el Declarante", sql, "C");
    EXPECT_TRUE(hq::VarGlobal::booModoDepuracion);
    // Ticks the box and then closes. The switch is read after the display has returned, when it
    // must be off.
    D().ExpectModal("F_DEBUG", [&](ui::qt::Form& f) {
        D().Click(*f.Control("chkDebug"));
        D().Close(f);
    });
    hq::B_Degub::DepurarValores("SQL", "SQL para borrar el Declarante", sql, "C");
    EXPECT_FALSE(hq::VarGlobal::booModoDepuracion);
    // No window is expected any more: one would fail the test.
    hq::B_Degub::DepurarValores("SQL", "SQL para grabar el Declarante", sql, "C");
    // Both registered expectations were used up by the first two displays, which shows that these
    // windows did open and that the third call left nothing waiting.
    EXPECT_EQ(D().PendingModals(), 0u);
}

// ---- F_MOSTRAR ---------------------------------------------------------------------------

TEST_F(Ventanas, ViewerShowsTheLinesOfItsFileAndOfItsCaller) {
    dpx::test::TempDir dir;
    // The second line of the file holds the byte 0xF1, which is ñ in Windows-1252. The expected
    // "dos año" therefore also checks that the viewer converts the file's text on reading. The
    // escape ends before the o, which is no hexadecimal digit.
    const std::string fichero = dir.file("DPXERR.TXT");
    // Windows-1252, CR LF.
    dpx::test::WriteBytes(fichero, "uno\r\ndos a\xf1o\r\ntres\r\n");
    // Each case combines a display style, a file name that may be empty or point to no file, and
    // lines added by the caller. The expected lines are the same for both styles; just the control
    // that shows them differs.
    struct Caso {
        const char* nombre;
        bool lista;
        std::string fichero;
        Lineas anadidas;
        Lineas lineas;
    } casos[] = {
        {"a file in text mode", false, fichero, {}, {"uno", "dos año", "tres"}},
        {"the caller's lines only", false, "", {"primera", "segunda"}, {"primera", "segunda"}},
        {"a missing file", false, dir.file("NO_ESTA.TXT"), {}, {}},
        {"a list: the caller's lines, then the file's",
         true,
         fichero,
         {"cabecera"},
         {"cabecera", "uno", "dos año", "tres"}},
    };
    for (const auto& c : casos) {
        auto visor = ui::CreateForm("F_MOSTRAR");
        visor->Let("strTitulo", std::string("Errores de impresión"));
        visor->Let("strFichero", c.fichero);
        // The caller's lines go in before the style is chosen and the window shown, as its callers
        // do. In the list case this puts "cabecera" ahead of the three lines of the file.
        for (const auto& l : c.anadidas) visor->Call("AddMensaje", {l});
        visor->Call(c.lista ? "EstiloLista" : "EstiloTexto");
        visor->Show();
        EXPECT_EQ(visor->Caption(), "Errores de impresión");
        auto txt = visor->Control("txtMensajes");
        auto lst = visor->Control("lstMensajes");
        EXPECT_EQ(txt->Visible(), !c.lista) << c.nombre;
        EXPECT_EQ(lst->Visible(), c.lista) << c.nombre;
        if (c.lista) {
            Lineas entradas;
            for (int i = 0; i < lst->Get("ListCount").ToLng(); ++i)
                entradas.push_back(lst->Get("List", {i}).ToStr());
            EXPECT_EQ(entradas, c.lineas) << c.nombre;
        } else {
            std::string texto;
            // In text mode each line ends with CR LF, the last one included, so the missing file
            // gives an empty text and three lines give three line ends.
            for (const auto& l : c.lineas) texto += l + "\r\n";
            EXPECT_EQ(txt->Text(), texto) << c.nombre;
        }
        // The collection holds the caller's lines and the file's together: in the list case 1
        // added line and 3 from the file make 4.
        EXPECT_EQ(visor->Get("colMensajes").Col()->Count(), static_cast<int32_t>(c.lineas.size()))
            << c.nombre;
        visor->Unload();
    }
    // No case may raise a message box, and that includes the missing file, which is passed over
    // silently.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Ventanas, ViewerPrintsItsLinesOnThePrinterChosen) {
    // Two printers with the second as the default, so the preselected entry cannot be right merely
    // by being the first in the list.
    auto impresoras =
        std::make_shared<prn::RecordingPrinterSystem>(std::vector<std::string>{"PDF", "Laser"}, "Laser");
    prn::InstallPrinterSystem(impresoras);
    auto visor = ui::CreateForm("F_MOSTRAR");
    visor->Call("AddMensaje", {std::string("ERROR 0001 GRV")});
    visor->Call("AddMensaje", {std::string("  segunda línea")});
    visor->Show();
    auto lista = visor->Control("cboImpresoras");
    EXPECT_EQ(lista->Get("ListCount").ToLng(), 2);
    EXPECT_EQ(lista->Get("Text").ToStr(), "Laser");
    // The printer log gives positions, so the second line must stand exactly one line height of
    // the 8.25 point font below the first.
    const double alto = prn::RecordingPrinterSystem::LineHeight(8.25);
    // Builds the whole log expected of one print run. The device name is the single part that
    // varies, so the same lines serve for the default printer and for the one selected later.
    auto impreso = [&](const std::string& dispositivo) {
        return Lineas{"doc device=\"" + dispositivo + "\" title=\"" + rt::App().title + "\" orientation=1",
                      "page 1",
                      "font \"Courier New\" 8.25 bold=0 -> \"Courier New\"",
                      "text at 0,0 \"ERROR 0001 GRV\"",
                      "text at 0," + Numero(alto) + " \"  segunda línea\"",
                      "enddoc pages=1"};
    };
    D().Click(*visor->Control("cmd"));
    EXPECT_EQ(impresoras->Log(), impreso("Laser"));
    // The mouse pointer must be back to its default once the click has returned.
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
    // Emptied so that the next comparison sees just the second document and not the one already
    // sent to "Laser".
    impresoras->ClearLog();
    D().Select(*lista, "PDF");
    D().Click(*visor->Control("cmd"));
    EXPECT_EQ(impresoras->Log(), impreso("PDF"));
    // Without lines nothing is printed, not even an empty document.
    impresoras->ClearLog();
    visor->Call("Clear");
    D().Click(*visor->Control("cmd"));
    EXPECT_TRUE(impresoras->Log().empty());
    visor->Unload();

    // Without printers the list and the button are disabled.
    prn::InstallPrinterSystem(nullptr);
    // A new window is created after the printer system is removed, so that it loads with no
    // printers to list.
    visor = ui::CreateForm("F_MOSTRAR");
    visor->Show();
    EXPECT_FALSE(visor->Control("cboImpresoras")->Enabled());
    EXPECT_FALSE(visor->Control("cmd")->Enabled());
}

TEST_F(Ventanas, ViewerControlsFollowTheWindowsSize) {
    auto visor = ui::CreateForm("F_MOSTRAR");
    visor->Show();
    // It opens maximised; the sizes at load are those of the layout. (Sizes
    // in whole pixels, 15 twips each, read back exactly.)
    EXPECT_EQ(visor->Get("WindowState").ToInt(), 2);
    // Leaves the maximised state first, so that the new size is applied to a window in its normal
    // state.
    visor->Let("WindowState", int16_t(0));
    // Takes 1005 twips off the width and 405 off the height, 67 and 27 whole pixels. The checks
    // below subtract the same two amounts from the layout sizes.
    D().Resize(*visor, 6165 - 1005, 5055 - 405);
    auto medidas = [&](const char* control) {
        auto c = visor->Control(control);
        return std::vector<int32_t>{c->Left(), c->Width(), c->Height()};
    };
    // The frame and both message controls keep their left edge and take up the whole change: the
    // frame goes from 5955 to 4950 wide and from 4635 to 4230 high.
    EXPECT_EQ(medidas("fra"), (std::vector<int32_t>{30, 5955 - 1005, 4635 - 405}));
    EXPECT_EQ(medidas("txtMensajes"), (std::vector<int32_t>{90, 5685 - 1005, 3840 - 405}));
    EXPECT_EQ(medidas("lstMensajes"), (std::vector<int32_t>{90, 5685 - 1005, 3840 - 405}));
    EXPECT_EQ(visor->Control("cboImpresoras")->Width(), 5145 - 1005);
    // The button keeps to the right edge: it moves left by the full 1005, to 4365, while the
    // printer list beside it gives up the same width.
    EXPECT_EQ(visor->Control("cmd")->Left(), 5370 - 1005);
}

// ---- F_ATTCON ------------------------------------------------------------------------------

TEST_F(Ventanas, ContactDialogLayoutsAndLanguages) {
    // The rows each block shows: top, caption, datum.
    struct Caso {
        const char* nombre;
        const char* idioma;  // nullptr: not set
        bool compacto;
        // Codes 1 to 4 belong to the tax block and 5 to 8 to the program block. A code left out
        // means that its datum is not set, and its row must show "#".
        std::vector<int> codigos;  // the data passed
        const char* titulo;
        // Rows are 270 twips apart. With four rows the telephone stands at 1830; in compact mode
        // the Friday row is hidden, so the telephone moves up to 1560 and data 2 and 6 are not
        // shown even when they were passed.
        Lineas impuesto, programa;
    } casos[] = {
        {"Spanish, compact",
         "C",
         true,
         {1, 2, 3, 4, 5, 6, 7, 8},
         "Atención a consultas",
         {"1290 De Lunes a Viernes = dato 1", "1560 Teléfono = dato 3", "1830 e-mail = dato 4"},
         {"2850 De Lunes a Viernes = dato 5", "3120 Teléfono = dato 7", "3390 e-mail = dato 8"}},
        {"Spanish, four rows",
         "C",
         false,
         {1, 2, 3, 4, 5, 6, 7, 8},
         "Atención a consultas",
         {"1290 De Lunes a Jueves = dato 1", "1560 Viernes = dato 2", "1830 Teléfono = dato 3",
          "2100 e-mail = dato 4"},
         {"2850 De Lunes a Jueves = dato 5", "3120 Viernes = dato 6", "3390 Teléfono = dato 7",
          "3660 e-mail = dato 8"}},
        {"lower-case e is Spanish, a datum missing",
         "e",
         true,
         {1, 3, 5, 7, 8},
         "Atención a consultas",
         {"1290 De Lunes a Viernes = dato 1", "1560 Teléfono = dato 3", "1830 e-mail = #"},
         {"2850 De Lunes a Viernes = dato 5", "3120 Teléfono = dato 7", "3390 e-mail = dato 8"}},
        {"Basque",
         "E",
         true,
         {1, 2, 3, 4, 5, 6, 7, 8},
         "Kontsultarako bideak",
         {"1290 Astelehenetik ostiralera = dato 1", "1560 Telefonoa = dato 3", "1830 e-mail = dato 4"},
         {"2850 Astelehenetik ostiralera = dato 5", "3120 Telefonoa = dato 7", "3390 e-mail = dato 8"}},
        {"Basque until a language is set",
         nullptr,
         false,
         {2},
         "Kontsultarako bideak",
         {"1290 Astelehenetik ostegunera = #", "1560 Ostiraletan = dato 2", "1830 Telefonoa = #",
          "2100 e-mail = #"},
         {"2850 Astelehenetik ostegunera = #", "3120 Ostiraletan = #", "3390 Telefonoa = #",
          "3660 e-mail = #"}},
    };
    // The position in this table plus one is the code used in the cases: code 3 is DPX_TEL and its
    // text is "dato 3". Changing the order would change what the expected rows mean.
    const char* const claves[] = {"DPX_HOR_LJ",    "DPX_HOR_V",    "DPX_TEL",    "DPX_EMAIL",
                                  "ORVEDA_HOR_LJ", "ORVEDA_HOR_V", "ORVEDA_TEL", "ORVEDA_EMAIL"};
    for (const auto& c : casos) {
        auto f = ui::CreateForm("F_ATTCON");
        // Skipped for nullptr, so that the case sees the language the window starts with.
        if (c.idioma) f->Let("strIdioma", std::string(c.idioma));
        f->Let("booModoLV", c.compacto);
        for (int codigo : c.codigos)
            f->Let("strDato", "dato " + std::to_string(codigo), {std::string(claves[codigo - 1])});
        f->Show();
        EXPECT_EQ(f->Caption(), c.titulo) << c.nombre;
        // Turns one block into text rows. Each pair gives the index of a caption in Lbl and of its
        // datum in LblDat; the two must be shown or hidden together and stand at the same height.
        // Hidden pairs are left out.
        auto filas = [&](std::vector<std::pair<int, int>> pares) {
            std::vector<std::pair<int32_t, std::string>> visibles;
            for (const auto& [l, d] : pares) {
                auto lbl = f->Control("Lbl", l);
                auto dat = f->Control("LblDat", d);
                EXPECT_EQ(lbl->Visible(), dat->Visible()) << c.nombre << " Lbl(" << l << ")";
                if (!lbl->Visible()) continue;
                EXPECT_EQ(lbl->Top(), dat->Top()) << c.nombre << " Lbl(" << l << ")";
                visibles.emplace_back(
                    lbl->Top(), std::to_string(lbl->Top()) + " " + lbl->Caption() + " = " + dat->Caption());
            }
            // Sorted by the numeric top, the first member of the pair, so the result follows the
            // order on screen and not the order in which the pairs were listed.
            std::sort(visibles.begin(), visibles.end());
            Lineas out;
            for (const auto& v : visibles) out.push_back(v.second);
            return out;
        };
        EXPECT_EQ(filas({{5, 0}, {6, 1}, {2, 2}, {3, 3}}), c.impuesto) << c.nombre;
        EXPECT_EQ(filas({{9, 4}, {8, 5}, {11, 6}, {10, 7}}), c.programa) << c.nombre;
        // The expected title tells the language of the case, which also covers the case with no
        // language set.
        const bool eus = std::string(c.titulo) == "Kontsultarako bideak";
        EXPECT_EQ(Caption(*f, "Lbl", 4), eus ? "Zergari buruzkoak" : "Relacionadas con el impuesto")
            << c.nombre;
        EXPECT_EQ(Caption(*f, "Lbl", 7), eus ? "Programaren funtzionamenduari buruzkoak"
                                             : "Relacionadas con el funcionamiento del programa")
            << c.nombre;
        EXPECT_EQ(Caption(*f, "Lbl", 1),
                  eus ? "(*) Deiaren kostua banatua." : "(*) Costo de la llamada compartido.")
            << c.nombre;
        // Just the start of the long introductory text is compared, enough to tell the two
        // languages apart.
        EXPECT_EQ(Caption(*f, "Lbl", 0).substr(0, 3), eus ? "Zer" : "Si ") << c.nombre;
        f->Unload();
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// ---- F_ERRORES ---------------------------------------------------------------------------

rt::CollectionPtr Error(int32_t cod, const std::string& cmp1, const std::string& cmp2) {
    // One error as the list window reads it, with its items found by key. CMP1 and CMP2 are the
    // properties printed in the line; an empty CMP2 means that there is no second one.
    auto e = rt::Collection::New();
    e->Add(rt::Variant(cod), "COD");
    e->Add(rt::Variant(std::string("DECLARANTE")), "OBJ");
    e->Add(rt::Variant(cmp1), "CMP1");
    e->Add(rt::Variant(cmp2), "CMP2");
    e->Add(rt::Variant(std::string("Grave")), "TIP");
    return e;
}

// A group has no keys, so the order of its three items matters: the two parts of the heading, then
// the collection of its errors. Grupo("A", "B", ...) is shown under " - A B - ".
rt::Variant Grupo(const std::string& a, const std::string& b, std::vector<rt::CollectionPtr> errores) {
    auto g = rt::Collection::New();
    g->Add(rt::Variant(a));
    g->Add(rt::Variant(b));
    auto lista = rt::Collection::New();
    for (const auto& e : errores) lista->Add(rt::Variant(rt::ObjectPtr(e)));
    g->Add(rt::Variant(rt::ObjectPtr(lista)));
    return rt::Variant(rt::ObjectPtr(g));
}

// The texts are keyed by "K_" and the code, so error 7 is looked up as "K_7". Code 99 is left out
// on purpose of this table's two entries, which gives the case of an error without a text.
rt::CollectionPtr TextosErrores() {
    auto textos = rt::Collection::New();
    for (const auto& [cod, cas, eus] : std::vector<std::tuple<int, const char*, const char*>>{
             {7, "El NIF no es correcto", "IFZ ez da zuzena"},
             {1, "Falta un dato obligatorio", "Datu bat falta da"}}) {
        auto t = rt::Collection::New();
        t->Add(rt::Variant(std::string(cas)), "DES_CAS");
        t->Add(rt::Variant(std::string(eus)), "DES_EUS");
        textos->Add(rt::Variant(rt::ObjectPtr(t)), "K_" + std::to_string(cod));
    }
    return textos;
}

Lineas Listado(ui::Form& f) {
    auto lst = f.Control("lstError");
    Lineas out;
    for (int i = 0; i < lst->Get("ListCount").ToLng(); ++i) out.push_back(lst->Get("List", {i}).ToStr());
    return out;
}

TEST_F(Ventanas, ErrorListLines) {
    struct Caso {
        const char* nombre;
        const char* idioma;
        std::vector<rt::Variant> grupos;
        // An error line is three blanks, the first property, a blank, the second property and the
        // text, with nothing between the last two. That is why "NIF" and "NIF_REP" give "   NIF
        // NIF_REPEl NIF no es correcto".
        Lineas lineas;
        // Titles of the message boxes expected. After a box the list goes on: the error without a
        // text keeps its line with the property alone, and the group after the broken one is still
        // listed.
        Lineas cajas;
    } casos[] = {
        {"only the header", "C", {}, {}, {}},
        {"one error without a second property",
         "C",
         {Grupo("A", "B", {Error(7, "NIF", "")})},
         {" - A B - ", "   NIF El NIF no es correcto"},
         {}},
        {"a second property runs into the text",
         "C",
         {Grupo("A", "B", {Error(7, "NIF", "NIF_REP")})},
         {" - A B - ", "   NIF NIF_REPEl NIF no es correcto"},
         {}},
        {"Basque",
         "E",
         {Grupo("A", "B", {Error(7, "NIF", "")})},
         {" - A B - ", "   NIF IFZ ez da zuzena"},
         {}},
        {"any other language is Spanish",
         "e",
         {Grupo("A", "B", {Error(7, "NIF", "")})},
         {" - A B - ", "   NIF El NIF no es correcto"},
         {}},
        {"a group without errors has no heading",
         "C",
         {Grupo("A", "B", {}), Grupo("C", "D", {Error(1, "NOMBRE", ""), Error(7, "NIF", "")})},
         {" - C D - ", "   NOMBRE Falta un dato obligatorio", "   NIF El NIF no es correcto"},
         {}},
        {"a code without a text",
         "C",
         {Grupo("A", "B", {Error(99, "NIF", "")})},
         {" - A B - ", "   NIF "},
         {"Mensaje de Error"}},
        {"a group that is no group",
         "C",
         {rt::Variant(std::string("roto")), Grupo("A", "B", {Error(1, "NIF", "")})},
         {" - A B - ", "   NIF Falta un dato obligatorio"},
         {"Mostrar Linea"}},
    };
    for (const auto& c : casos) {
        // The recorder keeps boxes from case to case, so it is emptied before each one to compare
        // just the boxes of this window.
        dpx::test::Boxes()->Clear();
        auto grupos = rt::Collection::New();
        // The first item of the collection is a header that gives no line; the groups start at the
        // second. Without it the first group of each case would be taken for the header.
        grupos->Add(rt::Variant(std::string("cabecera")));
        for (const auto& g : c.grupos) grupos->Add(g);
        auto f = ui::CreateForm("F_ERRORES");
        // The language is set before Inicializar, which receives the groups and the texts in both
        // languages.
        f->Let("strIdioma", std::string(c.idioma));
        f->Call("Inicializar",
                {rt::Variant(rt::ObjectPtr(grupos)), rt::Variant(rt::ObjectPtr(TextosErrores()))});
        f->Show();
        EXPECT_EQ(Listado(*f), c.lineas) << c.nombre;
        Lineas cajas;
        for (const auto& b : dpx::test::Boxes()->Boxes()) cajas.push_back(b.title);
        EXPECT_EQ(cajas, c.cajas) << c.nombre;
        // The button with index 0 must unload the window, not merely hide it.
        D().Click(*f->Control("cmd", 0));
        EXPECT_FALSE(f->Loaded()) << c.nombre;
    }
}

// The screen manager's captions of a screen, as a stand-in applies the rows
// of the installed screen definitions: it writes down how it was asked.
class DefinicionInstalada : public rt::Object, public gespan::IDefinicionPantalla {
  public:
    explicit DefinicionInstalada(std::string pantalla) : pantalla_(std::move(pantalla)) {}
    bool booInicializarPantalla(const rt::ObjectPtr& p_Form, std::string_view p_strIdioma,
                                bool p_booCentrar) override {
        // Notes the language of each call and adds " centred" when centring was asked for, so the
        // test can check both in one list.
        llamadas.push_back(std::string(p_strIdioma) + (p_booCentrar ? " centred" : ""));
        auto form = std::dynamic_pointer_cast<ui::Form>(p_Form);
        auto database = db::OpenDatabase(Instalacion() + "/HQ036R04.MDB", false, true);
        auto rs = database->OpenRecordset(
            "SELECT [CONTROL], [INDICE], [DES_CAS], [DES_EUS], [TIPOCONTROL] FROM "
            "[DEFINICIONES_PAN] WHERE [PANTALLA] = '" +
            pantalla_ + "'");
        for (; !rs->Eof(); rs->MoveNext()) {
            // Columns are read by their position in the SELECT: 2 is DES_CAS and 3 is DES_EUS.
            // Reordering the query would swap the languages or mix up the fields.
            const std::string texto = rs->Fields()[p_strIdioma == "E" ? 3 : 2].Text();
            // A row of type FORM carries the window's own caption; the others name a control. An
            // index of "-1" in the row means a control outside any array, the same convention as
            // in Caption above.
            if (rs->Fields()[4].Text() == "FORM")
                form->SetCaption(texto);
            else
                form->Control(rs->Fields()[0].Text(),
                              rs->Fields()[1].Text() == "-1" ? -1 : std::stoi(rs->Fields()[1].Text()))
                    ->SetCaption(texto);
        }
        return true;
    }
    Lineas llamadas;

  private:
    std::string pantalla_;
};

TEST_F(Ventanas, ErrorListCaptionsComeFromItsScreenDefinition) {
    auto definicion = std::make_shared<DefinicionInstalada>("F_ERRORES");
    // The window finds its definition through the global manager, so the manager, its collection
    // and the entry under the window's name must be in place before the window is created.
    // TearDown releases the manager.
    hq::VarGlobal::objGestorPantallas = std::make_shared<gespan::clsGestorPantallas>();
    hq::VarGlobal::objGestorPantallas->Definiciones(rt::Collection::New());
    hq::VarGlobal::objGestorPantallas->Definiciones()->Add(rt::Variant(rt::ObjectPtr(definicion)),
                                                           "F_ERRORES");
    // The map goes through its keys in order, "C" before "E", and the list of calls checked at the
    // end relies on that.
    const std::map<std::string, Lineas> rotulos = {
        {"C", {"Errores de validación", "Listado de Errores", "Errores", "&Aceptar"}},
        {"E", {"Balioztatze-akatsak", "Akatsen zerrenda", "Akatsak", "&Onartu"}},
    };
    for (const auto& [idioma, esperados] : rotulos) {
        auto f = ui::CreateForm("F_ERRORES");
        f->Let("strIdioma", idioma);
        f->Show();
        EXPECT_EQ((Lineas{f->Caption(), Caption(*f, "lblTitulo", 0), Caption(*f, "lblDat", 0),
                          Caption(*f, "cmd", 0)}),
                  esperados);
        // The picture's path starts from the application path set in SetUp. It is written with
        // backslashes and converted to the host's form before comparing.
        EXPECT_EQ(f->Control("imgEscudo")->Get("Picture").ToStr(),
                  rt::HostPathString(rt::App().path + "\\_IMG\\EMBLEMA.svg"));
        f->Unload();
    }
    // One call for each window opened, with the window's language and without centring.
    EXPECT_EQ(definicion->llamadas, (Lineas{"C", "E"}));
}

}  // namespace
