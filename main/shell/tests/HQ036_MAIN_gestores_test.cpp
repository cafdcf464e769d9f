// The release of the global managers, in order and whatever happens, and
// the message accessor.
#include <gtest/gtest.h>

#include <filesystem>

#include "RedFixtures.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gesmen/clsGestorMensajes.h"
#include "hq/HQ036_MAIN.h"
#include "hq/VarGlobal.h"
#include "hq/clsGestorRed.h"

namespace G = hq::VarGlobal;

namespace {

// A global holding no object whose release is written down.
template <class T>
std::shared_ptr<T> Anotado(std::vector<std::string>& orden, const char* nombre) {
    // A shared_ptr built from a null pointer and a deleter still owns a control block, so the
    // deleter runs when the last owner lets go. That records the release without building a real
    // manager. The list is captured by reference and must outlive the global.
    return std::shared_ptr<T>(static_cast<T*>(nullptr), [&orden, nombre](T*) { orden.push_back(nombre); });
}

TEST(LiberarGestores, ReleasesEveryManagerInItsOrder) {
    std::vector<std::string> orden;
    // Each global is the sole owner of its entry, so its name is written down at the very moment
    // that global is released.
    G::objGestorPantallas = Anotado<gespan::clsGestorPantallas>(orden, "pantallas");
    G::objGestorObjetos = Anotado<gobj::clsgestorObjetos>(orden, "objetos");
    G::objGestorConexSQL = Anotado<gescon::clsGestorConexSQL>(orden, "conexiones");
    G::objBDLectura = Anotado<gesbd::clsInterfazAlmacDAO36>(orden, "lectura");
    G::objBDEscritura = Anotado<gesbd::clsInterfazAlmacDAO36>(orden, "escritura");
    G::colListas = Anotado<rt::Collection>(orden, "listas");
    G::objGestorValidar036 = Anotado<gesval::clsGestorValidar036>(orden, "validar036");
    G::objGestorValidar037 = Anotado<gesval::clsGestorValidar037>(orden, "validar037");
    G::objGestorMensajes = Anotado<gesmen::clsGestorMensajes>(orden, "mensajes");
    G::objProcesadorFicheros = Anotado<gfic::clsProcesadorFicheros>(orden, "ficheros");
    G::objGestorRed = Anotado<hq::clsGestorRed>(orden, "red");
    hq::HQ036_MAIN::LiberarGestores();
    // The whole sequence is compared, so a manager skipped, released twice or moved in the order
    // fails the test. The network manager comes last, after both databases.
    EXPECT_EQ(orden, (std::vector<std::string>{"pantallas", "objetos", "conexiones", "lectura", "escritura", "listas",
                                               "validar036", "validar037", "mensajes", "ficheros", "red"}));
    EXPECT_FALSE(G::objGestorRed);
    EXPECT_FALSE(G::colListas);
    // Nothing to release is no fault.
    hq::HQ036_MAIN::LiberarGestores();
}

// Uses real databases and a real user file to check what the release leaves on disk, where the
// test above checks only the order.
TEST(LiberarGestores, TheUserFileGoesAfterTheDatabasesAreClosed) {
    redtest::Instalacion inst;
    const std::string declaraciones = (inst.trabajo / "HQ036W04.MDB").string();
    db::CreateDatabaseFromScript(declaraciones, "CREATE TABLE [T] ([K] TEXT(9));");
    G::objBDEscritura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(G::objBDEscritura->booConectar(declaraciones, false, false));
    // Another holder of the storage does not keep the database open.
    auto otroTitular = G::objBDEscritura;
    // The steps build on each other: register in the users folder, name the lock database, connect
    // to it shared, then take a lock. After them there is a user file and a lock row for the
    // release to remove.
    G::objGestorRed = std::make_shared<hq::clsGestorRed>();
    std::string usuarios = inst.usuarios;
    ASSERT_TRUE(G::objGestorRed->booInicializar(usuarios));
    G::objGestorRed->strBD_RED(inst.bd);
    ASSERT_TRUE(G::objGestorRed->booConectarAccesoCompartido());
    ASSERT_TRUE(G::objGestorRed->booBloquear("DECLARANTE", "12345678Z"));

    // otroTitular still owns the storage here, so dropping the global does not destroy it; the
    // database has to be closed explicitly for the exclusive open below to succeed.
    hq::HQ036_MAIN::LiberarGestores();
    EXPECT_FALSE(inst.ExisteUsuario("Usuario_0001.TXT"));
    EXPECT_EQ(inst.Bloqueos(), std::vector<std::string>{});
    // Both databases are free for an exclusive open.
    for (const std::string& bd : {declaraciones, inst.bd}) {
        // An exclusive open fails while another connection holds the file, so success shows that
        // both were closed. Each pass uses a new storage, which goes before the next path is
        // tried.
        gesbd::clsInterfazAlmacDAO36 solo;
        EXPECT_TRUE(solo.booConectar(bd, true, false)) << bd;
    }
}

TEST(ObtenerMensaje, AsksTheMessageManager) {
    // With no message manager set, the answer is an empty string and one box is shown instead of a
    // crash.
    EXPECT_EQ(hq::HQ036_MAIN::strObtenerMensaje("PAN", 6, "C"), "");
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Obtener Mensaje");

    // Declared before the manager opens a database inside it; the release at the end of the test
    // comes before the folder is removed.
    dpx::test::TempDir dir;
    const std::string ruta = dir.file("HQ036R04.MDB");
    db::CreateDatabaseFromScript(ruta,
                                 "CREATE TABLE [MENSAJES] ([OBJETO] TEXT(10), [CODIGO] LONG, [TXT_CAS] TEXT(255), "
                                 "[TXT_EUS] TEXT(255)); INSERT INTO [MENSAJES] VALUES ('PAN', 6, ' Ocupado ', 'Lanpetuta');");
    G::objGestorMensajes = std::make_shared<gesmen::clsGestorMensajes>();
    ASSERT_TRUE(G::objGestorMensajes->booInicializar(ruta, "CON", "CON").ToBool());
    // Language "C" reads TXT_CAS and "E" reads TXT_EUS from the same row. The stored ' Ocupado '
    // comes back without its outer blanks.
    EXPECT_EQ(hq::HQ036_MAIN::strObtenerMensaje("PAN", 6, "C"), "Ocupado");
    EXPECT_EQ(hq::HQ036_MAIN::strObtenerMensaje("PAN", 6, "E"), "Lanpetuta");
    hq::HQ036_MAIN::LiberarGestores();
}

}  // namespace
