// A backup or a restore killed at any moment (SIGKILL, in a process of its
// own) leaves the database whole and openable, and an archive of the chosen
// name whole.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Fixturas.h"
#include "ProcesoHijo.h"
#include "db/db.h"

namespace {

namespace fs = std::filesystem;
using namespace gescstest;

// The moments after the first operation has ended at which the process is
// killed, in milliseconds.
constexpr int kMomentos[] = {0, 1, 2, 4, 6, 9, 13, 18};

TEST(Interrupcion, UnaCopiaMatadaDejaLaBaseYElArchivoEnteros) {
    Escenario esc;
    CrearBaseDeclaraciones(esc.Trabajo("HQ036W04.MDB"), {{"12345678Z", "Muñoz Ibáñez, Íñigo", 3}});
    const std::string base = dpx::test::ReadBytes(esc.Trabajo("HQ036W04.MDB"));
    const std::string archivo = esc.Raiz() + "/copia.DPX";
    for (const int ms : kMomentos) {
        SCOPED_TRACE(ms);
        {
            ProcesoHijo hijo({GESCS_PROCESO_COPIA, "salvar", esc.Trabajo(), archivo});
            ASSERT_EQ(hijo.Linea(), "OK");
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            hijo.Matar();
        }
        EXPECT_EQ(dpx::test::ReadBytes(esc.Trabajo("HQ036W04.MDB")), base);
        EXPECT_NO_THROW(db::OpenDatabase(esc.Trabajo("HQ036W04.MDB"), true, false)->Close());
        // The archive is one that a restore reads back.
        const std::string bytes = dpx::test::ReadBytes(archivo);
        ASSERT_GT(bytes.size(), 185u);
        EXPECT_EQ(ExplotarConStormLib(bytes.substr(185)), base);
    }
}

TEST(Interrupcion, UnaRestauracionMatadaDejaUnaBaseEntera) {
    Escenario esc;
    CrearBaseDeclaraciones(esc.Trabajo("HQ036W04.MDB"), {{"12345678Z", "Muñoz Ibáñez, Íñigo", 3}});
    const std::string primera = dpx::test::ReadBytes(esc.Trabajo("HQ036W04.MDB"));
    dpx::test::WriteBytes(esc.Raiz() + "/a.DPX", ArchivoDe({{"", "HQ036W04.MDB", primera}}));
    fs::remove(esc.Trabajo("HQ036W04.MDB"));
    CrearBaseDeclaraciones(esc.Trabajo("HQ036W04.MDB"), {{"B95000001", "Txokolate Peña SL", 1}});
    const std::string segunda = dpx::test::ReadBytes(esc.Trabajo("HQ036W04.MDB"));
    dpx::test::WriteBytes(esc.Raiz() + "/b.DPX", ArchivoDe({{"", "HQ036W04.MDB", segunda}}));
    for (const int ms : kMomentos) {
        SCOPED_TRACE(ms);
        {
            ProcesoHijo hijo(
                {GESCS_PROCESO_COPIA, "restaurar", esc.Trabajo(), esc.Raiz() + "/a.DPX", esc.Raiz() + "/b.DPX"});
            ASSERT_EQ(hijo.Linea(), "OK");
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            hijo.Matar();
        }
        const std::string ahora = dpx::test::ReadBytes(esc.Trabajo("HQ036W04.MDB"));
        EXPECT_TRUE(ahora == primera || ahora == segunda);
        EXPECT_NO_THROW(db::OpenDatabase(esc.Trabajo("HQ036W04.MDB"), true, false)->Close());
        EXPECT_FALSE(fs::exists(esc.Trabajo("HQ036W04.MDB-journal")));
    }
}

}  // namespace
