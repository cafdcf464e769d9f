// The start-up of the main program on a real installation: first runs local
// and on a network, a later workstation, the failures, and the debug switch.
#include <gtest/gtest.h>

#include "CopiaRed.h"
#include "ProgramaPrueba.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval/clsGestorValidar037.h"
#include "hq/B_Degub.h"
#include "hq/HQ036_MAIN.h"
#include "hq/VarGlobal.h"
#include "hq/clsGestorRed.h"
#include "rt/msgbox.h"

namespace {

using shelltest::Cajas;
using shelltest::Programa;
using Lista = std::vector<std::string>;
namespace fs = std::filesystem;

// The closing message of a start that fails. A box that gives the particular reason comes before
// it.
const std::string kFallo = "No se pudo iniciar correctamente la carga de la aplicación 'Doreduvadav Edovar-2004'.";

// Writes the calls made to the start window into a list owned by the test, in the order they
// arrive. Progress messages go in as they are and the other calls under their method name, so the
// list can be compared whole with kInicio. The list is held by reference and must outlive the
// window.
class InicioGuionado : public hq::PantallaInicio {
  public:
    explicit InicioGuionado(Lista& l) : l_(l) {}
    void strAplicacion(const std::string& a) override { l_.push_back("strAplicacion " + a); }
    void strEjercicio(const std::string& e) override { l_.push_back("strEjercicio " + e); }
    void Mostrar() override { l_.push_back("Mostrar"); }
    void strMensaje(const std::string& m) override { l_.push_back(m); }
    void Descargar() override { l_.push_back("Descargar"); }

  private:
    Lista& l_;
};

// The program with a recording start window and a main window that only
// counts how often it was shown.
class Arranque : public ::testing::Test {
  protected:
    Arranque() { Instalar(p); }
    // Makes the given program the one that the start-up talks to. The factories write to the
    // fixture's own inicio and principal whichever program is installed, so a test that installs a
    // second one has to clear them itself if it wants to check them again. The boxes are cleared
    // here.
    void Instalar(Programa& programa) {
        hq::FabricasVentanas f;
        f.pantallaInicio = [this] { return std::make_unique<InicioGuionado>(inicio); };
        f.ventanaPrincipal = [this] {
            ++principal;
            return true;
        };
        programa.InstalarGuion(std::move(f));
        dpx::test::Boxes()->Clear();
    }
    // There is one file for each running copy, so an empty list means that no copy is registered
    // in that folder.
    static Lista Usuarios(const fs::path& trabajo) { return Programa::Ficheros(trabajo / "_Usuarios"); }

    Programa p;
    Lista inicio;
    int principal = 0;
};

// The complete sequence of a start that succeeds. It is compared in order, so a step that is
// added, moved or renamed in the start-up has to be changed here too.
const Lista kInicio{"strAplicacion Doreduvadav Edovar\r\n\r\nModelos 036/037\r\n",
                    "strEjercicio 2004",
                    "Mostrar",
                    "Abriendo base de datos de lectura",
                    "Abriendo base de datos de escritura",
                    "Abriendo el Interfaz de Red ...",
                    "Cargando el gestor de mensajes",
                    "Cargando el gestor de pantallas",
                    "Cargando el gestor de objetos",
                    "Cargando el gestor de ficheros",
                    "Cargando el gestor de validaciones",
                    "Cargando el gestor de conexiones SQL",
                    "Descargar"};

TEST_F(Arranque, PrimeraEjecucionLocal) {
    // false stands for a local installation and true for a network one. No answer is queued for
    // the question about the previous exercise, yet the search window opens, and the nullopt below
    // cancels it.
    p.guion.tipos = {false};
    p.guion.buscadas = {std::nullopt};
    ASSERT_TRUE(hq::HQ036_MAIN::Main("")) << ::testing::PrintToString(Cajas());
    EXPECT_EQ(principal, 1);
    EXPECT_EQ(inicio, kInicio);
    // No previous program was found: the question, once, after both passes.
    EXPECT_EQ(Cajas(), (Lista{"[Arneliako Kontseilua] No se ha encontrado la instalación del programa del ejercicio "
                              "anterior.\r\n¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?"}));
    EXPECT_EQ(p.guion.mostrados, (Lista{"F_RED", "F_BUSCAR_BD Modelo 037 C:\\DPX\\MOD_037\\2003\\HQ036_BDE.MDB"}));
    // One program INI file, the first run done.
    EXPECT_EQ(p.FicherosIni(), Lista{"HQ03604.INI"});
    EXPECT_EQ(p.Instalacion("PrimeraVez"), "N");
    EXPECT_EQ(p.Instalacion("TipoInstalacion"), "LOCAL");
    // A local installation works in the program folder itself, so the databases and the users
    // folder are there as well.
    EXPECT_EQ(hq::VarGlobal::strRutaTrabajo, p.programa.string());
    EXPECT_FALSE(hq::VarGlobal::booModoDepuracion);
    for (const char* lista : {"SIGLAS", "PROVINCIAS", "MESES", "PAISES", "EPIGRAFES", "ERRORES"})
        EXPECT_TRUE(hq::VarGlobal::colListas->Contains(lista)) << lista;
    for (const char* tabla : {"KTI_036", "KTO_036", "KTP_036", "EPIGRAFES"})
        EXPECT_TRUE(hq::VarGlobal::objGestorValidar036->colTablas()->Contains(tabla)) << tabla;
    for (const char* tabla : {"KTI_037", "KTO_037", "EPIGRAFES"})
        EXPECT_TRUE(hq::VarGlobal::objGestorValidar037->colTablas()->Contains(tabla)) << tabla;
    EXPECT_EQ(Usuarios(p.programa), Lista{"Usuario_0001.TXT"});
    // The user file lasts as long as the managers do. Releasing them removes it, and leaves the
    // next start to build them anew as a fresh run would.
    hq::HQ036_MAIN::LiberarGestores();
    EXPECT_EQ(Usuarios(p.programa), Lista{});

    // The next start asks nothing and imports nothing.
    inicio.clear();
    // The script gets no new answers for this start: with the first run done, no window may open
    // to ask for one.
    p.guion.mostrados.clear();
    dpx::test::Boxes()->Clear();
    ASSERT_TRUE(hq::HQ036_MAIN::Main(""));
    EXPECT_EQ(p.guion.mostrados, Lista{});
    EXPECT_EQ(Cajas(), Lista{});
    EXPECT_EQ(p.FicherosIni(), Lista{"HQ03604.INI"});
}

TEST_F(Arranque, UnaImportacionFallidaSeOfreceEnElSiguienteInicio) {
    const fs::path bd =
        p.InstalarAnterior("QJ03V2", p.Raiz() / "MOD_036" / "2003", Programa::AnteriorConNombreLargo());
    // Counts rows in the destination database, not in the source.
    const auto contar = [&](const char* tabla) {
        return Programa::Filas(p.Ruta("HQ036W04.MDB"), std::string("SELECT COUNT(*) FROM [") + tabla + "]");
    };
    p.guion.tipos = {false};
    // An import that fails does not make the start fail: the program opens, and only the end of
    // the first run is held back.
    ASSERT_TRUE(hq::HQ036_MAIN::Main("")) << ::testing::PrintToString(Cajas());
    // The failure's box alone: a database was found, the second pass asks
    // for none.
    const auto cajas = dpx::test::Boxes()->Boxes();
    ASSERT_EQ(cajas.size(), 1u) << ::testing::PrintToString(Cajas());
    EXPECT_EQ(cajas[0].title, "Recuperar Datos Ejercicio Anterior");
    EXPECT_EQ(p.guion.mostrados, (Lista{"F_RED"}));
    EXPECT_EQ(contar("PERSONAS"), 0);
    EXPECT_EQ(contar("DECLARANTES"), 0);
    // The first run is not over.
    EXPECT_NE(p.Instalacion("PrimeraVez"), "N");
    // Ends this run before the source is repaired, so that the second call to Main stands for a
    // later start.
    hq::HQ036_MAIN::LiberarGestores();

    auto fuente = db::OpenDatabase(bd.string());
    fuente->Execute("UPDATE [PERSONAS] SET [NOM] = 'ARANA LASA, JON' WHERE [NIF] = '33333333P'");
    fuente->Close();
    dpx::test::Boxes()->Clear();
    // The first run was not marked as done, so the installation window asks for the type again and
    // needs another answer.
    p.guion.tipos = {false};
    ASSERT_TRUE(hq::HQ036_MAIN::Main("")) << ::testing::PrintToString(Cajas());
    EXPECT_EQ(Cajas(), Lista{});
    // All of the source's rows arrive, the repaired 33333333P among them. A partial copy left by
    // the failed start would already have shown in the zero counts above.
    EXPECT_EQ(contar("PERSONAS"), 4);
    EXPECT_EQ(contar("DECLARANTES"), 3);
    EXPECT_EQ(p.Instalacion("PrimeraVez"), "N");
}

TEST_F(Arranque, PrimeraEjecucionEnRedYOtroPuesto) {
    const fs::path compartida = p.Raiz() / "Datos Compartidos";
    p.guion.tipos = {true};
    // The path is given with a final slash, and the INI file must hold it without one. The folder
    // is not created here; the start-up has to do it.
    p.guion.rutas = {compartida.string() + "/"};
    p.guion.buscadas = {std::nullopt};
    ASSERT_TRUE(hq::HQ036_MAIN::Main("")) << ::testing::PrintToString(Cajas());
    EXPECT_EQ(p.Instalacion("TipoInstalacion"), "RED");
    EXPECT_EQ(p.Instalacion("CarpetaRed"), compartida.string());
    EXPECT_EQ(p.Instalacion("PrimeraVez"), "N");
    EXPECT_EQ(hq::VarGlobal::strRutaTrabajo, compartida.string());
    Lista enCompartida = Programa::Ficheros(compartida);
    std::erase_if(enCompartida, [](const std::string& f) { return f.ends_with(".ldb"); });  // the databases' locks
    // A shared folder holds the working database, the lock database and the users folder, and
    // nothing else of the program.
    EXPECT_EQ(enCompartida, (Lista{"HQ036W04.MDB", "QJ04RED.MDB", "_Usuarios"}));
    EXPECT_EQ(Usuarios(compartida), Lista{"Usuario_0001.TXT"});
    // The first workstation asked for the previous exercise's data.
    EXPECT_EQ(Cajas().size(), 1u);

    // A second workstation, with a program folder of its own, joins the
    // shared folder: nothing is copied, nothing imported, nobody asked.
    hq::HQ036_MAIN::LiberarGestores();
    // Read once the first workstation has released its managers, so that the comparison after the
    // second start covers only what that start does.
    const std::string antes = dpx::test::ReadBytes(compartida / "HQ036W04.MDB");
    Programa otro;
    // Besides switching to the second program this clears the boxes, so the empty list checked
    // below refers to the second workstation alone.
    Instalar(otro);
    otro.guion.tipos = {true};
    otro.guion.rutas = {compartida.string()};
    ASSERT_TRUE(hq::HQ036_MAIN::Main("")) << ::testing::PrintToString(Cajas());
    EXPECT_EQ(otro.guion.mostrados, (Lista{"F_RED", "F_RUTA_BD"}));
    EXPECT_EQ(Cajas(), Lista{});
    EXPECT_EQ(otro.Instalacion("TipoInstalacion"), "RED");
    EXPECT_EQ(otro.Instalacion("PrimeraVez"), "N");
    EXPECT_EQ(dpx::test::ReadBytes(compartida / "HQ036W04.MDB"), antes);
    // The first workstation gave its number back when it was released, so the second one takes
    // 0001 again and not 0002.
    EXPECT_EQ(Usuarios(compartida), Lista{"Usuario_0001.TXT"});
}

TEST_F(Arranque, LosFallosTerminanSinVentanaNiFicheroDeUsuario) {
    // preparar damages the installation in one place, and respuestas are the answers for the boxes
    // this brings up. conInicio tells whether the start window had been shown by then; if it had,
    // it must also have been closed.
    struct Caso {
        const char* nombre;
        std::function<void(Programa&)> preparar;
        std::vector<int> respuestas;
        Lista cajasAntes;  // the boxes before the failure message (titles only)
        bool conInicio;
    } casos[] = {
        {"la instalación falla",
         [](Programa& p) {
             // Marking the first run as pending sends the start through the installation, and
             // without window factories that cannot be completed. It fails before the start window
             // appears.
             p.EscribirInstalacion("PrimeraVez", "S");
             hq::Ventanas::Establecer({});
         },
         {}, {"Completar Instalacion"}, false},
        {"falta la base de datos de referencia", [](Programa& p) { fs::remove(p.programa / "HQ036R04.MDB"); },
         {rt::vbCancel}, {"Base de Datos"}, true},
        {"falta una tabla de relaciones",
         [](Programa& p) { fs::remove(p.programa / "_TAB" / "PAN_036.TAB"); }, {}, {"Carga Tabla Relaciones"}, true},
        {"falta una tabla de una lista de códigos",
         [](Programa& p) {
             auto d = db::OpenDatabase(p.Ruta("HQ036R04.MDB"), true, false);
             d->Execute("DROP TABLE [LISTA_MESES]");
             d->Close();
         },
         {}, {"Consulta SQL"}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case damages files or tables, so it gets a program of its own instead of the
        // fixture's, which would carry the damage on to the next case.
        Programa q;
        Instalar(q);
        inicio.clear();
        principal = 0;
        // With the first run marked as done, the start skips the installation and reaches the step
        // that the case has broken. This has to come before preparar, because the first case sets
        // the value back.
        q.EscribirInstalacion("PrimeraVez", "N");
        c.preparar(q);
        // Read after preparar, since the value to be preserved is the one that the failed start
        // finds: "S" in the first case and "N" in the others.
        const std::string primeraVez = q.Instalacion("PrimeraVez");
        for (int r : c.respuestas) dpx::test::Boxes()->QueueAnswer(r);
        EXPECT_FALSE(hq::HQ036_MAIN::Main(""));
        const auto cajas = dpx::test::Boxes()->Boxes();
        ASSERT_FALSE(cajas.empty());
        EXPECT_EQ(cajas.back().prompt, kFallo);
        EXPECT_EQ(cajas.back().title, "Arneliako Kontseilua");
        EXPECT_EQ(cajas.back().Icon(), rt::vbCritical);
        Lista titulos;
        // Leaves out the last box, the general message checked just above. With two boxes only the
        // title at index 0 is collected.
        for (size_t i = 0; i + 1 < cajas.size(); ++i) titulos.push_back(cajas[i].title);
        EXPECT_EQ(titulos, c.cajasAntes) << ::testing::PrintToString(Cajas());
        EXPECT_EQ(principal, 0);
        EXPECT_EQ(!inicio.empty(), c.conInicio);
        if (c.conInicio) {
            EXPECT_EQ(inicio.back(), "Descargar");
        }
        EXPECT_EQ(Usuarios(q.programa), Lista{});
        // A failed start must also drop what it had already opened, so neither the network manager
        // nor the writing database may remain in the globals.
        EXPECT_EQ(hq::VarGlobal::objGestorRed, nullptr);
        EXPECT_EQ(hq::VarGlobal::objBDEscritura, nullptr);
        // A failed start does not end the first run.
        EXPECT_EQ(q.Instalacion("PrimeraVez"), primeraVez);
    }
}

TEST_F(Arranque, LaBaseDeBloqueosEnUsoExclusivoPorOtraCopia) {
    p.EscribirInstalacion("PrimeraVez", "N");
    // The other copy is a process of its own that uses the same lock database and users folder, so
    // it competes with this one just as a second running program would.
    redtest::Copia otra(p.programa.string(), p.Ruta("QJ04RED.MDB"), (p.programa / "_Usuarios").string(), false);
    ASSERT_EQ(otra.Orden("EXCLUSIVO"), "OK");
    EXPECT_FALSE(hq::HQ036_MAIN::Main(""));
    EXPECT_EQ(Cajas(), (Lista{"[Arneliako Kontseilua] El programa está bloqueado por otro usuario.",
                              "[Arneliako Kontseilua] " + kFallo}));
    EXPECT_EQ(principal, 0);
    // Only the other copy's user file is left.
    EXPECT_EQ(Usuarios(p.programa), Lista{otra.Id()});
    otra.Salir();
    // The same start succeeds once the other copy has gone, so the failed attempt left nothing
    // behind that blocks a later one.
    EXPECT_TRUE(hq::HQ036_MAIN::Main(""));
}

// Both validators hold the same activity-code catalogue; a damaged one still
// shows its box for each of them, and the start-up goes on.
TEST_F(Arranque, ElCatalogoDeEpigrafesDeLosDosValidadores) {
    p.EscribirInstalacion("PrimeraVez", "N");
    ASSERT_TRUE(hq::HQ036_MAIN::Main(""));
    const auto catalogo036 = hq::VarGlobal::objGestorValidar036->colTablas()->Col("EPIGRAFES");
    const auto catalogo037 = hq::VarGlobal::objGestorValidar037->colTablas()->Col("EPIGRAFES");
    // Two empty catalogues would also have equal counts, so the comparison below needs this check
    // to mean anything.
    ASSERT_GT(catalogo036->Count(), 0);
    ASSERT_EQ(catalogo037->Count(), catalogo036->Count());
    EXPECT_EQ(catalogo037->Col("SEC_1")->Col("LISTA")->Count(),
              catalogo036->Col("SEC_1")->Col("LISTA")->Count());
    // The managers hold the catalogue already loaded. They are released so that the next start
    // reads the table again and meets the row added below.
    hq::HQ036_MAIN::LiberarGestores();

    // An activity code ahead of every section heading belongs to no section.
    auto d = db::OpenDatabase(p.Ruta("HQ036R04.MDB"), true, false);
    d->Execute("INSERT INTO [LISTA_EPIGRAFES] ([CODIGO], [TXT_CAS]) VALUES ('000001', 'SIN SECCIÓN')");
    d->Close();
    dpx::test::Boxes()->Clear();
    ASSERT_TRUE(hq::HQ036_MAIN::Main(""));
    Lista titulos;
    for (const auto& caja : dpx::test::Boxes()->Boxes()) titulos.push_back(caja.title);
    // One box for each validator, two in all: the second one may not pass over the damage because
    // the first has already reported it.
    EXPECT_EQ(titulos, (Lista{"Almacenar epígrafes", "Almacenar epígrafes"}));
    EXPECT_EQ(hq::VarGlobal::objGestorValidar037->colTablas()->Col("EPIGRAFES")->Count(),
              hq::VarGlobal::objGestorValidar036->colTablas()->Col("EPIGRAFES")->Count());
}

TEST_F(Arranque, LaPalabraDebugEnLaLineaDeOrdenes) {
    // The word is found in upper or lower case and anywhere in the line, even inside another word,
    // as "NODEBUGGING" shows.
    const struct {
        const char* linea;
        bool depuracion;
    } casos[] = {{"", false}, {"debug", true}, {" /Debug ", true}, {"NODEBUGGING", true}, {"DEPURAR", false}};
    hq::Ventanas::Establecer({});  // the start-up ends at the installation
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        // The flag starts as the opposite of what is expected, so the check passes only if Main
        // itself sets it. For the empty line it is true beforehand and must end as false.
        hq::VarGlobal::booModoDepuracion = !c.depuracion;
        EXPECT_FALSE(hq::HQ036_MAIN::Main(c.linea));
        EXPECT_EQ(hq::VarGlobal::booModoDepuracion, c.depuracion);
    }
    // Debug mode is global and outlives the test, so it is switched off explicitly, whatever the
    // last case in the list leaves.
    hq::B_Degub::ActivarDepuracion(false);
}

}  // namespace
