// The section screens of the tax boxes of model 036 on the installation's
// data, driven as the user drives them: the rules after every answer (the
// relation tables, the declarant's kind and causes, the activity code), the
// accept and cancel paths, the read-only income-tax section and the two
// VAT pages.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EnlaceRoto.h"
#include "Escenario.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "rt/msgbox.h"
#include "ui/testing/driver.h"

namespace escenario {
namespace {

using ui::test::D;

// Declarants of other kinds.
const std::map<std::string, std::string> kFuera = {{"DECLARANTE.PRO", "BIZKAIA"}};
// Acquiring goods before the activity starts (the relation tables exclude
// it from starting the activity).
const std::map<std::string, std::string> kAdquisicion = {{"DECLARACION.INI_ADQ_BIE", "S"},
                                                         {"DECLARACION.EPI_COD", "165600"},
                                                         {"DECLARACION.MARCA_NQV", "S"}};
const std::map<std::string, std::string> kEmpresa = {{"DECLARANTE.NIF", "B48000004"},
                                                     {"DECLARANTE.NOM", "NUEVA EMPRESA SL"}};

// Enabled, as "+", or disabled, as "-", and the value of each control.
std::string Estado(ui::qt::Form& f, const std::string& control, std::initializer_list<int> indices) {
    std::string estado;
    for (int i : indices) {
        const std::string miembro = control == "chk" ? "Value" : "Text";
        estado += (Habilitado(f, control, i) ? "+" : "-") + Leer(f, control, i, miembro).ToStr() + " ";
    }
    return estado;
}

class Secciones : public Entorno {
  protected:
    std::string Dec(const std::string& tabla, const std::string& campos) const {
        return Fila("SELECT " + campos + " FROM [" + tabla + "]");
    }
};

// ---- The frame on the income-tax screen ----------------------------------------------------------

TEST_F(Secciones, IncomeTaxBoxesFollowTheRelationTablesAtOnce) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    MostrarPantalla("F_IRPF", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(Estado(f, "chk", {0, 1, 2, 3, 4, 5}), "+0 +0 +0 +0 +0 +0 ");
        D().Click(D().Find(f, "chk", 0));
        // The direct simplified estimation excludes its revocation and
        // exclusion, the objective estimation and two net-income methods,
        // and requires the simplified one.
        EXPECT_EQ(Estado(f, "chk", {0, 1, 2, 3, 4, 5}), "+1 -0 -0 -0 +0 +0 ");
        EXPECT_EQ(Estado(f, "ctlSino", {0, 1, 2, 3}), "-N +S -N +_ ");
        // Cleared again, the required method still excludes the same boxes;
        // answered no, they open again with their answers.
        D().Click(D().Find(f, "chk", 0));
        EXPECT_EQ(Estado(f, "chk", {0, 1, 2, 3}), "+0 -0 -0 -0 ");
        Contestar(f, 1, "N");
        EXPECT_EQ(Estado(f, "chk", {0, 1, 2, 3}), "+0 +0 +0 +0 ");
        EXPECT_EQ(Estado(f, "ctlSino", {0, 1, 2}), "+N +N +N ");
        D().Click(D().Find(f, "cmd", 1));
    });
    EXPECT_EQ(Dec("DATOS_DEC", "[IRPF_EDMS_OPC], [IRPF_RN_EDN]"), "N|_");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
}

TEST_F(Secciones, IncomeTaxAcceptChecksAsksAndStores) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    const rt::CollectionPtr grabados = MostrarPantalla("F_IRPF", datos, [&](ui::qt::Form& f) {
        D().Click(D().Find(f, "chk", 0));
        // A natural person must answer the instalment question: the message,
        // and no property to focus.
        D().Click(D().Find(f, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "IRPF");
        EXPECT_EQ(dpx::test::Boxes()->Last().style, rt::vbInformation);
        Contestar(f, 3, "S");
        // "No" to the last question stores nothing and keeps the screen.
        D().AnswerBox(rt::vbNo);
        D().Click(D().Find(f, "cmd", 0));
        EXPECT_EQ(dpx::test::Boxes()->Last().style, rt::vbYesNo | rt::vbQuestion);
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
                  "Una vez grabado el apartado del Impuesto sobre la Renta de las Personas Físicas no podrá "
                  "modificarlo. ¿Desea grabar los datos?");
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(Dec("DATOS_DEC", "[IRPF_EDMS_OPC]"), "N");
        D().AnswerBox(rt::vbYes);
        D().Click(D().Find(f, "cmd", 0));
    });
    EXPECT_NE(grabados, nullptr);
    EXPECT_EQ(Dec("DATOS_DEC", "[IRPF_EDMS_OPC], [IRPF_RN_EDS], [IRPF_OBL_PF], [IRPF_RN_EDN]"), "S|S|S|N");
}

TEST_F(Secciones, ASavedIncomeTaxSectionBeforeTheNextToCompleteIsShownReadOnly) {
    const struct {
        const char* caso;
        std::vector<int16_t> guardadas;
        bool soloLectura;
    } casos[] = {
        {"every section saved", {0, 1, 13, 2}, true},
        {"income tax is the first to complete", {0, 1, 13}, false},
        {"an earlier section is still to complete", {0, 1, 2}, false},
    };
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    const hq::HQ036_MAIN::ClaveDeclaracion clave = hq::HQ036_MAIN::ClaveDe(datos);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        int16_t todas = -1;
        hq::HQ036_MAIN::GrabarDatos(clave, todas);
        for (int16_t s : c.guardadas) hq::HQ036_MAIN::GrabarDatos(clave, s);
        const rt::CollectionPtr grabados = MostrarPantalla("F_IRPF", datos, [&](ui::qt::Form& f) {
            EXPECT_EQ(Leer(f, "fra", 1, "Enabled").ToBool(), !c.soloLectura);
            EXPECT_EQ(Leer(f, "cmd", 0, "Enabled").ToBool(), !c.soloLectura);
            D().Click(D().Find(f, "cmd", 1));
        });
        EXPECT_EQ(grabados, nullptr);
    }
    int16_t todas = -1;
    hq::HQ036_MAIN::GrabarDatos(clave, todas);
}

TEST_F(Secciones, EnterMovesToTheNextControlAndTheCloseBoxStoresNothing) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    const rt::CollectionPtr grabados = MostrarPantalla("F_IRPF", datos, [&](ui::qt::Form& f) {
        D().Focus(D().Find(f, "chk", 0));
        D().Key(ui::test::Key::Enter);
        D().Settle();
        EXPECT_EQ(f.Get("ActiveControl").As<ui::Control>()->DisplayName(), "chk(1)");
        D().Click(D().Find(f, "chk", 0));
        D().Close(f);
    });
    EXPECT_EQ(grabados, nullptr);
    EXPECT_EQ(Dec("DATOS_DEC", "[IRPF_EDMS_OPC]"), "N");
}

// ---- VAT ------------------------------------------------------------------------------------------

TEST_F(Secciones, FirstVatPageRulesFollowTheDeclarantTheCausesAndTheActivity) {
    const struct {
        const char* caso;
        std::map<std::string, std::string> valores;
        // GRAN_EMP, ALTA_REXP and BAJA_REXP; RS_REN and RSAGP_EXC; the
        // percentage and the start date; RAV_GEN and RAV_ESP.
        std::string granEmpresa, registro, regimenes, textos, viajes;
    } casos[] = {
        {"a natural person of the home province", kInicioActividad, "-_ ", "+_ +_ ", "+0 +0 ", "-- ",
         "-0 -0 "},
        {"domiciled outside: a large company", Con(kInicioActividad, kFuera), "+S ", "+_ +_ ", "+0 +0 ",
         "-- ", "-0 -0 "},
        {"a company of the home province", Con(kInicioActividad, kEmpresa), "+_ ", "+_ +_ ", "-0 -0 ", "-- ",
         "-0 -0 "},
        {"joining and leaving the register",
         Con(kInicioActividad, {{"DECLARACION.IVA_ALTA_REXP", "S"}, {"DECLARACION.IVA_BAJA_REXP", "S"}}),
         "-_ ", "+S -N ", "+0 +0 ", "-- ", "-0 -0 "},
        {"acquiring goods before starting", kAdquisicion, "+_ ", "+_ +_ ", "+0 +0 ", "++ ", "-0 -0 "},
        {"a travel agency with the general regime",
         Con(kInicioActividad, {{"DECLARACION.EPI_COD", "175500"}, {"DECLARACION.IVA_RAV_GEN", "S"}}), "-_ ",
         "+_ +_ ", "+0 +0 ", "-- ", "+1 -0 "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
        rt::CollectionPtr datos = NuevaDeclaracion(c.valores);
        MostrarPantalla("F_IVA1", datos, [&](ui::qt::Form& f) {
            EXPECT_EQ(Estado(f, "ctlSino", {2}), c.granEmpresa);
            EXPECT_EQ(Estado(f, "ctlSino", {4, 5}), c.registro);
            EXPECT_EQ(Estado(f, "chk", {0, 5}), c.regimenes);
            EXPECT_EQ(std::string(Habilitado(f, "txt", 0) ? "+" : "-") + (Habilitado(f, "txt", 1) ? "+" : "-") + " ",
                      c.textos);
            EXPECT_EQ(Estado(f, "chk", {8, 9}), c.viajes);
            D().Close(f);
        });
    }
}

TEST_F(Secciones, ALargeCompanyFromOutsideStaysOneWhateverTheAnswer) {
    // A company of the home province answers the question as it likes.
    rt::CollectionPtr datos = NuevaDeclaracion(Con(kInicioActividad, kEmpresa));
    MostrarPantalla("F_IVA1", datos, [&](ui::qt::Form& f) {
        for (const char* respuesta : {"S", "N", "_"}) {
            Contestar(f, 2, respuesta);
            EXPECT_EQ(Estado(f, "ctlSino", {2}), std::string("+") + respuesta + " ");
            EXPECT_EQ(Valor(datos, "DECLARACION", "IVA_GRAN_EMP"), respuesta);
        }
        D().Close(f);
    });
    Ejecutar("DELETE FROM [DECLARANTES]");
    Ejecutar("DELETE FROM [PERSONAS]");
    // One domiciled elsewhere can clear the yes as well, but the rules answer
    // yes again at once, and no is not offered.
    datos = NuevaDeclaracion(Con(kInicioActividad, kFuera));
    MostrarPantalla("F_IVA1", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(Estado(f, "ctlSino", {2}), "+S ");
        D().Click(CasillaSiNo(f, 2, 0));
        EXPECT_EQ(Estado(f, "ctlSino", {2}), "+S ");
        EXPECT_EQ(Valor(datos, "DECLARACION", "IVA_GRAN_EMP"), "S");
        EXPECT_FALSE(D().Read(CasillaSiNo(f, 2, 1), "Enabled").ToBool());
        D().Close(f);
    });
}

TEST_F(Secciones, TheStartDateIsEmptiedWhenItCannotBeADate) {
    // A date that stays is shown in the field's format.
    const struct {
        const char* tecleado;
        const char* queda;
    } casos[] = {{"1/1/04", ""}, {"010104", "01-01-2004"}, {"01/03/2004", "01-03-2004"}, {"0101", ""}};
    rt::CollectionPtr datos = NuevaDeclaracion(kAdquisicion);
    MostrarPantalla("F_IVA1", datos, [&](ui::qt::Form& f) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.tecleado);
            ui::qt::Control& fecha = D().Find(f, "txt", 1);
            fecha.Let("Text", std::string());
            D().Type(fecha, c.tecleado);
            D().Focus(D().Find(f, "txt", 0));
            EXPECT_EQ(fecha.Text(), c.queda);
            EXPECT_EQ(Valor(datos, "DECLARACION", "IVA_FECHA_INI_ES"), c.queda);
        }
        D().Close(f);
    });
}

TEST_F(Secciones, TheFirstVatPageHandsItsValuesOnWithoutStoring) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    const rt::CollectionPtr grabados = MostrarPantalla("F_IVA1", datos, [&](ui::qt::Form& f) {
        D().Click(D().Find(f, "chk", 6));
        // The recycled goods' option excludes their renunciation.
        EXPECT_EQ(Estado(f, "chk", {6, 7}), "+1 -0 ");
        Contestar(f, 3, "S");
        D().Click(D().Find(f, "cmd", 0));
    });
    ASSERT_NE(grabados, nullptr);
    EXPECT_EQ(Valor(datos, "DECLARACION", "IVA_RMBG_OPC"), "S");
    EXPECT_EQ(Valor(datos, "DECLARACION", "IVA_OBL_NQV"), "S");
    EXPECT_EQ(Dec("DATOS_DEC", "[IVA_RMBG_OPC], [IVA_OBL_NQV]"), "N|_");
}

TEST_F(Secciones, SecondVatPageClosesTheRegimesOfTheOthersAndStoresBothPages) {
    {
        SCOPED_TRACE("a company");
        rt::CollectionPtr datos =
            NuevaDeclaracion(Con(kInicioActividad, Con(kEmpresa, {{"DECLARACION.IVA_RS", "S"}})));
        MostrarPantalla("F_IVA2", datos, [&](ui::qt::Form& f) {
            EXPECT_EQ(Estado(f, "ctlSino", {1, 2, 3}), "-N -N -N ");
            D().Close(f);
        });
    }
    Ejecutar("DELETE FROM [DECLARANTES]");
    Ejecutar("DELETE FROM [PERSONAS]");
    {
        SCOPED_TRACE("a natural person, both pages");
        rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
        // What the first page left in memory.
        Fijar(datos, "DECLARACION", "IVA_RMBG_OPC", "S");
        Fijar(datos, "DECLARACION", "IVA_OBL_NQV", "S");
        const rt::CollectionPtr grabados = MostrarPantalla("F_IVA2", datos, [&](ui::qt::Form& f) {
            // The retail regime is the activity's to give: it is not.
            EXPECT_EQ(Estado(f, "ctlSino", {1}), "-N ");
            Contestar(f, 0, "S");
            Contestar(f, 4, "S");
            Contestar(f, 5, "N");
            Contestar(f, 6, "N");
            D().Click(D().Find(f, "cmd", 0));
        });
        ASSERT_NE(grabados, nullptr) << Cajas();
        EXPECT_EQ(Dec("DATOS_DEC", "[IVA_RG], [IVA_INC_MBG], [IVA_INC_AV], [IVA_OP_ND], [IVA_REQ], [IVA_RMBG_OPC], "
                                   "[IVA_OBL_NQV]"),
                  "S|S|N|N|N|S|S");
    }
}

TEST_F(Secciones, ThePreviousPageWorksOnTheSameInstances) {
    rt::CollectionPtr datos = NuevaDeclaracion(Con(kInicioActividad, {{"DECLARACION.IVA_REQ", "S"}}));
    MostrarPantalla("F_IVA2", datos, [&](ui::qt::Form& f) {
        EXPECT_EQ(Leer(f, "ctlSino", 1, "Text").ToStr(), "N");
        EXPECT_EQ(Leer(f, "ctlSino", 0, "Text").ToStr(), "_");
        D().ExpectModal("F_IVA1", [&](ui::qt::Form& p1) {
            D().Click(D().Find(p1, "chk", 6));
            // The simplified regime's renunciation requires the general
            // regime, a box of this page.
            D().Click(D().Find(p1, "chk", 0));
            D().Click(D().Find(p1, "cmd", 0));
        });
        D().Click(D().Find(f, "cmd", 2));
        EXPECT_EQ(Valor(datos, "DECLARACION", "IVA_RMBG_OPC"), "S");
        EXPECT_EQ(Valor(datos, "DECLARACION", "IVA_RG"), "S");
        // What the first page's rules answered shows here.
        EXPECT_EQ(Leer(f, "ctlSino", 0, "Text").ToStr(), "S");
        EXPECT_TRUE(f.Loaded());
        D().Click(D().Find(f, "cmd", 1));
    });
    EXPECT_EQ(Dec("DATOS_DEC", "[IVA_RMBG_OPC], [IVA_RG]"), "N|_");
}

// ---- Every section screen -------------------------------------------------------------------------

// When the screen's values cannot all reach the declaration (one of its
// bindings cannot be read), accept stores nothing, hands nothing on and
// keeps the screen, whether or not the section has a check.
// Every section screen, with the values that let its check pass.
struct Seccion {
    const char* pantalla;
    std::map<std::string, std::string> valores;
};
const Seccion kSecciones[] = {
    {"F_IRPF", Con(kInicioActividad, {{"DECLARACION.IRPF_EDMS_OPC", "S"}, {"DECLARACION.IRPF_OBL_PF", "S"}})},
    {"F_IVA1", kInicioActividad},
    {"F_IVA2", Con(kInicioActividad, {{"DECLARACION.IVA_RMBG_OPC", "S"},
                                      {"DECLARACION.IVA_OBL_NQV", "S"},
                                      {"DECLARACION.IVA_RG", "S"},
                                      {"DECLARACION.IVA_INC_MBG", "S"},
                                      {"DECLARACION.IVA_INC_AV", "N"},
                                      {"DECLARACION.IVA_OP_ND", "N"}})},
    {"F_SOC", Con(kInicioActividad, Con(kEmpresa, {{"DECLARACION.SOC_OBL_DEC", "S"}}))},
    {"F_RETEN", kInicioActividad},
    {"F_OTR_IMP", kInicioActividad},
};

TEST_F(Secciones, AnAcceptWhoseTransferFailsStoresNothing) {
    for (const auto& c : kSecciones) {
        SCOPED_TRACE(c.pantalla);
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
        rt::CollectionPtr datos = NuevaDeclaracion(c.valores);
        Fijar(datos, "DECLARACION", "EPI_DES", "CAMBIADA");
        const EnlaceRoto roto(c.pantalla);
        const rt::CollectionPtr grabados = MostrarPantalla(c.pantalla, datos, [&](ui::qt::Form& f) {
            dpx::test::Boxes()->Clear();
            // The income tax's last question, should it come.
            D().AnswerBox(rt::vbYes);
            D().Click(D().Find(f, "cmd", 0));
            EXPECT_GE(dpx::test::Boxes()->Count(), 1u);
            ASSERT_TRUE(f.Loaded()) << Cajas();
            D().Close(f);
        });
        EXPECT_EQ(grabados, nullptr);
        EXPECT_EQ(Dec("CABECERA", "[EPI_DES]"), "");
    }
}

// The declaration was deleted while the summary that opened the screen held
// it: accept stores nothing, says so, hands nothing on and keeps the screen,
// as after any store that failed. The observations screen, which has no
// check, goes the same way; the first VAT page stores nothing itself.
TEST_F(Secciones, AnAcceptOverADeclarationThatIsGoneSaysSoAndKeepsTheScreen) {
    std::vector<Seccion> pantallas;
    for (const Seccion& s : kSecciones)
        if (std::string(s.pantalla) != "F_IVA1") pantallas.push_back(s);
    pantallas.push_back({"F_OBS", kInicioActividad});
    for (const auto& c : pantallas) {
        SCOPED_TRACE(c.pantalla);
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
        rt::CollectionPtr datos = NuevaDeclaracion(c.valores);
        Ejecutar("DELETE FROM [CABECERA]");
        const rt::CollectionPtr grabados = MostrarPantalla(c.pantalla, datos, [&](ui::qt::Form& f) {
            dpx::test::Boxes()->Clear();
            if (std::string(c.pantalla) == "F_OBS") D().Type(D().Find(f, "txt", 0), "TEXTO");
            // The income tax's last question.
            if (std::string(c.pantalla) == "F_IRPF") D().AnswerBox(rt::vbYes);
            D().Click(D().Find(f, "cmd", 0));
            ASSERT_GE(dpx::test::Boxes()->Count(), 1u);
            EXPECT_EQ(dpx::test::Boxes()->Last().title, "Arneliako Kontseilua");
            EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
                      "La declaración ya no está en la base de datos: no se ha grabado ningún cambio.");
            ASSERT_TRUE(f.Loaded()) << Cajas();
            D().Click(D().Find(f, "cmd", 1));
        });
        EXPECT_EQ(grabados, nullptr);
        EXPECT_EQ(Contar("CABECERA"), 0);
        EXPECT_EQ(Contar("DATOS_DEC"), 0);
    }
}

// ---- Corporate tax, withholdings, other taxes ------------------------------------------------------

TEST_F(Secciones, PermanentEstablishmentsAreForNonResidentsAndTheCheckKeepsTheScreen) {
    {
        SCOPED_TRACE("a non-resident entity");
        rt::CollectionPtr datos = NuevaDeclaracion(
            Con(kInicioActividad, {{"DECLARANTE.NIF", "N4800000D"}, {"DECLARANTE.NOM", "NO RESIDENTE"}}));
        MostrarPantalla("F_SOC", datos, [&](ui::qt::Form& f) {
            EXPECT_EQ(Estado(f, "ctlSino", {3}), "+_ ");
            D().Close(f);
        });
    }
    Ejecutar("DELETE FROM [DECLARANTES]");
    Ejecutar("DELETE FROM [PERSONAS]");
    {
        SCOPED_TRACE("a company requesting its NIF, not obliged and not exempt");
        rt::CollectionPtr datos = NuevaDeclaracion(Con(
            kInicioActividad, Con(kEmpresa, {{"DECLARACION.SOL_NIF", "S"}, {"DECLARACION.SOC_RG_EP", "S"}})));
        MostrarPantalla("F_SOC", datos, [&](ui::qt::Form& f) {
            // Disabled, the stored answer stays.
            EXPECT_EQ(Estado(f, "ctlSino", {3}), "-S ");
            Contestar(f, 0, "N");
            Contestar(f, 1, "N");
            D().Click(D().Find(f, "cmd", 0));
            ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
            EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
                      "La entidad residente que solicita el NIF debe estar obligada a presentar el Impuesto sobre "
                      "Sociedades en el territorio histórico de Arnelia o estar exenta.");
            EXPECT_TRUE(f.Loaded());
            Contestar(f, 1, "S");
            D().Click(D().Find(f, "cmd", 0));
        });
        EXPECT_EQ(Dec("DATOS_DEC_BIS", "[SOC_ENT_EXN], [SOC_OBL_DEC], [SOC_RG_EP]"), "N|S|S");
    }
}

TEST_F(Secciones, WithholdingsAreStoredAsAnswered) {
    rt::CollectionPtr datos = NuevaDeclaracion(kInicioActividad);
    const rt::CollectionPtr grabados =
        MostrarPantalla("F_RETEN", datos, [&](ui::qt::Form& f) { D().Click(D().Find(f, "cmd", 0)); });
    ASSERT_NE(grabados, nullptr);
    EXPECT_EQ(Dec("DATOS_DEC_BIS", "[RIC_RTI_IC], [RIC_RACT], [RIC_ACCPAR]"), "_|_|_");
}

TEST_F(Secciones, OtherTaxesFollowTheActivityCodeAndTheTerritory) {
    const struct {
        const char* codigo;
        const char* descripcion;
        const char* territorio;
        std::string excisas;  // OI_ALCBD, OI_IC, OI_OTRO, OI_PRIM_SEG
        std::string iae;
    } casos[] = {
        {"165600", "", "S", "-N -N -N -N ", "-S "},
        {"490000", "", "S", "-N -N -N -N ", "-_ "},
        {"490000", "TALLER PROPIO", "S", "-N -N -N -N ", "-S "},
        {"490000", "TALLER PROPIO", "N", "-N -N -N -N ", "+_ "},
        {"421000", "", "S", "-N -N -N -N ", "-_ "},
        {"161210", "", "N", "+_ +_ +_ -N ", "+_ "},
        {"182100", "", "N", "-N -N -N +_ ", "+_ "},
        {"0", "", "S", "-N -N -N -N ", "-S "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.descripcion + " " + c.territorio);
        Ejecutar("DELETE FROM [DECLARANTES]");
        Ejecutar("DELETE FROM [PERSONAS]");
        rt::CollectionPtr datos =
            NuevaDeclaracion(Con(kInicioActividad, {{"DECLARACION.EPI_COD", c.codigo},
                                                    {"DECLARACION.EPI_DES", c.descripcion},
                                                    {"DECLARACION.MARCA_NQV", c.territorio}}));
        MostrarPantalla("F_OTR_IMP", datos, [&](ui::qt::Form& f) {
            EXPECT_EQ(Estado(f, "ctlSino", {0, 1, 2, 3}), c.excisas);
            EXPECT_EQ(Estado(f, "ctlSino", {4}), c.iae);
            // Its answers change nothing else while it is open.
            if (Leer(f, "ctlSino", 0, "Enabled").ToBool()) {
                Contestar(f, 0, "S");
                EXPECT_EQ(Estado(f, "ctlSino", {1, 2}), "+_ +_ ");
            }
            D().Close(f);
        });
        EXPECT_EQ(Dec("DATOS_DEC_BIS", "[OI_IAE]"), "_");
    }
}

}  // namespace
}  // namespace escenario
