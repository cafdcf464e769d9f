// The final check before printing, the completion of the unanswered
// questions, the emptying of a section, and a whole declaration.
#include <gtest/gtest.h>

#include <optional>

#include "Entorno.h"
#include "test_support.h"

using prueba::Err;
using prueba::Errores;
using prueba::Fijar;

namespace {

using Valores = std::vector<std::pair<const char*, const char*>>;

using gesval::testing::Definitiva;
using gesval::testing::Final;

rt::CollectionPtr Registros(const char* objeto,
                            std::initializer_list<std::pair<const char*, const char*>> cuotas) {
    auto lista = rt::Collection::New();
    for (const auto& [cuota, ejerce] : cuotas) {
        auto r = prueba::Nueva(objeto);
        Fijar(r, objeto, "CUOTA_PAR", cuota);
        if (std::string(objeto) == "PARTICIPE") Fijar(r, objeto, "EJER_EFEC", ejerce);
        lista->Add(r);
    }
    return lista;
}

// A declaration with every cause "N" but the ones given, of the declarant given.
prueba::Declaracion Declaracion(const char* nif, const char* provincia, const Valores& valores,
                                const Valores& declarante = {}) {
    auto d = prueba::NuevaDeclaracion();
    Fijar(d.declarante, "DECLARANTE", {{"NIF", nif}, {"PRO", provincia}, {"RES_ESP", "S"}});
    for (const auto& [p, valor] : declarante) Fijar(d.declarante, "DECLARANTE", p, valor);
    for (const char* causa : {"INI_DEC", "INI_ADQ_BIE", "SOL_NIF", "MOD_DATOS", "MOD_SOL_ALT_BAJ"})
        Fijar(d.declaracion, "DECLARACION", causa, "N");
    Fijar(d.declaracion, "DECLARACION", "EPI_COD", "501100");
    for (const auto& [p, valor] : valores) Fijar(d.declaracion, "DECLARACION", p, valor);
    return d;
}

TEST(Definitiva, SectionsThatDoNotApplyButHoldData) {
    auto v = prueba::Validador036();
    struct Caso {
        const char* nombre;
        const char *nif, *provincia;
        Valores valores;
        int16_t codigo, cancelado;
    } casos[] = {
        {"nothing", "12345678Z", "BURGOS", {}, -1, -1},
        // Income tax does not apply outside the province; one box is data.
        {"income tax", "12345678Z", "BURGOS", {{"INI_DEC", "S"}, {"IRPF_OBL_PF", "N"}}, 16, 1},
        {"income tax, a box answered yes",
         "12345678Z",
         "BURGOS",
         {{"IRPF_EDMS_OPC", "S"}, {"IVA_RG", "S"}},
         16,
         1},
        {"VAT", "12345678Z", "BURGOS", {{"IVA_RG", "N"}}, 17, 2},
        {"VAT percentage", "12345678Z", "BURGOS", {{"IVA_PORC_PROV_DED", "0.01"}}, 17, 2},
        {"VAT date", "12345678Z", "BURGOS", {{"IVA_FECHA_INI_ES", "1/1/2004"}}, 17, 2},
        {"VAT prorrata tick", "12345678Z", "BURGOS", {{"IVA_OPC_PROR", "X"}}, 17, 2},
        {"corporate tax", "12345678Z", "BURGOS", {{"SOC_RG_EP", "S"}}, 18, 3},
        {"withholdings", "12345678Z", "BURGOS", {{"RIC_RAR", "N"}}, 19, 4},
        {"other taxes", "12345678Z", "BURGOS", {{"OI_IC", "N"}}, 20, 5},
        // The sections are examined in order.
        {"income tax before VAT", "12345678Z", "BURGOS", {{"IRPF_OBL_PF", "N"}, {"IVA_RG", "N"}}, 16, 1},
        {"VAT before the annexes", "12345678Z", "BURGOS", {{"IVA_RG", "N"}, {"MOD_DOM_FISCAL", "S"}}, 17, 2},
        // Annex marks.
        {"exporters register", "12345678Z", "BURGOS", {{"MOD_SOL_ALT_BAJ", "S"}}, 9, -1},
        {"outside activities", "12345678Z", "BURGOS", {{"MOD_DATOS", "S"}, {"MARCA_NQV", "N"}}, 10, -1},
        {"intra-community", "12345678Z", "BURGOS", {{"MOD_DET_OPER_INTRA", "S"}}, 11, -1},
        {"fiscal address", "12345678Z", "BURGOS", {{"MOD_DOM_FISCAL", "S"}}, 12, -1},
        {"registered office",
         "12345678Z",
         "BURGOS",
         {{"MOD_DOM_FISCAL", "N"}, {"MARCA_DOM_SOC", "S"}},
         12,
         -1},
        {"annex present", "12345678Z", "BURGOS", {{"MOD_DOM_FISCAL", "S"}, {"ANEXO_6", "X"}}, -1, -1},
    };
    for (const auto& c : casos) {
        auto d = Declaracion(c.nif, c.provincia, c.valores);
        const Final f = Definitiva(*v, d, rt::Collection::New(), rt::Collection::New());
        EXPECT_EQ(f.ok, c.codigo < 0) << c.nombre;
        EXPECT_EQ(f.codigo, c.codigo) << c.nombre;
        EXPECT_EQ(f.cancelado, c.cancelado) << c.nombre;
        EXPECT_FALSE(f.listaErr) << c.nombre;
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(Definitiva, CorporateTaxRulesRunWhenTheSectionApplies) {
    auto v = prueba::Validador036();
    // A resident company asking for its NIF, not obliged nor exempt: error 32.
    auto d =
        Declaracion("SOLIC0001", "ARNELIA", {{"SOL_NIF", "S"}, {"ANEXO_1", "X"}}, {{"SOL_NIF_TIPO", "B"}});
    const Final f = Definitiva(*v, d, Registros("SOCIO", {{"100", ""}}), rt::Collection::New());
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.listaErr);
    EXPECT_EQ(f.codigo, 32);
    EXPECT_EQ(f.cancelado, -1);
    Fijar(d.declaracion, "DECLARACION", "SOC_OBL_DEC", "S");
    EXPECT_TRUE(Definitiva(*v, d, Registros("SOCIO", {{"100", ""}}), rt::Collection::New()).ok);
}

TEST(Definitiva, ACorporateTaxFailureWithoutARecordGivesCodeZero) {
    // The corporate-tax rules cannot read the declarant: they fail without
    // a record, and the code is not left as it was.
    auto v = prueba::Validador036();
    auto d = Declaracion("B12345674", "ARNELIA", {{"INI_DEC", "S"}});
    d.declarante->Remove("RES_ESP");
    Final f;
    f.codigo = 99;
    f.ok = v->booValidarDeclaracionDefinitiva(d.datos, f.codigo, rt::Collection::New(), rt::Collection::New(),
                                              f.listaErr, f.cancelado);
    // RES_ESP cannot be read: the rule does not apply, no record, True.
    EXPECT_TRUE(f.ok);
    // Without the declarant the rules fail outright.
    auto sinDeclarante = rt::Collection::New();
    sinDeclarante->Add(d.declaracion, "DECLARACION");
    prueba::Declaracion d2;
    d2.datos = sinDeclarante;
    d2.declaracion = d.declaracion;
    f = Final{};
    f.codigo = 99;
    // Without a declarant the legal-form predicates answer False, so corporate
    // tax applies (it starts from True) and its rules fail on the missing item.
    f.ok = v->booValidarDeclaracionDefinitiva(d2.datos, f.codigo, rt::Collection::New(),
                                              rt::Collection::New(), f.listaErr, f.cancelado);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.listaErr);
    EXPECT_EQ(f.codigo, 0);
}

TEST(Definitiva, PartnersShares) {
    auto v = prueba::Validador036();
    struct Caso {
        const char* nombre;
        const char* anexo;
        std::vector<const char*> cuotas;
        int16_t codigo;
    } casos[] = {
        {"three thirds", "X", {"33.33", "33.33", "33.33"}, -1},
        {"just under", "X", {"50", "48.99"}, 13},
        {"99 exactly", "X", {"50", "49"}, -1},
        {"101 exactly", "X", {"50", "51"}, -1},
        {"above", "X", {"50", "51.0001"}, 13},
        {"no partner", "X", {}, 13},
        {"no annex", "", {"100"}, 7},
    };
    for (const auto& c : casos) {
        auto d = Declaracion("SOLIC0001", "ARNELIA",
                             {{"SOL_NIF", "S"}, {"SOC_OBL_DEC", "S"}, {"ANEXO_1", c.anexo}},
                             {{"SOL_NIF_TIPO", "A"}});
        auto socios = rt::Collection::New();
        for (const char* cuota : c.cuotas) {
            auto s = prueba::Nueva("SOCIO");
            Fijar(s, "SOCIO", "CUOTA_PAR", cuota);
            socios->Add(s);
        }
        const Final f = Definitiva(*v, d, socios, rt::Collection::New());
        EXPECT_EQ(f.ok, c.codigo < 0) << c.nombre;
        EXPECT_EQ(f.codigo, c.codigo) << c.nombre;
    }
}

TEST(Definitiva, Participants) {
    auto v = prueba::Validador036();
    struct Caso {
        const char* nombre;
        const char* epigrafe;
        std::vector<std::pair<const char*, const char*>> participes;  // share, exercises
        const char* anexo;
        int16_t codigo;
    } casos[] = {
        {"one participant", "501100", {{"100", "S"}}, "X", 14},
        {"no annex", "501100", {{"60", "S"}, {"40", "S"}}, "", 8},
        {"two, one exercising", "501100", {{"60", "S"}, {"40", "N"}}, "X", -1},
        {"none exercising, group 1861", "186110", {{"60", "N"}, {"40", "N"}}, "X", -1},
        {"none exercising", "501100", {{"60", "N"}, {"40", "N"}}, "X", 15},
        {"none exercising replaces the shares", "501100", {{"60", "N"}, {"60", "N"}}, "X", 15},
        {"shares", "501100", {{"60", "S"}, {"60", "N"}}, "X", 13},
    };
    for (const auto& c : casos) {
        // A community of goods outside the province (no income tax).
        auto d = Declaracion("E12345674", "BURGOS",
                             {{"MOD_DATOS", "S"}, {"ANEXO_2", c.anexo}, {"EPI_COD", c.epigrafe}});
        auto participes = rt::Collection::New();
        for (const auto& [cuota, ejerce] : c.participes) {
            auto p = prueba::Nueva("PARTICIPE");
            Fijar(p, "PARTICIPE", {{"CUOTA_PAR", cuota}, {"EJER_EFEC", ejerce}});
            participes->Add(p);
        }
        const Final f = Definitiva(*v, d, rt::Collection::New(), participes);
        EXPECT_EQ(f.ok, c.codigo < 0) << c.nombre;
        EXPECT_EQ(f.codigo, c.codigo) << c.nombre;
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(Completar, AnswersNoInTheSectionsThatApply) {
    auto v = prueba::Validador036();
    // A person outside the province starting: VAT, withholdings and other
    // taxes apply, corporate tax does not.
    auto d = Declaracion("12345678Z", "BURGOS",
                         {{"INI_DEC", "S"},
                          {"IVA_MR_27_A", "S"},
                          {"SOC_OBL_DEC", "S"},
                          {"SOC_PAG_FRAC", "S"},
                          {"IRPF_OBL_PF", "_"},
                          {"IVA_RG", "_"}});
    v->CompletarDeclaracion(d.datos);
    auto valor = [&](const char* p) { return prueba::Valor(d.declaracion, "DECLARACION", p); };
    for (const char* p : {"IVA_MR_27_C", "IVA_GRAN_EMP", "IVA_OBL_NQV", "IVA_ALTA_REXP", "IVA_BAJA_REXP",
                          "RIC_RTI_IC", "RIC_RACT", "RIC_ACCPAR", "OI_ALCBD", "OI_IAE"})
        EXPECT_EQ(valor(p), "N") << p;
    EXPECT_EQ(valor("IVA_MR_27_A"), "S");
    EXPECT_EQ(valor("IVA_OPC_PROR"), "N");  // a tick mark, never unanswered
    // Fields outside the lists stay unanswered; the income-tax section is
    // never touched.
    EXPECT_EQ(valor("IVA_RG"), "_");
    EXPECT_EQ(valor("IRPF_OBL_PF"), "_");
    // Corporate tax does not apply: SOC_OBL_DEC is emptied, nothing else.
    EXPECT_EQ(valor("SOC_OBL_DEC"), "_");
    EXPECT_EQ(valor("SOC_PAG_FRAC"), "S");
    EXPECT_EQ(valor("SOC_ENT_EXN"), "_");
    // So the final check reports corporate tax for SOC_PAG_FRAC only.
    Fijar(d.declaracion, "DECLARACION", "SOC_PAG_FRAC", "_");
    EXPECT_TRUE(Definitiva(*v, d, rt::Collection::New(), rt::Collection::New()).ok);

    // Nothing applies: RIC_RACT is emptied, the other lists stay.
    auto nada = Declaracion("12345678Z", "BURGOS", {{"RIC_RACT", "S"}, {"RIC_RAR", "S"}, {"OI_IC", "_"}});
    v->CompletarDeclaracion(nada.datos);
    EXPECT_EQ(prueba::Valor(nada.declaracion, "DECLARACION", "RIC_RACT"), "_");
    EXPECT_EQ(prueba::Valor(nada.declaracion, "DECLARACION", "RIC_RAR"), "S");
    EXPECT_EQ(prueba::Valor(nada.declaracion, "DECLARACION", "OI_IC"), "_");
    EXPECT_EQ(prueba::Valor(nada.declaracion, "DECLARACION", "IVA_GRAN_EMP"), "_");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(Completar, EmptyingASectionByItsNumber) {
    auto v = prueba::Validador036();
    auto d = Declaracion("12345678Z", "BURGOS",
                         {{"IVA_RG", "S"},
                          {"IVA_OPC_PROR", "X"},
                          {"IVA_PORC_PROV_DED", "50"},
                          {"IVA_FECHA_INI_ES", "1/1/2004"},
                          {"IRPF_OBL_PF", "S"},
                          {"OI_IC", "S"}});
    Final f = Definitiva(*v, d, rt::Collection::New(), rt::Collection::New());
    EXPECT_EQ(f.codigo, 16);
    EXPECT_EQ(f.cancelado, 1);
    // The summary window empties the section and checks again.
    v->DejarSinRellenarColeccion(f.cancelado, d.datos);
    EXPECT_EQ(prueba::Valor(d.declaracion, "DECLARACION", "IRPF_OBL_PF"), "_");
    f = Definitiva(*v, d, rt::Collection::New(), rt::Collection::New());
    EXPECT_EQ(f.codigo, 17);
    v->DejarSinRellenarColeccion(2, d.datos);
    auto valor = [&](const char* p) { return prueba::Valor(d.declaracion, "DECLARACION", p); };
    EXPECT_EQ(valor("IVA_RG"), "_");
    EXPECT_EQ(valor("IVA_OPC_PROR"), "N");
    EXPECT_EQ(valor("IVA_PORC_PROV_DED"), "0");
    EXPECT_EQ(valor("IVA_FECHA_INI_ES"), "");
    f = Definitiva(*v, d, rt::Collection::New(), rt::Collection::New());
    EXPECT_EQ(f.codigo, 20);
    EXPECT_EQ(f.cancelado, 5);
    // Any other number empties nothing.
    v->DejarSinRellenarColeccion(0, d.datos);
    v->DejarSinRellenarColeccion(6, d.datos);
    EXPECT_EQ(valor("OI_IC"), "S");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// ---- A whole declaration ----------------------------------------------------------------

using gesval::testing::Comprobar;
using gesval::testing::Resultado;

TEST(DeclaracionCompleta, TheValidDeclarationPasses) {
    prueba::Hoy hoy(2004, 6, 15);
    auto v = prueba::Validador036();
    auto d = prueba::CargarDeclaracion("DECLARACION_036.TXT");
    const Resultado r = Comprobar(*v, d);
    EXPECT_EQ(r.errores, std::vector<Err>{});
    EXPECT_TRUE(r.final.ok);
    EXPECT_EQ(r.final.codigo, -1);
    EXPECT_EQ(r.final.cancelado, -1);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(DeclaracionCompleta, EachSingleFieldCorruptionGivesItsFirstRecord) {
    prueba::Hoy hoy(2004, 6, 15);
    auto v = prueba::Validador036();
    struct Caso {
        const char *objeto, *propiedad, *valor;
        std::optional<Err> primero;
        int16_t codigo = -1, cancelado = -1;  // of the final check, when no record
    } casos[] = {
        {"DECLARANTE", "NIF", "12345678A", Err{7, "DECLARANTE", "NIF", ""}},
        {"DECLARANTE", "NOM", "GARCIA LOPEZ", Err{9, "DECLARANTE", "NOM", ""}},
        {"DECLARANTE", "CPO", "48000", Err{61, "DECLARANTE", "CPO", ""}},
        {"DECLARANTE", "RES_ESP", "_", Err{6, "DECLARANTE", "", ""}},
        {"DECLARANTE", "VIA", "", Err{1, "DECLARANTE", "VIA", ""}},
        {"DECLARANTE", "TEL", "94412345", Err{30, "DECLARANTE", "TEL", ""}},
        {"DECLARANTE", "PRO", "BURGOS", std::nullopt, 16, 1},
        {"REPRESENTANTE", "NIF", "X1234567A", Err{7, "REPRESENTANTE", "NIF", ""}},
        {"REPRESENTANTE", "NOM", "SMITH", Err{9, "REPRESENTANTE", "NOM", ""}},
        {"DECLARACION", "INI_FECHA", "", Err{22, "DECLARACION", "INI_FECHA", ""}},
        {"DECLARACION", "INI_FECHA", "01/03/2003", Err{51, "DECLARACION", "INI_FECHA", ""}},
        {"DECLARACION", "EPI_PAN", "", Err{1, "DECLARACION", "EPI_PAN", ""}},
        {"DECLARACION", "PFTE_VIA", "", Err{1, "DECLARACION", "PFTE_VIA", ""}},
        {"DECLARACION", "PFTE_TEL", "944", Err{30, "DECLARACION", "PFTE_TEL", ""}},
        {"DECLARACION", "DA_VIA_2", "", Err{1, "DECLARACION", "DA_VIA_2", ""}},
        {"DECLARACION", "DN_VIA_2", "", Err{44, "DECLARACION", "", ""}},
        {"DECLARACION", "DA_TEL_2", "9", Err{30, "DECLARACION", "DA_TEL_2", ""}},
        {"DECLARACION", "IRPF_EDMS_OPC", "N", Err{12, "DECLARACION", "", ""}},
        {"DECLARACION", "IRPF_OBL_PF", "_", Err{45, "DECLARACION", "", ""}},
        {"DECLARACION", "IRPF_EOBJ_REV", "S", Err{15, "DECLARACION", "", ""}},
        {"DECLARACION", "IVA_RG", "N", Err{20, "DECLARACION", "", ""}},
        {"DECLARACION", "IVA_INC_MBG", "_", Err{21, "DECLARACION", "", ""}},
        {"DECLARACION", "IVA_OBL_NQV", "N", Err{54, "DECLARACION", "", ""}},
        {"DECLARACION", "IVA_RS", "S", Err{17, "DECLARACION", "", ""}},
        {"DECLARACION", "IVA_REQ", "S", Err{13, "DECLARACION", "", ""}},
        {"DECLARACION", "IVA_PORC_PROV_DED", "50", Err{25, "DECLARACION", "", ""}},
        {"DECLARACION", "IVA_ALTA_REXP", "N", Err{34, "DECLARACION", "", ""}},
        {"DECLARACION", "TOT_EJ_ACT", "60202.42", Err{47, "DECLARACION", "", ""}},
        {"DECLARACION", "EXP_EJ_ANT", "1000000000", Err{60, "DECLARACION", "EXP_EJ_ANT", ""}},
        {"DECLARACION", "DIGCON", "46", Err{42, "DECLARACION", "", ""}},
        {"DECLARACION", "CODENT", "", Err{1, "DECLARACION", "CODENT", ""}},
        {"DECLARACION", "LIM_A30_FECHA", "15/02/2003", Err{51, "DECLARACION", "LIM_A30_FECHA", ""}},
        {"DECLARACION", "FECHA_ROI", "", Err{1, "DECLARACION", "FECHA_ROI", ""}},
        {"DECLARACION", "FECHA_ROI", "16/06/2004", Err{63, "DECLARACION", "FECHA_ROI", ""}},
        {"DECLARACION", "FECHA_ROI", "31/02/2004", Err{50, "DECLARACION", "FECHA_ROI", ""}},
        {"ACTIVIDAD", "AE_PRO", "ARNELA", Err{53, "ACTIVIDAD", "AE_PRO", ""}},
        {"ACTIVIDAD", "AE_EPI", "999999", Err{62, "ACTIVIDAD", "AE_EPI_PAN", ""}},
        {"ENTIDAD", "ENT_NIF", "E1234567J", Err{7, "ENTIDAD", "ENT_NIF", ""}},
        {"ENTIDAD", "ENT_EPIGRAFE", "", Err{62, "ENTIDAD", "ENT_EPIGRAFE", ""}},
        // What only the final check sees.
        {"DECLARACION", "EPI_COD", "186110", std::nullopt, 16, 1},
        {"DECLARACION", "SOC_PAG_FRAC", "S", std::nullopt, 18, 3},
        {"DECLARACION", "SOC_OBL_DEC", "S", std::nullopt},   // emptied by the completion
        {"DECLARACION", "IVA_GRAN_EMP", "_", std::nullopt},  // answered "N" by the completion
        {"DECLARACION", "ANEXO_3", "", std::nullopt, 9},
        {"DECLARACION", "ANEXO_4", "", std::nullopt, 10},
        {"DECLARACION", "ANEXO_5", "", std::nullopt, 11},
        {"DECLARACION", "ANEXO_6", "", std::nullopt, 12},
    };
    for (const auto& c : casos) {
        auto d = prueba::CargarDeclaracion("DECLARACION_036.TXT");
        Fijar(d.De(c.objeto), c.objeto, c.propiedad, c.valor);
        const Resultado r = Comprobar(*v, d);
        const std::string caso = std::string(c.objeto) + "." + c.propiedad + " = '" + c.valor + "'";
        if (c.primero) {
            ASSERT_FALSE(r.errores.empty()) << caso;
            EXPECT_EQ(r.errores.front(), *c.primero) << caso;
        } else {
            EXPECT_EQ(r.errores, std::vector<Err>{}) << caso;
            EXPECT_EQ(r.final.ok, c.codigo < 0) << caso;
            EXPECT_EQ(r.final.codigo, c.codigo) << caso;
            EXPECT_EQ(r.final.cancelado, c.cancelado) << caso;
        }
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

}  // namespace
