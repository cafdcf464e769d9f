// INI values of the program's files, programs started from their arguments
// with and without waiting, and the Tab key sent for Enter.
#include "hq/B_Utilidades_Comun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "rt/error.h"
#include "rt/files.h"
#include "test_support.h"
#include "test_support.h"
#include "win/desktop.h"

namespace fs = std::filesystem;
namespace U = hq::B_Utilidades_Comun;
using namespace std::chrono_literals;

namespace {

TEST(UtilidadesIni, WhereAnIniFileIs) {
    dpx::test::TempDir dir;
    const std::string windows = dir.file("Windows");
    dpx::test::ScopedEnv windir("DPX_WINDIR", windows);
    const std::pair<std::pair<std::string, std::string>, std::string> casos[] = {
        {{"  ($windir) ", "DPX.INI"}, windows + "\\DPX.INI"},
        {{"($WINDIR)", " DPX.INI "}, windows + "\\DPX.INI"},
        {{"C:\\DPX\\", "HQ036.INI"}, "C:\\DPX\\HQ036.INI"},
        {{"C:\\DPX", "  HQ036.INI"}, "C:\\DPX\\HQ036.INI"},
        {{"/srv/dpx/", "HQ036.INI"}, "/srv/dpx/HQ036.INI"},
        {{"", "HQ036.INI"}, rt::CurDir() + "\\HQ036.INI"},
    };
    for (const auto& [entrada, ruta] : casos)
        EXPECT_EQ(U::strRutaFicheroIni(entrada.first, entrada.second), ruta) << entrada.first;
}

TEST(UtilidadesIni, ValuesWrittenAndRead) {
    dpx::test::TempDir dir;
    dpx::test::ScopedEnv windir("DPX_WINDIR", dir.file("Windows"));
    U::EscribirIni("($WINDIR)", "DPX.INI", "OPCIONES IMPRESION", "Impresora", "PDF");
    EXPECT_EQ(U::strLeerIni("($windir)", "dpx.ini", "opciones impresion", "IMPRESORA", "x"), "PDF");
    EXPECT_EQ(U::strLeerIni("($WINDIR)", "DPX.INI", "OPCIONES IMPRESION", "Localidad", "Arnelia"), "Arnelia");
    EXPECT_EQ(U::strLeerIni(dir.str(), "NO_HAY.INI", "Instalacion", "PrimeraVez", "S"), "S");

    // A value longer than the buffer comes back cut to 1023 characters.
    const std::string largo(2000, 'v');
    U::EscribirIniFichero(dir.file("HQ03604.INI"), "Instalacion", "CarpetaRed", largo);
    EXPECT_EQ(U::strLeerIni(dir.str(), "HQ03604.INI", "Instalacion", "CarpetaRed", ""), largo.substr(0, 1023));
    U::EscribirIni(dir.str() + "/", "HQ03604.INI", "Instalacion", "PrimeraVez", "N");
    EXPECT_EQ(U::strLeerIni(dir.str(), "HQ03604.INI", "Instalacion", "PrimeraVez", "S"), "N");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// A program that writes each of its arguments on a line of a file, once the
// test lets it go on through a named pipe. The file appears whole (written
// beside it, then renamed), so a test that sees it never reads it half made.
class Programa : public ::testing::Test {
  protected:
    dpx::test::TempDir dir;
    fs::path salida = dir.path() / "argumentos.txt";
    fs::path tuberia = dir.path() / "seguir";
    std::string programa = dir.file("eco de argumentos");

    void SetUp() override {
        ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
        dpx::test::WriteBytes(programa, "#!/bin/sh\nread seguir < '" + tuberia.string() +
                                            "'\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" +
                                            salida.string() + ".part' && mv '" + salida.string() + ".part' '" +
                                            salida.string() + "'\n");
        fs::permissions(programa, fs::perms::owner_all);
    }

    // Lets the program go on, once it waits at the pipe (a program that never
    // came fails the test instead of holding it).
    void Seguir() {
        int fd = -1;
        for (int n = 0; n < 2000 && fd < 0; ++n) {
            fd = ::open(tuberia.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) std::this_thread::sleep_for(5ms);
        }
        ASSERT_GE(fd, 0) << "the program is not waiting at the pipe";
        ASSERT_EQ(::write(fd, "\n", 1), 1);
        ::close(fd);
    }

    std::string Salida() {
        for (int n = 0; n < 2000 && !fs::exists(salida); ++n) std::this_thread::sleep_for(5ms);
        return fs::exists(salida) ? dpx::test::ReadBytes(salida) : "(nada)";
    }
};

TEST_F(Programa, EachArgumentArrivesWholeAndTheCallerWaits) {
    const std::string ruta = dir.file("Mis Datos/\"DPX\" $HOME 'par' `x`.ini");
    auto lanzado = std::async(std::launch::async, [&] { return U::booLanzarProceso({programa, ruta, "", "  b "}, true); });
    // While the program runs the caller is still waiting for it.
    EXPECT_EQ(lanzado.wait_for(50ms), std::future_status::timeout);
    Seguir();
    EXPECT_TRUE(lanzado.get());
    // The program had ended: what it wrote is there at once.
    ASSERT_TRUE(fs::exists(salida));
    EXPECT_EQ(dpx::test::ReadBytes(salida), "[" + ruta + "]\n[]\n[  b ]\n");
}

TEST_F(Programa, WithoutWaitingTheAnswerComesAtOnce) {
    auto lanzado = std::async(std::launch::async, [&] { return U::booLanzarProceso({programa, "uno"}, false); });
    const bool respondio = lanzado.wait_for(10s) == std::future_status::ready;
    Seguir();
    ASSERT_TRUE(respondio);
    EXPECT_TRUE(lanzado.get());
    EXPECT_EQ(Salida(), "[uno]\n");
}

TEST_F(Programa, NothingToStartAndAProgramThatCannotStart) {
    EXPECT_TRUE(U::booLanzarProceso({}, true));
    EXPECT_TRUE(U::booLanzarProceso({"   ", "x"}, true));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    EXPECT_FALSE(U::booLanzarProceso({dir.file("no_hay"), "x"}, true));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "booLanzarProceso");
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, rt::ErrorDescription(rt::err::FileNotFound));
}

TEST(UtilidadesTeclado, EnterBecomesATab) {
    win::ClearRecordedKeyEvents();
    int16_t tecla = 13;
    U::EnviarTecla_Tab(tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(win::RecordedKeyEvents(), (std::vector<win::KeyEvent>{{win::VK_TAB, 0, 0, 0}}));
}

}  // namespace
