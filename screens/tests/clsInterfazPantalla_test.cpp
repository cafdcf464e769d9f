// A screen's bindings without a window: the format each binding is given,
// the tab-joined grid line and the list of shown values of a record.
#include "gespan/clsInterfazPantalla.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AlmacenFijo.h"
#include "FormatoEnlace.h"
#include "gespan/clsGestorPantallas.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "test_support.h"

namespace {

using prueba::Formato;
using prueba::Propiedad;

// Loads property definitions, formats and one screen of seven bindings from a fixed storage, then
// fills a record with one value per bound property. The tests turn that record into text through
// the screen.
class Transferencia : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last two numbers are the property's length and decimals, which complete the formats
        // that leave them open.
        almacen.tablas["OBJETOS"] = {
            Propiedad("PRUEBA", 1, "TEXTO", "STR", 10, 0),  Propiedad("PRUEBA", 2, "IMPORTE", "CUR", 12, 2),
            Propiedad("PRUEBA", 3, "NUMERO", "LNG", 10, 2), Propiedad("PRUEBA", 4, "CP", "LNG", 5, 0),
            Propiedad("PRUEBA", 5, "FECHA", "STR", 10, 0),  Propiedad("PRUEBA", 6, "MARCA", "BOO", 1, 0),
            Propiedad("PRUEBA", 7, "NOTA", "STR", 20, 0),   Propiedad("PRUEBA", 8, "CUOTA", "CUR", 6, 2),
            Propiedad("OTRO", 1, "X", "STR", 8, 3),
        };
        // None of these rows gives a length, so what the tests see comes from the kind or from the
        // property. The fifth extra value, given only for CP, asks for zeros on the left.
        almacen.tablas["INTERFACES_PAN_FORMATOS"] = {
            Formato("CP", "CODIGO", {"", "", "", "", "S"}),
            Formato("FECHA", "FECHA"),
            Formato("IMPORTE", "IMPORTE", {"S"}),
            Formato("NUMERO", "NUMERO", {"S"}),
            Formato("TEXTO", "TEXTO"),
        };
        auto fila = [](const char* control, const char* propiedad, const char* formato) {
            return prueba::Fila{"LINEA", "PRUEBA", propiedad, control, "0", "TEXTBOX", formato, ""};
        };
        almacen.tablas["INTERFACES_PAN"] = {
            fila("c1", "TEXTO", "TEXTO"), fila("c2", "IMPORTE", "IMPORTE"), fila("c3", "NUMERO", "NUMERO"),
            fila("c4", "CP", "CP"),       fila("c5", "FECHA", "FECHA"),     fila("c6", "MARCA", ""),
            fila("c7", "NOTA", ""),
        };
        // A fatal failure during SetUp keeps the test body from running, so the tests can count on
        // both managers being loaded.
        ASSERT_TRUE(objetos.booCargarGestorObjetos(almacen));
        ASSERT_TRUE(pantallas->booCargarGestorPantallas(almacen));
        linea = pantallas->Interfaces()->Item("LINEA").As<gespan::clsInterfazPantalla>();

        prueba = rt::Collection::New();
        ASSERT_TRUE(objetos.booCrearObjeto("PRUEBA", prueba));
        auto poner = [&](const char* p, rt::Variant v) {
            // The ASSERT leaves only this lambda, so the remaining values are still set, but the
            // failure is fatal and the test body is skipped.
            ASSERT_TRUE(objetos.AsignarValor("PRUEBA", p, v, prueba));
        };
        poner("TEXTO", std::string("Peña"));
        poner("IMPORTE", *rt::Currency::Parse("1234.5", '.'));
        poner("NUMERO", int32_t{-1234});
        poner("CP", int32_t{1001});
        poner("FECHA", std::string("1/2/04"));
        poner("MARCA", true);
        // A tab and a line break inside the value, to tell the grid line apart from the list.
        poner("NOTA", std::string("a\tb\r\nc"));
        valores = rt::Collection::New();
        // The record holds the same collection under the object's name and not a copy, so later
        // changes through prueba show up in valores.
        valores->Add(prueba, "PRUEBA");
        // Each test counts only the boxes it causes itself.
        dpx::test::Boxes()->Clear();
    }

    prueba::AlmacenFijo almacen;
    gobj::clsgestorObjetos objetos;
    std::shared_ptr<gespan::clsGestorPantallas> pantallas = std::make_shared<gespan::clsGestorPantallas>();
    // Shared with the manager's collection, so the screen can live on after the manager is gone.
    std::shared_ptr<gespan::clsInterfazPantalla> linea;
    rt::CollectionPtr prueba;
    rt::CollectionPtr valores;
};

TEST_F(Transferencia, EachBindingGetsItsFormatCompletedFromThePropertyDefinition) {
    struct Caso {
        const char* formato;
        const char* propiedad;
        int32_t longitud, decimales, digitos;
        const char* generico;
    };
    // Zero length and decimals are taken from the property: NUMERO on CP gives 5, 0. IMPORTE keeps
    // its own 21 and 2. Only NUMERO and IMPORTE get a maximum of digits, the property's length.
    // Without a format, CUOTA keeps its length of 6 with no room added for a separator.
    const Caso casos[] = {
        // NUMERO with length and decimals 0 on a property of 10 with 2
        // decimals: room for the decimal separator.
        {"NUMERO", "NUMERO", 11, 2, 10, "NUMERO"},
        {"NUMERO", "CP", 5, 0, 5, "NUMERO"},
        {"IMPORTE", "IMPORTE", 21, 2, 12, "IMPORTE"},
        {"CP", "CP", 5, 0, 0, "CODIGO"},
        {"FECHA", "FECHA", 10, 0, 0, "FECHA"},
        {"TEXTO", "NOTA", 20, 0, 0, "TEXTO"},
        {"", "TEXTO", 10, 0, 0, ""},
        {"", "CUOTA", 6, 2, 0, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.formato) + " " + c.propiedad);
        const gespan::clsFormato f =
            gespan::detail::FormatoDeEnlace(*pantallas, objetos, c.formato, "PRUEBA", c.propiedad);
        EXPECT_EQ(f.lngLongitud, c.longitud);
        EXPECT_EQ(f.lngDecimales, c.decimales);
        EXPECT_EQ(f.lngNumeroMaximoDigitos, c.digitos);
        EXPECT_EQ(f.strFormatoGenerico, c.generico);
    }
    // Without a format: any character and a sign allowed.
    const gespan::clsFormato libre = gespan::detail::FormatoDeEnlace(*pantallas, objetos, "", "OTRO", "X");
    EXPECT_EQ(libre.lngLongitud, 8);
    EXPECT_EQ(libre.lngDecimales, 3);
    EXPECT_TRUE(libre.booCualquierCaracter && libre.booSigno);
    // The format held by the manager is never changed.
    EXPECT_EQ(pantallas->Formatos()->Item("NUMERO").As<gespan::clsFormato>()->lngLongitud, 0);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Transferencia, AGridLineHoldsOneFieldPerBindingInTheirOrder) {
    // 1234.5 gets separators and two decimals, -1234 carries its sign behind, 1001 is filled to
    // five places and 1/2/04 becomes a full date. In the last field the tab, the carriage return
    // and the line feed each turn into one blank, because a tab inside a value would be taken for
    // a new field.
    EXPECT_EQ(linea->strMEM_GRID(valores, objetos, pantallas.get(), "C"),
              "Peña\t1.234,50\t1.234-\t01001\t01-02-2004\tS\ta b  c");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    rt::CollectionPtr lista = rt::Collection::New();
    linea->MEM_LIST(valores, objetos, pantallas.get(), "C", lista);
    // The list has no separator to protect, so the last value keeps its tab and line break.
    EXPECT_EQ(prueba::Textos(lista), (std::vector<std::string>{"Peña", "1.234,50", "1.234-", "01001",
                                                               "01-02-2004", "S", "a\tb\r\nc"}));
    // Without a list to fill the call does nothing and reports nothing.
    linea->MEM_LIST(valores, objetos, pantallas.get(), "C", nullptr);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Transferencia, EmptyValuesKeepTheirPlaceInTheLine) {
    // Creates the object anew in the collection that valores already holds, which wipes the values
    // set in SetUp.
    ASSERT_TRUE(objetos.booCrearObjeto("PRUEBA", prueba));
    ASSERT_TRUE(objetos.AsignarValor("PRUEBA", "NUMERO", int32_t{7}, prueba));
    // Seven fields need six tabs, also when they are empty, or later values would slide into the
    // wrong column. The unset MARCA shows as N and not as blank.
    EXPECT_EQ(linea->strMEM_GRID(valores, objetos, pantallas.get(), "C"), "\t\t7\t\t\tN\t");

    // A record without the object: each field is reported and left empty.
    rt::CollectionPtr otros = rt::Collection::New();
    EXPECT_EQ(linea->strMEM_GRID(otros, objetos, pantallas.get(), "C"), "\t\t\t\t\t\t");
    // One box for each of the seven bindings: a field that fails does not stop those after it.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 7u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Transferencia");
    dpx::test::Boxes()->Clear();
    rt::CollectionPtr lista = rt::Collection::New();
    linea->MEM_LIST(otros, objetos, pantallas.get(), "C", lista);
    // The list keeps its places too, with an entry for each failed field.
    EXPECT_EQ(lista->Count(), 7);
}

// No bindings means no fields and so no tab, unlike a line of empty fields.
TEST_F(Transferencia, AScreenWithoutBindingsGivesAnEmptyLine) {
    gespan::clsInterfazPantalla vacia;
    EXPECT_EQ(vacia.strMEM_GRID(valores, objetos, pantallas.get(), "C"), "");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Transferencia, AScreenThatOutlivesItsManagerReportsInsteadOfFailingBadly) {
    auto suelta = linea;
    linea.reset();
    // This was the last owner of the manager, as the screen's link to it is weak. With null passed
    // as manager below, the screen has no way left to reach the formats.
    pantallas.reset();
    // The line still has its seven places, each one empty and reported.
    EXPECT_EQ(suelta->strMEM_GRID(valores, objetos, nullptr, "C"), "\t\t\t\t\t\t");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 7u);
}

}  // namespace
