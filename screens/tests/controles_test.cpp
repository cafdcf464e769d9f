// The small object registry and the form control manager: its record
// kinds, its INI file, the arithmetic of one edge of an adaptable control,
// and its work on a form (resizing, remembered values, enabled states) on a
// form without windows that logs what is done to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Avisos.h"
#include "FormaGrabada.h"
#include "gespan/clsManejadorControles.h"
#include "gespan/clsMiniGesObj.h"
#include "rt/app.h"
#include "rt/error.h"
#include "test_support.h"

namespace {

using gespan::clsMiniGesObj;
using prueba::Cajas;
using prueba::Descripcion;

// Turns each item into text with CStr in collection order, so comparing the result with a vector
// checks the order as well as the contents.
std::vector<std::string> Textos(const rt::CollectionPtr& c) {
    std::vector<std::string> out;
    for (const auto& v : *c) out.push_back(rt::CStr(v));
    return out;
}

// KeyAt counts from 1, so the loop runs from 1 to Count inclusive. An empty collection gives an
// empty vector.
std::vector<std::string> Claves(const rt::CollectionPtr& c) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= c->Count(); ++i) out.push_back(c->KeyAt(i));
    return out;
}

// The runtime supplies the wording, so the expected boxes below depend on the error number and not
// on a copied text.
std::string Error(int n) {
    return rt::ErrorDescription(n);
}

// A box without a title of its own.
std::string SinTitulo(const std::string& texto) {
    return "[" + rt::App().title + "] " + texto;
}

// An object "OBJ1" with one property of each memory type.
class Registro : public ::testing::Test {
  protected:
    // Names and types are given with mixed case and outer blanks on purpose: " obj1 ", "Obj1" and
    // "OBJ1" must all reach the same definition. The assertions stop the setup at the first
    // refusal, since the tests count on all five properties.
    void SetUp() override {
        ASSERT_TRUE(r.booAgregarObjeto(" obj1 ", "Objeto uno", "TABLA1"));
        ASSERT_TRUE(r.booAgregarPropiedad("Obj1", "strNombre", " Nombre ", "str", true, " con blancos "));
        // An empty field and separator ask for the fallbacks that the first test checks: the
        // property's own name and a single quote.
        ASSERT_TRUE(r.booAgregarPropiedad("OBJ1", "lngIndex", "Índice", " lng ", false, "-1", "", ""));
        // A default of blanks is legal for a number. It becomes 0 in the instance, just as the
        // empty one below becomes a zero amount.
        ASSERT_TRUE(r.booAgregarPropiedad("OBJ1", "lngVacio", "", "LNG", false, "  "));
        ASSERT_TRUE(r.booAgregarPropiedad("OBJ1", "curImporte", "", "CUR", false, ""));
        ASSERT_TRUE(r.booAgregarPropiedad("OBJ1", "booMarca", "", "BOO", false, " ", "CAMPO_MARCA", "#"));
        // Failures are reported through boxes as well as through the result, so a count of 0 shows
        // that the definitions went in without complaint.
        ASSERT_EQ(dpx::test::Boxes()->Count(), 0u);
        // The instance is an ordinary collection made by the caller. booCrearObjeto fills it with
        // one item per property, keyed by the property's name.
        instancia = rt::Collection::New();
        ASSERT_TRUE(r.booCrearObjeto("obj1", instancia));
    }
    clsMiniGesObj r;
    rt::CollectionPtr instancia;
};

TEST_F(Registro, DefinitionsAreStoredUnderTrimmedUpperCaseNames) {
    EXPECT_EQ(Claves(r.colObjetos()), std::vector<std::string>{"OBJ1"});
    const rt::CollectionPtr def = r.colObjetos()->Col("OBJ1");
    // The keys are compared in order, so adding a field to a definition or moving one breaks this
    // test.
    EXPECT_EQ(Claves(def),
              (std::vector<std::string>{"OBJ_NOMBRE", "OBJ_DESCRIPCION", "OBJ_TABLA", "OBJ_PROPIEDADES"}));
    const rt::CollectionPtr nombre = def->Col("OBJ_PROPIEDADES")->Col("STRNOMBRE");
    EXPECT_EQ(Claves(nombre),
              (std::vector<std::string>{"PR_NOMBRE", "PR_DESCRIPCION", "PR_TIPO", "PR_VDEF", "PR_OBLIGATORIO",
                                        "PR_CAMPO_BD", "PR_SEPARADOR_BD", "PR_VALORES_POSIBLES"}));
    // The description is trimmed and the type is put in upper case, while the default " con
    // blancos " keeps its blanks, as the next test shows.
    EXPECT_EQ(rt::CStr(nombre->Item("PR_DESCRIPCION")), "Nombre");
    EXPECT_EQ(rt::CStr(nombre->Item("PR_TIPO")), "STR");

    EXPECT_EQ(r.strObjetoTabla("obj1"), "TABLA1");
    EXPECT_EQ(Textos(r.colPropiedades("OBJ1")),
              (std::vector<std::string>{"STRNOMBRE", "LNGINDEX", "LNGVACIO", "CURIMPORTE", "BOOMARCA"}));
    // The metadata getters accept any case but do not trim: " OBJ1" fails with InvalidCall in the
    // table of wrong uses.
    EXPECT_EQ(r.strPropiedadTipo("obj1", "lngindex"), "LNG");
    // LNGINDEX was defined with an empty field, so its own name stands in for it. BOOMARCA gave
    // CAMPO_MARCA and "#" and gets those back.
    EXPECT_EQ(r.strPropiedadCampoBD("OBJ1", "LNGINDEX"), "LNGINDEX");
    EXPECT_EQ(r.strPropiedadSeparadorBD("OBJ1", "LNGINDEX"), "'");
    EXPECT_EQ(r.strPropiedadCampoBD("OBJ1", "BOOMARCA"), "CAMPO_MARCA");
    EXPECT_EQ(r.strPropiedadSeparadorBD("OBJ1", "BOOMARCA"), "#");
    EXPECT_EQ(r.strPropiedadDescripcion("OBJ1", "LNGINDEX"), "Índice");
    // The flag comes back as text, hence the comparison with CStr(true) and not with a bool.
    EXPECT_EQ(r.booPropiedadObligatorio("OBJ1", "STRNOMBRE"), rt::CStr(true));
    EXPECT_EQ(r.booPropiedadObligatorio("OBJ1", "LNGINDEX"), rt::CStr(false));
    EXPECT_EQ(r.strTipoString() + r.strTipoCurrency() + r.strTipoLong() + r.strTipoBoolean(), "STRCURLNGBOO");

    ASSERT_TRUE(r.booAgregarObjeto("VACIO", ""));
    // A defined object without properties gives an empty collection and no box; an object not
    // defined also gives an empty one, but with a box.
    EXPECT_EQ(r.colPropiedades("VACIO")->Count(), 0);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Registro, InstancesStartWithTheConvertedDefaults) {
    EXPECT_EQ(Claves(instancia),
              (std::vector<std::string>{"STRNOMBRE", "LNGINDEX", "LNGVACIO", "CURIMPORTE", "BOOMARCA"}));
    // Each default is compared in the type of its property: the text "-1" must have become an
    // int32_t, and blank or empty text the zero of its type, which for BOO is false.
    EXPECT_TRUE(instancia->Item("STRNOMBRE").SameAs(std::string(" con blancos ")));
    EXPECT_TRUE(instancia->Item("LNGINDEX").SameAs(int32_t{-1}));
    EXPECT_TRUE(instancia->Item("LNGVACIO").SameAs(int32_t{0}));
    EXPECT_TRUE(instancia->Item("CURIMPORTE").SameAs(rt::Currency()));
    EXPECT_TRUE(instancia->Item("BOOMARCA").SameAs(false));

    // An instance that holds items is emptied first.
    rt::CollectionPtr usada = rt::Items({"x", "y"});
    // Two items go in and five come out, not seven: the old contents are dropped before the
    // defaults are added.
    ASSERT_TRUE(r.booCrearObjeto("OBJ1", usada));
    EXPECT_EQ(usada->Count(), 5);
}

TEST_F(Registro, TypedValuesAreWrittenAndReadByTheirType) {
    // The same name writes when given a value and reads without one. Object and property names are
    // trimmed here, but the value " Ana " keeps its blanks.
    r.strValor(instancia, " obj1", "strnombre ", " Ana ");
    r.lngValor(instancia, "OBJ1", "LNGINDEX", 3);
    r.curValor(instancia, "OBJ1", "CURIMPORTE", *rt::Currency::Parse("12.5", '.'));
    // Four of the five properties have now been written in turn, each going to the end, so
    // LNGVACIO, the one left alone, comes first in the order checked below.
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
    // The 3 was written through OBJ1. Getting it, and not OBJ2's default of 0, shows that the
    // definition serves to check the type while the value comes from the collection alone.
    EXPECT_EQ(r.lngValor(instancia, "OBJ2", "LNGINDEX"), 3);
}

// The cases run in table order on one shared instance and registry, so what a case changes stays
// for those after it. Each lists the exact boxes it must raise, in order; where there are two, the
// runtime error comes first and the explanation second.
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
             // This removal lasts for the rest of the table. The cases after it do not read
             // CURIMPORTE from the shared instance, and a new one that did would fail.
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
             // The collection starts with one item and must end with none: it is emptied even
             // though the object turns out not to be defined.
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
        // Without this, the boxes of earlier cases would pile up and the exact comparison would
        // fail from the second case on.
        dpx::test::Boxes()->Clear();
        c.uso();
        EXPECT_EQ(Cajas(), c.cajas);
    }
    // Nothing above changed the instance or the definitions.
    EXPECT_EQ(r.lngValor(instancia, "OBJ1", "LNGINDEX"), -1);
    // The refused second definition carried the description "otra"; the first one must still
    // stand.
    EXPECT_EQ(rt::CStr(r.colObjetos()->Col("OBJ1")->Item("OBJ_DESCRIPCION")), "Objeto uno");
    // Still five: the repeated LNGINDEX, INTX with its unknown type and LNGMAL, whose default
    // "doce" is no number, left nothing behind.
    EXPECT_EQ(r.colPropiedades("OBJ1")->Count(), 5);
}

TEST(ManejadorControles, DefinesItsTwoRecordKinds) {
    clsMiniGesObj r;
    // The definitions go into whatever registry is passed, so they can be checked here without a
    // manager or a form.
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
    // The two kinds differ in their default index: -1 here, the value this file uses for a control
    // outside an array, and 0 in OBJ2, where the index is marked obligatory.
    EXPECT_EQ(r.lngValor(adaptable, "OBJ1", "lngIndex"), -1);
    // The proportion is a divisor, so a default of 1 passes the form's growth on whole. A default
    // of 0 would make each resize raise.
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
    // On Linux this link leads to the running executable, which gives the expected path whatever
    // directory the test is started from.
    const std::filesystem::path programa = std::filesystem::read_symlink("/proc/self/exe");
    // The name is the program's directory, a backslash and the program's name with its extension
    // replaced by .INI. The constructor alone has set it.
    EXPECT_EQ(m.strFicheroConfiguracion,
              programa.parent_path().string() + "\\" + programa.stem().string() + ".INI");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(ManejadorControles, ReadsIniValuesTrimmedAndAtMost255Characters) {
    dpx::test::TempDir dir;
    const std::string ini = dir.file("QJ03604_GESPAN.INI");
    // The default is trimmed like a stored value, and reading must not create the file, which the
    // next line checks.
    EXPECT_EQ(gespan::detail::StrLeerINI(ini, "Lista", "Ancho", " 5460 "), "5460");  // no file: the default
    EXPECT_FALSE(std::filesystem::exists(ini));
    gespan::detail::EscribirIni(ini, "Lista", "Ancho", "  6000  ");
    gespan::detail::EscribirIni(ini, "Lista", "Largo", std::string(300, 'x'));
    // Written under "Lista" and "Ancho", read under "lista" and "ANCHO": section and key are found
    // whatever their case.
    EXPECT_EQ(gespan::detail::StrLeerINI(ini, "lista", "ANCHO", "0"), "6000");
    // 300 characters were written and 255 come back, so a longer value is cut without an error.
    EXPECT_EQ(gespan::detail::StrLeerINI(ini, "Lista", "Largo", ""), std::string(255, 'x'));
    EXPECT_EQ(gespan::detail::StrLeerINI(ini, "Lista", "Alto", ""), "");
    EXPECT_EQ(gespan::detail::StrLeerINI(ini, "Lista", "Alto", "  3540"), "3540");
    // A write the INI engine refuses is ignored.
    gespan::detail::EscribirIni(dir.file("no/existe/X.INI"), "S", "K", "V");
    // An INI entry takes one line, so a value with a line break is refused. The 6000 written
    // earlier must survive the attempt.
    gespan::detail::EscribirIni(ini, "Lista", "Ancho", "con\r\nsalto");
    EXPECT_EQ(gespan::detail::StrLeerINI(ini, "Lista", "Ancho", ""), "6000");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(ManejadorControles, AnEdgeFollowsTheFormsGrowthDividedByItsProportion) {
    struct Caso {
        // The displacement is the recorded size minus the present one, so growth is negative: 6000
        // - 6300 = -300. The edge is the registered value minus displacement / proportion, for
        // example 2000 + 300 / 2 = 2150.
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
    // 0 divided by 0 is an Overflow and not a DivisionByZero, as in Visual Basic, so the error for
    // a proportion of 0 depends on whether the form has changed size.
    EXPECT_EQ(dpx::test::ErrorOf([] { gespan::detail::lngBordeAjustado(1000, 0, 0); }), rt::err::Overflow);
    // 2147483647 is the largest int32_t; one more must raise and not wrap round to a negative
    // edge.
    EXPECT_EQ(dpx::test::ErrorOf([] { gespan::detail::lngBordeAjustado(2147483647, -1, 1); }),
              rt::err::Overflow);
}

// A form recorded at 6000 by 4000 with a list that stretches, a button that
// moves across and an option that moves down.
class ManejadorEnForma : public ::testing::Test {
  protected:
    // The order matters: the controls get their geometry first, then the manager takes the form's
    // size, then each control is registered with the position it has at that moment. A
    // registration made before the form is initialised is refused.
    void SetUp() override {
        auto geometria = [](prueba::ControlGrabado& c, double l, double t, double w, double h) {
            c.Con("Left", l).Con("Top", t).Con("Width", w).Con("Height", h);
        };
        geometria(forma->AgregarComun("grdLista", -1, "MSFlexGrid"), 100, 100, 2000, 1000);
        geometria(forma->AgregarComun("cmd", 0, "CommandButton"), 1000, 3500, 1155, 435);
        geometria(forma->AgregarComun("opt", 1, "OptionButton"), 120, 3000, 2490, 300);
        // This label is not registered with the manager, so an entry for it in the log would make
        // the exact comparison of a resize fail.
        forma->Agregar("lblSinEstado", -1, "Label").Con("Caption", std::string());
        m.InicializarFormularioNormal(forma);
        // The four flags are width, height, horizontal and vertical, followed by the divisors for
        // the form's width and height. The list therefore takes the whole growth across and half
        // of the growth down.
        m.AsignarControlAdaptable(Control("grdLista"), true, true, false, false, 1, 2);
        m.AsignarControlAdaptable(Control("cmd", 0), false, false, true, false, 1, 1);
        m.AsignarControlAdaptable(Control("opt", 1), false, false, false, true, 1, 3);
        // Drops what the setup wrote, so a test starts from an empty log.
        forma->registro.clear();
    }
    // A negative index means a control outside an array, which is looked up by name alone; the two
    // calls are different lookups.
    rt::ObjectPtr Control(const char* nombre, int32_t indice = -1) {
        return indice < 0 ? forma->Control(nombre) : forma->Control(nombre, indice);
    }
    double Miembro(const char* nombre, int32_t indice, const char* miembro) {
        return forma->De(nombre, indice).Valor(miembro).ToDbl();
    }
    // Both sizes are set before the single Resize, and the log is cleared between, so it holds
    // what Resize did and not the two writes to the form.
    void Tamaño(double ancho, double alto) {
        forma->Let("Width", ancho);
        forma->Let("Height", alto);
        forma->registro.clear();
        m.Resize(forma);
    }

    std::shared_ptr<prueba::FormaGrabada> forma = std::make_shared<prueba::FormaGrabada>();
    gespan::clsManejadorControles m;
};

TEST_F(ManejadorEnForma, ControlsFollowTheFormFromTheirRegisteredGeometry) {
    // Growth is 300 across and 150 down. The list gets 1000 + 150 / 2 = 1075 and 2000 + 300 =
    // 2300, the button 1000 + 300 = 1300 and the option 3000 + 150 / 3 = 3050.
    Tamaño(6300, 4150);
    // The whole log is compared: controls go in the order of their registration, height before
    // width, and edges whose flag is off are not written.
    EXPECT_EQ(forma->registro, (prueba::Registro{"grdLista.Height=1075", "grdLista.Width=2300", "cmd(0).Left=1300",
                                                 "opt(1).Top=3050"}));
    // Halves go to the even neighbour: 1000 + 5/2 and 1000 + 7/2.
    Tamaño(6000, 4005);
    EXPECT_EQ(Miembro("grdLista", -1, "Height"), 1002);
    Tamaño(6000, 4007);
    EXPECT_EQ(Miembro("grdLista", -1, "Height"), 1004);
    // An edge that would come to 0 or less keeps the value it has.
    Tamaño(6300, 4150);
    // The form is now 3000 narrower than recorded, so the list would come to 2000 - 3000 = -1000
    // and the button to 1000 - 3000 = -2000. Both stay as the 6300 step left them.
    Tamaño(3000, 4150);
    EXPECT_EQ(Miembro("grdLista", -1, "Width"), 2300);
    EXPECT_EQ(Miembro("cmd", 0, "Left"), 1300);
    Tamaño(7000, 4150);
    // 2000 + 1000, counted from the registered width and not from the 2300 it had, so skipped or
    // rounded steps do not add up.
    EXPECT_EQ(Miembro("grdLista", -1, "Width"), 3000);
    // The recorded size puts every edge back where it was registered.
    Tamaño(6000, 4000);
    EXPECT_EQ(Miembro("grdLista", -1, "Width"), 2000);
    EXPECT_EQ(Miembro("grdLista", -1, "Height"), 1000);
    EXPECT_EQ(Miembro("cmd", 0, "Left"), 1000);
    EXPECT_EQ(Miembro("opt", 1, "Top"), 3000);
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(ManejadorEnForma, WhatCannotBeResizedIsReportedAndTheRestStillMoves) {
    // A control no longer on the form: the failure, then which control.
    forma->Quitar("opt", 1);
    // The expected text is taken from the form's own failure, which needs the control to be gone
    // already; before Quitar the lookup would succeed.
    const std::string falta = "[Resize Control] " + Descripcion([&] { forma->Control("opt", 1); });
    const std::string cual = SinTitulo("No se pudo recuperar el control 'opt' de índice '1'.");
    Tamaño(6300, 4150);
    EXPECT_EQ(Cajas(), (std::vector<std::string>{falta, cual}));
    // The list comes before the missing option in the registrations, and it gets its new width in
    // the same pass.
    EXPECT_EQ(Miembro("grdLista", -1, "Width"), 2300);
    dpx::test::Boxes()->Clear();

    // A proportion of 0: both edges that divide by it keep their values.
    m.AsignarControlAdaptable(Control("cmd", 0), true, true, true, true, 0, 0);
    // The second registration of the button is added to the first and does not replace it. The
    // first gives 1000 + 600 = 1600; the second raises on each of its edges.
    Tamaño(6600, 4300);
    EXPECT_EQ(Miembro("cmd", 0, "Left"), 1600);  // the first registration still moves it
    const std::string division = "[Resize Control] " + Error(rt::err::DivisionByZero);
    std::vector<std::string> esperadas{falta, cual};
    // Four boxes, one per edge: width and left divide by the first proportion, height and top by
    // the second. They come after the missing option's two because the new registration is last in
    // line.
    esperadas.insert(esperadas.end(), 4, division);
    EXPECT_EQ(Cajas(), esperadas);
}

TEST(ManejadorControles, RegistrationsWaitForTheFormsSize) {
    auto forma = std::make_shared<prueba::FormaGrabada>();
    forma->AgregarComun("txt", -1, "TextBox").Con("Text", std::string("x")).Defecto("Text");
    gespan::clsManejadorControles m;
    // Nothing registered: a resize does nothing, not even complain.
    m.Resize(forma);
    EXPECT_TRUE(Cajas().empty());
    m.AsignarControlAdaptable(forma->Control("txt"), true, false, false, false, 1, 1);
    m.AsignarControlConMemoria(forma->Control("txt"), "S", "K", "");
    // Both registrations were refused, so nothing is stored and this resize stays silent. That is
    // why two boxes are expected and not three.
    m.Resize(forma);
    EXPECT_EQ(Cajas(), std::vector<std::string>(2, "[Desarrollo] No ha inicializado todavía el control"));
    dpx::test::Boxes()->Clear();

    // Each initialisation is for its own kind of form.
    m.InicializarFormularioMdiChild(forma, 6000, 4000);
    // The form turns from normal into MDI child between the calls, so each initialisation meets
    // the wrong kind and is refused with a box naming the other function.
    forma->Let("MDIChild", true);
    m.InicializarFormularioNormal(forma);
    EXPECT_EQ(Cajas(), (std::vector<std::string>{
                           SinTitulo("Lo formularios Normales (no MDIchild) deben inicilizarse con la función "
                                     "InicializarFormularioNormal"),
                           SinTitulo("Lo formularios MDIChild deben inicilizarse con la función "
                                     "InicializarFormularioMDIChild")}));
    EXPECT_EQ(dpx::test::Boxes()->Last().style, rt::vbOKOnly);
    dpx::test::Boxes()->Clear();
    // For an MDI child the reference size comes from the arguments and not from the form. With
    // 6000 recorded, a width of 6500 adds 500 to the text box, whose registered width is 0.
    m.InicializarFormularioMdiChild(forma, 6000, 4000);
    m.AsignarControlAdaptable(forma->Control("txt"), true, false, false, false, 1, 1);
    forma->Let("Width", 6500.0);
    m.Resize(forma);
    EXPECT_EQ(forma->De("txt").Valor("Width").ToDbl(), 500);
    // A negative size refuses again.
    m.InicializarFormularioMdiChild(forma, -1, 4000);
    // The earlier registration is still held, so this time the resize does complain, unlike the
    // first one, which had nothing to do.
    m.Resize(forma);
    EXPECT_EQ(Cajas(), (std::vector<std::string>{"[Desarrollo] No ha inicializado todavía el control"}));
}

TEST(ManejadorControles, RemembersControlValuesInItsIniFile) {
    dpx::test::TempDir dir;
    auto forma = std::make_shared<prueba::FormaGrabada>();
    // Values are read and written through the control's default member, so each control here must
    // name one: Text for the box and Value for the check box.
    forma->AgregarComun("txtRuta", -1, "TextBox").Con("Text", std::string()).Defecto("Text");
    forma->AgregarComun("chk", 2, "CheckBox").Con("Value", int16_t{0}).Defecto("Value");
    forma->AgregarComun("cmd", -1, "CommandButton");  // no default member
    gespan::clsManejadorControles m;
    // The path is replaced before the first load or save, so the test writes in its own directory
    // and not beside the program.
    m.strFicheroConfiguracion = dir.file("QJ03604_GESPAN.INI");
    m.InicializarFormularioNormal(forma);
    // Saving and loading with nothing registered leave no file behind.
    m.GuardarControlesConMemoria(forma);
    m.CargarControlesConMemoria(forma);
    EXPECT_FALSE(std::filesystem::exists(m.strFicheroConfiguracion));

    // Section, key and default are all trimmed on registration; the value is read back below under
    // plain "Rutas" and "Copia".
    m.AsignarControlConMemoria(forma->Control("txtRuta"), " Rutas ", " Copia ", " C:\\COPIAS ");
    m.AsignarControlConMemoria(forma->Control("chk", 2), "Opciones", "Marca", "1");
    // Registering the button succeeds although it has no default member. The failure appears
    // later, once on loading and once on saving, without stopping the other controls.
    m.AsignarControlConMemoria(forma->Control("cmd"), "Opciones", "Boton", "x");
    m.CargarControlesConMemoria(forma);
    // The defaults, trimmed; the button has no value to take.
    EXPECT_EQ(forma->De("txtRuta").Valor("Text").ToStr(), "C:\\COPIAS");
    EXPECT_EQ(forma->De("chk", 2).Valor("Value").ToStr(), "1");
    EXPECT_EQ(Cajas(), (std::vector<std::string>{"[Cargar Controles con Memoria] " + Error(rt::err::NoSuchMember)}));
    dpx::test::Boxes()->Clear();

    forma->De("txtRuta").Con("Text", std::string("  /datos/copias  "));
    // The blanks round the path are dropped on the way to the file, so the saved text is not
    // exactly what the control shows.
    m.GuardarControlesConMemoria(forma);
    EXPECT_EQ(gespan::detail::StrLeerINI(m.strFicheroConfiguracion, "Rutas", "Copia", ""), "/datos/copias");
    EXPECT_EQ(gespan::detail::StrLeerINI(m.strFicheroConfiguracion, "Opciones", "Marca", ""), "1");
    // A control whose value cannot be read keeps the file's value (here the
    // default, as the key was missing); the others are still saved.
    EXPECT_EQ(gespan::detail::StrLeerINI(m.strFicheroConfiguracion, "Opciones", "Boton", ""), "x");
    EXPECT_EQ(Cajas(), (std::vector<std::string>{"[Guardar Controles con Memoria] " + Error(rt::err::NoSuchMember)}));
    dpx::test::Boxes()->Clear();

    // A control missing from the form gets nothing; the others are loaded.
    forma->Quitar("txtRuta");
    // Set to 0 first, so the 1 expected after loading can come from the file alone and not from a
    // value left over.
    forma->De("chk", 2).Con("Value", int16_t{0});
    m.CargarControlesConMemoria(forma);
    EXPECT_EQ(forma->De("chk", 2).Valor("Value").ToStr(), "1");
    // Just the first box is compared, because the button, registered later, fails again and adds
    // its own.
    EXPECT_EQ(Cajas().front(),
              "[Cargar Controles con Memoria] " + Descripcion([&] { forma->Control("txtRuta"); }));
}

TEST(ManejadorControles, SavesAndRestoresTheEnabledStatesByNameAndIndex) {
    auto forma = std::make_shared<prueba::FormaGrabada>();
    forma->AgregarComun("txt", 0, "TextBox");
    // One control starts disabled, which tells restoring the saved states apart from simply
    // enabling everything.
    forma->AgregarComun("txt", 1, "TextBox").Con("Enabled", false);
    forma->AgregarComun("cmdAceptar", -1, "CommandButton");
    forma->Agregar("lblTitulo", -1, "Label");  // without Enabled: passed over
    gespan::clsManejadorControles m;
    // Saving has to come before disabling; the other way round the saved state of each control
    // would be False and restoring would enable nothing.
    m.GuardarEstadoControles(forma);
    m.DeshabilitarControles(forma);
    // txt(1) is written although it was already disabled, and the label leaves no entry, since it
    // has no Enabled to set.
    EXPECT_EQ(forma->registro,
              (prueba::Registro{"txt(0).Enabled=False", "txt(1).Enabled=False", "cmdAceptar.Enabled=False"}));
    m.RecuperarEstadoControles(forma);
    m.RecuperarEstadoControles(forma);  // the saved states stay
    EXPECT_TRUE(forma->De("txt", 0).Valor("Enabled").ToBool());
    EXPECT_FALSE(forma->De("txt", 1).Valor("Enabled").ToBool());
    EXPECT_TRUE(forma->De("cmdAceptar").Valor("Enabled").ToBool());
    EXPECT_TRUE(Cajas().empty());

    // On another form: looked up by name and index; each missing one is
    // reported and the rest restored.
    auto otra = std::make_shared<prueba::FormaGrabada>("F_OTRA");
    otra->AgregarComun("txt", 1, "TextBox");
    m.RecuperarEstadoControles(otra);
    // The False comes from the state saved on the first form: this txt(1) was added without
    // disabling it.
    EXPECT_FALSE(otra->De("txt", 1).Valor("Enabled").ToBool());
    // The boxes follow the order in which the states were saved, with txt(0) ahead of cmdAceptar,
    // and the index is given just for the control of an array.
    EXPECT_EQ(Cajas(), (std::vector<std::string>{
                           "[Restaurar Control] " + Descripcion([&] { otra->Control("txt", 0); }),
                           "[Restaurar Control] " + Descripcion([&] { otra->Control("cmdAceptar"); })}));
}

}  // namespace
