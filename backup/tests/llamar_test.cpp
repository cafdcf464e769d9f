// The preview launcher: its query names and a window that cannot be shown.
#include <gtest/gtest.h>

#include "ServiciosGuionados.h"
#include "gescs/ClsLLamarInforme.h"
#include "test_support.h"

namespace {

TEST(ClsLLamarInforme, UnaConsultaRepetidaSeRechaza) {
    gescstest::Guion guion;
    gescstest::ServiciosGuionados servicios(guion);
    gescs::ClsLLamarInforme informe;
    EXPECT_TRUE(informe.booAgregarConsultas("RESUMEN_DECLARANTES"));
    // The names differ only in case, so the duplicate check must ignore case for this second call
    // to be refused.
    EXPECT_FALSE(informe.booAgregarConsultas("resumen_declarantes"));
    // Exactly one box means the first, accepted name showed none and only the refusal did.
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Agregar Consultas");
    informe.MostrarFormularioInforme();
    ASSERT_EQ(guion.informes.size(), 1u);
    // The preview receives the first spelling once; the refused name left no trace in the list.
    EXPECT_EQ(guion.informes[0].consultas, (std::vector<std::string>{"RESUMEN_DECLARANTES"}));
    EXPECT_TRUE(informe.booAceptar);
}

TEST(ClsLLamarInforme, SinVentanaLaRespuestaEsNo) {
    // With empty services there is nothing to show the preview with, so the launcher must report
    // it in a box and leave the answer at no.
    gescs::EstablecerServiciosCopia({});
    gescs::ClsLLamarInforme informe;
    informe.MostrarFormularioInforme();
    EXPECT_FALSE(informe.booAceptar);
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Mostrar Formulario Imforme");
}

}  // namespace
