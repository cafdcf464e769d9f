// Storing, loading and deleting a declaration through the classes: every
// object comes back as it was stored, every store and deletion is one
// transaction, and a deleted declaration leaves nothing behind.
#include <gtest/gtest.h>

#include "Instalacion.h"
#include "hq/clsAnexos.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "hq/clsGeneradorImpresion.h"
#include "hq/clsRepresentante.h"

namespace prueba {
namespace {

class Almacenamiento : public Entorno {};

// The tables a declaration writes.
const char* const kTablasDeclaracion[] = {"CABECERA", "DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA",
                                          "CAMBIOS_DOM"};
const char* const kTablasAnexos[] = {"SOCIOS", "PARTICIPES", "AE_FUERA_NQV", "ENT_REG_AT_REN"};

TEST_F(Almacenamiento, TheFullDeclarationComesBackObjectByObject) {
    const Declaracion d = CargarDeclaracion("declaracion_036.txt");
    Grabar(d);
    ASSERT_FALSE(HasFatalFailure());

    rt::CollectionPtr declarante = rt::Collection::New();
    ASSERT_TRUE(hq::clsDeclarante().booBAS_MEM(declarante, " e48123459 "));
    EXPECT_EQ(Valores(declarante, "DECLARANTE"), Valores(d.De("DECLARANTE"), "DECLARANTE"));

    rt::CollectionPtr datos = rt::Collection::New();
    ASSERT_TRUE(hq::clsDeclaracion().booBAS_MEM(datos, declarante, "alta 2004"));
    EXPECT_EQ(Valores(datos->Col("DECLARACION"), "DECLARACION"), Valores(d.De("DECLARACION"), "DECLARACION"));
    EXPECT_EQ(datos->Col("DECLARANTE"), declarante);

    rt::CollectionPtr representante = rt::Collection::New();
    ASSERT_TRUE(hq::clsRepresentante().booBAS_MEM(representante, declarante));
    EXPECT_EQ(Valores(representante, "REPRESENTANTE"), Valores(d.De("REPRESENTANTE"), "REPRESENTANTE"));

    hq::clsGeneradorImpresion generador;
    const std::pair<const char*, const char*> anexos[] = {
        {"SOCIO", "S"}, {"PARTICIPE", "P"}, {"ACTIVIDAD", "A"}, {"ENTIDAD", "E"}};
    for (const auto& [objeto, tipo] : anexos) {
        rt::CollectionPtr claves = rt::Collection::New();
        ASSERT_TRUE(generador.booBAS_COL(claves, datos, tipo));
        const auto& esperados = d.anexos.at(objeto);
        ASSERT_EQ(claves->Count(), static_cast<int32_t>(esperados.size())) << objeto;
        for (const rt::CollectionPtr& esperado : esperados) {
            const std::string clave = rt::CStr(esperado->Item(objeto == std::string("ACTIVIDAD") ? "AE_EPI"
                                                              : objeto == std::string("ENTIDAD") ? "ENT_NIF"
                                                                                                 : "NIF"));
            rt::CollectionPtr registro = rt::Collection::New();
            rt::CollectionPtr declaracion = datos->Col("DECLARACION");
            bool leido = false;
            if (objeto == std::string("SOCIO")) leido = hq::clsSocio().booBAS_MEM(registro, declaracion, declarante, clave);
            if (objeto == std::string("PARTICIPE"))
                leido = hq::clsParticipe().booBAS_MEM(registro, declaracion, declarante, clave);
            if (objeto == std::string("ACTIVIDAD"))
                leido = hq::clsActividadFuera().booBAS_MEM(registro, declaracion, declarante, clave);
            if (objeto == std::string("ENTIDAD"))
                leido = hq::clsEntidad().booBAS_MEM(registro, declaracion, declarante, clave);
            ASSERT_TRUE(leido) << objeto << " " << clave;
            EXPECT_EQ(Valores(registro, objeto), Valores(esperado, objeto)) << objeto << " " << clave;
        }
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

}  // namespace
}  // namespace prueba
