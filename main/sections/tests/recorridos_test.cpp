// Whole journeys through the model 036 summary on the installation's data,
// from the moment the declaration list opens it: a natural person who
// starts an activity fills in the activity, income tax, VAT, withholdings
// and other taxes and prints; a company requesting its NIF fills in its
// activity and corporate tax and prints with its partners. Each step checks
// the rows of the declarations database and the boxes shown.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Escenario.h"
#include "Sustitutas.h"
#include "rt/msgbox.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace escenario {
namespace {

using ui::test::D;

class Recorridos : public Entorno {
  protected:
    void SetUp() override {
        Entorno::SetUp();
        for (const char* nombre : {"F_CAUSA", "F_DECLARANTE", "F_OTR_DAT_CEN", "F_SOCIOS_LISTA"})
            Sustituta::Registrar(nombre);
    }
    ui::qt::Form& Abrir(const rt::CollectionPtr& datos) {
        resumen = ui::CreateForm("F_RES_036");
        resumen->Let("Datos", rt::Variant(rt::ObjectPtr(datos)));
        resumen->Let("strIdioma", std::string("C"));
        resumen->Show(ui::vbModeless);
        return dynamic_cast<ui::qt::Form&>(*resumen);
    }
    std::string Habilitados(ui::qt::Form& f) {
        std::string out;
        for (int i = 2; i <= 12; ++i)
            if (Leer(f, "cmd", i, "Enabled").ToBool()) out += std::to_string(i) + " ";
        return out;
    }
    // The declaration list of the declarant, as the main window opens it
    // (on the declaration when one is given), held so that the test can
    // still ask it once it unloaded.
    std::shared_ptr<ui::qt::Form> Lista(const rt::CollectionPtr& declarante, const rt::CollectionPtr& declaracion) {
        ui::FormRef lista = ui::CreateForm("F_DECLARACION_LISTA");
        rt::CollectionPtr datos = rt::Collection::New();
        datos->Add(declarante, "DECLARANTE");
        datos->Add(declaracion, "DECLARACION");
        lista->Let("Datos", rt::Variant(rt::ObjectPtr(datos)));
        lista->Let("strIdioma", std::string("C"));
        lista->Show(ui::vbModeless);
        return std::dynamic_pointer_cast<ui::qt::Form>(lista);
    }
    // The summary the declaration list opened.
    ui::qt::Form& Resumen() {
        resumen = std::dynamic_pointer_cast<ui::Form>(D().FindForm("F_RES_036").shared_from_this());
        return dynamic_cast<ui::qt::Form&>(*resumen);
    }
    std::string Caja() const {
        const rt::MessageBoxRequest b = dpx::test::Boxes()->Last();
        return "[" + b.title + "] " + b.prompt;
    }

    ui::FormRef resumen;
};

TEST_F(Recorridos, ANaturalPersonStartingAnActivity) {
    // What the causes screen stored.
    rt::CollectionPtr datos =
        NuevaDeclaracion({{"DECLARACION.INI_DEC", "S"}, {"DECLARACION.INI_FECHA", "01/03/2004"}});
    const std::string titulo = "[Resumen  de la declaración: ALTA 2004] ";

    // The declaration list opens the summary and closes: income tax, VAT,
    // withholdings and other taxes apply.
    std::shared_ptr<ui::qt::Form> lista = Lista(datos->Col("DECLARANTE"), datos->Col("DECLARACION"));
    D().Click(D().Find(*lista, "cmd", 1));
    EXPECT_FALSE(lista->Loaded());
    ui::qt::Form& f = Resumen();
    EXPECT_EQ(Leer(f, "lblTitulo", 0, "Caption").ToStr(), "Resumen  de la declaración: ALTA 2004");
    EXPECT_EQ(Habilitados(f), "2 3 5 6 ");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();

    // Income tax waits for the activity.
    D().Click(D().Find(f, "cmd", 2));
    EXPECT_EQ(Caja(), titulo + "Antes debe cumplimentar y grabar el apartado:\nActividad");

    // The activity: the program's own entries are not offered; the territory
    // must be answered.
    D().ExpectModal("F_EPIGRAFES", [&](ui::qt::Form& p) {
        D().Select(D().Find(p, "lstSecciones"), 3);
        EXPECT_EQ(Leer(p, "lstEpigrafes", -1, "ListCount").ToLng(), 7);
        D().Select(D().Find(p, "lstSecciones"), 0);
        ui::qt::Control& codigos = D().Find(p, "lstEpigrafes");
        const int n = codigos.Get("ListCount").ToLng();
        for (int i = 0; i < n; ++i)
            if (codigos.Get("List", {int32_t(i)}).ToStr().rfind("165600", 0) == 0) D().Select(codigos, i);
        D().Click(D().Find(p, "cmd", 0));
        EXPECT_EQ(Caja(), "[Actividades] Debe indicar si ejerce la actividad en el territorio histórico de Arnelia.");
        Contestar(p, 0, "S");
        D().Click(D().Find(p, "cmd", 0));
    });
    D().Click(D().Find(f, "cmd", 1));
    EXPECT_EQ(Fila("SELECT [EPI_COD], [EPI_PAN], [EPI_DES], [MARCA_NQV] FROM [CABECERA]"),
              "165600|165600|C. MENOR BIENES USADOS|S");
    EXPECT_EQ(Leer(f, "lblActividad", 0, "Caption").ToStr(), "165600");

    // Income tax: the relation tables, the check of the instalments, the
    // question, the store; opened again, it can only be looked at.
    D().ExpectModal("F_IRPF", [&](ui::qt::Form& p) {
        D().Click(D().Find(p, "chk", 0));
        dpx::test::Boxes()->Clear();
        D().Click(D().Find(p, "cmd", 0));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        Contestar(p, 3, "S");
        D().AnswerBox(rt::vbYes);
        D().Click(D().Find(p, "cmd", 0));
    });
    D().Click(D().Find(f, "cmd", 2));
    EXPECT_EQ(Fila("SELECT [IRPF_EDMS_OPC], [IRPF_RN_EDS], [IRPF_OBL_PF] FROM [DATOS_DEC]"), "S|S|S");
    D().ExpectModal("F_IRPF", [&](ui::qt::Form& p) {
        EXPECT_FALSE(Leer(p, "fra", 1, "Enabled").ToBool());
        D().Click(D().Find(p, "cmd", 1));
    });
    D().Click(D().Find(f, "cmd", 2));
    EXPECT_EQ(Fila("SELECT [IRPF_EDMS_OPC] FROM [DATOS_DEC]"), "S");
    // Every section before VAT is saved now: VAT opens without a question.
    dpx::test::Boxes()->Clear();

    // VAT over two pages, with the previous page between them.
    D().ExpectModal("F_IVA1", [&](ui::qt::Form& p) {
        EXPECT_FALSE(Leer(p, "ctlSino", 2, "Enabled").ToBool());
        EXPECT_TRUE(Leer(p, "chk", 6, "Enabled").ToBool());
        EXPECT_TRUE(Leer(p, "chk", 7, "Enabled").ToBool());
        for (int i : {8, 9}) EXPECT_FALSE(Leer(p, "chk", i, "Enabled").ToBool()) << i;
        for (int i : {0, 1}) EXPECT_FALSE(Leer(p, "ctlSino", i, "Enabled").ToBool()) << i;
        for (int i : {0, 1}) EXPECT_FALSE(Habilitado(p, "txt", i)) << i;
        D().Click(D().Find(p, "chk", 6));
        EXPECT_FALSE(Leer(p, "chk", 7, "Enabled").ToBool());
        Contestar(p, 3, "S");
        D().Click(D().Find(p, "cmd", 0));
    });
    D().ExpectModal("F_IVA2", [&](ui::qt::Form& p) {
        EXPECT_EQ(Fila("SELECT [IVA_RMBG_OPC] FROM [DATOS_DEC]"), "N");
        EXPECT_EQ(Leer(p, "ctlSino", 1, "Text").ToStr(), "N");
        EXPECT_FALSE(Leer(p, "ctlSino", 1, "Enabled").ToBool());
        D().ExpectModal("F_IVA1", [&](ui::qt::Form& p1) { D().Click(D().Find(p1, "cmd", 0)); });
        D().Click(D().Find(p, "cmd", 2));
        Contestar(p, 0, "S");
        Contestar(p, 4, "S");
        Contestar(p, 5, "N");
        Contestar(p, 6, "N");
        D().Click(D().Find(p, "cmd", 0));
    });
    D().Click(D().Find(f, "cmd", 3));
    EXPECT_EQ(Fila("SELECT [IVA_RMBG_OPC], [IVA_RMBG_REN], [IVA_OBL_NQV], [IVA_RG], [IVA_REQ], [IVA_INC_MBG], "
                   "[IVA_INC_AV], [IVA_OP_ND] FROM [DATOS_DEC]"),
              "S|N|S|S|N|S|N|N");

    // Withholdings untouched; other taxes by the activity.
    D().ExpectModal("F_RETEN", [&](ui::qt::Form& p) { D().Click(D().Find(p, "cmd", 0)); });
    D().Click(D().Find(f, "cmd", 5));
    EXPECT_EQ(Fila("SELECT [RIC_RTI_IC], [RIC_ACCPAR] FROM [DATOS_DEC_BIS]"), "_|_");
    D().ExpectModal("F_OTR_IMP", [&](ui::qt::Form& p) {
        for (int i : {0, 1, 2, 3}) {
            EXPECT_EQ(Leer(p, "ctlSino", i, "Text").ToStr(), "N") << i;
            EXPECT_FALSE(Leer(p, "ctlSino", i, "Enabled").ToBool()) << i;
        }
        EXPECT_EQ(Leer(p, "ctlSino", 4, "Text").ToStr(), "S");
        EXPECT_FALSE(Leer(p, "ctlSino", 4, "Enabled").ToBool());
        D().Click(D().Find(p, "cmd", 0));
    });
    D().Click(D().Find(f, "cmd", 6));
    EXPECT_EQ(Fila("SELECT [OI_ALCBD], [OI_IAE] FROM [DATOS_DEC_BIS]"), "N|S");

    // Print: the annex marks stay empty, every box still unanswered of the
    // sections that apply is answered no, the module prints both copies.
    dpx::test::Boxes()->Clear();
    D().Click(D().Find(f, "cmd", 15));
    EXPECT_EQ(impresion.dialogos, 1) << Cajas();
    EXPECT_EQ(DocumentosImpresos(), 2);
    EXPECT_EQ(Fila("SELECT [ANEXO_1], [ANEXO_2], [ANEXO_3], [ANEXO_4], [ANEXO_5], [ANEXO_6] FROM [DATOS_DEC_BIS]"),
              "|||||");
    EXPECT_EQ(Fila("SELECT [RIC_RTI_IC], [RIC_ACCPAR], [OI_ALCBD] FROM [DATOS_DEC_BIS]"), "N|N|N");
    EXPECT_EQ(Fila("SELECT [IVA_MR_27_A], [IVA_ALTA_REXP] FROM [DATOS_DEC]"), "N|N");

    // Back to the list and in again: the marks come from the data, income
    // tax is read-only, and a cancelled VAT leaves the stored rows alone.
    const std::vector<std::string> antes = Filas("SELECT * FROM [DATOS_DEC]");
    principal->alAbrirDeclaraciones = [&](rt::CollectionPtr& declarante, rt::CollectionPtr& declaracion) {
        lista = Lista(declarante, declaracion);
    };
    D().Click(D().Find(f, "cmd", 16));
    EXPECT_FALSE(f.Loaded());
    ASSERT_TRUE(lista->Loaded());
    D().Click(D().Find(*lista, "cmd", 1));
    EXPECT_FALSE(lista->Loaded());
    ui::qt::Form& g = Resumen();
    D().ExpectModal("F_IRPF", [&](ui::qt::Form& p) {
        EXPECT_FALSE(Leer(p, "cmd", 0, "Enabled").ToBool());
        D().Click(D().Find(p, "cmd", 1));
    });
    D().Click(D().Find(g, "cmd", 2));
    D().ExpectModal("F_IVA1", [&](ui::qt::Form& p) {
        D().Click(D().Find(p, "chk", 6));
        D().Click(D().Find(p, "cmd", 0));
    });
    D().ExpectModal("F_IVA2", [&](ui::qt::Form& p) {
        Contestar(p, 6, "S");
        D().Click(D().Find(p, "cmd", 1));
    });
    D().Click(D().Find(g, "cmd", 3));
    EXPECT_EQ(Filas("SELECT * FROM [DATOS_DEC]"), antes);
}

TEST_F(Recorridos, ACompanyRequestingItsNif) {
    const std::map<std::string, std::string> solicitud = {
        {"DECLARANTE.NIF", "SOLIC0001"},          {"DECLARANTE.NOM", "NUEVA EMPRESA SL"},
        {"DECLARANTE.SOL_NIF_TIPO", "B"},         {"DECLARANTE.REP_LEGAL", "S"},
        {"REPRESENTANTE.NIF", "87654321X"},       {"REPRESENTANTE.NOM", "PEREZ RUIZ LUIS"},
        {"REPRESENTANTE.TITULO", "ADMINISTRADOR"},
        {"DECLARACION.NOMBRE_DECLARACION", "ALTA SL"},
        {"DECLARACION.SOL_NIF", "S"},             {"DECLARACION.INI_DEC", "S"},
        {"DECLARACION.INI_FECHA", "01/03/2004"},  {"DECLARACION.RIC_RACT", "S"}};
    rt::CollectionPtr datos = NuevaDeclaracion(solicitud);
    const std::string titulo = "[Resumen  de la declaración: ALTA SL] ";

    ui::qt::Form& f = Abrir(datos);
    EXPECT_EQ(Leer(f, "lblDat", 0, "Caption").ToStr(), "NUEVA EMPRESA SL");
    EXPECT_EQ(Habilitados(f), "3 4 5 6 7 ");

    // The activity: no professional one for a company; then an entity being
    // formed, which only a NIF request is offered, carried on here.
    D().ExpectModal("F_EPIGRAFES", [&](ui::qt::Form& p) {
        D().Select(D().Find(p, "lstSecciones"), 1);
        D().Select(D().Find(p, "lstEpigrafes"), 1);
        D().Click(D().Find(p, "cmd", 0));
        EXPECT_EQ(Caja(), "[Secciones] Las actividades profesionales de la sección 2 sólo pueden declararlas las "
                          "personas físicas.");
        D().Select(D().Find(p, "lstSecciones"), 3);
        D().Select(D().Find(p, "lstEpigrafes"), 7);
        Contestar(p, 0, "S");
        D().Click(D().Find(p, "cmd", 0));
    });
    D().Click(D().Find(f, "cmd", 1));
    EXPECT_EQ(Fila("SELECT [EPI_COD], [MARCA_NQV] FROM [CABECERA]"), "421000|S");

    // The other census data of the entity, as its screen stores them; the
    // summary opened again marks the causes, the activity and those data.
    Ejecutar("UPDATE [OTR_DAT_CEN] SET [PJTE_SIG] = 'CL', [PJTE_VIA] = 'MAYOR', [PJTE_PRO] = 'ARNELIA', "
             "[PJTE_MUN] = 'ARNELIA', [PJTE_CPO] = '01001', [PJTE_FJ] = 'SOCIEDAD LIMITADA', "
             "[PJTE_FECHA_CIERRE] = '31/12/2004', [PJTE_TEL] = '945000001'");
    D().Click(D().Find(f, "cmd", 16));
    ui::qt::Form& g = Abrir(CargarDeclaracion("SOLIC0001", "ALTA SL"));
    // Income tax does not apply: the corporate tax opens.
    D().ExpectModal("F_SOC", [&](ui::qt::Form& p) {
        EXPECT_FALSE(Leer(p, "ctlSino", 3, "Enabled").ToBool());
        Contestar(p, 1, "S");
        D().Click(D().Find(p, "cmd", 0));
    });
    D().Click(D().Find(g, "cmd", 4));
    EXPECT_EQ(Fila("SELECT [SOC_OBL_DEC] FROM [DATOS_DEC_BIS]"), "S") << Cajas();

    // The partners, as their screens store them.
    Ejecutar("INSERT INTO [PERSONAS] ([NIF], [NOM]) VALUES ('12345678Z', 'GARCIA LOPEZ ANA')");
    Ejecutar("INSERT INTO [SOCIOS] ([NIF_DEC], [NOMBRE_DEC], [NIF], [NACION], [CUOTA_PAR]) VALUES "
             "('SOLIC0001', 'ALTA SL', '87654321X', 'ESPAÑA', 60)");
    Ejecutar("INSERT INTO [SOCIOS] ([NIF_DEC], [NOMBRE_DEC], [NIF], [NACION], [CUOTA_PAR]) VALUES "
             "('SOLIC0001', 'ALTA SL', '12345678Z', 'ESPAÑA', 30)");

    // Shares of 90 per cent: the annex is marked and stored, nothing printed.
    dpx::test::Boxes()->Clear();
    D().Click(D().Find(g, "cmd", 15));
    EXPECT_EQ(Caja(), titulo + "La suma de las cuotas de participación de los socios o de los partícipes debe estar "
                               "entre el 99 y el 101 por ciento.");
    EXPECT_EQ(impresion.dialogos, 0);
    EXPECT_EQ(Fila("SELECT [ANEXO_1] FROM [DATOS_DEC_BIS]"), "X");

    // Forty: printed.
    Ejecutar("UPDATE [SOCIOS] SET [CUOTA_PAR] = 40 WHERE [NIF] = '12345678Z'");
    dpx::test::Boxes()->Clear();
    D().Click(D().Find(g, "cmd", 15));
    EXPECT_EQ(impresion.dialogos, 1) << Cajas();
    EXPECT_EQ(impresion.visores, 0) << impresion.textoVisor;
    EXPECT_EQ(DocumentosImpresos(), 2);
}

}  // namespace
}  // namespace escenario
