// The help launcher hands its page to the desktop's opener (here a script
// that writes down what it received) and shows the shell's failures.
#include "gesayu/clsGestorAyuda.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "rt/object.h"
#include "test_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs the launcher against a temporary folder with a script as the opener, and Recibido returns
// what the script wrote down. dir must stay the first member, because registro and carpeta are
// built from its path. The blank in "Programa 036" makes the tests notice a path that is split
// into two arguments.
class Ayuda : public ::testing::Test {
  protected:
    dpx::test::TempDir dir;
    fs::path registro = dir.path() / "abierto.txt";
    fs::path carpeta = dir.path() / "Programa 036" / "_html";
    std::unique_ptr<dpx::test::ScopedEnv> abridor;
    gesayu::clsGestorAyuda ayuda;

    void SetUp() override {
        fs::create_directories(carpeta);
        dpx::test::WriteBytes(carpeta / "Normativa_C.HTML", "<html></html>");
        dpx::test::WriteBytes(carpeta / "Normativa_E.HTML", "<html></html>");
        const fs::path script = dir.path() / "abridor";
        // Each argument on a line, then the folder it ran in; written beside
        // and renamed, so that a reader never sees half of it.
        dpx::test::WriteBytes(script, "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; pwd; } > '" +
                                          registro.string() + ".tmp' && mv '" + registro.string() + ".tmp' '" +
                                          registro.string() + "'\n");
        // The script has to be executable before it can be run as the opener.
        fs::permissions(script, fs::perms::owner_all);
        abridor = std::make_unique<dpx::test::ScopedEnv>("DPX_OPENER", script.string());
        ayuda.strRuta(carpeta.string());
    }

    // What the opener received, once it has run (it is not waited for).
    std::string Recibido() {
        // Looks every 5 ms, at most 2000 times, so it gives up after about ten seconds and goes on
        // as soon as the record appears.
        for (int n = 0; n < 2000 && !fs::exists(registro); ++n)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A record that never came gives "(nada)", which then shows in the failed comparison.
        std::string texto = fs::exists(registro) ? dpx::test::ReadBytes(registro) : "(nada)";
        // Removed so that the next call waits for a new record and does not read this one again.
        fs::remove(registro);
        return texto;
    }
};

TEST_F(Ayuda, OpensThePageOfTheLanguage) {
    ayuda.MostrarAyuda("Normativa", "E");
    EXPECT_EQ(Recibido(), (carpeta / "Normativa_E.HTML").string() + "\n/\n");
    // A bookmark of blanks is no bookmark.
    ayuda.MostrarAyuda("Normativa", "C", "   ");
    EXPECT_EQ(Recibido(), (carpeta / "Normativa_C.HTML").string() + "\n/\n");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// The blanks around the bookmark come through as %20, because trimming only decides whether there
// is a bookmark at all. The "í" is encoded as its two UTF-8 bytes, %C3%AD.
TEST_F(Ayuda, ABookmarkBecomesTheFragmentOfTheFileUrl) {
    ayuda.MostrarAyuda("Normativa", "C", " Capítulo 2 ");
    const std::string url = "file://" + (dir.path() / "Programa%20036" / "_html").string() +
                            "/Normativa_C.HTML#%20Cap%C3%ADtulo%202%20";
    EXPECT_EQ(Recibido(), url + "\n/\n");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// Uses the guide in the source tree in place of the fixture's pages, so it fails when a page, its
// declared language or its style sheet is missing.
TEST_F(Ayuda, TheInstalledGuideExistsInBothLanguages) {
    const fs::path instalada = fs::path(DPX_SOURCE_DIR) / "data" / "files" / "_html";
    ayuda.strRuta(instalada.string());
    for (const char* idioma : {"C", "E"}) {
        ayuda.MostrarAyuda("Normativa", idioma);
        const fs::path pagina = instalada / (std::string("Normativa_") + idioma + ".HTML");
        EXPECT_EQ(Recibido(), pagina.string() + "\n/\n") << idioma;
        // A page of its own language, declared as the UTF-8 it is written in.
        const std::string html = dpx::test::ReadBytes(pagina);
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos) << idioma;
        // The launcher's "E" corresponds to "eu" in the page, and "C" to "es".
        EXPECT_NE(html.find(std::string("lang=\"") + (*idioma == 'E' ? "eu" : "es") + "\""), std::string::npos);
        EXPECT_NE(html.find("href=\"Normativa.css\""), std::string::npos) << idioma;
    }
    EXPECT_TRUE(fs::exists(instalada / "Normativa.css"));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// Each failure must give exactly one box, with the text of its code, no icon and only the OK
// button.
TEST_F(Ayuda, ShellFailuresShowTheirText) {
    struct Caso {
        const char* que;
        std::string ruta;
        const char* idioma;
        const char* marcador;
        const char* texto;
    };
    // The case with a bookmark goes through FindExecutable, the others straight to ShellExecute,
    // and a missing page reads the same on both ways. An empty folder gives \Normativa_C.HTML, a
    // page looked for in the root: the folder exists, so the file is what is missing.
    const Caso casos[] = {
        {"a language without a page", carpeta.string(), "X", "", "File not found"},
        {"a missing page at a bookmark", carpeta.string(), "X", "Inicio", "File not found"},
        {"a missing folder", carpeta.string() + "/no_hay", "C", "", "Path not found"},
        {"no folder set", "", "C", "", "File not found"},
    };
    for (const Caso& c : casos) {
        // Emptied for each case, so that the count of one box belongs to that case alone.
        dpx::test::Boxes()->Clear();
        ayuda.Ayuda(c.ruta, "Normativa", c.idioma, c.marcador);
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << c.que;
        const auto caja = dpx::test::Boxes()->Last();
        EXPECT_EQ(caja.prompt, c.texto) << c.que;
        EXPECT_EQ(caja.Icon(), 0) << c.que;
        EXPECT_EQ(caja.Buttons(), rt::vbOKOnly) << c.que;
    }
    // Replaces the fixture's opener for the rest of the test. The page itself exists here, so the
    // failure comes from the opener that cannot be found.
    dpx::test::ScopedEnv ninguno("DPX_OPENER", (dir.path() / "no_hay").string());
    dpx::test::Boxes()->Clear();
    ayuda.MostrarAyuda("Normativa", "C", "");
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "No association for file extension");
}

// Codes 0 and 12 have no text of their own and take the default one.
TEST(AyudaTextos, EveryShellCodeHasItsText) {
    const std::pair<int, const char*> casos[] = {
        {0, "Unknown error"},
        {2, "File not found"},
        {3, "Path not found"},
        {5, "Access denied"},
        {8, "Out of memory"},
        {11, "Invalid EXE file or error in EXE image"},
        {26, "A sharing violation occurred"},
        {27, "Incomplete or invalid file association"},
        {28, "DDE Time out"},
        {29, "DDE transaction failed"},
        {30, "DDE busy"},
        {31, "No association for file extension"},
        {32, "DLL not found"},
        {12, "Unknown error"},
    };
    for (const auto& [codigo, texto] : casos) EXPECT_EQ(gesayu::clsGestorAyuda::strTextoErrorShell(codigo), texto);
    // The registry is searched by class identifier here, and the ProgID of the entry found then
    // creates the object.
    const rt::ClassEntry* e = rt::ClassRegistry::Instance().Find("{F022B830-033D-4126-ACD3-5A05A0C9DCA5}");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->progId, "QJ03604_GESAYU.clsGestorAyuda");
    EXPECT_EQ(rt::CreateObject(e->progId)->TypeName(), "clsGestorAyuda");
}

}  // namespace
