// Printing through the processor on a recording printer: which pages print,
// what each sheet draws where, listings, annex sheets, the watermark, fonts,
// the job title and the choice of printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gimp/ClsProcesadorImpresion.h"
#include "print/printer.h"
#include "print/recording.h"
#include "rt/app.h"
#include "rt/collection.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "test_support.h"

namespace {

using dpx::test::Boxes;
using Log = std::vector<std::string>;

// One small drawing serves as sheet, watermark and signature. The recorder's log tells them apart
// by file name, position and operation, so the content does not matter.
const char* const kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\" height=\"10mm\"/>";

// Pages of every kind the printing distinguishes; the widths and alignments
// of 3601 are the cases of the alignment rules.
const char* const kDefiniciones =
    "P@3601@Vital@HOJA.SVG@S@\r\n"
    "C@3601@300@1500@@1@@@T@D@N@@@5@Derecha@\r\n"
    "C@3601@600@1500@@2@@@N@I@N@@@5@Izquierda@\r\n"
    "C@3601@900@1500@@3@@@I@C@N@@@5@Centro@\r\n"
    "C@3601@1200@1500@@4@@@T@D@N@@@0@Ancho cero@\r\n"
    "C@3601@1500@1500@@5@@@T@@N@@@3@Sin alineacion@\r\n"
    "C@3601@1800@1500@@6@@@B@@N@@@0@Imagen@\r\n"
    "P@3602@No vital@HOJA.SVG@N@\r\n"
    "C@3602@300@1000@@7@@@T@I@S@@@10@Vital@\r\n"
    "C@3602@600@1000@@8@@@T@I@N@@@10@Otro@\r\n"
    "C@3602@900@1000@@9@@@T@I@N@@@10@Vacio@\r\n"
    "P@3603@Listado@HOJA.SVG@N@\r\n"
    "C@3603@300@1000@@10@@@T@I@S@@@10@Cabecera@N\r\n"
    "C@3603@1000@1000@@11@@@T@I@N@@@4@Fila@S\r\n"
    "P@3604@Anexo@HOJA.SVG@N@\r\n";

// Builds the table that a page's fields read: {7, "sí"} is stored under "K_7", the key the field
// with counter 7 looks up.
rt::CollectionPtr Valores(std::initializer_list<std::pair<int, const char*>> valores) {
    rt::CollectionPtr c = rt::Collection::New();
    for (const auto& [contador, valor] : valores) c->Add(rt::Variant(valor), "K_" + std::to_string(contador));
    return c;
}

// An annex item carries its own position, alignment and width, so the sheet needs no field
// definitions to place it. Page 3604 accordingly defines none.
rt::CollectionPtr Item(const char* valor, int x, int y, const char* alineacion, int ancho) {
    rt::CollectionPtr c = rt::Collection::New();
    c->Add(rt::Variant(valor), "K_VALOR");
    c->Add(rt::Variant(int32_t(x)), "K_PX");
    c->Add(rt::Variant(int32_t(y)), "K_PY");
    c->Add(rt::Variant(alineacion), "K_ALIN");
    c->Add(rt::Variant(int32_t(ancho)), "K_LON");
    return c;
}

class Impresion : public ::testing::Test {
  protected:
    // The order matters: the files must exist before the definitions are loaded, and the recording
    // system must be installed before the printer is prepared. Clearing the boxes last lets each
    // test count only its own.
    void SetUp() override {
        dpx::test::WriteBytes(dir.file("HOJA.SVG"), kSvg);
        dpx::test::WriteBytes(dir.file("MARCA.SVG"), kSvg);
        dpx::test::WriteBytes(dir.file("DEF_IMP.TXT"), kDefiniciones);
        sistema = std::make_shared<prn::RecordingPrinterSystem>(std::vector<std::string>{"PDF", "Laser Oficina"});
        prn::InstallPrinterSystem(sistema);
        ASSERT_TRUE(p.booCargar(dir.file("DEF_IMP.TXT")));
        p.strRutaArchivo(dir.str());
        ASSERT_TRUE(p.booInicializarImpresora());
        Boxes()->Clear();
    }
    // The printer system belongs to the process, not to the fixture, so it is removed before
    // another test can print on it.
    void TearDown() override { prn::InstallPrinterSystem(nullptr); }

    // What the printer was asked since the last call.
    Log Registro() {
        // The log is copied before it is cleared. Clearing it does not end the document, so a
        // later call may start in the middle of one, with page numbers running on.
        Log l = sistema->Log();
        sistema->ClearLog();
        return l;
    }
    // The recorded name joins folder and sheet with a backslash, so the expected text is built the
    // same way instead of through dir.file.
    std::string Hoja() const { return dir.str() + "\\HOJA.SVG"; }
    std::string Imagen() const { return "picture \"" + Hoja() + "\" at 0,0 op=COPY"; }
    // The default is the program's title during the tests, which a document takes when the page
    // gives no title of its own.
    static std::string Inicio(const std::string& titulo = "dpx-test") {
        return "doc device=\"PDF\" title=\"" + titulo + "\" orientation=1";
    }
    // The boxes shown since the test began, as "[title] text".
    static Log Cajas() {
        Log out;
        for (const auto& b : Boxes()->Boxes()) out.push_back("[" + b.title + "] " + b.prompt);
        return out;
    }
    // The box expected from a field whose counter has no entry in the table. An entry with an
    // empty text is not an error and shows none.
    static std::string FaltaValor(int contador) {
        return "[Valor Campo] " + rt::ErrorDescription(rt::err::InvalidCall) + " Contador '" +
               std::to_string(contador) + "'";
    }

    dpx::test::TempDir dir;
    std::shared_ptr<prn::RecordingPrinterSystem> sistema;
    gimp::ClsProcesadorImpresion p;
};

TEST_F(Impresion, AVitalPageWithNoValuesPrintsItsPictureAndEndsItsSheet) {
    // The S in the definition of page 3601 makes it print whatever its values are. Its six fields
    // all miss their entry, so each reports a box in definition order and draws nothing, and no
    // font is even selected.
    rt::CollectionPtr vacia = rt::Collection::New();
    p.MAC_ImprimirPagina(vacia, "3601");
    p.FinalizarDocumento();
    // The closing "newpage" does not add a blank sheet: the document still ends with one page.
    EXPECT_EQ(Registro(), (Log{Inicio(), "page 1", Imagen(), "newpage", "enddoc pages=1"}));
    Log esperadas;
    for (int c = 1; c <= 6; ++c) esperadas.push_back(FaltaValor(c));
    EXPECT_EQ(Cajas(), esperadas);
}

TEST_F(Impresion, ANonVitalPageIsDecidedByItsVitalValue) {
    // Field 7 is the one marked S on page 3602, so it alone decides. Blanks count as no value,
    // even though field 8 has something to print.
    struct {
        const char* vital;
        Log registro;
    } casos[] = {
        {"", {}},
        {"    ", {}},
        // With a value it prints whole; the empty values draw nothing.
        {"sí", {Inicio(), "page 1", Imagen(), "font \"COURIER NEW\" 8 bold=0 -> \"COURIER NEW\"",
                "text at 1000,290 \"sí        \"", "text at 1000,590 \"otro      \"", "newpage"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("'") + c.vital + "'");
        rt::CollectionPtr valores = Valores({{7, c.vital}, {8, "otro"}, {9, ""}});
        p.MAC_ImprimirPagina(valores, "3602");
        p.FinalizarDocumento();
        Log registro = Registro();
        if (!c.registro.empty()) {
            ASSERT_FALSE(registro.empty());
            // The end of the document is checked and removed here so that the table lists only
            // what the page itself wrote.
            EXPECT_EQ(registro.back(), "enddoc pages=1");
            registro.pop_back();
        } else {
            // No page was begun, so ending the document writes nothing.
            EXPECT_EQ(registro, Log{"enddoc"});
            registro.clear();
        }
        EXPECT_EQ(registro, c.registro);
    }
    // Asked to print always, it prints without its vital value.
    rt::CollectionPtr sinVital = Valores({{7, ""}, {8, "otro"}, {9, ""}});
    bool siempre = true;
    p.MAC_ImprimirPagina(sinVital, "3602", siempre);
    // The six entries are the document, the page, the picture, the font, the text of field 8 and
    // the new page. The empty fields 7 and 9 add none.
    EXPECT_EQ(Registro().size(), 6u);
    EXPECT_EQ(Boxes()->Count(), 0u);
}

TEST_F(Impresion, ValuesAreAlignedInTheirWidthsAndDrawnBelowTheirPositions) {
    dpx::test::WriteBytes(dir.file("FIRMA.TMP"), kSvg);
    // Field 4 has a width of 0 and so prints nothing, while field 5 has no alignment and prints
    // all seven characters despite its width of 3. Field 6 is a picture with no file named.
    rt::CollectionPtr valores = Valores(
        {{1, "1234567"}, {2, "1234567"}, {3, "12"}, {4, "1234567"}, {5, "1234567"}, {6, ""}});
    // The recording printer's lines are 181 twips high at 8 points: a
    // correction of 161 - 181 = -20, so each line's top is 10 twips above Y.
    p.MAC_ImprimirPagina(valores, "3601");
    // In a definition the first number is Y and the second X. Field 1, at 300 and 1500, is drawn
    // at 1500,290 because 300 + 10 - 20 = 290.
    EXPECT_EQ(Registro(), (Log{Inicio(), "page 1", Imagen(), "font \"COURIER NEW\" 8 bold=0 -> \"COURIER NEW\"",
                               "text at 1500,290 \"34567\"", "text at 1500,590 \"12345\"",
                               "text at 1500,890 \" 12  \"", "text at 1500,1490 \"1234567\"", "newpage"}));
    // A picture field paints the file its value names, at its natural size,
    // where its line would be; one that cannot be loaded draws nothing.
    for (const auto& [valor, dibujo] : std::vector<std::pair<std::string, Log>>{
             {" " + dir.file("FIRMA.TMP") + " ", {"picture \"" + dir.file("FIRMA.TMP") + "\" at 1500,1790 op=COPY"}},
             {dir.file("NO_ESTA.BMP"), {}}}) {
        // The first path has a blank at each end, yet the log shows it without them: a picture's
        // name is trimmed before it is loaded.
        rt::CollectionPtr imagen = Valores({{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, valor.c_str()}});
        p.MAC_ImprimirPagina(imagen, "3601");
        Log esperado{Imagen()};
        esperado.insert(esperado.end(), dibujo.begin(), dibujo.end());
        esperado.push_back("newpage");
        Log registro = Registro();
        // No document is ended in this test, so the two pages here follow the first as pages 2 and
        // 3. Their page entry is dropped so that both can be compared with the same expected list.
        if (registro.size() > 1 && registro[0] == "page 2") registro.erase(registro.begin());
        if (registro.size() > 1 && registro[0] == "page 3") registro.erase(registro.begin());
        EXPECT_EQ(registro, esperado) << valor;
    }
    EXPECT_EQ(Boxes()->Count(), 0u);
}

TEST_F(Impresion, AFontThePrinterLacksFallsBackToCourierAtTheSameSize) {
    // With Courier as the only font, neither the requested name nor the default "COURIER NEW" is
    // available, so the fallback has to be taken.
    sistema->SetFonts({"Courier"});
    p.TipoLetra("Letra Inexistente");
    p.TamañoLetra("10");
    rt::CollectionPtr valores = Valores({{7, "sí"}, {8, ""}, {9, ""}});
    p.MAC_ImprimirPagina(valores, "3602");
    const Log registro = Registro();
    ASSERT_GE(registro.size(), 5u);
    // 10 points: lines of 226.25 twips, a correction of -65.
    EXPECT_EQ(registro[3], "font \"COURIER\" 10 bold=0 -> \"COURIER\"");
    // The larger line moves the text further up: 300 + 10 - 65 = 245.
    EXPECT_EQ(registro[4], "text at 1000,245 \"sí        \"");
}

TEST_F(Impresion, AListingPrintsItsRows200TwipsApartOnAsManySheetsAsTheRowsFill) {
    // Each row is a value table of its own, holding just counter 11, the field marked S at the end
    // of its definition. Its text is the row number, so the log also proves the order.
    auto filas = [](int n) {
        rt::CollectionPtr lista = rt::Collection::New();
        for (int i = 1; i <= n; ++i) lista->Add(rt::Variant(Valores({{11, std::to_string(i).c_str()}})));
        return lista;
    };
    rt::CollectionPtr cabecera = Valores({{10, "cabecera"}});
    rt::CollectionPtr cuatro = filas(4);
    p.MAC_ImprimirListado(cabecera, cuatro, "3603", 10, "Listado");
    p.FinalizarDocumento();
    // The heading field is drawn once and the row field once per row. Its Y of 1000 gives 990 for
    // the first row, and each later row adds 200. The last argument names the print job.
    EXPECT_EQ(Registro(), (Log{Inicio("Listado"), "page 1", Imagen(),
                               "font \"COURIER NEW\" 8 bold=0 -> \"COURIER NEW\"", "text at 1000,290 \"cabecera  \"",
                               "text at 1000,990 \"1   \"", "text at 1000,1190 \"2   \"", "text at 1000,1390 \"3   \"",
                               "text at 1000,1590 \"4   \"", "newpage", "enddoc pages=1"}));
    // Printing consumes the caller's list, so a caller that still needs the rows must keep its own
    // copy of the collection.
    EXPECT_EQ(cuatro->Count(), 0);

    // The sheets are the rows divided by the maximum, rounded up: 7 rows at 5 a sheet take 2. An
    // exact multiple such as 10 adds no empty third sheet, and no rows give no sheet at all.
    struct {
        int filas, maximo, hojas;
    } casos[] = {{3, 5, 1}, {5, 5, 1}, {7, 5, 2}, {10, 5, 2}, {0, 5, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.filas) + " rows, " + std::to_string(c.maximo) + " a sheet");
        rt::CollectionPtr lista = filas(c.filas);
        p.MAC_ImprimirListado(cabecera, lista, "3603", c.maximo, "Listado");
        p.FinalizarDocumento();
        const Log registro = Registro();
        // Every sheet paints its picture exactly once, so counting the pictures counts the sheets.
        EXPECT_EQ(std::count(registro.begin(), registro.end(), Imagen()), c.hojas);
        EXPECT_EQ(lista->Count(), 0);
    }
    // A page that does not print takes no row and asks for no page.
    rt::CollectionPtr sinCabecera = Valores({{10, ""}});
    // Seven rows would need two sheets. Since a page that does not print removes no rows, the
    // listing has to stop by itself instead of waiting for the list to empty.
    rt::CollectionPtr siete = filas(7);
    p.MAC_ImprimirListado(sinCabecera, siete, "3603", 5, "Listado");
    EXPECT_EQ(Registro(), Log{});
    EXPECT_EQ(siete->Count(), 7);
    // No rows a sheet: the box, and nothing printed.
    p.MAC_ImprimirListado(cabecera, siete, "3603", 0, "Listado");
    // The rows left by the previous call are reused. The division by the maximum fails before
    // anything is drawn, so not even a document is begun.
    EXPECT_EQ(Registro(), Log{});
    EXPECT_EQ(Cajas(), Log{"[Imprimir Documento] " + rt::ErrorDescription(rt::err::DivisionByZero)});
}

TEST_F(Impresion, AnAnnexSheetPrintsEveryItemAndTakesThemAll) {
    rt::CollectionPtr items = rt::Collection::New();
    items->Add(rt::Variant(Item("Ana", 500, 1000, "I", 5)));
    items->Add(rt::Variant(Item("42", 3000, 1000, "D", 4)));
    items->Add(rt::Variant(Item("perdido", 500, 2000, "X", 8)));  // no such alignment: nothing
    items->Add(rt::Variant(Item("centro", 500, 3000, " c ", 8)));
    p.COL_ImprimirAnexo(items, "3604");
    // The item with the unknown alignment is taken out too, although it drew nothing.
    EXPECT_EQ(items->Count(), 0);
    rt::CollectionPtr vacia = rt::Collection::New();
    // Unlike a listing, an annex with no items still prints its sheet, here as page 2 of the same
    // document.
    p.COL_ImprimirAnexo(vacia, "3604");
    p.FinalizarDocumento();
    // "centro" has 6 characters in a width of 8, so one blank goes on each side. Each item is
    // drawn 10 twips above its own Y, as the fields of a page are.
    EXPECT_EQ(Registro(),
              (Log{Inicio(), "page 1", Imagen(), "font \"COURIER NEW\" 8 bold=0 -> \"COURIER NEW\"",
                   "text at 500,990 \"Ana  \"", "text at 3000,990 \"  42\"", "text at 500,2990 \" centro \"", "newpage",
                   "page 2", Imagen(), "newpage", "enddoc pages=2"}));
    EXPECT_EQ(Boxes()->Count(), 0u);
}

TEST_F(Impresion, TheWatermarkGoesOnEverySheetOfEveryKind) {
    p.strBorradorWMF = dir.file("MARCA.SVG");
    // The sheet is painted with COPY but the mark with AND, which can only clear bits: white parts
    // of the mark leave the sheet as it was, and dark ones darken it.
    const Log marca = {"picture \"" + dir.file("MARCA.SVG") + "\" at 0,0 op=AND",
                       "picture \"" + dir.file("MARCA.SVG") + "\" at 4000,2000 op=AND",
                       "picture \"" + dir.file("MARCA.SVG") + "\" at 4000,7000 op=AND",
                       "picture \"" + dir.file("MARCA.SVG") + "\" at 4000,12000 op=AND"};
    // A page, a listing and an annex, each leaving exactly one sheet, so that the same positions
    // in the log can be checked for all three.
    std::function<void()> hojas[] = {
        [&] {
            rt::CollectionPtr v = Valores({{7, "sí"}, {8, ""}, {9, ""}});
            p.MAC_ImprimirPagina(v, "3602");
        },
        [&] {
            rt::CollectionPtr v = Valores({{10, "cabecera"}});
            rt::CollectionPtr lista = rt::Collection::New();
            p.MAC_ImprimirListado(v, lista, "3603", 5, "Listado");
            // No rows: no sheet. One row: one.
            lista->Add(rt::Variant(Valores({{11, "1"}})));
            p.MAC_ImprimirListado(v, lista, "3603", 5, "Listado");
        },
        [&] {
            rt::CollectionPtr items = rt::Collection::New();
            p.COL_ImprimirAnexo(items, "3604");
        },
    };
    for (auto& hoja : hojas) {
        hoja();
        // Ending the document after each kind makes the next log start again with its document and
        // page entries, which puts the sheet's picture at index 2.
        p.FinalizarDocumento();
        Log registro = Registro();
        ASSERT_GE(registro.size(), 8u);
        // After the sheet's picture: the four paintings, then the line at
        // the top left corner in the printer's font of the moment.
        EXPECT_EQ(registro[2], Imagen());
        EXPECT_EQ(Log(registro.begin() + 3, registro.begin() + 7), marca);
        size_t linea = 7;
        // A font entry may come between the paintings and the text, so it is skipped when present.
        if (registro[linea].rfind("font ", 0) == 0) ++linea;
        ASSERT_LT(linea, registro.size());
        EXPECT_EQ(registro[linea], "text at 0,0 \"Ejemplar no válido para su presentación.\"");
    }
    // A watermark that cannot be loaded is left out without a word.
    p.strBorradorWMF = dir.file("NO_ESTA.SVG");
    rt::CollectionPtr items = rt::Collection::New();
    p.COL_ImprimirAnexo(items, "3604");
    p.FinalizarDocumento();
    const Log registro = Registro();
    ASSERT_GE(registro.size(), 5u);
    EXPECT_EQ(registro[2], Imagen());
    // With no paintings, the font entry is at index 3 and the warning text follows it: the text
    // does not depend on the picture being loaded.
    EXPECT_EQ(registro[4], "text at 0,0 \"Ejemplar no válido para su presentación.\"");
    EXPECT_EQ(Boxes()->Count(), 0u);
}

TEST_F(Impresion, AMissingSheetPictureIsReportedAndTheSheetGoesOn) {
    // The definitions are already in memory, so only the sheet's picture is lost by pointing to a
    // folder that does not exist.
    p.strRutaArchivo(dir.file("NINGUNA"));
    rt::CollectionPtr valores = Valores({{7, "sí"}, {8, ""}, {9, ""}});
    p.MAC_ImprimirPagina(valores, "3602");
    p.FinalizarDocumento();
    EXPECT_EQ(Registro(), (Log{Inicio(), "page 1", "font \"COURIER NEW\" 8 bold=0 -> \"COURIER NEW\"",
                               "text at 1000,290 \"sí        \"", "newpage", "enddoc pages=1"}));
    EXPECT_EQ(Cajas(), Log{"[Imprimir Preimpreso] " + rt::ErrorDescription(rt::err::FileNotFound)});
}

TEST_F(Impresion, ThePageNamesThePrintJobAndTheTitleBeforeComesBack) {
    rt::SetAppTitle("Título del programa");
    rt::CollectionPtr valores = Valores({{7, "sí"}, {8, ""}, {9, ""}});
    p.ImprimirPagina(valores, "3602", "Modelo 036 - Ejemplar para la Administración");
    // The program's title is back as soon as the page is done, while the document is still open.
    EXPECT_EQ(rt::App().title, "Título del programa");
    // A document takes the title of the page that begins it.
    p.ImprimirPagina(valores, "3602", "Otro título");
    p.FinalizarDocumento();
    const Log registro = Registro();
    ASSERT_FALSE(registro.empty());
    // The second page joined the document the first one began, so "Otro título" appears nowhere as
    // the job's title.
    EXPECT_EQ(registro[0], Inicio("Modelo 036 - Ejemplar para la Administración"));
    EXPECT_EQ(rt::App().title, "Título del programa");
    // The title belongs to the process, and other tests expect "dpx-test" in their document entry.
    rt::SetAppTitle("dpx-test");
}

TEST_F(Impresion, APageThatIsNotLoadedShowsTwoBoxesAndPrintsNothing) {
    // One empty collection stands for values, items and rows alike, because the search for the
    // page fails before any of them matters.
    rt::CollectionPtr v = rt::Collection::New();
    struct {
        const char* nombre;
        std::function<void()> llamada;
        const char* titulo;
    } casos[] = {
        {"page", [&] { p.MAC_ImprimirPagina(v, "3699"); }, "Imprimir Documento"},
        {"titled page", [&] { p.ImprimirPagina(v, "3699", "T"); }, "Imprimir Documento"},
        {"annex", [&] { p.COL_ImprimirAnexo(v, "3699"); }, "Imprimir Documento"},
        {"listing", [&] { p.MAC_ImprimirListado(v, v, "3699", 5, "T"); }, "Imprimir Documento"},
        {"test print", [&] { p.ImprimirDePrueba("3699"); }, "Impresion de prueba"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Boxes()->Clear();
        c.llamada();
        EXPECT_EQ(Registro(), Log{});
        const auto cajas = Boxes()->Boxes();
        ASSERT_EQ(cajas.size(), 2u);
        EXPECT_EQ(cajas[0].title, c.titulo);
        // The first box is the runtime error of looking up a missing key, titled by the routine
        // that was called. The second, untitled, tells the user which code was not found.
        EXPECT_EQ(cajas[0].prompt, rt::ErrorDescription(rt::err::InvalidCall));
        EXPECT_EQ(cajas[1].title, "");
        EXPECT_EQ(cajas[1].prompt, "No se encuentra la página cuyo código es '3699'");
        EXPECT_EQ(cajas[1].Icon(), rt::vbInformation);
    }
}

TEST_F(Impresion, ATestPrintShowsEveryFieldsDatumAndSendsTheDocument) {
    // No value table is given: each field shows its counter filled up with X to its width, so
    // field 7 with width 10 gives "7XXXXXXXXX". The document is also ended here, without a call to
    // FinalizarDocumento.
    p.ImprimirDePrueba("3602");
    EXPECT_EQ(Registro(), (Log{Inicio(), "page 1", Imagen(), "font \"COURIER NEW\" 8 bold=0 -> \"COURIER NEW\"",
                               "text at 1000,290 \"7XXXXXXXXX\"", "text at 1000,590 \"8XXXXXXXXX\"",
                               "text at 1000,890 \"9XXXXXXXXX\"", "enddoc pages=1"}));
    EXPECT_EQ(Boxes()->Count(), 0u);
}

TEST_F(Impresion, ThePrinterIsChosenByItsNameWithoutRegardToCase) {
    // The cases depend on their order. An empty or unknown name keeps the current printer, which
    // is visible only because the first case has already moved away from "PDF".
    struct {
        const char* nombre;
        const char* actual;
    } casos[] = {{"  laser oficina ", "Laser Oficina"}, {"", "Laser Oficina"}, {"Ninguna", "Laser Oficina"},
                 {"pdf", "PDF"}};
    for (const auto& c : casos) {
        p.strImpresora(c.nombre);
        EXPECT_TRUE(p.booInicializarImpresora()) << c.nombre;
        EXPECT_EQ(prn::CurrentPrinter().DeviceName(), c.actual) << c.nombre;
    }
    p.lngOrientacion(2);
    EXPECT_TRUE(p.booInicializarImpresora());
    EXPECT_EQ(prn::CurrentPrinter().Orientation(), 2);
    EXPECT_EQ(Boxes()->Count(), 0u);
    // An orientation the printer refuses: the box, and the printer is still
    // prepared.
    std::string rechazo;
    // The printer's own refusal supplies the text expected in the box, so the test does not repeat
    // its wording.
    try {
        prn::CurrentPrinter().Orientation(7);
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), prn::kErrInvalidPropertyValue);
        rechazo = e.description();
    }
    p.lngOrientacion(7);
    EXPECT_TRUE(p.booInicializarImpresora());
    EXPECT_EQ(Cajas(), Log{"[Inicializar Impresora] " + rechazo});
    // No printer at all: False, without a word.
    Boxes()->Clear();
    // A system with no devices differs from having no system installed: there is nothing to choose
    // from, and preparing the printer fails without showing a box.
    prn::InstallPrinterSystem(std::make_shared<prn::RecordingPrinterSystem>(std::vector<std::string>{}));
    EXPECT_FALSE(p.booInicializarImpresora());
    EXPECT_EQ(Boxes()->Count(), 0u);
}

}  // namespace
