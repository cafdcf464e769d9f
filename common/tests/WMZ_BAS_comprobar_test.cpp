// Whether a database file holds a table or a stored query of a name.
#include <gtest/gtest.h>

#include "common/WMZ_BAS.h"
#include "db/db.h"
#include "test_support.h"

namespace {

// The name must exist under the kind asked for: a table's name asked for as a query is not found,
// nor the reverse. Letter case does not matter, and a kind that is neither of the two gives false
// without a box.
TEST(WMZ_BAS_Comprobar, TablasYConsultasPorSuClase) {
    dpx::test::TempDir dir;
    const std::string base = dir.file("HQ036W04.MDB");
    db::CreateDatabaseFromScript(base,
                                 "CREATE TABLE DECLARANTES (NIF TEXT(9));"
                                 "CREATE VIEW RESUMEN_DECLARANTES AS SELECT NIF FROM DECLARANTES;");
    const struct {
        int32_t tipo;
        const char* nombre;
        bool existe;
    } casos[] = {
        {WMZ_BAS::kConsulta, "resumen_declarantes", true},
        {WMZ_BAS::kTabla, "Declarantes", true},
        {WMZ_BAS::kTabla, "RESUMEN_DECLARANTES", false},
        {WMZ_BAS::kConsulta, "DECLARANTES", false},
        {WMZ_BAS::kConsulta, "OTRA", false},
        {3, "DECLARANTES", false},
    };
    for (const auto& c : casos) {
        // The entries of casos are const, so the kind is passed in a modifiable copy.
        int32_t tipo = c.tipo;
        EXPECT_EQ(WMZ_BAS::booComprobarBaseDatos(base, tipo, c.nombre), c.existe) << c.tipo << " " << c.nombre;
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    // Released every time: an exclusive open still succeeds afterwards.
    EXPECT_NO_THROW(db::OpenDatabase(base, true, false)->Close());
}

// A missing file and a file that is no database both give false, the same result as a name not
// found; the single box is what tells them apart from it.
TEST(WMZ_BAS_Comprobar, UnFicheroQueNoAbreSeMuestra) {
    dpx::test::TempDir dir;
    dpx::test::WriteBytes(dir.file("TEXTO.MDB"), "no es una base de datos\r\n");
    for (const std::string& fichero : {dir.file("FALTA.MDB"), dir.file("TEXTO.MDB")}) {
        // Makes the count of one below belong to this file alone.
        dpx::test::Boxes()->Clear();
        int32_t tipo = WMZ_BAS::kConsulta;
        EXPECT_FALSE(WMZ_BAS::booComprobarBaseDatos(fichero, tipo, "RESUMEN_DECLARANTES")) << fichero;
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << fichero;
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Comprobar Base de Datos");
        EXPECT_EQ(dpx::test::Boxes()->Last().Icon(), rt::vbInformation);
    }
}

}  // namespace
