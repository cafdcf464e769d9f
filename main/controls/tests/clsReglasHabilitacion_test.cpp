// The box numbers and enabling rules of the data-entry screens, on screens
// without windows, with the relation tables, object definitions and
// activity codes of the installation.
#include "hq/clsReglasHabilitacion.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AlmacenPrueba.h"
#include "PantallaFalsa.h"
#include "common/FuncConversionYColecciones.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gespan/clsGestorPantallas.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval_testing/Declaracion.h"
#include "gobj/clsgestorObjetos.h"
#include "installer.h"
#include "test_support.h"

namespace {

using gesval::testing::Fijar;
using gesval::testing::Valor;
using Valores = std::vector<std::pair<std::string, std::string>>;

std::string Cajas() {
    return dpx::test::BoxesText();
}

// ---- Box numbers -----------------------------------------------------------------------------

TEST(NumerosPartida, LabelsShowTheBoxNumberOfTheirTag) {
    auto propiedad = [](const char* campo, const char* orden, const char* partida) {
        return prueba::Propiedad({{"OBJETO", "DECLARACION"},
                                  {"ORDEN", orden},
                                  {"CAMPO", campo},
                                  {"TIPO", "STR"},
                                  {"NUM", "1"},
                                  {"PARTIDA", partida}});
    };
    auto objetos = prueba::Cargar({propiedad("ALTA", "1", "9123"), propiedad("MIL", "2", "9000"),
                                   propiedad("BAJA", "3", "75"), propiedad("SIN", "4", "0")});
    ASSERT_TRUE(objetos);
    hq::clsReglasHabilitacion reglas(nullptr, objetos, nullptr);
    auto form = std::make_shared<prueba::FormularioFalso>("F_IRPF");
    const std::vector<std::pair<std::string, std::string>> etiquetas = {
        {"ALTA", "123"}, {" mil ", "9000"}, {"baja", "75"}, {"SIN", "0"}, {"", "#"}, {"  ", "#"}};
    for (size_t i = 0; i < etiquetas.size(); ++i)
        form->Agregar("lblPartida", static_cast<int32_t>(i), {{"Tag", etiquetas[i].first}, {"Caption", "#"}});
    // Only the elements of the array lblPartida are box labels.
    auto suelta = form->Agregar("lblPartida", -1, {{"Tag", "ALTA"}, {"Caption", "#"}});
    auto otra = form->Agregar("lbl", 0, {{"Tag", "ALTA"}, {"Caption", "#"}});

    reglas.CargarNumerosPartida(form);

    for (size_t i = 0; i < etiquetas.size(); ++i)
        EXPECT_EQ(form->Control("lblPartida", static_cast<int32_t>(i))->Caption(), etiquetas[i].second)
            << "Tag '" << etiquetas[i].first << "'";
    EXPECT_EQ(suelta->Caption(), "#");
    EXPECT_EQ(otra->Caption(), "#");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
}

// ---- The rules on the installed tables ---------------------------------------------------------

// A screen of the data set: its yes/no controls ctlSino(i), one per box,
// bound to the DECLARACION boxes.
struct Pantalla {
    std::shared_ptr<prueba::FormularioFalso> form;
    std::shared_ptr<prueba::InterfazFalsa> enlaces = std::make_shared<prueba::InterfazFalsa>();
    std::vector<std::string> casillas;

    // The boxes whose control is enabled, as the writes of Enabled left them.
    std::set<std::string> Habilitadas() const {
        std::set<std::string> out;
        for (size_t i = 0; i < casillas.size(); ++i) {
            auto c = form->Control("ctlSino", static_cast<int32_t>(i));
            if (c->HasMember("Enabled") && c->Get("Enabled").ToBool()) out.insert(casillas[i]);
        }
        return out;
    }
    // The boxes whose Enabled was written at all.
    std::set<std::string> Tocadas() const {
        std::set<std::string> out;
        for (size_t i = 0; i < casillas.size(); ++i)
            if (form->Control("ctlSino", static_cast<int32_t>(i))->HasMember("Enabled"))
                out.insert(casillas[i]);
        return out;
    }
};

// One walk of a table of cases: the values given, then the boxes' values
// and the enabled boxes it should leave.
struct Recorrido {
    const char* nombre;
    Valores valores;
    std::map<std::string, std::string> despues;
    std::set<std::string> habilitadas;
};

void Comprobar(const Recorrido& c,
               const std::pair<std::map<std::string, std::string>, std::set<std::string>>& hecho) {
    EXPECT_EQ(hecho.first, c.despues) << c.nombre;
    EXPECT_EQ(hecho.second, c.habilitadas) << c.nombre;
}

class Reglas : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new dpx::test::TempDir();
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", dir_->str());
        gesbd::clsInterfazAlmacDAO36 ref;
        ASSERT_TRUE(ref.booConectar(dir_->file("HQ036R04.MDB"), false, true)) << Cajas();
        objetos_ = std::make_shared<gobj::clsgestorObjetos>();
        ASSERT_TRUE(objetos_->booCargarGestorObjetos(ref)) << Cajas();
        validador_ = std::make_shared<gesval::clsGestorValidar036>();
        ASSERT_TRUE(validador_->booInicializar(objetos_, "DECLARANTE", "DECLARACION", "REPRESENTANTE"));
        validador_->colTablas(rt::Collection::New());
        for (const auto& [fichero, clave] : std::vector<std::pair<std::string, std::string>>{
                 {"INC_036.TAB", "KTI_036"}, {"OBL_036.TAB", "KTO_036"}, {"PAN_036.TAB", "KTP_036"}})
            ASSERT_TRUE(FuncConversionYColecciones::booAgregarTablaRelaciones(dir_->file("_TAB/" + fichero),
                                                                              clave, validador_->colTablas()))
                << Cajas();
        rt::CollectionPtr epigrafes = rt::Collection::New();
        ASSERT_TRUE(ref.booRecuperarDatosSQL("SELECT * FROM [LISTA_EPIGRAFES] ORDER BY [CODIGO]", epigrafes));
        ASSERT_TRUE(validador_->booAlmacenarEpigrafes(epigrafes)) << Cajas();
        ASSERT_TRUE(validador_->booEstablecerTablas("KTI_036", "KTO_036")) << Cajas();
    }
    static void TearDownTestSuite() {
        validador_.reset();
        objetos_.reset();
        delete dir_;
    }

    void SetUp() override {
        pantallas_->Interfaces(rt::Collection::New());
        declaracion_ = gesval::testing::NuevaDeclaracion(*objetos_);
    }

    // A natural person with a fiscal address in the home province, whose
    // declaration starts an activity; then the values given.
    void Declarar(const Valores& declaracion, const Valores& declarante = {}) {
        Fijar(*objetos_, declaracion_.declarante, "DECLARANTE", "NIF", "12345678Z");
        Fijar(*objetos_, declaracion_.declarante, "DECLARANTE", "PRO", "ARNELIA");
        Fijar(*objetos_, declaracion_.declaracion, "DECLARACION", "INI_DEC", "S");
        for (const auto& [p, v] : declarante) Fijar(*objetos_, declaracion_.declarante, "DECLARANTE", p, v);
        for (const auto& [p, v] : declaracion)
            Fijar(*objetos_, declaracion_.declaracion, "DECLARACION", p, v);
    }

    // A screen holding the boxes, registered with the screen manager.
    Pantalla Nueva(const std::string& nombre, std::vector<std::string> casillas) {
        Pantalla p;
        p.form = std::make_shared<prueba::FormularioFalso>(nombre);
        p.casillas = std::move(casillas);
        for (size_t i = 0; i < p.casillas.size(); ++i)
            p.enlaces->Enlazar("DECLARACION", p.casillas[i],
                               p.form->Agregar("ctlSino", static_cast<int32_t>(i)));
        pantallas_->Interfaces()->Add(rt::Variant(rt::ObjectPtr(p.enlaces)), nombre);
        return p;
    }

    // The walk of the incompatibilities from a new screen holding the boxes:
    // their values and the enabled ones afterwards.
    std::pair<std::map<std::string, std::string>, std::set<std::string>> Recorrer(
        const std::string& pantalla, const std::vector<std::string>& casillas, const Valores& declaracion,
        const Valores& declarante = {}) {
        SetUp();
        Declarar(declaracion, declarante);
        Pantalla p = Nueva(pantalla, casillas);
        reglas_.HabilitarSegunTabla(p.form, declaracion_.datos);
        EXPECT_EQ(p.Tocadas(), std::set<std::string>(casillas.begin(), casillas.end()));
        return {Vs(casillas), p.Habilitadas()};
    }

    std::string V(const std::string& casilla) const { return Valor(declaracion_.declaracion, casilla); }
    std::map<std::string, std::string> Vs(const std::vector<std::string>& casillas) const {
        std::map<std::string, std::string> out;
        for (const auto& c : casillas) out[c] = V(c);
        return out;
    }

    std::shared_ptr<gespan::clsGestorPantallas> pantallas_ = std::make_shared<gespan::clsGestorPantallas>();
    hq::clsReglasHabilitacion reglas_{validador_, objetos_, pantallas_};
    gesval::testing::Declaracion declaracion_;

    static dpx::test::TempDir* dir_;
    static std::shared_ptr<gobj::clsgestorObjetos> objetos_;
    static std::shared_ptr<gesval::clsGestorValidar036> validador_;
};

dpx::test::TempDir* Reglas::dir_ = nullptr;
std::shared_ptr<gobj::clsgestorObjetos> Reglas::objetos_;
std::shared_ptr<gesval::clsGestorValidar036> Reglas::validador_;

const std::vector<std::string> kCausas = {"INI_DEC", "INI_ADQ_BIE", "CESE_ACT"};
const std::vector<std::string> kIrpf = {"IRPF_EDMS_OPC", "IRPF_EDMS_REV", "IRPF_EDMS_EXC",
                                        "IRPF_EOBJ_OPC", "IRPF_EOBJ_REV", "IRPF_EOBJ_EXC",
                                        "IRPF_RN_EDN",   "IRPF_RN_EDS",   "IRPF_RN_EOBJ"};

TEST_F(Reglas, TheWalkSeesTheAnswersWrittenByEarlierBoxes) {
    // Each case: the causes answered, then what the walk leaves. A box set to
    // "N" by an earlier box is no longer answered yes when the walk reaches it.
    const Recorrido casos[] = {
        {"start and end of activity",
         {{"INI_DEC", "S"}, {"CESE_ACT", "S"}},
         {{"INI_DEC", "S"}, {"INI_ADQ_BIE", "N"}, {"CESE_ACT", "N"}},
         {"INI_DEC"}},
        {"goods bought before starting, and end",
         {{"INI_DEC", "_"}, {"INI_ADQ_BIE", "S"}, {"CESE_ACT", "S"}},
         {{"INI_DEC", "N"}, {"INI_ADQ_BIE", "S"}, {"CESE_ACT", "N"}},
         {"INI_ADQ_BIE"}},
        {"nothing answered yes",
         {{"INI_DEC", "N"}, {"INI_ADQ_BIE", "_"}, {"CESE_ACT", "N"}},
         {{"INI_DEC", "N"}, {"INI_ADQ_BIE", "_"}, {"CESE_ACT", "N"}},
         {"INI_DEC", "INI_ADQ_BIE", "CESE_ACT"}},
    };
    for (const auto& c : casos) Comprobar(c, Recorrer("F_CAUSA", kCausas, c.valores));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
}

TEST_F(Reglas, IncomeTaxBoxesAreGatedByTheSectionBeingInUse) {
    // The estimation of the simplified direct regime excludes five boxes and
    // requires a sixth. While the income-tax section is in use the excluded
    // ones become "N" and are disabled and the required one "S", still
    // enabled; when it is not in use nothing of that screen is written and
    // its boxes are all enabled.
    // The values given are the declarant's.
    const Recorrido casos[] = {
        {"a person at home: in use",
         {},
         {{"IRPF_EDMS_OPC", "S"},
          {"IRPF_EDMS_REV", "N"},
          {"IRPF_EDMS_EXC", "N"},
          {"IRPF_EOBJ_OPC", "N"},
          {"IRPF_EOBJ_REV", "_"},
          {"IRPF_EOBJ_EXC", "_"},
          {"IRPF_RN_EDN", "N"},
          {"IRPF_RN_EDS", "S"},
          {"IRPF_RN_EOBJ", "N"}},
         {"IRPF_EDMS_OPC", "IRPF_EOBJ_REV", "IRPF_EOBJ_EXC", "IRPF_RN_EDS"}},
        {"a person living elsewhere: not in use",
         {{"PRO", "BURGOS"}},
         {{"IRPF_EDMS_OPC", "S"},
          {"IRPF_EDMS_REV", "S"},
          {"IRPF_EDMS_EXC", "_"},
          {"IRPF_EOBJ_OPC", "_"},
          {"IRPF_EOBJ_REV", "_"},
          {"IRPF_EOBJ_EXC", "_"},
          {"IRPF_RN_EDN", "_"},
          {"IRPF_RN_EDS", "_"},
          {"IRPF_RN_EOBJ", "_"}},
         std::set<std::string>(kIrpf.begin(), kIrpf.end())},
    };
    const Valores respuestas = {{"IRPF_EDMS_OPC", "S"}, {"IRPF_EDMS_REV", "S"}, {"IRPF_EDMS_EXC", "_"},
                                {"IRPF_EOBJ_OPC", "_"}, {"IRPF_EOBJ_REV", "_"}, {"IRPF_EOBJ_EXC", "_"},
                                {"IRPF_RN_EDN", "_"},   {"IRPF_RN_EDS", "_"},   {"IRPF_RN_EOBJ", "_"}};
    for (const auto& c : casos) Comprobar(c, Recorrer("F_IRPF", kIrpf, respuestas, c.valores));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
}

TEST_F(Reglas, BoxesOfAnotherScreenAreWrittenButNotSwitched) {
    // From the causes screen, a VAT box answered yes still writes its
    // excluded boxes, while their controls on the VAT screen stay untouched.
    Declarar({{"IVA_RS_REN", "S"}, {"IVA_RS_REV", "S"}, {"IVA_RS", "S"}});
    Pantalla causa = Nueva("F_CAUSA", kCausas);
    Pantalla iva = Nueva("F_IVA1", {"IVA_RS_REN", "IVA_RS_REV", "IVA_RS_EXC"});
    reglas_.HabilitarSegunTabla(causa.form, declaracion_.datos);
    EXPECT_EQ(Vs({"IVA_RS_REN", "IVA_RS_REV", "IVA_RS_EXC", "IVA_RS", "IVA_RG"}),
              (std::map<std::string, std::string>{{"IVA_RS_REN", "S"},
                                                  {"IVA_RS_REV", "N"},
                                                  {"IVA_RS_EXC", "N"},
                                                  {"IVA_RS", "N"},
                                                  {"IVA_RG", "S"}}));
    EXPECT_TRUE(iva.Tocadas().empty());
    EXPECT_TRUE(iva.form->registro.empty());
    EXPECT_EQ(causa.Habilitadas(), std::set<std::string>{"INI_DEC"});
}

TEST_F(Reglas, SwitchingControlsEmptiesTheListAndSkipsWhatItCannotFind) {
    // A box of this screen without a binding shows the screen manager's box
    // and is left alone; a box without a screen shows its own; the others are
    // switched, and a disabled box is "N".
    Declarar({{"IRPF_EDMS_OPC", "S"}, {"IRPF_EDMS_REV", "S"}});
    Pantalla irpf = Nueva("F_IRPF", {"IRPF_EDMS_OPC"});
    auto lista = rt::Items({"IRPF_EDMS_OPC", "IRPF_EDMS_REV", "NO_EXISTE", "IVA_RS"});
    reglas_.HabilitarControl(lista, false, irpf.form, declaracion_.declaracion);
    EXPECT_EQ(lista->Count(), 0);
    EXPECT_EQ(irpf.form->registro, std::vector<std::string>{"ctlSino(0) off"});
    EXPECT_EQ(V("IRPF_EDMS_OPC"), "N");
    EXPECT_EQ(V("IRPF_EDMS_REV"), "S");
    const auto cajas = dpx::test::Boxes()->Boxes();
    ASSERT_EQ(cajas.size(), 2u) << Cajas();
    EXPECT_EQ(cajas[0].title, "Obtener Control");
    EXPECT_EQ(cajas[1].title, "Habilitar");
}

// ---- The activity code --------------------------------------------------------------------

const std::vector<std::string> kIva1 = {"IVA_RMBG_OPC", "IVA_RMBG_REN", "IVA_RAV_GEN",
                                        "IVA_RAV_ESP",  "IVA_MR_27_A",  "IVA_MR_27_C"};
const std::vector<std::string> kIva2 = {"IVA_REQ", "IVA_AGP", "IVA_RS"};
const std::vector<std::string> kOtros = {"OI_ALCBD", "OI_IC", "OI_OTRO", "OI_PRIM_SEG"};

TEST_F(Reglas, ActivityCodeSwitchesTheThirteenBoxes) {
    struct Caso {
        const char* nombre;
        Valores declaracion;
        Valores declarante;
        std::set<std::string> habilitadas;  // on the three screens
        std::map<std::string, std::string> valores;
    } casos[] = {
        {"1656: the pair of the special regime",
         {{"EPI_COD", "165600"}},
         {},
         {"IVA_RMBG_OPC", "IVA_RMBG_REN"},
         {{"IVA_RMBG_OPC", "N"}, {"IVA_RMBG_REN", "N"}, {"IVA_REQ", "N"}, {"IVA_AGP", "N"}, {"IVA_RS", "N"}}},
        {"1656 with the option answered yes",
         {{"EPI_COD", "165600"}, {"IVA_RMBG_OPC", "S"}},
         {},
         {"IVA_RMBG_OPC"},
         {{"IVA_RMBG_OPC", "S"}, {"IVA_RMBG_REN", "N"}}},
        {"1656 with the waiver answered yes",
         {{"EPI_COD", "165600"}, {"IVA_RMBG_REN", "S"}},
         {},
         {"IVA_RMBG_REN"},
         {{"IVA_RMBG_OPC", "N"}, {"IVA_RMBG_REN", "S"}}},
        {"1656 with both answered yes",
         {{"EPI_COD", "165600"}, {"IVA_RMBG_OPC", "S"}, {"IVA_RMBG_REN", "S"}},
         {},
         {"IVA_RMBG_OPC"},
         {{"IVA_RMBG_OPC", "S"}, {"IVA_RMBG_REN", "N"}}},
        {"16121: three excise boxes",
         {{"EPI_COD", "161210"}},
         {},
         {"OI_ALCBD", "OI_IC", "OI_OTRO"},
         {{"IVA_REQ", "N"}, {"IVA_AGP", "N"}, {"IVA_RS", "N"}}},
        {"0: every box off",
         {{"EPI_COD", "0"}, {"IVA_REQ", "S"}, {"IVA_RS", "S"}, {"OI_OTRO", "S"}},
         {},
         {},
         {{"IVA_REQ", "N"}, {"IVA_AGP", "N"}, {"IVA_RS", "N"}, {"OI_OTRO", "N"}, {"IVA_RMBG_OPC", "N"}}},
        {"a retailer who is a person: the equivalence surcharge",
         {{"EPI_COD", "164500"}},
         {},
         {"IVA_REQ", "OI_ALCBD", "OI_IC"},
         {{"IVA_REQ", "_"}, {"IVA_AGP", "N"}, {"IVA_RS", "N"}}},
        {"a retailer who is a company: no VAT regime box",
         {{"EPI_COD", "164500"}, {"IVA_REQ", "S"}},
         {{"NIF", "B95000000"}},
         {"OI_ALCBD", "OI_IC"},
         {{"IVA_REQ", "N"}, {"IVA_AGP", "N"}, {"IVA_RS", "N"}}},
        {"simplified regime of a person",
         {{"EPI_COD", "101100"}},
         {},
         {"IVA_RS"},
         {{"IVA_REQ", "N"}, {"IVA_AGP", "N"}, {"IVA_RS", "_"}}},
    };
    for (const auto& c : casos) {
        SetUp();
        Declarar(c.declaracion, c.declarante);
        std::set<std::string> habilitadas;
        for (const auto& [nombre, casillas] : std::vector<std::pair<std::string, std::vector<std::string>>>{
                 {"F_IVA1", kIva1}, {"F_IVA2", kIva2}, {"F_OTR_IMP", kOtros}}) {
            Pantalla p = Nueva(nombre, casillas);
            reglas_.HabilitarSegunEpigrafe(p.form, declaracion_.datos);
            EXPECT_EQ(p.Tocadas(), std::set<std::string>(casillas.begin(), casillas.end())) << c.nombre;
            for (const auto& h : p.Habilitadas()) habilitadas.insert(h);
        }
        EXPECT_EQ(habilitadas, c.habilitadas) << c.nombre;
        for (const auto& [casilla, valor] : c.valores)
            EXPECT_EQ(V(casilla), valor) << c.nombre << ": " << casilla;
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
}

TEST_F(Reglas, TheVatRegimeBoxesAreWrittenFromAnyScreen) {
    // Called from the income-tax screen, which holds none of the thirteen:
    // no control is switched, the three regime boxes that stay off are "N"
    // and the other boxes keep their answers.
    Declarar({{"EPI_COD", "0"}, {"IVA_REQ", "S"}, {"IVA_AGP", "S"}, {"IVA_RS", "S"}, {"OI_OTRO", "S"}});
    Pantalla irpf = Nueva("F_IRPF", kIrpf);
    reglas_.HabilitarSegunEpigrafe(irpf.form, declaracion_.datos);
    EXPECT_TRUE(irpf.Tocadas().empty());
    EXPECT_EQ(Vs({"IVA_REQ", "IVA_AGP", "IVA_RS", "OI_OTRO"}),
              (std::map<std::string, std::string>{
                  {"IVA_REQ", "N"}, {"IVA_AGP", "N"}, {"IVA_RS", "N"}, {"OI_OTRO", "S"}}));
}

}  // namespace
