// A backup or a restore killed at any moment (SIGKILL, in a process of its
// own) leaves the database whole and openable, an archive of the chosen
// name whole, and no safety copy that is not whole.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "Fixturas.h"
#include "ProcesoHijo.h"
#include "db/db.h"
#include "gescs/clsGestorCopiaSeguridad.h"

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

// A restore killed while it copies the replaced database into "_bak" (the
// kill sent at the copy's first write; the database, about 27 MB, is many
// times the piece of 256 KB the copy writes at a time, so that the kill
// lands well before its end) leaves no numbered safety copy that is not
// whole: the copy takes its number only once it is whole. What it left is
// removed by the next restore, whose own copy takes the next number.
TEST(Interrupcion, UnaRestauracionMatadaEnLaCopiaDeSeguridadNoDejaUnaCopiaCortada) {
    Escenario esc;
    CrearBaseDeclaraciones(esc.Trabajo("HQ036W04.MDB"), {{"B95000001", "Txokolate Peña SL", 1}});
    const std::string pequena = dpx::test::ReadBytes(esc.Trabajo("HQ036W04.MDB"));
    dpx::test::WriteBytes(esc.Raiz() + "/a.DPX", ArchivoDe({{"", "HQ036W04.MDB", pequena}}));
    fs::remove(esc.Trabajo("HQ036W04.MDB"));
    CrearBaseDeclaraciones(esc.Trabajo("HQ036W04.MDB"), {});
    {
        db::DatabasePtr base = db::OpenDatabase(esc.Trabajo("HQ036W04.MDB"));
        const std::string filas =
            " WITH RECURSIVE C(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM C WHERE N < 100000) SELECT ";
        base->Execute("INSERT INTO [DECLARANTES] ([NIF])" + filas + "printf('%08dX', N) FROM C",
                      db::dbFailOnError);
        base->Execute("INSERT INTO [PERSONAS] ([NIF], [NOM], [VIA], [MUN], [PRO])" + filas +
                          "printf('%08dX', N), printf('Declarante %049d', N), printf('Calle %034d', N), "
                          "printf('Municipio %030d', N), printf('Provincia %020d', N) FROM C",
                      db::dbFailOnError);
        base->Close();
    }
    const std::string grande = dpx::test::ReadBytes(esc.Trabajo("HQ036W04.MDB"));
    ASSERT_GT(grande.size(), 20u << 20);
    fs::create_directory(esc.Trabajo("_bak"));
    // The files of "_bak": the safety copies, each whole (a copy of one of
    // the two databases), and how many of the others, work files of the
    // runtime's naming, there are.
    const auto copias = [&](size_t& p_lngTrabajo) {
        std::set<std::string> nombres;
        p_lngTrabajo = 0;
        for (const auto& e : fs::directory_iterator(esc.Trabajo("_bak"))) {
            const std::string nombre = e.path().filename().string();
            if (nombre.find(".~DPX") != std::string::npos) {
                ++p_lngTrabajo;
                continue;
            }
            nombres.insert(nombre);
            const std::string bytes = dpx::test::ReadBytes(e.path());
            EXPECT_TRUE(bytes == grande || bytes == pequena)
                << nombre << " is cut: " << bytes.size() << " bytes";
        }
        return nombres;
    };

    const int avisos = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(avisos, 0);
    ASSERT_GE(::inotify_add_watch(avisos, esc.Trabajo("_bak").c_str(), IN_MODIFY), 0);
    {
        ProcesoHijo hijo({GESCS_PROCESO_COPIA, "restaurar", esc.Trabajo(), esc.Raiz() + "/a.DPX"});
        pollfd espera{avisos, POLLIN, 0};
        const int listos = ::poll(&espera, 1, 60'000);
        hijo.Matar();
        ASSERT_EQ(listos, 1);
    }
    ::close(avisos);
    const std::string ahora = dpx::test::ReadBytes(esc.Trabajo("HQ036W04.MDB"));
    EXPECT_TRUE(ahora == grande || ahora == pequena);
    size_t trabajo = 0;
    const std::set<std::string> antes = copias(trabajo);

    // The next restore removes the work file and numbers its own copy next
    // to the whole ones.
    Guion guion;
    guion.elegir = esc.Raiz() + "/a.DPX";
    ServiciosGuionados servicios(guion);
    gescs::clsGestorCopiaSeguridad gestor;
    ComoRestaurar(gestor, esc.Trabajo(), esc.Raiz());
    bool cancelado = true;
    ASSERT_TRUE(gestor.booRestaurar(cancelado)) << Cajas();
    EXPECT_FALSE(cancelado);
    std::set<std::string> esperadas = antes;
    esperadas.insert("HQ036W04" + std::to_string(antes.size() + 1) + ".BAK");
    EXPECT_EQ(copias(trabajo), esperadas);
    EXPECT_EQ(trabajo, 0u);
}

}  // namespace
