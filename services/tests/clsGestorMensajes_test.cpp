// The message manager on a small message table that the tests change while
// the manager holds it: preloaded objects, the remembered database texts and
// their order of forgetting, and the boxes.
#include "gesmen/clsGestorMensajes.h"

#include <gtest/gtest.h>

#include "db/db.h"
#include "rt/object.h"
#include "test_support.h"

namespace {

constexpr int32_t kPrimero = 1000;  // the first of the numbered PAN rows

std::string Esquema(bool conClave) {
    return std::string("CREATE TABLE [MENSAJES] ([OBJETO] TEXT(10) NOT NULL, [CODIGO] LONG NOT NULL, "
                       "[TXT_CAS] TEXT(255), [TXT_EUS] TEXT(255)") +
           (conClave ? ", CONSTRAINT [PK] PRIMARY KEY ([OBJETO], [CODIGO])" : "") + ");";
}

std::string Fila(const std::string& objeto, int32_t codigo, const std::string& cas, const std::string& eus) {
    return "INSERT INTO [MENSAJES] VALUES ('" + objeto + "', " + std::to_string(codigo) + ", '" + cas + "', '" +
           eus + "');";
}

class Mensajes : public ::testing::Test {
  protected:
    dpx::test::TempDir dir;
    std::string ruta = dir.file("HQ036R04.MDB");
    gesmen::clsGestorMensajes gestor;

    void SetUp() override {
        std::string script = Esquema(true);
        script += Fila("CON", 1, "  Horario de mañana  ", "  Goizeko ordutegia  ");
        script += Fila("CON", 2, "Teléfono", "Telefonoa");
        script += Fila("PAN", 23, "Guardar cambios", "Aldaketak gorde");
        script += Fila("PAN", 50, "", "");
        script += Fila("O''X", 1, "Con apóstrofo", "Apostrofoarekin");
        for (int32_t n = 0; n <= 600; ++n) script += Fila("PAN", kPrimero + n, "viejo", "zaharra");
        db::CreateDatabaseFromScript(ruta, script);
        ASSERT_TRUE(gestor.booInicializar(ruta, "CON", "CON").ToBool());
        dpx::test::Boxes()->Clear();
    }

    // Changes the table through a connection of its own, as another program
    // would.
    void Cambiar(const std::string& sql) {
        auto otra = db::OpenDatabase(ruta);
        otra->Execute(sql, db::dbFailOnError);
        otra->Close();
    }

    std::string Pan(int32_t codigo) { return gestor.strMensaje("PAN", codigo, "C"); }
};

TEST_F(Mensajes, ThePreloadedObjectAnswersInEitherLanguage) {
    const std::pair<const char*, const char*> casos[] = {
        {"E", "Goizeko ordutegia"}, {" e ", "Goizeko ordutegia"}, {"C", "Horario de mañana"},
        {"c", "Horario de mañana"}, {"", "Horario de mañana"},   {"X", "Horario de mañana"},
        {"EU", "Horario de mañana"},
    };
    for (const auto& [idioma, texto] : casos) EXPECT_EQ(gestor.strMensaje("  con ", 1, idioma), texto) << idioma;
    // Held in memory: a change of the table is not seen.
    Cambiar("UPDATE [MENSAJES] SET [TXT_CAS] = 'Otro' WHERE [OBJETO] = 'CON'");
    EXPECT_EQ(gestor.strMensaje("CON", 2, "C"), "Teléfono");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Mensajes, ACodeMissingFromThePreloadedObjectShowsItsBox) {
    EXPECT_EQ(gestor.strMensaje("con", 7, "e"), "");
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    const auto caja = dpx::test::Boxes()->Last();
    EXPECT_EQ(caja.prompt, "No se encuentra el mensaje número '7':'E' en la tabla 'CON'");
    EXPECT_EQ(caja.title, "Mensaje");
    EXPECT_EQ(caja.Icon(), rt::vbExclamation);
    // Another object missing from the database: nothing and no box.
    EXPECT_EQ(gestor.strMensaje("PAN", 7, "C"), "");
    EXPECT_EQ(gestor.strMensaje("VAL", 1, "C"), "");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 1u);
}

TEST_F(Mensajes, DatabaseTextsAreRememberedPerLanguage) {
    EXPECT_EQ(gestor.strMensaje("PAN", 23, "E"), "Aldaketak gorde");
    Cambiar("UPDATE [MENSAJES] SET [TXT_CAS] = 'Nuevo', [TXT_EUS] = 'Berria' WHERE [CODIGO] = 23");
    EXPECT_EQ(gestor.strMensaje("pan", 23, " e"), "Aldaketak gorde");
    EXPECT_EQ(gestor.strMensaje("PAN", 23, "C"), "Nuevo");
    // Asked directly, the language code is only trimmed and upper-cased: "x"
    // and "X" are one entry, read in Spanish, apart from "C".
    Cambiar("UPDATE [MENSAJES] SET [TXT_CAS] = 'Viejo' WHERE [CODIGO] = 23");
    EXPECT_EQ(gestor.strMensajeInmediato("PAN", 23, "x"), "Viejo");
    Cambiar("UPDATE [MENSAJES] SET [TXT_CAS] = 'Último' WHERE [CODIGO] = 23");
    EXPECT_EQ(gestor.strMensajeInmediato("PAN", 23, " X "), "Viejo");
    EXPECT_EQ(gestor.strMensajeInmediato("PAN", 23, "C"), "Nuevo");
    EXPECT_EQ(gestor.strMensajeInmediato("PAN", 23, "Y"), "Último");
    // Object and code are values of the query, not part of its text.
    EXPECT_EQ(gestor.strMensaje("O'X", 1, "E"), "Apostrofoarekin");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Mensajes, AnEmptyTextIsLookedUpAgainEveryTime) {
    EXPECT_EQ(Pan(50), "");
    Cambiar("UPDATE [MENSAJES] SET [TXT_CAS] = '   ' WHERE [CODIGO] = 50");
    EXPECT_EQ(Pan(50), "");
    Cambiar("UPDATE [MENSAJES] SET [TXT_CAS] = 'Ya lleno' WHERE [CODIGO] = 50");
    EXPECT_EQ(Pan(50), "Ya lleno");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Mensajes, TheOldestRememberedTextIsForgottenFirst) {
    EXPECT_EQ(Pan(kPrimero), "viejo");
    Cambiar("UPDATE [MENSAJES] SET [TXT_CAS] = 'nuevo' WHERE [OBJETO] = 'PAN'");
    // 499 more texts fill the 500 places; asking for the first again does
    // not make it younger.
    for (int32_t n = 1; n < 500; ++n) ASSERT_EQ(Pan(kPrimero + n), "nuevo") << n;
    EXPECT_EQ(Pan(kPrimero), "viejo");
    // The 501st distinct look-up forgets the first.
    EXPECT_EQ(Pan(kPrimero + 500), "nuevo");
    EXPECT_EQ(Pan(kPrimero), "nuevo");
    // ... which, read again, forgets the second and keeps the third.
    Cambiar("UPDATE [MENSAJES] SET [TXT_CAS] = 'otro' WHERE [OBJETO] = 'PAN'");
    EXPECT_EQ(Pan(kPrimero + 2), "nuevo");
    EXPECT_EQ(Pan(kPrimero + 1), "otro");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Mensajes, LoadingAnotherLocalObject) {
    EXPECT_FALSE(gestor.booCargarTablaMensajes("  "));
    // The object the local table holds already: nothing is read, so even a
    // table that is gone does not matter.
    Cambiar("DROP TABLE [MENSAJES]");
    EXPECT_TRUE(gestor.booCargarTablaMensajes(" con "));
    EXPECT_FALSE(gestor.booCargarTablaMensajes("PAN"));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Cargar Tabla");
}

TEST(MensajesInicio, DuplicatedOrUnreadableRowsAndAMissingDatabaseFailTheStart) {
    dpx::test::TempDir dir;
    const std::string ruta = dir.file("HQ036R04.MDB");
    db::CreateDatabaseFromScript(ruta, Esquema(false) + Fila("CON", 1, "Uno", "Bat") + Fila("CON", 1, "Otra", "Beste") +
                                           Fila("CON", 2, "Dos", "Bi"));
    gesmen::clsGestorMensajes gestor;
    EXPECT_FALSE(gestor.booInicializar(ruta, "CON", "CON").ToBool());
    ASSERT_EQ(dpx::test::Boxes()->Count(), 2u);
    for (const auto& caja : dpx::test::Boxes()->Boxes()) EXPECT_EQ(caja.title, "Agregar Mensaje");
    // The rows read still answer.
    EXPECT_EQ(gestor.strMensaje("CON", 2, "E"), "Bi");

    dpx::test::Boxes()->Clear();
    auto otra = db::OpenDatabase(ruta);
    otra->Execute("DELETE FROM [MENSAJES]");
    otra->Execute("INSERT INTO [MENSAJES] VALUES ('CON', 3, NULL, 'Hiru')");
    otra->Close();
    EXPECT_FALSE(gestor.booInicializar(ruta, "CON", "CON").ToBool());
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Cargar Tabla");

    dpx::test::Boxes()->Clear();
    EXPECT_FALSE(gestor.booInicializar(dir.file("NO_HAY.MDB"), "CON", "CON").ToBool());
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Conectar Servidor de Mensajes");
    // Without a database a look-up answers nothing, after its box.
    EXPECT_EQ(gestor.strMensaje("PAN", 23, "C"), "");
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Mensaje Inmediato");
}

TEST(MensajesClases, EveryPublicClassIsCreatableByProgIdAndClassId) {
    for (const char* clase : {"clsGestorMensajes", "clsTablaMensajes"}) {
        const std::string progId = std::string("QJ03604_GESMEN.") + clase;
        const rt::ClassEntry* e = rt::ClassRegistry::Instance().Find(progId);
        ASSERT_NE(e, nullptr) << progId;
        EXPECT_EQ(rt::ClassRegistry::Instance().Find(e->clsid), e);
        EXPECT_EQ(rt::CreateObject(progId)->TypeName(), clase);
    }
    EXPECT_EQ(rt::ClassRegistry::Instance().Find("{183595B7-F062-4DCD-865F-7F287F7311DB}")->progId,
              "QJ03604_GESMEN.clsGestorMensajes");
    auto tabla = rt::CreateObjectAs<gesmen::clsTablaMensajes>("QJ03604_GESMEN.clsTablaMensajes");
    ASSERT_TRUE(tabla);
    EXPECT_TRUE(tabla->booAgregarMensaje(-5, "Menos cinco", "Minus bost"));
    EXPECT_TRUE(tabla->booAgregarMensaje(5, "Cinco", "Bost"));
    EXPECT_EQ(tabla->strMensaje(-5, "e"), "Minus bost");
    EXPECT_FALSE(tabla->booAgregarMensaje(5, "Otra vez", "Berriz"));
}

}  // namespace
