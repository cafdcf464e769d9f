// The print button of the model 036 summary on the installation's data: the
// annex marks from the stored records and boxes, the completion and store
// before the final check, the loop over sections that hold data they should
// not, and the print request through the print module of the installation.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/Escenario.h"
#include "F_RES_036_impresion.h"
#include "rt/msgbox.h"

namespace escenario {
namespace {

const char* const kTitulo = "Resumen  de la declaración: ALTA 2004";

// A declaration that passes every check: a natural person of the home
// province starting an activity there, with its income-tax and VAT sections.
const std::map<std::string, std::string> kCompleta = {
    {"DECLARACION.INI_DEC", "S"},          {"DECLARACION.INI_FECHA", "01/03/2004"},
    {"DECLARACION.EPI_COD", "165600"},     {"DECLARACION.EPI_PAN", "165600"},
    {"DECLARACION.EPI_DES", "C. MENOR BIENES USADOS"},
    {"DECLARACION.MARCA_NQV", "S"},        {"DECLARACION.PF_MIEMBRO", "N"},
    {"DECLARACION.IRPF_EDMS_OPC", "S"},    {"DECLARACION.IRPF_RN_EDS", "S"},
    {"DECLARACION.IRPF_OBL_PF", "S"},      {"DECLARACION.IVA_RMBG_OPC", "S"},
    {"DECLARACION.IVA_OBL_NQV", "S"},      {"DECLARACION.IVA_RG", "S"},
    {"DECLARACION.IVA_INC_MBG", "S"},      {"DECLARACION.IVA_INC_AV", "N"},
    {"DECLARACION.IVA_OP_ND", "N"},        {"DECLARACION.IVA_REQ", "N"},
    {"DECLARACION.IVA_AGP", "N"},          {"DECLARACION.IVA_RS", "N"}};

class Impresion036 : public Entorno {
  public:
    // A person and one annex row of the declaration "ALTA 2004" of the
    // declarant 12345678Z.
    void Persona(const std::string& nif, const std::string& nombre) const {
        Ejecutar("INSERT INTO [PERSONAS] ([NIF], [NOM]) VALUES ('" + nif + "', '" + nombre + "')");
    }
    void Socio(const std::string& nif, const std::string& cuota) const {
        Ejecutar("INSERT INTO [SOCIOS] ([NIF_DEC], [NOMBRE_DEC], [NIF], [CUOTA_PAR]) VALUES ('12345678Z', "
                 "'ALTA 2004', '" + nif + "', " + cuota + ")");
    }
    void Participe(const std::string& nif) const {
        Ejecutar("INSERT INTO [PARTICIPES] ([NIF_DEC], [NOMBRE_DEC], [NIF], [CUOTA_PAR], [EJER_EFEC]) VALUES "
                 "('12345678Z', 'ALTA 2004', '" + nif + "', 50, 'S')");
    }
    void Actividad() const {
        Ejecutar("INSERT INTO [AE_FUERA_NQV] ([DEC_NIF], [DEC_NOMBRE], [EPIGRAFE]) VALUES ('12345678Z', "
                 "'ALTA 2004', '501100')");
    }
    void Entidad() const {
        Ejecutar("INSERT INTO [ENT_REG_AT_REN] ([DEC_NIF], [DEC_NOMBRE], [ENT_NIF]) VALUES ('12345678Z', "
                 "'ALTA 2004', 'E48123459')");
    }
    // Every declarant, declaration and person of the database goes.
    void Vaciar() const {
        for (const char* tabla : {"DECLARANTES", "PERSONAS"}) Ejecutar(std::string("DELETE FROM [") + tabla + "]");
    }
    std::string Marcas(const rt::CollectionPtr& datos) const {
        std::string marcas;
        for (int i = 1; i <= 6; ++i) marcas += Valor(datos, "DECLARACION", "ANEXO_" + std::to_string(i)) + "|";
        return marcas;
    }
    void Imprimir(rt::CollectionPtr& datos) {
        std::string idioma = "C";
        hq::F_RES_036_impresion::ImprimirDeclaracion(datos, idioma, kTitulo);
    }
};

TEST_F(Impresion036, AnnexMarksFollowTheStoredRecordsAndBoxes) {
    const struct {
        const char* caso;
        std::map<std::string, std::string> valores;
        void (Impresion036::*filas)() const;
        const char* marcas;
    } casos[] = {
        {"nothing", {}, nullptr, "||||||"},
        {"an activity outside, not a member", {}, &Impresion036::Actividad, "|||X|||"},
        {"an activity outside of a member counts not", {{"DECLARACION.PF_MIEMBRO", "S"}}, &Impresion036::Actividad,
         "||||||"},
        {"an entity of a member", {{"DECLARACION.PF_MIEMBRO", "S"}}, &Impresion036::Entidad, "|||X|||"},
        {"an entity of someone who is no member counts not", {}, &Impresion036::Entidad, "||||||"},
        {"leaving the exporters register", {{"DECLARACION.IVA_BAJA_REXP", "S"}}, nullptr, "||X||||"},
        {"one country answered no", {{"DECLARACION.G_PAIS_03", "N"}}, nullptr, "||||X||"},
        {"a country's revocation", {{"DECLARACION.G_PAIS_14_REV", "S"}}, nullptr, "||||X||"},
        {"the goods limit answered", {{"DECLARACION.SUP_LIM_ECUS", "N"}}, nullptr, "||||X||"},
        {"leaving the operators register", {{"DECLARACION.SOL_BAJA_ROI", "S"}}, nullptr, "||||X||"},
        {"the observations alone", {{"DECLARACION.OBSERVACIONES", "CAMBIO DE LOCAL"}}, nullptr, "|||||X|"},
        {"a new street type", {{"DECLARACION.DN_SIG_2", "AV"}}, nullptr, "|||||X|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Vaciar();
        rt::CollectionPtr datos = NuevaDeclaracion(c.valores);
        if (c.filas) (this->*c.filas)();
        rt::CollectionPtr socios = rt::Collection::New();
        rt::CollectionPtr participes = rt::Collection::New();
        EXPECT_TRUE(hq::F_RES_036_impresion::booMarcarAnexos(datos, socios, participes)) << Cajas();
        EXPECT_EQ(Marcas(datos), c.marcas);
        EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
    }
}

TEST_F(Impresion036, PartnersAndParticipantsAreLoadedInTheOrderOfTheirRows) {
    rt::CollectionPtr datos = NuevaDeclaracion({});
    Persona("87654321X", "SOCIO SEGUNDO");
    Persona("11111111H", "SOCIO PRIMERO");
    Persona("22222222J", "PARTICIPE");
    Socio("87654321X", "60");
    Socio("11111111H", "40");
    Participe("22222222J");
    rt::CollectionPtr socios = rt::Collection::New();
    rt::CollectionPtr participes = rt::Collection::New();
    ASSERT_TRUE(hq::F_RES_036_impresion::booMarcarAnexos(datos, socios, participes)) << Cajas();
    EXPECT_EQ(Marcas(datos), "X|X|||||");
    ASSERT_EQ(socios->Count(), 2);
    EXPECT_EQ(rt::CStr(socios->ColAt(1)->Item("NIF")), "11111111H");
    EXPECT_EQ(rt::CStr(socios->ColAt(1)->Item("NOM")), "SOCIO PRIMERO");
    EXPECT_EQ(socios->ColAt(2)->Item("CUOTA_PAR").Cur().ToString(), "60");
    ASSERT_EQ(participes->Count(), 1);
    EXPECT_EQ(rt::CStr(participes->ColAt(1)->Item("NOM")), "PARTICIPE");
}

TEST_F(Impresion036, ACompleteDeclarationIsCompletedStoredAndPrinted) {
    rt::CollectionPtr datos = NuevaDeclaracion(kCompleta);
    Imprimir(datos);
    EXPECT_EQ(impresion.dialogos, 1) << Cajas();
    EXPECT_EQ(impresion.visores, 0) << impresion.textoVisor;
    // Two copies: the taxpayer's and the administration's, of this
    // declarant.
    EXPECT_EQ(DocumentosImpresos(), 2) << Cajas();
    EXPECT_NE(TextoImpreso().find("12345678Z"), std::string::npos);
    // The unanswered boxes of the sections that apply were answered no and
    // stored with the annex marks before the module was started.
    EXPECT_EQ(Fila("SELECT [IVA_MR_27_A], [IVA_GRAN_EMP] FROM [DATOS_DEC]"), "N|N");
    EXPECT_EQ(Fila("SELECT [RIC_RTI_IC], [OI_IAE] FROM [DATOS_DEC_BIS]"), "N|N");
    // The dialog's signature went into the summary's own declaration.
    EXPECT_EQ(Valor(datos, "DECLARACION", "FIRMA_LOC"), "ARNELIA");
}

// Documents that cannot be written (the PDF folder cannot be made): nothing
// is printed, and the user is told so, not that the form was printed.
TEST_F(Impresion036, ADeclarationWhoseDocumentsCannotBeWrittenIsNotPrintedAndTheUserIsTold) {
    rt::CollectionPtr datos = NuevaDeclaracion(kCompleta);
    const std::string ocupado = carpeta.file("ocupado");
    dpx::test::WriteBytes(ocupado, "un fichero");
    {
        const dpx::test::ScopedEnv pdf("DPX_PDF_DIR", ocupado);
        Imprimir(datos);
    }
    EXPECT_EQ(impresion.dialogos, 1) << Cajas();
    EXPECT_EQ(DocumentosImpresos(), 0);
    ASSERT_EQ(impresion.visores, 1) << Cajas();
    EXPECT_NE(impresion.textoVisor.find("No se ha podido imprimir la declaración."), std::string::npos)
        << impresion.textoVisor;
    EXPECT_EQ(impresion.textoVisor.find("Declaración procesada correctamente"), std::string::npos)
        << impresion.textoVisor;
}

TEST_F(Impresion036, ACheckThatFailsEndsTheRequestWithItsMessage) {
    const struct {
        const char* caso;
        std::map<std::string, std::string> valores;
        std::string texto;  // the box shown, in full
    } casos[] = {
        {"the exporters register without its annex",
         Con(kCompleta, {{"DECLARACION.MOD_SOL_ALT_BAJ", "S"}}),
         "Ha marcado la solicitud de alta o baja en el Registro de exportadores y otros operadores económicos: "
         "debe cumplimentar el anexo 3."},
        {"activities outside the territory without their annex",
         Con(kCompleta, {{"DECLARACION.MARCA_NQV", "N"}}),
         "Debe cumplimentar el anexo 4: actividades ejercidas fuera del territorio histórico de Arnelia o "
         "entidades en régimen de atribución de rentas de las que es miembro."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Vaciar();
        dpx::test::Boxes()->Clear();
        rt::CollectionPtr datos = NuevaDeclaracion(c.valores);
        Imprimir(datos);
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        const rt::MessageBoxRequest caja = dpx::test::Boxes()->Last();
        EXPECT_EQ(caja.prompt, c.texto);
        EXPECT_EQ(caja.title, kTitulo);
        EXPECT_EQ(caja.style, rt::vbInformation);
        EXPECT_EQ(impresion.dialogos, 0);
    }
}

TEST_F(Impresion036, TheCorporateTaxSituationSpeaksWithTheErrorListsText) {
    // A company requesting its NIF that neither is obliged to corporate tax
    // here nor exempt.
    rt::CollectionPtr datos = NuevaDeclaracion(Con(kCompleta, {{"DECLARANTE.NIF", "B48000004"},
                                                              {"DECLARANTE.NOM", "NUEVA EMPRESA SL"},
                                                              {"DECLARACION.SOL_NIF", "S"},
                                                              {"DECLARACION.IRPF_EDMS_OPC", "N"},
                                                              {"DECLARACION.IRPF_RN_EDS", "_"},
                                                              {"DECLARACION.IRPF_OBL_PF", "_"},
                                                              {"DECLARACION.SOC_ENT_EXN", "N"},
                                                              {"DECLARACION.SOC_OBL_DEC", "N"}}));
    Imprimir(datos);
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
    const rt::MessageBoxRequest caja = dpx::test::Boxes()->Last();
    EXPECT_EQ(caja.prompt,
              "La entidad residente que solicita el NIF debe estar obligada a presentar el Impuesto sobre "
              "Sociedades en el territorio histórico de Arnelia o estar exenta.");
    EXPECT_EQ(caja.title, kTitulo);
    EXPECT_EQ(caja.style, rt::vbInformation);
    EXPECT_EQ(impresion.dialogos, 0);
}

TEST_F(Impresion036, ASectionThatDoesNotApplyButHoldsDataIsEmptiedOnlyOnOk) {
    // The income-tax section does not apply to a company.
    const std::map<std::string, std::string> empresa = Con(kCompleta, {{"DECLARANTE.NIF", "B48000004"},
                                                                       {"DECLARANTE.NOM", "NUEVA EMPRESA SL"},
                                                                       {"DECLARACION.SOC_OBL_DEC", "S"}});
    const std::string vall16 =
        "El apartado del Impuesto sobre la Renta de las Personas Físicas no corresponde a esta declaración, pero "
        "contiene datos. Si acepta, se borrarán esos datos.";
    {
        SCOPED_TRACE("Cancel");
        rt::CollectionPtr datos = NuevaDeclaracion(empresa);
        dpx::test::Boxes()->QueueAnswer(rt::vbCancel);
        Imprimir(datos);
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt, vall16);
        EXPECT_EQ(dpx::test::Boxes()->Last().style, rt::vbOKCancel);
        EXPECT_EQ(impresion.dialogos, 0);
        // Nothing emptied, and the completion is stored all the same.
        EXPECT_EQ(Fila("SELECT [IRPF_EDMS_OPC] FROM [DATOS_DEC]"), "S");
        EXPECT_EQ(Fila("SELECT [RIC_RTI_IC] FROM [DATOS_DEC_BIS]"), "N");
    }
    Vaciar();
    dpx::test::Boxes()->Clear();
    {
        SCOPED_TRACE("OK");
        rt::CollectionPtr datos = NuevaDeclaracion(empresa);
        dpx::test::Boxes()->QueueAnswer(rt::vbOK);
        Imprimir(datos);
        EXPECT_EQ(dpx::test::Boxes()->Boxes().at(0).prompt, vall16);
        // The section was emptied and stored, the declaration checked again
        // and, passing now, printed.
        EXPECT_EQ(Fila("SELECT [IRPF_EDMS_OPC], [IRPF_RN_EDS], [IRPF_OBL_PF] FROM [DATOS_DEC]"), "N|_|_");
        EXPECT_EQ(impresion.dialogos, 1) << Cajas();
    }
}

TEST_F(Impresion036, AStoreThatFailsPrintsNothing) {
    rt::CollectionPtr datos = NuevaDeclaracion(kCompleta);
    SoloLectura();
    Imprimir(datos);
    EXPECT_EQ(impresion.dialogos, 0);
    EXPECT_EQ(DocumentosImpresos(), 0);
    EXPECT_GE(dpx::test::Boxes()->Count(), 1u);
}

// The declarant was deleted while the summary held its declaration: the
// store before the print finds no row, so the official form of a declarant
// that no longer exists is not printed, and the user is told why.
TEST_F(Impresion036, ADeclarationThatIsGoneIsNotPrinted) {
    rt::CollectionPtr datos = NuevaDeclaracion(kCompleta);
    Ejecutar("DELETE FROM [DECLARANTES]");
    Imprimir(datos);
    EXPECT_EQ(impresion.dialogos, 0);
    EXPECT_EQ(DocumentosImpresos(), 0);
    EXPECT_EQ(Cajas(), "[Arneliako Kontseilua] La declaración ya no está en la base de datos: no se ha grabado "
                       "ningún cambio.\n");
    EXPECT_EQ(Contar("CABECERA"), 0);
}

TEST_F(Impresion036, AnAnnexRecordThatCannotBeReadEndsTheRequestBeforeTheStore) {
    rt::CollectionPtr datos = NuevaDeclaracion(kCompleta);
    // A partner row without its person data.
    Socio("87654321X", "100");
    Imprimir(datos);
    EXPECT_EQ(impresion.dialogos, 0) << Cajas();
    EXPECT_EQ(Fila("SELECT [RIC_RTI_IC] FROM [DATOS_DEC_BIS]"), "_");
}

}  // namespace
}  // namespace escenario
