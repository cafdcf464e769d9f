#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "db/db.h"
#include "db_fixture.h"

using dbtest::ErrorOf;

namespace {

const char* kScript = R"(
CREATE TABLE [DECLARANTES] ([NIF] TEXT(9) NOT NULL, [NOMBRE] TEXT(40), [EJERCICIO] LONG, [IMPORTE] CURRENCY,
                            [NOTAS] MEMO, CONSTRAINT [PK] PRIMARY KEY ([NIF]));
CREATE TABLE [MENSAJES] ([OBJETO] TEXT(10), [CODIGO] LONG, [TXT_CAS] TEXT(255), [TXT_EUS] TEXT);
INSERT INTO [DECLARANTES] VALUES ('11111111H', 'Peña', 2003, 10.5, NULL);
INSERT INTO [DECLARANTES] VALUES ('22222222J', 'Ruiz', 2004, NULL, NULL);
INSERT INTO [DECLARANTES] VALUES ('33333333P', 'peña', 2004, 3, NULL);
CREATE VIEW [RESUMEN_DECLARANTES] AS SELECT [NIF], [NOMBRE] FROM [DECLARANTES] ORDER BY [NIF];
CREATE PROCEDURE [DECLARANTES_DE] ([pNombre] TEXT(40), [pDesde] LONG) AS
  SELECT [NIF], [EJERCICIO] FROM [DECLARANTES] WHERE [NOMBRE] = [pNombre] AND [EJERCICIO] >= [pDesde]
  ORDER BY [NIF];
)";

class Defs : public ::testing::Test {
  protected:
    dbtest::ScratchDb s{kScript};
    db::DatabasePtr d = s.Open();
};

TEST_F(Defs, TablesAndTheirFields) {
    auto tables = d->TableDefs();
    EXPECT_EQ(tables.Names(), (std::vector<std::string>{"DECLARANTES", "MENSAJES"}));
    EXPECT_TRUE(tables.Contains("declarantes"));
    EXPECT_FALSE(tables.Contains("RESUMEN_DECLARANTES"));
    EXPECT_FALSE(tables.Contains(db::kQueryCatalogue));
    EXPECT_EQ(ErrorOf([&] { tables["NOHAY"]; }), db::err::ItemNotFound);

    auto t = tables["Declarantes"];
    EXPECT_EQ(t->Name(), "DECLARANTES");
    struct Case {
        const char* name;
        int type;
        int32_t size;
        bool required;
    };
    const Case cases[] = {{"NIF", db::dbText, 9, true},
                          {"NOMBRE", db::dbText, 40, false},
                          {"EJERCICIO", db::dbLong, 4, false},
                          {"IMPORTE", db::dbCurrency, 8, false},
                          {"NOTAS", db::dbMemo, 0, false}};
    ASSERT_EQ(t->Fields().Count(), 5);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const db::Field& f = t->Fields()[static_cast<int>(i)];
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(f.Name(), cases[i].name);
        EXPECT_EQ(f.Type(), cases[i].type);
        EXPECT_EQ(f.Size(), cases[i].size);
        EXPECT_EQ(f.Required(), cases[i].required);
    }
    EXPECT_TRUE(t->Fields().Contains("nombre"));
    EXPECT_EQ(ErrorOf([&] { t->Fields()["NOHAY"]; }), db::err::ItemNotFound);
    EXPECT_EQ(ErrorOf([&] { t->Fields()["NIF"].Value(); }), db::err::InvalidOperation);
    EXPECT_EQ(tables["mensajes"]->Fields()["TXT_EUS"].Size(), 255);
}

TEST_F(Defs, ViewsAreStoredQueries) {
    auto queries = d->QueryDefs();
    EXPECT_EQ(queries.Names(), (std::vector<std::string>{"DECLARANTES_DE", "RESUMEN_DECLARANTES"}));
    EXPECT_EQ(ErrorOf([&] { queries["NOHAY"]; }), db::err::ItemNotFound);
    EXPECT_FALSE(queries.Contains("DECLARANTES"));

    auto q = queries["resumen_declarantes"];
    EXPECT_EQ(q->Name(), "RESUMEN_DECLARANTES");
    EXPECT_EQ(q->SQL(), "SELECT [NIF], [NOMBRE] FROM [DECLARANTES] ORDER BY [NIF]");
    EXPECT_EQ(q->Parameters().Count(), 0);
    ASSERT_EQ(q->Fields().Count(), 2);
    EXPECT_EQ(q->Fields()["nombre"].Type(), db::dbText);
    auto rs = q->OpenRecordset(db::dbOpenSnapshot, db::dbForwardOnly + db::dbReadOnly);
    EXPECT_EQ(rs->Fields()["NIF"].Text(), "11111111H");
    q->Close();
    EXPECT_EQ(ErrorOf([&] { q->OpenRecordset(); }), db::err::ObjectInvalid);
    EXPECT_EQ(dbtest::Column(*d, "SELECT [NOMBRE] FROM [RESUMEN_DECLARANTES] WHERE [NOMBRE] = 'PEÑA'"),
              (std::vector<std::string>{"Peña", "peña"}));
}

TEST_F(Defs, QueriesWithParameters) {
    auto q = d->QueryDefs()["DECLARANTES_DE"];
    EXPECT_EQ(q->SQL().rfind("PARAMETERS [pNombre] TEXT(40), [pDesde] LONG;", 0), 0u);
    ASSERT_EQ(q->Parameters().Count(), 2);
    EXPECT_EQ(q->Parameters()[0].Name(), "pNombre");
    EXPECT_EQ(q->Parameters()["PDESDE"].Type(), db::dbLong);
    EXPECT_EQ((std::vector<std::string>{q->Fields()[0].Name(), q->Fields()[1].Name()}),
              (std::vector<std::string>{"NIF", "EJERCICIO"}));

    EXPECT_EQ(ErrorOf([&] { q->OpenRecordset(); }), db::err::TooFewParameters);
    EXPECT_EQ(ErrorOf([&] { q->Parameters()["NOHAY"]; }), db::err::ItemNotFound);
    q->Parameters()["pnombre"].SetValue(rt::Variant("PEÑA"));
    q->Parameters()["pDesde"].SetValue(rt::Variant("2004"));  // kept as the parameter's type
    EXPECT_EQ(q->Parameters()["pDesde"].Value().Type(), rt::VarType::Long);
    auto rs = q->OpenRecordset(db::dbOpenSnapshot, 260);
    std::vector<std::string> nifs;
    for (; !rs->Eof(); rs->MoveNext()) nifs.push_back(rs->Fields()["NIF"].Text());
    EXPECT_EQ(nifs, std::vector<std::string>{"33333333P"});

    // A hostile value is only a value.
    q->Parameters()["pNombre"].SetValue(rt::Variant("x' OR '1'='1"));
    EXPECT_TRUE(q->OpenRecordset()->Eof());
    EXPECT_EQ(ErrorOf([&] { q->Parameters()["pDesde"].SetValue(rt::Variant("dos mil")); }),
              rt::err::TypeMismatch);
}

TEST_F(Defs, CreatingAndDroppingQueries) {
    auto q = d->CreateQueryDef("MENSAJES_DE",
                               "PARAMETERS [pObjeto] Text; SELECT [CODIGO] FROM [MENSAJES] "
                               "WHERE [OBJETO] = [pObjeto]");
    EXPECT_EQ(q->Parameters().Count(), 1);
    d->Execute("INSERT INTO [MENSAJES] VALUES ('PAN', 23, 'Hola', 'Kaixo')", db::dbFailOnError);
    q->Parameters()[0].SetValue(rt::Variant("pan"));
    EXPECT_EQ(q->OpenRecordset()->Fields()[0].Value().Lng(), 23);

    auto v = d->CreateQueryDef("TODOS", "SELECT * FROM [MENSAJES];");
    EXPECT_EQ(v->Fields().Count(), 4);
    EXPECT_EQ(ErrorOf([&] { d->CreateQueryDef("todos", "SELECT 1"); }), db::err::ObjectExists);
    EXPECT_EQ(ErrorOf([&] { d->CreateQueryDef("Mensajes", "SELECT 1"); }), db::err::ObjectExists);
    EXPECT_EQ(ErrorOf([&] { d->CreateQueryDef("MALA", "PARAMETERS [p] Long; SELECT * FROM [NOHAY]"); }),
              db::err::NoSuchTable);
    EXPECT_EQ(d->QueryDefs().Count(), 4);

    d->Execute("DROP PROCEDURE [mensajes_de]");
    EXPECT_FALSE(d->QueryDefs().Contains("MENSAJES_DE"));
    EXPECT_EQ(ErrorOf([&] { d->Execute("DROP PROCEDURE [MENSAJES_DE]"); }), db::err::ItemNotFound);
}

// A file whose query catalogue was written by another program: a missing name
// or query text is a damaged database (3049), never an exception of another
// kind escaping the layer.
TEST(DamagedCatalogue, NullNamesAndTextsAreDatabaseErrors) {
    struct Case {
        const char* rows;
        std::function<void(db::Database&)> call;
    };
    const Case cases[] = {
        {"(NULL, 'SELECT 1')", [](db::Database& d) { (void)d.QueryDefs(); }},
        {"('Q', NULL)", [](db::Database& d) { (void)d.QueryDefs()["Q"]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        dpx::test::TempDir dir;
        const std::string path = dir.file("OTRO.MDB");
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        const std::string sql = std::string("CREATE TABLE ") + db::kQueryCatalogue +
                                " (NAME TEXT, SQL TEXT); INSERT INTO " + db::kQueryCatalogue + " VALUES " +
                                c.rows + ";";
        ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        auto d = db::OpenDatabase(path, false, true);
        EXPECT_EQ(ErrorOf([&] { c.call(*d); }), db::err::Damaged);
    }
}

}  // namespace
