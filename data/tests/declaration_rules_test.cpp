// The installed data set through the declaration rules: the object lists the
// print module reads and the activity codes of the reference database, as
// the programs load them, make a complete declaration of form 036 that
// passes every section check, the completion and the final check.
#include <gtest/gtest.h>

#include "Instalacion.h"
#include "gesval/gesval.h"
#include "gesval_testing/Declaracion.h"
#include "gmi/clsInterfazAlmac.h"
#include "test_support.h"

namespace {

using datatest::BoxesText;
using datatest::Installation;

// The activity-code rows as the main program reads them for the catalogue.
rt::CollectionPtr FilasEpigrafes(gesbd::clsInterfazAlmacDAO36& ref) {
    auto campos = rt::Items({"CODIGO", "EPI_PAN", "TXT_CAS", "TXT_EUS", "TXT_CAS_EXT", "TXT_EUS_EXT",
                             "IVA_SIM", "IVA_AGR", "REN_MOD", "IVA_COM_MIN", "PROPIO", "EXENTO_IVA"});
    auto tablas = rt::Items({"LISTA_EPIGRAFES"});
    auto opciones = rt::Collection::New();
    auto orden = rt::Items({"CODIGO"});
    auto filas = rt::Collection::New();
    EXPECT_TRUE(ref.booRecuperarDatos(campos, tablas, opciones, orden, filas)) << BoxesText();
    return filas;
}

TEST_F(Installation, ACompleteDeclarationOfTheInstalledDataPassesTheRules) {
    const gesval::testing::Hoy hoy(2004, 6, 15);
    gmi::clsInterfazAlmac listas;
    listas.strFicheroObjetos(Path("MODIMP/_OBJ/OBJ_OBJ.TXT"));
    listas.strFicheroPropiedades(Path("MODIMP/_OBJ/OBJ_PRO.TXT"));
    auto gestor = std::make_shared<gobj::clsgestorObjetos>();
    ASSERT_TRUE(gestor->booCargarGestorObjetos(listas)) << BoxesText();
    gesbd::clsInterfazAlmacDAO36 ref;
    ASSERT_TRUE(ref.booConectar(Path("HQ036R04.MDB"), false, true)) << BoxesText();

    gesval::clsGestorValidar036 validador;
    ASSERT_TRUE(validador.booInicializar(gestor, "DECLARANTE", "DECLARACION", "REPRESENTANTE"));
    validador.colTablas(rt::Collection::New());
    ASSERT_TRUE(validador.booAlmacenarEpigrafes(FilasEpigrafes(ref))) << BoxesText();

    const auto declaracion =
        gesval::testing::CargarDeclaracion(*gestor, dpx::test::DataPath("DECLARACION_036.TXT"));
    const auto r = gesval::testing::Comprobar(validador, declaracion);
    EXPECT_EQ(r.errores, std::vector<gesval::testing::Err>{});
    EXPECT_TRUE(r.final.ok);
    EXPECT_EQ(r.final.codigo, -1);
    EXPECT_EQ(r.final.cancelado, -1);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << BoxesText();
}

}  // namespace
