// Loading the object definitions and answering questions about them.
#include <gtest/gtest.h>

#include "AlmacenPrueba.h"
#include "class_table.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/object.h"
#include "test_support.h"

using prueba::Propiedad;

namespace {

std::vector<prueba::Fila> Modelo() {
    return {
        Propiedad({{"OBJETO", "DECLARANTE"},
                   {"ORDEN", "1"},
                   {"CAMPO", "NIF"},
                   {"DES_CAS", " NIF del declarante "},
                   {"DES_EUS", "Aitorpen-egilearen IFZ"},
                   {"TIPO", " str "},
                   {"OBLIGATORIO", " s "},
                   {"NUM", "9"},
                   {"TAG", "x"},
                   {"CONTADOR", "1"},
                   {"PARTIDA", "101"},
                   {"SUBPARTIDA", "x"},
                   {"TIPO_DATO", "texto"},
                   {"DECIMALES", ""},
                   {"TIPO_EXT", "a"},
                   {"LON_EXT", "12"},
                   {"TIPO_SAL", "n"},
                   {"LON_SAL", " 14 "},
                   {"ADMITE_NEG", "N"},
                   {"CONTADOR_ALTERNATIVO", "31"},
                   {"MODALIDAD", "6"}}),
        Propiedad({{"OBJETO", "DECLARANTE"},
                   {"ORDEN", "2"},
                   {"CAMPO", "CUOTA"},
                   {"TIPO", "CUR"},
                   {"VAL_DEF", "12.50"},
                   {"NUM", "7.5"},
                   {"CONTADOR", "0"},
                   {"PARTIDA", ""},
                   {"TIPO_DATO", "IMPORTE"},
                   {"DECIMALES", " 2 "},
                   {"LON_EXT", "1.000"},
                   {"LON_SAL", "1,5"},
                   {"ADMITE_NEG", "S"},
                   {"CONTADOR_ALTERNATIVO", "0"}}),
        Propiedad({{"OBJETO", "DECLARANTE"},
                   {"ORDEN", "3"},
                   {"CAMPO", "Veces"},
                   {"TIPO", "LNG"},
                   {"NUM", ""},
                   {"CONTADOR", "abc"},
                   {"PARTIDA", "-5"},
                   {"DECIMALES", "2.5x"}}),
        Propiedad({{"OBJETO", "DECLARACION"},
                   {"ORDEN", "1"},
                   {"CAMPO", "NIF"},
                   {"TIPO", "STR"},
                   {"NUM", "9"},
                   {"PARTIDA", "0"},
                   {"DECIMALES", "abc"}}),
    };
}

TEST(Definiciones, CreatedWithTheColumnsTableAndOrderOfTheLoad) {
    gobj::clsgestorObjetos gestor;
    EXPECT_EQ(prueba::Textos(gestor.Campos()), prueba::Columnas());
    EXPECT_EQ(prueba::Textos(gestor.Campos_Origen()), std::vector<std::string>{"OBJETOS"});
    EXPECT_EQ(prueba::Textos(gestor.Campos_Orden()), (std::vector<std::string>{"OBJETO", "ORDEN"}));
    EXPECT_EQ(gestor.Objetos()->Count(), 0);
}

TEST(Definiciones, TheTwoRequestsOfTheLoad) {
    gobj::clsgestorObjetos gestor;
    prueba::AlmacenPrueba almacen;
    almacen.filas = Modelo();
    ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
    ASSERT_EQ(almacen.peticiones.size(), 2u);
    EXPECT_EQ(almacen.peticiones[0].campos, std::vector<std::string>{"OBJETO"});
    EXPECT_EQ(almacen.peticiones[0].tablas, std::vector<std::string>{"OBJETOS"});
    EXPECT_EQ(almacen.peticiones[0].orden, std::vector<std::string>{"OBJETO"});
    EXPECT_EQ(almacen.peticiones[0].opciones, 0);
    EXPECT_EQ(almacen.peticiones[1].campos, prueba::Columnas());
    EXPECT_EQ(almacen.peticiones[1].tablas, std::vector<std::string>{"OBJETOS"});
    EXPECT_EQ(almacen.peticiones[1].orden, (std::vector<std::string>{"OBJETO", "ORDEN"}));
    EXPECT_EQ(almacen.peticiones[1].opciones, 0);

    // Definitions in the order of the names, properties in the order of the rows.
    ASSERT_EQ(gestor.Objetos()->Count(), 2);
    const auto declarante = gestor.Objetos()->Item(1).As<gobj::clsDefinicionObjeto>();
    EXPECT_EQ(declarante->strNombre(), "DECLARANTE");
    auto lista = rt::Items({"viejo"});
    gestor.ObtenerListaPropiedades("declarante", lista);
    EXPECT_EQ(prueba::Textos(lista), (std::vector<std::string>{"NIF", "CUOTA", "Veces"}));
    EXPECT_EQ(declarante->strPropiedad(3), "VECES");
    // The box of the non-numeric counter is shown only when asked.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(Definiciones, AnEmptyTableLoads) {
    auto gestor = prueba::Cargar({});
    ASSERT_TRUE(gestor);
    EXPECT_EQ(gestor->Objetos()->Count(), 0);
    EXPECT_FALSE(gestor->booExisteNumeroPartida(101));
}

TEST(Definiciones, InconsistentDefinitionsFailTheLoad) {
    struct Caso {
        const char* nombre;
        std::vector<prueba::Fila> filas;
        std::vector<std::string> objetos;
        int fallarPeticion;
        const char* titulo;  // of the last box; "" for none
        const char* texto;   // "" when only the title matters
    } casos[] = {
        {"first request fails", Modelo(), {}, 1, "", ""},
        {"second request fails", Modelo(), {}, 2, "", ""},
        {"object twice", Modelo(), {"DECLARANTE", "declarante"}, 0, "Crear Definicion Objeto", ""},
        {"property of an object not delivered", Modelo(), {"DECLARANTE"}, 0, "Cargar Gestor Objetos", ""},
        {"property twice in one object, any case",
         {Propiedad({{"OBJETO", "A"}, {"CAMPO", "NIF"}}), Propiedad({{"OBJETO", "A"}, {"CAMPO", "nif"}})},
         {},
         0,
         "Cargar Propiedad",
         ""},
        {"one box number in two objects",
         {Propiedad({{"OBJETO", "A"}, {"CAMPO", "X"}, {"PARTIDA", "120"}}),
          Propiedad({{"OBJETO", "B"}, {"CAMPO", "Y"}, {"PARTIDA", "120"}})},
         {},
         0,
         "Agregar Indice",
         "Hay dos propiedades con el mismo número de partida '120'"},
    };
    for (const auto& c : casos) {
        dpx::test::Boxes()->Clear();
        gobj::clsgestorObjetos gestor;
        prueba::AlmacenPrueba almacen;
        almacen.filas = c.filas;
        almacen.objetos = c.objetos;
        almacen.fallarPeticion = c.fallarPeticion;
        EXPECT_FALSE(gestor.booCargarGestorObjetos(almacen)) << c.nombre;
        const auto boxes = dpx::test::Boxes()->Boxes();
        if (std::string(c.titulo).empty()) {
            EXPECT_TRUE(boxes.empty()) << c.nombre;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.nombre;
        EXPECT_EQ(boxes[0].title, c.titulo) << c.nombre;
        EXPECT_EQ(boxes[0].Icon(), rt::vbInformation) << c.nombre;
        if (!std::string(c.texto).empty()) {
            EXPECT_EQ(boxes[0].prompt, c.texto) << c.nombre;
        }
    }
}

TEST(Definiciones, TheSamePropertyNameInTwoObjectsIsAllowed) {
    auto gestor = prueba::Cargar(Modelo());
    ASSERT_TRUE(gestor);
    EXPECT_EQ(gestor->lngNumero("DECLARACION", "NIF"), 9);
}

TEST(Definiciones, ABoxNumberThatIsNoNumberIsShownAndTheLoadGoesOn) {
    auto gestor = prueba::Cargar({Propiedad({{"OBJETO", "A"}, {"CAMPO", "X"}, {"PARTIDA", "12a"}}),
                                  Propiedad({{"OBJETO", "A"}, {"CAMPO", "Y"}, {"PARTIDA", "13"}})});
    ASSERT_TRUE(gestor);
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Partida");
    EXPECT_TRUE(gestor->booExisteNumeroPartida(13));
}

TEST(Definiciones, LoadingASecondTimeFailsAtTheFirstName) {
    gobj::clsgestorObjetos gestor;
    prueba::AlmacenPrueba almacen;
    almacen.filas = Modelo();
    ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
    EXPECT_FALSE(gestor.booCargarGestorObjetos(almacen));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Crear Definicion Objeto");
}

TEST(Definiciones, AnObjectThatIsNoStorageFailsTheLoad) {
    gobj::clsgestorObjetos gestor;
    EXPECT_FALSE(gestor.booCargarGestorObjetos(rt::Collection::New()));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Cargar Gestor Objetos");
    EXPECT_FALSE(gestor.booCargarGestorObjetos(rt::ObjectPtr()));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 2u);
}

TEST(Definiciones, ColumnGetters) {
    auto g = prueba::Cargar(Modelo());
    ASSERT_TRUE(g);
    // Names in any letter case.
    EXPECT_EQ(g->strTipoMemoria("declarante", "nif"), "STR");
    EXPECT_EQ(g->strTipoDato("DECLARANTE", "NIF"), "TEXTO");
    EXPECT_EQ(g->strTipoExterno("DECLARANTE", "NIF"), "A");
    EXPECT_EQ(g->strTipoSalida("DECLARANTE", "NIF"), "N");
    EXPECT_EQ(g->strModalidad("DECLARANTE", "NIF"), "6");
    EXPECT_EQ(g->strTag("DECLARANTE", "NIF"), "X");
    EXPECT_EQ(g->lngNumero("DECLARANTE", "NIF"), 9);
    EXPECT_EQ(g->lngLongitudExterna("DECLARANTE", "NIF"), 12);
    EXPECT_EQ(g->lngLongitudSalida("DECLARANTE", "NIF"), 14);
    EXPECT_EQ(g->lngContador("DECLARANTE", "NIF"), 1);
    EXPECT_EQ(g->lngContadorAlternativo("DECLARANTE", "NIF"), 31);
    EXPECT_EQ(g->lngPartida("declarante", "nif"), 101);
    EXPECT_TRUE(g->booSubPartida("DECLARANTE", "NIF"));
    EXPECT_FALSE(g->booAdmiteNegativo("DECLARANTE", "NIF"));
    EXPECT_TRUE(g->booAdmiteNegativo("DECLARANTE", "CUOTA"));
    EXPECT_EQ(g->intDecimales("DECLARANTE", "NIF"), 0);
    EXPECT_EQ(g->intDecimales("DECLARANTE", "CUOTA"), 2);
    EXPECT_EQ(g->intDecimales("DECLARANTE", "VECES"), 2);  // "2.5x": the leading number, half to even
    EXPECT_EQ(g->intDecimales("DECLARACION", "NIF"), 0);   // no leading number
    EXPECT_EQ(g->lngPartida("DECLARANTE", "CUOTA"), 0);
    EXPECT_EQ(g->lngPartida("DECLARANTE", "VECES"), -5);
    EXPECT_EQ(g->strDescripcion("DECLARANTE", "NIF", "C"), " NIF del declarante ");
    EXPECT_EQ(g->strDescripcion("DECLARANTE", "NIF", " e "), "Aitorpen-egilearen IFZ");
    EXPECT_EQ(g->strDescripcion("DECLARANTE", "NIF", ""), " NIF del declarante ");
    EXPECT_EQ(g->strDescripcion("DECLARANTE", "NIF", "X"), " NIF del declarante ");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    // The definition answers the screen manager's caption question directly.
    EXPECT_EQ(g->Objetos()->Item("DECLARANTE").As<gobj::clsDefinicionObjeto>()->strDescripcion("NIF", "E"),
              "Aitorpen-egilearen IFZ");
}

TEST(Definiciones, NumbersOfTheDefinitionsAreReadInTheInvariantForm) {
    auto g = prueba::Cargar(Modelo());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->lngNumero("DECLARANTE", "CUOTA"), 8);           // 7.5, half to even
    EXPECT_EQ(g->lngLongitudExterna("DECLARANTE", "CUOTA"), 1);  // "." is never a grouping sign
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    EXPECT_EQ(g->lngLongitudSalida("DECLARANTE", "CUOTA"), 0);  // "1,5" is no number here
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Longitud salida del campo");
}

TEST(Definiciones, FailuresOfTheGetters) {
    auto g = prueba::Cargar(Modelo());
    ASSERT_TRUE(g);
    struct Caso {
        const char* nombre;
        std::function<bool()> pregunta;  // answers whether the result is neutral
        const char* titulo;
    };
    const Caso casos[] = {
        {"tipo, object", [&] { return g->strTipoMemoria("NADA", "NIF").empty(); }, "Tipo"},
        {"tipo, property", [&] { return g->strTipoMemoria("DECLARANTE", "NADA").empty(); }, "Tipo Memoria"},
        {"externo", [&] { return g->strTipoExterno("NADA", "NIF").empty(); }, "Tipo externo"},
        {"externo, property", [&] { return g->strTipoExterno("DECLARANTE", "X").empty(); }, "Tipo Externo"},
        {"salida", [&] { return g->strTipoSalida("NADA", "NIF").empty(); }, "Tipo salida"},
        {"salida, property", [&] { return g->strTipoSalida("DECLARANTE", "X").empty(); }, "Tipo Salida"},
        {"modalidad", [&] { return g->strModalidad("NADA", "NIF").empty(); }, "Modalidad"},
        {"tag", [&] { return g->strTag("NADA", "NIF").empty(); }, "TAG"},
        {"tag, property", [&] { return g->strTag("DECLARANTE", "X").empty(); }, "Tag"},
        {"tipo dato", [&] { return g->strTipoDato("NADA", "NIF").empty(); }, "Tipo Dato"},
        {"numero", [&] { return g->lngNumero("NADA", "NIF") == 0; }, "Numero"},
        {"numero, empty", [&] { return g->lngNumero("DECLARANTE", "VECES") == 0; }, "Longitud del campo"},
        {"long ext", [&] { return g->lngLongitudExterna("NADA", "NIF") == 0; }, "Longitud externa"},
        {"long ext, property", [&] { return g->lngLongitudExterna("DECLARANTE", "X") == 0; },
         "Longitud externa del campo"},
        {"long sal", [&] { return g->lngLongitudSalida("NADA", "NIF") == 0; }, "Longitud salida"},
        {"contador", [&] { return g->lngContador("NADA", "NIF") == 0; }, "Contador"},
        {"contador, no number", [&] { return g->lngContador("DECLARANTE", "VECES") == 0; }, "Contador"},
        {"contador alt", [&] { return g->lngContadorAlternativo("NADA", "NIF") == 0; }, "Contador"},
        {"partida", [&] { return g->lngPartida("NADA", "NIF") == 0; }, "Partida"},
        {"partida, property", [&] { return g->lngPartida("DECLARANTE", "X") == 0; }, "Partida"},
        {"decimales", [&] { return g->intDecimales("NADA", "NIF") == 0; }, "Decimales"},
        {"subpartida", [&] { return !g->booSubPartida("NADA", "NIF"); }, "SubPartida"},
        {"subpartida, property", [&] { return !g->booSubPartida("DECLARANTE", "X"); }, "SubPartida"},
        {"admite", [&] { return !g->booAdmiteNegativo("NADA", "NIF"); }, "Comprobar Admite Negativos"},
        {"admite, property", [&] { return !g->booAdmiteNegativo("DECLARANTE", "X"); }, "Admite Negativo"},
        {"descripcion", [&] { return g->strDescripcion("NADA", "NIF", "C").empty(); }, "Obtener Descripción"},
        {"descripcion, property", [&] { return g->strDescripcion("DECLARANTE", "X", "C").empty(); },
         "Descripcion"},
        {"defecto", [&] { return g->varValorDefecto("NADA", "NIF").SameAs(rt::Variant("")); },
         "Valor Por defecto de una Propiedad"},
        {"defecto, property", [&] { return g->varValorDefecto("DECLARANTE", "X").SameAs(rt::Variant("")); },
         "Valor por defecto"},
    };
    for (const auto& c : casos) {
        dpx::test::Boxes()->Clear();
        EXPECT_TRUE(c.pregunta()) << c.nombre;
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << c.nombre;
        EXPECT_EQ(dpx::test::Boxes()->Last().title, c.titulo) << c.nombre;
        EXPECT_EQ(dpx::test::Boxes()->Last().Icon(), rt::vbInformation) << c.nombre;
    }
}

TEST(Definiciones, YesNoColumns) {
    auto g = prueba::Cargar(
        {Propiedad({{"OBJETO", "A"}, {"CAMPO", "P"}, {"OBLIGATORIO", " s "}, {"SUBPARTIDA", "x"}}),
         Propiedad({{"OBJETO", "A"}, {"CAMPO", "Q"}, {"OBLIGATORIO", "SI"}, {"SUBPARTIDA", "S"}})});
    ASSERT_TRUE(g);
    const auto a = g->Objetos()->Item("A").As<gobj::clsDefinicionObjeto>();
    EXPECT_TRUE(a->booObligatorio("P"));
    EXPECT_TRUE(g->booSubPartida("A", "P"));
    EXPECT_FALSE(a->booObligatorio("Q"));
    EXPECT_FALSE(g->booSubPartida("A", "Q"));
}

TEST(Definiciones, DefaultValuesByMemoryType) {
    struct Caso {
        const char* tipo;
        const char* valor;
        rt::Variant esperado;
    } casos[] = {
        {"LNG", "7.5", int32_t(8)},
        {"LNG", "6.5", int32_t(6)},
        {"LNG", "", int32_t(0)},
        {"LNG", " 12abc", int32_t(12)},
        {"CUR", "12.50", rt::Cur("12.5")},
        {"CUR", "1,5", rt::Cur("1")},
        {"CUR", "", rt::Currency()},
        {"CUR", "-0.00005", rt::Cur("-0.0000")},
        {"CUR", "123456789012.3456", rt::Cur("123456789012.3456")},
        {"BOO", "s", false},
        {"BOO", "S", true},
        {"BOO", "", false},
        {"STR", "  abc ", "abc"},
        {"STR", "", ""},
        {"XYZ", "abc", ""},
    };
    for (const auto& c : casos) {
        auto g = prueba::Cargar(
            {Propiedad({{"OBJETO", "A"}, {"CAMPO", "P"}, {"TIPO", c.tipo}, {"VAL_DEF", c.valor}})});
        ASSERT_TRUE(g);
        const rt::Variant v = g->varValorDefecto("A", "P");
        EXPECT_TRUE(v.SameAs(c.esperado))
            << c.tipo << " '" << c.valor << "' gave " << v.TypeName() << " " << v.ToStr();
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(Definiciones, ADefaultOutOfRangeGivesTheNeutralValueOfItsType) {
    // The box is shown and the value is still of the memory type, so that an
    // instance holds the property and its later copies do not fail.
    struct Caso {
        const char* tipo;
        const char* valor;
        rt::Variant esperado;
    } casos[] = {
        {"LNG", "3E10", int32_t(0)},
        {"LNG", "-99999999999", int32_t(0)},
        {"CUR", "99999999999999999", rt::Currency()},
    };
    for (const auto& c : casos) {
        dpx::test::Boxes()->Clear();
        auto g = prueba::Cargar(
            {Propiedad({{"OBJETO", "A"}, {"CAMPO", "P"}, {"TIPO", c.tipo}, {"VAL_DEF", c.valor}}),
             Propiedad({{"OBJETO", "A"}, {"CAMPO", "Q"}, {"TIPO", "STR"}})});
        ASSERT_TRUE(g);
        const rt::Variant v = g->varValorDefecto("A", "P");
        EXPECT_TRUE(v.SameAs(c.esperado))
            << c.tipo << " '" << c.valor << "' gave " << v.TypeName() << " " << v.ToStr();
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Valor por defecto") << c.valor;

        auto instancia = rt::Collection::New();
        EXPECT_TRUE(g->booCrearObjeto("A", instancia)) << c.valor;
        ASSERT_TRUE(instancia->Contains("P")) << c.valor;
        EXPECT_TRUE(instancia->Item("P").SameAs(c.esperado)) << c.valor;
        auto copia = rt::Collection::New();
        EXPECT_TRUE(g->booCopiarObjeto("A", instancia, copia)) << c.valor;
    }
}

TEST(Definiciones, BoxLookUps) {
    auto g = prueba::Cargar(Modelo());
    ASSERT_TRUE(g);
    std::string objeto = "x", propiedad = "y";
    EXPECT_TRUE(g->booObtenerObjetoyPropiedadPorPartida(101, objeto, propiedad));
    EXPECT_EQ(objeto, "DECLARANTE");
    EXPECT_EQ(propiedad, "NIF");
    EXPECT_TRUE(g->booObtenerObjetoyPropiedadPorPartida(-5, objeto, propiedad));
    EXPECT_EQ(propiedad, "Veces");
    EXPECT_FALSE(g->booObtenerObjetoyPropiedadPorPartida(999, objeto, propiedad));
    EXPECT_EQ(objeto, "");
    EXPECT_EQ(propiedad, "");
    EXPECT_TRUE(g->booExisteNumeroPartida(101));
    EXPECT_FALSE(g->booExisteNumeroPartida(0));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(Definiciones, CounterKey) {
    auto g = prueba::Cargar(Modelo());
    ASSERT_TRUE(g);
    std::string clave = "antes";
    EXPECT_FALSE(g->booContador("DECLARANTE", "CUOTA", nullptr, clave));
    EXPECT_EQ(clave, "antes");
    EXPECT_TRUE(g->booContador("DECLARANTE", "NIF", nullptr, clave));
    EXPECT_EQ(clave, "K_1");
    EXPECT_FALSE(g->booContador("NADA", "NIF", nullptr, clave));
    EXPECT_EQ(clave, "K_1");
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Contador");
}

TEST(Definiciones, PropertyListOfAnUnknownObjectStaysAsItWas) {
    auto g = prueba::Cargar(Modelo());
    auto lista = rt::Items({"viejo"});
    g->ObtenerListaPropiedades("NADA", lista);
    EXPECT_EQ(prueba::Textos(lista), std::vector<std::string>{"viejo"});
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Obtener Lista Propiedades");
}

TEST(Definiciones, VersionAndClassTableOfTheMainProgramsBuild) {
    gobj::clsgestorObjetos g;
    EXPECT_EQ(g.VersionMajor(), 1);
    EXPECT_EQ(g.VersionMinor(), 0);
    EXPECT_EQ(g.VersionRevision(), 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(g.VersionPath()) / "libQJ03604_GESOBJ.so"));
    dpx::test::ExpectClassTable("QJ03604_GESOBJ", {{"clsgestorObjetos"}});
    EXPECT_TRUE(rt::CreateObjectAs<gobj::clsgestorObjetos>("QJ03604_GESOBJ.clsgestorObjetos"));
}

}  // namespace
