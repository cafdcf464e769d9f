// The activity-code picker on the installation's catalogue: which entries it
// offers, the question of the territory, the free description of other
// activities (typed and pasted), its refusals, and the two models it serves.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/Escenario.h"
#include "FormularioDatos.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace escenario {
namespace {

using ui::test::D;

// INI_DEC and its date mark the start of an activity. Alone they don't bring in the program's own
// entries; the tests that need those add kSolicitud through Con.
const std::map<std::string, std::string> kInicio = {{"DECLARACION.INI_DEC", "S"},
                                                     {"DECLARACION.INI_FECHA", "01/03/2004"}};
const std::map<std::string, std::string> kSolicitud = {{"DECLARACION.SOL_NIF", "S"}};

// The list is read through its ListCount and List properties, from index 0. RTrim drops only the
// padding at the end, so the leading space in " 1  ACTIVIDADES EMPRESARIALES" is still there to
// compare.
std::vector<std::string> Lineas(ui::qt::Form& f, const std::string& lista) {
    std::vector<std::string> lineas;
    ui::qt::Control& c = D().Find(f, lista);
    const int n = c.Get("ListCount").ToLng();
    for (int i = 0; i < n; ++i) lineas.push_back(rt::RTrim(c.Get("List", {int32_t(i)}).ToStr()));
    return lineas;
}

// The descriptions of the code list, joined by "|".
std::string Descripciones(ui::qt::Form& f) {
    std::string descripciones;
    // Mid counts from 1. A line is a code of 6, two spaces, then the description in a column of
    // 70, so "101100  Explotación..." has its description at 9. Trim takes away what pads the
    // column.
    for (const std::string& l : Lineas(f, "lstEpigrafes"))
        descripciones += (descripciones.empty() ? "" : "|") + rt::Trim(rt::Mid(l, 9, 70));
    return descripciones;
}

// The fourth section: its entries, and the program's own ones after them.
const std::string kCuarta =
    "Actividades agrícolas.|Actividades ganaderas dependientes.|Actividades forestales.|"
    "Pesca en aguas continentales.|Pesca marítima.|Producción de mejillón en batea.|Acuicultura.";
// It begins with "|" so that it can be appended to kCuarta directly. Seven entries before it and
// six here give list indexes 0 to 12, with "Otras actividades." at 11, the index the tests below
// select.
const std::string kPropias =
    "|Entidades en constitución.|Comunidades de propietarios.|Entidades sin ánimo de lucro sin actividad "
    "económica.|Entidades de mera tenencia de bienes.|Otras actividades.|Sin actividad económica.";

class Epigrafes : public Entorno {
  protected:
    // The declarations go with their declarants. The tests that build several declarations call
    // this in between, as NuevaDeclaracion would otherwise meet the rows of the case before.
    void Vaciar() const {
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
    }
    // The query has no WHERE, so it means something only while the database holds a single
    // declaration. Columns come joined by "|", and an empty one leaves nothing between its bars:
    // "|||S" is a declaration with no activity whose territory question was answered yes.
    std::string Cabecera() const {
        return Fila("SELECT [EPI_COD], [EPI_PAN], [EPI_DES], [MARCA_NQV] FROM [CABECERA]");
    }
};

TEST_F(Epigrafes, SectionsAndTheLinesOfTheirCodes) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicio);
    MostrarPantalla("F_EPIGRAFES", datos, [&](ui::qt::Form& f) {
        const std::vector<std::string> secciones = Lineas(f, "lstSecciones");
        ASSERT_EQ(secciones.size(), 4u);
        EXPECT_EQ(secciones[0], " 1  ACTIVIDADES EMPRESARIALES");
        EXPECT_EQ(secciones[3], " 4  OTRAS ACTIVIDADES Y SITUACIONES NO INCLUIDAS EN LAS TARIFAS DEL IAE");
        // The first section is shown: code, the long description in a column
        // of 70, the modules and the simplified-regime marks in columns of 5.
        const std::vector<std::string> codigos = Lineas(f, "lstEpigrafes");
        ASSERT_GE(codigos.size(), 2u);
        const std::string descripcion = "Explotación intensiva de ganado bovino de leche.";
        // The marks are "  X  " twice, each X in the middle of its 5 columns. Lineas has cut the
        // spaces after the last one, which leaves "  X    X".
        EXPECT_EQ(codigos[1], "101100  " + descripcion + rt::Space(70 - rt::Len(descripcion)) + "  X    X");
        D().Click(D().Find(f, "cmd", 1));
    });
    // Opening the picker, reading its lists and cancelling must not raise a message.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
}

TEST_F(Epigrafes, TheProgramsOwnEntriesAreOfferedToSomeCausesOnly) {
    // The first and third cases differ only in SOL_NIF, so it is the NIF request that brings in
    // the six extra entries, not the start of the activity.
    const struct {
        const char* caso;
        std::map<std::string, std::string> valores;
        std::string cuarta;
    } casos[] = {
        {"starting an activity", kInicio, kCuarta},
        {"ceasing only", {{"DECLARACION.CESE_ACT", "S"}}, kCuarta},
        {"requesting a NIF", Con(kInicio, kSolicitud), kCuarta + kPropias},
        {"a change of the fiscal address", {{"DECLARACION.MOD_DOM_FISCAL", "S"}}, kCuarta + kPropias},
        {"model 037", {{"DECLARACION.MODELO", "037"}, {"DECLARACION.MOD_DATOS", "S"}}, kCuarta + kPropias},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Vaciar();
        rt::CollectionPtr datos = NuevaDeclaracion(c.valores);
        MostrarPantalla("F_EPIGRAFES", datos, [&](ui::qt::Form& f) {
            // Indexes are zero-based: 3 is the fourth section.
            D().Select(D().Find(f, "lstSecciones"), 3);
            EXPECT_EQ(Descripciones(f), c.cuarta);
            D().Click(D().Find(f, "cmd", 1));
        });
    }
}

TEST_F(Epigrafes, TheTerritoryQuestionAndWhatIsStored) {
    // The question starts as "_" while unanswered. A domicile in another province fixes it at "S"
    // and disables it. When only ceasing it is hidden, and the accept goes through with the "_"
    // stored as "N".
    const struct {
        const char* caso;
        std::map<std::string, std::string> valores;
        bool visible;
        std::string respuesta;
        bool habilitada;
        std::string contestar;  // the user's answer before accepting, "" none
        std::string guardado;   // MARCA_NQV stored
    } casos[] = {
        {"home province, unanswered", kInicio, true, "_", true, "N", "N"},
        {"home province, answered", Con(kInicio, {{"DECLARACION.MARCA_NQV", "S"}}), true, "S", true, "", "S"},
        {"domiciled outside", Con(kInicio, {{"DECLARANTE.PRO", "BIZKAIA"}}), true, "S", false, "", "S"},
        {"changing data", {{"DECLARACION.MOD_DATOS", "S"}}, true, "_", true, "S", "S"},
        {"ceasing only", {{"DECLARACION.CESE_ACT", "S"}}, false, "_", true, "", "N"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Vaciar();
        rt::CollectionPtr datos = NuevaDeclaracion(c.valores);
        const rt::CollectionPtr grabados = MostrarPantalla("F_EPIGRAFES", datos, [&](ui::qt::Form& f) {
            EXPECT_EQ(Leer(f, "ctlSino", 0, "Visible").ToBool(), c.visible);
            EXPECT_EQ(Leer(f, "lbl", 0, "Visible").ToBool(), c.visible);
            EXPECT_EQ(Leer(f, "ctlSino", 0, "Text").ToStr(), c.respuesta);
            EXPECT_EQ(Leer(f, "ctlSino", 0, "Enabled").ToBool(), c.habilitada);
            // Entry 1 is code 101100. With an activity chosen, the territory question is the only
            // thing left that can refuse the accept.
            D().Select(D().Find(f, "lstEpigrafes"), 1);
            // Being unanswered is not enough to be refused: the ceasing case also holds "_", but
            // its question is hidden and its accept must succeed.
            if (c.respuesta == "_" && c.visible) {
                // Unanswered, the accept is refused.
                D().Click(D().Find(f, "cmd", 0));
                ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
                EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
                          "Debe indicar si ejerce la actividad en el territorio histórico de Arnelia.");
                EXPECT_EQ(dpx::test::Boxes()->Last().title, "Actividades");
                // Two of the cases pass through here and both expect a count of exactly 1, so the
                // box of the earlier one must not remain.
                dpx::test::Boxes()->Clear();
            }
            if (!c.contestar.empty()) Contestar(f, 0, c.contestar);
            D().Click(D().Find(f, "cmd", 0));
        });
        ASSERT_NE(grabados, nullptr) << Cajas();
        // For a catalogue entry the code and the screen code are the same. The description stored
        // is a short one in capitals, not the long text shown in the list.
        EXPECT_EQ(Cabecera(), "101100|101100|EXPL. INTENSIVA BOVINO DE LECHE|" + c.guardado);
    }
}

TEST_F(Epigrafes, OtherActivitiesAreDescribedFreely) {
    // SOL_NIF makes the program's own entries available, and the territory question is answered
    // beforehand so that only the missing description can refuse the accept.
    rt::CollectionPtr datos = NuevaDeclaracion(Con(kInicio, Con(kSolicitud, {{"DECLARACION.MARCA_NQV", "S"}})));
    const rt::CollectionPtr grabados = MostrarPantalla("F_EPIGRAFES", datos, [&](ui::qt::Form& f) {
        ui::qt::Control& libre = D().Find(f, "txt", 0);
        EXPECT_FALSE(libre.Visible());
        D().Select(D().Find(f, "lstSecciones"), 3);
        EXPECT_TRUE(libre.Visible());
        EXPECT_FALSE(libre.Enabled());
        ui::qt::Control& codigos = D().Find(f, "lstEpigrafes");
        // Other activities, the second-to-last entry, takes a description.
        D().Select(codigos, 11);
        EXPECT_TRUE(libre.Enabled());
        D().Click(D().Find(f, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Debe escribir la descripción de la actividad.");
        dpx::test::Boxes()->Clear();

        // Letters become capitals, Ñ, spaces and commas stay, and é, quotes, bars, angle and
        // square brackets are dropped. In the pasted text "ñu é" loses only its last letter, so
        // the space before it stays at the end: "ÑU ".
        const struct {
            const char* como;
            const char* texto;
            const char* queda;
        } casos[] = {
            {"typed", "a<b", "AB"},
            {"typed", "ñ", "Ñ"},
            {"typed", "é'\"|[x]", "X"},
            {"pasted", "taller <de> motos, ñu é", "TALLER DE MOTOS, ÑU "},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.como) + " " + c.texto);
            // Without emptying the box, the text of a case would be added to what the previous one
            // left.
            libre.Let("Text", std::string());
            // Converted to std::string because == on two const char* would compare addresses, not
            // text.
            if (std::string(c.como) == "typed")
                D().Type(libre, c.texto);
            else
                D().Paste(libre, c.texto);
            EXPECT_EQ(libre.Text(), c.queda);
        }
        // Another entry clears it and closes it.
        D().Select(codigos, 0);
        EXPECT_EQ(libre.Text(), "");
        EXPECT_FALSE(libre.Enabled());
        // Selecting entry 0 disabled the box, so entry 11 has to be chosen again before typing.
        D().Select(codigos, 11);
        D().Type(libre, "taller de motos");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    // Here the two codes differ: 490000 is stored as the activity and 000000 as its screen code,
    // with the user's own text as the description.
    EXPECT_EQ(Cabecera(), "490000|000000|TALLER DE MOTOS|S");

    // Opened again, it shows the stored activity and its description.
    MostrarPantalla("F_EPIGRAFES", CargarDeclaracion("12345678Z", "ALTA 2004"), [&](ui::qt::Form& f) {
        EXPECT_EQ(Leer(f, "lstSecciones", -1, "ListIndex").ToLng(), 3);
        EXPECT_EQ(Leer(f, "lstEpigrafes", -1, "ListIndex").ToLng(), 11);
        EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "TALLER DE MOTOS");
        D().Click(D().Find(f, "cmd", 1));
    });
}

TEST_F(Epigrafes, AStoredDescriptionIsShownAndStoredAsItIs) {
    rt::CollectionPtr datos =
        NuevaDeclaracion(Con(kInicio, Con(kSolicitud, {{"DECLARACION.MARCA_NQV", "S"},
                                                       {"DECLARACION.EPI_COD", "490000"},
                                                       {"DECLARACION.EPI_DES", "Reparación de calzado"}})));
    const rt::CollectionPtr grabados = MostrarPantalla("F_EPIGRAFES", datos, [&](ui::qt::Form& f) {
        // Lower case and the accent survive: the filter acts on what is typed or pasted, not on a
        // description loaded from the declaration, and accepting does not rewrite it either.
        EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "Reparación de calzado");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    EXPECT_EQ(Cabecera(), "490000|000000|Reparación de calzado|S");

    // What the user adds to it is filtered, the stored part stays.
    MostrarPantalla("F_EPIGRAFES", CargarDeclaracion("12345678Z", "ALTA 2004"), [&](ui::qt::Form& f) {
        ui::qt::Control& libre = D().Find(f, "txt", 0);
        D().Focus(libre);
        // The caret goes to the end first, so that the paste adds to the stored text.
        D().Key(ui::test::Key::End);
        D().Paste(libre, " y <bolsos> é");
        EXPECT_EQ(libre.Text(), "Reparación de calzado Y BOLSOS ");
        D().Click(D().Find(f, "cmd", 0));
    });
    // The screen showed a space after BOLSOS, left by the dropped é. The description read back
    // from the database ends without it.
    EXPECT_EQ(Cabecera(), "490000|000000|Reparación de calzado Y BOLSOS|S");
}

TEST_F(Epigrafes, RefusalsOfTheAccept) {
    {
        SCOPED_TRACE("a professional activity for a company");
        // The territory question is not answered in this data either, yet a single box is
        // expected, about the section: the accept stops at its first refusal.
        rt::CollectionPtr datos =
            NuevaDeclaracion(Con(kInicio, {{"DECLARANTE.NIF", "B48000004"}, {"DECLARANTE.NOM", "NUEVA EMPRESA SL"}}));
        MostrarPantalla("F_EPIGRAFES", datos, [&](ui::qt::Form& f) {
            D().Select(D().Find(f, "lstSecciones"), 1);
            D().Select(D().Find(f, "lstEpigrafes"), 1);
            D().Click(D().Find(f, "cmd", 0));
            ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
            EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
                      "Las actividades profesionales de la sección 2 sólo pueden declararlas las personas físicas.");
            EXPECT_EQ(dpx::test::Boxes()->Last().title, "Secciones");
            // A refused accept leaves the dialog open, so it must be cancelled for the modal call
            // to return.
            D().Click(D().Find(f, "cmd", 1));
        });
    }
    Vaciar();
    dpx::test::Boxes()->Clear();
    {
        SCOPED_TRACE("no code chosen");
        // The territory is answered here, which leaves the missing code as the only reason to
        // refuse.
        rt::CollectionPtr datos = NuevaDeclaracion(Con(kInicio, {{"DECLARACION.MARCA_NQV", "S"}}));
        MostrarPantalla("F_EPIGRAFES", datos, [&](ui::qt::Form& f) {
            D().Click(D().Find(f, "cmd", 0));
            ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
            EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Debe seleccionar una sección y un epígrafe.");
            D().Click(D().Find(f, "cmd", 1));
        });
        EXPECT_EQ(Cabecera(), "|||S");
    }
}

TEST_F(Epigrafes, AStoredCodeTheFilterHidesOpensWithoutSelection) {
    // Without SOL_NIF the program's own entries are not offered. The section of the stored code is
    // still found and selected, but its list has no line for the code, hence -1.
    rt::CollectionPtr datos = NuevaDeclaracion(Con(kInicio, {{"DECLARACION.EPI_COD", "421000"}}));
    MostrarPantalla("F_EPIGRAFES", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(Leer(f, "lstSecciones", -1, "ListIndex").ToLng(), 3);
        EXPECT_EQ(Leer(f, "lstEpigrafes", -1, "ListIndex").ToLng(), -1);
        D().Click(D().Find(f, "cmd", 1));
    });
}

// The picker is driven as a caller would: fill Datos and the language, show it, then read the
// choice from its properties. Nothing is written to the declaration or to the database.
TEST_F(Epigrafes, ForModel037ItOnlyAnswers) {
    rt::CollectionPtr datos = NuevaDeclaracion({{"DECLARACION.MODELO", "037"}, {"DECLARACION.MOD_DATOS", "S"}});
    ui::FormRef pantalla = ui::CreateForm("F_EPIGRAFES");
    // The script has to be registered before Show, which does not return until the modal dialog is
    // closed.
    D().ExpectModal("F_EPIGRAFES", [&](ui::qt::Form& f) {
        // MOD_DATOS makes the question visible in the model 036 case above; for model 037 it stays
        // hidden, and so does the free description in the fourth section.
        EXPECT_FALSE(Leer(f, "ctlSino", 0, "Visible").ToBool());
        D().Select(D().Find(f, "lstSecciones"), 3);
        EXPECT_FALSE(Leer(f, "txt", 0, "Visible").ToBool());
        D().Select(D().Find(f, "lstSecciones"), 0);
        D().Select(D().Find(f, "lstEpigrafes"), 1);
        D().Click(D().Find(f, "cmd", 0));
    });
    pantalla->Get("Datos").Col()->Add(datos->Item("DECLARANTE"), "DECLARANTE");
    pantalla->Get("Datos").Col()->Add(datos->Item("DECLARACION"), "DECLARACION");
    pantalla->Let("strIdioma", std::string("E"));
    pantalla->Show(ui::vbModal);
    EXPECT_TRUE(pantalla->Get("booAceptar").ToBool());
    EXPECT_EQ(pantalla->Get("lngEpigrafe").ToLng(), 101100);
    // Language "E" gives the Basque description of the entry that is stored in Spanish as "EXPL.
    // INTENSIVA BOVINO DE LECHE".
    EXPECT_EQ(pantalla->Get("strEpigrafe").ToStr(), "ESNE-BEHIEN USTIAPEN INTENTSIBOA");
    EXPECT_EQ(pantalla->Get("strEpiPan").ToStr(), "101100");
    // A null result means that the dialog stored nothing, although booAceptar is true.
    EXPECT_EQ(hq::FormularioDatos::DatosGrabados(*pantalla), nullptr);
    EXPECT_EQ(Valor(datos, "DECLARACION", "EPI_COD"), "0");
    EXPECT_EQ(Cabecera(), "|||_");
}

}  // namespace
}  // namespace escenario
