// The schema a restored database must have: the installation's own, object
// by object, compared without regard to the case of names or to spacing.
#include <gtest/gtest.h>

#include <filesystem>

#include "Esquema.h"
#include "Fixturas.h"
#include "Trabajo.h"
#include "db/db.h"
#include "installer.h"
#include "rt/strings.h"

namespace {

namespace fs = std::filesystem;
using namespace gescstest;

const std::vector<gescs::detail::ObjetoEsquema>& Esperado(const dpx::test::TempDir& p_Dir) {
    return gescs::detail::EsquemaDeclaraciones([&] { return p_Dir.file("ESQUEMA.MDB"); });
}

// The clean declarations database the install step builds from the
// installation data has exactly the schema the library expects, and passes
// every check of a restored copy.
TEST(Esquema, LaBaseLimpiaDeLaInstalacionEsLaEsperada) {
    dpx::test::TempDir dir;
    install::Install(std::string(DPX_SOURCE_DIR) + "/data", dir.str());
    const std::string limpia = dir.file("HQ036W04.MDB");
    db::DatabasePtr base = db::OpenDatabase(limpia, true, true);
    const std::vector<gescs::detail::ObjetoEsquema> instalado = gescs::detail::EsquemaDe(*base);
    base->Close();
    EXPECT_EQ(instalado, Esperado(dir));
    // Tables, views and the engine's own indexes of the keys, nothing else.
    size_t tablas = 0, vistas = 0, indices = 0;
    for (const auto& o : instalado) {
        tablas += o.tipo == "table";
        vistas += o.tipo == "view";
        indices += o.tipo == "index" && !o.sql && o.nombre.rfind("SQLITE_AUTOINDEX_", 0) == 0;
    }
    EXPECT_EQ(tablas + vistas + indices, instalado.size());
    EXPECT_GT(vistas, 0u);
    EXPECT_EQ(gescs::detail::ComprobarCopia(limpia, Esperado(dir)), gescs::detail::Comprobacion::Sana);
    EXPECT_FALSE(fs::exists(dir.file("ESQUEMA.MDB")));
}

TEST(Esquema, SentenciasNormalizadas) {
    const struct {
        const char* a;
        const char* b;
        bool iguales;
    } casos[] = {
        {"CREATE TABLE [T] (\n    [A] TEXT(9)\n)", "create  table [t] ( [a]\ttext(9) )", true},
        {"SELECT 'SOLIC' AS X", "select 'SOLIC' as x", true},
        {"SELECT 'SOLIC' AS X", "SELECT 'solic' AS X", false},
        {"SELECT 'a  b' AS X", "SELECT 'a b' AS X", false},
        {"SELECT [a  b] FROM T", "SELECT [a b] FROM T", false},
        {"SELECT 'it''s   x' FROM T", "SELECT 'it''s   x'   FROM T", true},
        {"SELECT \"A\" FROM T", "SELECT \"a\"  FROM T", true},
        {"SELECT 1", "SELECT 1 -- more", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(gescs::detail::strSqlNormalizado(c.a) == gescs::detail::strSqlNormalizado(c.b), c.iguales);
    }
}

// A database made from the same statements spaced and written otherwise is
// the installation's; the checks tell every other kind of file apart.
TEST(Esquema, LaComprobacionDeUnaCopia) {
    dpx::test::TempDir dir;
    std::string otro = rt::Replace(gescs::detail::kEsquemaDeclaraciones, "\n    ", "\n\t\t  ");
    otro = rt::Replace(rt::Replace(otro, "CREATE TABLE", "create table"), "[CABECERA]", "[Cabecera]");
    db::CreateDatabaseFromScript(dir.file("OTRO.MDB"), otro);
    dpx::test::WriteBytes(dir.file("TEXTO.MDB"), "Esto no es una base de datos\r\n");
    db::CreateDatabaseFromScript(dir.file("AJENA.MDB"), "CREATE TABLE [DECLARANTES] ([NIF] TEXT(9))");
    const struct {
        const char* fichero;
        gescs::detail::Comprobacion comprobacion;
    } casos[] = {
        {"OTRO.MDB", gescs::detail::Comprobacion::Sana},
        {"TEXTO.MDB", gescs::detail::Comprobacion::NoEsBaseDatos},
        {"FALTA.MDB", gescs::detail::Comprobacion::NoEsBaseDatos},
        {"AJENA.MDB", gescs::detail::Comprobacion::EsquemaAjeno},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fichero);
        EXPECT_EQ(gescs::detail::ComprobarCopia(dir.file(c.fichero), Esperado(dir)), c.comprobacion);
    }
}

}  // namespace
