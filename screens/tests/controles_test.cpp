// The small object registry and the parts of the form control manager that
// need no form: its record kinds, its INI file and the arithmetic of one
// edge of an adaptable control.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gespan/clsManejadorControles.h"
#include "gespan/clsMiniGesObj.h"
#include "rt/app.h"
#include "rt/error.h"
#include "test_support.h"

namespace {

using gespan::clsMiniGesObj;

std::vector<std::string> Textos(const rt::CollectionPtr& c) {
    std::vector<std::string> out;
    for (const auto& v : *c) out.push_back(rt::CStr(v));
    return out;
}

std::vector<std::string> Claves(const rt::CollectionPtr& c) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= c->Count(); ++i) out.push_back(c->KeyAt(i));
    return out;
}

std::vector<std::string> Cajas() {
    std::vector<std::string> out;
    for (const auto& b : dpx::test::Boxes()->Boxes()) out.push_back("[" + b.title + "] " + b.prompt);
    return out;
}

std::string Error(int n) {
    return rt::ErrorDescription(n);
}

// An object "OBJ1" with one property of each memory type.
class Registro : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(r.booAgregarObjeto(" obj1 ", "Objeto uno", "TABLA1"));
        ASSERT_TRUE(r.booAgregarPropiedad("Obj1", "strNombre", " Nombre ", "str", true, " con blancos "));
        ASSERT_TRUE(r.booAgregarPropiedad("OBJ1", "lngIndex", "Índice", " lng ", false, "-1", "", ""));
        ASSERT_TRUE(r.booAgregarPropiedad("OBJ1", "lngVacio", "", "LNG", false, "  "));
        ASSERT_TRUE(r.booAgregarPropiedad("OBJ1", "curImporte", "", "CUR", false, ""));
        ASSERT_TRUE(r.booAgregarPropiedad("OBJ1", "booMarca", "", "BOO", false, " ", "CAMPO_MARCA", "#"));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 0u);
        instancia = rt::Collection::New();
        ASSERT_TRUE(r.booCrearObjeto("obj1", instancia));
    }
    clsMiniGesObj r;
    rt::CollectionPtr instancia;
};

TEST_F(Registro, DefinitionsAreStoredUnderTrimmedUpperCaseNames) {
    EXPECT_EQ(Claves(r.colObjetos()), std::vector<std::string>{"OBJ1"});
    const rt::CollectionPtr def = r.colObjetos()->Col("OBJ1");
    EXPECT_EQ(Claves(def),
              (std::vector<std::string>{"OBJ_NOMBRE", "OBJ_DESCRIPCION", "OBJ_TABLA", "OBJ_PROPIEDADES"}));
    const rt::CollectionPtr nombre = def->Col("OBJ_PROPIEDADES")->Col("STRNOMBRE");
    EXPECT_EQ(Claves(nombre),
              (std::vector<std::string>{"PR_NOMBRE", "PR_DESCRIPCION", "PR_TIPO", "PR_VDEF", "PR_OBLIGATORIO",
                                        "PR_CAMPO_BD", "PR_SEPARADOR_BD", "PR_VALORES_POSIBLES"}));
    EXPECT_EQ(rt::CStr(nombre->Item("PR_DESCRIPCION")), "Nombre");
    EXPECT_EQ(rt::CStr(nombre->Item("PR_TIPO")), "STR");

    EXPECT_EQ(r.strObjetoTabla("obj1"), "TABLA1");
    EXPECT_EQ(Textos(r.colPropiedades("OBJ1")),
              (std::vector<std::string>{"STRNOMBRE", "LNGINDEX", "LNGVACIO", "CURIMPORTE", "BOOMARCA"}));
    EXPECT_EQ(r.strPropiedadTipo("obj1", "lngindex"), "LNG");
    EXPECT_EQ(r.strPropiedadCampoBD("OBJ1", "LNGINDEX"), "LNGINDEX");
    EXPECT_EQ(r.strPropiedadSeparadorBD("OBJ1", "LNGINDEX"), "'");
    EXPECT_EQ(r.strPropiedadCampoBD("OBJ1", "BOOMARCA"), "CAMPO_MARCA");
    EXPECT_EQ(r.strPropiedadSeparadorBD("OBJ1", "BOOMARCA"), "#");
    EXPECT_EQ(r.strPropiedadDescripcion("OBJ1", "LNGINDEX"), "Índice");
    EXPECT_EQ(r.booPropiedadObligatorio("OBJ1", "STRNOMBRE"), rt::CStr(true));
    EXPECT_EQ(r.booPropiedadObligatorio("OBJ1", "LNGINDEX"), rt::CStr(false));
    EXPECT_EQ(r.strTipoString() + r.strTipoCurrency() + r.strTipoLong() + r.strTipoBoolean(), "STRCURLNGBOO");

    ASSERT_TRUE(r.booAgregarObjeto("VACIO", ""));
    EXPECT_EQ(r.colPropiedades("VACIO")->Count(), 0);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Registro, InstancesStartWithTheConvertedDefaults) {
    EXPECT_EQ(Claves(instancia),
              (std::vector<std::string>{"STRNOMBRE", "LNGINDEX", "LNGVACIO", "CURIMPORTE", "BOOMARCA"}));
    EXPECT_TRUE(instancia->Item("STRNOMBRE").SameAs(std::string(" con blancos ")));
    EXPECT_TRUE(instancia->Item("LNGINDEX").SameAs(int32_t{-1}));
    EXPECT_TRUE(instancia->Item("LNGVACIO").SameAs(int32_t{0}));
    EXPECT_TRUE(instancia->Item("CURIMPORTE").SameAs(rt::Currency()));
    EXPECT_TRUE(instancia->Item("BOOMARCA").SameAs(false));

    // An instance that holds items is emptied first.
    rt::CollectionPtr usada = rt::Items({"x", "y"});
    ASSERT_TRUE(r.booCrearObjeto("OBJ1", usada));
    EXPECT_EQ(usada->Count(), 5);
}

TEST_F(Registro, TypedValuesAreWrittenAndReadByTheirType) {
    r.strValor(instancia, " obj1", "strnombre ", " Ana ");
    r.lngValor(instancia, "OBJ1", "LNGINDEX", 3);
    r.curValor(instancia, "OBJ1", "CURIMPORTE", *rt::Currency::Parse("12.5", '.'));
    r.booValor(instancia, "OBJ1", "BOOMARCA", true);
    EXPECT_EQ(r.strValor(instancia, "OBJ1", "STRNOMBRE"), " Ana ");
    EXPECT_EQ(r.lngValor(instancia, "obj1", "lngindex"), 3);
    EXPECT_EQ(r.curValor(instancia, "OBJ1", "CURIMPORTE"), *rt::Currency::Parse("12.5", '.'));
    EXPECT_TRUE(r.booValor(instancia, "OBJ1", "BOOMARCA"));
    // A written value moves to the end.
    EXPECT_EQ(Claves(instancia),
              (std::vector<std::string>{"LNGVACIO", "STRNOMBRE", "LNGINDEX", "CURIMPORTE", "BOOMARCA"}));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    // The instance is not tied to an object: another object with a property
    // of the same name and type reads it.
    ASSERT_TRUE(r.booAgregarObjeto("OBJ2", ""));
    ASSERT_TRUE(r.booAgregarPropiedad("OBJ2", "lngIndex", "", "LNG", false, "0"));
    EXPECT_EQ(r.lngValor(instancia, "OBJ2", "LNGINDEX"), 3);
}

TEST_F(Registro, WrongUsesAreReportedAndChangeNothing) {
    struct Caso {
        const char* nombre;
        std::function<void()> uso;
        std::vector<std::string> cajas;
    };
    const Caso casos[] = {
        {"a LNG property through strValor",
         [&] { r.strValor(instancia, "OBJ1", "LNGINDEX", "5"); },
         {"[dpx-test] El tipo de la propiedad 'LNGINDEX' del objeto 'OBJ1' es 'LNG' pretende utilizarla como "
          "'STR'"}},
        {"reading it so",
         [&] { EXPECT_EQ(r.strValor(instancia, "OBJ1", "LNGINDEX"), ""); },
         {"[dpx-test] El tipo de la propiedad 'LNGINDEX' del objeto 'OBJ1' es 'LNG' pretende utilizarla como "
          "'STR'"}},
        {"an object not defined",
         [&] { EXPECT_EQ(r.lngValor(instancia, "otro", "X"), 0); },
         {"[Tipo Correcto] " + Error(rt::err::InvalidCall),
          "[dpx-test] El objeto 'OTRO' no se encuentra definido."}},
        {"a property not defined",
         [&] { r.booValor(instancia, "OBJ1", "booOtra", true); },
         {"[Tipo Correcto] " + Error(rt::err::InvalidCall),
          "[dpx-test] La propiedad 'BOOOTRA' del objeto 'OBJ1' no se encuentra definida."}},
        {"an instance without the property",
         [&] {
             instancia->Remove("CURIMPORTE");
             r.curValor(instancia, "OBJ1", "CURIMPORTE", rt::Currency());
         },
         {"[Property Let curValor] " + Error(rt::err::InvalidCall),
          "[dpx-test] No se encuentra la propiedad 'CURIMPORTE' del objeto 'OBJ1'."}},
        {"reading a property the instance lacks",
         [&] { EXPECT_FALSE(r.booValor(rt::Collection::New(), "OBJ1", "BOOMARCA")); },
         {"[Property get booValor] " + Error(rt::err::InvalidCall),
          "[dpx-test] No se encuentra la propiedad 'BOOMARCA' del objeto 'OBJ1'."}},
        {"an instance that is not set",
         [&] { EXPECT_EQ(r.lngValor(nullptr, "OBJ1", "LNGINDEX"), 0); },
         {"[Property get lngValor] " + Error(rt::err::ObjectNotSet),
          "[dpx-test] No se encuentra la propiedad 'LNGINDEX' del objeto 'OBJ1'."}},
        {"an object defined twice",
         [&] { EXPECT_FALSE(r.booAgregarObjeto("OBJ1", "otra")); },
         {"[Agregar Objeto] " + Error(rt::err::DuplicateKey)}},
        {"a property defined twice",
         [&] { EXPECT_FALSE(r.booAgregarPropiedad("OBJ1", "LNGINDEX", "", "STR", false, "")); },
         {"[Agregar Propiedad] " + Error(rt::err::DuplicateKey)}},
        {"a property of an object not defined",
         [&] { EXPECT_FALSE(r.booAgregarPropiedad(" nada ", " x ", "", "STR", false, "")); },
         {"[Agregar Propiedad] " + Error(rt::err::InvalidCall),
          "[dpx-test] Antes de agregar la propiedad 'X', debe crear el objeto 'NADA'."}},
        {"an unknown memory type",
         [&] { EXPECT_FALSE(r.booAgregarPropiedad("OBJ1", "intX", "", " int ", false, "1")); },
         {"[dpx-test] La propiedad 'INTX' tiene un tipo desconocido: 'INT'."}},
        {"a default that does not convert",
         [&] { EXPECT_FALSE(r.booAgregarPropiedad("OBJ1", "lngMal", "", "LNG", false, "doce")); },
         {"[Agregar Propiedad] " + Error(rt::err::TypeMismatch)}},
        {"an instance of an object not defined",
         [&] {
             rt::CollectionPtr otra = rt::Items({"x"});
             EXPECT_FALSE(r.booCrearObjeto("nada", otra));
             EXPECT_EQ(otra->Count(), 0);
         },
         {"[Crear Objeto] " + Error(rt::err::InvalidCall),
          "[dpx-test] No se encuentra la definición del objeto 'NADA'"}},
        {"a metadata getter on a name with blanks",
         [&] { EXPECT_EQ(r.strPropiedadTipo(" OBJ1", "LNGINDEX"), ""); },
         {"[Tipo de Propiedad] " + Error(rt::err::InvalidCall)}},
        {"the properties of an object not defined",
         [&] { EXPECT_EQ(r.colPropiedades("NADA")->Count(), 0); },
         {"[Obtener colPropiedades] " + Error(rt::err::InvalidCall)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        dpx::test::Boxes()->Clear();
        c.uso();
        EXPECT_EQ(Cajas(), c.cajas);
    }
    // Nothing above changed the instance or the definitions.
    EXPECT_EQ(r.lngValor(instancia, "OBJ1", "LNGINDEX"), -1);
    EXPECT_EQ(rt::CStr(r.colObjetos()->Col("OBJ1")->Item("OBJ_DESCRIPCION")), "Objeto uno");
    EXPECT_EQ(r.colPropiedades("OBJ1")->Count(), 5);
}

TEST(ManejadorControles, DefinesItsTwoRecordKinds) {
    clsMiniGesObj r;
    gespan::detail::DefinirRegistros(r);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    EXPECT_EQ(Textos(r.colPropiedades("OBJ1")),
              (std::vector<std::string>{"STRNOMBRE", "LNGINDEX", "LNGLEFT", "LNGTOP", "LNGWIDTH", "LNGHEIGHT",
                                        "BOOCONTROLANCHO", "BOOCONTROLALTO", "BOOCONTROLHORIZONTAL",
                                        "BOOCONTROLVERTICAL", "LNGPROPORCIONANCHO", "LNGPROPORCIONALTO"}));
    EXPECT_EQ(
        Textos(r.colPropiedades("OBJ2")),
        (std::vector<std::string>{"STRNOMBRE", "LNGINDEX", "STRSECCION", "STRVARIABLE", "STRVDEFECTO"}));
    rt::CollectionPtr adaptable = rt::Collection::New();
    ASSERT_TRUE(r.booCrearObjeto("OBJ1", adaptable));
    EXPECT_EQ(r.lngValor(adaptable, "OBJ1", "lngIndex"), -1);
    EXPECT_EQ(r.lngValor(adaptable, "OBJ1", "lngProporcionAncho"), 1);
    EXPECT_FALSE(r.booValor(adaptable, "OBJ1", "booControlAncho"));
    rt::CollectionPtr memoria = rt::Collection::New();
    ASSERT_TRUE(r.booCrearObjeto("OBJ2", memoria));
    EXPECT_EQ(r.lngValor(memoria, "OBJ2", "lngIndex"), 0);
    EXPECT_EQ(r.booPropiedadObligatorio("OBJ2", "LNGINDEX"), rt::CStr(true));
    EXPECT_EQ(rt::CStr(r.colObjetos()->Col("OBJ1")->Item("OBJ_DESCRIPCION")),
              "Control que cuando cambia de tamaño el fomulario se adapta al nuevo tamaño.");
}

TEST(ManejadorControles, ItsIniFileIsBesideTheLibraryThatCarriesIt) {
    // In this test program the code is carried by the program itself.
    const gespan::clsManejadorControles m;
    const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(m.strFicheroConfiguracion,
              programa.parent_path().string() + "\\" + programa.stem().string() + ".INI");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(ManejadorControles, ReadsIniValuesTrimmedAndAtMost255Characters) {
    dpx::test::TempDir dir;
    const std::string ini = dir.file("QJ03604_GESPAN.INI");
    EXPECT_EQ(gespan::detail::StrLeerINI(ini, "Lista", "Ancho", " 5460 "), "5460");  // no file: the default
    EXPECT_FALSE(std::filesystem::exists(ini));
    gespan::detail::EscribirIni(ini, "Lista", "Ancho", "  6000  ");
    gespan::detail::EscribirIni(ini, "Lista", "Largo", std::string(300, 'x'));
    EXPECT_EQ(gespan::detail::StrLeerINI(ini, "lista", "ANCHO", "0"), "6000");
    EXPECT_EQ(gespan::detail::StrLeerINI(ini, "Lista", "Largo", ""), std::string(255, 'x'));
    EXPECT_EQ(gespan::detail::StrLeerINI(ini, "Lista", "Alto", ""), "");
    EXPECT_EQ(gespan::detail::StrLeerINI(ini, "Lista", "Alto", "  3540"), "3540");
    // A write the INI engine refuses is ignored.
    gespan::detail::EscribirIni(dir.file("no/existe/X.INI"), "S", "K", "V");
    gespan::detail::EscribirIni(ini, "Lista", "Ancho", "con\r\nsalto");
    EXPECT_EQ(gespan::detail::StrLeerINI(ini, "Lista", "Ancho", ""), "6000");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(ManejadorControles, AnEdgeFollowsTheFormsGrowthDividedByItsProportion) {
    struct Caso {
        int32_t registrado, desplazamiento, proporcion, borde;
    };
    // A form recorded at 6000 by 4000 and resized to 6300 by 4150.
    const Caso casos[] = {
        {2000, -300, 1, 2300}, {2000, -300, 2, 2150}, {1000, -300, 1, 1300},
        {3000, -150, 3, 3050}, {1000, -5, 2, 1002},   {1000, -7, 2, 1004},
        {1000, 0, 1, 1000},    {500, 700, 1, -200},   {1000, 300, -2, 1150},
    };
    for (const auto& c : casos)
        EXPECT_EQ(gespan::detail::lngBordeAjustado(c.registrado, c.desplazamiento, c.proporcion), c.borde)
            << c.registrado << " " << c.desplazamiento << "/" << c.proporcion;
    // A proportion of 0 raises instead of dividing by zero.
    EXPECT_EQ(dpx::test::ErrorOf([] { gespan::detail::lngBordeAjustado(1000, -300, 0); }),
              rt::err::DivisionByZero);
    EXPECT_EQ(dpx::test::ErrorOf([] { gespan::detail::lngBordeAjustado(1000, 0, 0); }), rt::err::Overflow);
    EXPECT_EQ(dpx::test::ErrorOf([] { gespan::detail::lngBordeAjustado(2147483647, -1, 1); }),
              rt::err::Overflow);
}

}  // namespace
