// The dialogs of the installation and of the previous exercise's search, and
// the information window, driven on their own.
#include <gtest/gtest.h>

#include <QListWidget>

#include <filesystem>

#include "F_BUSCAR_BD.h"
#include "F_ESCUDO.h"
#include "F_RUTA_BD.h"
#include "F_SELECDIRECT.h"
#include "rt/app.h"
#include "test_support.h"
#include "ui/testing/driver.h"

namespace {

using ui::test::D;
namespace fs = std::filesystem;
using Lista = std::vector<std::string>;

// Every message box shown so far, in order, as "[title] text"; a box without a title starts with
// "[]". Comparing the whole list also catches boxes that a test did not expect.
Lista Cajas() {
    Lista cajas;
    for (const auto& b : D().Boxes()->Boxes()) cajas.push_back("[" + b.title + "] " + b.prompt);
    return cajas;
}

// Follows a folder from the list dialog into the path box of F_RUTA_BD, and then into its result.
TEST(Dialogos, LaCarpetaDeRedSeEligeEnLaListaDeCarpetas) {
    dpx::test::TempDir dir;
    fs::create_directories(dir.path() / "Datos Compartidos" / "2004");
    auto ruta = ui::qt::New<hq::forms::F_RUTA_BD>();
    ruta->Show();
    D().ExpectModal("F_SELECDIRECT", [&](ui::qt::Form& s) {
        EXPECT_EQ(s.CaptionText(), "Seleccionar directorio");
        EXPECT_EQ(s.Control("Cmd", 0)->Caption(), "Seleccionar");
        auto dir_ = s.Control("Dir");
        // Moves the folder list to the temporary directory, so that "Datos Compartidos" is among
        // its entries.
        dir_->Let("Path", dir.str());
        // A click on a folder opens it and the label shows it.
        auto* lista = qobject_cast<QListWidget*>(D().Find(s, "Dir").Widget());
        ASSERT_NE(lista, nullptr);
        // Matched by its ending, so the test does not depend on what the entry shows before the
        // folder's name. The check for exactly one match makes front() valid.
        const auto filas = lista->findItems("Datos Compartidos", Qt::MatchEndsWith);
        ASSERT_EQ(filas.size(), 1);
        D().Select(D().Find(s, "Dir"), lista->row(filas.front()));
        EXPECT_EQ(fs::path(s.Control("Lbl", 1)->Caption()), dir.path() / "Datos Compartidos");
        D().Click(D().Find(s, "Cmd", 0));
    });
    // The click opens F_SELECDIRECT modally and returns only once that is closed, so its handler
    // had to be queued beforehand.
    D().Click(D().Find(*ruta, "cmdExaminar"));
    EXPECT_EQ(fs::path(ruta->Control("txtRuta")->Text()), dir.path() / "Datos Compartidos");
    // A folder that does not exist yet is created, without its closing "/".
    D().Type(D().Find(*ruta, "txtRuta"), "/Nueva/");
    // Typing adds to the text already in the box: ".../Datos Compartidos" followed by "/Nueva/"
    // gives ".../Datos Compartidos/Nueva/", and the result drops the last slash.
    D().Click(D().Find(*ruta, "cmdAceptar"));
    EXPECT_FALSE(ruta->Loaded());
    EXPECT_TRUE(ruta->booAceptado.ToBool());
    EXPECT_EQ(ruta->strRuta.ToStr(), (dir.path() / "Datos Compartidos" / "Nueva").string());
    EXPECT_TRUE(fs::is_directory(dir.path() / "Datos Compartidos" / "Nueva"));
    // Creating the missing folder neither asks nor reports anything.
    EXPECT_EQ(Cajas(), Lista{});
}

// An empty path brings one message and leaves the dialog open for another try; only Cancel then
// closes it, still with booAceptado False.
TEST(Dialogos, LaCarpetaDeRedVaciaNoSeAcepta) {
    auto ruta = ui::qt::New<hq::forms::F_RUTA_BD>();
    ruta->Show();
    D().Click(D().Find(*ruta, "cmdAceptar"));
    EXPECT_TRUE(ruta->Loaded());
    EXPECT_FALSE(ruta->booAceptado.ToBool());
    EXPECT_EQ(Cajas(), Lista{"[] Debe especificar la ruta."});
    D().Click(D().Find(*ruta, "cmdCancelar"));
    EXPECT_FALSE(ruta->Loaded());
    EXPECT_FALSE(ruta->booAceptado.ToBool());
}

TEST(Dialogos, LaListaDeCarpetasEnEuskera) {
    dpx::test::TempDir dir;
    auto s = ui::qt::New<hq::forms::F_SELECDIRECT>();
    // Language and starting folder are set before Show, so the captions and the path label checked
    // below already reflect them.
    s->strIdioma = std::string("E");
    s->strArchivoDefecto = dir.str();
    s->Show();
    EXPECT_EQ(s->CaptionText(), "Aukeratu Direktorioa");
    EXPECT_EQ(s->Control("Lbl", 0)->Caption(), "Destinoko unitatea edo karpeta:");
    EXPECT_EQ(s->Control("Lbl", 2)->Caption(), "Unitateak");
    EXPECT_EQ(s->Control("Cmd", 0)->Caption(), "Aukeratu");
    EXPECT_EQ(s->Control("Cmd", 1)->Caption(), "Utzi");
    EXPECT_EQ(fs::path(s->Control("Lbl", 1)->Caption()), dir.path());
    // Cmd 1 is the cancel button ("Utzi"), which leaves booAceptado False even though a folder is
    // displayed.
    D().Click(D().Find(*s, "Cmd", 1));
    EXPECT_FALSE(s->booAceptado.ToBool());
}

// Takes the search through a missing file, a wrong name, a cancelled file dialog and an accepted
// file. The files hold just "x", so acceptance depends on existence and name, not on a readable
// database.
TEST(Dialogos, LaBusquedaDeLaBaseAnterior) {
    dpx::test::TempDir dir;
    dpx::test::WriteBytes(dir.path() / "hq036_bde.mdb", "x");
    dpx::test::WriteBytes(dir.path() / "OTRA.MDB", "x");
    auto b = ui::qt::New<hq::forms::F_BUSCAR_BD>();
    b->strAplicacion = std::string("Modelo 037");
    b->strBDE = std::string("C:\\DPX\\MOD_037\\2003\\HQ036_BDE.MDB");
    b->Show();
    const std::string titulo = "Modelo 037 - Recuperación de datos de la versión anterior.";
    EXPECT_EQ(b->CaptionText(), titulo);
    EXPECT_EQ(b->Control("lblTexto")->Caption(),
              "Indique la ubicación del archivo HQ036_BDE.MDB si desea importar los datos que tenía grabados en la "
              "versión anterior.");
    EXPECT_EQ(b->Control("txtRuta")->Text(), "C:\\DPX\\MOD_037\\2003\\HQ036_BDE.MDB");
    // The proposal is not there.
    D().Click(D().Find(*b, "cmdAceptar"));
    // Another name, chosen in the file dialog.
    D().ExpectFileDialog((dir.path() / "OTRA.MDB").string());
    // The file dialog only fills the path box; the name is not judged until cmdAceptar is clicked.
    D().Click(D().Find(*b, "cmdExaminar"));
    EXPECT_EQ(fs::path(b->Control("txtRuta")->Text()), dir.path() / "OTRA.MDB");
    D().Click(D().Find(*b, "cmdAceptar"));
    // Cancelling the file dialog changes nothing.
    D().ExpectFileDialogCancel();
    D().Click(D().Find(*b, "cmdExaminar"));
    EXPECT_EQ(fs::path(b->Control("txtRuta")->Text()), dir.path() / "OTRA.MDB");
    // Two refusals in order: the proposed file does not exist, then OTRA.MDB exists under the
    // wrong name. Choosing a file and cancelling the file dialog add no box.
    EXPECT_EQ(Cajas(), (Lista{"[" + titulo + "] No existe el fichero.",
                              "[" + titulo + "] El fichero debe llamarse 'HQ036_BDE.MDB'"}));
    // A refusal keeps the dialog open, so the same window goes on to the accepted try below.
    EXPECT_TRUE(b->Loaded());
    EXPECT_FALSE(b->booAceptado.ToBool());
    // The right name in another folder and case is accepted.
    D().ExpectFileDialog((dir.path() / "hq036_bde.mdb").string());
    D().Click(D().Find(*b, "cmdExaminar"));
    D().Click(D().Find(*b, "cmdAceptar"));
    EXPECT_FALSE(b->Loaded());
    EXPECT_TRUE(b->booAceptado.ToBool());
    // strBDE went in as the proposal and now holds the chosen path, with the file's own lower-case
    // name.
    EXPECT_EQ(fs::path(b->strBDE.ToStr()), dir.path() / "hq036_bde.mdb");
}

TEST(Dialogos, LaVentanaDeInformacion) {
    auto e = ui::qt::New<hq::forms::F_ESCUDO>();
    e->Show();
    // A fixed dialog without control box and caption: no caption bar, no
    // title, only its border round the inside.
    EXPECT_EQ(e->Caption(), "");
    EXPECT_TRUE(e->Window()->windowFlags() & Qt::FramelessWindowHint);
    // The outer size of the window, and the texts it has before the main
    // window gives it its own.
    EXPECT_EQ(e->Width(), 9090);
    EXPECT_EQ(e->Height(), 5850);
    // Title 0 and messages 0 and 1 are the Basque half of the window; title 1 and messages 2 and 3
    // are the Spanish half.
    EXPECT_EQ(e->Control("lblTitulo", 0)->Caption(), "Ereduaren Descripzioa - XXX");
    EXPECT_EQ(e->Control("lblMsg", 1)->Caption(),
              "Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.");
    EXPECT_EQ(e->Control("lblTitulo", 1)->Caption(), "Descripción Modelo - XXX");
    EXPECT_EQ(e->Control("lblMsg", 3)->Caption(),
              "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo caso, "
              "prevalecerá esta.");
    // As the default button it also answers the Enter key.
    EXPECT_TRUE(e->Control("cmd")->Get("Default").ToBool());
    D().Click(D().Find(*e, "cmd"));
    EXPECT_FALSE(e->Loaded());

    auto programa = ui::qt::New<hq::forms::F_ESCUDO>();
    // Called before Show; the checks below prove that loading the form does not put the "XXX"
    // texts back.
    programa->TextosDelPrograma();
    programa->Show();
    EXPECT_EQ(programa->Control("lblTitulo", 0)->Caption(), "Zentsu-Aitorpena 2004");
    EXPECT_EQ(programa->Control("lblMsg", 0)->Caption(),
              "Programa hau Zentsu Aitorpena egiten laguntzeko prestatuta izan da");
    EXPECT_EQ(programa->Control("lblTitulo", 1)->Caption(), "Doreduvadav Edovar 2004");
    EXPECT_EQ(programa->Control("lblMsg", 2)->Caption(),
              "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su Doreduvadav "
              "Edovar");
    // This window was not closed by its button, so the test unloads it rather than leave it open
    // for later tests.
    programa->Unload();
}

}  // namespace
