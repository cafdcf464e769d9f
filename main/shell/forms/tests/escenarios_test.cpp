// The program started on a real installation with its real windows, offscreen:
// the first runs, local and on a network, a later workstation, a folder that
// is refused, the menus, and the close.
#include <gtest/gtest.h>


#include "CopiaRed.h"
#include "Escenario.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "hq/clsGestorRed.h"
#include "rt/files.h"
#include "rt/msgbox.h"

namespace {

using shelltest::Escenario;
using shelltest::ListaDeclarantes;
using shelltest::Programa;
using ui::test::D;
using Lista = std::vector<std::string>;
namespace fs = std::filesystem;

// Text of status bar panel 1, where the main window writes the version in its current language:
// "Versión 1.0" or "1.0 bertsioa".
std::string Estado(hq::forms::Mdi& mdi) {
    return mdi.Control("stbMDI")->Get("PanelText", {1}).ToStr();
}

// The question a first run asks when it finds no previous exercise, in the "[title] text" form
// that Cajas returns.
const std::string kPregunta =
    "[Arneliako Kontseilua] No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
    "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?";

// F_RED answered: local or network.
void ElegirTipo(bool red) {
    // Only queues the answer, so it must be called before the step that opens F_RED. Local needs
    // no click on an option, since it is what cmdContinuar gives when optRed is left alone. The
    // flag is captured by value because the handler runs after this function has returned.
    D().ExpectModal("F_RED", [red](ui::qt::Form& f) {
        if (red) D().Click(D().Find(f, "optRed"));
        D().Click(D().Find(f, "cmdContinuar"));
    });
}
// F_RUTA_BD: the folder typed and accepted, or the dialog cancelled.
void EscribirCarpeta(const std::string& carpeta) {
    // The folder is copied into the handler, which outlives the caller's string when that is a
    // temporary.
    D().ExpectModal("F_RUTA_BD", [carpeta](ui::qt::Form& f) {
        D().Type(D().Find(f, "txtRuta"), carpeta);
        D().Click(D().Find(f, "cmdAceptar"));
    });
}
void CancelarCarpeta() {
    D().ExpectModal("F_RUTA_BD", [](ui::qt::Form& f) { D().Click(D().Find(f, "cmdCancelar")); });
}

// A first local run from the installation dialog to the main window. All answers are queued before
// Arrancar, because the dialogs open, and wait, inside it.
TEST_F(Escenario, PrimeraEjecucionLocal) {
    ElegirTipo(false);
    D().AnswerBox(rt::vbNo);  // no previous exercise's data by hand
    EsperarEscudo();
    ASSERT_TRUE(Arrancar()) << ::testing::PrintToString(Cajas());
    // Zero means that each expected window really opened; a handler left over would mean a dialog
    // that never came.
    EXPECT_EQ(D().PendingModals(), 0u);
    EXPECT_EQ(Cajas(), Lista{kPregunta});
    hq::forms::Mdi& mdi = Principal();
    EXPECT_TRUE(mdi.Loaded());
    EXPECT_EQ(mdi.CaptionText(), "Arneliako Kontseilua - Modelo 037");
    EXPECT_EQ(mdi.strIdioma(), "C");
    EXPECT_EQ(mdi.Control("MnuDeclarante")->Caption(), "D&eclarante");
    EXPECT_EQ(mdi.Control("MnuDec", 1)->Caption(), "&Abrir");
    EXPECT_EQ(mdi.Control("mnuAyInd")->Caption(), "Í&ndice");
    EXPECT_EQ(Estado(mdi), "Versión 1.0");
    EXPECT_TRUE(mdi.Control("mnuIdCas")->Get("Checked").ToBool());
    EXPECT_FALSE(mdi.Control("mnuIdEus")->Get("Checked").ToBool());
    // The information window shows once: another activation shows nothing
    // (an unexpected modal window would fail the test).
    auto otra = ui::qt::New<ListaDeclarantes>();
    // Opens a second window first, so that going back to the main window is a real change of
    // activation.
    otra->Show();
    mdi.OuterWindow()->activateWindow();
    // The active window is also set on the application itself, so the test does not rely on a
    // window system to grant the request above.
    QApplication::setActiveWindow(mdi.OuterWindow());
    D().Settle();
    otra->Unload();
    EXPECT_EQ(p.FicherosIni(), Lista{"HQ03604.INI"});
    // The first run has been recorded as done, so a later start skips the installation dialogs.
    EXPECT_EQ(p.Instalacion("PrimeraVez"), "N");
    EXPECT_EQ(p.Instalacion("TipoInstalacion"), "LOCAL");
}

// The first workstation installs into a shared folder and closes; a second one, with its own
// installation settings, then joins the same folder.
TEST_F(Escenario, PrimeraEjecucionEnRedYUnSegundoPuesto) {
    const fs::path compartida = p.Raiz() / "Datos Compartidos";
    ElegirTipo(true);
    // Typed with a closing slash on purpose: CarpetaRed must be stored without it, as checked
    // below.
    EscribirCarpeta(compartida.string() + "/");
    D().AnswerBox(rt::vbNo);
    EsperarEscudo();
    ASSERT_TRUE(Arrancar()) << ::testing::PrintToString(Cajas());
    EXPECT_EQ(Cajas(), Lista{kPregunta});
    EXPECT_EQ(p.Instalacion("TipoInstalacion"), "RED");
    EXPECT_EQ(p.Instalacion("CarpetaRed"), compartida.string());
    EXPECT_TRUE(fs::exists(compartida / "HQ036W04.MDB"));
    EXPECT_TRUE(fs::exists(compartida / "QJ04RED.MDB"));
    // A running program keeps one file in "_Usuarios"; closing the main window must remove it,
    // which the empty list after the close confirms.
    EXPECT_EQ(Programa::Ficheros(compartida / "_Usuarios"), Lista{"Usuario_0001.TXT"});
    D().Close(Principal());
    D().Settle();
    EXPECT_EQ(Programa::Ficheros(compartida / "_Usuarios"), Lista{});

    // A second workstation joins the folder: it copies nothing, imports
    // nothing and asks nothing beyond the two installation dialogs.
    Programa otro;
    // The fixture installed the windows once, in its constructor; they are installed again for the
    // second program.
    hq::FabricasVentanas f;
    hq::forms::AgregarVentanas(f);
    hq::Ventanas::Establecer(std::move(f));
    // Drops the question of the first run, so the empty list expected below speaks for the second
    // start alone.
    D().Boxes()->Clear();
    // The shared database as it stands before the second workstation starts, to be compared byte
    // by byte at the end.
    const std::string antes = dpx::test::ReadBytes(compartida / "HQ036W04.MDB");
    ElegirTipo(true);
    EscribirCarpeta(compartida.string());
    EsperarEscudo();
    ASSERT_TRUE(Arrancar()) << ::testing::PrintToString(Cajas());
    // No answer to kPregunta was queued this time, because joining an installed folder must not
    // offer to import data.
    EXPECT_EQ(Cajas(), Lista{});
    EXPECT_EQ(otro.Instalacion("TipoInstalacion"), "RED");
    EXPECT_EQ(otro.Instalacion("PrimeraVez"), "N");
    EXPECT_EQ(dpx::test::ReadBytes(compartida / "HQ036W04.MDB"), antes);
}

// QJ04RED.MDB without HQ036W04.MDB is half an installation. The folder is refused with a message,
// and the user can still finish with a local installation.
TEST_F(Escenario, UnaCarpetaConSoloLaBaseDeBloqueosSeRechaza) {
    const fs::path carpeta = p.Raiz() / "Medio Instalada";
    fs::create_directories(carpeta);
    fs::copy_file(p.programa / "QJ04RED.MDB", carpeta / "QJ04RED.MDB");
    ElegirTipo(true);
    EscribirCarpeta(carpeta.string());
    // After the refusal the folder dialog opens again; cancelling it leads back to F_RED, which is
    // why a second ElegirTipo is queued.
    CancelarCarpeta();
    ElegirTipo(false);
    D().AnswerBox(rt::vbOK);  // the folder is refused
    D().AnswerBox(rt::vbNo);
    EsperarEscudo();
    ASSERT_TRUE(Arrancar());
    EXPECT_EQ(Cajas(), (Lista{"[DPX] La ruta indicada: " + carpeta.string() + " no es válida.", kPregunta}));
    EXPECT_EQ(p.Instalacion("TipoInstalacion"), "LOCAL");
    // The refused folder keeps just the file it had: no database was copied into it.
    EXPECT_EQ(Programa::Ficheros(carpeta), Lista{"QJ04RED.MDB"});
}

// A started program whose first run is done.
class Arrancado : public Escenario {
  protected:
    // PrimeraVez "N" is written before the start, so neither the installation dialogs nor the
    // question about the previous exercise appear. The information window still does, since it
    // belongs to the main window's first activation. The boxes are cleared so that a test sees
    // only its own.
    void SetUp() override {
        p.EscribirInstalacion("PrimeraVez", "N");
        EsperarEscudo();
        ASSERT_TRUE(Arrancar());
        D().Boxes()->Clear();
    }
    // Clicks "&Abrir" and returns the list window this click made: the loaded one not handed out
    // before. Without that memory a second call could return the first window again.
    ListaDeclarantes* Abrir() {
        D().Click(*Principal().Control("MnuDec", 1));
        for (ui::Form* f : ui::Forms())
            if (auto* l = dynamic_cast<ListaDeclarantes*>(f); l && l->Loaded() && !abiertas_.count(l)) {
                abiertas_.insert(l);
                return l;
            }
        D().Fail("the declarant list did not open");
    }
    // Pointers kept for comparison, never followed. A new window may get the address of one
    // already destroyed, so the set has to be emptied once its windows are closed.
    std::set<ListaDeclarantes*> abiertas_;
};

// The menus whose caption the screen definition "MDI" did not replace
// (they keep the window's own captions, which end in "_").
Lista SinTitulo(hq::forms::Mdi& mdi) {
    Lista sin;
    for (const auto& c : mdi.Controls()) {
        if (c->TypeName() != "Menu") continue;
        const std::string t = c->Caption();
        // Separators ("-") are left out. An empty caption counts as not replaced, and so does one
        // like "&Salir_", which still ends in the underscore.
        if (t != "-" && (t.empty() || t.back() == '_')) sin.push_back(c->DisplayName());
    }
    return sin;
}

// Changes the language with a list window open: menus, status bar and ticks follow at once, while
// the open window keeps the language it was given.
TEST_F(Arrancado, ElCambioDeIdiomaYLasVentanasAbiertas) {
    hq::forms::Mdi& mdi = Principal();
    EXPECT_EQ(SinTitulo(mdi), Lista{});
    ListaDeclarantes* antes = Abrir();
    EXPECT_EQ(antes->strIdioma.ToStr(), "C");
    EXPECT_TRUE(antes->Datos.Col()->Contains("DECLARANTE"));

    D().Click(*mdi.Control("mnuIdEus"));
    EXPECT_EQ(mdi.strIdioma(), "E");
    EXPECT_EQ(mdi.Control("MnuDeclarante")->Caption(), "Aito&rtzailea");
    EXPECT_EQ(mdi.Control("mnuRecuperarCopia")->Caption(), "Segurtasun-kopia &berreskuratu");
    EXPECT_EQ(Estado(mdi), "1.0 bertsioa");
    EXPECT_TRUE(mdi.Control("mnuIdEus")->Get("Checked").ToBool());
    EXPECT_FALSE(mdi.Control("mnuIdCas")->Get("Checked").ToBool());
    EXPECT_EQ(SinTitulo(mdi), Lista{});
    // The window already open keeps its language; the next one takes the new.
    EXPECT_EQ(antes->strIdioma.ToStr(), "C");
    EXPECT_EQ(Abrir()->strIdioma.ToStr(), "E");

    // Choosing the current language again changes nothing but the ticks.
    mdi.Control("MnuDeclarante")->SetCaption("sin cambiar");
    // "sin cambiar" is a marker: captioning the menus again would overwrite it. It survives a
    // second click on Basque and is replaced when Spanish is chosen.
    D().Click(*mdi.Control("mnuIdEus"));
    EXPECT_EQ(mdi.Control("MnuDeclarante")->Caption(), "sin cambiar");
    D().Click(*mdi.Control("mnuIdCas"));
    EXPECT_EQ(mdi.Control("MnuDeclarante")->Caption(), "D&eclarante");
    EXPECT_EQ(Estado(mdi), "Versión 1.0");
    EXPECT_EQ(Cajas(), Lista{});
    // Entries are written when a list window loads, so this shows two openings, the first in
    // Spanish and the second in Basque.
    EXPECT_EQ(ListaDeclarantes::Registro(), (Lista{"lista C", "lista E"}));
}

TEST_F(Arrancado, LaAyudaAbreLaPaginaDelIdioma) {
    // Created before the click, so that the page the menu opens can be read back from it. The
    // page's name carries the language letter: "E" leads to Normativa_E.HTML.
    shelltest::AbridorGrabado abridor(p.Raiz());
    D().Click(*Principal().Control("mnuIdEus"));
    D().Click(*Principal().Control("mnuAyInd"));
    EXPECT_EQ(fs::path(abridor.Abierto()), p.programa / "_html" / "Normativa_E.HTML");
    EXPECT_EQ(Cajas(), Lista{});
}

TEST_F(Arrancado, LasConsultasYElDeclaranteNuevo) {
    D().ExpectModal("F_ATTCON", [](ui::qt::Form& f) {
        EXPECT_EQ(f.CaptionText(), "Kontsultarako bideak");
        // The telephone of the consultation service, message "CON" 3.
        EXPECT_EQ(f.Control("LblDat", 2)->Caption(), hq::HQ036_MAIN::strObtenerMensaje("CON", 3, "E"));
        D().Close(f);
    });
    // The language is switched before the dialog is opened, which is why the handler expects the
    // Basque caption and the telephone text for "E".
    D().Click(*Principal().Control("mnuIdEus"));
    D().Click(*Principal().Control("mnuAyCons"));
    // Also proves that the handler ran; its checks would otherwise have been skipped unnoticed.
    EXPECT_EQ(D().PendingModals(), 0u);
    // "&Abrir" hands the declarant list a new declarant with its defaults.
    ListaDeclarantes* lista = Abrir();
    // Datos is a collection that holds the declarant as a collection of its own under
    // "DECLARANTE". The new declarant already has a "NIF" entry, but an empty one.
    const rt::CollectionPtr declarante = lista->Datos.Col()->Col("DECLARANTE");
    EXPECT_TRUE(declarante->Contains("NIF"));
    EXPECT_EQ(declarante->Item("NIF").ToStr(), "");
    EXPECT_EQ(Cajas(), Lista{});
}

TEST_F(Arrancado, UnaCopiaDeSeguridadDesdeElMenu) {
    // Accepts the save dialog with the file name it proposes.
    D().ExpectModal("F_GUARDAR", [](ui::qt::Form& f) { D().Click(D().Find(f, "cmd", 0)); });
    D().Click(*Principal().Control("mnuHacerCopia"));
    EXPECT_EQ(D().PendingModals(), 0u);
    const auto cajas = D().Boxes()->Boxes();
    ASSERT_EQ(cajas.size(), 1u) << ::testing::PrintToString(Cajas());
    EXPECT_EQ(cajas[0].title, "Arneliako Kontseilua - Modelo 037");
    // The box reads message "PAN" 7, a space and the archive's path. Finding this text at position
    // 0 makes it the prefix, and what follows is the path to look for on disk.
    const std::string hecha = hq::HQ036_MAIN::strObtenerMensaje("PAN", 7, "C") + " ";
    ASSERT_EQ(cajas[0].prompt.rfind(hecha, 0), 0u) << cajas[0].prompt;
    const std::string archivo = cajas[0].prompt.substr(hecha.size());
    EXPECT_TRUE(fs::exists(rt::HostPath(archivo))) << archivo;
    EXPECT_EQ(rt::HostPath(archivo).extension(), ".DPX");
    // Back to normal work.
    EXPECT_NE(hq::VarGlobal::objBDEscritura->Dtb(), nullptr);
    EXPECT_TRUE(hq::VarGlobal::objGestorRed->booConectado());
}

// The save dialog's name is the declarations database itself (a link of
// it named as an archive): one box says why, the database stays as it was.
TEST_F(Arrancado, LaCopiaDeSeguridadNoSeGuardaSobreLaBase) {
    // A hard link gives one file two names, so the chosen path differs from the database's
    // although both lead to the same data. Comparing names alone would not notice it.
    fs::create_hard_link(p.Ruta("HQ036W04.MDB"), p.programa / "Datos.DPX");
    const std::string base = dpx::test::ReadBytes(p.Ruta("HQ036W04.MDB"));
    D().ExpectModal("F_GUARDAR", [](ui::qt::Form& f) {
        ui::Control& nombre = D().Find(f, "txtArchivo");
        // The proposed name is removed first, because typing adds to the text already there.
        // "Datos" has no extension; the refusal below names "Datos.DPX".
        nombre.SetText("");
        D().Type(nombre, "Datos");
        D().Click(D().Find(f, "cmd", 0));
    });
    D().Click(*Principal().Control("mnuHacerCopia"));
    EXPECT_EQ(D().PendingModals(), 0u);
    const Lista cajas = Cajas();
    ASSERT_EQ(cajas.size(), 1u) << ::testing::PrintToString(cajas);
    const std::string negativa =
        "[DPX] No se puede guardar la copia de seguridad sobre un fichero del programa: ";
    EXPECT_EQ(cajas[0].rfind(negativa, 0), 0u) << cajas[0];
    EXPECT_EQ(rt::HostPath(cajas[0].substr(negativa.size())), p.programa / "Datos.DPX");
    EXPECT_EQ(dpx::test::ReadBytes(p.Ruta("HQ036W04.MDB")), base);
    // Still two names for one file: had the backup deleted or replaced either of them, the count
    // would have dropped to 1, even with the database's bytes unchanged.
    EXPECT_EQ(fs::hard_link_count(p.programa / "Datos.DPX"), 2u);
    EXPECT_NE(hq::VarGlobal::objBDEscritura->Dtb(), nullptr);
}

TEST_F(Arrancado, LaCopiaDeSeguridadConOtraCopiaEnMarcha) {
    // A second copy of the program on the same folder, lock database and users folder, alive until
    // the test ends. The backup must then stop with message "PAN" 6 before its save dialog, for
    // which no handler is queued.
    redtest::Copia otra(p.programa.string(), p.Ruta("QJ04RED.MDB"), p.Ruta("_Usuarios"), true);
    D().Click(*Principal().Control("mnuHacerCopia"));
    EXPECT_EQ(Cajas(), Lista{"[Arneliako Kontseilua - Modelo 037] " +
                             hq::HQ036_MAIN::strObtenerMensaje("PAN", 6, "C")});
    EXPECT_NE(hq::VarGlobal::objBDEscritura->Dtb(), nullptr);
}

// Runs the close twice, once by the window's close box and once by the menu. In both cases the
// child windows must unload while the managers still exist.
TEST_F(Arrancado, AlCerrarLasHijasSeDescarganAntesQueLosGestores) {
    for (const bool porMenu : {false, true}) {
        SCOPED_TRACE(porMenu ? "Salir" : "el cuadro de cierre");
        // SetUp started the program for the first round only, and that round closed it, so the
        // second starts it again.
        if (porMenu) {
            p.EscribirInstalacion("PrimeraVez", "N");
            EsperarEscudo();
            ASSERT_TRUE(Arrancar());
        }
        ListaDeclarantes::Registro().clear();
        // The windows of the previous round are gone and their addresses may be reused; stale
        // entries could make Abrir pass over a new window.
        abiertas_.clear();
        Abrir();
        Abrir();
        // Read before the close, because objGestorRed no longer exists afterwards and the name is
        // needed to check that the user's file is gone.
        const std::string usuario = hq::VarGlobal::objGestorRed->strUsuario();
        ASSERT_TRUE(fs::exists(p.programa / "_Usuarios" / usuario));
        hq::forms::Mdi& mdi = Principal();
        // Kept for the checks: nothing else holds the window once it unloaded.
        const auto retenida = mdi.shared_from_this();
        if (porMenu)
            D().Click(*mdi.Control("MnuDec", 3));
        else
            D().Close(mdi);
        EXPECT_FALSE(mdi.Loaded());
        // Both loads come first, then both unloads, each of which still found objGestorRed and
        // objBDEscritura.
        EXPECT_EQ(ListaDeclarantes::Registro(),
                  (Lista{"lista C", "lista C", "descargada con gestores", "descargada con gestores"}));
        EXPECT_EQ(hq::Mdi(), nullptr);
        EXPECT_EQ(hq::VarGlobal::objGestorRed, nullptr);
        EXPECT_EQ(hq::VarGlobal::objBDEscritura, nullptr);
        EXPECT_FALSE(fs::exists(p.programa / "_Usuarios" / usuario));
        // Lets events left over from the close run out before the next round starts a program.
        D().Settle();
    }
}

}  // namespace
