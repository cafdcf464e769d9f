// The screens of a model 037 declaration on the installation's data: the
// activity and tax-situation screen (the rules between marks over the
// relation tables of model 037, the activity code typed or picked, the
// accept and cancel paths) and the 037 summary (causes, activity, the
// screens it opens, print), and the whole journey of a 037 declaration from
// its causes to the print through the real print module.
#include <gtest/gtest.h>

#include <QListWidget>

#include <map>
#include <string>
#include <vector>

#include "../../lists/tests/Teclado.h"
#include "EnlaceRoto.h"
#include "Escenario.h"
#include "Sustitutas.h"
#include "gesval/clsGestorValidar037.h"
#include "hq/VarGlobal.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace escenario {
namespace {

using ui::test::D;

// A model 037 declaration as the causes screen leaves it.
const std::map<std::string, std::string> k037 = {{"DECLARACION.NOMBRE_DECLARACION", "MODIF 2004"},
                                                  {"DECLARACION.MODELO", "037"},
                                                  {"DECLARACION.MOD_DATOS", "S"},
                                                  {"DECLARACION.MOD_FECHA", "15/03/2004"}};
// What a complete 037 of a retailer of fruit holds: the activity, modules
// for income tax and the equivalence surcharge for VAT.
const std::map<std::string, std::string> kCompleta = {
    {"DECLARACION.EPI_COD", "164100"},     {"DECLARACION.EPI_PAN", "164100"},
    {"DECLARACION.EPI_DES", "C. MENOR FRUTAS, VERDURAS, HORTALIZAS"},
    {"DECLARACION.INI_FECHA", "01/03/2004"}, {"DECLARACION.IRPF_EOBJ_OPC", "S"},
    {"DECLARACION.IRPF_RN_EDN", "N"},      {"DECLARACION.IRPF_RN_EDS", "N"},
    {"DECLARACION.IRPF_RN_EOBJ", "S"},     {"DECLARACION.IVA_RG", "N"},
    {"DECLARACION.IVA_REQ", "S"},          {"DECLARACION.IVA_AGP", "N"},
    {"DECLARACION.IVA_RS", "N"},           {"DECLARACION.IVA_OP_ND", "N"}};

// An activity by simplified direct estimation in the general VAT regime.
const std::map<std::string, std::string> kDirecta =
    Con(kCompleta, {{"DECLARACION.IRPF_EOBJ_OPC", "N"}, {"DECLARACION.IRPF_EDMS_OPC", "S"},
                    {"DECLARACION.IRPF_RN_EOBJ", "N"},  {"DECLARACION.IRPF_RN_EDS", "S"},
                    {"DECLARACION.IVA_REQ", "N"},       {"DECLARACION.IVA_RG", "S"}});

// Enabled "+" or disabled "-", and the value of each control of the array.
std::string Estado(ui::qt::Form& f, const std::string& control, int desde, int hasta) {
    // Each control gives a sign, its value and a space, from desde to hasta inclusive. Boxes 0 to
    // 5 with box 3 ticked and 0, 4 and 5 disabled read "-0 +0 +0 +1 -0 -0 ", so an expected string
    // has to end in a space too.
    std::string estado;
    for (int i = desde; i <= hasta; ++i) {
        // Check boxes are read through Value, which gives 0 or 1. Any other array name falls back
        // to Text, where the questions show S, N or an underscore while nothing has been answered.
        const std::string miembro = control == "chk" ? "Value" : "Text";
        estado += (Habilitado(f, control, i) ? "+" : "-") + Leer(f, control, i, miembro).ToStr() + " ";
    }
    return estado;
}

// Fixture of all the tests here. It binds the validator to the 037 tables, builds declarations and
// opens the summary. A test usually stores a declaration, drives a screen through D() and then
// compares the controls, the message boxes and the database rows.
class Modelo037 : public Entorno {
  protected:
    void SetUp() override {
        Entorno::SetUp();
        // As the declaration list does before it opens a 037 summary.
        hq::VarGlobal::objGestorValidar037->booEstablecerTablas("KTI_037", "KTO_037");
    }
    // Several tests end with the modeless summary still open, the declarant test among them.
    // Whatever summary is left is unloaded by its form name before the base class takes its
    // environment down.
    void TearDown() override {
        for (ui::Form* f : ui::Forms())
            if (f->Name() == "F_RES_037") f->Unload();
        Entorno::TearDown();
    }
    // The values given win over those of k037: passing DECLARACION.MODELO as 036 stores a 036
    // header, while MOD_FECHA stays 15/03/2004. Without an argument the declaration has no
    // activity, which the print check and the journey rely on.
    rt::CollectionPtr Declaracion(const std::map<std::string, std::string>& valores = {}) {
        return NuevaDeclaracion(Con(k037, valores));
    }
    // The next case of a table starts on an empty database.
    void Borrar() const {
        // DATOS_DEC is not named here, yet the table of rules reads it without a filter and
        // expects one row per case. The tests therefore depend on these three deletes leaving that
        // table empty as well.
        for (const char* tabla : {"CABECERA", "DECLARANTES", "PERSONAS"}) Ejecutar(std::string("DELETE FROM [") + tabla + "]");
    }
    // There is no WHERE, so this is meant for a database with a single declaration. The fields
    // come back joined by bars, as in 037|15/03/2004.
    std::string Cabecera(const std::string& campos) const { return Fila("SELECT " + campos + " FROM [CABECERA]"); }
    std::string Caja() const {
        const rt::MessageBoxRequest b = dpx::test::Boxes()->Last();
        return "[" + b.title + "] " + b.prompt;
    }
    ui::qt::Form& Resumen(const rt::CollectionPtr& datos) {
        // The form is kept in the fixture because callers receive a plain reference to it. The
        // data and the language are set before Show, so the window already has them when it
        // appears. It is shown modeless so that control returns to the test; the cast throws if
        // the form is not a Qt one.
        resumen = ui::CreateForm("F_RES_037");
        resumen->Let("Datos", rt::Variant(rt::ObjectPtr(datos)));
        resumen->Let("strIdioma", std::string("C"));
        resumen->Show(ui::vbModeless);
        return dynamic_cast<ui::qt::Form&>(*resumen);
    }
    // The causes of the summary: their texts, "[x]" before a ticked one.
    static std::string Causas(ui::qt::Form& f) {
        // The list widget is read directly to get at the check state of its items. If no child has
        // that name the pointer is null, the loop does not run and the empty result fails the
        // comparisons of the callers.
        auto* lista = f.Window()->findChild<QListWidget*>("lstCausa");
        std::string causas;
        for (int i = 0; lista && i < lista->count(); ++i)
            causas += std::string(lista->item(i)->checkState() == Qt::Checked ? "[x] " : "[ ] ") +
                      lista->item(i)->text().toStdString() + "\n";
        return causas;
    }

    // Holds the form behind the reference that Resumen returns. A second call to Resumen replaces
    // it, so a test unloads the earlier summary first.
    ui::FormRef resumen;
};

// ---- The activity and tax-situation screen ------------------------------------------------

TEST_F(Modelo037, TheRulesBetweenMarksFollowTheRelationTables) {
    // chk(0..5) income tax, chk(6..11) VAT; ctlSino(0..2) the net-income
    // methods, ctlSino(3..7) the VAT regimes.
    const struct {
        const char* caso;
        // Stored in the declaration before the screen opens, whereas marcas are clicks made on the
        // open screen. The two ways in are kept apart because marks that exclude each other can be
        // loaded together but not clicked together.
        std::map<std::string, std::string> cargados;
        // Indexes of chk, clicked in this order. A repeated index toggles the box: {3, 3} ticks
        // box 3 and clears it again.
        std::vector<int> marcas;
        const char* renta;
        const char* iva;
        const char* preguntas;
    } casos[] = {
        {"nothing marked: every box open", {}, {}, "+0 +0 +0 +0 +0 +0 ", "+0 +0 +0 +0 +0 +0 ",
         "+_ +_ +_ +_ +_ +_ +_ +_ "},
        {"the objective estimation excludes the other methods and requires its own",
         {},
         {3},
         "-0 +0 +0 +1 -0 -0 ",
         "+0 +0 +0 +0 +0 +0 ",
         "-N -N +S +_ +_ +_ +_ +_ "},
        {"cleared again, the required method still excludes the same boxes",
         {},
         {3, 3},
         "-0 +0 +0 +0 -0 -0 ",
         "+0 +0 +0 +0 +0 +0 ",
         "-N -N +S +_ +_ +_ +_ +_ "},
        {"two incompatible marks loaded: the one listed first stays",
         {{"DECLARACION.IRPF_EDMS_OPC", "S"}, {"DECLARACION.IRPF_EOBJ_OPC", "S"}},
         {},
         "+1 -0 -0 -0 +0 +0 ",
         "+0 +0 +0 +0 +0 +0 ",
         "-N +S -N +_ +_ +_ +_ +_ "},
        {"renouncing the simplified VAT regime requires the general one",
         {},
         {6},
         "+0 +0 +0 +0 +0 +0 ",
         "+1 -0 -0 +0 +0 +0 ",
         "+_ +_ +_ +S +_ +_ -N +_ "},
        {"the agriculture regime's exclusion",
         {},
         {11},
         "+0 +0 +0 +0 +0 +0 ",
         "+0 +0 +0 -0 -0 +1 ",
         "+_ +_ +_ +S +_ -N +_ +_ "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        rt::CollectionPtr datos = Declaracion(c.cargados);
        MostrarPantalla("F_DEC_037", datos, [&](ui::qt::Form& f) {
            for (int i : c.marcas) D().Click(D().Find(f, "chk", i));
            EXPECT_EQ(Estado(f, "chk", 0, 5), c.renta);
            EXPECT_EQ(Estado(f, "chk", 6, 11), c.iva);
            EXPECT_EQ(Estado(f, "ctlSino", 0, 7), c.preguntas);
            // On this screen cmd(1) cancels and cmd(0) accepts. Cancelling ends the modal screen,
            // and the checks after it then look at a database the rules had no chance to change
            // through an accept.
            D().Click(D().Find(f, "cmd", 1));
        });
        // Nothing is stored by the rules.
        EXPECT_EQ(Cabecera("[MODELO]"), "037");
        // The ternary works because the one case that loads values loads IRPF_EOBJ_OPC as S. The
        // screen shows that box as 0, since the other mark wins, but the stored S survives the
        // cancel. A new case with other loaded values needs its own expectation here.
        EXPECT_EQ(Filas("SELECT [IRPF_EOBJ_OPC], [IVA_RS_REN] FROM [DATOS_DEC]"),
                  (std::vector<std::string>{c.cargados.empty() ? "N|N" : "S|N"}));
        Borrar();
    }
    // Nothing clears the boxes inside the loop, so this one count covers all the cases: the rules
    // correct the marks without a message.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
}

TEST_F(Modelo037, TheScreenShowsTheBoxNumbersAndHidesTheStoredCode) {
    rt::CollectionPtr datos = Declaracion(kCompleta);
    MostrarPantalla("F_DEC_037", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(Leer(f, "lblPartida", 0, "Caption").ToStr(), "40");
        EXPECT_EQ(Leer(f, "lblPartida", 13, "Caption").ToStr(), "47");
        // txt(2) carries EPI_COD and txt(0) carries EPI_PAN. They are equal for a catalogue
        // activity but differ for the program's own ones, for example 490000 stored and 000000
        // shown.
        EXPECT_FALSE(Leer(f, "txt", 2, "Visible").ToBool());
        EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "164100");
        EXPECT_EQ(Leer(f, "txtAct", 0, "Text").ToStr(), "C. MENOR FRUTAS, VERDURAS, HORTALIZAS");
        EXPECT_EQ(f.CaptionText(), "Actividad - Situación tributaria");
        D().Click(D().Find(f, "cmd", 1));
    });
}

TEST_F(Modelo037, TheActivityCodeTypedIsLookedUpInTheCatalogue) {
    const struct {
        const char* caso;
        const char* guardado;  // EPI_COD and EPI_PAN loaded
        // The shown code alone does not identify an own activity, because 490000 and 411000 both
        // show 000000. Typing 000000 therefore depends on the stored code loaded: with 490000 the
        // description MI TALLER stays, with 411000 it is replaced by the catalogue's, and with
        // 164100 all three values are cleared.
        const char* mostrado;
        const char* tecleado;
        // Two bars with nothing around them mean that the stored code, the shown code and the
        // description are all empty.
        const char* resultado;  // EPI_COD|EPI_PAN|EPI_DES shown afterwards
        bool descripcionLibre;
    } casos[] = {
        {"another code", "164100", "164100", "165600", "165600|165600|C. MENOR BIENES USADOS", false},
        {"a code the catalogue does not know", "164100", "164100", "999999", "||", false},
        {"a text that is no number", "164100", "164100", "ABC", "||", false},
        {"the free activity keeps its description", "490000", "000000", "000000", "490000|000000|MI TALLER", true},
        {"an own activity is looked up by its stored code", "411000", "000000", "000000",
         "411000|000000|ACTIVIDADES AGRÍCOLAS", false},
        {"the own code typed for a catalogue activity clears it", "164100", "164100", "000000", "||", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Every case loads the description MI TALLER, which belongs to none of the catalogue
        // codes. A different text afterwards proves that the lookup wrote it, and the same text
        // proves that it was kept.
        rt::CollectionPtr datos = Declaracion({{"DECLARACION.EPI_COD", c.guardado},
                                               {"DECLARACION.EPI_PAN", c.mostrado},
                                               {"DECLARACION.EPI_DES", "MI TALLER"}});
        MostrarPantalla("F_DEC_037", datos, [&](ui::qt::Form& f) {
            Escribir(f, "txt", 0, c.tecleado);
            EXPECT_EQ(Leer(f, "txt", 2, "Text").ToStr() + "|" + Leer(f, "txt", 0, "Text").ToStr() + "|" +
                          Leer(f, "txtAct", 0, "Text").ToStr(),
                      c.resultado);
            EXPECT_EQ(Leer(f, "txtAct", 0, "Enabled").ToBool(), c.descripcionLibre);
            D().Click(D().Find(f, "cmd", 1));
        });
        Borrar();
    }
}

TEST_F(Modelo037, TheFreeActivityTakesTheDescriptionTyped) {
    rt::CollectionPtr datos = Declaracion(Con(kDirecta, {{"DECLARACION.EPI_COD", "490000"},
                                                         {"DECLARACION.EPI_PAN", "000000"},
                                                         {"DECLARACION.EPI_DES", ""}}));
    const rt::CollectionPtr grabados = MostrarPantalla("F_DEC_037", datos, [&](ui::qt::Form& f) {
        Escribir(f, "txt", 0, "000000");
        // A failed ASSERT returns from this lambda, not from the test. The accept below is then
        // skipped and the test body carries on after MostrarPantalla.
        ASSERT_TRUE(Leer(f, "txtAct", 0, "Enabled").ToBool());
        Escribir(f, "txtAct", 0, "ARREGLOS DE CALZADO");
        D().Click(D().Find(f, "cmd", 0));
    });
    // MostrarPantalla returns the stored collection, or null when the screen stored nothing.
    // Cajas() is added so that a refused accept shows its message in the failure.
    ASSERT_NE(grabados, nullptr) << Cajas();
    EXPECT_EQ(Cabecera("[EPI_COD], [EPI_PAN], [EPI_DES]"), "490000|000000|ARREGLOS DE CALZADO");
}

TEST_F(Modelo037, TheFreeActivityPickedIsDescribedOnTheScreen) {
    rt::CollectionPtr datos = Declaracion(kDirecta);
    const rt::CollectionPtr grabados = MostrarPantalla("F_DEC_037", datos, [&](ui::qt::Form& p) {
        // The picker is modal, so its script has to be in place before the click on cmdL that
        // opens it. The steps inside run while that click is still in progress.
        D().ExpectModal("F_EPIGRAFES", [&](ui::qt::Form& e) {
            // Both selections are list positions, not codes. Section 3 with entry 11 must lead to
            // 490000 shown as 000000, so a change in the order of the catalogue breaks this test
            // at the comparison below.
            D().Select(D().Find(e, "lstSecciones"), 3);
            D().Select(D().Find(e, "lstEpigrafes"), 11);
            D().Click(D().Find(e, "cmd", 0));
        });
        D().Click(D().Find(p, "cmdL", 0));
        // The description of the free activity is written here.
        EXPECT_EQ(Leer(p, "txt", 2, "Text").ToStr() + "|" + Leer(p, "txt", 0, "Text").ToStr() + "|" +
                      Leer(p, "txtAct", 0, "Text").ToStr(),
                  "490000|000000|");
        ASSERT_TRUE(Leer(p, "txtAct", 0, "Enabled").ToBool());
        Escribir(p, "txtAct", 0, "ARREGLOS DE CALZADO");
        // A picker left without a choice changes nothing.
        D().ExpectModal("F_EPIGRAFES", [&](ui::qt::Form& e) { D().Click(D().Find(e, "cmd", 1)); });
        D().Click(D().Find(p, "cmdL", 0));
        EXPECT_TRUE(Leer(p, "txtAct", 0, "Enabled").ToBool());
        D().Click(D().Find(p, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    EXPECT_EQ(Cabecera("[EPI_COD], [EPI_PAN], [EPI_DES]"), "490000|000000|ARREGLOS DE CALZADO");
}

TEST_F(Modelo037, AcceptChecksAndStoresTheDeclarationAsAModel037) {
    // Boxes of model 036 that the 037 screen does not show go back to their
    // defaults; the header values and the date of the change stay.
    rt::CollectionPtr datos =
        Declaracion(Con(kCompleta, {{"DECLARACION.INI_DEC", "S"}, {"DECLARACION.MODELO", "036"},
                                    {"DECLARACION.IVA_REQ", "N"}}));
    // The first accept is refused and the header still says 036. After the surcharge is answered
    // the second accept passes, rewrites the model as 037 and resets INI_DEC from S to N, as the
    // rows read below show.
    const rt::CollectionPtr grabados = MostrarPantalla("F_DEC_037", datos, [&](ui::qt::Form& f) {
        // A retailer left out of the equivalence surcharge is refused; the
        // focus goes to the box the check names.
        D().Click(D().Find(f, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Actividad - Situación tributaria");
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(Cabecera("[MODELO]"), "036");
        // ctlSino(4) is the question behind IVA_REQ: it was loaded as N and the S given here is
        // what DATOS_DEC holds after the accept.
        Contestar(f, 4, "S");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    EXPECT_EQ(Cabecera("[MODELO], [FECHA], [HORA], [EJERCICIO], [EPI_COD]"), "037|15/03/2004|10:30:00|2004|164100");
    // DATOS_DEC gives its dates back as year, month and day, so the 15/03/2004 loaded reads
    // 2004-03-15 here, while FECHA in the header keeps the day first.
    EXPECT_EQ(Fila("SELECT [MOD_DATOS], [MOD_FECHA], [INI_DEC] FROM [DATOS_DEC]"), "S|2004-03-15|N");
    EXPECT_EQ(Fila("SELECT [IRPF_EOBJ_OPC], [IRPF_RN_EOBJ], [IVA_REQ] FROM [DATOS_DEC]"), "S|S|S");
    // The stored collection holds the same declarant instance.
    EXPECT_EQ(grabados->Col("DECLARANTE"), datos->Col("DECLARANTE"));
    EXPECT_EQ(Valor(grabados, "DECLARACION", "MODELO"), "037");
}

TEST_F(Modelo037, AnAcceptWhoseTransferFailsStoresNothing) {
    rt::CollectionPtr datos = Declaracion(Con(kCompleta, {{"DECLARACION.MODELO", "036"}}));
    // A named object, so that it lives until the end of the test and covers the accept made inside
    // the lambda.
    const EnlaceRoto roto("F_DEC_037");
    const rt::CollectionPtr grabados = MostrarPantalla("F_DEC_037", datos, [&](ui::qt::Form& f) {
        Contestar(f, 4, "S");
        // Drops any box shown so far, so that the count after the accept belongs to the failed
        // transfer alone.
        dpx::test::Boxes()->Clear();
        D().Click(D().Find(f, "cmd", 0));
        EXPECT_GE(dpx::test::Boxes()->Count(), 1u);
        EXPECT_TRUE(f.Loaded());
        // After the failed accept the screen is still open, and the script has to close it for
        // MostrarPantalla to return.
        D().Close(f);
    });
    EXPECT_EQ(grabados, nullptr);
    // The model was loaded as 036 on purpose: a successful accept writes 037, so finding 036 shows
    // that the header was not touched.
    EXPECT_EQ(Cabecera("[MODELO]"), "036");
}

TEST_F(Modelo037, CancelAndTheCloseBoxStoreNothing) {
    rt::CollectionPtr datos = Declaracion(kCompleta);
    // Whole rows are compared, not chosen fields, so a change in any column of DATOS_DEC shows up.
    const std::vector<std::string> antes = Filas("SELECT * FROM [DATOS_DEC]");
    // The same declaration serves both rounds, the cancel button first and then the unload. That
    // works because neither round may alter the collection or the database.
    for (bool cerrar : {false, true}) {
        const rt::CollectionPtr grabados = MostrarPantalla("F_DEC_037", datos, [&](ui::qt::Form& f) {
            D().Click(D().Find(f, "chk", 6));
            if (cerrar)
                f.Unload();
            else
                D().Click(D().Find(f, "cmd", 1));
        });
        EXPECT_EQ(grabados, nullptr);
        EXPECT_EQ(Filas("SELECT * FROM [DATOS_DEC]"), antes);
        // The collection handed to the screen must stay as it was too. Box 6, the renunciation of
        // the simplified VAT regime, was ticked on the screen, yet its field still reads N.
        EXPECT_EQ(Valor(datos, "DECLARACION", "IVA_RS_REN"), "N");
    }
}

// ---- The summary --------------------------------------------------------------------------

TEST_F(Modelo037, TheSummaryShowsTheCauseAndTheActivity) {
    const struct {
        const char* mod_datos;
        const char* causas;
    } casos[] = {{"S", "[x] "}, {"N", "[ ] "}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mod_datos);
        rt::CollectionPtr datos = Declaracion(Con(kCompleta, {{"DECLARACION.MOD_DATOS", c.mod_datos}}));
        ui::qt::Form& f = Resumen(datos);
        EXPECT_EQ(Leer(f, "lblTitulo", 0, "Caption").ToStr(), "Resumen  de la declaración: MODIF 2004");
        EXPECT_EQ(Leer(f, "lblDat", 0, "Caption").ToStr(), "12345678Z  GARCIA LOPEZ ANA");
        // The expected text is one line with its line break, so the comparison also proves that
        // the list holds a single cause. MOD_DATOS decides only the tick before it.
        EXPECT_EQ(Causas(f), std::string(c.causas) +
                                 "Modificación de datos consignados en declaración anterior, o modificación de "
                                 "obligaciones periódicas\n");
        EXPECT_EQ(Leer(f, "lblActividad", 0, "Caption").ToStr(), " 164100 C. MENOR FRUTAS, VERDURAS, HORTALIZAS");
        EXPECT_EQ(Leer(f, "cmdActividad", 0, "Caption").ToStr(), "Cumplimentar actividad");
        f.Unload();
        Borrar();
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
}

TEST_F(Modelo037, TheSummaryAdoptsOnlyWhatTheActivityScreenStored) {
    rt::CollectionPtr datos = Declaracion(kDirecta);
    ui::qt::Form& f = Resumen(datos);
    // Cancelled: the window keeps its data, whatever was changed there.
    D().ExpectModal("F_DEC_037", [&](ui::qt::Form& p) {
        // 165600 is a code the catalogue knows, so it would show in the summary if a cancelled
        // screen passed its values on. The second round types the same code and accepts it.
        Escribir(p, "txt", 0, "165600");
        D().Click(D().Find(p, "cmd", 1));
    });
    D().Click(D().Find(f, "cmdActividad", 0));
    EXPECT_EQ(Leer(f, "lblActividad", 0, "Caption").ToStr(), " 164100 C. MENOR FRUTAS, VERDURAS, HORTALIZAS");
    EXPECT_EQ(Valor(datos, "DECLARACION", "EPI_COD"), "164100");
    // Accepted: the stored declaration is shown at once.
    D().ExpectModal("F_DEC_037", [&](ui::qt::Form& p) {
        Escribir(p, "txt", 0, "165600");
        D().Click(D().Find(p, "cmd", 0));
    });
    D().Click(D().Find(f, "cmdActividad", 0));
    EXPECT_EQ(Leer(f, "lblActividad", 0, "Caption").ToStr(), " 165600 C. MENOR BIENES USADOS") << Cajas();
    EXPECT_EQ(Cabecera("[EPI_COD]"), "165600");
}

TEST_F(Modelo037, AnActivityScreenWithoutTheStoredDeclarationIsNotOpened) {
    rt::CollectionPtr datos = Declaracion(kCompleta);
    ui::qt::Form& f = Resumen(datos);
    // The open summary still holds the declaration in memory, while its header row is now gone
    // from the database. The click must notice this instead of opening the activity screen on the
    // old data.
    Ejecutar("DELETE FROM [CABECERA]");
    // No screen is scripted: one that opened would fail the test.
    D().Click(D().Find(f, "cmdActividad", 0));
    EXPECT_EQ(Contar("CABECERA"), 0);
    EXPECT_EQ(Leer(f, "lblActividad", 0, "Caption").ToStr(), " 164100 C. MENOR FRUTAS, VERDURAS, HORTALIZAS");
}

TEST_F(Modelo037, TheDeclarantScreenOpensOnTheSharedDeclarant) {
    Sustituta::Registrar("F_DECLARANTE");
    rt::CollectionPtr datos = Declaracion(kCompleta);
    ui::qt::Form& f = Resumen(datos);
    D().ExpectModal("F_DECLARANTE", [&](ui::qt::Form& p) {
        Sustituta& s = Sustituta::De(p);
        EXPECT_EQ(s.Datos->Col("DECLARANTE"), datos->Col("DECLARANTE"));
        // The change goes into a new collection and not into the shared declarant. The longer name
        // in the caption can then come only from the summary taking over DatosGrabados.
        rt::CollectionPtr cambiado = prueba::Nueva("DECLARANTE");
        prueba::Fijar(cambiado, "DECLARANTE", "NIF", "12345678Z");
        prueba::Fijar(cambiado, "DECLARANTE", "NOM", "GARCIA LOPEZ ANA MARIA");
        s.DatosGrabados = rt::Collection::New();
        s.DatosGrabados->Add(cambiado, "DECLARANTE");
        p.Unload();
    });
    D().Click(D().Find(f, "cmdDeclarante", 0));
    EXPECT_EQ(Leer(f, "lblDat", 0, "Caption").ToStr(), "12345678Z  GARCIA LOPEZ ANA MARIA");
}

TEST_F(Modelo037, PrintingChecksTheDeclarationFirst) {
    // Without an activity: the activity is asked for.
    {
        ui::qt::Form& f = Resumen(Declaracion());
        // On the summary cmd(1) prints and cmd(0) goes back to the list, unlike the activity
        // screen, where cmd(0) accepts and cmd(1) cancels.
        D().Click(D().Find(f, "cmd", 1));
        EXPECT_EQ(Caja(), "[Resumen  de la declaración: MODIF 2004] Antes debe cumplimentar y grabar el apartado:\n"
                          "Cumplimentar actividad");
        // The check comes before the print dialog, so a refused declaration must leave this
        // counter at zero.
        EXPECT_EQ(impresion.dialogos, 0);
        f.Unload();
        Borrar();
    }
    // A declaration that fails the model 037 check: its first error.
    {
        ui::qt::Form& f = Resumen(Declaracion(Con(kCompleta, {{"DECLARACION.IVA_REQ", "N"}})));
        // The first block left its own box behind. Without this the count of exactly one below
        // would fail.
        dpx::test::Boxes()->Clear();
        D().Click(D().Find(f, "cmd", 1));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Resumen  de la declaración: MODIF 2004");
        EXPECT_EQ(impresion.dialogos, 0);
        f.Unload();
    }
}

// ---- The journey ----------------------------------------------------------------------------

TEST_F(Modelo037, AWholeModel037FromItsCausesToThePrint) {
    // The causes screen made the declaration a model 037.
    rt::CollectionPtr datos = Declaracion();
    EXPECT_EQ(Cabecera("[MODELO]"), "037");
    EXPECT_EQ(Fila("SELECT [MOD_DATOS], [MOD_FECHA] FROM [DATOS_DEC]"), "S|2004-03-15");
    ui::qt::Form& f = Resumen(datos);
    EXPECT_EQ(Causas(f).substr(0, 4), "[x] ");
    // With an activity the caption starts with a blank before the code, so the text is trimmed to
    // test for an empty activity without depending on blanks.
    EXPECT_EQ(rt::Trim(Leer(f, "lblActividad", 0, "Caption").ToStr()), "");
    D().Click(D().Find(f, "cmd", 1));
    EXPECT_EQ(Caja(), "[Resumen  de la declaración: MODIF 2004] Antes debe cumplimentar y grabar el apartado:\n"
                      "Cumplimentar actividad");

    // The activity screen: the code from the picker, which offers the own
    // activities and asks for no territory; the objective estimation.
    auto situacion = [&](ui::qt::Form& p) {
        // These steps run twice, once ending in a cancel and once in an accept. The closing click
        // is left to the caller, so both rounds make identical changes and differ only in how the
        // screen ends.
        EXPECT_FALSE(Leer(p, "txt", 2, "Visible").ToBool());
        D().ExpectModal("F_EPIGRAFES", [&](ui::qt::Form& e) {
            // The program's own entries are offered to a 037.
            D().Select(D().Find(e, "lstSecciones"), 3);
            bool propia = false;
            ui::qt::Control& propias = D().Find(e, "lstEpigrafes");
            for (int i = 0; i < propias.Get("ListCount").ToLng(); ++i)
                propia = propia || propias.Get("List", {int32_t(i)}).ToStr().find("Otras actividades.") != std::string::npos;
            EXPECT_TRUE(propia);
            D().Select(D().Find(e, "lstSecciones"), 0);
            ui::qt::Control& codigos = D().Find(e, "lstEpigrafes");
            const int n = codigos.Get("ListCount").ToLng();
            // The row is found by its text, since rfind with position 0 matches only at the start.
            // If no row begins with 164100 nothing is selected, and the check of txt(0) after the
            // picker fails.
            for (int i = 0; i < n; ++i)
                if (codigos.Get("List", {int32_t(i)}).ToStr().rfind("164100", 0) == 0) D().Select(codigos, i);
            D().Click(D().Find(e, "cmd", 0));
        });
        D().Click(D().Find(p, "cmdL", 0));
        EXPECT_EQ(Leer(p, "txt", 0, "Text").ToStr(), "164100");
        Escribir(p, "txt", 1, "01/03/2004");
        D().Click(D().Find(p, "chk", 3));
        // Same outcome as the objective estimation case in the table of rules, reached here after
        // picking an activity.
        EXPECT_EQ(Estado(p, "chk", 0, 5), "-0 +0 +0 +1 -0 -0 ");
        EXPECT_EQ(Estado(p, "ctlSino", 0, 2), "-N -N +S ");
        // Ticking box 3 settles questions 0 to 2, but the VAT ones, 3 to 7, have to be answered by
        // hand. The answers are those of kCompleta: S for the surcharge and N for the rest.
        Contestar(p, 3, "N");
        Contestar(p, 4, "S");
        for (int i : {5, 6, 7}) Contestar(p, i, "N");
    };
    D().ExpectModal("F_DEC_037", [&](ui::qt::Form& p) {
        situacion(p);
        D().Click(D().Find(p, "cmd", 1));
    });
    D().Click(D().Find(f, "cmdActividad", 0));
    // The cancelled round filled in the whole screen, and still the header has no code. The
    // accepted round that follows therefore starts from the same empty declaration.
    EXPECT_EQ(Cabecera("[EPI_COD]"), "");
    EXPECT_EQ(Fila("SELECT [MOD_FECHA] FROM [DATOS_DEC]"), "2004-03-15");
    EXPECT_EQ(rt::Trim(Leer(f, "lblActividad", 0, "Caption").ToStr()), "");

    D().ExpectModal("F_DEC_037", [&](ui::qt::Form& p) {
        situacion(p);
        D().Click(D().Find(p, "cmd", 0));
    });
    D().Click(D().Find(f, "cmdActividad", 0));
    EXPECT_EQ(Cabecera("[EPI_COD], [MODELO]"), "164100|037") << Cajas();
    EXPECT_EQ(Fila("SELECT [MOD_DATOS], [MOD_FECHA], [INI_FECHA] FROM [DATOS_DEC]"), "S|2004-03-15|2004-03-01");
    // Box 3 gave the first S and the rules gave IRPF_RN_EOBJ its S. IVA_REQ and IVA_RG come from
    // the answers to questions 4 and 3, and the boxes left alone are stored as N.
    EXPECT_EQ(Fila("SELECT [IRPF_EOBJ_OPC], [IRPF_RN_EOBJ], [IRPF_EDMS_OPC], [IVA_REQ], [IVA_RG], [IVA_RS_REN] "
                   "FROM [DATOS_DEC]"),
              "S|S|N|S|N|N");
    EXPECT_EQ(Leer(f, "lblActividad", 0, "Caption").ToStr(), " 164100 C. MENOR FRUTAS, VERDURAS, HORTALIZAS");

    // Print: through the real print module.
    dpx::test::Boxes()->Clear();
    D().Click(D().Find(f, "cmd", 1));
    // One dialog means that the declaration passed the check that refused it earlier in this test.
    // If the viewer opened instead, its text is printed with the next expectation.
    EXPECT_EQ(impresion.dialogos, 1) << Cajas();
    EXPECT_EQ(impresion.visores, 0) << impresion.textoVisor;
    EXPECT_GE(DocumentosImpresos(), 1);

    // Back to the declaration list, on this declaration.
    D().Click(D().Find(f, "cmd", 0));
    EXPECT_FALSE(f.Loaded());
    // The list has to be opened exactly once, for the declarant's NIF and the declaration's name,
    // so that the user returns to the same row.
    EXPECT_EQ(listasDeclaraciones, (std::vector<std::string>{"12345678Z|MODIF 2004"}));
}

}  // namespace
}  // namespace escenario
