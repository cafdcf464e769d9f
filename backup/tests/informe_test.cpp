// The restore preview report on a window without a screen: its captions and
// columns from the reference database, its labels and rows from the
// extracted database, its layout without the presenter line, and its
// answer.
#include <gtest/gtest.h>

#include <filesystem>

#include "Fixturas.h"
#include "VentanaFalsa.h"
#include "common/WMZ_FINI.h"
#include "db/db.h"
#include "rt/convert.h"
#include "rt/files.h"

namespace {

using namespace gescstest;

// The window's captions by code, in Spanish and Basque. The text of M_NUM is also the start of the
// count line: the tests expect "Número de declarantes: 2", the caption followed by the number of
// rows.
const char* kMensajes =
    "INSERT INTO COPIASEGURIDAD_MENSAJES VALUES ('M_ACEPTAR', '&Aceptar', '&Onartu');"
    "INSERT INTO COPIASEGURIDAD_MENSAJES VALUES ('M_CANCELAR', '&Cancelar', '&Utzi');"
    "INSERT INTO COPIASEGURIDAD_MENSAJES VALUES ('M_CAPTION', 'Recuperar copia de seguridad', "
    "'Segurtasun-kopia berreskuratu');"
    "INSERT INTO COPIASEGURIDAD_MENSAJES VALUES ('M_COPIA_SEGURIDAD', 'Copia de seguridad:', 'Segurtasun-kopia:');"
    "INSERT INTO COPIASEGURIDAD_MENSAJES VALUES ('M_DATOS_INTERNOS', 'Contenido', 'Edukia');"
    "INSERT INTO COPIASEGURIDAD_MENSAJES VALUES ('M_DATOS_PRESENTADOR', 'Presentador:', 'Aurkezlea:');"
    "INSERT INTO COPIASEGURIDAD_MENSAJES VALUES ('M_FECHA', 'Fecha de la copia:', 'Kopiaren data:');"
    "INSERT INTO COPIASEGURIDAD_MENSAJES VALUES ('M_NUM', 'Número de declarantes:', 'Aitortzaile kopurua:');"
    "INSERT INTO COPIASEGURIDAD_MENSAJES VALUES ('M_RESUMEN', 'Declarantes:', 'Aitortzaileak:');";

// One row of the column definitions. The alignment is a letter, and "S" or "N" says whether the
// column is shown.
struct Columna {
    const char* campo;
    const char* alineacion;
    const char* visible;
    const char* tituloCas;
    const char* tituloEus;
};
// In the same order as the fields of the declarant query, because definitions and fields are
// paired by position. "D" comes out as alignment 1 and "I" as 0; the "C" of the first column also
// gives 0, since the list keeps its first header left-aligned.
const std::vector<Columna> kColumnas = {{"NIF", "C", "S", "NIF", "IFZ"},
                                        {"NOMBRE", "I", "S", "Apellidos y nombre", "Abizenak eta izena"},
                                        {"DECLARACIONES", "D", "S", "Declaraciones", "Aitorpenak"}};

// Writes the reference database with its two tables. The texts go into the SQL between single
// quotes as they are, so a title given here must not contain one. Type, length and descriptions
// are the same filler for each column.
void CrearReferencia(const std::string& ruta, const std::vector<Columna>& columnas) {
    std::string script =
        "CREATE TABLE COPIASEGURIDAD_CAMPOS (ORDEN INTEGER PRIMARY KEY, CAMPO TEXT(64), TIPO TEXT(3), "
        "LONGITUD INTEGER, ALINEACION TEXT(1), DES_CAS TEXT(255), DES_EUS TEXT(255), TIT_CAS TEXT(64), "
        "TIT_EUS TEXT(64), VISIBLE TEXT(1));"
        "CREATE TABLE COPIASEGURIDAD_MENSAJES (CODIGO TEXT(64) PRIMARY KEY, DES_CAS TEXT(255), DES_EUS TEXT(255));";
    script += kMensajes;
    // Raised before use, so ORDEN runs from 1 in the order of the vector and is unique, as the
    // primary key requires.
    int orden = 0;
    for (const Columna& c : columnas)
        script += "INSERT INTO COPIASEGURIDAD_CAMPOS VALUES (" + std::to_string(++orden) + ", '" + c.campo +
                  "', 'STR', 10, '" + c.alineacion + "', 'd', 'd', '" + c.tituloCas + "', '" + c.tituloEus + "', '" +
                  c.visible + "');";
    db::CreateDatabaseFromScript(ruta, script);
}

// Gives each test its own directory with an extracted database and a file to stand as the chosen
// archive. A test then either calls Mostrar or, when it needs other databases, sets the window's
// properties itself.
class Informe : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two declarants with 2 and 1 declarations: the expected counts of 2 declarants and 3
        // declarations come from here.
        CrearBaseDeclaraciones(dir_.file("EXTRAIDA.MDB"),
                               {{"12345678Z", "Muñoz Ibáñez, Íñigo", 2}, {"B95000001", "Txokolate Peña SL", 1}});
        // Plain text is enough, because the tests compare the path and the date of this file and
        // not its content.
        dpx::test::WriteBytes(dir_.file("copia.DPX"), "archivo");
    }
    // The window as the launcher hands it over: the restore's query list.
    void Mostrar(VentanaFalsa& v, const std::vector<Columna>& columnas = kColumnas,
                 std::vector<std::string> consultas = {"RESUMEN_DECLARANTES"}, const std::string& idioma = "C") {
        // The counter gives each call a new file, R1.MDB, R2.MDB and so on, so a test can show
        // several windows from one directory.
        CrearReferencia(dir_.file("R" + std::to_string(++n_) + ".MDB"), columnas);
        v.strBDL(dir_.file("R" + std::to_string(n_) + ".MDB"));
        v.strBDE(dir_.file("EXTRAIDA.MDB"));
        v.strConfiguracion(dir_.file("HQ03604.INI"));
        v.strRutaCs(dir_.file("copia.DPX"));
        v.strIdioma(idioma);
        rt::CollectionPtr nombres = rt::Collection::New();
        // The name is both value and key.
        for (const std::string& c : consultas) nombres->Add(c, c);
        v.colConsultas(nombres);
        // Comes last: the window loads and gets its answer within this call, so a property set
        // later would have no effect on it.
        v.MostrarYEsperar();
    }
    // Joins the headers into one text with their alignment number, such as "NIF(0)|", so that
    // titles, order and alignment are compared at once.
    std::string Titulos(const VentanaFalsa& v) {
        std::string t;
        for (const auto& c : v.lista.cabeceras) t += c.texto + "(" + std::to_string(c.alineacion) + ")|";
        return t;
    }
    dpx::test::TempDir dir_;
    int n_ = 0;
};

TEST_F(Informe, ListaLosDeclarantesDeLaCopia) {
    VentanaFalsa v;
    Mostrar(v);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
    EXPECT_TRUE(v.booAceptar());
    EXPECT_FALSE(v.informe.BooActivo);
    EXPECT_EQ(v.titulo, "Recuperar copia de seguridad");
    EXPECT_EQ(v.CaptionDe("Lbl", 0), "Copia de seguridad:");
    EXPECT_EQ(v.CaptionDe("Cmd", 1), "&Cancelar");
    EXPECT_EQ(v.CaptionDe("LblDato", 0), dir_.file("copia.DPX"));
    EXPECT_EQ(v.CaptionDe("LblDato", 1), rt::Format(rt::FileDateTime(dir_.file("copia.DPX")), "General Date"));
    EXPECT_EQ(v.CaptionDe("Lbl", 4), "Número de declarantes: 2");
    EXPECT_EQ(Titulos(v), "NIF(0)|Apellidos y nombre(0)|Declaraciones(1)|");
    EXPECT_EQ(v.lista.Texto(), "12345678Z|Muñoz Ibáñez, Íñigo|2\nB95000001|Txokolate Peña SL|1\n");
    // The rows stay in the order in which the query gave them.
    EXPECT_FALSE(v.lista.ordenada);
    // Without the presenter its line goes and the list moves up into it.
    EXPECT_FALSE(v.De("LblDato", 2).visible);
    EXPECT_FALSE(v.De("Lbl", 3).visible);
    EXPECT_EQ(v.Top("Lbl", 2), 375);
    // With the presenter line the list stands at 990 and is 3330 high. Without it, it rises by 330
    // and grows by 285, so the two values have to be checked separately.
    EXPECT_EQ(v.Top("LtCS", -1), 660);
    EXPECT_EQ(v.Height("LtCS", -1), 3615);
    // The widths are kept for the next time.
    EXPECT_EQ(WMZ_FINI::strLeerValorIni(dir_.file("HQ03604.INI"), "LtCS - Configuracion", "Columnas", ""), "3");
    // Sections are numbered from 1, so this is the declarations column, at the 1440 a column gets
    // when no width is given.
    EXPECT_EQ(WMZ_FINI::strLeerValorIni(dir_.file("HQ03604.INI"), "LtCS - Columna3", "Ancho", ""), "1440");
}

// The same data as above; the window's captions, the start of the count line and the column titles
// all have to follow the language.
TEST_F(Informe, EnEuskera) {
    VentanaFalsa v;
    Mostrar(v, kColumnas, {"RESUMEN_DECLARANTES"}, "E");
    EXPECT_EQ(v.titulo, "Segurtasun-kopia berreskuratu");
    EXPECT_EQ(v.CaptionDe("Lbl", 4), "Aitortzaile kopurua: 2");
    EXPECT_EQ(Titulos(v), "IFZ(0)|Abizenak eta izena(0)|Aitorpenak(1)|");
}

// The installation's presenter query gives the number of declarants and of
// declarations.
TEST_F(Informe, ConLineaDelPresentador) {
    VentanaFalsa v;
    Mostrar(v, kColumnas, {"RESUMEN_DECLARANTES", "RESUMEN_PRESENTADOR"});
    // 2 declarants and 2 + 1 = 3 declarations, separated by two spaces.
    EXPECT_EQ(v.CaptionDe("LblDato", 2), "2  3");
    EXPECT_TRUE(v.De("Lbl", 3).visible);
    EXPECT_EQ(v.Top("LtCS", -1), 990);
    EXPECT_EQ(v.Height("LtCS", -1), 3330);
}

// Button 0 accepts and button 1 is Cancel. The answer -1 matches neither button and counts as not
// accepting.
TEST_F(Informe, LasRespuestas) {
    const struct {
        int32_t boton;
        bool aceptar;
    } casos[] = {{0, true}, {1, false}, {-1, false}};
    for (const auto& c : casos) {
        VentanaFalsa v;
        // Set before the window is shown, since the answer is taken while Mostrar runs.
        v.boton = c.boton;
        Mostrar(v);
        EXPECT_EQ(v.booAceptar(), c.aceptar) << c.boton;
        EXPECT_FALSE(v.informe.BooActivo);
    }
}

TEST_F(Informe, SinLaConsultaDeDeclarantes) {
    VentanaFalsa v;
    // An empty query list. The load ends at the missing name, after captions and columns are set
    // and before the data labels and the rows are filled.
    Mostrar(v, kColumnas, {});
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Falta la Consulta RESUMEN_DECLARANTES en la base de Datos");
    EXPECT_EQ(dpx::test::Boxes()->Last().style, rt::vbOKOnly);
    EXPECT_EQ(v.CaptionDe("LblDato", 0), "");
    // The caption has no number, unlike the "0" shown when the query exists but gives no rows.
    EXPECT_EQ(v.CaptionDe("Lbl", 4), "Número de declarantes:");
    EXPECT_EQ(v.lista.ColumnHeaderCount(), 3);
    EXPECT_EQ(v.lista.ListItemCount(), 0);
    // The missing query does not block the answer: the window can still be accepted.
    EXPECT_TRUE(v.booAceptar());
}

// Sets the properties by hand because Mostrar would use the filled database. Neither language nor
// INI file is given, and the captions come out in Spanish.
TEST_F(Informe, SinDeclarantes) {
    CrearBaseDeclaraciones(dir_.file("VACIA.MDB"), {});
    VentanaFalsa v;
    v.strBDE(dir_.file("VACIA.MDB"));
    CrearReferencia(dir_.file("R.MDB"), kColumnas);
    v.strBDL(dir_.file("R.MDB"));
    v.strRutaCs(dir_.file("copia.DPX"));
    rt::CollectionPtr nombres = rt::Collection::New();
    nombres->Add("RESUMEN_DECLARANTES", "RESUMEN_DECLARANTES");
    v.colConsultas(nombres);
    v.MostrarYEsperar();
    EXPECT_EQ(v.CaptionDe("Lbl", 4), "Número de declarantes: 0");
    EXPECT_EQ(v.lista.ListItemCount(), 0);
}

// The n-th definition belongs to the n-th field of the declarant query: a
// hidden one leaves its field out, a repeated name is refused and shifts
// the titles of the fields after it.
TEST_F(Informe, DefinicionesDeColumna) {
    // In the second case the second NIF is refused, so two columns remain for three fields. The
    // name field lands under "Decl", and the number of declarations has no column left, which
    // gives a box for the row although the row itself stays. A null box title means that no box is
    // expected.
    const struct {
        const char* caso;
        std::vector<Columna> columnas;
        const char* titulos;
        const char* filas;
        const char* caja;
    } casos[] = {
        {"a hidden column",
         {{"NIF", "C", "S", "NIF", "IFZ"}, {"NOMBRE", "I", "N", "Nombre", "Izena"}, {"DECLARACIONES", "D", "S", "Decl", "A"}},
         "NIF(0)|Decl(1)|", "12345678Z|2\nB95000001|1\n", nullptr},
        {"a repeated name",
         {{"NIF", "C", "S", "NIF", "IFZ"}, {"NIF", "I", "S", "Otra", "Beste"}, {"DECLARACIONES", "D", "S", "Decl", "A"}},
         "NIF(0)|Decl(1)|", "12345678Z|Muñoz Ibáñez, Íñigo\nB95000001|Txokolate Peña SL\n", "Cargar Campos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases share one list of boxes. Without this, front() and the count would still see
        // those of the case before.
        dpx::test::Boxes()->Clear();
        VentanaFalsa v;
        Mostrar(v, c.columnas);
        EXPECT_EQ(Titulos(v), c.titulos);
        EXPECT_EQ(v.lista.Texto(), c.filas);
        if (c.caja) {
            // The first box comes from loading the column definitions and the last from adding the
            // rows, which happens after it.
            EXPECT_EQ(dpx::test::Boxes()->Boxes().front().title, c.caja) << Cajas();
            EXPECT_EQ(dpx::test::Boxes()->Last().title, "Agregar Fila") << Cajas();
        } else {
            EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
        }
    }
}

TEST_F(Informe, SinBaseExtraidaQuedanLosTitulosYLasColumnas) {
    VentanaFalsa v;
    CrearReferencia(dir_.file("R.MDB"), kColumnas);
    v.strBDL(dir_.file("R.MDB"));
    v.strBDE(dir_.file("FALTA.MDB"));
    // The query list is empty too, but the one box is titled "Load" and not the one for a missing
    // query: opening the database fails first.
    v.colConsultas(rt::Collection::New());
    v.MostrarYEsperar();
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Load");
    EXPECT_EQ(v.titulo, "Recuperar copia de seguridad");
    EXPECT_EQ(v.lista.ColumnHeaderCount(), 3);
    EXPECT_EQ(v.lista.ListItemCount(), 0);
    // The load stopped before the layout step, so the presenter label has not been hidden.
    EXPECT_TRUE(v.De("Lbl", 3).visible);
}

}  // namespace

namespace {

// A database from outside whose declarant query never ends is read within
// the preview's budget: the window loads, without rows, after a box.
TEST_F(Informe, UnaConsultaSinFinSeDetiene) {
    // SetUp has already written a database under this name. It is removed so that the script can
    // create the tables and the view in a new file.
    std::filesystem::remove(dir_.file("EXTRAIDA.MDB"));
    db::CreateDatabaseFromScript(dir_.file("EXTRAIDA.MDB"),
                                 "CREATE TABLE [DECLARANTES] ([NIF] TEXT(9) NOT NULL PRIMARY KEY);"
                                 "CREATE VIEW [RESUMEN_DECLARANTES] AS WITH RECURSIVE C(N) AS (SELECT 1 "
                                 "UNION ALL SELECT N + 1 FROM C) "
                                 "SELECT N AS [NIF], 'x' AS [NOMBRE], 0 AS [DECLARACIONES] FROM C;");
    VentanaFalsa v;
    Mostrar(v);
    // The query does produce rows until it is stopped, but none of them may stay in the list.
    EXPECT_EQ(v.lista.ListItemCount(), 0);
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
    // The text of a cancelled operation shows that the read was cut short and did not fail for
    // some other reason.
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, db::ErrorText(db::err::Canceled));
}

}  // namespace
