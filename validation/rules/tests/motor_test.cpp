// The rule engine: error records, the mandatory-field rule, the relation
// table rules, table selection, the box tests and the code-list look-ups.
#include <gtest/gtest.h>

#include "Entorno.h"
#include "class_table.h"
#include "rt/object.h"
#include "test_support.h"

using prueba::Err;
using prueba::Errores;
using prueba::Fijar;

namespace {

TEST(Motor, TheLibraryRegistersItsClasses) {
    dpx::test::ExpectClassTable(
        "QJ03604_GESVAL",
        {{"clsGestorValidar036"}, {"clsGestorValidar037"}, {"clsEpigrafes"}, {"clsGestorErrores"}});
}

TEST(Motor, ANewValidatorHoldsEmptyCollectionsAndAnEmptyManager) {
    gesval::clsGestorValidar036 v;
    ASSERT_TRUE(v.colTablas());
    EXPECT_EQ(v.colTablas()->Count(), 0);
    ASSERT_TRUE(v.goGestorObjetos());
    EXPECT_EQ(v.goGestorObjetos()->Objetos()->Count(), 0);
    EXPECT_EQ(v.strOBJ_DECLARANTE(), "");
}

TEST(Motor, InitialisingSharesTheManagerAndKeepsTheNames) {
    gesval::clsGestorValidar036 v;
    auto gestor = prueba::Gestor();
    ASSERT_TRUE(v.booInicializar(gestor, "DECLARANTE", "DECLARACION", "REPRESENTANTE"));
    EXPECT_EQ(v.goGestorObjetos().get(), gestor.get());
    EXPECT_EQ(v.strOBJ_DECLARANTE(), "DECLARANTE");
    EXPECT_EQ(v.strOBJ_DECLARACION(), "DECLARACION");
    EXPECT_EQ(v.strOBJ_REPRESENTANTE(), "REPRESENTANTE");
    gesval::clsGestorValidar037 v37;
    ASSERT_TRUE(v37.booInicializar(gestor, "DECLARANTE", "DECLARACION"));
    EXPECT_EQ(v37.goGestorObjetos().get(), gestor.get());
}

// The mandatory-field rule reports only the first missing property in
// definition order, and a property with a modality only for its model.
TEST(Motor, MandatoryPropertiesByDefinitionOrderAndModality) {
    auto v = prueba::Validador037();
    struct Caso {
        const char* epiCod;
        const char* epiPan;
        const char* iniFecha;
        std::vector<Err> esperados;
    } casos[] = {
        // EPI_COD (no modality) comes before EPI_PAN (modality 6) and INI_FECHA (7).
        {"0", "", "", {{1, "DECLARACION", "EPI_COD", ""}}},
        // For model 037 a property of form 036 does not count; one of 037 does.
        {"501100", "", "", {{1, "DECLARACION", "INI_FECHA", ""}}},
        {"501100", "", "01/03/2004", {}},
    };
    prueba::Hoy hoy(2004, 6, 15);
    for (const auto& c : casos) {
        auto decl = prueba::Nueva("DECLARACION");
        Fijar(decl, "DECLARACION",
              {{"EPI_COD", c.epiCod},
               {"EPI_PAN", c.epiPan},
               {"INI_FECHA", c.iniFecha},
               {"MOD_DATOS", "S"},
               {"IRPF_EDMS_OPC", "S"},
               {"IVA_RG", "S"},
               {"IVA_REQ", "N"},
               {"IVA_AGP", "N"},
               {"IVA_RS", "N"},
               {"IVA_OP_ND", "N"}});
        auto errores = rt::Collection::New();
        EXPECT_EQ(v->booValidarDeclaracion037(decl, errores), c.esperados.empty()) << c.epiCod << c.iniFecha;
        EXPECT_EQ(Errores(errores), c.esperados) << c.epiCod << c.iniFecha;
    }
    // Model 036: EPI_PAN (modality 6) counts, INI_FECHA (7) does not.
    auto v36 = prueba::Validador036();
    auto decl = prueba::Nueva("DECLARACION");
    Fijar(decl, "DECLARACION", {{"EPI_COD", "501100"}, {"INI_DEC", "S"}, {"INI_FECHA", "01/03/2004"}});
    auto errores = rt::Collection::New();
    EXPECT_FALSE(v36->booValidarCausas(decl, nullptr, errores));
    EXPECT_EQ(Errores(errores), (std::vector<Err>{{1, "DECLARACION", "EPI_PAN", ""}}));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// The table rules run in the 037 declaration check: every incompatible pair
// from each side, every required box not answered "S".
TEST(Motor, IncompatibleAndRequiredBoxesFromTheRelationTables) {
    prueba::Hoy hoy(2004, 6, 15);
    auto v = prueba::Validador037();
    v->colTablas()->Add(prueba::TablaRelacion({{"IVA_RG", {"IVA_RS"}}, {"IVA_RS", {"IVA_RG"}}}), "KTI_037");
    v->colTablas()->Add(prueba::TablaRelacion({{"IVA_REQ", {"IVA_RG", "IVA_OP_ND"}}}), "KTO_037");
    ASSERT_TRUE(v->booEstablecerTablas("KTI_037", "KTO_037"));
    struct Caso {
        const char *rg, *rs, *req, *opNd;
        std::vector<Err> esperados;
    } casos[] = {
        {"S",
         "S",
         "N",
         "N",
         {{10, "DECLARACION", "IVA_RG", "IVA_RS"}, {10, "DECLARACION", "IVA_RS", "IVA_RG"}}},
        {"S", "N", "N", "N", {}},
        {"S", "_", "N", "N", {{21, "DECLARACION", "", ""}}},
        // A required box "N" or "_" is reported; "S" is not. The first
        // failing table rule stops the rules after it.
        {"N",
         "N",
         "S",
         "N",
         {{11, "DECLARACION", "IVA_REQ", "IVA_RG"}, {11, "DECLARACION", "IVA_REQ", "IVA_OP_ND"}}},
        {"S", "N", "S", "_", {{11, "DECLARACION", "IVA_REQ", "IVA_OP_ND"}}},
    };
    for (const auto& c : casos) {
        auto decl = prueba::Nueva("DECLARACION");
        // Retail trade, so IVA_REQ "S" is allowed by the VAT rules.
        Fijar(decl, "DECLARACION",
              {{"EPI_COD", "301100"},
               {"INI_FECHA", "01/03/2004"},
               {"MOD_DATOS", "S"},
               {"IRPF_EDMS_OPC", "S"},
               {"IVA_RG", c.rg},
               {"IVA_RS", c.rs},
               {"IVA_REQ", c.req},
               {"IVA_OP_ND", c.opNd},
               {"IVA_AGP", "N"}});
        auto errores = rt::Collection::New();
        v->booValidarDeclaracion037(decl, errores);
        EXPECT_EQ(Errores(errores), c.esperados) << c.rg << c.rs << c.req << c.opNd;
    }
}

TEST(Motor, SelectingTablesWithAMissingKey) {
    prueba::Hoy hoy(2004, 6, 15);
    auto v = prueba::Validador037();
    v->colTablas()->Add(prueba::TablaRelacion({{"IVA_RG", {"IVA_RS"}}}), "KTI_037");
    v->colTablas()->Add(prueba::TablaRelacion({{"IVA_REQ", {"IVA_RG"}}}), "KTO_037");
    ASSERT_TRUE(v->booEstablecerTablas("KTI_037", "KTO_037"));
    // An unknown incompatibility key: a box, no incompatibility table, the
    // obligation table still selected.
    EXPECT_FALSE(v->booEstablecerTablas("KTI_999", "KTO_037"));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Establecer Tablas Validaciones");
    auto decl = prueba::Nueva("DECLARACION");
    Fijar(decl, "DECLARACION",
          {{"EPI_COD", "301100"},
           {"INI_FECHA", "01/03/2004"},
           {"MOD_DATOS", "S"},
           {"IRPF_EDMS_OPC", "S"},
           {"IVA_RG", "S"},
           {"IVA_RS", "S"},
           {"IVA_REQ", "S"},
           {"IVA_OP_ND", "N"},
           {"IVA_AGP", "N"}});
    auto errores = rt::Collection::New();
    // No error 10; the simplified-regime box of a retail activity is fine.
    v->booValidarDeclaracion037(decl, errores);
    EXPECT_EQ(Errores(errores), std::vector<Err>{});
    Fijar(decl, "DECLARACION", "IVA_RG", "N");
    errores = rt::Collection::New();
    v->booValidarDeclaracion037(decl, errores);
    EXPECT_EQ(Errores(errores), (std::vector<Err>{{11, "DECLARACION", "IVA_REQ", "IVA_RG"}}));
}

TEST(Motor, BoxTestsCompareTheStoredTextExactly) {
    auto v = prueba::Validador036();
    auto decl = prueba::Nueva("DECLARACION");
    struct Caso {
        const char* valor;
        bool si, no, sinContestar;
    } casos[] = {{"S", true, false, false},  {"N", false, true, false}, {"_", false, false, true},
                 {"s", false, false, false}, {"", false, false, false}, {" S", false, false, false}};
    for (const auto& c : casos) {
        Fijar(decl, "DECLARACION", "INI_DEC", c.valor);
        EXPECT_EQ(v->booCasillaAfirmativa("INI_DEC", decl), c.si) << c.valor;
        EXPECT_EQ(v->booCasillaNegativa("INI_DEC", decl), c.no) << c.valor;
        EXPECT_EQ(v->booCasillaSinContestar("INI_DEC", decl), c.sinContestar) << c.valor;
    }
    for (auto [valor, vacio] :
         std::vector<std::pair<const char*, bool>>{{"", true}, {"   ", true}, {" x ", false}}) {
        Fijar(decl, "DECLARACION", "CESE_CAUSA", valor);
        EXPECT_EQ(v->booCampoVacio("CESE_CAUSA", decl), vacio) << "'" << valor << "'";
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    // A property the object does not have cannot be read: the manager says
    // so, the boxes are False and the field empty.
    EXPECT_FALSE(v->booCasillaAfirmativa("NO_EXISTE", decl));
    EXPECT_TRUE(v->booCampoVacio("NO_EXISTE", decl));
    EXPECT_GT(dpx::test::Boxes()->Count(), 0u);
}

rt::CollectionPtr Lista(std::initializer_list<std::tuple<int, const char*, const char*>> entradas) {
    auto lista = rt::Collection::New();
    for (const auto& [codigo, cas, eus] : entradas) {
        auto e = rt::Collection::New();
        e->Add(int32_t(codigo), "CODIGO");
        e->Add(std::string(cas), "DES_CAS");
        e->Add(std::string(eus), "DES_EUS");
        lista->Add(e, "K_" + std::to_string(codigo));
    }
    return lista;
}

TEST(Motor, StreetTypesProvincesAndCountries) {
    auto v = prueba::Validador036();
    auto siglas = rt::Collection::New();
    auto cl = rt::Collection::New();
    cl->Add(std::string("CL"), "CODIGO");
    cl->Add(std::string("CALLE"), "DES_CAS");
    siglas->Add(cl, "K_CL");
    auto sinDescripcion = rt::Collection::New();
    sinDescripcion->Add(std::string("AV"), "CODIGO");
    siglas->Add(sinDescripcion, "K_AV");
    EXPECT_TRUE(v->booValidarSiglas(siglas, "CL"));
    EXPECT_TRUE(v->booValidarSiglas(siglas, "cl"));
    EXPECT_FALSE(v->booValidarSiglas(siglas, "AV"));
    EXPECT_FALSE(v->booValidarSiglas(siglas, "PZ"));

    auto provincias = Lista({{1, "ALAVA", "ARABA"}, {2, "ARNELA", "ARNELIA"}, {3, "BURGOS", "BURGOS"}});
    bool correcta = true;
    int32_t codigo = -1;
    EXPECT_TRUE(v->booValidarProvincia(provincias, "ARNELIA", correcta, "E", codigo));
    EXPECT_TRUE(correcta);
    EXPECT_EQ(codigo, 2);
    codigo = -1;
    EXPECT_TRUE(v->booValidarProvincia(provincias, "ARNELIA", correcta, "C", codigo));
    EXPECT_FALSE(correcta);
    EXPECT_EQ(codigo, -1);
    EXPECT_FALSE(v->booValidarProvincia(provincias, "ALAVA", correcta, "X", codigo));
    // Codes that do not run 1, 2, 3 ... break the walk.
    EXPECT_FALSE(v->booValidarProvincia(Lista({{1, "A", "A"}, {5, "B", "B"}}), "B", correcta, "C", codigo));

    auto paises =
        Lista({{10, "ALEMANIA", "ALEMANIA"}, {4, "FRANCIA", "FRANTZIA"}, {7, "FRANCONIA", "FRANKONIA"}});
    EXPECT_TRUE(v->booValidarPais(paises, "FRA", correcta, "C", codigo));
    EXPECT_TRUE(correcta);
    EXPECT_EQ(codigo, 4);
    EXPECT_TRUE(v->booValidarPais(paises, "", correcta, "C", codigo));
    EXPECT_EQ(codigo, 10);
    EXPECT_TRUE(v->booValidarPais(paises, "ITALIA", correcta, "C", codigo));
    EXPECT_FALSE(correcta);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(Motor, NifCheck) {
    auto v = prueba::Validador036();
    EXPECT_TRUE(v->booNIFCorrecto("12345678Z"));
    EXPECT_TRUE(v->booNIFCorrecto("B12345674"));
    EXPECT_FALSE(v->booNIFCorrecto("12345678A"));
    EXPECT_FALSE(v->booNIFCorrecto(""));
}

}  // namespace
