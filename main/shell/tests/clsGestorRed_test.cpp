// The network manager within one process: the configuration that switches
// it off, the form of its locks, their release, and its refusals. Copies in
// other processes are the subject of clsGestorRed_procesos_test.cpp.
#include "hq/clsGestorRed.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "RedFixtures.h"

namespace fs = std::filesystem;
using Filas = std::vector<std::string>;

namespace {

class Red : public ::testing::Test {
  protected:
    redtest::Instalacion inst;

    // A copy registered in the users folder and connected shared.
    std::unique_ptr<hq::clsGestorRed> Copia() {
        auto red = std::make_unique<hq::clsGestorRed>();
        std::string carpeta = "  " + inst.usuarios + " ";
        EXPECT_TRUE(red->booInicializar(carpeta));
        EXPECT_EQ(carpeta, inst.usuarios);
        red->strBD_RED(inst.bd);
        EXPECT_TRUE(red->booConectarAccesoCompartido());
        return red;
    }

    void Ini(const std::string& nombre, const std::string& texto) {
        dpx::test::WriteBytes(inst.programa / nombre, texto);
    }
};

TEST_F(Red, TheFirstIniFileThatDecidesSwitchesItOff) {
    Ini("A.INI", "[Configuracion Red]\r\nHabilitado=quizás\r\n");
    Ini("B.ini", "[Configuracion Red]\r\nHabilitado= no \r\nCarpeta Usuarios=" + inst.dir.file("otros") + "\r\n");
    Ini("C.INI", "[Configuracion Red]\r\nHabilitado=SI\r\n");
    hq::clsGestorRed red;
    std::string carpeta = inst.usuarios;
    EXPECT_TRUE(red.booInicializar(carpeta));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    const auto caja = dpx::test::Boxes()->Last();
    EXPECT_EQ(caja.prompt, "La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\nComprobar configuración en: '" +
                               inst.programa.string() + "\\B.ini'.");
    EXPECT_EQ(caja.title, "Arneliako Kontseilua");
    EXPECT_EQ(caja.Icon(), rt::vbExclamation);
    // The folder is made, no user file, and everything is granted without
    // the lock database.
    EXPECT_TRUE(fs::is_directory(inst.usuarios));
    EXPECT_TRUE(fs::is_empty(inst.usuarios));
    EXPECT_EQ(red.strUsuario(), "");
    EXPECT_TRUE(red.booActivo());
    EXPECT_TRUE(red.booConectarAccesoCompartido());
    EXPECT_TRUE(red.booConectarAccesoExclusivo());
    EXPECT_TRUE(red.booConectado());
    EXPECT_TRUE(red.booBloquear("DECLARANTE", "12345678Z"));
    EXPECT_TRUE(red.booBloquear("", ""));
    red.Desbloquear("DECLARANTE", "");
    EXPECT_EQ(inst.Bloqueos(), Filas{});
    EXPECT_EQ(dpx::test::Boxes()->Count(), 1u);
}

TEST_F(Red, ALowerCaseSiDecidesAndNamesTheUsersFolder) {
    Ini("A.INI", "[Otra]\r\nHabilitado=NO\r\n");
    Ini("B.INI", "[configuracion red]\r\nhabilitado=si \r\nCarpeta Usuarios=" + inst.dir.file("Otros Usuarios") + "\r\n");
    Ini("C.INI", "[Configuracion Red]\r\nHabilitado=NO\r\n");
    hq::clsGestorRed red;
    std::string ninguna;
    ASSERT_TRUE(red.booInicializar(ninguna));
    EXPECT_EQ(red.strUsuario(), "Usuario_0001.TXT");
    EXPECT_TRUE(fs::exists(inst.dir.path() / "Otros Usuarios" / "Usuario_0001.TXT"));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Red, LocksAreTrimmedUpperCasedAndHeldOnce) {
    auto red = Copia();
    EXPECT_TRUE(red->booBloquear("declarante", "  12345678z "));
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "12345678Z"));
    EXPECT_TRUE(red->booBloquear("Declarante", ""));
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "O'BRIEN"));
    EXPECT_TRUE(red->booBloquear("declarante", "o'brien"));
    EXPECT_EQ(inst.Bloqueos(), (Filas{"DECLARANTE|-|Usuario_0001.TXT", "DECLARANTE|12345678Z|Usuario_0001.TXT",
                                      "DECLARANTE|O'BRIEN|Usuario_0001.TXT"}));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    // Without an object: the warning, no lock, and the answer True.
    EXPECT_TRUE(red->booBloquear("  ", "X"));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Debe especificar el Objeto que desea bloquear.");
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Red");
    EXPECT_EQ(inst.Bloqueos().size(), 3u);
}

TEST_F(Red, ReleasingRemovesOnlyThisCopysLocks) {
    auto a = Copia();
    auto b = Copia();
    ASSERT_EQ(b->strUsuario(), "Usuario_0002.TXT");
    for (const char* valor : {"X", "Y"}) EXPECT_TRUE(a->booBloquear("DECLARANTE", valor));
    EXPECT_TRUE(a->booBloquear("OTRO", "Z"));
    EXPECT_TRUE(b->booBloquear("DECLARANTE", "W"));
    // A live holder refuses and is named.
    EXPECT_FALSE(b->booBloquear("DECLARANTE", "X"));
    EXPECT_EQ(b->strUsuarioenLinea(), "Usuario_0001.TXT");

    a->Desbloquear("declarante", "W");  // another copy's lock stays
    a->Desbloquear("DECLARANTE", "x ");
    EXPECT_EQ(inst.Bloqueos(), (Filas{"DECLARANTE|W|Usuario_0002.TXT", "DECLARANTE|Y|Usuario_0001.TXT",
                                      "OTRO|Z|Usuario_0001.TXT"}));
    a->Desbloquear("DECLARANTE", "");
    EXPECT_EQ(inst.Bloqueos(), (Filas{"DECLARANTE|W|Usuario_0002.TXT", "OTRO|Z|Usuario_0001.TXT"}));
    a->Desbloquear("", "");
    EXPECT_EQ(inst.Bloqueos(), (Filas{"DECLARANTE|W|Usuario_0002.TXT"}));
    // The end of a copy takes its locks and its user file with it.
    b.reset();
    EXPECT_EQ(inst.Bloqueos(), Filas{});
    EXPECT_FALSE(inst.ExisteUsuario("Usuario_0002.TXT"));
    EXPECT_TRUE(inst.ExisteUsuario("Usuario_0001.TXT"));
}

TEST_F(Red, AHolderThatIsNoUserFileIsNoCopyAndNoPath) {
    // A row naming a path outside the users folder: the lock is taken over
    // and the file it names is left alone.
    const fs::path victima = inst.dir.path() / "victima.txt";
    dpx::test::WriteBytes(victima, "datos");
    inst.Insertar("DECLARANTE", "X", "../../victima.txt");
    inst.Insertar("DECLARANTE", "Y", "");
    auto red = Copia();
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "X"));
    EXPECT_TRUE(fs::exists(victima));
    // An empty holder cannot be tested.
    EXPECT_FALSE(red->booBloquear("DECLARANTE", "Y"));
    EXPECT_EQ(red->strUsuarioenLinea(), "");
}

TEST_F(Red, ConnectingNeedsARegisteredCopyAndADatabase) {
    struct Caso {
        const char* que;
        bool registrar;
        std::string bd;
        const char* caja;
    };
    const Caso casos[] = {
        {"not registered", false, inst.bd, "No se puede conectar si el usuario no está dado de alta."},
        {"no database named", true, "", "Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar"},
        {"a missing database", true, inst.dir.file("NO_HAY.MDB"), ""},
        {"a file that is no database", true, (inst.programa / "X.INI").string(), ""},
    };
    dpx::test::WriteBytes(inst.programa / "X.INI", "[Otra]\r\n");
    for (const Caso& c : casos) {
        dpx::test::Boxes()->Clear();
        hq::clsGestorRed red;
        std::string carpeta = inst.usuarios;
        if (c.registrar) {
            ASSERT_TRUE(red.booInicializar(carpeta)) << c.que;
        }
        red.strBD_RED(c.bd);
        EXPECT_FALSE(red.booConectarAccesoCompartido()) << c.que;
        EXPECT_FALSE(red.booConectado()) << c.que;
        EXPECT_FALSE(red.booBloquear("DECLARANTE", "X")) << c.que;
        if (*c.caja) {
            ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << c.que;
            EXPECT_EQ(dpx::test::Boxes()->Last().prompt, c.caja) << c.que;
        } else {
            EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << c.que;
        }
    }
}

TEST(NombreUsuario, OnlyTheFormOfAUserFile) {
    for (const char* si : {"Usuario_0001.TXT", "usuario_9999.txt", " USUARIO_0042.TXT "})
        EXPECT_TRUE(hq::booEsNombreUsuario(si)) << si;
    for (const char* no : {"", "Usuario_1.TXT", "Usuario_00001.TXT", "Usuario_00a1.TXT", "../Usuario_0001.TXT",
                           "Usuario_0001.TXT/..", "Usuario_0001.INI"})
        EXPECT_FALSE(hq::booEsNombreUsuario(no)) << no;
}

}  // namespace
