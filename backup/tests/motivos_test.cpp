// The boxes of a save or a restore that could not be made tell why: a
// database held by another program, a read-only one, one whose path is too
// long for the database engine, a temporary folder too full to verify the
// archive; and an archive's name as long as the system allows is saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "Fixturas.h"
#include "ProcesoHijo.h"
#include "file_size_limit.h"
#include "gescs/clsGestorCopiaSeguridad.h"

namespace {

namespace fs = std::filesystem;
using namespace gescstest;

const std::vector<Declarante> kDeclarantes = {{"12345678Z", "Muñoz Ibáñez, Íñigo", 2}};

// What a save or a restore of the database in `p_strTrabajo` showed, and
// its answer, run as a user whom file permissions bind.
std::string Operacion(Escenario& p_Esc, bool p_booRestaurar, const std::string& p_strTrabajo) {
    const std::string archivo = p_Esc.Raiz() + "/copia.DPX";
    return dpx::test::AsUnprivilegedUser(fs::path(p_Esc.Raiz()).parent_path(), [&] {
        dpx::test::Boxes()->Clear();
        Guion guion;
        guion.guardarComo = archivo;
        guion.elegir = archivo;
        ServiciosGuionados servicios(guion);
        gescs::clsGestorCopiaSeguridad gestor;
        bool cancelado = false;
        bool hecho = false;
        if (p_booRestaurar) {
            ComoRestaurar(gestor, p_strTrabajo, p_Esc.Raiz());
            hecho = gestor.booRestaurar(cancelado);
        } else {
            ComoSalvar(gestor, p_strTrabajo);
            std::string fichero;
            hecho = gestor.booSalvar(fichero, cancelado);
        }
        return Cajas() + (hecho ? "True" : "False");
    });
}

TEST(Motivos, UnaBaseQueNoSePuedeRetenerDiceElMotivo) {
    const std::string enUso =
        "La base de datos está abierta en otro programa. Ciérrelo y vuelva a intentarlo.";
    const struct {
        const char* caso;
        std::function<std::string(Escenario&)> preparar;  // answers the working folder
        std::string mensaje;
        bool retenida = false;  // another process holds the database
    } casos[] = {
        {"held by another program", [](Escenario& e) { return e.Trabajo(); }, enUso, true},
        {"read-only",
         [](Escenario& e) {
             ::chmod(e.Trabajo("HQ036W04.MDB").c_str(), 0444);
             return e.Trabajo();
         },
         "La base de datos es de sólo lectura y no se puede usar para esta operación. (Permission denied)"},
        {"a path too long for the database engine",
         [](Escenario& e) {
             fs::path hondo = e.Raiz();
             while (hondo.string().size() < 520) hondo /= std::string(100, 'd');
             fs::create_directories(hondo);
             fs::rename(e.Trabajo("HQ036W04.MDB"), hondo / "HQ036W04.MDB");
             return hondo.string();
         },
         "La ruta de la base de datos es demasiado larga y no se puede usar para esta operación. (File name "
         "too "
         "long)"},
    };
    for (const auto& c : casos) {
        for (const bool restaurar : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (restaurar ? ", restore" : ", save"));
            Escenario esc;
            CrearBaseDeclaraciones(esc.Trabajo("HQ036W04.MDB"), kDeclarantes);
            if (restaurar)
                dpx::test::WriteBytes(
                    esc.Raiz() + "/copia.DPX",
                    ArchivoDe({{"", "HQ036W04.MDB", dpx::test::ReadBytes(esc.Trabajo("HQ036W04.MDB"))}}));
            const std::string trabajo = c.preparar(esc);
            std::unique_ptr<ProcesoHijo> otro;
            if (c.retenida) {
                otro = std::make_unique<ProcesoHijo>(
                    std::vector<std::string>{GESCS_PROCESO_COPIA, "retener", trabajo + "/HQ036W04.MDB"});
                ASSERT_EQ(otro->Linea(), "OPEN");
            }
            const auto antes = esc.Todo();
            EXPECT_EQ(Operacion(esc, restaurar, trabajo),
                      "[" + std::string(restaurar ? "Restaurar copia de seguridad" : "DPX") + "] " +
                          c.mensaje + "\nFalse");
            EXPECT_EQ(Cambios(antes, esc.Todo()), "");
        }
    }
}

// A temporary folder too full for the expanded copy of the verification:
// the box names it, and the save leaves nothing.
TEST(Motivos, UnaComprobacionSinSitioDiceElMotivo) {
    Escenario esc;
    std::vector<Declarante> muchos;
    for (int i = 0; i < 3000; ++i)
        muchos.push_back({"N" + std::to_string(10000000 + i), "Declarante número " + std::to_string(i), 1});
    CrearBaseDeclaraciones(esc.Trabajo("HQ036W04.MDB"), muchos);
    const std::string base = dpx::test::ReadBytes(esc.Trabajo("HQ036W04.MDB"));
    // The archive fits under the limit, the expanded database does not.
    const size_t limite = base.size() / 2;
    ASSERT_LT(ArchivoDe({{"", "HQ036W04.MDB", base}}).size(), limite);
    const auto antes = esc.Todo();
    Guion guion;
    guion.guardarComo = esc.Raiz() + "/copia.DPX";
    ServiciosGuionados servicios(guion);
    gescs::clsGestorCopiaSeguridad gestor;
    ComoSalvar(gestor, esc.Trabajo());
    std::string fichero;
    bool cancelado = true;
    bool hecho = true;
    {
        dpx::test::FileSizeLimit limitado(limite);
        ASSERT_TRUE(limitado.ok());
        hecho = gestor.booSalvar(fichero, cancelado);
    }
    EXPECT_FALSE(hecho);
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(Cajas(), "[DPX] No se ha podido comprobar la copia de seguridad (File too large)\n");
    EXPECT_EQ(Cambios(antes, esc.Todo()), "");
}

// The work file beside an archive of the longest name keeps within the
// system's limit of a name.
TEST(Motivos, UnArchivoDeNombreLargoSeGuarda) {
    Escenario esc;
    CrearBaseDeclaraciones(esc.Trabajo("HQ036W04.MDB"), kDeclarantes);
    const std::string archivo = esc.Raiz() + "/" + std::string(236, 'c') + ".DPX";
    const std::string bytes = Salvar(esc, archivo);
    EXPECT_EQ(Cajas(), "");
    ASSERT_GT(bytes.size(), 185u);
    EXPECT_EQ(ExplotarConStormLib(bytes.substr(185)), dpx::test::ReadBytes(esc.Trabajo("HQ036W04.MDB")));
    EXPECT_EQ(Instantanea(esc.Raiz()).size(), 3u);  // trabajo/, the database, the archive
}

}  // namespace
