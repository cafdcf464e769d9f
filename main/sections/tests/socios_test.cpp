// The partner and participant screens of annexes 1 and 2 on the
// installation's data: the checks of a record and the field they focus, the
// stored person found by its NIF and the values the screen keeps of its own,
// the stores of the person and the record rows (a duplicate refused with
// both rows unchanged), the participant's option marks and instalment
// question; and the partners of a company entered before its print.
#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../../lists/tests/Teclado.h"
#include "Escenario.h"
#include "FormularioDatos.h"
#include "hq/clsAnexos.h"
#include "rt/msgbox.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace escenario {
namespace {

using ui::test::D;

// A NIF without stored person data; the declarant's own NIF has them.
constexpr const char* kNuevo = "87654321X";
// The digits leave 14 when divided by 23, which gives Z as control letter; in the same way
// 87654321 leaves 10 and gives X. That is why 87654321A serves below as the wrong NIF.
constexpr const char* kDeclarante = "12345678Z";

void Teclear(ui::qt::Form& f, int indice, const std::string& texto) {
    escenario::Escribir(f, "txt", indice, texto);
}

// The index of the text box that has the focus, -1 for none of them.
int Enfocado(ui::qt::Form& f) {
    // The walk stops at the first index without a control, so it relies on the text boxes being
    // numbered from 0 without gaps.
    for (int i = 0; f.HasControl("txt", i); ++i) {
        QWidget* w = D().Find(f, "txt", i).Widget();
        // The focus can sit on an inner widget of the control instead of on the control's own
        // widget, so a focused descendant counts as well.
        if (w && (QApplication::focusWidget() == w || w->isAncestorOf(QApplication::focusWidget()))) return i;
    }
    return -1;
}

// Gives the text as the screen shows it, not as it is stored: a share typed as 60 reads back here
// as "60,00", while the query on the table returns 60.
std::string Texto(ui::qt::Form& f, int indice) {
    return Leer(f, "txt", indice, "Text").ToStr();
}

// Base of the partner and participant fixtures. A test or its fixture must fill declaracion before
// calling Abrir, which takes the declarant and the declaration from it.
class Socios : public Entorno {
  protected:
    // The record screen over the declaration, with the stored record of the
    // NIF as the third item when one is given.
    rt::CollectionPtr Abrir(const std::string& pantalla, const std::string& nifGuardado,
                            const std::function<void(ui::qt::Form&)>& guion, const std::string& idioma = "C") {
        // The form is created without being shown, so that the data it works on can be put in its
        // collection before the modal show starts.
        ui::FormRef f = ui::CreateForm(pantalla);
        rt::CollectionPtr datos = hq::FormularioDatos::Datos(*f);
        datos->Add(declaracion->Col("DECLARANTE"), "DECLARANTE");
        datos->Add(declaracion->Col("DECLARACION"), "DECLARACION");
        if (!nifGuardado.empty()) {
            const bool socio = pantalla == "F_SOCIO";
            rt::CollectionPtr registro = rt::Collection::New();
            rt::CollectionPtr dec = declaracion->Col("DECLARACION");
            rt::CollectionPtr decl = declaracion->Col("DECLARANTE");
            // The record is read by NIF through the class of its annex, so its row must already be
            // in the tables when Abrir is called. A failed read marks the test as failed but does
            // not stop it.
            const bool leido = socio ? hq::clsSocio().booBAS_MEM(registro, dec, decl, nifGuardado)
                                     : hq::clsParticipe().booBAS_MEM(registro, dec, decl, nifGuardado);
            EXPECT_TRUE(leido);
            // The key depends on the screen. Tests read the accepted record back under the same
            // name, as in Valor(grabados, "SOCIO", "NIF").
            datos->Add(registro, socio ? "SOCIO" : "PARTICIPE");
        }
        // The script has to be registered before Show: a modal show returns only once the screen
        // has closed, and it is the script that closes it.
        D().ExpectModal(pantalla, guion);
        f->Let("strIdioma", idioma);
        f->Show(ui::vbModal);
        // Read after the screen has closed. The tests take null as "nothing was stored", which is
        // what they expect after a cancel, and a collection as an accepted record.
        return hq::FormularioDatos::DatosGrabados(*f);
    }
    // The person block of a partner or participant of the home province.
    void Persona(ui::qt::Form& f, const std::string& nif, const std::string& nombre, const std::string& cuota) {
        // The NIF goes first because typing that of a stored person fills the person data. The
        // name typed after it then stays, which the duplicate test needs in order to offer a
        // changed name for a stored person.
        Teclear(f, 0, nif);
        Teclear(f, 1, nombre);
        Teclear(f, 9, "ARNELIA");
        Teclear(f, 13, "ESPAÑA");
        Teclear(f, 14, cuota);
    }
    // Joins title and prompt so that one comparison covers both. It takes the last box, so at
    // least one must have been shown.
    std::string Caja() const {
        const rt::MessageBoxRequest b = dpx::test::Boxes()->Last();
        return "[" + b.title + "] " + b.prompt;
    }

    // Null until a fixture or test assigns it.
    rt::CollectionPtr declaracion;
};

// The declarant is a company here. Its NIF and the declaration's name, B48000004 and ALTA SL, are
// the values that the SOCIOS rows carry in NIF_DEC and NOMBRE_DEC, so rows inserted by hand must
// repeat them exactly.
class Partner : public Socios {
  protected:
    void SetUp() override {
        Socios::SetUp();
        declaracion = NuevaDeclaracion({{"DECLARANTE.NIF", "B48000004"}, {"DECLARANTE.NOM", "NUEVA EMPRESA SL"},
                                        {"DECLARACION.NOMBRE_DECLARACION", "ALTA SL"}});
        // The declarant's person of the other tests, stored as a person only.
        Ejecutar("INSERT INTO [PERSONAS] ([NIF], [NOM], [SIG], [VIA], [NUM], [PRO], [MUN], [CPO], [TEL]) VALUES "
                 "('12345678Z', 'GARCIA LOPEZ ANA', 'CL', 'MAYOR', '1', 'ARNELIA', 'ARNELIA', '01001', "
                 "'945000000')");
    }
};

// ---- The partner screen ---------------------------------------------------------------------

TEST_F(Partner, TheChecksOfAPartnerRefuseItWithTheFieldFocused) {
    // The table also fixes the order of the checks: with nothing typed the NIF is reported first,
    // and with only a NIF the name is reported although the share is missing too. The two limits
    // are 100, which is stored, and 100,01, which is refused.
    const struct {
        const char* caso;
        std::map<int, std::string> campos;
        const char* mensaje;  // empty: stored
        // Not compared in the case that stores, because its script returns before looking at the
        // focus.
        int foco;
    } casos[] = {
        {"nothing typed", {}, "Falta un dato obligatorio:\nNIF", 0},
        {"no name", {{0, kNuevo}}, "Falta un dato obligatorio:\nApellidos y nombre o razón social", 1},
        {"a share of 0 is no share",
         {{0, kNuevo}, {1, "PEREZ RUIZ LUIS"}, {14, "0"}},
         "Falta un dato obligatorio:\nCuota ó % de la participación",
         14},
        {"a wrong NIF", {{0, "87654321A"}, {1, "PEREZ RUIZ LUIS"}, {14, "50"}}, "El NIF no es correcto:\nNIF", 0},
        {"a natural person's name without both surnames",
         {{0, kNuevo}, {1, "PEREZ LUIS"}, {14, "50"}},
         "Los apellidos y el nombre, o la razón social, no están completos:\nApellidos y nombre o razón social",
         1},
        {"a share over 100",
         {{0, kNuevo}, {1, "PEREZ RUIZ LUIS"}, {14, "100,01"}},
         "El porcentaje no puede ser mayor que 100:\nCuota ó % de la participación",
         14},
        {"a short telephone",
         {{0, kNuevo}, {1, "PEREZ RUIZ LUIS"}, {14, "50"}, {12, "94500"}},
         "El teléfono debe tener al menos nueve cifras:\nTeléfono",
         12},
        {"a share of 100", {{0, kNuevo}, {1, "PEREZ RUIZ LUIS"}, {14, "100"}}, "", -1},
    };
    // The cases share one declaration and its tables. The one that stores must stay last, since
    // each refused case expects SOCIOS to be empty.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Without this the boxes of the previous case would add to the count of exactly one
        // checked below.
        dpx::test::Boxes()->Clear();
        const rt::CollectionPtr grabados = Abrir("F_SOCIO", "", [&](ui::qt::Form& f) {
            // A map runs in ascending key order, so the NIF is typed before the other fields
            // whatever order the case lists them in; the telephone, 12, goes in before the share,
            // 14.
            for (const auto& [indice, texto] : c.campos) Teclear(f, indice, texto);
            // Box 3 is not the expected focus of any case, so finding the focus on the expected
            // box afterwards shows that the check moved it there.
            D().Focus(D().Find(f, "txt", 3));
            D().Click(D().Find(f, "cmd", 0));
            if (!*c.mensaje) return;
            ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
            EXPECT_EQ(Caja(), std::string("[Socio] ") + c.mensaje);
            EXPECT_EQ(dpx::test::Boxes()->Last().style, rt::vbInformation);
            EXPECT_EQ(Enfocado(f), c.foco);
            EXPECT_TRUE(f.Loaded());
            // A refused accept leaves the modal screen open; it has to be cancelled for Abrir to
            // return.
            D().Click(D().Find(f, "cmd", 1));
        });
        if (*c.mensaje) {
            EXPECT_EQ(grabados, nullptr);
            EXPECT_EQ(Contar("SOCIOS"), 0);
        } else {
            ASSERT_NE(grabados, nullptr) << Cajas();
            EXPECT_EQ(Valor(grabados, "SOCIO", "NIF"), kNuevo);
            EXPECT_EQ(Filas("SELECT [NIF_DEC], [NOMBRE_DEC], [NIF], [CUOTA_PAR] FROM [SOCIOS]"),
                      (std::vector<std::string>{"B48000004|ALTA SL|87654321X|100"}));
            EXPECT_EQ(Filas("SELECT [NOM] FROM [PERSONAS] WHERE [NIF] = '87654321X'"),
                      (std::vector<std::string>{"PEREZ RUIZ LUIS"}));
        }
    }
}

TEST_F(Partner, AStoredPersonFillsThePersonDataAndKeepsTheNationalityAndShare) {
    const std::vector<std::string> personas = Filas("SELECT * FROM [PERSONAS] ORDER BY [NIF]");
    const rt::CollectionPtr grabados = Abrir("F_SOCIO", "", [&](ui::qt::Form& f) {
        EXPECT_EQ(Leer(f, "lblDat", 0, "Caption").ToStr(), "B48000004  NUEVA EMPRESA SL");
        EXPECT_EQ(Leer(f, "lblDat", 2, "Caption").ToStr(), "ALTA SL");
        // This name is there to be overwritten by the lookup. The nationality and the share typed
        // next belong to the partner row, not to the person row, so the lookup must leave them
        // alone.
        Teclear(f, 1, "OTRO NOMBRE TECLEADO");
        Teclear(f, 13, "FRANCIA");
        Teclear(f, 14, "60");
        // The NIF is typed last, the reverse of Persona, so that the lookup meets fields that
        // already hold something.
        Teclear(f, 0, kDeclarante);
        EXPECT_EQ(Texto(f, 1), "GARCIA LOPEZ ANA");
        EXPECT_EQ(Texto(f, 3), "MAYOR");
        EXPECT_EQ(Texto(f, 12), "945000000");
        EXPECT_EQ(Texto(f, 13), "FRANCIA");
        EXPECT_EQ(Texto(f, 14), "60,00");
        // Leaving the NIF unchanged looks nothing up again.
        Teclear(f, 1, "GARCIA LOPEZ ANA MARIA");
        // Enters and leaves the NIF without editing it. A second lookup would bring back the
        // stored "GARCIA LOPEZ ANA" and lose the correction just typed.
        D().Focus(D().Find(f, "txt", 0));
        D().Key(ui::test::Key::Tab);
        EXPECT_EQ(Texto(f, 1), "GARCIA LOPEZ ANA MARIA");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    // The person row is updated, the partner row inserted.
    EXPECT_EQ(Contar("PERSONAS"), static_cast<int>(personas.size()));
    // The corrected name reaches the person row, while the street, which came from the lookup and
    // was not touched, is written back as it was.
    EXPECT_EQ(Filas("SELECT [NOM], [VIA] FROM [PERSONAS] WHERE [NIF] = '12345678Z'"),
              (std::vector<std::string>{"GARCIA LOPEZ ANA MARIA|MAYOR"}));
    EXPECT_EQ(Filas("SELECT [NIF], [NACION], [CUOTA_PAR] FROM [SOCIOS]"),
              (std::vector<std::string>{"12345678Z|FRANCIA|60"}));
}

TEST_F(Partner, AStoredPartnerKeepsItsNifAndUpdatesBothRows) {
    // Both rows must exist before Abrir, which reads the stored partner from them. The person has
    // no municipality yet, so the value found at the end can only come from the screen.
    Ejecutar("INSERT INTO [PERSONAS] ([NIF], [NOM]) VALUES ('87654321X', 'PEREZ RUIZ LUIS')");
    Ejecutar("INSERT INTO [SOCIOS] ([NIF_DEC], [NOMBRE_DEC], [NIF], [NACION], [CUOTA_PAR]) VALUES "
             "('B48000004', 'ALTA SL', '87654321X', 'ESPAÑA', 40)");
    const rt::CollectionPtr grabados = Abrir("F_SOCIO", kNuevo, [&](ui::qt::Form& f) {
        EXPECT_EQ(Texto(f, 0), kNuevo);
        // The NIF identifies the row being updated, so it cannot be edited on a stored partner.
        EXPECT_FALSE(Habilitado(f, "txt", 0));
        EXPECT_EQ(Texto(f, 1), "PEREZ RUIZ LUIS");
        EXPECT_EQ(Texto(f, 14), "40,00");
        Teclear(f, 14, "45");
        Teclear(f, 10, "ARNELIA");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    EXPECT_EQ(Filas("SELECT [NIF], [CUOTA_PAR] FROM [SOCIOS]"), (std::vector<std::string>{"87654321X|45"}));
    EXPECT_EQ(Filas("SELECT [MUN] FROM [PERSONAS] WHERE [NIF] = '87654321X'"),
              (std::vector<std::string>{"ARNELIA"}));
}

TEST_F(Partner, ADuplicatePartnerIsRefusedAndLeavesThePersonUnchanged) {
    // The partner is already in the table, but the screen is opened below without a stored record,
    // so its accept tries to add a second row with the same NIF.
    Ejecutar("INSERT INTO [SOCIOS] ([NIF_DEC], [NOMBRE_DEC], [NIF], [NACION], [CUOTA_PAR]) VALUES "
             "('B48000004', 'ALTA SL', '12345678Z', 'ESPAÑA', 40)");
    // Whole rows are kept, not counts, so that a change to a single column would show.
    const std::vector<std::string> personas = Filas("SELECT * FROM [PERSONAS] ORDER BY [NIF]");
    const std::vector<std::string> socios = Filas("SELECT * FROM [SOCIOS]");
    const rt::CollectionPtr grabados = Abrir("F_SOCIO", "", [&](ui::qt::Form& f) {
        // The name differs from the stored one on purpose: if the person were updated before the
        // duplicate is refused and not restored, the comparison of PERSONAS would fail.
        Persona(f, kDeclarante, "GARCIA LOPEZ ANA MARIA", "50");
        D().Click(D().Find(f, "cmd", 0));
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Ya existe en la declaración un socio con ese NIF.") << Cajas();
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(Texto(f, 1), "GARCIA LOPEZ ANA MARIA");
        D().Click(D().Find(f, "cmd", 1));
    });
    EXPECT_EQ(grabados, nullptr);
    EXPECT_EQ(Filas("SELECT * FROM [PERSONAS] ORDER BY [NIF]"), personas);
    EXPECT_EQ(Filas("SELECT * FROM [SOCIOS]"), socios);
}

TEST_F(Partner, TheScreenSpeaksTheListsLanguage) {
    // The last argument, "E", replaces the default "C" and selects the Basque texts. The test
    // follows it through the window title, a label, and both the title and the field name in the
    // message.
    Abrir(
        "F_SOCIO", "",
        [&](ui::qt::Form& f) {
            EXPECT_EQ(f.CaptionText(), "Bazkidea");
            EXPECT_EQ(Leer(f, "lbl", 14, "Caption").ToStr(), "Partaidetzaren kuota edo %");
            D().Click(D().Find(f, "cmd", 0));
            EXPECT_EQ(Caja(), "[Bazkidea] Derrigorrezko datu bat falta da:\nIFZ");
            D().Click(D().Find(f, "cmd", 1));
        },
        "E");
}

// ---- The participant screen -----------------------------------------------------------------

class Participant : public Socios {
  protected:
    void Declaracion(const std::map<std::string, std::string>& valores) {
        declaracion = NuevaDeclaracion(Con({{"DECLARANTE.NIF", "E48000007"},
                                            {"DECLARANTE.NOM", "HERMANOS GARCIA CB"},
                                            {"DECLARACION.NOMBRE_DECLARACION", "ALTA CB"}},
                                           valores));
    }
    // The eight marks as "X" or "." each, and whether any can be typed.
    static std::string Marcas(ui::qt::Form& f) {
        // A filled mark contributes its own text and an empty one a dot, so the result has eight
        // characters when each mark is blank or "X", with text box 15 in first place.
        std::string marcas;
        for (int i = 15; i <= 22; ++i) marcas += Texto(f, i).empty() ? "." : Texto(f, i);
        return marcas;
    }
    static bool AlgunaHabilitada(ui::qt::Form& f) {
        for (int i = 15; i <= 22; ++i)
            if (Habilitado(f, "txt", i)) return true;
        return false;
    }
};

TEST_F(Participant, TheOptionMarksFollowTheDeclarationsBoxes) {
    // The order matters: box i of this list belongs to text box 15 + i. IVA_RS_REN, for example,
    // has i = 4, so it marks text box 19 and the expected string is "....X...".
    const char* casillas[] = {"IRPF_EDMS_OPC", "IRPF_EDMS_REV", "IRPF_EOBJ_OPC", "IRPF_EOBJ_REV",
                              "IVA_RS_REN",    "IVA_RS_REV",    "IVA_RSAGP_REN", "IVA_RSAGP_REV"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(casillas[i]);
        // Only one box is answered yes in each round, so a mark tied to the wrong box would appear
        // in another position.
        Declaracion({{std::string("DECLARACION.") + casillas[i], "S"}});
        std::string esperadas = "........";
        esperadas[i] = 'X';
        Abrir("F_PARTICIPE", "", [&](ui::qt::Form& f) {
            EXPECT_EQ(Marcas(f), esperadas);
            EXPECT_FALSE(AlgunaHabilitada(f));
            D().Click(D().Find(f, "cmd", 1));
        });
        // Each round creates a declaration with the same NIF and name, so the rows of the previous
        // one are removed first. PARTICIPES is not in the list because each round is cancelled.
        for (const char* tabla : {"CABECERA", "DECLARANTES", "PERSONAS"})
            Ejecutar(std::string("DELETE FROM [") + tabla + "]");
    }
}

TEST_F(Participant, AStaleMarkIsClearedAndStoredEmpty) {
    Declaracion({{"DECLARACION.IVA_RS_REN", "S"}});
    Ejecutar("INSERT INTO [PERSONAS] ([NIF], [NOM], [PRO]) VALUES ('87654321X', 'PEREZ RUIZ LUIS', 'BIZKAIA')");
    // The row holds two marks, EDS_OPC and RS_REN, but the declaration only answers yes to the box
    // behind the second. On opening, the first mark is therefore blank and only the fifth is
    // shown.
    Ejecutar("INSERT INTO [PARTICIPES] ([NIF_DEC], [NOMBRE_DEC], [NIF], [NACION], [CUOTA_PAR], [EJER_EFEC], "
             "[EDS_OPC], [RS_REN], [PFC_IRPF]) VALUES ('E48000007', 'ALTA CB', '87654321X', 'ESPAÑA', 50, 'S', "
             "'X', 'X', 'N')");
    const rt::CollectionPtr grabados = Abrir("F_PARTICIPE", kNuevo, [&](ui::qt::Form& f) {
        EXPECT_EQ(Marcas(f), "....X...");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    // The accept writes what the screen shows, so the column of the stale mark ends up empty
    // although nobody edited it.
    EXPECT_EQ(Filas("SELECT [EDS_OPC], [RS_REN] FROM [PARTICIPES]"), (std::vector<std::string>{"|X"}));
}

TEST_F(Participant, TheInstalmentQuestionAppliesToAnActiveParticipantOfTheHomeProvince) {
    Declaracion({});
    // A new participant has no province yet: its question starts answered
    // no and disabled, and keeps that answer when it is enabled.
    const struct {
        // Read together, the cases show that only an explicit "N" to the effective exercise closes
        // the question for the home province: left unanswered, "_", it is still enabled. Another
        // province closes it even with "S".
        const char* provincia;
        const char* ejercicio;
        const char* pregunta;  // enabled "+" or not, and its answer
    } casos[] = {
        {"ARNELIA", "S", "+N"},
        {"ARNELIA", "_", "+N"},
        {"ARNELIA", "N", "-N"},
        {"BIZKAIA", "S", "-N"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.provincia) + " " + c.ejercicio);
        Abrir("F_PARTICIPE", "", [&](ui::qt::Form& f) {
            Teclear(f, 9, c.provincia);
            Contestar(f, 0, c.ejercicio);
            // Leaves the question just answered before the state of the other one is read.
            D().Focus(D().Find(f, "txt", 13));
            EXPECT_EQ((Habilitado(f, "ctlSino", 1) ? "+" : "-") + Leer(f, "ctlSino", 1, "Text").ToStr(), c.pregunta);
            D().Click(D().Find(f, "cmd", 1));
        });
    }
    // Going back enables the question again with the "N" it was given.
    Abrir("F_PARTICIPE", "", [&](ui::qt::Form& f) {
        Teclear(f, 9, "ARNELIA");
        Contestar(f, 0, "N");
        D().Focus(D().Find(f, "txt", 13));
        Contestar(f, 0, "S");
        D().Focus(D().Find(f, "txt", 13));
        EXPECT_TRUE(Habilitado(f, "ctlSino", 1));
        EXPECT_EQ(Leer(f, "ctlSino", 1, "Text").ToStr(), "N");
        D().Click(D().Find(f, "cmd", 1));
    });
}

TEST_F(Participant, TheParticipationQuestionsMustBeAnsweredAndMoveNoFocus) {
    // The instalment answer is demanded only when the declaration has its own: with IRPF_OBL_PF at
    // "S" a blank is refused, with "_" the same blank is stored.
    const struct {
        const char* caso;
        const char* obligacion;  // IRPF_OBL_PF of the declaration
        const char* ejercicio;
        const char* pago;
        const char* mensaje;
    } casos[] = {
        {"effective exercise unanswered", "S", "_", "S",
         "Debe indicar si el partícipe ejerce la actividad de forma efectiva."},
        {"instalments unanswered", "S", "S", "_",
         "Debe indicar si el partícipe está obligado a efectuar pagos fraccionados del IRPF en el territorio "
         "histórico de Arnelia."},
        {"instalments unanswered while the declaration has no answer either", "_", "S", "_", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Declaracion({{"DECLARACION.IRPF_OBL_PF", c.obligacion}});
        dpx::test::Boxes()->Clear();
        const rt::CollectionPtr grabados = Abrir("F_PARTICIPE", "", [&](ui::qt::Form& f) {
            // Persona types the home province, which, with the exercise left blank or answered
            // yes, keeps the instalment question enabled so that it can be answered below.
            Persona(f, kNuevo, "PEREZ RUIZ LUIS", "50");
            Contestar(f, 0, c.ejercicio);
            Contestar(f, 1, c.pago);
            D().Focus(D().Find(f, "txt", 3));
            D().Click(D().Find(f, "cmd", 0));
            if (!*c.mensaje) return;
            EXPECT_EQ(Caja(), std::string("[Partícipe] ") + c.mensaje);
            // The focus was on text box 3 before the click. A result of -1 shows that the message
            // sent it neither back there nor to another text box.
            EXPECT_EQ(Enfocado(f), -1) << Enfocado(f);
            D().Click(D().Find(f, "cmd", 1));
        });
        // The record must be stored exactly when the case has no message.
        EXPECT_EQ(grabados != nullptr, !*c.mensaje) << Cajas();
        // PARTICIPES is emptied too, because the last case stores a participant.
        for (const char* tabla : {"PARTICIPES", "CABECERA", "DECLARANTES", "PERSONAS"})
            Ejecutar(std::string("DELETE FROM [") + tabla + "]");
    }
}

TEST_F(Participant, AStoredPersonKeepsTheParticipationTyped) {
    Declaracion({{"DECLARACION.IRPF_EDMS_OPC", "S"}});
    Ejecutar("INSERT INTO [PERSONAS] ([NIF], [NOM], [PRO], [MUN]) VALUES ('87654321X', 'PEREZ RUIZ LUIS', "
             "'ARNELIA', 'ARNELIA')");
    const rt::CollectionPtr grabados = Abrir("F_PARTICIPE", "", [&](ui::qt::Form& f) {
        // The order of these answers counts: the instalment question depends on the province and
        // on the effective exercise, so both are given before it. The NIF comes last, to let the
        // lookup run over a participation already complete.
        Teclear(f, 9, "ARNELIA");
        Teclear(f, 13, "FRANCIA");
        Teclear(f, 14, "30");
        Contestar(f, 0, "S");
        Contestar(f, 1, "S");
        Teclear(f, 0, kNuevo);
        EXPECT_EQ(Texto(f, 1), "PEREZ RUIZ LUIS");
        EXPECT_EQ(Texto(f, 13), "FRANCIA");
        EXPECT_EQ(Texto(f, 14), "30,00");
        EXPECT_EQ(Leer(f, "ctlSino", 0, "Text").ToStr(), "S");
        EXPECT_EQ(Leer(f, "ctlSino", 1, "Text").ToStr(), "S");
        EXPECT_EQ(Marcas(f), "X.......");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    EXPECT_EQ(Filas("SELECT [NIF], [NACION], [CUOTA_PAR], [EJER_EFEC], [PFC_IRPF], [EDS_OPC] FROM [PARTICIPES]"),
              (std::vector<std::string>{"87654321X|FRANCIA|30|S|S|X"}));
    // The two persons are the declarant and the participant, whose existing row was updated
    // instead of a second one being added.
    EXPECT_EQ(Contar("PERSONAS"), 2);
}

// ---- The partners of a company before its print ---------------------------------------------

TEST_F(Socios, TheCompanysPartnersAreEnteredAndCheckedAtThePrint) {
    // The declarant is still requesting its NIF, so SOLIC0001 takes its place as the key under
    // which the declaration is loaded later. Declarant and representative are both stored as
    // persons, which gives the count of 2 below.
    declaracion = NuevaDeclaracion({{"DECLARANTE.NIF", "SOLIC0001"},        {"DECLARANTE.NOM", "NUEVA EMPRESA SL"},
                                    {"DECLARANTE.SOL_NIF_TIPO", "B"},       {"DECLARANTE.REP_LEGAL", "S"},
                                    {"REPRESENTANTE.NIF", "87654321X"},     {"REPRESENTANTE.NOM", "PEREZ RUIZ LUIS"},
                                    {"REPRESENTANTE.TITULO", "ADMINISTRADOR"},
                                    {"DECLARACION.NOMBRE_DECLARACION", "ALTA SL"},
                                    {"DECLARACION.SOL_NIF", "S"},           {"DECLARACION.INI_DEC", "S"},
                                    {"DECLARACION.INI_FECHA", "01/03/2004"}, {"DECLARACION.RIC_RACT", "S"},
                                    {"DECLARACION.EPI_COD", "421000"},      {"DECLARACION.MARCA_NQV", "S"}});
    // These values go straight to the tables, not to the collections in memory, so they must be
    // written before CargarDeclaracion reads the declaration for the summary.
    Ejecutar("UPDATE [OTR_DAT_CEN] SET [PJTE_SIG] = 'CL', [PJTE_VIA] = 'MAYOR', [PJTE_PRO] = 'ARNELIA', "
             "[PJTE_MUN] = 'ARNELIA', [PJTE_CPO] = '01001', [PJTE_FJ] = 'SOCIEDAD LIMITADA', "
             "[PJTE_FECHA_CIERRE] = '31/12/2004', [PJTE_TEL] = '945000001'");
    Ejecutar("UPDATE [DATOS_DEC_BIS] SET [SOC_OBL_DEC] = 'S'");

    // The representative is a stored person: the partner takes the person
    // data, keeps the nationality and share typed, and only the partner row
    // is inserted.
    Abrir("F_SOCIO", "", [&](ui::qt::Form& f) {
        Teclear(f, 13, "ESPAÑA");
        Teclear(f, 14, "60");
        Teclear(f, 0, "87654321X");
        EXPECT_EQ(Texto(f, 1), "PEREZ RUIZ LUIS");
        EXPECT_EQ(Texto(f, 14), "60,00");
        D().Click(D().Find(f, "cmd", 0));
    });
    EXPECT_EQ(Contar("PERSONAS"), 2) << Cajas();
    EXPECT_EQ(Filas("SELECT [NIF], [NACION], [CUOTA_PAR] FROM [SOCIOS]"),
              (std::vector<std::string>{"87654321X|ESPAÑA|60"}));

    // A new person: a share over 100 is refused on the share; 30 is stored.
    auto otro = [&](const std::string& cuota) {
        return Abrir("F_SOCIO", "", [&](ui::qt::Form& f) {
            // The first share is refused with the screen still open, and the same screen then
            // takes the corrected one. Each call of this helper thus covers the refusal and the
            // store.
            Persona(f, kDeclarante, "GARCIA LOPEZ ANA", "100,01");
            D().Click(D().Find(f, "cmd", 0));
            EXPECT_EQ(Caja(), "[Socio] El porcentaje no puede ser mayor que 100:\nCuota ó % de la participación");
            EXPECT_EQ(Enfocado(f), 14);
            Teclear(f, 14, cuota);
            D().Click(D().Find(f, "cmd", 0));
        });
    };
    ASSERT_NE(otro("30"), nullptr) << Cajas();
    // One more than before: unlike the representative, this partner had no person row.
    EXPECT_EQ(Contar("PERSONAS"), 3);

    // Shares of 90 per cent: the annex is marked, nothing printed.
    ui::FormRef resumen = ui::CreateForm("F_RES_036");
    // Loaded afresh from the database, so the summary includes what was updated there after the
    // declaration was created.
    resumen->Let("Datos", rt::Variant(rt::ObjectPtr(CargarDeclaracion("SOLIC0001", "ALTA SL"))));
    // Shown modeless so that the test keeps control: it presses the summary's buttons and opens a
    // partner screen while the summary stays up.
    resumen->Show(ui::vbModeless);
    auto& r = dynamic_cast<ui::qt::Form&>(*resumen);
    dpx::test::Boxes()->Clear();
    D().Click(D().Find(r, "cmd", 15));
    // The shares stored so far are 60 and 30, a sum of 90, below the lower limit of 99.
    EXPECT_EQ(Caja(), "[Resumen  de la declaración: ALTA SL] La suma de las cuotas de participación de los socios o "
                      "de los partícipes debe estar entre el 99 y el 101 por ciento.");
    EXPECT_EQ(impresion.dialogos, 0);
    // The annex mark is written although the print was refused.
    EXPECT_EQ(Fila("SELECT [ANEXO_1] FROM [DATOS_DEC_BIS]"), "X");

    // The second partner's share corrected on its screen: printed.
    const rt::CollectionPtr corregido = Abrir("F_SOCIO", kDeclarante, [&](ui::qt::Form& f) {
        // The sum becomes 60 + 40 = 100, within the limits.
        Teclear(f, 14, "40");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(corregido, nullptr) << Cajas();
    dpx::test::Boxes()->Clear();
    // The same summary is used again, loaded before the correction. The print only goes through if
    // the shares are read from the tables at this moment and not from what the summary held.
    D().Click(D().Find(r, "cmd", 15));
    EXPECT_EQ(impresion.dialogos, 1) << Cajas();
    EXPECT_EQ(impresion.visores, 0) << impresion.textoVisor;
    EXPECT_EQ(DocumentosImpresos(), 2);
    // A modeless form is not closed by a script as the modal ones are, so the test unloads it
    // itself.
    r.Unload();
}

}  // namespace
}  // namespace escenario
