// What killed operations leave beside the files they write: every name the
// work files take, old and new, of a process of this computer that has
// ended goes; a running process's, another computer's, and anything that is
// not a regular file stay.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "Restos.h"
#include "rt/files.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// A process number that was in use and is no more; `p_Hijo` runs in it
// first.
pid_t ProcesoTerminado(const std::function<void()>& p_Hijo = {}) {
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        if (p_Hijo) p_Hijo();
        ::_exit(0);
    }
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    return hijo;
}

TEST(Restos, SeQuitanLosDeProcesosTerminadosDeEsteEquipo) {
    dpx::test::TempDir dir;
    const std::string equipo = gescs::detail::strEtiquetaEquipo();
    const std::string otroEquipo = equipo == "0000ABCD" ? "0000ABCE" : "0000ABCD";
    // Every form a work file's name takes, for a process and a computer.
    const struct {
        const char* forma;
        std::function<std::string(const std::string&, const std::string&)> nombre;
    } formas[] = {
        {"intermediate file", [](auto p, auto e) { return "HQ036W04.~DPX" + p + "_1_" + e; }},
        {"intermediate file of an archive", [](auto p, auto e) { return "Copia 036.~DPX" + p + "_2_" + e; }},
        {"hidden staging file",
         [](auto p, auto e) { return ".HQ036W04.MDB.~DPX" + p + "_3000123_" + e + ".tmp"; }},
        {"hidden staging file of an intermediate file",
         [](auto p, auto e) {
             return ".HQ036W04.~DPX" + p + "_4_" + e + ".~DPX" + p + "_5000321_" + e + ".tmp";
         }},
        {"older staging file of an intermediate file",
         [](auto p, auto e) { return ".HQ036W04.~DPX" + p + "_6_" + e + "." + p + ".7123456.tmp"; }},
    };
    const std::string muerto = std::to_string(ProcesoTerminado());
    const std::string vivo = std::to_string(::getppid());
    std::vector<std::string> quitados, quedan;
    for (const auto& f : formas) {
        quitados.push_back(f.nombre(muerto, equipo));
        quedan.push_back(f.nombre(vivo, equipo));
        quedan.push_back(f.nombre(muerto, otroEquipo));
    }
    // The older intermediate files, without the computer, count as this
    // computer's.
    quitados.push_back("HQ036W04.~DPX" + muerto + "_9");
    quedan.push_back("HQ036W04.~DPX" + vivo + "_9");
    quedan.push_back("notas.~DPX.txt");
    quedan.push_back(".~DPX" + muerto + "_10_" + equipo);
    // Names made by the system itself in a process that has ended, one of
    // them cut to fit.
    std::vector<std::string> hechos;
    {
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        ProcesoTerminado([&] {
            const std::string nombres = rt::WorkFileName("HQ036W04", 11) + "\n" +
                                        rt::WorkFileName(std::string(300, 'y') + ".DPX", 12) + "\n";
            (void)!::write(tubo[1], nombres.data(), nombres.size());
        });
        ::close(tubo[1]);
        char bytes[1024];
        std::string nombres;
        for (ssize_t n; (n = ::read(tubo[0], bytes, sizeof bytes)) > 0;)
            nombres.append(bytes, static_cast<size_t>(n));
        ::close(tubo[0]);
        for (size_t desde = 0, hasta; (hasta = nombres.find('\n', desde)) != std::string::npos;
             desde = hasta + 1)
            hechos.push_back(nombres.substr(desde, hasta - desde));
        ASSERT_EQ(hechos.size(), 2u);
        quitados.insert(quitados.end(), hechos.begin(), hechos.end());
    }
    for (const std::string& nombre : quitados) dpx::test::WriteBytes(dir.path() / nombre, "copia");
    for (const std::string& nombre : quedan) dpx::test::WriteBytes(dir.path() / nombre, "copia");
    // Of an ended process, but no regular file: a link (to a file outside)
    // and a folder.
    dpx::test::TempDir fuera;
    dpx::test::WriteBytes(fuera.path() / "ajeno", "ajeno");
    const std::string enlace = "HQ036W04.~DPX" + muerto + "_13_" + equipo;
    const std::string carpeta = ".HQ036W04.MDB.~DPX" + muerto + "_14_" + equipo + ".tmp";
    fs::create_symlink(fuera.path() / "ajeno", dir.path() / enlace);
    fs::create_directory(dir.path() / carpeta);

    gescs::detail::LimpiarRestos(dir.str());
    for (const std::string& nombre : quitados) EXPECT_FALSE(fs::exists(dir.path() / nombre)) << nombre;
    for (const std::string& nombre : quedan) EXPECT_TRUE(fs::exists(dir.path() / nombre)) << nombre;
    EXPECT_TRUE(fs::is_symlink(dir.path() / enlace));
    EXPECT_TRUE(fs::is_directory(dir.path() / carpeta));
    EXPECT_EQ(dpx::test::ReadBytes(fuera.path() / "ajeno"), "ajeno");
}

}  // namespace
