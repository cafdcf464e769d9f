// The data-entry screens of the other sections and annexes of model 036 on
// the installation's data, driven as the user drives them: observations,
// intra-community operations, other census data, exporters register and
// change of address; the values typed, accept and cancel, the rows read
// back and the boxes shown, in Spanish and once in Basque.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Escenario.h"
#include "rt/msgbox.h"
#include "ui/testing/driver.h"

namespace escenario {
namespace {

using ui::test::D;

// A natural person of the home province starting an activity there.
const std::map<std::string, std::string> kInicio = {{"DECLARACION.INI_DEC", "S"},
                                                     {"DECLARACION.INI_FECHA", "01/03/2004"},
                                                     {"DECLARACION.EPI_COD", "165600"},
                                                     {"DECLARACION.EPI_PAN", "165600"},
                                                     {"DECLARACION.MARCA_NQV", "S"}};

class Entrada : public Entorno {
  protected:
    std::string Dec(const std::string& tabla, const std::string& campos) const {
        return Fila("SELECT " + campos + " FROM [" + tabla + "]");
    }
};

// ---- Observations ------------------------------------------------------------------------

TEST_F(Entrada, ObservationsAreStoredWithTheirLineBreaks) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicio);
    const rt::CollectionPtr grabados = MostrarPantalla("F_OBS", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(f.CaptionText(), "Observaciones");
        EXPECT_EQ(Leer(f, "lbl", 3, "Caption").ToStr(), "Observaciones:");
        ui::qt::Control& texto = D().Find(f, "txt", 0);
        D().Type(texto, "PRIMERA LINEA");
        D().Key(ui::test::Key::Enter);
        D().Type(texto, "SEGUNDA");
        // A pasted line feed is a line break as well.
        D().Paste(texto, "\nTERCERA");
        D().Click(D().Find(f, "cmd", 0));
        EXPECT_FALSE(f.Loaded());
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "[OBSERVACIONES]"), "PRIMERA LINEA\r\nSEGUNDA\r\nTERCERA");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
    // Shown again as stored.
    MostrarPantalla("F_OBS", CargarDeclaracion("12345678Z", "ALTA 2004"), [&](ui::qt::Form& f) {
        EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "PRIMERA LINEA\r\nSEGUNDA\r\nTERCERA");
        D().Click(D().Find(f, "cmd", 1));
    });
}

TEST_F(Entrada, ObservationsCancelledOrEmptyAndTheirLimit) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicio);
    const rt::CollectionPtr cancelados = MostrarPantalla("F_OBS", datos, [&](ui::qt::Form& f) {
        D().Type(D().Find(f, "txt", 0), "NO SE GUARDA");
        D().Click(D().Find(f, "cmd", 1));
    });
    EXPECT_EQ(cancelados, nullptr);
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "[OBSERVACIONES]"), "");
    Fijar(datos, "DECLARACION", "OBSERVACIONES", "");

    const rt::CollectionPtr largos = MostrarPantalla("F_OBS", datos, [&](ui::qt::Form& f) {
        D().Paste(D().Find(f, "txt", 0), std::string(2100, 'A'));
        EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr().size(), 2000u);
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(largos, nullptr) << Cajas();
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "LENGTH([OBSERVACIONES])"), "2000");

    const rt::CollectionPtr vacios = MostrarPantalla("F_OBS", datos, [&](ui::qt::Form& f) {
        D().Find(f, "txt", 0).Let("Text", std::string());
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(vacios, nullptr) << Cajas();
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "[OBSERVACIONES]"), "");
}

TEST_F(Entrada, ObservationsInBasque) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicio);
    MostrarPantalla(
        "F_OBS", datos,
        [&](ui::qt::Form& f) {
            EXPECT_EQ(f.CaptionText(), "Oharrak");
            EXPECT_EQ(Leer(f, "cmd", 0, "Caption").ToStr(), "&Onartu");
            EXPECT_EQ(Leer(f, "lbl", 0, "Caption").ToStr(), "Aitortzailea");
            D().Click(D().Find(f, "cmd", 1));
        },
        "E");
}


// ---- Intra-community operations ---------------------------------------------------------

TEST_F(Entrada, TheRegisterRequestsExcludeEachOtherAndOpenTheDate) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicio);
    MostrarPantalla("F_OP_INTR", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(f.CaptionText(), "Determinadas operaciones intracomunitarias");
        EXPECT_FALSE(Habilitado(f, "txt", 0));
        D().Click(D().Find(f, "chk", 32));
        EXPECT_FALSE(Habilitado(f, "chk", 33));
        EXPECT_TRUE(Habilitado(f, "txt", 0));
        D().Type(D().Find(f, "txt", 0), "010304");
        D().Click(D().Find(f, "chk", 32));
        // Unticked: the date is emptied and closed, the other request open.
        EXPECT_TRUE(Habilitado(f, "chk", 33));
        EXPECT_FALSE(Habilitado(f, "txt", 0));
        EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "");
        D().Click(D().Find(f, "chk", 33));
        EXPECT_FALSE(Habilitado(f, "chk", 32));
        EXPECT_TRUE(Habilitado(f, "txt", 0));
        D().Click(D().Find(f, "cmd", 1));
    });
    EXPECT_EQ(Dec("OPER_INTRA", "[SOL_ALTA_ROI], [SOL_BAJA_ROI], [FECHA_ROI]"), "N|N|");
}

TEST_F(Entrada, TheRegisterRequestNeedsAPastDate) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicio);
    const rt::CollectionPtr grabados = MostrarPantalla("F_OP_INTR", datos, [&](ui::qt::Form& f) {
        D().Click(D().Find(f, "chk", 32));
        D().Click(D().Find(f, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Determinadas operaciones intracomunitarias");
        EXPECT_EQ(dpx::test::Boxes()->Last().style, rt::vbInformation);
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt.rfind("Falta un dato obligatorio", 0), 0u)
            << dpx::test::Boxes()->Last().prompt;
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(f.Get("ActiveControl").As<ui::Control>()->DisplayName(), "txt(0)");
        // A text that cannot be a date is emptied on leaving.
        for (const char* tecleado : {"0103", "01O304"}) {
            SCOPED_TRACE(tecleado);
            D().Type(D().Find(f, "txt", 0), tecleado);
            D().Focus(D().Find(f, "chk", 0));
            EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "");
        }
        D().Type(D().Find(f, "txt", 0), "01/01/2099");
        D().Focus(D().Find(f, "chk", 0));
        D().Click(D().Find(f, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 2u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt.rfind("La fecha no puede ser posterior", 0), 0u)
            << dpx::test::Boxes()->Last().prompt;
        EXPECT_EQ(Dec("OPER_INTRA", "[SOL_ALTA_ROI], [SOL_BAJA_ROI], [FECHA_ROI]"), "N|N|");
        D().Find(f, "txt", 0).Let("Text", std::string());
        D().Type(D().Find(f, "txt", 0), "010304");
        D().Focus(D().Find(f, "chk", 0));
        EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "01-03-2004");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr) << Cajas();
    EXPECT_EQ(Dec("OPER_INTRA", "[SOL_ALTA_ROI], [SOL_BAJA_ROI], [FECHA_ROI]"), "S|N|2004-03-01");
}

TEST_F(Entrada, AStoredLeaveRequestOpensTicked) {
    rt::CollectionPtr datos =
        NuevaDeclaracion(Con(kInicio, {{"DECLARACION.SOL_BAJA_ROI", "S"}, {"DECLARACION.FECHA_ROI", "01/02/2004"}}));
    MostrarPantalla(
        "F_OP_INTR", datos,
        [&](ui::qt::Form& f) {
            EXPECT_EQ(f.CaptionText(), "Erkidego barruko zenbait eragiketa");
            EXPECT_EQ(Leer(f, "chk", 33, "Value").ToInt(), 1);
            EXPECT_FALSE(Habilitado(f, "chk", 32));
            EXPECT_TRUE(Habilitado(f, "txt", 0));
            EXPECT_EQ(Leer(f, "txt", 0, "Text").ToStr(), "01-02-2004");
            D().Click(D().Find(f, "cmd", 1));
        },
        "E");
}

}  // namespace
}  // namespace escenario
