// The model 036 summary on the installation's data: the order in which its
// sections open, which of its buttons apply to the declarant and the
// declaration, the questions before some sections and what their answers
// store, the declaration reloaded into its own instances after a screen
// closed without storing, the declarant screen, the registry of open
// summaries and the way back to the declaration list. The screens that are
// not the subject here stand in under their names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Escenario.h"
#include "Sustitutas.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/VentanasAbiertas.h"
#include "hq/clsDeclaracion.h"
#include "rt/msgbox.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace escenario {
namespace {

using ui::test::D;

// A natural person of the home province starting an activity there, who
// has said that he is no member of an entity.
const std::map<std::string, std::string> kInicio = Con(kInicioActividad, {{"DECLARACION.PF_MIEMBRO", "N"}});
// Laid over another set of values with Con, these two replace the declarant's NIF and name and
// leave the rest alone, so a case built on kInicio becomes a company without touching the causes
// or the declaration's name.
const std::map<std::string, std::string> kEmpresa = {{"DECLARANTE.NIF", "B48000004"},
                                                     {"DECLARANTE.NOM", "NUEVA EMPRESA SL"}};
// Screens this fixture replaces. F_EPIGRAFES, F_IRPF, F_IVA1, F_IVA2, F_RETEN and F_SOC are not
// among them, and some tests click the controls of those screens, so adding one of them here would
// break those tests.
const char* const kPantallasSustitutas[] = {"F_CAUSA",       "F_DECLARANTE",   "F_EXPORT",
                                            "F_OP_INTR",     "F_CAMBIO_DOM",   "F_OTR_DAT_CEN",
                                            "F_OBS",         "F_SOCIOS_LISTA", "F_PARTICIPES_LISTA",
                                            "F_ACT_FUERA_LISTA"};

// Fixture that opens a summary over a stored declaration and drives it with clicks. It keeps the
// form in resumen, so a test can still ask Loaded() after the summary has closed itself.
class Resumen : public Entorno {
  protected:
    void SetUp() override {
        Entorno::SetUp();
        for (const char* nombre : kPantallasSustitutas) Sustituta::Registrar(nombre);
    }

    // The data and the language are set before Show, so the form has both when it appears. The
    // reference returned relies on the resumen member for its lifetime: a second call replaces
    // that member, and the earlier reference must not be used after it.
    ui::qt::Form& Abrir(const rt::CollectionPtr& datos, const std::string& idioma = "C") {
        resumen = ui::CreateForm("F_RES_036");
        resumen->Let("Datos", rt::Variant(rt::ObjectPtr(datos)));
        resumen->Let("strIdioma", idioma);
        resumen->Show(ui::vbModeless);
        return dynamic_cast<ui::qt::Form&>(*resumen);
    }
    // Adds progress marks under the declaration's key and clears none, so the marks set by opening
    // the summary remain. In these tests 0 is the causes, 1 the activity, 13 the other census data
    // and 2 income tax.
    void Marcar(const rt::CollectionPtr& datos, std::initializer_list<int16_t> secciones) {
        for (int16_t s : secciones) hq::HQ036_MAIN::GrabarDatos(hq::HQ036_MAIN::ClaveDe(datos), s);
    }
    // What one click on cmd(i) did: the boxes it showed ("[title] text") and
    // the screens it opened, each closed at once without storing.
    std::string Pulsar(ui::qt::Form& f, int indice, const std::vector<const char*>& pantallas = {}) {
        // Emptied first, so that the text returned by Cajas() below belongs to this click alone.
        dpx::test::Boxes()->Clear();
        std::string abiertas;
        // The handlers are queued before the click because the screens open and close inside it.
        // Each handler copies p, which changes with every turn of the loop, but refers to
        // abiertas, which collects the names across all of them.
        for (const char* p : pantallas)
            D().ExpectModal(p, [&abiertas, p](ui::qt::Form& pantalla) {
                abiertas += std::string(p) + " ";
                D().Close(pantalla);
            });
        D().Click(D().Find(f, "cmd", indice));
        // A screen that was expected but did not open fails here, instead of leaving its handler
        // queued for a later click.
        EXPECT_EQ(D().PendingModals(), 0u);
        // Screens come before boxes in the result, whatever order they appeared in. VAT opening
        // its two pages without a message gives "F_IVA1 F_IVA2 ".
        return abiertas + Cajas();
    }
    // Lists the enabled buttons from 2 to 12, each number followed by a space, so the expected
    // strings end in a space too and no enabled button gives an empty string.
    std::string Habilitados(ui::qt::Form& f) {
        std::string out;
        for (int i = 2; i <= 12; ++i)
            if (Leer(f, "cmd", i, "Enabled").ToBool()) {
                // A button that applies must have its label enabled as well. The opposite case, an
                // enabled label beside a disabled button, is not checked.
                EXPECT_TRUE(Leer(f, "lbl", i, "Enabled").ToBool()) << i;
                out += std::to_string(i) + " ";
            }
        return out;
    }

    ui::FormRef resumen;
};

TEST_F(Resumen, TheTitleTheHeaderAndTheMarksOfTheStoredData) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicio);
    ui::qt::Form& f = Abrir(datos);
    EXPECT_EQ(Leer(f, "lblTitulo", 0, "Caption").ToStr(), "Resumen  de la declaración: ALTA 2004");
    EXPECT_EQ(Leer(f, "lblDat", 0, "Caption").ToStr(), "12345678Z  GARCIA LOPEZ ANA");
    EXPECT_EQ(Leer(f, "lblActividad", 0, "Caption").ToStr(), "165600");
    // The causes, the activity and the other census data pass their checks
    // and count as saved; income tax is the first to complete, so VAT waits.
    EXPECT_EQ(Pulsar(f, 3), "[Resumen  de la declaración: ALTA 2004] "
                            "Antes debe cumplimentar y grabar el apartado:\nIRPF\n");
    // The same section that held VAT back opens without a box, being the next one due.
    EXPECT_EQ(Pulsar(f, 2, {"F_IRPF"}), "F_IRPF ");
}

// Runs each case on a summary whose marks are exactly those in guardadas, then compares what one
// click produced. Income tax is the special one: while it is pending, withholdings (5) and button
// 14 open, but VAT (3) is held back unless the declarant is a company.
TEST_F(Resumen, SectionsOpenInTheOrderOfTheProgressTable) {
    const struct {
        const char* caso;
        std::map<std::string, std::string> valores;
        // Sections marked as saved before the click; anything not listed counts as pending.
        std::vector<int16_t> guardadas;
        int boton;
        std::vector<const char*> pantallas;
        std::string idioma;
        // Exact return value of Pulsar: the names of the screens opened, then the text of the
        // boxes. A refused click has only the box, with its closing line break.
        std::string resultado;
    } casos[] = {
        {"the causes first", kInicio, {}, 0, {"F_CAUSA"}, "C", "F_CAUSA "},
        {"the activity waits for the causes", kInicio, {}, 1, {}, "C",
         "[Resumen  de la declaración: ALTA 2004] Antes debe cumplimentar y grabar el apartado:\n"
         "Causa de la presentación\n"},
        {"in Basque", kInicio, {}, 1, {}, "E",
         "[Aitorpenaren  laburpena: ALTA 2004] Lehenik, atal hau bete eta grabatu behar duzu:\n"
         "Aurkezteko arrazoia\n"},
        {"a section without a row waits for all",
         kInicio,
         {0},
         14,
         {},
         "C",
         "[Resumen  de la declaración: ALTA 2004] Antes debe cumplimentar y grabar el "
         "apartado:\nActividad\n"},
        {"the next in order opens", kInicio, {0}, 1, {"F_EPIGRAFES"}, "C", "F_EPIGRAFES "},
        {"income tax may wait", kInicio, {0, 1, 13}, 5, {"F_RETEN"}, "C", "F_RETEN "},
        {"a section without a row while income tax waits", kInicio, {0, 1, 13}, 14, {"F_OBS"}, "C", "F_OBS "},
        {"but not VAT while income tax can be filled in", kInicio, {0, 1, 13}, 3, {}, "C",
         "[Resumen  de la declaración: ALTA 2004] Antes debe cumplimentar y grabar el apartado:\nIRPF\n"},
        {"VAT when income tax does not apply", Con(kInicio, kEmpresa), {0, 1, 13}, 3, {"F_IVA1", "F_IVA2"}, "C",
         "F_IVA1 F_IVA2 "},
        {"everything saved", kInicio, {0, 1, 13, 2}, 14, {"F_OBS"}, "C", "F_OBS "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases share the declaration name ALTA 2004, so the rows of the previous case are
        // removed before the next declaration is stored.
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
        rt::CollectionPtr datos = NuevaDeclaracion(c.valores);
        ui::qt::Form& f = Abrir(datos, c.idioma);
        // Section -1 clears the marks of the whole declaration. This has to follow Abrir, since
        // loading marks the sections whose stored data pass their checks; without it the case with
        // nothing saved would find the causes already marked and open the activity.
        int16_t todas = -1;
        hq::HQ036_MAIN::GrabarDatos(hq::HQ036_MAIN::ClaveDe(datos), todas);
        for (int16_t s : c.guardadas) hq::HQ036_MAIN::GrabarDatos(hq::HQ036_MAIN::ClaveDe(datos), s);
        EXPECT_EQ(Pulsar(f, c.boton, c.pantallas), c.resultado);
        // Closed before the next turn, which opens a summary for a declaration of the same name.
        resumen->Unload();
    }
}

// Each case changes the stored values and reads the enabled buttons straight after opening.
// Against the natural person's "2 3 5 6 ", the company requesting its NIF loses 2 and gains 4 and
// 7, while the three extra causes of the last case add 9, 11 and 12. The cessation case does not
// build on kInicio, so nothing that starts an activity is set and no button from 2 to 12 applies.
TEST_F(Resumen, ButtonsApplyByTheDeclarantAndTheCauses) {
    const struct {
        const char* caso;
        std::map<std::string, std::string> valores;
        std::string habilitados;
    } casos[] = {
        {"a natural person starting an activity", kInicio, "2 3 5 6 "},
        {"a company requesting its NIF", Con(kInicio, Con(kEmpresa, {{"DECLARACION.SOL_NIF", "S"}})),
         "3 4 5 6 7 "},
        {"a community of goods active outside the territory",
         Con(kInicio, {{"DECLARANTE.NIF", "E48000004"}, {"DECLARANTE.NOM", "HERMANOS SL CB"},
                       {"DECLARACION.MARCA_NQV", "N"}}),
         "2 3 5 6 8 10 "},
        {"ceasing an activity only", {{"DECLARACION.CESE_ACT", "S"}}, ""},
        {"exporters register, intra-community operations, change of name",
         Con(kInicio, {{"DECLARACION.MOD_SOL_ALT_BAJ", "S"}, {"DECLARACION.MOD_DET_OPER_INTRA", "S"},
                       {"DECLARACION.SOL_MOD_RZ_FJ_DS", "S"}}),
         "2 3 5 6 9 11 12 "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
        ui::qt::Form& f = Abrir(NuevaDeclaracion(c.valores));
        EXPECT_EQ(Habilitados(f), c.habilitados);
        resumen->Unload();
    }
}

// Each case clicks one button, gives one answer to the question and checks three things: how many
// boxes appeared, which screens opened and what reached the database. Cancelling must leave the
// fields as they were and open nothing.
TEST_F(Resumen, TheQuestionsBeforeASectionStoreTheirAnswers) {
    // A natural person of the home province who did not say whether he is a
    // member of an entity; one domiciled outside who did not say whether he
    // is a large company.
    const auto miembro = Con(kInicio, {{"DECLARACION.PF_MIEMBRO", "_"}, {"DECLARACION.MARCA_NQV", "N"}});
    // PF_MIEMBRO keeps the N of kInicio here, so the membership question does not come up and the
    // results of these cases begin with N.
    const auto fuera = Con(kInicio, {{"DECLARANTE.PRO", "BIZKAIA"}});
    const auto empresaFuera = Con(fuera, kEmpresa);
    const std::string titulo = "[Resumen  de la declaración: ALTA 2004] ";
    // The refusal shown to a member who asks for withholdings. It ends in a line break because it
    // is compared with the joined text of the boxes, not with a single prompt.
    const std::string pan40 = titulo +
                              "Como miembro de una entidad en régimen de atribución de rentas, no debe cumplimentar "
                              "el apartado de Retenciones e ingresos a cuenta.\n";
    const struct {
        const char* caso;
        std::map<std::string, std::string> valores;
        int boton;
        int respuesta;
        std::vector<const char*> pantallas;
        // Values joined by a bar in this order, with _ for an unanswered field. Answering that a
        // declarant from outside is no large company gives "N|N|N|N": besides the answer itself,
        // the VAT obligation and general regime fields are stored as N, even when the button was
        // corporate tax.
        std::string campos;  // CABECERA.PF_MIEMBRO, DATOS_DEC.IVA_GRAN_EMP, IVA_OBL_NQV, IVA_RG
        // True when the answer leads to a second box that turns the section down. Cancelling is
        // not a refusal: it shows the question and nothing more.
        bool refusal;
    } casos[] = {
        {"withholdings, a member", miembro, 5, rt::vbYes, {}, "S|_|_|_", true},
        {"withholdings, no member", miembro, 5, rt::vbNo, {"F_RETEN"}, "N|_|_|_", false},
        {"withholdings, cancelled", miembro, 5, rt::vbCancel, {}, "_|_|_|_", false},
        {"other taxes, a member", miembro, 6, rt::vbYes, {}, "S|_|_|_", true},
        {"activities outside, a member all the same", miembro, 10, rt::vbYes, {}, "S|_|_|_", false},
        {"activities outside, cancelled", miembro, 10, rt::vbCancel, {}, "_|_|_|_", false},
        {"VAT, a member", miembro, 3, rt::vbYes, {}, "S|_|_|_", true},
        {"VAT, no member", miembro, 3, rt::vbNo, {"F_IVA1", "F_IVA2"}, "N|_|_|_", false},
        {"VAT from outside, a large company", fuera, 3, rt::vbYes, {"F_IVA1", "F_IVA2"}, "N|S|_|_", false},
        {"VAT from outside, no large company", fuera, 3, rt::vbNo, {}, "N|N|N|N", true},
        {"VAT from outside, cancelled", fuera, 3, rt::vbCancel, {}, "N|_|_|_", false},
        {"corporate tax from outside, a large company", empresaFuera, 4, rt::vbYes, {"F_SOC"}, "N|S|_|_", false},
        {"corporate tax from outside, no large company", empresaFuera, 4, rt::vbNo, {}, "N|N|N|N", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
        rt::CollectionPtr datos = NuevaDeclaracion(c.valores);
        ui::qt::Form& f = Abrir(datos);
        // With these four marked, the order of the sections cannot stop the click, so the first
        // box to appear is the question under test.
        Marcar(datos, {0, 1, 13, 2});
        std::string abiertas;
        // Pulsar is not used here because it returns the boxes as one text, and this test needs
        // their number and the style of the first.
        for (const char* p : c.pantallas)
            D().ExpectModal(p, [&abiertas, p](ui::qt::Form& pantalla) {
                abiertas += std::string(p) + " ";
                D().Close(pantalla);
            });
        dpx::test::Boxes()->Clear();
        // Queued before the click, because the question is asked and answered while the click is
        // being handled.
        D().AnswerBox(c.respuesta);
        D().Click(D().Find(f, "cmd", c.boton));
        const auto cajas = dpx::test::Boxes()->Boxes();
        // Stops the test when no box appeared, since the next check reads the first one.
        ASSERT_GE(cajas.size(), 1u);
        EXPECT_EQ(cajas[0].style, rt::vbYesNoCancel | rt::vbQuestion);
        EXPECT_EQ(cajas.size(), c.refusal ? 2u : 1u) << Cajas();
        // Builds the expected names in the same form the handlers write them, so a wrong order
        // fails as well as a wrong screen.
        EXPECT_EQ(abiertas, [&] {
            std::string s;
            for (const char* p : c.pantallas) s += std::string(p) + " ";
            return s;
        }());
        // Read from the tables rather than from the collections in memory, so an answer that was
        // kept but not stored would fail.
        EXPECT_EQ(Fila("SELECT [PF_MIEMBRO] FROM [CABECERA]") + "|" +
                      Fila("SELECT [IVA_GRAN_EMP], [IVA_OBL_NQV], [IVA_RG] FROM [DATOS_DEC]"),
                  c.campos);
        if (c.boton == 10 && c.respuesta != rt::vbCancel) {
            EXPECT_EQ(Sustituta::Abiertas().size(), 1u);
        }
        // A list left open would be counted again in the next case that uses button 10.
        for (Sustituta* s : Sustituta::Abiertas()) s->Cerrar();
        resumen->Unload();
    }
    // Once answered, the question is not asked again.
    Ejecutar("DELETE FROM [DECLARANTES]");
    Ejecutar("DELETE FROM [PERSONAS]");
    rt::CollectionPtr datos = NuevaDeclaracion(Con(miembro, {{"DECLARACION.PF_MIEMBRO", "S"}}));
    ui::qt::Form& f = Abrir(datos);
    Marcar(datos, {0, 1, 13, 2});
    // Equality with the refusal alone shows that no question came before it: an extra box would
    // add its text to the result.
    EXPECT_EQ(Pulsar(f, 5), pan40);
}

TEST_F(Resumen, AFailedStoreOfAnAnswerOpensNothing) {
    rt::CollectionPtr datos =
        NuevaDeclaracion(Con(kInicio, {{"DECLARACION.PF_MIEMBRO", "_"}, {"DECLARACION.MARCA_NQV", "N"}}));
    ui::qt::Form& f = Abrir(datos);
    Marcar(datos, {0, 1, 13, 2});
    // Writing is blocked only now, after the declaration has been stored and its summary opened,
    // so the answer's store is what fails.
    SoloLectura();
    // F_RETEN is not expected: showing it would fail the test.
    dpx::test::Boxes()->Clear();
    D().AnswerBox(rt::vbNo);
    D().Click(D().Find(f, "cmd", 5));
    // The question, then the refusal of the answer's store; the answer is
    // not stored.
    const auto cajas = dpx::test::Boxes()->Boxes();
    ASSERT_EQ(cajas.size(), 2u) << Cajas();
    EXPECT_EQ(cajas[0].title, "Resumen  de la declaración: ALTA 2004");
    EXPECT_EQ(cajas[1].title, "Error de grabación en Base de Datos ");
    // The prompt carries the assignment that was refused, which ties the error to the answer No
    // and not to some other store.
    EXPECT_NE(cajas[1].prompt.find("[PF_MIEMBRO]='N'"), std::string::npos) << cajas[1].prompt;
    EXPECT_EQ(Fila("SELECT [PF_MIEMBRO] FROM [CABECERA]"), "_");
}

TEST_F(Resumen, AScreenClosedWithoutStoringLeavesTheStoredValuesInTheSameInstances) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicio);
    ui::qt::Form& f = Abrir(datos);
    Marcar(datos, {0, 1, 13});
    // Kept to compare identity afterwards: the reload must refill this same collection, because
    // other open screens may hold it too.
    const rt::CollectionPtr declaracion = datos->Col("DECLARACION");
    // A value changed in memory and never stored goes as well.
    Fijar(datos, "DECLARACION", "MARCA_NQV", "N");
    D().ExpectModal("F_IRPF", [&](ui::qt::Form& irpf) {
        D().Click(D().Find(irpf, "chk", 0));
        // The tick reaches the shared declaration at once, before anything is stored. That is why
        // leaving the screen with cmd(1) has to be followed by a reload, which brings the value
        // back to N.
        EXPECT_EQ(Valor(datos, "DECLARACION", "IRPF_EDMS_OPC"), "S");
        D().Click(D().Find(irpf, "cmd", 1));
    });
    D().Click(D().Find(f, "cmd", 2));
    EXPECT_EQ(datos->Col("DECLARACION"), declaracion);
    EXPECT_EQ(Valor(datos, "DECLARACION", "IRPF_EDMS_OPC"), "N");
    // The N set by hand above was not part of the income tax screen, yet the stored S returns: the
    // reload covers the whole declaration, not just the fields of the screen that closed.
    EXPECT_EQ(Valor(datos, "DECLARACION", "MARCA_NQV"), "S");
}

// The annex list stays open while VAT is filled in, and both work on the same declaration. If the
// cancelled VAT left its values in memory, a later store from the list would write them to the
// database.
TEST_F(Resumen, ACancelledVatIsNotStoredThroughAnOpenAnnexList) {
    rt::CollectionPtr datos = NuevaDeclaracion(Con(kInicio, {{"DECLARACION.MARCA_NQV", "N"}}));
    ui::qt::Form& f = Abrir(datos);
    Marcar(datos, {0, 1, 13, 2});
    D().Click(D().Find(f, "cmd", 10));
    ASSERT_EQ(Sustituta::Abiertas().size(), 1u) << Cajas();
    Sustituta& lista = *Sustituta::Abiertas().front();
    EXPECT_EQ(lista.strTitCabecera, "12345678Z  GARCIA LOPEZ ANA");
    EXPECT_TRUE(lista.Datos->Contains("ACTIVIDAD"));
    EXPECT_TRUE(lista.Datos->Contains("ENTIDAD"));

    // The first page is ticked and accepted and the second is cancelled, so the reload has to undo
    // changes made on a page that had already been accepted.
    D().ExpectModal("F_IVA1", [&](ui::qt::Form& p1) {
        D().Click(D().Find(p1, "chk", 6));
        D().Click(D().Find(p1, "cmd", 0));
    });
    D().ExpectModal("F_IVA2", [&](ui::qt::Form& p2) { D().Click(D().Find(p2, "cmd", 1)); });
    D().Click(D().Find(f, "cmd", 3));
    // The list stores the declaration it holds, which is the summary's.
    EXPECT_EQ(lista.Datos->Col("DECLARACION"), datos->Col("DECLARACION"));
    rt::CollectionPtr datosLista = lista.Datos;
    // Stores through the collection the list holds, as the list would. The tick on the first page
    // would have turned IVA_RMBG_OPC into S; the N read afterwards shows it was gone from memory
    // before this store.
    EXPECT_TRUE(hq::clsDeclaracion().booMEM_BAS(datosLista, false, "C")) << Cajas();
    EXPECT_EQ(Fila("SELECT [IVA_RMBG_OPC] FROM [DATOS_DEC]"), "N");
    lista.Cerrar();
}

// Closing the activity without storing makes the summary reload its declaration. With the row
// deleted there is nothing to reload, so the summary closes and asks for the declaration list,
// recorded here as NIF and name joined by a bar.
TEST_F(Resumen, ADeclarationThatCannotBeReloadedGoesBackToTheList) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicio);
    ui::qt::Form& f = Abrir(datos);
    Marcar(datos, {0});
    D().ExpectModal("F_EPIGRAFES", [&](ui::qt::Form& p) {
        // Another workstation deletes the declaration meanwhile.
        Ejecutar("DELETE FROM [CABECERA]");
        D().Click(D().Find(p, "cmd", 1));
    });
    D().Click(D().Find(f, "cmd", 1));
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(listasDeclaraciones, (std::vector<std::string>{"12345678Z|ALTA 2004"}));
}

TEST_F(Resumen, TheDeclarantScreenChangesTheHeaderOnlyWhenItStored) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicio);
    ui::qt::Form& f = Abrir(datos);
    // This screen gets the declarant without the declaration. Devolver hands the changed data back
    // as a screen that stored does, and the header takes the new name from it.
    D().ExpectModal("F_DECLARANTE", [&](ui::qt::Form& p) {
        Sustituta& s = Sustituta::De(p);
        EXPECT_FALSE(s.Datos->Contains("DECLARACION"));
        Fijar(s.Datos, "DECLARANTE", "NOM", "GARCIA LOPEZ ANA MARIA");
        s.Devolver();
    });
    D().Click(D().Find(f, "cmdDeclarante", 0));
    EXPECT_EQ(Leer(f, "lblDat", 0, "Caption").ToStr(), "12345678Z  GARCIA LOPEZ ANA MARIA");
    // The second visit changes the name and closes without handing anything back, so the header
    // must keep the name from the first visit.
    D().ExpectModal("F_DECLARANTE", [&](ui::qt::Form& p) {
        Fijar(Sustituta::De(p).Datos, "DECLARANTE", "NOM", "OTRO NOMBRE");
        Sustituta::De(p).Cerrar();
    });
    D().Click(D().Find(f, "cmdDeclarante", 0));
    EXPECT_EQ(Leer(f, "lblDat", 0, "Caption").ToStr(), "12345678Z  GARCIA LOPEZ ANA MARIA");
}

TEST_F(Resumen, OneSummaryPerDeclarationAndItsMarksGoWithIt) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicio);
    ui::qt::Form& f = Abrir(datos);
    // The name is given in lower case on purpose: the registry finds the open summary whatever the
    // case of the declaration's name.
    EXPECT_TRUE(hq::VentanasAbiertas::booTraerResumenAlFrente("12345678Z", "alta 2004"));
    D().Click(D().Find(f, "cmd", 16));
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(listasDeclaraciones, (std::vector<std::string>{"12345678Z|ALTA 2004"}));
    // Asked with the exact name, so the failure comes from the summary having left the registry
    // and not from a difference in case.
    EXPECT_FALSE(hq::VentanasAbiertas::booTraerResumenAlFrente("12345678Z", "ALTA 2004"));
    // The marks its load set are gone.
    int16_t actividad = 1;
    std::string seccion;
    bool propia = false, irpf = true;
    // Asks whether the activity may open. The name returned is that of the first section still
    // pending: opening the summary had marked the causes, so getting them back here shows that
    // closing it cleared the marks.
    EXPECT_FALSE(hq::HQ036_MAIN::booDatosGrabados(hq::HQ036_MAIN::ClaveDe(datos), actividad, "C", seccion, propia, irpf));
    EXPECT_EQ(seccion, "Causa de la presentación");
}

}  // namespace
}  // namespace escenario
