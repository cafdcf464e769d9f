// Storing, loading and deleting through the classes: every object comes
// back as it was stored, every store and deletion is one transaction, a
// deleted declaration leaves nothing behind, and a person row goes exactly
// when no role holds its NIF any more.
#include <gtest/gtest.h>

#include <functional>

#include "Instalacion.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/B_Degub.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/VarGlobal.h"
#include "hq/clsAnexos.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "hq/clsGeneradorImpresion.h"
#include "hq/clsRepresentante.h"

namespace prueba {
namespace {

// Storing a declaration puts one row in each of these six tables, and all six carry
// NOMBRE_DECLARACION, so the deletion test can run the same query on each one. A table without
// that column cannot be added here.
const char* const kTablasDeclaracion[] = {"CABECERA",    "DATOS_DEC",  "DATOS_DEC_BIS",
                                          "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM"};
// The annex tables hold one row per partner, participant, activity or entity, so a declaration may
// have several rows in one of them or none. The tests only count their rows.
const char* const kTablasAnexos[] = {"SOCIOS", "PARTICIPES", "AE_FUERA_NQV", "ENT_REG_AT_REN"};

// The tests below share one pattern: take a snapshot of the tables as text, run a store or a
// deletion that should fail, and compare the snapshot with a second one. A row that was added,
// lost or altered shows up as a difference, whichever statement of the transaction caused it.
class Almacenamiento : public Entorno {
  protected:
    // Every row of the tables, for comparing before and after.
    std::vector<std::string> Contenido(std::initializer_list<const char*> tablas) const {
        // Each row is prefixed with its table name, so equal rows of two tables stay distinct and
        // a failed comparison says where the difference is. The SELECT has no ORDER BY, so two
        // snapshots are equal only if the rows also come back in the same order.
        std::vector<std::string> filas;
        for (const char* tabla : tablas)
            for (const std::string& fila : Filas(std::string("SELECT * FROM [") + tabla + "]"))
                filas.push_back(std::string(tabla) + ": " + fila);
        return filas;
    }
    // These are the three person and role tables followed by the tables of kTablasDeclaracion and
    // kTablasAnexos, thirteen in all. The rollback tests see only what is listed here, so a
    // partial write to a table left out would go unnoticed.
    std::vector<std::string> TodasLasTablas() const {
        return Contenido({"PERSONAS", "DECLARANTES", "REPRESENTANTES", "CABECERA", "DATOS_DEC",
                          "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM", "SOCIOS", "PARTICIPES",
                          "AE_FUERA_NQV", "ENT_REG_AT_REN"});
    }
    // The Personas helpers ask this before a store, because the caller has to say whether the
    // person row must be inserted or updated.
    bool HayPersona(const std::string& nif) const {
        return !Filas("SELECT [NIF] FROM [PERSONAS] WHERE [NIF] = '" + nif + "'").empty();
    }
    // Titles of the message boxes recorded since the last Clear, in order. Comparing the whole
    // vector checks the number of boxes as well as their titles.
    std::vector<std::string> Titulos() const {
        std::vector<std::string> titulos;
        for (const auto& b : dpx::test::Boxes()->Boxes()) titulos.push_back(b.title);
        return titulos;
    }
};

// Everything is stored in one go by Grabar and then read back through each class's own load, into
// new collections, so no value can match merely because it was still in memory.
TEST_F(Almacenamiento, TheFullDeclarationComesBackObjectByObject) {
    const Declaracion d = CargarDeclaracion("declaracion_036.txt");
    Grabar(d);
    // A fatal assertion inside Grabar only returns from Grabar. Without this check the test would
    // go on against a half-stored declaration.
    ASSERT_FALSE(HasFatalFailure());

    rt::CollectionPtr declarante = rt::Collection::New();
    // The blanks and the lower case are deliberate: the load must find the row of E48123459 from "
    // e48123459 ".
    ASSERT_TRUE(hq::clsDeclarante().booBAS_MEM(declarante, " e48123459 "));
    EXPECT_EQ(Valores(declarante, "DECLARANTE"), Valores(d.De("DECLARANTE"), "DECLARANTE"));

    // The name is found in any case.
    rt::CollectionPtr datos = rt::Collection::New();
    ASSERT_TRUE(hq::clsDeclaracion().booBAS_MEM(datos, declarante, "alta 2004"));
    EXPECT_EQ(Valores(datos->Col("DECLARACION"), "DECLARACION"), Valores(d.De("DECLARACION"), "DECLARACION"));
    // The loaded declaration must hold the same declarant collection that was passed in, so a
    // later change through either pointer is seen through both.
    EXPECT_EQ(datos->Col("DECLARANTE"), declarante);

    rt::CollectionPtr representante = rt::Collection::New();
    ASSERT_TRUE(hq::clsRepresentante().booBAS_MEM(representante, declarante));
    EXPECT_EQ(Valores(representante, "REPRESENTANTE"), Valores(d.De("REPRESENTANTE"), "REPRESENTANTE"));

    // One row per annex class: the object name that indexes the expected records, the letter
    // booBAS_COL takes to choose the annex, the property that is its key, and a factory. The
    // factory lets the loop create the four classes through their common base clsRegistroAnexo.
    struct Anexo {
        const char* objeto;
        const char* tipo;
        const char* clave;
        std::function<std::unique_ptr<hq::clsRegistroAnexo>()> clase;
    };
    const Anexo anexos[] = {
        {"SOCIO", "S", "NIF", [] { return std::make_unique<hq::clsSocio>(); }},
        {"PARTICIPE", "P", "NIF", [] { return std::make_unique<hq::clsParticipe>(); }},
        {"ACTIVIDAD", "A", "AE_EPI", [] { return std::make_unique<hq::clsActividadFuera>(); }},
        {"ENTIDAD", "E", "ENT_NIF", [] { return std::make_unique<hq::clsEntidad>(); }}};
    for (const Anexo& a : anexos) {
        rt::CollectionPtr claves = rt::Collection::New();
        // booBAS_COL gives the keys of the declaration's records of one annex type. Only their
        // number is checked, and the records are then loaded by the keys of the expected ones, so
        // the order of the list does not matter.
        ASSERT_TRUE(hq::clsGeneradorImpresion().booBAS_COL(claves, datos, a.tipo));
        const auto& esperados = d.anexos.at(a.objeto);
        ASSERT_EQ(claves->Count(), static_cast<int32_t>(esperados.size())) << a.objeto;
        rt::CollectionPtr declaracion = datos->Col("DECLARACION");
        for (const rt::CollectionPtr& esperado : esperados) {
            // The key is read from the expected record, NIF for a partner but AE_EPI for an
            // activity, and turned into text because booBAS_MEM takes it as a string.
            const std::string clave = rt::CStr(esperado->Item(a.clave));
            rt::CollectionPtr registro = rt::Collection::New();
            ASSERT_TRUE(a.clase()->booBAS_MEM(registro, declaracion, declarante, clave))
                << a.objeto << " " << clave;
            EXPECT_EQ(Valores(registro, a.objeto), Valores(esperado, a.objeto)) << a.objeto << " " << clave;
        }
    }
    // A load that succeeds must not show a message either.
    EXPECT_EQ(Titulos(), std::vector<std::string>{});
}

// The test runs the failure twice, on the insert of a new declaration and on the update of a
// stored one. SQLite's RAISE(ABORT) undoes only the statement that raised it and leaves the
// transaction open, so the four earlier statements disappear only if the class rolls back.
TEST_F(Almacenamiento, AStoreWhoseFifthStatementFailsLeavesEveryTableAsItWas) {
    const Declaracion d = CargarDeclaracion("declaracion_036.txt");
    rt::CollectionPtr datos = d.datos;
    // The declarant goes in first, in a store of its own. The first true says that its row is new,
    // the second that its person row is new too. The snapshot below therefore holds these two
    // rows, and they must survive the failure of the declaration.
    ASSERT_TRUE(hq::clsDeclarante().booMEM_BAS(datos, true, true, "C"));
    // The database refuses the fifth statement, the intra-community
    // operations, of a new declaration and of a changed one alike.
    Ejecutar(
        "CREATE TRIGGER [RECHAZO_ALTA] BEFORE INSERT ON [OPER_INTRA] "
        "BEGIN SELECT RAISE(ABORT, 'rechazada'); END");
    const auto antes = TodasLasTablas();
    // The second argument true asks for a new declaration, so the statements are inserts and the
    // insert trigger fires.
    EXPECT_FALSE(hq::clsDeclaracion().booMEM_BAS(datos, true, "C"));
    EXPECT_EQ(TodasLasTablas(), antes);
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Error de grabación en Base de Datos "});

    Ejecutar("DROP TRIGGER [RECHAZO_ALTA]");
    // The same collection stores once the trigger is gone, so the failed attempt must leave the
    // object in memory fit for another try.
    ASSERT_TRUE(hq::clsDeclaracion().booMEM_BAS(datos, true, "C"));
    Ejecutar(
        "CREATE TRIGGER [RECHAZO_CAMBIO] BEFORE UPDATE ON [OPER_INTRA] "
        "BEGIN SELECT RAISE(ABORT, 'rechazada'); END");
    const auto grabada = TodasLasTablas();
    // The values have to differ from the stored ones. Otherwise an update that was not rolled back
    // would write the same data again and the two snapshots would still be equal.
    Fijar(d.De("DECLARACION"), "DECLARACION", "EPI_DES", "OTRA ACTIVIDAD");
    Fijar(d.De("DECLARACION"), "DECLARACION", "INI_ADQ_BIE", "S");
    Fijar(d.De("DECLARACION"), "DECLARACION", "OBSERVACIONES", "Cambiadas");
    // With false the store updates the existing rows, so this time the update trigger refuses the
    // statement.
    EXPECT_FALSE(hq::clsDeclaracion().booMEM_BAS(datos, false, "C"));
    EXPECT_EQ(TodasLasTablas(), grabada);
}

TEST_F(Almacenamiento, ADuplicateDeclarationNameGivesItsMessageOnceAndWritesNothing) {
    const Declaracion d = CargarDeclaracion("declaracion_036.txt");
    rt::CollectionPtr datos = d.datos;
    ASSERT_TRUE(hq::clsDeclarante().booMEM_BAS(datos, true, true, "C"));
    ASSERT_TRUE(hq::clsDeclaracion().booMEM_BAS(datos, true, "C"));
    const auto antes = TodasLasTablas();
    // Boxes accumulate across calls, so the list is emptied here for the count of one below to
    // refer to the refused store alone.
    dpx::test::Boxes()->Clear();

    // Another declaration of the declarant under the same name, in another
    // case: the header row is refused at once.
    rt::CollectionPtr otra = rt::Collection::New();
    // booNUEVA puts a new DECLARACION object into the collection but no declarant. The declarant
    // has to be added before the store.
    hq::clsDeclaracion().booNUEVA(otra);
    otra->Add(d.De("DECLARANTE"), "DECLARANTE");
    Fijar(otra->Col("DECLARACION"), "DECLARACION", "NOMBRE_DECLARACION", "Alta 2004");
    Fijar(otra->Col("DECLARACION"), "DECLARACION", "MARCA_NQV", "N");
    // "E" selects the Basque texts and "C" the Spanish ones. The store is asked for as a new
    // declaration, so the name clash must be refused instead of turning into an update of the
    // existing one.
    EXPECT_FALSE(hq::clsDeclaracion().booMEM_BAS(otra, true, "E"));
    EXPECT_EQ(TodasLasTablas(), antes);
    // Exactly one box means that the specific message replaces the general storing error and is
    // not shown in addition to it. The assertion is fatal because Last() needs a box to return.
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Arneliako Kontseilua");
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Aitortzaile honek badu izen hori duen aitorpen bat.");
}

// Two declarations of one declarant are stored and one is deleted. This shows both that the
// deletion reaches every table of the declaration and that it is limited to that declaration's
// name.
TEST_F(Almacenamiento, ADeletedDeclarationLeavesNoRowAndItsNameStoresAgain) {
    const Declaracion d = CargarDeclaracion("declaracion_036.txt");
    Grabar(d);
    ASSERT_FALSE(HasFatalFailure());
    // A second declaration of the same declarant stays as it is.
    rt::CollectionPtr otra = rt::Collection::New();
    hq::clsDeclaracion().booNUEVA(otra);
    otra->Add(d.De("DECLARANTE"), "DECLARANTE");
    Fijar(otra->Col("DECLARACION"), "DECLARACION", "NOMBRE_DECLARACION", "MODIFICACION");
    ASSERT_TRUE(hq::clsDeclaracion().booMEM_BAS(otra, true, "C"));
    // The key is taken from the declaration that will be deleted, and section 0 is marked as
    // recorded under it. After the deletion the same key is used again to ask whether the mark is
    // still there.
    auto clave = hq::HQ036_MAIN::ClaveDe(d.datos);
    int16_t seccion = 0;
    hq::HQ036_MAIN::GrabarDatos(clave, seccion);

    rt::CollectionPtr datos = rt::Collection::New();
    rt::CollectionPtr declarante = d.De("DECLARANTE");
    // The deletion works on a declaration loaded from the database, as a window would hold it, and
    // not on the collection that was used to store it.
    ASSERT_TRUE(hq::clsDeclaracion().booBAS_MEM(datos, declarante, "ALTA 2004"));
    ASSERT_TRUE(hq::clsDeclaracion().booELIMINAR(datos, "C"));

    // A single MODIFICACION row is expected in each table. An empty result would mean the deletion
    // took the other declaration too, and two rows that it missed this table.
    for (const char* tabla : kTablasDeclaracion)
        EXPECT_EQ(Filas(std::string("SELECT [NOMBRE_DECLARACION] FROM [") + tabla + "]"),
                  std::vector<std::string>{"MODIFICACION"})
            << tabla;
    // The second declaration was stored without annex records, so these tables must end up empty.
    for (const char* tabla : kTablasAnexos) EXPECT_EQ(Contar(tabla), 0) << tabla;
    // The declarant and the representative do not belong to the declaration, so deleting it must
    // leave both rows.
    EXPECT_EQ(Contar("DECLARANTES"), 1);
    EXPECT_EQ(Contar("REPRESENTANTES"), 1);

    // The name stores again, and its causes screen opens for editing: the
    // deleted declaration's section marks went with it.
    Grabar(d, false);
    EXPECT_FALSE(HasFatalFailure());
    // Three partners again shows that the annex records were stored anew with the declaration.
    EXPECT_EQ(Contar("SOCIOS"), 3);
    std::string descripcion;
    bool propia = true, irpf = false;
    // Only the result matters here: false means no mark is found for the section. The three
    // variables before it are there because the call takes them, and their values are not checked.
    EXPECT_FALSE(hq::HQ036_MAIN::booDatosGrabados(clave, seccion, "C", descripcion, propia, irpf));
}

TEST_F(Almacenamiento, ADeclarantWhoseRowExistsGivesItsMessageAndChangesNoPerson) {
    const Declaracion d = CargarDeclaracion("declaracion_036.txt");
    rt::CollectionPtr datos = d.datos;
    ASSERT_TRUE(hq::clsDeclarante().booMEM_BAS(datos, true, true, "C"));
    const auto antes = TodasLasTablas();
    // The new name makes the person update visible. If only the declarant insert were undone,
    // PERSONAS would keep OTRO NOMBRE and the snapshots would differ.
    Fijar(d.De("DECLARANTE"), "DECLARANTE", "NOM", "OTRO NOMBRE");

    // The person row is updated, then the declarant row is refused: the
    // update goes with it.
    EXPECT_FALSE(hq::clsDeclarante().booMEM_BAS(datos, true, false, "C"));
    EXPECT_EQ(TodasLasTablas(), antes);
    // The title is the same here with "C" as in the duplicate declaration test with "E"; only the
    // prompt follows the language.
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Arneliako Kontseilua");
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Ya existe un declarante con ese NIF.");

    // A person row that exists already fails without a message.
    dpx::test::Boxes()->Clear();
    // The flags are reversed: the declarant row exists but the person is declared new, so it is
    // the insert into PERSONAS that clashes.
    EXPECT_FALSE(hq::clsDeclarante().booMEM_BAS(datos, false, true, "C"));
    EXPECT_EQ(TodasLasTablas(), antes);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Almacenamiento, ARepresentativeThatCannotBeStoredLeavesTheDeclarantAsItWas) {
    Declaracion d = CargarDeclaracion("declaracion_036.txt");
    rt::CollectionPtr datos = d.datos;
    // REP_LEGAL starts as "N" so that the "S" read from the table below can only come from storing
    // the representative.
    Fijar(d.De("DECLARANTE"), "DECLARANTE", "REP_LEGAL", "N");
    ASSERT_TRUE(hq::clsDeclarante().booMEM_BAS(datos, true, true, "C"));
    // This store touches more than its own table: it also sets REP_LEGAL in the row of the
    // declarant held in the same collection.
    ASSERT_TRUE(hq::clsRepresentante().booMEM_BAS(datos, true, true, "C"));
    EXPECT_EQ(Filas("SELECT [REP_LEGAL] FROM [DECLARANTES]"), std::vector<std::string>{"S"});

    // A second representative for the declarant: the third statement is
    // refused, the declarant row keeps what it had and so does memory.
    Fijar(d.De("DECLARANTE"), "DECLARANTE", "REP_LEGAL", "N");
    // Another NIF is needed so that the person insert succeeds. The refusal then comes later, when
    // there is already work to undo, and a leftover person row would show in the snapshot.
    Fijar(d.De("REPRESENTANTE"), "REPRESENTANTE", "NIF", "30567890Q");
    const auto antes = TodasLasTablas();
    dpx::test::Boxes()->Clear();
    EXPECT_FALSE(hq::clsRepresentante().booMEM_BAS(datos, true, true, "C"));
    EXPECT_EQ(TodasLasTablas(), antes);
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Error de grabación en Base de Datos "});
    // The object must still say "N". An "S" left in memory by the failed store would be written to
    // the declarant row by the next store of the declarant.
    EXPECT_EQ(rt::CStr(d.De("DECLARANTE")->Item("REP_LEGAL")), "N");
}

// A change of a stored declaration, declarant or representative whose rows
// went from under it (deleted while a window held it) changes no row: the
// store fails, whatever else it changed is undone, and the user is told.
TEST_F(Almacenamiento, AChangeOfRowsThatAreGoneFailsWithItsMessageAndStoresNothing) {
    using Grabacion = std::function<bool(rt::CollectionPtr&, const std::string&)>;
    // The three lambdas give the classes one signature, since the declarant and the representative
    // take an extra flag for the person row. They pass false for all flags, so each store updates
    // rows that it expects to find.
    const Grabacion declaracion = [](rt::CollectionPtr& datos, const std::string& idioma) {
        return hq::clsDeclaracion().booMEM_BAS(datos, false, idioma);
    };
    const Grabacion declarante = [](rt::CollectionPtr& datos, const std::string& idioma) {
        return hq::clsDeclarante().booMEM_BAS(datos, false, false, idioma);
    };
    const Grabacion representante = [](rt::CollectionPtr& datos, const std::string& idioma) {
        return hq::clsRepresentante().booMEM_BAS(datos, false, false, idioma);
    };
    // A case names the rows to delete, the store to run afterwards, and the language and text of
    // the message. The message must name the object whose rows are gone, which may not be the one
    // being stored: a representative whose declarant has been deleted reports the declarant.
    const struct {
        const char* caso;
        const char* borrado;  // what goes from under the store
        Grabacion grabar;
        const char* idioma;
        const char* mensaje;
    } casos[] = {
        {"the declaration", "DELETE FROM [CABECERA]", declaracion, "C",
         "La declaración ya no está en la base de datos: no se ha grabado ningún cambio."},
        {"one row of the declaration, after the others were changed", "DELETE FROM [CAMBIOS_DOM]",
         declaracion, "E", "Aitorpena jada ez dago datu-basean: ez da aldaketarik grabatu."},
        {"the declarant", "DELETE FROM [DECLARANTES]", declarante, "C",
         "El declarante ya no está en la base de datos: no se ha grabado ningún cambio."},
        {"the declarant's person", "DELETE FROM [PERSONAS] WHERE [NIF] = 'E48123459'", declarante, "E",
         "Aitortzailea jada ez dago datu-basean: ez da aldaketarik grabatu."},
        {"the representative", "DELETE FROM [REPRESENTANTES]", representante, "C",
         "El representante ya no está en la base de datos: no se ha grabado ningún cambio."},
        {"the representative's declarant", "DELETE FROM [DECLARANTES]", representante, "E",
         "Aitortzailea jada ez dago datu-basean: ez da aldaketarik grabatu."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case stores the same declarant and declaration again, and that would be refused as
        // a duplicate if rows of the previous case were still there.
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
        const Declaracion d = CargarDeclaracion("declaracion_036.txt");
        Grabar(d);
        ASSERT_FALSE(HasFatalFailure());
        // The rows go straight through SQL, behind the back of the classes, so the collections in
        // d still describe a declaration that is complete.
        Ejecutar(c.borrado);
        // The snapshot is taken after the deletion. The failed store must neither bring the
        // missing rows back nor keep its changes to the others.
        const auto antes = TodasLasTablas();
        // All three objects are changed, so whichever store the case runs has a new value that
        // would show if it were not undone.
        Fijar(d.De("DECLARANTE"), "DECLARANTE", "NOM", "OTRO NOMBRE");
        Fijar(d.De("DECLARACION"), "DECLARACION", "OBSERVACIONES", "Cambiadas");
        Fijar(d.De("REPRESENTANTE"), "REPRESENTANTE", "NOM", "OTRO REPRESENTANTE");
        dpx::test::Boxes()->Clear();
        rt::CollectionPtr datos = d.datos;
        EXPECT_FALSE(c.grabar(datos, c.idioma));
        EXPECT_EQ(TodasLasTablas(), antes);
        // Cajas gives the text of all the recorded boxes, so this comparison also fails if a
        // second box was shown.
        EXPECT_EQ(Cajas(), std::string("[Arneliako Kontseilua] ") + c.mensaje + "\n");
    }
    // With every row there the same changes store.
    Ejecutar("DELETE FROM [DECLARANTES]");
    Ejecutar("DELETE FROM [PERSONAS]");
    const Declaracion d = CargarDeclaracion("declaracion_036.txt");
    Grabar(d);
    ASSERT_FALSE(HasFatalFailure());
    dpx::test::Boxes()->Clear();
    Fijar(d.De("DECLARACION"), "DECLARACION", "OBSERVACIONES", "Cambiadas");
    rt::CollectionPtr datos = d.datos;
    // This is the control: with the rows in place the same three lambdas succeed, so the failures
    // above come from the missing rows and not from the way the stores are called.
    for (const Grabacion& grabar : {declaracion, declarante, representante}) EXPECT_TRUE(grabar(datos, "C"));
    EXPECT_EQ(Filas("SELECT [OBSERVACIONES] FROM [DATOS_DEC_BIS]"), std::vector<std::string>{"Cambiadas"});
    EXPECT_EQ(Cajas(), "");
}

TEST_F(Almacenamiento, TheDebugWindowShowsTheStatementsBeforeTheyRun) {
    struct Ventana : hq::B_Degub::VentanaDepuracion {
        std::function<void(const std::string&, int32_t)> alMostrar;
        std::string mensaje;
        // Valores returns this member by reference, so the statements added by the caller can be
        // counted when the window is shown.
        rt::CollectionPtr valores = rt::Collection::New();
        void ModoGrid() override {}
        void ModoTextBox() override {}
        void strTitulo(const std::string&) override {}
        void strMensaje(const std::string& m) override { mensaje = m; }
        const rt::CollectionPtr& Valores() override { return valores; }
        void MostrarModal() override { alMostrar(mensaje, valores->Count()); }
    };
    std::vector<std::string> vistas;
    // A factory is registered and not a window, so each display gets a new object with an empty
    // statement list. The lambda refers to local variables of this test and must be unregistered
    // before they go.
    hq::B_Degub::EstablecerVentana([&] {
        auto v = std::make_unique<Ventana>();
        v->alMostrar = [&](const std::string& mensaje, int32_t sentencias) {
            // An entry is the message, the number of statements and the number of person rows.
            // "SQL para grabar el Declarante 2 0" means two statements were shown while PERSONAS
            // was still empty; on deletion the final 1 shows that the person was still there.
            vistas.push_back(mensaje + " " + std::to_string(sentencias) + " " +
                             std::to_string(Contar("PERSONAS")));
        };
        return v;
    });
    hq::B_Degub::ActivarDepuracion(true);
    const Declaracion d = CargarDeclaracion("declaracion_036.txt");
    rt::CollectionPtr datos = d.datos;
    // The checks from here on are not fatal, because a return at this point would skip the two
    // calls that turn the debug mode off and remove the window.
    EXPECT_TRUE(hq::clsDeclarante().booMEM_BAS(datos, true, true, "C"));
    rt::CollectionPtr declarante = datos->Col("DECLARANTE");
    EXPECT_TRUE(hq::clsDeclarante().booELIMINAR(declarante, "C"));
    // Debug mode and window factory are set through static calls and would otherwise stay in force
    // for the tests that run later.
    hq::B_Degub::ActivarDepuracion(false);
    hq::B_Degub::EstablecerVentana(nullptr);
    EXPECT_EQ(vistas, (std::vector<std::string>{"SQL para grabar el Declarante 2 0",
                                                "SQL para borrar el Declarante 2 1"}));
}

// ---- Person rows ------------------------------------------------------------------------

// A small world for the person-use cases: declarants, declarations and annex
// records made through the classes.
class Personas : public Almacenamiento {
  protected:
    // Stores a declarant and returns its object. Whether the person is new is looked up first,
    // because a NIF that already has a role needs its person row updated, not inserted. The check
    // is not fatal since ASSERT cannot be used in a function that returns a value.
    rt::CollectionPtr NuevoDeclarante(const std::string& nif) {
        rt::CollectionPtr datos = rt::Collection::New();
        rt::CollectionPtr declarante = Nueva("DECLARANTE");
        Fijar(declarante, "DECLARANTE", "NIF", nif);
        Fijar(declarante, "DECLARANTE", "NOM", "DECLARANTE " + nif);
        datos->Add(declarante, "DECLARANTE");
        EXPECT_TRUE(hq::clsDeclarante().booMEM_BAS(datos, true, !HayPersona(nif), "C"));
        return declarante;
    }
    // Stores a declaration for a declarant that must already be stored. The returned collection
    // holds both DECLARACION and DECLARANTE, the pair that the annex helpers take out of it.
    rt::CollectionPtr NuevaDeclaracion(const rt::CollectionPtr& declarante, const std::string& nombre) {
        rt::CollectionPtr datos = rt::Collection::New();
        hq::clsDeclaracion().booNUEVA(datos);
        datos->Add(declarante, "DECLARANTE");
        Fijar(datos->Col("DECLARACION"), "DECLARACION", "NOMBRE_DECLARACION", nombre);
        EXPECT_TRUE(hq::clsDeclaracion().booMEM_BAS(datos, true, "C"));
        return datos;
    }
    // An annex record of the NIF in the declaration; its values.
    rt::CollectionPtr NuevoRegistro(hq::clsRegistroAnexo& clase, const std::string& objeto,
                                    const rt::CollectionPtr& declaracion, const std::string& nif) {
        rt::CollectionPtr registro = Nueva(objeto);
        // An entity keeps its NIF and name under ENT_NIF and ENT_NOMBRE, while partners and
        // participants use NIF and NOM.
        Fijar(registro, objeto, objeto == "ENTIDAD" ? "ENT_NIF" : "NIF", nif);
        Fijar(registro, objeto, objeto == "ENTIDAD" ? "ENT_NOMBRE" : "NOM", "PERSONA " + nif);
        rt::CollectionPtr datos = rt::Collection::New();
        datos->Add(registro, objeto);
        datos->Add(declaracion->Col("DECLARACION"), "DECLARACION");
        datos->Add(declaracion->Col("DECLARANTE"), "DECLARANTE");
        // This has to be read before the store, which itself creates the person row.
        const bool nueva = !HayPersona(nif);
        bool grabado = false;
        // The casts choose the concrete class whose booMEM_BAS is called. A class that fits none
        // of the three leaves grabado false, so the expectation below fails instead of the record
        // being silently skipped.
        if (auto* s = dynamic_cast<hq::clsSocio*>(&clase)) grabado = s->booMEM_BAS(datos, true, nueva, "C");
        if (auto* p = dynamic_cast<hq::clsParticipe*>(&clase))
            grabado = p->booMEM_BAS(datos, true, nueva, "C");
        if (auto* e = dynamic_cast<hq::clsEntidad*>(&clase)) grabado = e->booMEM_BAS(datos, true, nueva, "C");
        EXPECT_TRUE(grabado) << objeto << " " << nif;
        return registro;
    }
    // The result is returned and not checked here, so that the case table can run the deletion as
    // its own step. The record must be the object that NuevoRegistro returned for this
    // declaration.
    bool BorrarRegistro(hq::clsRegistroAnexo& clase, rt::CollectionPtr registro,
                        const rt::CollectionPtr& declaracion) {
        rt::CollectionPtr d = declaracion->Col("DECLARACION");
        rt::CollectionPtr n = declaracion->Col("DECLARANTE");
        return clase.booELIMINAR(registro, d, n, "C");
    }
    // Storing the representative also sets REP_LEGAL to "S" for the declarant, which is why
    // BorrarRepresentante has to reset it.
    rt::CollectionPtr NuevoRepresentante(const rt::CollectionPtr& declarante, const std::string& nif) {
        rt::CollectionPtr representante = Nueva("REPRESENTANTE");
        Fijar(representante, "REPRESENTANTE", "NIF", nif);
        Fijar(representante, "REPRESENTANTE", "NOM", "PERSONA " + nif);
        rt::CollectionPtr datos = rt::Collection::New();
        datos->Add(representante, "REPRESENTANTE");
        datos->Add(declarante, "DECLARANTE");
        EXPECT_TRUE(hq::clsRepresentante().booMEM_BAS(datos, true, !HayPersona(nif), "C"));
        return representante;
    }
    // REP_LEGAL is set to "N" before the deletion because booELIMINAR also writes the declarant
    // row from the object it is given. Left at "S", the row would go on announcing a
    // representative that no longer exists. The representative is loaded from the database, so
    // callers need not keep its object.
    bool BorrarRepresentante(rt::CollectionPtr declarante) {
        Fijar(declarante, "DECLARANTE", "REP_LEGAL", "N");
        rt::CollectionPtr representante = rt::Collection::New();
        EXPECT_TRUE(hq::clsRepresentante().booBAS_MEM(representante, declarante));
        return hq::clsRepresentante().booELIMINAR(representante, declarante, "C");
    }
};

// Every case gives one NIF some roles, removes one of them and checks whether the person row is
// still there. The roles are declarant, representative, partner, participant and entity, and they
// count across all declarations and declarants.
TEST_F(Personas, APersonRowStaysExactlyWhileARoleStillHoldsItsNif) {
    const std::string nif = "12345678Z";
    // preparar builds the rows and leaves in the shared variables what borrar needs. sigue says
    // whether the person must remain afterwards.
    struct Caso {
        const char* descripcion;
        std::function<void()> preparar;
        std::function<bool()> borrar;
        bool sigue;
    };
    // The lambdas capture these objects and the pointers below by reference, so they are declared
    // before the table and outlive it. Each preparar assigns the pointers that its own borrar
    // uses.
    hq::clsSocio socio;
    hq::clsParticipe participe;
    hq::clsEntidad entidad;
    rt::CollectionPtr d1, d2, a1, a2, registro, decl1;
    // In the first case the NIF is a partner in UNA and in OTRA, so deleting it from UNA leaves
    // the row in OTRA and the person stays. In the second there is only UNA, and the person goes.
    const Caso casos[] = {
        {"a partner of two declarations, deleted from one",
         [&] {
             // The declarant has a NIF of its own, different from the one under test, so it does
             // not count as a role that would keep the person.
             d1 = NuevaDeclaracion(NuevoDeclarante("30567890Q"), "UNA");
             d2 = NuevaDeclaracion(d1->Col("DECLARANTE"), "OTRA");
             registro = NuevoRegistro(socio, "SOCIO", d1, nif);
             NuevoRegistro(socio, "SOCIO", d2, nif);
         },
         [&] { return BorrarRegistro(socio, registro, d1); }, true},
        {"the partner of one declaration",
         [&] {
             d1 = NuevaDeclaracion(NuevoDeclarante("30567890Q"), "UNA");
             registro = NuevoRegistro(socio, "SOCIO", d1, nif);
         },
         [&] { return BorrarRegistro(socio, registro, d1); }, false},
        {"the representative of two declarants, deleted from one",
         [&] {
             decl1 = NuevoDeclarante("30567890Q");
             NuevoRepresentante(decl1, nif);
             NuevoRepresentante(NuevoDeclarante("16071234F"), nif);
         },
         [&] { return BorrarRepresentante(decl1); }, true},
        {"the representative of one declarant",
         [&] {
             decl1 = NuevoDeclarante("30567890Q");
             NuevoRepresentante(decl1, nif);
         },
         [&] { return BorrarRepresentante(decl1); }, false},
        {"a participant that is an entity of another declaration",
         [&] {
             d1 = NuevaDeclaracion(NuevoDeclarante("30567890Q"), "UNA");
             d2 = NuevaDeclaracion(d1->Col("DECLARANTE"), "OTRA");
             // The roles are in different tables here, so looking for the NIF only in the table of
             // the deleted record would remove a person that is still in use.
             registro = NuevoRegistro(participe, "PARTICIPE", d1, nif);
             NuevoRegistro(entidad, "ENTIDAD", d2, nif);
         },
         [&] { return BorrarRegistro(participe, registro, d1); }, true},
        {"an entity that is also a declarant",
         [&] {
             // The person row is created by this declarant. The entity stored afterwards finds it
             // and updates it, and the deletion must leave it to the declarant.
             NuevoDeclarante(nif);
             d1 = NuevaDeclaracion(NuevoDeclarante("30567890Q"), "UNA");
             registro = NuevoRegistro(entidad, "ENTIDAD", d1, nif);
         },
         [&] { return BorrarRegistro(entidad, registro, d1); }, true},
        {"a declarant that is a partner of another declarant",
         [&] {
             decl1 = NuevoDeclarante(nif);
             d1 = NuevaDeclaracion(NuevoDeclarante("30567890Q"), "UNA");
             NuevoRegistro(socio, "SOCIO", d1, nif);
         },
         [&] { return hq::clsDeclarante().booELIMINAR(decl1, "C"); }, true},
        {"the partner of a deleted declarant's declaration",
         [&] {
             // The partner is never deleted directly. It goes with the declarant's declaration,
             // and its person must be cleared as well.
             decl1 = NuevoDeclarante("30567890Q");
             NuevoRegistro(socio, "SOCIO", NuevaDeclaracion(decl1, "UNA"), nif);
         },
         [&] { return hq::clsDeclarante().booELIMINAR(decl1, "C"); }, false},
        {"the representative of a deleted declarant",
         [&] {
             decl1 = NuevoDeclarante("30567890Q");
             NuevoRepresentante(decl1, nif);
         },
         [&] { return hq::clsDeclarante().booELIMINAR(decl1, "C"); }, false},
        {"the participant of a deleted declarant's declaration",
         [&] {
             decl1 = NuevoDeclarante("30567890Q");
             NuevoRegistro(participe, "PARTICIPE", NuevaDeclaracion(decl1, "UNA"), nif);
         },
         [&] { return hq::clsDeclarante().booELIMINAR(decl1, "C"); }, false},
        {"an entity of a deleted declarant's declaration that is a partner of another",
         [&] {
             // The deletion removes the NIF as an entity of UNA, but it is still a partner in
             // OTRA, which belongs to another declarant, so the person stays.
             decl1 = NuevoDeclarante("30567890Q");
             NuevoRegistro(entidad, "ENTIDAD", NuevaDeclaracion(decl1, "UNA"), nif);
             NuevoRegistro(socio, "SOCIO", NuevaDeclaracion(NuevoDeclarante("16071234F"), "OTRA"), nif);
         },
         [&] { return hq::clsDeclarante().booELIMINAR(decl1, "C"); }, true},
        {"a participant while the partners' table cannot be read",
         [&] {
             d1 = NuevaDeclaracion(NuevoDeclarante("30567890Q"), "UNA");
             registro = NuevoRegistro(participe, "PARTICIPE", d1, nif);
             // With the table renamed, nobody can tell whether the NIF is still a partner. The
             // person must then be kept, even though no role really holds it, and the deletion of
             // the participant must still succeed.
             Ejecutar("ALTER TABLE [SOCIOS] RENAME TO [SOCIOS_FUERA]");
         },
         [&] { return BorrarRegistro(participe, registro, d1); }, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descripcion);
        // The framework sets up the fixture once per test, not per case, so it is renewed by hand.
        // This gives each case an empty database and also removes the renamed table. The last case
        // is torn down by the framework.
        TearDown();
        SetUp();
        caso.preparar();
        // Without this check a case that failed to create the person would pass whenever the
        // person is expected to be gone.
        ASSERT_TRUE(HayPersona(nif));
        EXPECT_TRUE(caso.borrar());
        EXPECT_EQ(HayPersona(nif), caso.sigue);
    }
}

// The value to follow is REP_LEGAL in the table: "S" after storing the representative, then "N"
// because BorrarRepresentante set it in the object before deleting.
TEST_F(Personas, DeletingTheRepresentativeRewritesTheDeclarantAsTheCallerLeftIt) {
    rt::CollectionPtr declarante = NuevoDeclarante("30567890Q");
    NuevoRepresentante(declarante, "12345678Z");
    EXPECT_EQ(Filas("SELECT [REP_LEGAL] FROM [DECLARANTES]"), std::vector<std::string>{"S"});
    EXPECT_TRUE(BorrarRepresentante(declarante));
    EXPECT_EQ(Filas("SELECT [REP_LEGAL] FROM [DECLARANTES]"), std::vector<std::string>{"N"});
    EXPECT_EQ(Contar("REPRESENTANTES"), 0);
}

TEST_F(Personas, ADeletedDeclarantTakesItsDeclarationsAndRepresentativeWithIt) {
    const Declaracion d = CargarDeclaracion("declaracion_036.txt");
    Grabar(d);
    ASSERT_FALSE(HasFatalFailure());
    rt::CollectionPtr declarante = d.De("DECLARANTE");
    // Only the declarant is passed. Its declarations, their annex records and the representative
    // have to be found through it.
    ASSERT_TRUE(hq::clsDeclarante().booELIMINAR(declarante, "C"));
    for (const char* tabla : kTablasDeclaracion) EXPECT_EQ(Contar(tabla), 0) << tabla;
    for (const char* tabla : kTablasAnexos) EXPECT_EQ(Contar(tabla), 0) << tabla;
    EXPECT_EQ(Contar("DECLARANTES"), 0);
    EXPECT_EQ(Contar("REPRESENTANTES"), 0);
    // No person of it is left without a role.
    EXPECT_EQ(Contenido({"PERSONAS"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace prueba
