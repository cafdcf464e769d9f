// The database storage over the fixture databases.
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "class_table.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Fixtures.h"
#include "clsSGBD.h"
#include "rt/object.h"

using fixture::Filas;
using fixture::Textos;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Keeps two connections open during each test: the reference database, opened read-only, and the
// declarations database, which accepts changes. In booConectar the second argument asks for
// exclusive use and the third for read-only.
class Almacen : public ::testing::Test {
  protected:
    fixture::BasesDeDatos bases;
    gesbd::clsInterfazAlmacDAO36 referencia;
    gesbd::clsInterfazAlmacDAO36 declaraciones;
    void SetUp() override {
        ASSERT_TRUE(referencia.booConectar(bases.referencia, false, true));
        ASSERT_TRUE(declaraciones.booConectar(bases.declaraciones, false, false));
    }
    // Reads one table of the reference database. Note the order of arguments: here the sort
    // columns come before the result and the conditions last, while booRecuperarDatos takes the
    // conditions before the sort columns. The default gives each call its own empty list of
    // conditions.
    bool Leer(rt::CollectionPtr campos, const char* tabla, rt::CollectionPtr orden, rt::CollectionPtr& filas,
              rt::CollectionPtr opciones = rt::Collection::New()) {
        auto tablas = rt::Items({tabla});
        return referencia.booRecuperarDatos(campos, tablas, opciones, orden, filas);
    }
};

// Unlike the grid conditions of the connection manager, this one has no operator, its comparison
// is always equality, and VALOR is really used.
rt::CollectionPtr Condicion(const char* campo, const char* tipo, const char* valor) {
    auto c = rt::Collection::New();
    c->Add(std::string(campo), "CAMPO");
    c->Add(std::string(tipo), "TIPO");
    c->Add(std::string(valor), "VALOR");
    return c;
}

TEST(ConstruirSQL, SelectOfTheLists) {
    gesbd::clsSGBD sgbd;
    struct {
        std::vector<const char*> campos, tablas;
        const char* where;
        std::vector<const char*> orden;
        const char* sql;
    } casos[] = {
        {{"OBJETO"},
         {"OBJETOS"},
         "",
         {"OBJETO"},
         "SELECT DISTINCT [OBJETO] FROM [OBJETOS]  ORDER BY [OBJETO]"},
        {{"A", "B"}, {"T"}, "", {}, "SELECT DISTINCT [A],[B] FROM [T]"},
        {{"A"}, {"T"}, "[X]=1", {"A", "B"}, "SELECT DISTINCT [A] FROM [T] WHERE [X]=1 ORDER BY [A],[B]"},
        {{"A"}, {"T", "U"}, "  ", {}, "SELECT DISTINCT [A] FROM [T],[U]"},
        {{"A"}, {"T"}, "[X]=1", {}, "SELECT DISTINCT [A] FROM [T] WHERE [X]=1"},
    };
    // The texts are compared character by character, blanks included: with an order but no
    // condition, two spaces stand before ORDER BY. A condition made of blanks counts as none.
    for (const auto& c : casos) {
        auto campos = rt::Collection::New(), tablas = rt::Collection::New(), orden = rt::Collection::New();
        for (auto n : c.campos) campos->Add(std::string(n));
        for (auto n : c.tablas) tablas->Add(std::string(n));
        for (auto n : c.orden) orden->Add(std::string(n));
        EXPECT_EQ(sgbd.strConstruirSELECT(campos, tablas, c.where, orden), c.sql);
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// A value goes in bare only if TIPO is exactly NUMERICO and the text is a complete number. "-1.5"
// passes, but "1." does not, nor does "12" under the lower-case type; these are quoted like any
// text. An empty type also means text. Several conditions are joined with AND.
TEST(ConstruirSQL, ConditionsQuoteEverythingButNumbers) {
    struct {
        std::vector<rt::CollectionPtr> filas;
        const char* where;
    } casos[] = {
        {{}, ""},
        {{Condicion("N", "NUMERICO", "12")}, "[N]=12"},
        {{Condicion("N", "NUMERICO", "-1.5")}, "[N]=-1.5"},
        {{Condicion("N", "NUMERICO", "1 OR 1=1")}, "[N]='1 OR 1=1'"},
        {{Condicion("N", "NUMERICO", "1.")}, "[N]='1.'"},
        {{Condicion("N", "numerico", "12")}, "[N]='12'"},
        {{Condicion("K", "TEXTO", "O'B")}, "[K]='O''B'"},
        {{Condicion("K", "", "A"), Condicion("N", "NUMERICO", "3")}, "[K]='A' AND [N]=3"},
    };
    for (const auto& c : casos) {
        auto opciones = rt::Collection::New();
        for (const auto& f : c.filas) opciones->Add(f);
        EXPECT_EQ(gesbd::strConstruirWhere(opciones), c.where);
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    // A row without its value: a box, and the part written empty.
    auto sinValor = rt::Collection::New();
    sinValor->Add(std::string("K"), "CAMPO");
    sinValor->Add(std::string("TEXTO"), "TIPO");
    // The function returns just the text and has no way to answer failure, so the box is the only
    // sign that a part was missing.
    EXPECT_EQ(gesbd::strConstruirWhere(rt::Items({rt::Variant(sinValor)})), "[K]=''");
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Construir Where");
}

TEST_F(Almacen, DistinctRowsInOrderTrimmedNullAsEmpty) {
    auto filas = rt::Items({"viejo"});
    ASSERT_TRUE(Leer(rt::Items({"OBJETO"}), "OBJETOS", rt::Items({"OBJETO"}), filas));
    EXPECT_EQ(Filas(filas), (Rows{{"DECLARANTE"}, {"REPRESENTANTE"}}));

    // Numbers ordered as numbers, values as texts.
    ASSERT_TRUE(Leer(rt::Items({"ORDEN", "CAMPO", "VAL_DEF", "PARTIDA"}), "OBJETOS",
                     rt::Items({"OBJETO", "ORDEN"}), filas));
    // Rows six and seven prove the numeric order: compared as texts, "10" would come before "6".
    // The values themselves are still delivered as texts.
    ASSERT_EQ(filas->Count(), 10);
    EXPECT_EQ(Textos(filas->ColAt(6)), (std::vector<std::string>{"6", "FISICA", "S", ""}));
    EXPECT_EQ(Textos(filas->ColAt(7)), (std::vector<std::string>{"10", "NOTAS", "sin notas", ""}));

    // Two equal rows come back once.
    ASSERT_TRUE(Leer(rt::Items({"CODIGO", "TXT_CAS"}), "PROVINCIAS", rt::Items({"CODIGO"}), filas));
    // "01" and "1" are different codes here because the column holds text. The row without a code
    // sorts first and its code comes back as an empty text.
    EXPECT_EQ(Filas(filas), (Rows{{"", "Sin código"},
                                  {"01", "Álava"},
                                  {"1", "Uno"},
                                  {"20", "Guipúzcoa"},
                                  {"48", "Bizkaia"},
                                  {"na", "Navarra"}}));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Almacen, ConditionsFindTheirRowsAndNothingElse) {
    auto filas = rt::Collection::New();
    ASSERT_TRUE(Leer(rt::Items({"ID"}), "VALORES", rt::Items({"ID"}), filas,
                     rt::Items({rt::Variant(Condicion("TEXTO", "TEXTO", "O'Brien"))})));
    // The quote in O'Brien has to be doubled on its way into the statement; otherwise the literal
    // would end after the O and the query would fail.
    EXPECT_EQ(Filas(filas), (Rows{{"3"}}));
    ASSERT_TRUE(Leer(rt::Items({"ID"}), "VALORES", rt::Items({"ID"}), filas,
                     rt::Items({rt::Variant(Condicion("ENTERO", "NUMERICO", "-42"))})));
    EXPECT_EQ(Filas(filas), (Rows{{"1"}}));
    // A "number" that is no number is compared as a text: it changes
    // nothing of what the statement does.
    ASSERT_TRUE(Leer(rt::Items({"ID"}), "VALORES", rt::Items({"ID"}), filas,
                     rt::Items({rt::Variant(Condicion("ID", "NUMERICO", "0 OR 1=1"))})));
    // The table has three rows. Put in bare, the condition would be true for each of them, so an
    // empty result shows that it was compared as one text.
    EXPECT_EQ(filas->Count(), 0);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// False comes with an emptied list, so rows from an earlier read cannot be mistaken for the answer
// to this one.
TEST_F(Almacen, AFailedReadEmptiesTheListAndShowsTheQueryBox) {
    auto filas = rt::Items({"viejo"});
    EXPECT_FALSE(Leer(rt::Items({"X"}), "NO_EXISTE", rt::Collection::New(), filas));
    EXPECT_EQ(filas->Count(), 0);
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Consulta SQL");
    EXPECT_EQ(dpx::test::Boxes()->Last().Icon(), rt::vbInformation);
}

// Runs a query text as given. With the third argument set to true, the values of each row can be
// found by column name, in any case; without it they have position only. Values arrive as texts:
// dates year first, Booleans as S or N, and small reals without an exponent.
TEST_F(Almacen, StatementTextsRunAsTheyStand) {
    auto filas = rt::Collection::New();
    ASSERT_TRUE(
        referencia.booRecuperarDatosSQL("SELECT [CODIGO] FROM [PROVINCIAS] WHERE [CODIGO] = '01'", filas));
    EXPECT_EQ(filas->Count(), 2);  // no DISTINCT added

    ASSERT_TRUE(referencia.booRecuperarDatosSQL(
        "SELECT [TEXTO], [ENTERO], [REAL], [IMPORTE], [FECHA], [SINO], [Mixto] FROM [VALORES] ORDER BY [ID]",
        filas, true));
    ASSERT_EQ(filas->Count(), 3);
    const auto uno = filas->ColAt(1);
    EXPECT_EQ(rt::CStr(uno->Item("TEXTO")), "con blancos");
    EXPECT_EQ(rt::CStr(uno->Item("ENTERO")), "-42");
    EXPECT_EQ(rt::CStr(uno->Item("REAL")), "0.0000001");
    EXPECT_EQ(rt::CStr(uno->Item("IMPORTE")), "1234.5");
    EXPECT_EQ(rt::CStr(uno->Item("FECHA")), "2004-03-15");
    EXPECT_EQ(rt::CStr(uno->Item("SINO")), "S");
    EXPECT_EQ(rt::CStr(uno->Item("mixto")), "a");
    // Columns without a value give an empty text whatever their type, so an empty SINO is not
    // reported as "N".
    EXPECT_EQ(Textos(filas->ColAt(2)), (std::vector<std::string>{"", "", "", "", "", "", "b"}));
    EXPECT_EQ(Textos(filas->ColAt(3)),
              (std::vector<std::string>{"O'Brien", "0", "12.25", "-0.5", "1999-12-31", "N", "c"}));

    // Without indexing, by position only.
    ASSERT_TRUE(referencia.booRecuperarDatosSQL("SELECT [ID] FROM [VALORES] WHERE [ID] = 1", filas));
    EXPECT_EQ(filas->ColAt(1)->KeyAt(1), "");

    // Finding no rows is a success: the answer is True and the list is empty.
    ASSERT_TRUE(referencia.booRecuperarDatosSQL("SELECT [ID] FROM [VALORES] WHERE [ID] = 99", filas));
    EXPECT_EQ(filas->Count(), 0);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    // An empty statement is refused without a box, while one the database rejects is reported, so
    // silence after False does not mean that the read went well.
    EXPECT_FALSE(referencia.booRecuperarDatosSQL("", filas));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    EXPECT_FALSE(referencia.booRecuperarDatosSQL("SELECT * FROM [NO_EXISTE]", filas));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Consulta SQL");
}

// Shows how the two message switches and the duplicate flag interact. The first switch allows
// boxes at all; the second decides whether a duplicate key is worth one. Both must be true for a
// duplicate to be shown, while another error needs only the first. The flag is set for a duplicate
// whether or not a box appears.
TEST_F(Almacen, StatementsAndDuplicateKeys) {
    const std::string alta = "INSERT INTO [AVISOS] ([NIF], [NOMBRE]) VALUES ('peña', 'Uno')";
    EXPECT_TRUE(declaraciones.booEjecutarSQL(alta, true, false));
    EXPECT_FALSE(declaraciones.booClaveDuplicada());

    // 'PEÑA' collides with the stored 'peña', so the key ignores case for the Ñ as well. The third
    // row asks for boxes on duplicates but not on errors, and stays silent.
    struct {
        const char* sql;
        bool mensajeError, mensajeSiDuplicado;
        bool caja, duplicada;
    } casos[] = {
        {"INSERT INTO [AVISOS] ([NIF], [NOMBRE]) VALUES ('PEÑA', 'Dos')", true, false, false, true},
        {"INSERT INTO [AVISOS] ([NIF], [NOMBRE]) VALUES ('peña', 'Dos')", true, true, true, true},
        {"INSERT INTO [AVISOS] ([NIF], [NOMBRE]) VALUES ('peña', 'Dos')", false, true, false, true},
        {"INSERT INTO [NO_EXISTE] ([X]) VALUES (1)", true, false, true, false},
        {"INSERT INTO [NO_EXISTE] ([X]) VALUES (1)", false, false, false, false},
    };
    for (const auto& c : casos) {
        dpx::test::Boxes()->Clear();
        EXPECT_FALSE(declaraciones.booEjecutarSQL(c.sql, c.mensajeError, c.mensajeSiDuplicado)) << c.sql;
        EXPECT_EQ(declaraciones.booClaveDuplicada(), c.duplicada) << c.sql;
        ASSERT_EQ(dpx::test::Boxes()->Count(), c.caja ? 1u : 0u) << c.sql;
        if (c.caja) {
            const auto caja = dpx::test::Boxes()->Last();
            EXPECT_EQ(caja.title, "Error de grabación en Base de Datos ");
            EXPECT_EQ(caja.Icon(), rt::vbInformation);
            // A failed case is either a duplicate or a missing table, so the flag is enough to
            // choose the expected error number.
            const int numero = c.duplicada ? db::err::DuplicateKey : db::err::NoSuchTable;
            EXPECT_EQ(caja.prompt, db::ErrorText(numero) + "\r\n\r\n" + c.sql);
        }
    }
    // The flag holds until the next statement, whatever is done meanwhile.
    EXPECT_FALSE(declaraciones.booEjecutarSQL(alta, false, false));
    auto filas = rt::Collection::New();
    declaraciones.booRecuperarDatosSQL("SELECT [NIF] FROM [AVISOS]", filas);
    EXPECT_TRUE(declaraciones.booClaveDuplicada());
    EXPECT_TRUE(declaraciones.booEjecutarSQL("DELETE FROM [AVISOS] WHERE [NIF]='PEÑA'", true, true));
    EXPECT_FALSE(declaraciones.booClaveDuplicada());

    // The reference database is open read-only.
    dpx::test::Boxes()->Clear();
    EXPECT_FALSE(referencia.booEjecutarSQL("DELETE FROM [VALORES]", true, false));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 1u);
}

// Takes a connection through a missing file, a cancelled question, repeated retries, a second open
// and a double close. The steps build on each other: the file that is missing at first is put in
// place halfway and then used until the end.
TEST_F(Almacen, OpeningAndClosing) {
    const std::string falta = bases.dir.file("FALTA.MDB");
    gesbd::clsInterfazAlmacDAO36 bd;
    // An exclusive open fails silently.
    EXPECT_FALSE(bd.booConectar(falta, true, false));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    // A shared one asks; Cancel gives up.
    dpx::test::Boxes()->QueueAnswer(rt::vbCancel);
    EXPECT_FALSE(bd.booConectar(falta, false, false));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    const auto caja = dpx::test::Boxes()->Last();
    EXPECT_EQ(caja.title, "Base de Datos");
    EXPECT_EQ(caja.Buttons(), rt::vbRetryCancel);
    EXPECT_EQ(caja.Icon(), rt::vbExclamation);
    EXPECT_FALSE(caja.prompt.empty());
    // A failed open must not leave a new, empty database behind.
    EXPECT_FALSE(std::filesystem::exists(falta));
    EXPECT_FALSE(bd.Dtb());
    // Later statements fail with their own messages.
    EXPECT_FALSE(bd.booEjecutarSQL("DELETE FROM [X]", true, false));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Error de grabación en Base de Datos ");

    // Retry after the file has been put in place.
    dpx::test::Boxes()->Clear();
    // Stands in for the user: it puts the file in place while the question is on display and then
    // chooses Retry. Retry is its only answer, so the loop in booConectar ends just when an
    // attempt succeeds.
    class Presentador : public rt::MessagePresenter {
      public:
        std::string origen, destino;
        int veces = 0;
        int Show(const rt::MessageBoxRequest&) override {
            // The first Retry finds the file still missing, which leads to a second question. The
            // copy is made during that one and the third attempt opens it, hence two questions in
            // all.
            if (++veces == 2) std::filesystem::copy_file(origen, destino);
            return rt::vbRetry;
        }
    };
    auto presentador = std::make_shared<Presentador>();
    presentador->origen = bases.declaraciones;
    presentador->destino = falta;
    rt::SetMessagePresenter(presentador);
    const bool abierta = bd.booConectar(falta, false, false);
    // The presenter is shared by the whole program, so the recorder goes back in place before
    // anything is checked. The answer is kept in a variable so that a failed check cannot skip
    // this step.
    rt::SetMessagePresenter(dpx::test::Boxes());
    EXPECT_TRUE(abierta);
    EXPECT_EQ(presentador->veces, 2);

    // A new open closes the one before; closing twice is harmless.
    const db::DatabasePtr antes = bd.Dtb();
    EXPECT_TRUE(bd.booConectar(falta, true, false));
    EXPECT_FALSE(antes->IsOpen());
    bd.CerrarBD();
    bd.CerrarBD();
    EXPECT_FALSE(bd.Dtb());
    // The file is free again for another exclusive open.
    gesbd::clsInterfazAlmacDAO36 otra;
    EXPECT_TRUE(otra.booConectar(falta, true, false));
}

// Loads a table of codes with their two descriptions into a named list inside `listas`. The list
// name is trimmed and put in upper case, and so " Provincias " and "provincias " are the same
// name, which cannot be added twice. The Boolean argument says whether codes are numbers, which
// changes what counts as a repeated code.
TEST_F(Almacen, CodeLists) {
    auto listas = rt::Collection::New();
    EXPECT_TRUE(referencia
                    .booAgregarLista(" Provincias ", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO",
                                     "PROVINCIAS", listas)
                    .ToBool());
    ASSERT_TRUE(listas->Contains("PROVINCIAS"));
    EXPECT_EQ(listas->KeyAt(1), "PROVINCIAS");
    const auto lista = listas->Col("PROVINCIAS");
    std::vector<std::string> claves;
    for (int32_t i = 1; i <= lista->Count(); ++i) claves.push_back(lista->KeyAt(i));
    // Keys are the code in upper case after "K_", so "na" is found as K_NA, and even the empty
    // code has a key that is not empty. The CODIGO stored in the entry is in upper case as well.
    EXPECT_EQ(claves, (std::vector<std::string>{"K_", "K_01", "K_1", "K_20", "K_48", "K_NA"}));
    const auto navarra = lista->Col("K_NA");
    EXPECT_EQ(rt::CStr(navarra->Item("CODIGO")), "NA");
    EXPECT_EQ(rt::CStr(navarra->Item("DES_CAS")), "Navarra");
    EXPECT_EQ(rt::CStr(navarra->Item("DES_EUS")), "");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    // The same name again, in another case and between blanks.
    EXPECT_FALSE(referencia
                     .booAgregarLista("provincias ", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO",
                                      "PROVINCIAS", listas)
                     .ToBool());
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Agregar Lista");
    EXPECT_EQ(listas->Count(), 1);

    // Numeric codes: 01 and 1 are one code, so the list fails and is not added.
    dpx::test::Boxes()->Clear();
    EXPECT_FALSE(
        referencia
            .booAgregarLista("NUMERICA", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "PROVINCIAS", listas)
            .ToBool());
    // A single box titled "Crear Lista" means that the failure is reported where the list is built
    // and not a second time when it should be added.
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Crear Lista");
    EXPECT_FALSE(listas->Contains("NUMERICA"));

    // A numeric list whose codes are distinct numbers.
    dpx::test::Boxes()->Clear();
    EXPECT_TRUE(referencia.booAgregarLista("ENTEROS", "ID", true, "TEXTO", "Mixto", "ID", "VALORES", listas)
                    .ToBool());
    EXPECT_EQ(rt::CStr(listas->Col("ENTEROS")->Col("K_3")->Item("CODIGO")), "3");
}

// Runs a view or a query stored in the database. Parameters are passed as entries with the name
// under PARAMETRO and the value under VALOR. Here "na" selects one row out of the six in the view.
// Columns are keyed by name.
TEST_F(Almacen, StoredQueries) {
    auto resultado = rt::Items({"viejo"});
    auto parametros = rt::Collection::New();
    std::string vista = "V_PROVINCIAS";
    ASSERT_TRUE(referencia.booObtenerDatosQuery(vista, parametros, resultado));
    EXPECT_EQ(resultado->Count(), 6);

    auto par = rt::Collection::New();
    par->Add(std::string("pCodigo"), "PARAMETRO");
    par->Add(std::string("na"), "VALOR");
    parametros->Add(par);
    std::string consulta = "Q_PROVINCIA";
    ASSERT_TRUE(referencia.booObtenerDatosQuery(consulta, parametros, resultado));
    ASSERT_EQ(resultado->Count(), 1);
    const auto fila = resultado->ColAt(1);
    EXPECT_EQ(fila->KeyAt(1), "CODIGO");
    EXPECT_EQ(rt::CStr(fila->Item("TXT_CAS")), "  Navarra  ");  // not trimmed
    EXPECT_EQ(rt::CStr(fila->Item("TXT_EUS")), "");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    std::string falta = "NO_EXISTE";
    EXPECT_FALSE(referencia.booObtenerDatosQuery(falta, parametros, resultado));
    // Unlike the other reads, a failure here leaves the previous result in the list, so the one
    // row from the earlier query is still there and only the answer tells.
    EXPECT_EQ(resultado->Count(), 1);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "booObtenerDatosQuery");

    // `parametros` holds this same collection, so changing it here changes what the next call
    // receives. The query does not know the new parameter name and fails. The count of two
    // includes the box of the missing query, which was not cleared.
    par->Remove("PARAMETRO");
    par->Add(std::string("pOtro"), "PARAMETRO");
    EXPECT_FALSE(referencia.booObtenerDatosQuery(consulta, parametros, resultado));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 2u);
}

// Builds an entry of the shape the connection manager's design list has: a table name under TABLA
// and a list of column names under CAMPOS.
rt::CollectionPtr Entrada(const char* tabla, std::vector<const char*> campos) {
    auto e = rt::Collection::New();
    e->Add(std::string(tabla), "TABLA");
    auto c = rt::Collection::New();
    for (auto n : campos) c->Add(std::string(n));
    e->Add(c, "CAMPOS");
    return e;
}

// Names are accepted with or without brackets and in any case, and may be those of tables or of
// stored queries. The list is used up by the check: on success it ends empty, so a caller that
// needs it later must keep a copy.
TEST_F(Almacen, DesignCheck) {
    auto diseno = rt::Items({rt::Variant(Entrada("[DECLARANTES]", {"[NIF]", "[nombre]", "[CUOTA]"})),
                             rt::Variant(Entrada("[v_declarantes]", {"[NIF]", "[NOMBRE]"})),
                             rt::Variant(Entrada("AVISOS", {"NIF"}))});
    EXPECT_TRUE(declaraciones.booValidarDiseñoBaseDatos(diseno).ToBool());
    EXPECT_EQ(diseno->Count(), 0);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    struct {
        std::vector<rt::CollectionPtr> entradas;
        const char* texto;
        // Entries left after the failure. The check stops at the first fault, and the faulty entry
        // is already gone: of four entries, [AVISOS] passes, [FALTA] fails and two remain.
        int quedan;
    } casos[] = {
        {{Entrada("[AVISOS]", {"[NIF]"}), Entrada("[FALTA]", {"[NIF]"}), Entrada("[AVISOS]", {}),
          Entrada("[AVISOS]", {})},
         "No existe la tabla ni la consulta '[FALTA]' en la base de datos.",
         2},
        {{Entrada("[AVISOS]", {"[NIF]", "[FALTA]"})},
         "No existe el campo '[FALTA]' en la Tabla '[AVISOS]' de la base de datos.",
         0},
        {{Entrada("[V_DECLARANTES]", {"[CUOTA]"})},
         "No existe el campo '[CUOTA]' en la consulta '[V_DECLARANTES]' de la base de datos.",
         0},
    };
    for (const auto& c : casos) {
        dpx::test::Boxes()->Clear();
        auto lista = rt::Collection::New();
        for (const auto& e : c.entradas) lista->Add(e);
        EXPECT_FALSE(declaraciones.booValidarDiseñoBaseDatos(lista).ToBool()) << c.texto;
        EXPECT_EQ(lista->Count(), c.quedan) << c.texto;
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << c.texto;
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt, c.texto);
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Comprobación del diseño de la Base de Datos");
        EXPECT_EQ(dpx::test::Boxes()->Last().Icon(), rt::vbInformation);
    }
}

// The last argument limits the number of rows: 1 loads one of the three, while 0 and -1 both mean
// no limit. Texts keep their outer blanks here, which the other table reads trim off. Earlier
// contents of the list are replaced.
TEST_F(Almacen, BoundedLoad) {
    auto col = rt::Items({"viejo"});
    std::string sql = "SELECT [ID], [TEXTO], [Mixto] FROM [VALORES] ORDER BY [ID]";
    ASSERT_TRUE(referencia.booCargarColeccion(col, sql, 1));
    ASSERT_EQ(col->Count(), 1);
    EXPECT_EQ(rt::CStr(col->ColAt(1)->Item("TEXTO")), "  con blancos  ");
    // Column names become keys in upper case, so KeyAt returns MIXTO for the column Mixto.
    EXPECT_EQ(col->ColAt(1)->KeyAt(3), "MIXTO");
    ASSERT_TRUE(referencia.booCargarColeccion(col, sql, 0));
    EXPECT_EQ(col->Count(), 3);
    EXPECT_EQ(rt::CStr(col->ColAt(2)->Item("TEXTO")), "");
    ASSERT_TRUE(referencia.booCargarColeccion(col, sql, -1));
    EXPECT_EQ(col->Count(), 3);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    std::string mala = "SELECT * FROM [NO_EXISTE]";
    EXPECT_FALSE(referencia.booCargarColeccion(col, mala, 0));
    // A failed load also empties the list, so the three rows of the previous call are gone.
    EXPECT_EQ(col->Count(), 0);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "booBAS_CargarColeccion");
}

// Besides the registered name, this checks that the object created from it can be used through the
// storage interface. The cast gives null if the class does not derive from that interface.
TEST(ClaseAlmacen, ClassTable) {
    dpx::test::ExpectClassTable("QJ03604_GESBD", {{"clsInterfazAlmacDAO36"}});
    EXPECT_TRUE(std::dynamic_pointer_cast<gobj::InterfazAlmacenamiento>(
        rt::CreateObject("QJ03604_GESBD.clsInterfazAlmacDAO36")));
}

}  // namespace
