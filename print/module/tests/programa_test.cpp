// The program QJM03604 installed at MODIMP/QJM03604 and run as a separate
// process, as the main program starts it: its exit status, what it writes
// to the standard error stream, the print error file, the support copies,
// the object dumps, the draw log of its printing and its temporary folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "apoyo.h"
#include "installer.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"

extern char** environ;

namespace qjmtest {
namespace {

struct Proceso {
    int salida = -1;
    std::string errores;  // the standard error stream
};

// Runs the installed program with one argument and the settings given.
Proceso Lanzar(const std::string& argumento, const std::vector<std::string>& ajustes) {
    static const bool instalado = [] {
        install::InstallPrograms(std::string(DPX_BINARY_DIR) + "/bin", LaInstalacion().carpeta.string());
        return true;
    }();
    EXPECT_TRUE(instalado);
    dpx::test::TempDir dir;
    const std::string salidaErrores = dir.file("stderr.txt");
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 2, salidaErrores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> entorno;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DPX_", 0) != 0) entorno.emplace_back(*e);
    entorno.insert(entorno.end(), ajustes.begin(), ajustes.end());
    std::vector<char*> envp;
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string programa = LaInstalacion().Modulo("QJM03604");
    std::vector<std::string> argumentos = {programa, argumento};
    std::vector<char*> argv = {argumentos[0].data(), argumentos[1].data(), nullptr};
    pid_t pid = 0;
    Proceso p;
    EXPECT_EQ(posix_spawn(&pid, programa.c_str(), &acciones, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&acciones);
    int estado = 0;
    EXPECT_EQ(waitpid(pid, &estado, 0), pid);
    if (WIFEXITED(estado)) p.salida = WEXITSTATUS(estado);
    p.errores = dpx::test::ReadBytes(salidaErrores);
    return p;
}

TEST(Programa, ImprimeTresDeclaracionesSinUnaSolaCaja) {
    Registros r;
    Trabajo t;
    std::vector<std::string> lineas = Completa036(r);
    for (const auto& l : Simple036(r)) lineas.push_back(l);
    for (const auto& l : Una037(r)) lineas.push_back(l);
    t.EscribirDatos(lineas);
    t.EscribirParametros();
    dpx::test::TempDir temporales;
    const std::string registro = t.dir().file("impresion.log");
    const Proceso p = Lanzar(t.Parametros(), {"DPX_CONSOLA=1", "DPX_TEMP=" + temporales.str(),
                                              "DPX_IMPRESION_REGISTRO=" + registro});
    EXPECT_EQ(p.salida, 0);
    EXPECT_EQ(p.errores, "");

    const auto entradas = LeerErrores(t.Errores());
    EXPECT_EQ(Codigos(entradas), (std::vector<std::string>{"094 MEN", "098 MEN", "098 MEN", "098 MEN"}));
    ASSERT_EQ(entradas.size(), 4u);
    EXPECT_EQ(entradas[0].referencia, "----------");
    EXPECT_EQ(entradas[1].referencia, "COMPLETA");
    EXPECT_EQ(entradas[3].referencia, "UNA037");

    const Instalacion& i = LaInstalacion();
    EXPECT_EQ(dpx::test::ReadBytes(i.Modulo("DPXPAR.TXT")), dpx::test::ReadBytes(t.Parametros()));
    EXPECT_EQ(dpx::test::ReadBytes(i.Modulo("DPXDAT.TXT")), dpx::test::ReadBytes(t.Datos()));
    EXPECT_EQ(dpx::test::ReadBytes(i.Modulo("DPXERR.TXT")), dpx::test::ReadBytes(t.Errores()));
    for (int n = 1; n <= 7; ++n) EXPECT_TRUE(rt::FileExists(i.Modulo("_TMP/DPX_SOCIO_" + std::to_string(n) + ".TXT")));
    // The last payload built, that of the 037: its two records.
    EXPECT_EQ(LineasDe(rt::ReadAllText(i.Modulo("DPXPDF.TXT"), rt::CodePage::Cp850)).size(), 2u);
    // Payload, compressed copy and bitmaps are gone.
    EXPECT_TRUE(fs::is_empty(temporales.path()));

    // Five print documents: two copies of each 036, one of the 037.
    const std::vector<std::string> dibujo = rt::ReadAllLines(registro, rt::CodePage::Utf8);
    EXPECT_EQ(std::count(dibujo.begin(), dibujo.end(), "FinalizarDocumento"), 5);
    ASSERT_FALSE(dibujo.empty());
    EXPECT_EQ(rt::HostPath(rt::Mid(dibujo[0], 8)), i.modulo / "_prn" / "DEF_IMP.TXT");
    EXPECT_NE(std::find_if(dibujo.begin(), dibujo.end(),
                           [](const std::string& l) {
                               return l.rfind("ImprimirPagina 3701 \"Modelo 037 - Ejemplar para el interesado nº1\"", 0) == 0;
                           }),
              dibujo.end());
}

TEST(Programa, FallosDelArranqueEnElFlujoDeErrores) {
    Registros r;
    const struct {
        const char* nombre;
        std::map<std::string, std::string> parametros;
        bool conImpresora;
        std::vector<std::string> cajas;
        bool ficheroErrores;
    } casos[] = {
        {"falta un parámetro obligatorio",
         {{"FICHERODATOS", "\x01"}},
         true,
         {"[Fichero INI] Error en Fichero de Parámetros. Se espera un valor en la entrada 'FICHERODATOS' de la "
          "sección 'Parametros'",
          "[Inicializar Objetos] Error en la inicialización de objetos"},
         true},
        {"sin procesador de impresión",
         {},
         false,
         {"[Inicializando Aplicación] Cargando definición de impresos ...\r\n" + rt::ErrorDescription(91),
          "[Inicializar Objetos] Error en la inicialización de objetos"},
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Trabajo t;
        t.EscribirDatos(Simple036(r));
        t.EscribirParametros(c.parametros);
        dpx::test::WriteBytes(t.Errores(), "previo\r\n");
        std::vector<std::string> ajustes = {"DPX_CONSOLA=1", "DPX_TEMP=" + t.dir().str()};
        if (c.conImpresora) ajustes.push_back("DPX_IMPRESION_REGISTRO=" + t.dir().file("impresion.log"));
        const Proceso p = Lanzar(t.Parametros(), ajustes);
        EXPECT_EQ(p.salida, 1);
        // One box a line: "[title] text".
        std::string cajas;
        for (const auto& caja : c.cajas) cajas += caja + "\n";
        EXPECT_EQ(p.errores, cajas);
        // No error file is written by a start-up that fails: the one of an
        // earlier run stays when the error formats were not reached.
        EXPECT_EQ(rt::FileExists(t.Errores()), c.ficheroErrores);
    }
}

}  // namespace
}  // namespace qjmtest

namespace qjmtest {
namespace {

TEST(Programa, SinLineaDeComandosTerminaSinHacerNada) {
    // The parameter dialog answers as cancelled: nothing is read, copied,
    // deleted or written, and no box is shown.
    auto ficheros = [] {
        std::vector<std::string> v;
        for (const auto& f : fs::recursive_directory_iterator(LaInstalacion().modulo))
            if (f.is_regular_file()) v.push_back(f.path().string() + " " + std::to_string(fs::file_size(f.path())));
        std::sort(v.begin(), v.end());
        return v;
    };
    Lanzar("", {"DPX_CONSOLA=1"});
    const auto antes = ficheros();
    const Proceso p = Lanzar("", {"DPX_CONSOLA=1", "DPX_IMPRESION_REGISTRO=" + LaInstalacion().Modulo("impresion.log")});
    EXPECT_EQ(p.salida, 0);
    EXPECT_EQ(p.errores, "");
    EXPECT_EQ(ficheros(), antes);
}

}  // namespace
}  // namespace qjmtest
