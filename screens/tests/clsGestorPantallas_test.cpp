// Loading the screen definitions: formats, then bindings, then captions; the
// keys they are held under; the rows that fail a load; format look-ups.
#include "gespan/clsGestorPantallas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AlmacenFijo.h"
#include "gespan/clsDefinicionPantalla.h"
#include "gespan/clsInterfazPantalla.h"
#include "rt/error.h"
#include "test_support.h"

namespace {

using prueba::Fila;
using prueba::Formato;

// The manager has to be owned by a shared_ptr: the screens it loads point back to it through a
// weak link, which can only be resolved while such an owner exists.
std::shared_ptr<gespan::clsGestorPantallas> Nuevo() {
    return std::make_shared<gespan::clsGestorPantallas>();
}

// Positions count from 1. The keys come back in stored order, so comparing the result checks the
// order as well as the keys. An item added without a key gives an empty string.
std::vector<std::string> Claves(const rt::CollectionPtr& c) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= c->Count(); ++i) out.push_back(c->KeyAt(i));
    return out;
}

// Text of the boxes shown so far, added to failed checks so that the cause can be read in the test
// output.
std::string Cajas() {
    return dpx::test::BoxesText();
}

// Two screens of bindings, two formats and the captions of one screen.
prueba::AlmacenFijo Definiciones() {
    // Returned by value, so each test can add rows or failing tables to its own copy.
    prueba::AlmacenFijo a;
    // The list continues the columns after name and kind: thousands separators "S", sign "N",
    // length "15". Columns beyond the list's end are not given here.
    a.tablas["INTERFACES_PAN_FORMATOS"] = {Formato("IMPORTE", "IMPORTE", {"S", "N", "15"}),
                                           Formato("TEXTO", "TEXTO")};
    // The values follow the order of Interfaces_Campos. Case and outer blanks vary on purpose,
    // since keys are built from trimmed, upper-case text: " Declaracion " and "Cuota " become
    // DECLARACION_CUOTA, and the format "importe" still finds IMPORTE.
    a.tablas["INTERFACES_PAN"] = {
        {"A", "declarante", "nif", "txt", "0", "CUSTOM_TEXTBOX", "TEXTO", ""},
        {"A", "DECLARANTE", "NOMBRE", "txt", "1", "CUSTOM_TEXTBOX", "", "IZQ"},
        {"B", " Declaracion ", "Cuota ", "txtCuota", "-1", "TEXTBOX", "importe", "DER"},
    };
    // The first two rows share screen, control and index, which captions allow and bindings of one
    // property do not.
    a.tablas["DEFINICIONES_PAN"] = {
        {"A", "lbl", "0", "NIF", "IFZ", "LABEL"},
        {"A", "lbl", "0", "N.I.F.", "I.F.Z.", "LABEL"},
        {"A", "A", "", "Declarante", "Aitortzailea", "FORM"},
    };
    return a;
}

// Rows are read by position, so the order of these field lists matters as much as their names: a
// swapped pair would put values in the wrong column.
TEST(GestorPantallas, CreatedWithTheFieldListsOfItsThreeTables) {
    auto g = Nuevo();
    EXPECT_EQ(prueba::Textos(g->Interfaces_Campos()),
              (std::vector<std::string>{"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE", "TIPOCONTROL",
                                        "FORMATO", "ALINEACION"}));
    EXPECT_EQ(
        prueba::Textos(g->Definiciones_Campos()),
        (std::vector<std::string>{"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"}));
    EXPECT_EQ(g->Formatos_Campos()->Count(), 17);
    EXPECT_EQ(rt::CStr(g->Formatos_Campos()->Item(17)), "PROHIBIDOS");
    // PANTALLA leads both orders, which brings the rows of one screen together.
    for (const auto& orden : {g->Interfaces_CamposOrdenacion(), g->Definiciones_CamposOrdenacion()})
        EXPECT_EQ(prueba::Textos(orden), (std::vector<std::string>{"PANTALLA", "CONTROL", "INDICE"}));
    EXPECT_EQ(prueba::Textos(g->Formatos_CamposOrdenacion()), std::vector<std::string>{"FORMATO"});
    EXPECT_EQ(prueba::Textos(g->Interfaces_Tablas()), std::vector<std::string>{"INTERFACES_PAN"});
    EXPECT_EQ(prueba::Textos(g->Definiciones_Tablas()), std::vector<std::string>{"DEFINICIONES_PAN"});
    EXPECT_EQ(prueba::Textos(g->Formatos_Tablas()), std::vector<std::string>{"INTERFACES_PAN_FORMATOS"});
    // Counts can't be negative, so a sum of 0 means that all three collections exist and are
    // empty.
    EXPECT_EQ(g->Interfaces()->Count() + g->Definiciones()->Count() + g->Formatos()->Count(), 0);
}

TEST(GestorPantallas, LoadsFormatsBindingsAndCaptionsKeyedAndInOrder) {
    auto g = Nuevo();
    prueba::AlmacenFijo a = Definiciones();
    ASSERT_TRUE(g->booCargarGestorPantallas(a)) << Cajas();
    // Formats must come first, because loading a binding checks that the format it names is known.
    EXPECT_EQ(a.leidas,
              (std::vector<std::string>{"INTERFACES_PAN_FORMATOS", "INTERFACES_PAN", "DEFINICIONES_PAN"}));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();

    EXPECT_EQ(Claves(g->Formatos()), (std::vector<std::string>{"IMPORTE", "TEXTO"}));
    EXPECT_EQ(Claves(g->Interfaces()), (std::vector<std::string>{"A", "B"}));
    // The key is "A" but "a" finds it: look-ups in these collections ignore case.
    auto a1 = g->Interfaces()->Item("a").As<gespan::clsInterfazPantalla>();
    EXPECT_EQ(a1->strPantalla, "A");
    // The link back to the manager is weak, so a screen does not keep its manager alive.
    EXPECT_EQ(a1->GestorPantallas.lock(), g);
    // A binding's key is object and property joined by an underscore, so "declarante" and "nif"
    // give DECLARANTE_NIF. The control is not part of it.
    EXPECT_EQ(Claves(a1->Controles), (std::vector<std::string>{"DECLARANTE_NIF", "DECLARANTE_NOMBRE"}));
    // The row itself is the binding, unchanged.
    EXPECT_EQ(prueba::Textos(a1->Controles->Col("declarante_nif")),
              (Fila{"A", "declarante", "nif", "txt", "0", "CUSTOM_TEXTBOX", "TEXTO", ""}));
    auto b = g->Interfaces()->Item("B").As<gespan::clsInterfazPantalla>();
    EXPECT_EQ(Claves(b->Controles), std::vector<std::string>{"DECLARACION_CUOTA"});

    // Caption rows carry no key; repeated rows are all kept.
    ASSERT_EQ(g->Definiciones()->Count(), 1);
    auto d = g->Definiciones()->Item("A").As<gespan::clsDefinicionPantalla>();
    EXPECT_EQ(d->strKey(), "A");
    EXPECT_EQ(d->Controles->Count(), 3);
    EXPECT_EQ(d->Controles->KeyAt(1), "");
    EXPECT_EQ(rt::CStr(d->Controles->ColAt(2)->Item(gespan::cdDES_CAS)), "N.I.F.");

    // A second load gives the same contents.
    ASSERT_TRUE(g->booCargarGestorPantallas(a));
    // Loading again works only because each loader starts from an empty collection. If the earlier
    // items stayed, every binding and format key would clash with itself and the load would fail.
    EXPECT_EQ(Claves(g->Interfaces()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(g->Interfaces()->Item("A").As<gespan::clsInterfazPantalla>()->Controles->Count(), 2);
    EXPECT_EQ(g->Definiciones()->Item("A").As<gespan::clsDefinicionPantalla>()->Controles->Count(), 3);
    EXPECT_EQ(g->Formatos()->Count(), 2);
}

TEST(GestorPantallas, EmptyTablesLoad) {
    auto g = Nuevo();
    prueba::AlmacenFijo a;
    EXPECT_TRUE(g->booCargarGestorPantallas(a));
    // A table without rows is no failure, so the load goes on through all three.
    EXPECT_EQ(a.leidas.size(), 3u);
    EXPECT_EQ(g->Interfaces()->Count() + g->Definiciones()->Count() + g->Formatos()->Count(), 0);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// Each case spoils one row of otherwise good definitions. The box title tells which step noticed
// it, and the number of tables read tells how far the load had got.
TEST(GestorPantallas, RowsThatFailTheLoad) {
    struct Caso {
        const char* nombre;
        void (*cambiar)(prueba::AlmacenFijo&);
        const char* titulo;
        size_t tablasLeidas;
    };
    const Caso casos[] = {
        {"the same binding twice after trim and case",
         [](prueba::AlmacenFijo& a) {
             // The control differs, but object and property give DECLARACION_CUOTA, a key that
             // screen B already holds.
             a.tablas["INTERFACES_PAN"].push_back(
                 {"B", "DECLARACION", "cuota", "txtOtra", "0", "TEXTBOX", "", ""});
         },
         "Cargar Interfaces", 2},
        {"two formats differing only in case",
         [](prueba::AlmacenFijo& a) {
             // The name is upper-cased to TEXTO before it is used as key, so it clashes with the
             // format already there. Formats load first, hence only one table read.
             a.tablas["INTERFACES_PAN_FORMATOS"].push_back(Formato("texto", "TEXTO"));
         },
         "Cargar Formatos", 1},
        {"binding screens differing only in case",
         [](prueba::AlmacenFijo& a) {
             // "b" is taken as a new screen after "B", but keys ignore case, so adding it to the
             // collection fails.
             a.tablas["INTERFACES_PAN"].push_back({"b", "OTRO", "X", "txt", "0", "TEXTBOX", "", ""});
         },
         "Agregar elemento", 2},
        {"caption screens differing only in case",
         [](prueba::AlmacenFijo& a) {
             // The same clash among the captions. They are the last table, so all three have been
             // read by then.
             a.tablas["DEFINICIONES_PAN"].push_back({"a", "cmd", "0", "Aceptar", "Onartu", "BOTON"});
         },
         "Agregar elemento", 3},
        {"a binding row that is short of values",
         [](prueba::AlmacenFijo& a) {
             // Four values where a binding needs eight. The row fails the load instead of being
             // filled up with blanks.
             a.tablas["INTERFACES_PAN"].push_back({"C", "X", "Y", "txt"});
         },
         "Cargar Interfaces", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The previous case left its box behind, and the check below wants exactly one.
        dpx::test::Boxes()->Clear();
        auto g = Nuevo();
        prueba::AlmacenFijo a = Definiciones();
        c.cambiar(a);
        EXPECT_FALSE(g->booCargarGestorPantallas(a));
        // One box per failure: the step that notices it reports it, and the callers above only
        // pass on the false result.
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
        EXPECT_EQ(dpx::test::Boxes()->Last().title, c.titulo);
        // A failed load reads no further table.
        EXPECT_EQ(a.leidas.size(), c.tablasLeidas);
    }
}

// The first load fills everything, so what is left after the second shows which collections a
// failed read touches.
TEST(GestorPantallas, AFailedReadLeavesItsCollectionEmptyAndReadsNoFurther) {
    auto g = Nuevo();
    prueba::AlmacenFijo a = Definiciones();
    ASSERT_TRUE(g->booCargarGestorPantallas(a));
    a.fallan = {"INTERFACES_PAN_FORMATOS"};
    // Drops the three tables recorded by the first load, so that only the second is compared.
    a.leidas.clear();
    EXPECT_FALSE(g->booCargarGestorPantallas(a));
    EXPECT_EQ(a.leidas, std::vector<std::string>{"INTERFACES_PAN_FORMATOS"});
    // The two formats from the first load are gone: a failed read does not fall back on old
    // contents.
    EXPECT_EQ(g->Formatos()->Count(), 0);
    // The loaders that did not run leave their collections as they were.
    EXPECT_EQ(g->Interfaces()->Count(), 2);
    EXPECT_EQ(g->Definiciones()->Count(), 1);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);  // the storage shows its own box

    // An object that is no storage fails the first loader.
    EXPECT_FALSE(g->booCargarGestorPantallas(std::make_shared<rt::Object>()));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Cargar Formatos");
    // The error raised by the call on the wrong object is caught inside the loader and shown as
    // its description; it does not reach the caller.
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, rt::ErrorDescription(rt::err::NoSuchMember));
    // A null storage also ends in a false result and not in an exception.
    EXPECT_FALSE(g->booCargarGestorPantallas(rt::ObjectPtr()));

    // A storage held as a plain object loads as the storage itself.
    auto comoObjeto = std::make_shared<prueba::AlmacenFijo>(Definiciones());
    // The pointer's static type is now the plain object, so the loader has to recognise the
    // storage behind it at run time.
    EXPECT_TRUE(g->booCargarGestorPantallas(rt::ObjectPtr(comoObjeto)));
}

// Both rows have valid keys and all their values, so the load accepts them and only warns.
TEST(GestorPantallas, ReportsButKeepsBindingsWithAnUnknownFormatAndInconsistentFormats) {
    auto g = Nuevo();
    prueba::AlmacenFijo a = Definiciones();
    a.tablas["INTERFACES_PAN"].push_back({"C", "X", "Y", "txtY", "2", "TEXTBOX", "PORCENTAJE", ""});
    a.tablas["INTERFACES_PAN_FORMATOS"].push_back(Formato("RARO", "MONEDA"));
    EXPECT_TRUE(g->booCargarGestorPantallas(a));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 2u) << Cajas();
    // The format's box comes first because formats are loaded before the bindings.
    EXPECT_EQ(dpx::test::Boxes()->Boxes()[0].prompt, "Formato Genérico desconocido: 'MONEDA'");
    EXPECT_EQ(dpx::test::Boxes()->Boxes()[1].title, "Cargar Interfaces");
    EXPECT_EQ(
        dpx::test::Boxes()->Boxes()[1].prompt,
        "Error en el control 'txtY(2) de la pantalla 'C: Su formato 'PORCENTAJE' no está definido en la "
        "tabla INTERFACES_PAN_FORMATOS.");
    // Kept under its name although its kind is unknown, so a binding that names RARO would count
    // as having a defined format.
    EXPECT_TRUE(g->Formatos()->Contains("RARO"));
    EXPECT_TRUE(g->Interfaces()->Item("C").As<gespan::clsInterfazPantalla>()->Controles->Contains("X_Y"));
}

TEST(GestorPantallas, KeysAndFormatLookUps) {
    auto g = Nuevo();
    prueba::AlmacenFijo a = Definiciones();
    ASSERT_TRUE(g->booCargarGestorPantallas(a));
    EXPECT_EQ(g->strClaveCampoInterfaz(" declarante ", "nif "), "DECLARANTE_NIF");
    // Empty parts are not refused; the separator alone remains as key.
    EXPECT_EQ(g->strClaveCampoInterfaz("", ""), "_");

    struct Existe {
        const char* nombre;
        bool existe;
    };
    // A blank name counts as existing, which is why a binding without format loads without a
    // warning. The name is trimmed and case is ignored, and a missing one gives false without a
    // box.
    for (const Existe& e :
         {Existe{"   ", true}, Existe{"", true}, Existe{" importe ", true}, Existe{"X", false}})
        EXPECT_EQ(g->booExisteFormato(e.nombre), e.existe) << "'" << e.nombre << "'";
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    gespan::clsFormato f;
    // A value that no loaded format has, set to show whether the copy overwrites this field.
    f.lngNumeroMaximoDigitos = 9;
    g->CopiarFormato("importe", f);
    EXPECT_EQ(f.strFormato, "IMPORTE");
    EXPECT_EQ(f.strFormatoGenerico, "IMPORTE");
    EXPECT_TRUE(f.booSeparadoresMiles);
    EXPECT_FALSE(f.booSigno);
    EXPECT_EQ(f.lngLongitud, 15);
    EXPECT_EQ(f.lngDecimales, 2);
    EXPECT_EQ(f.lngNumeroMaximoDigitos, 9);  // never copied
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    // The name is taken as passed: with a blank before it, no format. The
    // box, without title, comes once per name however often it is asked.
    gespan::clsFormato g2;
    // Set beforehand to show that a failed look-up leaves the target untouched.
    g2.lngLongitud = 4;
    // booExisteFormato trims its argument and would accept this name; CopiarFormato does not. The
    // three calls and the lower-case one below count as the same missing name, so together they
    // give one box.
    for (int i = 0; i < 3; ++i) g->CopiarFormato(" IMPORTE", g2);
    g->CopiarFormato(" importe", g2);
    EXPECT_EQ(g2.lngLongitud, 4);
    EXPECT_EQ(g2.strFormato, "");
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "");
    // A different missing name gets a box of its own, which makes two.
    g->CopiarFormato("OTRO", g2);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 2u);
    // A reload reports again what is still missing.
    ASSERT_TRUE(g->booCargarGestorPantallas(a));
    // The load forgets which names were reported, so this one is shown again: 2 + 1 = 3, as the
    // boxes were not cleared.
    g->CopiarFormato(" IMPORTE", g2);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 3u);
}

TEST(GestorPantallas, UsesTheCollectionsInPlace) {
    auto g = Nuevo();
    prueba::AlmacenFijo a = Definiciones();
    a.tablas["OTRA_TABLA"] = {Formato("PROPIO", "FECHA")};
    // The load takes its table names from this list at the time of the call, so replacing it is
    // enough to read another table. The bindings still name TEXTO and importe, which are now
    // undefined, but that only shows boxes and the load succeeds.
    g->Formatos_Tablas(rt::Items({"OTRA_TABLA"}));
    ASSERT_TRUE(g->booCargarGestorPantallas(a));
    EXPECT_EQ(Claves(g->Formatos()), std::vector<std::string>{"PROPIO"});
    rt::CollectionPtr propios = rt::Collection::New();
    // Look-ups go to the collection handed in, so the loaded PROPIO is no longer found.
    g->Formatos(propios);
    EXPECT_FALSE(g->booExisteFormato("PROPIO"));
    // With no collection at all a look-up answers false, while a load, which needs somewhere to
    // put its rows, fails under the formats title.
    g->Formatos(nullptr);
    EXPECT_FALSE(g->booExisteFormato("PROPIO"));
    EXPECT_FALSE(g->booCargarGestorPantallas(a));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Cargar Formatos");
}

}  // namespace
