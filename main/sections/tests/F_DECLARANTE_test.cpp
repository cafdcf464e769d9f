// The declarant and representative screens on the person-entry frame: the
// checks that run when a field is left, the look-up of a stored person, the
// provisional NIF of a declarant who requests one, and the representative's
// store, replacement and deletion.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../lists/tests/Escenario.h"
#include "EnlaceRoto.h"
#include "hq/clsDeclarante.h"
#include "hq/clsRepresentante.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace {

using escenario::Escribir;
using escenario::Lista;
using escenario::Persona;
using escenario::Pulsar;
using escenario::Texto;
using ui::test::D;

// The SQL strings and expected rows further down often spell this number out as B12345674, and the
// next one as 87654321X, so a change to either constant has to be carried into those literals too.
constexpr const char* kEmpresa = "B12345674";  // a limited company
constexpr const char* kRepresentante = "87654321X";

// Fixture for both person screens. Each helper creates a form by name, fills its Datos collection,
// queues the script and then shows the form modally, so the script runs inside Show and has ended
// by the time the helper returns. The script therefore has to close the screen itself, by
// accepting with cmd(0), leaving with cmd(1) or closing the form. The returned form can still be
// read afterwards, which is how the tests get at DatosGrabados, the data handed back after a
// store.
class Personas : public escenario::Escenario {
  protected:
    // The declarant screen, new (no NIF) or on a stored declarant; `guion`
    // runs while it is up.
    ui::FormRef PantallaDeclarante(const std::string& nif, const std::function<void(ui::qt::Form&)>& guion,
                           const std::string& idioma = "C") {
        ui::FormRef pantalla = ui::CreateForm("F_DECLARANTE");
        pantalla->Let("strIdioma", idioma);
        // With an empty NIF no DECLARANTE entry is added to Datos, and that absence is what makes
        // the screen start as a new declarant.
        if (!nif.empty()) {
            rt::CollectionPtr declarante = rt::Collection::New();
            // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile
            // in a function that returns a FormRef. The text of the boxes shown goes into the
            // failure message.
            EXPECT_TRUE(hq::clsDeclarante().booBAS_MEM(declarante, nif)) << escenario::Cajas();
            pantalla->Get("Datos").Col()->Add(declarante, "DECLARANTE");
        }
        // Queued before Show, which blocks until the screen is closed; queued afterwards the
        // script would come too late to drive it.
        D().ExpectModal("F_DECLARANTE", guion);
        pantalla->Show(ui::vbModal);
        return pantalla;
    }
    // The representative screen of a stored declarant, as the declarant
    // screen shows it.
    ui::FormRef PantallaRepresentante(const std::string& nif, const std::function<void(ui::qt::Form&)>& guion) {
        rt::CollectionPtr declarante = rt::Collection::New();
        EXPECT_TRUE(hq::clsDeclarante().booBAS_MEM(declarante, nif)) << escenario::Cajas();
        rt::CollectionPtr representante = rt::Collection::New();
        // The blank record comes first and is filled from the database only if REP_LEGAL is "S". A
        // declarant without a representative thus still hands the screen a REPRESENTANTE entry, an
        // empty one.
        hq::clsRepresentante().booNUEVO(representante);
        if (declarante->Item("REP_LEGAL").ToStr() == "S") hq::clsRepresentante().booBAS_MEM(representante, declarante);
        ui::FormRef pantalla = ui::CreateForm("F_REPRESENTANTE");
        pantalla->Get("Datos").Col()->Add(declarante, "DECLARANTE");
        pantalla->Get("Datos").Col()->Add(representante, "REPRESENTANTE");
        D().ExpectModal("F_REPRESENTANTE", guion);
        pantalla->Show(ui::vbModal);
        return pantalla;
    }
    // A stored declarant with its representative.
    void Representado(const std::string& nif, const std::string& representante) {
        // The declarant goes in first, since the UPDATE at the end of the next call works on its
        // row. This also stores the declarant's own person, so PERSONAS holds two rows afterwards.
        Declarante(nif, "EMPRESA SL");
        // REP_LEGAL has to be set along with the REPRESENTANTES row: PantallaRepresentante loads
        // the stored representative only when the flag is "S", and would otherwise open on a blank
        // one.
        Ejecutar("INSERT INTO [PERSONAS] ([NIF], [NOM]) VALUES ('" + representante + "', 'PEREZ RUIZ JUAN');"
                 "INSERT INTO [REPRESENTANTES] ([NIF_DEC], [NIF], [TITULO]) VALUES ('" + nif + "', '" +
                 representante + "', 'ADMINISTRADOR');"
                 "UPDATE [DECLARANTES] SET [REP_LEGAL] = 'S' WHERE [NIF] = '" + nif + "'");
    }
    // One string per declarant with seven fields joined by "|", empty ones included.
    // "SOLIC0001|53|S|N||B|" reads as REP_LEGAL "N", no TIPO_G, SOL_NIF_TIPO "B" and no subtype.
    Lista Declarantes() const {
        return Filas("SELECT [NIF], [COD_PRO], [RES_ESP], [REP_LEGAL], [TIPO_G], [SOL_NIF_TIPO], [SOL_NIF_SUBTIPO] "
                     "FROM [DECLARANTES] ORDER BY [NIF]");
    }
};

// ---- The checks of the person frame ------------------------------------------------------

TEST_F(Personas, LeavingAFieldChecksItsValue) {
    // campo is the index in the txt array, tecleado the text typed and queda what the field must
    // hold once it has been left.
    struct Caso {
        const char* idioma;
        int campo;
        const char* tecleado;
        const char* queda;
    };
    // A short NIF is padded with zeros to nine characters and its letter raised to upper case.
    // Field 9 follows the language, "alav" giving ALAVA in "C" and "arab" giving ARABA in "E", and
    // it accepts more than a cut-off beginning: "arnela" is not a prefix of ARNELIA. In field 11
    // four digits gain a leading zero, "1234" becoming "01234", while three stay as typed and a
    // lone "0" is emptied.
    const std::vector<Caso> casos = {
        {"C", 0, "123", "000000123"},    {"C", 0, "12345678z", "12345678Z"}, {"C", 0, "   ", ""},
        {"C", 2, "cl", "CL"},            {"C", 2, "ZZ", ""},                 {"C", 9, "arnela", "ARNELIA"},
        {"C", 9, "alav", "ALAVA"},       {"C", 9, "xyz", ""},                {"E", 9, "arab", "ARABA"},
        {"C", 11, "1234", "01234"},      {"C", 11, "0", ""},                 {"C", 11, "123", "123"},
        {"C", 11, "01001", "01001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("txt(") + std::to_string(c.campo) + ") '" + c.tecleado + "' " + c.idioma);
        // A fresh screen for each case, so that no value or look-up from the case before can
        // influence the next.
        PantallaDeclarante("", [&](ui::qt::Form& f) {
            Escribir(f, "txt", c.campo, c.tecleado);
            EXPECT_EQ(Texto(f, "txt", c.campo), c.queda);
            Pulsar(f, "cmd", 1);
        }, c.idioma);
    }
    // Values that are corrected or emptied raise no box: the field changes silently in all of the
    // cases above.
    EXPECT_EQ(escenario::Cajas(), "");
}

TEST_F(Personas, TheRepresentativesCountryIsCompletedOrEmptied) {
    // Stored once for the whole loop. Each pass leaves with cmd(1) and stores nothing, so the next
    // one again opens on a declarant without a representative.
    Declarante("A12345674", "EMPRESA SA");
    // The three outcomes of the check: "espa" is completed to the full name, "zz" matches nothing
    // and is emptied, and "francia" is complete already and only changes to upper case.
    for (const auto& [tecleado, queda] : std::vector<std::pair<std::string, std::string>>{
             {"espa", "ESPAÑA"}, {"zz", ""}, {"francia", "FRANCIA"}}) {
        SCOPED_TRACE(tecleado);
        PantallaRepresentante("A12345674", [&](ui::qt::Form& f) {
            Escribir(f, "txt", 14, tecleado);
            EXPECT_EQ(Texto(f, "txt", 14), queda);
            Pulsar(f, "cmd", 1);
        });
    }
    EXPECT_EQ(escenario::Cajas(), "");
}

// ---- The declarant ------------------------------------------------------------------------

TEST_F(Personas, ANewDeclarantWhoseNifIsAStoredPersonTakesItsData) {
    // This makes 87654321X a stored person who is not a declarant. The look-up can then find the
    // data while the accept is still free to add the declarant row.
    Representado(kEmpresa, kRepresentante);
    Ejecutar("UPDATE [PERSONAS] SET [SIG] = 'AV', [VIA] = 'GASTEIZ', [PRO] = 'ARNELIA', [MUN] = 'ARNELIA', "
             "[CPO] = '01002' WHERE [NIF] = '" + std::string(kRepresentante) + "'");
    ui::FormRef pantalla = PantallaDeclarante("", [&](ui::qt::Form& f) {
        // Typed before the NIF on purpose: the look-up must overwrite it with the stored GASTEIZ,
        // not merely fill fields that are empty.
        Escribir(f, "txt", 3, "OTRA");
        Escribir(f, "txt", 0, kRepresentante);
        EXPECT_EQ(Texto(f, "txt", 1), "PEREZ RUIZ JUAN");
        EXPECT_EQ(Texto(f, "txt", 3), "GASTEIZ");
        // Typed after the look-up, so the stored row must end up combining the person's earlier
        // data with this new telephone.
        Escribir(f, "txt", 12, "945111111");
        escenario::Responder(f, "ctlSiNo", 0, true);
        Pulsar(f, "cmd", 0);
    });
    EXPECT_EQ(escenario::Cajas(), "");
    // A single row for the NIF shows that the accept updated the stored person and did not add a
    // second one.
    EXPECT_EQ(Filas("SELECT [NIF], [NOM], [VIA], [TEL] FROM [PERSONAS] WHERE [NIF] = '87654321X'"),
              (Lista{"87654321X|PEREZ RUIZ JUAN|GASTEIZ|945111111"}));
    EXPECT_EQ(Filas("SELECT [NIF], [RES_ESP], [REP_LEGAL] FROM [DECLARANTES] WHERE [NIF] = '87654321X'"),
              (Lista{"87654321X|S|N"}));
    EXPECT_EQ(pantalla->Get("DatosGrabados").Col()->Col("DECLARANTE")->Item("NIF").ToStr(), kRepresentante);
}

TEST_F(Personas, TheAssociationKindIsOnlyForAnAssociationsNif) {
    // Puts the visibility of the three options into one string, "+" for shown and "-" for hidden,
    // so that one comparison covers them all.
    const auto visibles = [](ui::qt::Form& f) {
        std::string v;
        for (int i = 0; i < 3; ++i) v += escenario::Leer(f, "OPT", i, "Visible").ToBool() ? "+" : "-";
        return v;
    };
    PantallaDeclarante("", [&](ui::qt::Form& f) {
        EXPECT_EQ(visibles(f), "---");
        Escribir(f, "txt", 0, "G12345674");
        EXPECT_EQ(visibles(f), "+++");
        Pulsar(f, "OPT", 1);
        // Another kind of NIF: the options go and stay away, and the one
        // chosen is not stored.
        Persona(f, "12345678Z", "GARCIA LOPEZ ANA");
        EXPECT_EQ(visibles(f), "---");
        Pulsar(f, "cmd", 0);
    });
    EXPECT_EQ(escenario::Cajas(), "");
    // The fifth field, TIPO_G, is empty although option 1 was pressed while the NIF still began
    // with G.
    EXPECT_EQ(Declarantes(), (Lista{"12345678Z|53|S|N|||"}));

    // A stored association shows its kind and keeps it.
    Representado("G12345674", kRepresentante);
    // "U" is the letter of option 1, which is why that option must come up selected.
    Ejecutar("UPDATE [DECLARANTES] SET [TIPO_G] = 'U' WHERE [NIF] = 'G12345674'");
    PantallaDeclarante("G12345674", [&](ui::qt::Form& f) {
        EXPECT_EQ(visibles(f), "+++");
        EXPECT_TRUE(escenario::Leer(f, "OPT", 1, "Value").ToBool());
        Pulsar(f, "cmd", 0);
    });
    EXPECT_EQ(escenario::Cajas(), "");
    EXPECT_EQ(Filas("SELECT [TIPO_G] FROM [DECLARANTES] WHERE [NIF] = 'G12345674'"), Lista{"U"});
}

TEST_F(Personas, AnAcceptWhoseTransferFailsStoresNothing) {
    // Both screens go through the same script. Each pass stores its own company and deletes it at
    // the end, so the second pass starts from empty tables.
    for (const char* pantalla : {"F_DECLARANTE", "F_REPRESENTANTE"}) {
        SCOPED_TRACE(pantalla);
        Declarante(kEmpresa, "EMPRESA SL");
        // A named local, so that it lives to the end of the pass and is still in force while the
        // screen runs; an unnamed temporary would be destroyed at the end of this statement.
        const escenario::EnlaceRoto roto(pantalla);
        const auto guion = [&](ui::qt::Form& f) {
            Persona(f, kRepresentante, "PEREZ RUIZ JUAN");
            // Only the representative's screen is expected to have txt(13), the title stored with
            // the representative. Asking for the control first lets one script serve both screens.
            if (f.HasControl("txt", 13)) Escribir(f, "txt", 13, "ADMINISTRADOR");
            dpx::test::Boxes()->Clear();
            Pulsar(f, "cmd", 0);
            // The failed accept must leave the screen up, so the script closes it itself to let
            // Show return.
            EXPECT_TRUE(f.Loaded());
            D().Close(f);
        };
        if (std::string(pantalla) == "F_DECLARANTE")
            PantallaDeclarante("", guion);
        else
            PantallaRepresentante(kEmpresa, guion);
        // The person typed, 87654321X, must be absent too: checking the declarants alone would
        // miss a person row left over from a store that stopped halfway.
        EXPECT_EQ(Filas("SELECT [NIF] FROM [PERSONAS] ORDER BY [NIF]"), Lista{kEmpresa});
        EXPECT_EQ(Contar("REPRESENTANTES"), 0);
        Ejecutar("DELETE FROM [DECLARANTES]; DELETE FROM [PERSONAS]");
    }
}

// The declarant, or its representative, was deleted while its screen was
// up: accept stores nothing, says so and keeps the screen, as after any
// store that failed.
TEST_F(Personas, AnAcceptOverADeclarantThatIsGoneSaysSoAndKeepsTheScreen) {
    // Each case pairs a screen with the deletion made behind its back and the exact box the accept
    // must then show.
    const struct {
        const char* pantalla;
        const char* borrado;
        const char* mensaje;
    } casos[] = {
        {"F_DECLARANTE", "DELETE FROM [DECLARANTES]",
         "[Arneliako Kontseilua] El declarante ya no está en la base de datos: no se ha grabado ningún cambio.\n"},
        {"F_REPRESENTANTE", "DELETE FROM [REPRESENTANTES]",
         "[Arneliako Kontseilua] El representante ya no está en la base de datos: no se ha grabado ningún "
         "cambio.\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pantalla);
        // The pass before leaves person rows behind, and after the representative's case the
        // declarant as well, so both tables are emptied before the same pair is stored again.
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
        Representado(kEmpresa, kRepresentante);
        // Filled inside the script but declared out here, since it is compared after the screen
        // has closed.
        Lista personas;
        const auto guion = [&](ui::qt::Form& f) {
            // Runs once the screen already holds the record in memory, so the accept works on data
            // whose row has gone.
            Ejecutar(c.borrado);
            // Taken after the deletion and before the accept, so that a difference found later can
            // only come from the accept and not from the deletion itself.
            personas = Filas("SELECT * FROM [PERSONAS] ORDER BY [NIF]");
            // A changed name, so that a store which wrote the person before noticing the missing
            // row would show up in PERSONAS.
            Escribir(f, "txt", 1, "OTRO NOMBRE");
            if (f.HasControl("txt", 13)) Escribir(f, "txt", 13, "ADMINISTRADOR");
            // Cleared just before the accept, so that the comparison sees only the box this press
            // produces.
            dpx::test::Boxes()->Clear();
            Pulsar(f, "cmd", 0);
            EXPECT_EQ(escenario::Cajas(), c.mensaje);
            EXPECT_TRUE(f.Loaded());
            if (f.Loaded()) Pulsar(f, "cmd", 1);
        };
        const ui::FormRef pantalla = std::string(c.pantalla) == "F_DECLARANTE"
                                         ? PantallaDeclarante(kEmpresa, guion)
                                         : PantallaRepresentante(kEmpresa, guion);
        EXPECT_EQ(pantalla->Get("DatosGrabados").TypeName(), "Nothing");
        EXPECT_EQ(Filas("SELECT * FROM [PERSONAS] ORDER BY [NIF]"), personas);
        // This holds in the declarant's case too, where only DECLARANTES was deleted from: the
        // representative's row goes together with its declarant.
        EXPECT_EQ(Contar("REPRESENTANTES"), 0);
    }
}

TEST_F(Personas, ADeclarantNifStoredAlreadyIsRefusedAndItsPersonStaysAsItWas) {
    Declarante("12345678Z", "GARCIA LOPEZ ANA");
    // The full rows are kept, not just the names, so that a change to any column of the person is
    // noticed.
    const Lista antes = Filas("SELECT * FROM [PERSONAS]");
    ui::FormRef pantalla = PantallaDeclarante("", [&](ui::qt::Form& f) {
        Escribir(f, "txt", 0, "12345678Z");
        EXPECT_EQ(Texto(f, "txt", 1), "GARCIA LOPEZ ANA");
        // The look-up has just filled in the stored name. Changing it gives the refused accept
        // something it could wrongly write to the person.
        Escribir(f, "txt", 1, "GARCIA LOPEZ EVA");
        escenario::Responder(f, "ctlSiNo", 0, true);
        Pulsar(f, "cmd", 0);
        EXPECT_TRUE(f.Loaded());
        Pulsar(f, "cmd", 1);
    });
    EXPECT_EQ(escenario::Cajas(), "[Arneliako Kontseilua] Ya existe un declarante con ese NIF.\n");
    EXPECT_EQ(Filas("SELECT * FROM [PERSONAS]"), antes);
    EXPECT_EQ(Contar("DECLARANTES"), 1);
    EXPECT_EQ(pantalla->Get("DatosGrabados").TypeName(), "Nothing");
}

// A company requesting a NIF: the kind of entity asked once, the number
// kept for every later store of the screen, the company stored without its
// representative through the representative button, then its
// representative.
TEST_F(Personas, ACompanyRequestingANifIsStoredUnderAProvisionalNumber) {
    // An unrelated declarant gives the counts below a baseline of one, and its row must come
    // through every step unchanged.
    Declarante("12345678Z", "GARCIA LOPEZ ANA");
    ui::FormRef pantalla = PantallaDeclarante("", [&](ui::qt::Form& f) {
        // The blank NIF is what turns the accept into a request and brings up F_SOL_NIF.
        Persona(f, "", "NUEVA EMPRESA SL");
        // Closed without a choice: no number, nothing stored.
        D().ExpectModal("F_SOL_NIF", [&](ui::qt::Form& s) { D().Close(s); });
        Pulsar(f, "cmd", 0);
        EXPECT_EQ(escenario::Cajas(), "[Datos del Declarante] El NIF no es correcto:\nNIF\n");
        EXPECT_EQ(Contar("DECLARANTES"), 1);
        dpx::test::Boxes()->Clear();
        // A limited company must have its representative.
        D().ExpectModal("F_SOL_NIF", [&](ui::qt::Form& s) {
            // Option 1 stands for the letter "B", which is later found in SOL_NIF_TIPO.
            Pulsar(s, "opt", 1);
            Pulsar(s, "cmd", 0);
        });
        Pulsar(f, "cmd", 0);
        EXPECT_EQ(escenario::Cajas(),
                  "[Datos del Declarante] Las entidades deben tener un representante legal: cumplimente los datos "
                  "del representante.\n");
        EXPECT_EQ(Contar("DECLARANTES"), 1);
        dpx::test::Boxes()->Clear();
        // The representative button stores it first, with the number already
        // chosen and without asking again.
        D().ExpectModal("F_REPRESENTANTE", [&](ui::qt::Form& r) {
            // Read while the representative's screen is up: the company is already stored but
            // REP_LEGAL is still "N". It becomes "S" once the representative is accepted.
            EXPECT_EQ(Declarantes(), (Lista{"12345678Z|53|S|N|||", "SOLIC0001|53|S|N||B|"}));
            Persona(r, kRepresentante, "PEREZ RUIZ JUAN");
            Escribir(r, "txt", 13, "ADMINISTRADOR");
            Pulsar(r, "cmd", 0);
        });
        // No script for F_SOL_NIF is queued from here on, because the kind of entity has been
        // chosen and must not be asked for again.
        Pulsar(f, "cmdL", 2);
        EXPECT_EQ(escenario::Rotulo(f, "lbl", 16), "PEREZ RUIZ JUAN");
        // The number is in the database by now, yet the field stays blank, so the screen has to
        // remember the number apart from what it shows.
        EXPECT_EQ(Texto(f, "txt", 0), "");
        Pulsar(f, "cmd", 0);
    });
    EXPECT_EQ(escenario::Cajas(), "");
    EXPECT_EQ(Declarantes(), (Lista{"12345678Z|53|S|N|||", "SOLIC0001|53|S|S||B|"}));
    EXPECT_EQ(Filas("SELECT [NIF_DEC], [NIF], [TITULO] FROM [REPRESENTANTES]"),
              (Lista{"SOLIC0001|87654321X|ADMINISTRADOR"}));
    EXPECT_EQ(Filas("SELECT [NIF], [NOM] FROM [PERSONAS] ORDER BY [NIF]"),
              (Lista{"12345678Z|GARCIA LOPEZ ANA", "87654321X|PEREZ RUIZ JUAN", "SOLIC0001|NUEVA EMPRESA SL"}));
    // The caller learns the provisional number from here, as the screen does not display it.
    EXPECT_EQ(pantalla->Get("DatosGrabados").Col()->Col("DECLARANTE")->Item("NIF").ToStr(), "SOLIC0001");
    // Opened again: the number is kept, not shown; the kind stays.
    PantallaDeclarante("SOLIC0001", [&](ui::qt::Form& f) {
        EXPECT_EQ(Texto(f, "txt", 0), "");
        EXPECT_FALSE(escenario::Habilitado(f, "txt", 0));
        Pulsar(f, "cmd", 0);
    });
    // Accepting the reopened screen reuses SOLIC0001; taking the blank field for a new request
    // would have added a further number.
    EXPECT_EQ(Declarantes(), (Lista{"12345678Z|53|S|N|||", "SOLIC0001|53|S|S||B|"}));
    EXPECT_EQ(escenario::Cajas(), "");
}

// The first number no declarant holds, also when another copy stores one
// between the choice and the store.
TEST_F(Personas, TheProvisionalNumberIsTheFirstFreeOneAtTheStore) {
    struct Caso {
        std::vector<std::string> ocupados;
        std::string otraCopia;  // stored by another copy before the store
        std::string esperado;
    };
    // With 0001 and 0003 taken the answer is 0002, so gaps are filled and the number is not simply
    // the highest plus one. In the last case 0001 is free at the choice but taken before the
    // store, which must then move on to 0002.
    const std::vector<Caso> casos = {{{}, "", "SOLIC0001"},
                                     {{"SOLIC0001", "SOLIC0002"}, "", "SOLIC0003"},
                                     {{"SOLIC0001", "SOLIC0003"}, "", "SOLIC0002"},
                                     {{}, "SOLIC0001", "SOLIC0002"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        Ejecutar("DELETE FROM [DECLARANTES]; DELETE FROM [PERSONAS]");
        for (const std::string& nif : c.ocupados) Declarante(nif, "OTRA EMPRESA");
        PantallaDeclarante("", [&](ui::qt::Form& f) {
            Persona(f, "", "NUEVA EMPRESA SL");
            D().ExpectModal("F_SOL_NIF", [&](ui::qt::Form& s) {
                Pulsar(s, "opt", 1);
                Pulsar(s, "cmd", 0);
            });
            // Refused for want of a representative; the number is chosen.
            Pulsar(f, "cmd", 0);
            // Placed between the accept that chooses the number and the button that stores the
            // company, the only interval in which the clash can arise.
            if (!c.otraCopia.empty()) Declarante(c.otraCopia, "EMPRESA DE OTRA COPIA");
            // The representative's screen is left without accepting. The button stores the company
            // before opening it, so the row is there to be checked even though both screens are
            // abandoned.
            D().ExpectModal("F_REPRESENTANTE", [&](ui::qt::Form& r) { Pulsar(r, "cmd", 1); });
            Pulsar(f, "cmdL", 2);
            Pulsar(f, "cmd", 1);
        });
        // Searched by name, since the number is what is being tested.
        EXPECT_EQ(Filas("SELECT [NIF] FROM [PERSONAS] WHERE [NOM] = 'NUEVA EMPRESA SL'"), (Lista{c.esperado}));
        EXPECT_EQ(Filas("SELECT [SOL_NIF_TIPO] FROM [DECLARANTES] WHERE [NIF] = '" + c.esperado + "'"), (Lista{"B"}));
        dpx::test::Boxes()->Clear();
    }
}

// ---- The representative --------------------------------------------------------------------

TEST_F(Personas, ARepresentativeIsStoredAndReplacedByAnotherPerson) {
    Declarante(kEmpresa, "EMPRESA SL");
    ui::FormRef pantalla = PantallaRepresentante(kEmpresa, [&](ui::qt::Form& f) {
        Persona(f, kRepresentante, "PEREZ RUIZ JUAN");
        Escribir(f, "txt", 13, "ADMINISTRADOR");
        Pulsar(f, "cmd", 0);
    });
    // The flag has to change in the data handed back as well as in the table, so that the caller's
    // copy agrees with what was stored.
    EXPECT_EQ(pantalla->Get("DatosGrabados").Col()->Col("DECLARANTE")->Item("REP_LEGAL").ToStr(), "S");
    EXPECT_EQ(Filas("SELECT [NIF_DEC], [NIF], [TITULO] FROM [REPRESENTANTES]"),
              (Lista{"B12345674|87654321X|ADMINISTRADOR"}));
    // Another person, not stored yet, in place of the first: the one row of
    // the declarant's representative changes, a new person row is added.
    PantallaRepresentante(kEmpresa, [&](ui::qt::Form& f) {
        Escribir(f, "txt", 0, "11111111H");
        Escribir(f, "txt", 1, "LOPEZ GIL EVA");
        Escribir(f, "txt", 13, "APODERADA");
        Pulsar(f, "cmd", 0);
    });
    EXPECT_EQ(escenario::Cajas(), "");
    EXPECT_EQ(Filas("SELECT [NIF_DEC], [NIF], [TITULO] FROM [REPRESENTANTES]"),
              (Lista{"B12345674|11111111H|APODERADA"}));
    EXPECT_EQ(Filas("SELECT [NIF], [NOM] FROM [PERSONAS] WHERE [NIF] = '11111111H'"), (Lista{"11111111H|LOPEZ GIL EVA"}));
    EXPECT_EQ(Filas("SELECT [REP_LEGAL] FROM [DECLARANTES]"), (Lista{"S"}));
}

TEST_F(Personas, AnEmptiedNifDeletesTheRepresentativeAfterTheQuestion) {
    struct Caso {
        int respuesta;
        bool abierta;     // the screen stays open
        bool borrado;
    };
    // Cancel keeps both the screen and the row, No closes the screen without deleting, and Yes
    // deletes and closes.
    for (const Caso& c : {Caso{rt::vbCancel, true, false}, Caso{rt::vbNo, false, false}, Caso{rt::vbYes, false, true}}) {
        SCOPED_TRACE(c.respuesta);
        Ejecutar("DELETE FROM [DECLARANTES]; DELETE FROM [PERSONAS]");
        Representado(kEmpresa, kRepresentante);
        // The representative is also a partner of a declaration: its person stays.
        Ejecutar("INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO]) VALUES ('B12345674', 'ALTA', '036');"
                 "INSERT INTO [SOCIOS] ([NIF_DEC], [NOMBRE_DEC], [NIF]) VALUES ('B12345674', 'ALTA', '87654321X')");
        ui::FormRef pantalla = PantallaRepresentante(kEmpresa, [&](ui::qt::Form& f) {
            EXPECT_EQ(Texto(f, "txt", 0), kRepresentante);
            Escribir(f, "txt", 0, "");
            // Given before the press because the question comes up inside the accept, which does
            // not return until it is answered.
            D().AnswerBox(c.respuesta);
            Pulsar(f, "cmd", 0);
            EXPECT_EQ(f.Loaded(), c.abierta);
            // Needed only after Cancel; with the other two answers the accept has already closed
            // the screen.
            if (f.Loaded()) Pulsar(f, "cmd", 1);
        });
        EXPECT_EQ(escenario::Cajas(),
                  "[Borrar representante] Ha dejado en blanco el NIF del representante. ¿Desea borrar el "
                  "representante del declarante?\n");
        EXPECT_EQ(Contar("REPRESENTANTES"), c.borrado ? 0 : 1);
        EXPECT_EQ(Filas("SELECT [REP_LEGAL] FROM [DECLARANTES]"), (Lista{c.borrado ? "N" : "S"}));
        // The company and the representative, whatever the answer.
        EXPECT_EQ(Contar("PERSONAS"), 2);
        const rt::Variant grabados = pantalla->Get("DatosGrabados");
        if (c.borrado) {
            // A deletion counts as a store: the data handed back carries a blank representative
            // and a declarant with REP_LEGAL "N". After No the screen also closes, but hands back
            // nothing.
            EXPECT_EQ(grabados.Col()->Col("REPRESENTANTE")->Item("NIF").ToStr(), "");
            EXPECT_EQ(grabados.Col()->Col("DECLARANTE")->Item("REP_LEGAL").ToStr(), "N");
        } else {
            EXPECT_EQ(grabados.TypeName(), "Nothing");
        }
        dpx::test::Boxes()->Clear();
    }
}

TEST_F(Personas, ADeletionThatFailsKeepsTheRepresentative) {
    Representado(kEmpresa, kRepresentante);
    rt::CollectionPtr declarante;
    ui::FormRef pantalla = PantallaRepresentante(kEmpresa, [&](ui::qt::Form& f) {
        // Keeps hold of the very collection the screen works on, so its flag can be read after the
        // screen has closed.
        declarante = f.Get("Datos").Col()->Col("DECLARANTE");
        Escribir(f, "txt", 0, "");
        // The database cannot be written any more.
        ASSERT_TRUE(hq::VarGlobal::objBDEscritura->booConectar(strBD(), false, true));
        D().AnswerBox(rt::vbYes);
        Pulsar(f, "cmd", 0);
        EXPECT_TRUE(f.Loaded());
        Pulsar(f, "cmd", 1);
    });
    // The copy in memory must still say "S": switching it to "N" before the deletion had succeeded
    // would leave it at odds with the table.
    EXPECT_EQ(declarante->Item("REP_LEGAL").ToStr(), "S");
    EXPECT_EQ(pantalla->Get("DatosGrabados").TypeName(), "Nothing");
    EXPECT_EQ(Contar("REPRESENTANTES"), 1);
    EXPECT_EQ(Filas("SELECT [REP_LEGAL] FROM [DECLARANTES]"), (Lista{"S"}));
}

}  // namespace
