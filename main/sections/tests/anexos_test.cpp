// The annex lists of model 036 and their record screens on the
// installation's data, driven as the user drives them: the partner and
// participant lists (over stand-ins of their record screens), annex 4 with
// its outside activities and entities, and the annex list working on the
// summary's own declaration while section screens come and go.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EnlaceRoto.h"
#include "Escenario.h"
#include "FormularioDatos.h"
#include "Sustitutas.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/clsAnexos.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace escenario {
namespace {

using ui::test::D;

// A natural person starting an activity in the home province who also
// works outside it: annex 4 is required.
const std::map<std::string, std::string> kFuera = {{"DECLARACION.INI_DEC", "S"},
                                                   {"DECLARACION.INI_FECHA", "01/03/2004"},
                                                   {"DECLARACION.EPI_COD", "165600"},
                                                   {"DECLARACION.EPI_PAN", "165600"},
                                                   {"DECLARACION.EPI_DES", "C. MENOR BIENES USADOS"},
                                                   {"DECLARACION.MARCA_NQV", "N"},
                                                   {"DECLARACION.PF_MIEMBRO", "N"}};
// The NIF of this company is also the one the entity test types, so storing a declaration with
// these values leaves a person the entity screen can find. Used alone it gives a plain company;
// laid over kFuera through Con it turns that declarant into an entity.
const std::map<std::string, std::string> kEmpresa = {{"DECLARANTE.NIF", "B48000004"},
                                                     {"DECLARANTE.NOM", "NUEVA EMPRESA SL"}};

class Anexos : public Entorno {
  protected:
    void SetUp() override {
        Entorno::SetUp();
        // Registered under the names of the real screens, so a list that opens F_SOCIO or
        // F_PARTICIPE gets a Sustituta without knowing it.
        for (const char* nombre : {"F_SOCIO", "F_PARTICIPE"}) Sustituta::Registrar(nombre);
    }
    void TearDown() override {
        // A test that stops halfway on an ASSERT leaves its list open, so lists still loaded are
        // unloaded here before the base fixture takes down what they work on. The match is on the
        // last six characters: F_SOCIOS_LISTA and the pick list F_LISTA qualify, F_RES_036 does
        // not.
        for (ui::Form* f : ui::Forms())
            if (f->Loaded() && rt::Right(f->Name(), 6) == "_LISTA") f->Unload();
        Entorno::TearDown();
    }

    // Opens a list as the summary opens it: the declaration's instances and
    // an empty record of each object.
    ui::qt::Form& AbrirLista(const std::string& lista, const rt::CollectionPtr& datos,
                             std::initializer_list<std::pair<const char*, hq::clsRegistroAnexo*>> registros,
                             const std::string& idioma = "C") {
        // The member keeps the form in existence after the function returns. Opening another list
        // replaces it, so a reference from an earlier call must not be used past that point.
        ventana = ui::CreateForm(lista);
        rt::CollectionPtr d = hq::FormularioDatos::Datos(*ventana);
        // The list receives the very items of the test's collection and not a reading of its own
        // from the database, which lets a test change a value in memory and see how the list
        // treats it.
        d->Add(datos->Item("DECLARANTE"), "DECLARANTE");
        d->Add(datos->Item("DECLARACION"), "DECLARACION");
        // The class given makes the empty record and the name given is the key it goes under, so
        // the key alone tells the list which object it is.
        for (const auto& [objeto, clase] : registros) {
            rt::CollectionPtr registro = rt::Collection::New();
            clase->booNUEVO(registro);
            d->Add(rt::Variant(registro), objeto);
        }
        ventana->Let("strIdioma", idioma);
        ventana->Let("strTitCabecera", std::string("12345678Z  GARCIA LOPEZ ANA"));
        ventana->Show(ui::vbModeless);
        return dynamic_cast<ui::qt::Form&>(*ventana);
    }
    // Row 0 holds the headings, so the first record is row 1; an empty list still counts two rows,
    // the headings and one blank line.
    static std::string Celda(ui::qt::Form& f, const std::string& rejilla, int fila, int columna) {
        return D().Find(f, rejilla).Get("TextMatrix", {fila, columna}).ToStr();
    }
    // Identifies the selected row by its column 0, which holds the NIF in the partner, participant
    // and entity grids and the activity code in the activities grid.
    static std::string Seleccionada(ui::qt::Form& f, const std::string& rejilla) {
        return Celda(f, rejilla, D().Read(D().Find(f, rejilla), "RowSel").ToLng(), 0);
    }

    // Owns the list opened last; the reference AbrirLista returns points into it, which is why a
    // test can still ask f.Loaded() after the list has closed.
    ui::FormRef ventana;
};

// ---- Partners and participants ------------------------------------------------------------

struct Lista {
    // The fields hold what differs between the two lists, so that one test body runs over both.
    const char* nombre;
    // Key of the record inside Datos, and also what GrabarRegistro compares to choose the record
    // class.
    const char* objeto;
    const char* pantalla;
    const char* rejilla;
    const char* tabla;
    const char* tituloCas;
    const char* tituloEus;
    const char* pregunta;
    // nif1 is stored first and nif2 second. The deletion falls on the second, which is the
    // selected one, so nif1 is what must remain at the end.
    const char* nif1;
    const char* nif2;
};
// ARecordThatCannotBeReadIsNotDeleted takes entry 0 and empties the SOCIOS table by name, so the
// partners have to stay first.
const Lista kListas[] = {
    {"F_SOCIOS_LISTA", "SOCIO", "F_SOCIO", "grdSocios", "SOCIOS", "Borrar socio", "Bazkide ezabatu",
     "¿Desea borrar el socio seleccionado?", "11111111H", "22222222J"},
    {"F_PARTICIPES_LISTA", "PARTICIPE", "F_PARTICIPE", "grdParticipes", "PARTICIPES", "Borrar partícipe",
     "Partaidea ezabatu", "¿Desea borrar el partícipe seleccionado?", "33333333P", "44444444A"},
};

// Stores a record on the stand-in screen as the record screen would.
void GrabarRegistro(Sustituta& s, const Lista& l, const std::string& nif, const std::string& nombre) {
    // The empty record comes through the base class, but booMEM_BAS is called on the concrete
    // type, hence the casts further down; they must follow the same test on objeto as the creation
    // here.
    std::unique_ptr<hq::clsRegistroAnexo> clase;
    if (std::string(l.objeto) == "SOCIO")
        clase = std::make_unique<hq::clsSocio>();
    else
        clase = std::make_unique<hq::clsParticipe>();
    rt::CollectionPtr registro = rt::Collection::New();
    clase->booNUEVO(registro);
    // For a new record the list hands over just the declaration and the declarant, so the record
    // is added in a new collection that shares those two items.
    rt::CollectionPtr datos = rt::Collection::New();
    datos->Add(rt::Variant(registro), l.objeto);
    datos->Add(s.Datos->Item("DECLARACION"), "DECLARACION");
    datos->Add(s.Datos->Item("DECLARANTE"), "DECLARANTE");
    Fijar(datos, l.objeto, "NIF", nif);
    Fijar(datos, l.objeto, "NOM", nombre);
    if (std::string(l.objeto) == "SOCIO") {
        ASSERT_TRUE(static_cast<hq::clsSocio&>(*clase).booMEM_BAS(datos, true, true, "C")) << Cajas();
    } else {
        ASSERT_TRUE(static_cast<hq::clsParticipe&>(*clase).booMEM_BAS(datos, true, true, "C")) << Cajas();
    }
    // The stored record has to be in place before Devolver, since Datos is what the list can take
    // back from the screen.
    s.Datos = datos;
    s.Devolver();
}

// Takes both lists through one life: empty, two records added, a modification cancelled, a
// deletion refused and then confirmed. The steps depend on each other, as the selection left by
// one is what the next acts on.
TEST_F(Anexos, PartnerAndParticipantListsCreateSelectAndDelete) {
    rt::CollectionPtr datos = NuevaDeclaracion(kEmpresa);
    hq::clsSocio socio;
    for (const Lista& l : kListas) {
        SCOPED_TRACE(l.nombre);
        dpx::test::Boxes()->Clear();
        // One clsSocio makes the empty record for both lists; what changes from one to the other
        // is the key it is stored under.
        ui::qt::Form& f = AbrirLista(l.nombre, datos, {{l.objeto, &socio}});
        EXPECT_EQ(Leer(f, "lblDat", 0, "Caption").ToStr(), "12345678Z  GARCIA LOPEZ ANA");
        // No record: one blank line, nothing to modify or delete.
        EXPECT_EQ(D().Read(D().Find(f, l.rejilla), "Rows").ToLng(), 2);
        EXPECT_FALSE(Leer(f, "cmd", 1, "Enabled").ToBool());
        EXPECT_FALSE(Leer(f, "cmd", 2, "Enabled").ToBool());
        // A double click on a record would be a request to modify it; on the blank line there is
        // nothing to hand over, so no record screen may come up.
        D().DoubleClick(D().Find(f, l.rejilla), 1, 1);
        EXPECT_EQ(D().PendingModals(), 0u);

        for (const auto& [nif, nombre] : {std::pair{l.nif1, "PRIMERO"}, std::pair{l.nif2, "SEGUNDO"}}) {
            D().ExpectModal(l.pantalla, [&, n = nif, m = nombre](ui::qt::Form& p) {
                // Two items, the declaration and the declarant: a new record arrives without a
                // record of its own, unlike Modify below, which brings the stored one.
                EXPECT_EQ(Sustituta::De(p).Datos->Count(), 2);
                GrabarRegistro(Sustituta::De(p), l, n, m);
            });
            D().Click(D().Find(f, "cmd", 0));
            // The list reads its rows again and selects the record just stored, not the first:
            // after the second pass the selection is on nif2.
            EXPECT_EQ(Seleccionada(f, l.rejilla), nif);
        }
        EXPECT_TRUE(Leer(f, "cmd", 1, "Enabled").ToBool());
        // Modify hands over the stored record; cancelled, the row stays.
        D().ExpectModal(l.pantalla, [&](ui::qt::Form& p) {
            EXPECT_EQ(Valor(Sustituta::De(p).Datos, l.objeto, "NIF"), l.nif2);
            Sustituta::De(p).Cerrar();
        });
        D().Click(D().Find(f, "cmd", 1));
        EXPECT_EQ(Seleccionada(f, l.rejilla), l.nif2);

        // The answer is queued before the click because the question is shown and answered while
        // Click is still running.
        D().AnswerBox(rt::vbNo);
        D().Click(D().Find(f, "cmd", 2));
        // The boxes were last cleared at the top of the loop, so a count of one also shows that
        // adding two records and cancelling a modification raised none.
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().title, l.tituloCas);
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt, l.pregunta);
        EXPECT_EQ(dpx::test::Boxes()->Last().style, rt::vbQuestion | rt::vbYesNo);
        // Both rows are still stored after No; the same click with Yes then removes the selected
        // one, nif2, and the selection passes to nif1.
        EXPECT_EQ(Fila(std::string("SELECT COUNT(*) FROM [") + l.tabla + "]"), "2");
        D().AnswerBox(rt::vbYes);
        D().Click(D().Find(f, "cmd", 2));
        EXPECT_EQ(Fila(std::string("SELECT [NIF] FROM [") + l.tabla + "]"), l.nif1);
        EXPECT_EQ(Seleccionada(f, l.rejilla), l.nif1);
        D().Click(D().Find(f, "cmd", 4));
        EXPECT_FALSE(f.Loaded());
    }
}

// The language given to the list must reach three places: its own captions, the record screen it
// opens, and the title of the deletion question.
TEST_F(Anexos, PartnerAndParticipantListsInBasque) {
    rt::CollectionPtr datos = NuevaDeclaracion(kEmpresa);
    hq::clsSocio socio;
    for (const Lista& l : kListas) {
        SCOPED_TRACE(l.nombre);
        dpx::test::Boxes()->Clear();
        ui::qt::Form& f = AbrirLista(l.nombre, datos, {{l.objeto, &socio}}, "E");
        EXPECT_EQ(Leer(f, "cmd", 0, "Caption").ToStr(), "&Berria");
        D().ExpectModal(l.pantalla, [&](ui::qt::Form& p) {
            EXPECT_EQ(Sustituta::De(p).strIdioma, "E");
            GrabarRegistro(Sustituta::De(p), l, l.nif1, "PRIMERO");
        });
        D().Click(D().Find(f, "cmd", 0));
        D().AnswerBox(rt::vbYes);
        D().Click(D().Find(f, "cmd", 2));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().title, l.tituloEus);
        D().Click(D().Find(f, "cmd", 4));
    }
}

// The grid still shows a partner whose row has gone, so the list offers Delete for a record it can
// no longer read. It must stop there and not go on to the person of that NIF.
TEST_F(Anexos, ARecordThatCannotBeReadIsNotDeleted) {
    rt::CollectionPtr datos = NuevaDeclaracion(kEmpresa);
    hq::clsSocio socio;
    const Lista& l = kListas[0];
    ui::qt::Form& f = AbrirLista(l.nombre, datos, {{l.objeto, &socio}});
    D().ExpectModal(l.pantalla,
                    [&](ui::qt::Form& p) { GrabarRegistro(Sustituta::De(p), l, l.nif1, "PRIMERO"); });
    D().Click(D().Find(f, "cmd", 0));
    // The partner goes behind the list's back; its person stays.
    Ejecutar("DELETE FROM [SOCIOS]");
    // Yes is the answer that would let a deletion through, so the person surviving cannot be put
    // down to a refusal.
    D().AnswerBox(rt::vbYes);
    D().Click(D().Find(f, "cmd", 2));
    EXPECT_EQ(Fila(std::string("SELECT COUNT(*) FROM [PERSONAS] WHERE [NIF] = '") + l.nif1 + "'"), "1");
    // The list has caught up with the table: with no partner left, Delete is disabled as in a list
    // opened empty.
    EXPECT_FALSE(Leer(f, "cmd", 2, "Enabled").ToBool());
    D().Click(D().Find(f, "cmd", 4));
}

// ---- Annex 4: outside activities and entities ---------------------------------------------------

// Picks the entry of the code in the pick list that is up.
void Elegir(ui::qt::Form& lista, const std::string& codigo) {
    ui::qt::Control& grid = D().Find(lista, "grdLista");
    const int32_t filas = D().Read(grid, "Rows").ToLng();
    // Starts at 1 to skip the headings; with Rows at 5, rows 1 to 4 are searched.
    for (int32_t r = 1; r < filas; ++r)
        if (grid.Get("TextMatrix", {r, 0}).ToStr() == codigo) {
            // The click selects the row and the button accepts it. The function returns at once
            // because accepting closes the pick list, and its grid must not be read afterwards.
            D().Click(grid, r, 1);
            D().Click(D().Find(lista, "cmd", 0));
            return;
        }
    // The failure is recorded without stopping, and the pick list is closed so that the modal call
    // waiting on it can end and the test can finish.
    ADD_FAILURE() << "no entry " << codigo;
    D().Close(lista);
}

// Types the address of an activity or entity somewhere outside.
void Direccion(ui::qt::Form& f, const char* provincia) {
    // Pairs of field index and text. The province alone varies; the other five stay those of
    // Burgos even when a caller asks for another province, as the tests look at the province and
    // not at whether the address agrees.
    const std::pair<int, const char*> campos[] = {{3, "CL"},       {4, "MAYOR"},   {5, "1"},
                                                  {10, provincia}, {11, "BURGOS"}, {12, "09001"}};
    for (const auto& [indice, texto] : campos) {
        ui::qt::Control& campo = D().Find(f, "txt", indice);
        // Emptied first so that a second call on the same screen replaces the address and does not
        // add to it.
        campo.Let("Text", std::string());
        D().Type(campo, texto);
    }
    // Takes the focus off the last field typed, so that its leaving checks have run before the
    // caller reads a value or presses a button.
    D().Focus(D().Find(f, "txt", 4));
}

// Annex 4 has two grids, activities and entities, and its list needs an empty record of both; the
// two classes are members so that the pointers passed to AbrirLista come from one place.
class Anexo4 : public Anexos {
  protected:
    ui::qt::Form& Abrir(const rt::CollectionPtr& datos, const std::string& idioma = "C") {
        return AbrirLista("F_ACT_FUERA_LISTA", datos, {{"ACTIVIDAD", &actividad}, {"ENTIDAD", &entidad}},
                          idioma);
    }
    hq::clsActividadFuera actividad;
    hq::clsEntidad entidad;
};

TEST_F(Anexo4, ARequiredAnnexCannotBeLeftEmpty) {
    rt::CollectionPtr datos = NuevaDeclaracion(kFuera);
    ui::qt::Form& f = Abrir(datos);
    EXPECT_EQ(f.CaptionText(), "Anexo 4: Actividades económicas fuera del NQV");
    EXPECT_FALSE(Leer(f, "cmd", 1, "Enabled").ToBool());
    EXPECT_FALSE(Leer(f, "cmd", 5, "Enabled").ToBool());
    // No entity: the methods are unanswered, and never typed here.
    EXPECT_EQ(Leer(f, "ctlSino", 0, "Text").ToStr(), "_");
    EXPECT_FALSE(Habilitado(f, "ctlSino", 0));
    D().Click(D().Find(f, "cmd", 6));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
    // rfind with position 0 can match at the start alone, so this tests that the message begins
    // with the text and leaves its ending free.
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt.rfind("Debe cumplimentar el anexo 4", 0), 0u)
        << dpx::test::Boxes()->Last().prompt;
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Anexo 4: Actividades económicas fuera del NQV");
    EXPECT_TRUE(f.Loaded());
    // Button 7 leaves without the check that button 6 makes, so an incomplete annex can still be
    // abandoned.
    D().Click(D().Find(f, "cmd", 7));
    EXPECT_FALSE(f.Loaded());
}

TEST_F(Anexo4, ActivitiesAreEnteredCheckedStoredAndMovedToANewCode) {
    rt::CollectionPtr datos = NuevaDeclaracion(kFuera);
    ui::qt::Form& f = Abrir(datos);
    // The first activity starts from the declaration's own.
    D().ExpectModal("F_ACT_ECON", [&](ui::qt::Form& a) {
        D().Settle();
        EXPECT_EQ(a.CaptionText(), "Actividad económica ejercida fuera del NQV");
        EXPECT_EQ(Leer(a, "txt", 0, "Text").ToStr(), "165600");
        EXPECT_EQ(Leer(a, "txt", 1, "Text").ToStr(), "C. MENOR BIENES USADOS");
        EXPECT_FALSE(Habilitado(a, "txt", 1));
        // Typed wrongly on purpose: leaving the field turns it into the known name, ARNELIA, and
        // it is that corrected name the screen then refuses.
        Direccion(a, "arnela");
        EXPECT_EQ(Leer(a, "txt", 10, "Text").ToStr(), "ARNELIA");
        // Outside the territory only.
        D().Click(D().Find(a, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt.rfind("La provincia no puede ser Arnelia", 0), 0u)
            << dpx::test::Boxes()->Last().prompt;
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Actividad económica ejercida fuera del NQV");
        // After the refusal the focus is back on the field at fault, the province, index 10.
        EXPECT_EQ(a.Get("ActiveControl").As<ui::Control>()->DisplayName(), "txt(10)");
        // An abbreviation is enough: the row stored below holds BURGOS.
        Direccion(a, "bur");
        D().Click(D().Find(a, "cmd", 0));
        EXPECT_FALSE(a.Loaded());
    });
    D().Click(D().Find(f, "cmd", 0));
    EXPECT_EQ(Fila("SELECT [EPIGRAFE], [EPIGRAFE_PAN], [PRO], [CPO] FROM [AE_FUERA_NQV]"),
              "165600|165600|BURGOS|09001");
    EXPECT_EQ(Seleccionada(f, "grdActividades"), "165600");

    // The same code again is refused by the class.
    dpx::test::Boxes()->Clear();
    D().ExpectModal("F_ACT_ECON", [&](ui::qt::Form& a) {
        D().Settle();
        EXPECT_EQ(Leer(a, "txt", 0, "Text").ToStr(), "");
        // This activity opens blank, as the declaration's own code was used for the first, so code
        // and date are typed. Moving to field 2 leaves the code and brings in its description.
        D().Type(D().Find(a, "txt", 0), "165600");
        D().Focus(D().Find(a, "txt", 2));
        EXPECT_EQ(Leer(a, "txt", 1, "Text").ToStr(), "C. MENOR BIENES USADOS");
        D().Type(D().Find(a, "txt", 2), "01/03/2004");
        Direccion(a, "BURGOS");
        D().Click(D().Find(a, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
                  "Ya existe en la declaración una actividad con ese epígrafe.");
        // The title tells who refused: the screen's own checks use its caption, as with the
        // province above, while the record class uses this one.
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Arneliako Kontseilua");
        EXPECT_TRUE(a.Loaded());
        D().Click(D().Find(a, "cmd", 1));
    });
    D().Click(D().Find(f, "cmd", 0));
    EXPECT_EQ(Fila("SELECT COUNT(*) FROM [AE_FUERA_NQV]"), "1");

    // A stored activity given another code: the same row, under the new
    // code; a code of the agricultural group shows as zeros.
    D().ExpectModal("F_ACT_ECON", [&](ui::qt::Form& a) {
        D().Settle();
        // The code of a stored activity cannot be typed over; the pick list behind cmdL 2 is the
        // way to change it.
        EXPECT_FALSE(Habilitado(a, "txt", 0));
        D().ExpectModal("F_LISTA", [&](ui::qt::Form& lista) {
            EXPECT_EQ(rt::Trim(lista.CaptionText()), "Epígrafes");
            Elegir(lista, "411000");
        });
        D().Click(D().Find(a, "cmdL", 2));
        // The screen shows the group's zeros, while the code chosen is kept apart: the row ends
        // with EPIGRAFE 411000 and EPIGRAFE_PAN 000000, and the grid shows 411000.
        EXPECT_EQ(Leer(a, "txt", 0, "Text").ToStr(), "000000");
        EXPECT_EQ(Leer(a, "txt", 1, "Text").ToStr(), "ACTIVIDADES AGRÍCOLAS");
        D().Click(D().Find(a, "cmd", 0));
        EXPECT_FALSE(a.Loaded()) << Cajas();
    });
    D().Click(D().Find(f, "cmd", 1));
    EXPECT_EQ(Fila("SELECT [EPIGRAFE], [EPIGRAFE_PAN], [PRO] FROM [AE_FUERA_NQV]"), "411000|000000|BURGOS");
    EXPECT_EQ(Celda(f, "grdActividades", 1, 2), "411000");

    D().Click(D().Find(f, "cmd", 6));
    EXPECT_FALSE(f.Loaded()) << Cajas();
}

TEST_F(Anexo4, AnAcceptWhoseTransferFailsStoresNothing) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    // Changed in memory alone, so the stored description, still empty, tells afterwards whether
    // the failed accept wrote anything.
    Fijar(datos, "DECLARACION", "EPI_DES", "CAMBIADA");
    // Created before the list opens and kept to the end of the test, so it is in force when Accept
    // runs.
    const EnlaceRoto roto("F_ACT_FUERA_LISTA");
    ui::qt::Form& f = Abrir(datos);
    dpx::test::Boxes()->Clear();
    D().Click(D().Find(f, "cmd", 6));
    EXPECT_GE(dpx::test::Boxes()->Count(), 1u);
    // An ASSERT, because the last line presses a button of this form and needs it loaded.
    ASSERT_TRUE(f.Loaded()) << Cajas();
    EXPECT_EQ(Fila("SELECT [EPI_DES] FROM [CABECERA]"), "");
    D().Click(D().Find(f, "cmd", 7));
}

TEST_F(Anexo4, ACodeEmptiedOrMadeZeroIsNoCode) {
    rt::CollectionPtr datos = NuevaDeclaracion(kFuera);
    ui::qt::Form& f = Abrir(datos);
    // Zeros count as a code that is not in the catalogue, whereas an emptied field counts as
    // missing data, so the messages differ.
    const struct {
        const char* tecleado;
        const char* mensaje;
    } casos[] = {{"0", "El epígrafe no figura en el catálogo"},
                 {"000000", "El epígrafe no figura en el catálogo"},
                 {"", "Falta un dato obligatorio"}};
    for (const auto& [tecleado, mensaje] : casos) {
        SCOPED_TRACE(std::string("'") + tecleado + "'");
        dpx::test::Boxes()->Clear();
        // The first activity starts from the declaration's code; the user
        // types over it.
        D().ExpectModal("F_ACT_ECON", [&](ui::qt::Form& a) {
            D().Settle();
            ui::qt::Control& codigo = D().Find(a, "txt", 0);
            EXPECT_EQ(codigo.Text(), "165600");
            D().Focus(codigo);
            // Home and then End with its modifier select the whole code, so typing replaces it;
            // the empty case has nothing to type and uses Delete.
            D().Key(ui::test::Key::Home);
            D().Key(ui::test::Key::End, 1);
            if (*tecleado)
                D().Type(codigo, tecleado);
            else
                D().Key(ui::test::Key::Delete);
            D().Type(D().Find(a, "txt", 2), "01/03/2004");
            // The description of 165600 must go with its code once the field is left, or the
            // screen would show a name for a code that has none.
            EXPECT_EQ(Leer(a, "txt", 1, "Text").ToStr(), "");
            Direccion(a, "BURGOS");
            D().Click(D().Find(a, "cmd", 0));
            ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
            EXPECT_EQ(dpx::test::Boxes()->Last().prompt.rfind(mensaje, 0), 0u) << Cajas();
            EXPECT_EQ(a.Get("ActiveControl").As<ui::Control>()->DisplayName(), "txt(0)");
            EXPECT_TRUE(a.Loaded());
            D().Click(D().Find(a, "cmd", 1));
        });
        D().Click(D().Find(f, "cmd", 0));
        // Beyond proving the refusal, zero rows keep the next case a first activity, which is what
        // makes its screen open with 165600 again.
        EXPECT_EQ(Fila("SELECT COUNT(*) FROM [AE_FUERA_NQV]"), "0");
    }
}

TEST_F(Anexo4, ChangingACodeToOneTakenKeepsBothActivities) {
    rt::CollectionPtr datos = NuevaDeclaracion(kFuera);
    ui::qt::Form& f = Abrir(datos);
    for (const char* codigo : {"165600", "411000"}) {
        D().ExpectModal("F_ACT_ECON", [&](ui::qt::Form& a) {
            D().Settle();
            // The first pass opens with the declaration's code and the second blank; emptying the
            // field puts both on the same footing.
            a.Element("txt", 0).Let("Text", std::string());
            D().Type(D().Find(a, "txt", 0), codigo);
            D().Type(D().Find(a, "txt", 2), "01/03/2004");
            Direccion(a, "BURGOS");
            D().Click(D().Find(a, "cmd", 0));
            EXPECT_FALSE(a.Loaded()) << Cajas();
        });
        D().Click(D().Find(f, "cmd", 0));
    }
    // Modify works on the selected row, so this fixes which activity is about to change: 411000,
    // towards the 165600 already taken.
    EXPECT_EQ(Seleccionada(f, "grdActividades"), "411000");
    D().ExpectModal("F_ACT_ECON", [&](ui::qt::Form& a) {
        D().Settle();
        D().ExpectModal("F_LISTA", [&](ui::qt::Form& lista) { Elegir(lista, "165600"); });
        D().Click(D().Find(a, "cmdL", 2));
        D().Click(D().Find(a, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
                  "Ya existe en la declaración una actividad con ese epígrafe.");
        EXPECT_TRUE(a.Loaded());
        D().Click(D().Find(a, "cmd", 1));
    });
    D().Click(D().Find(f, "cmd", 1));
    EXPECT_EQ(Filas("SELECT [EPIGRAFE] FROM [AE_FUERA_NQV] ORDER BY 1"),
              (std::vector<std::string>{"165600", "411000"}));
}

TEST_F(Anexo4, EntitiesAreStoredWithTheirPersonAndGiveTheMethods) {
    // Run for its effect on the database: it stores the company's person with its name and
    // address, which the entity screen looks up later. The declaration itself is not used.
    NuevaDeclaracion(kEmpresa);
    // The three income tax answers S, N, N are the ones followed through the test: shown in the
    // list once an entity exists, and stored in the annex's own columns on accepting.
    rt::CollectionPtr datos = NuevaDeclaracion(Con(kFuera, {{"DECLARACION.IRPF_RN_EDN", "S"},
                                                            {"DECLARACION.IRPF_RN_EDS", "N"},
                                                            {"DECLARACION.IRPF_RN_EOBJ", "N"}}));
    ui::qt::Form& f = Abrir(datos);
    D().ExpectModal("F_ATR_REN", [&](ui::qt::Form& e) {
        D().Settle();
        EXPECT_EQ(e.CaptionText(), "Entidad en régimen de atribución de rentas");
        ui::qt::Control& nif = D().Find(e, "txt", 0);
        D().Type(nif, "1234567");
        D().Focus(D().Find(e, "txt", 2));
        // A number of seven digits is filled with zeros on the left up to nine when the field is
        // left.
        EXPECT_EQ(nif.Text(), "001234567");
        // A stored person: the name and address are the stored ones, the
        // activity code typed stays.
        D().Type(D().Find(e, "txt", 2), "165600");
        nif.Let("Text", std::string());
        D().Type(nif, "B48000004");
        D().Focus(D().Find(e, "txt", 1));
        EXPECT_EQ(Leer(e, "txt", 1, "Text").ToStr(), "NUEVA EMPRESA SL");
        EXPECT_EQ(Leer(e, "txt", 4, "Text").ToStr(), "MAYOR");
        EXPECT_EQ(Leer(e, "txt", 2, "Text").ToStr(), "165600");
        // The address brought in from the stored person can be changed here, and the change goes
        // to PERSONAS: its province becomes BURGOS while the name stays.
        Direccion(e, "BURGOS");
        D().Click(D().Find(e, "cmd", 0));
        EXPECT_FALSE(e.Loaded()) << Cajas();
    });
    D().Click(D().Find(f, "cmd", 3));
    EXPECT_EQ(Fila("SELECT [ENT_NIF], [ENT_EPIGRAFE] FROM [ENT_REG_AT_REN]"), "B48000004|165600");
    EXPECT_EQ(Fila("SELECT [PRO], [NOM] FROM [PERSONAS] WHERE [NIF] = 'B48000004'"),
              "BURGOS|NUEVA EMPRESA SL");
    EXPECT_EQ(Seleccionada(f, "grdEntidades"), "B48000004");
    // With an entity listed, the methods are those of the income tax.
    EXPECT_EQ(Leer(f, "ctlSino", 0, "Text").ToStr(), "S");
    EXPECT_EQ(Leer(f, "ctlSino", 1, "Text").ToStr(), "N");

    // The same entity again: refused, and its person is left as stored.
    dpx::test::Boxes()->Clear();
    D().ExpectModal("F_ATR_REN", [&](ui::qt::Form& e) {
        D().Settle();
        D().Type(D().Find(e, "txt", 2), "165600");
        D().Type(D().Find(e, "txt", 0), "B48000004");
        D().Focus(D().Find(e, "txt", 1));
        // A different province on purpose: had the person been written before the duplicate was
        // noticed, PERSONAS would hold SORIA afterwards.
        Direccion(e, "SORIA");
        D().Click(D().Find(e, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Ya existe en la declaración una entidad con ese NIF.");
        EXPECT_TRUE(e.Loaded());
        D().Click(D().Find(e, "cmd", 1));
    });
    D().Click(D().Find(f, "cmd", 3));
    EXPECT_EQ(Fila("SELECT [PRO] FROM [PERSONAS] WHERE [NIF] = 'B48000004'"), "BURGOS");

    D().Click(D().Find(f, "cmd", 6));
    EXPECT_FALSE(f.Loaded()) << Cajas();
    // Two declarations were made in this test, so the row is picked by declarant. The methods
    // reach the table when the annex is accepted, not when the entity is added.
    EXPECT_EQ(Fila("SELECT [RN_EDN], [RN_EDS], [RN_EOSIM] FROM [DATOS_DEC_BIS] WHERE [NIF] = '12345678Z'"),
              "S|N|N");
}

TEST_F(Anexo4, NewRecordsFollowTheDeclarant) {
    const struct {
        const char* caso;
        std::map<std::string, std::string> valores;
        // Expected state of the two New buttons: a member of an entity may add entities but no
        // activities, and an entity the reverse.
        bool actividad, entidad;
    } casos[] = {
        {"a member of an entity", Con(kFuera, {{"DECLARACION.PF_MIEMBRO", "S"}}), false, true},
        {"an entity", Con(kFuera, kEmpresa), true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both cases store a declaration from scratch, so the declarants and persons of the case
        // before are removed first.
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
        ui::qt::Form& f = Abrir(NuevaDeclaracion(c.valores));
        EXPECT_EQ(Leer(f, "cmd", 0, "Enabled").ToBool(), c.actividad);
        EXPECT_EQ(Leer(f, "cmd", 3, "Enabled").ToBool(), c.entidad);
        D().Click(D().Find(f, "cmd", 7));
    }
}

TEST_F(Anexo4, AnnexFourInBasque) {
    rt::CollectionPtr datos = NuevaDeclaracion(kFuera);
    ui::qt::Form& f = Abrir(datos, "E");
    EXPECT_EQ(f.CaptionText(), "4. eranskina: NQVtik kanpoko jarduera ekonomikoak");
    D().ExpectModal("F_ACT_ECON", [&](ui::qt::Form& a) {
        D().Settle();
        EXPECT_EQ(a.CaptionText(), "NQVtik kanpo egindako jarduera ekonomikoa");
        // The address is enough here, because a first activity takes its code from the
        // declaration.
        Direccion(a, "BURGOS");
        D().Click(D().Find(a, "cmd", 0));
        EXPECT_FALSE(a.Loaded()) << Cajas();
    });
    D().Click(D().Find(f, "cmd", 0));
    D().ExpectModal("F_ATR_REN", [&](ui::qt::Form& e) {
        D().Settle();
        EXPECT_EQ(e.CaptionText(), "Errentak egozteko araubideko erakundea");
        D().Click(D().Find(e, "cmd", 1));
    });
    D().Click(D().Find(f, "cmd", 3));
    D().AnswerBox(rt::vbYes);
    D().Click(D().Find(f, "cmd", 2));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Jarduera ezabatu");
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Hautatutako jarduera ezabatu nahi duzu?");
    EXPECT_EQ(Fila("SELECT COUNT(*) FROM [AE_FUERA_NQV]"), "0");
    D().Click(D().Find(f, "cmd", 7));
}

// ---- The annex list and the summary share the declaration -----------------------------------------

TEST_F(Anexo4, AcceptingTheAnnexKeepsWhatTheSummaryStoredMeanwhile) {
    // Summary, annex list and test work on this one collection, so a value read from it below is
    // what the windows see at that moment.
    rt::CollectionPtr datos = NuevaDeclaracion(kFuera);
    ui::FormRef resumen = ui::CreateForm("F_RES_036");
    resumen->Let("Datos", rt::Variant(rt::ObjectPtr(datos)));
    resumen->Let("strIdioma", std::string("C"));
    resumen->Show(ui::vbModeless);
    ui::qt::Form& r = dynamic_cast<ui::qt::Form&>(*resumen);
    for (int16_t s : {0, 1, 13, 2}) hq::HQ036_MAIN::GrabarDatos(hq::HQ036_MAIN::ClaveDe(datos), s);

    D().Click(D().Find(r, "cmd", 10));
    // The summary opens the annex without blocking, so the test can go back and press the
    // summary's buttons while the annex stays open.
    ui::qt::Form& anexo = D().FindForm("F_ACT_FUERA_LISTA");
    D().ExpectModal("F_ACT_ECON", [&](ui::qt::Form& a) {
        D().Settle();
        Direccion(a, "BURGOS");
        D().Click(D().Find(a, "cmd", 0));
        EXPECT_FALSE(a.Loaded()) << Cajas();
    });
    D().Click(D().Find(anexo, "cmd", 0));

    // A section screen cancelled: the summary reads its declaration again.
    D().ExpectModal("F_OTR_DAT_CEN", [&](ui::qt::Form& otros) {
        D().Settle();
        D().Type(D().Find(otros, "txt", 1), "NO GUARDADA");
        D().Focus(D().Find(otros, "txt", 2));
        // The text is in the shared declaration as soon as the field is left, before any accept;
        // cancelling therefore has to bring the stored value back into it, which the check after
        // the click confirms.
        EXPECT_EQ(Valor(datos, "DECLARACION", "PFTE_VIA"), "NO GUARDADA");
        D().Click(D().Find(otros, "cmd", 1));
    });
    D().Click(D().Find(r, "cmd", 13));
    EXPECT_EQ(Valor(datos, "DECLARACION", "PFTE_VIA"), "");
    D().ExpectModal("F_OBS", [&](ui::qt::Form& obs) {
        D().Type(D().Find(obs, "txt", 0), "GUARDADA ENTRE MEDIAS");
        D().Click(D().Find(obs, "cmd", 0));
    });
    D().Click(D().Find(r, "cmd", 14));
    EXPECT_EQ(Fila("SELECT [OBSERVACIONES] FROM [DATOS_DEC_BIS]"), "GUARDADA ENTRE MEDIAS");

    // Accepting the annex writes to DATOS_DEC_BIS, the table that received the observations while
    // it was open. Storing from values taken when the annex opened would wipe them out.
    D().Click(D().Find(anexo, "cmd", 6));
    // The window the summary opened has closed.
    for (ui::Form* f : ui::Forms()) EXPECT_FALSE(f->Name() == "F_ACT_FUERA_LISTA" && f->Loaded()) << Cajas();
    // The observations survive beside the annex's own answer, which is _ because no entity was
    // entered.
    EXPECT_EQ(Fila("SELECT [OBSERVACIONES], [RN_EDN] FROM [DATOS_DEC_BIS]"), "GUARDADA ENTRE MEDIAS|_");
    // The text typed in the cancelled section must not reach the table through the annex's accept
    // either.
    EXPECT_EQ(Fila("SELECT [PFTE_VIA] FROM [OTR_DAT_CEN]"), "");
}

}  // namespace
}  // namespace escenario
