// The import of the previous exercise's persons and declarants: both passes
// over the programs that "DPX.INI" names, the question and the search by
// hand, and what lands in the declarations database.
#include <gtest/gtest.h>

#include "ProgramaPrueba.h"
#include "hq/HQ036_MAIN.h"
#include "hq/VarGlobal.h"
#include "hq/clsObtenerBdAnterior.h"
#include "rt/msgbox.h"
#include "rt/strings.h"

namespace {

using shelltest::Cajas;
using shelltest::Programa;
using Lista = std::vector<std::string>;
namespace fs = std::filesystem;

// The previous exercise's programs: the 036 one installed locally, the 037
// one on a network folder of its own, each found through "DPX.INI".
class Importacion : public ::testing::Test {
  protected:
    // The fixture's program folder doubles as the working folder, so the import writes to the same
    // "HQ036W04.MDB" that Filas reads. Both the path and the recorded boxes are global and outlive
    // a test, so they are set again before each one.
    void SetUp() override {
        hq::VarGlobal::strRutaTrabajo = p.programa.string();
        dpx::test::Boxes()->Clear();
    }

    // With datos empty the previous program keeps its database in its own folder, as Bd036
    // expects. Otherwise the database goes to datos, as Bd037 expects.
    void Instalar(const std::string& codigo, const fs::path& carpeta, const std::string& script,
                  const fs::path& datos = {}) {
        p.InstalarAnterior(codigo, carpeta, dpx::test::ReadBytes(dpx::test::DataPath(script)), datos);
    }
    void Instalar036() { Instalar("QJ03V2", p.Raiz() / "MOD_036" / "2003", "anterior_036.sql"); }
    void Instalar037() {
        Instalar("QJ03", p.Raiz() / "MOD_037" / "2003", "anterior_037.sql", p.Raiz() / "Red 037");
    }
    std::string Bd036() const { return (p.Raiz() / "MOD_036" / "2003" / "HQ036_BDE.MDB").string(); }
    std::string Bd037() const { return (p.Raiz() / "Red 037" / "HQ036_BDE.MDB").string(); }

    // Both passes, as the start-up runs them.
    bool Importar() {
        // One flag travels by reference through both passes, so the result is true if either of
        // them imported something. The 036 pass has to come first: a NIF held by both programs
        // keeps the data of the pass that reaches it first.
        bool importado = false;
        hq::HQ036_MAIN::RecuperarDatosEjercicioAnterior("C:\\DPX\\MOD_036\\2003", "QJ03V2", "Modelo 036", true,
                                                        importado);
        hq::HQ036_MAIN::RecuperarDatosEjercicioAnterior("C:\\DPX\\MOD_037\\2003", "QJ03", "Modelo 037", false,
                                                        importado);
        return importado;
    }

    Lista Filas(const std::string& sql) const {
        auto d = db::OpenDatabase(p.Ruta("HQ036W04.MDB"), false, true);
        auto rs = d->OpenRecordset(sql);
        Lista filas;
        while (!rs->Eof()) {
            // A row becomes one string, its columns joined by "|" in the order of the SELECT. A
            // column without text still leaves its separator, so a row that ends in "20008|" has
            // an empty last column.
            std::string fila;
            for (int i = 0; i < rs->Fields().Count(); ++i) fila += (i ? "|" : "") + rs->Fields()[i].Text();
            filas.push_back(fila);
            rs->MoveNext();
        }
        return filas;
    }
    // The order by NIF makes the list comparable as a whole, whatever order the import inserted
    // the rows in.
    Lista Nifs(const std::string& tabla) const { return Filas("SELECT [NIF] FROM [" + tabla + "] ORDER BY [NIF]"); }

    Programa p;
};

// A list of one entry, in the form that Cajas returns: the title in brackets, then the prompt.
// Tests compare it directly or append the boxes that follow it.
const Lista kPregunta{
    "[Arneliako Kontseilua] No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
    "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?"};

TEST_F(Importacion, LosDosProgramasSinRepetirNifs) {
    Instalar036();
    Instalar037();
    ASSERT_TRUE(Importar());
    EXPECT_EQ(Cajas(), Lista{});
    // The 036 source holds three persons and the 037 one two, and 22222222 is in both, with a
    // lower-case letter in the second. Four rows instead of five show that the repeated NIF is
    // recognised whatever its case.
    EXPECT_EQ(Nifs("PERSONAS"), (Lista{"11111111H", "22222222J", "44444444A", "B95000000"}));
    EXPECT_EQ(Nifs("DECLARANTES"), (Lista{"11111111H", "22222222J", "44444444A", "B95000000"}));
    // The person of both programs keeps the data of the first; the columns
    // of the second, in another order, land in their own columns.
    EXPECT_EQ(Filas("SELECT [NOM], [VIA], [MUN], [CPO], [TEL] FROM [PERSONAS] WHERE [NIF] = '22222222J'"),
              Lista{"BARRENETXEA URIBE, MIREN|ZUMALAKARREGI|DONOSTIA|20008|"});
    EXPECT_EQ(Filas("SELECT [NOM], [SIG], [VIA], [NUM], [MUN], [PRO], [CPO], [TEL] FROM [PERSONAS] "
                    "WHERE [NIF] = '44444444A'"),
              Lista{"DOMÍNGUEZ PEÑA, PAULA|CL|SAN PRUDENCIO|7|VITORIA-GASTEIZ|ARABA|01005|945000004"});
    // The rows come in the NIF order checked above, so the third one, with province 1, is
    // 44444444A. The last column is empty in all four, which is why each string ends in "|".
    EXPECT_EQ(Filas("SELECT [COD_PRO], [RES_ESP], [TIPO_G], [REP_LEGAL], [SOL_NIF_TIPO] FROM [DECLARANTES] "
                    "ORDER BY [NIF]"),
              (Lista{"48|S|N|N|", "20|S|N|N|", "1|S|N|N|", "48|S|N|S|"}));

    // A first run repeated after a failed start adds nothing twice, and
    // still adds a NIF that is new.
    auto d037 = db::OpenDatabase(Bd037());
    // The new person has no declarant, so the second import has to bring PERSONAS from four rows
    // to five and leave DECLARANTES at four.
    d037->Execute("INSERT INTO [PERSONAS] ([NIF], [NOM]) VALUES ('55555555K', 'NUEVA')");
    d037->Close();
    ASSERT_TRUE(Importar());
    EXPECT_EQ(Cajas(), Lista{});
    EXPECT_EQ(Nifs("PERSONAS"), (Lista{"11111111H", "22222222J", "44444444A", "55555555K", "B95000000"}));
    EXPECT_EQ(Nifs("DECLARANTES").size(), 4u);
}

TEST_F(Importacion, SoloElProgramaDe037) {
    Instalar037();
    // The 036 pass finds no program and must stay silent. The question is left to the second pass,
    // which has no reason to ask it here because it finds the 037 program.
    ASSERT_TRUE(Importar());
    EXPECT_EQ(Cajas(), Lista{});
    // The rows as the source holds them (its person in lower case too).
    EXPECT_EQ(Nifs("PERSONAS"), (Lista{"22222222j", "44444444A"}));
    EXPECT_EQ(Nifs("DECLARANTES"), (Lista{"22222222J", "44444444A"}));
}

TEST_F(Importacion, NingunProgramaPreguntaUnaVez) {
    const fs::path otra = p.Raiz() / "Copia antigua";
    fs::create_directories(otra);
    // The name is in lower case and the proposed one in upper case; the third case expects the
    // file to be accepted all the same.
    db::CreateDatabaseFromScript((otra / "hq036_bde.mdb").string(),
                                 dpx::test::ReadBytes(dpx::test::DataPath("anterior_036.sql")));
    // This file has the required name but is no database, so only the check of its contents can
    // turn it down.
    dpx::test::WriteBytes(p.Raiz() / "HQ036_BDE.MDB", "no es una base de datos");
    const std::string propuesta = "C:\\DPX\\MOD_037\\2003\\HQ036_BDE.MDB";
    // elegidas holds what the search window returns each time it opens, nullopt being a cancel.
    // mostrados lists the windows expected, with the path each one proposes: after a rejected file
    // the window opens again and proposes that same file. personas is the number of rows expected
    // in PERSONAS.
    struct Caso {
        const char* nombre;
        int respuesta;
        std::vector<std::optional<std::string>> elegidas;
        Lista mostrados;
        Lista cajasTrasLaPregunta;
        size_t personas;
    } casos[] = {
        {"no", rt::vbNo, {}, {}, {}, 0},
        {"sí, y cancelar", rt::vbYes, {std::nullopt}, {"F_BUSCAR_BD Modelo 037 " + propuesta}, {}, 0},
        {"sí, y un fichero de ese nombre en otra carpeta",
         rt::vbYes,
         {(otra / "hq036_bde.mdb").string()},
         {"F_BUSCAR_BD Modelo 037 " + propuesta},
         {},
         3},
        {"sí, y un fichero que no es la base de datos",
         rt::vbYes,
         {(p.Raiz() / "HQ036_BDE.MDB").string(), std::nullopt},
         {"F_BUSCAR_BD Modelo 037 " + propuesta,
          "F_BUSCAR_BD Modelo 037 " + (p.Raiz() / "HQ036_BDE.MDB").string()},
         {"[Arneliaako Kontseilua] La base de datos escogida no corresponde al programa del ejercicio anterior"},
         0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases write to the same database, so it is emptied before each one. Otherwise the
        // three persons imported by the third case would still be there in the fourth, which
        // expects none.
        auto limpia = db::OpenDatabase(p.Ruta("HQ036W04.MDB"));
        limpia->Execute("DELETE FROM [DECLARANTES]");
        limpia->Execute("DELETE FROM [PERSONAS]");
        limpia->Close();
        p.guion.mostrados.clear();
        p.guion.buscadas.assign(c.elegidas.begin(), c.elegidas.end());
        dpx::test::Boxes()->Clear();
        dpx::test::Boxes()->QueueAnswer(c.respuesta);
        // Only a case that ends with persons in the database counts as imported; saying no,
        // cancelling and choosing a wrong file all give false.
        EXPECT_EQ(Importar(), c.personas > 0);
        // Every case starts with the question, shown once although two passes run; a case's own
        // boxes can only come after it.
        Lista cajas = kPregunta;
        cajas.insert(cajas.end(), c.cajasTrasLaPregunta.begin(), c.cajasTrasLaPregunta.end());
        EXPECT_EQ(Cajas(), cajas);
        EXPECT_EQ(p.guion.mostrados, c.mostrados);
        EXPECT_EQ(Nifs("PERSONAS").size(), c.personas);
    }
}

TEST_F(Importacion, UnaCopiaQueFallaNoDejaNadaNiCuentaComoHecha) {
    // The source has a person, 33333333P, whose name does not fit the destination's NOM column, so
    // the copy of PERSONAS fails.
    const fs::path bd =
        p.InstalarAnterior("QJ03V2", p.Raiz() / "MOD_036" / "2003", Programa::AnteriorConNombreLargo());
    bool importado = false;
    EXPECT_FALSE(hq::HQ036_MAIN::RecuperarDatosEjercicioAnterior("C:\\DPX\\MOD_036\\2003", "QJ03V2",
                                                                 "Modelo 036", true, importado));
    EXPECT_FALSE(importado);
    // One box, naming the table and the database.
    const auto cajas = dpx::test::Boxes()->Boxes();
    ASSERT_EQ(cajas.size(), 1u) << ::testing::PrintToString(Cajas());
    EXPECT_EQ(cajas[0].title, "Recuperar Datos Ejercicio Anterior");
    // Searching backwards from position 0 can only match at the start, so this checks how the
    // message begins. The path that follows depends on the temporary folder and is not compared.
    EXPECT_EQ(cajas[0].prompt.rfind("No se han podido recuperar los datos del ejercicio anterior de ", 0), 0u)
        << cajas[0].prompt;
    EXPECT_NE(cajas[0].prompt.find(
                  "HQ036_BDE.MDB: falló la copia de la tabla PERSONAS (El campo es demasiado pequeño"),
              std::string::npos)
        << cajas[0].prompt;
    EXPECT_NE(cajas[0].prompt.find("se ofrecerá de nuevo en el próximo inicio"), std::string::npos);
    // The copy is all or nothing. A single name stands in the way, as the repair below shows, yet
    // none of the other persons or declarants may remain either.
    EXPECT_EQ(Nifs("PERSONAS"), Lista{});
    EXPECT_EQ(Nifs("DECLARANTES"), Lista{});

    // Once the source can be copied, everything is.
    auto fuente = db::OpenDatabase(bd.string());
    fuente->Execute("UPDATE [PERSONAS] SET [NOM] = 'ARANA LASA, JON' WHERE [NIF] = '33333333P'");
    fuente->Close();
    dpx::test::Boxes()->Clear();
    // importado is still false from the failed attempt, so the true expected after this call can
    // only come from this one.
    EXPECT_TRUE(hq::HQ036_MAIN::RecuperarDatosEjercicioAnterior("C:\\DPX\\MOD_036\\2003", "QJ03V2",
                                                                "Modelo 036", true, importado));
    EXPECT_TRUE(importado);
    EXPECT_EQ(Cajas(), Lista{});
    EXPECT_EQ(Nifs("PERSONAS"), (Lista{"11111111H", "22222222J", "33333333P", "B95000000"}));
    EXPECT_EQ(Nifs("DECLARANTES"), (Lista{"11111111H", "33333333P", "B95000000"}));
}

TEST_F(Importacion, UnaCarpetaDeTrabajoConApostrofo) {
    Instalar036();
    // An apostrophe ends a text literal in SQL, so a path like this one breaks any statement that
    // has it pasted in unescaped.
    const fs::path trabajo = p.Raiz() / "D'Ascoli Asesores";
    fs::create_directories(trabajo);
    // The working folder moves away from the program folder, so it needs a database of its own to
    // import into. The checks below name that copy by its path, because the fixture's Filas and
    // Nifs read the one in the program folder.
    fs::copy_file(p.programa / "HQ036W04.MDB", trabajo / "HQ036W04.MDB");
    hq::VarGlobal::strRutaTrabajo = trabajo.string();
    bool importado = false;
    hq::HQ036_MAIN::RecuperarDatosEjercicioAnterior("C:\\DPX\\MOD_036\\2003", "QJ03V2", "Modelo 036", true,
                                                    importado);
    EXPECT_TRUE(importado);
    EXPECT_EQ(Cajas(), Lista{});
    EXPECT_EQ(Programa::Filas((trabajo / "HQ036W04.MDB").string(), "SELECT COUNT(*) FROM [PERSONAS]"), 3);
    EXPECT_EQ(Programa::Filas((trabajo / "HQ036W04.MDB").string(), "SELECT COUNT(*) FROM [DECLARANTES]"), 2);
}

TEST(BdAnterior, SeAceptaUnaBaseDeDatosConPersonasYDeclarantes) {
    dpx::test::TempDir dir;
    dpx::test::WriteBytes(dir.path() / "texto.mdb", "no es una base de datos");
    db::CreateDatabaseFromScript(dir.file("sin_declarantes.mdb"), "CREATE TABLE [PERSONAS] ([NIF] TEXT(9));");
    // Both tables exist here and only the NIF column of DECLARANTES is missing, so finding the two
    // table names is not enough to accept a file.
    db::CreateDatabaseFromScript(dir.file("sin_nif.mdb"),
                                 "CREATE TABLE [PERSONAS] ([NIF] TEXT(9)); CREATE TABLE [DECLARANTES] ([X] TEXT(9));");
    db::CreateDatabaseFromScript(dir.file("buena.mdb"), dpx::test::ReadBytes(dpx::test::DataPath("anterior_037.sql")));
    EXPECT_FALSE(hq::booEsBDAnterior(dir.file("no_esta.mdb")));
    EXPECT_FALSE(hq::booEsBDAnterior(dir.file("texto.mdb")));
    EXPECT_FALSE(hq::booEsBDAnterior(dir.file("sin_declarantes.mdb")));
    EXPECT_FALSE(hq::booEsBDAnterior(dir.file("sin_nif.mdb")));
    EXPECT_TRUE(hq::booEsBDAnterior(dir.file("buena.mdb")));
}

TEST(BdAnterior, ComprobacionDelFicheroElegido) {
    dpx::test::TempDir dir;
    // One letter is enough as contents: this check looks at whether the file exists and what it is
    // called, while booEsBDAnterior judges what is inside.
    dpx::test::WriteBytes(dir.path() / "hq036_bde.mdb", "x");
    dpx::test::WriteBytes(dir.path() / "OTRO.MDB", "x");
    // Only the file name of this path counts. The accepted case lies in a temporary folder, is
    // written in lower case and has blanks around it.
    const std::string requerido = "C:\\DPX\\MOD_036\\2003\\HQ036_BDE.MDB";
    const std::string titulo = "Modelo 036 - Recuperación de datos de la versión anterior.";
    struct Caso {
        std::string texto;
        hq::ResultadoFicheroAnterior resultado;
        std::string caja;
    } casos[] = {
        {dir.file("NO_ESTA.MDB"), hq::ResultadoFicheroAnterior::NoExiste, "No existe el fichero."},
        {dir.file("OTRO.MDB"), hq::ResultadoFicheroAnterior::OtroNombre, "El fichero debe llamarse 'HQ036_BDE.MDB'"},
        {" " + dir.file("hq036_bde.mdb") + " ", hq::ResultadoFicheroAnterior::Aceptado, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        dpx::test::Boxes()->Clear();
        EXPECT_EQ(hq::ComprobarFicheroAnterior(c.texto, requerido, titulo), c.resultado);
        const auto cajas = dpx::test::Boxes()->Boxes();
        // This has to stop the test when the number of boxes is wrong, because the lines below
        // read the first box without checking that there is one.
        ASSERT_EQ(cajas.size(), c.caja.empty() ? 0u : 1u);
        if (!c.caja.empty()) {
            EXPECT_EQ(cajas[0].prompt, c.caja);
            EXPECT_EQ(cajas[0].title, titulo);
        }
    }
}

}  // namespace
