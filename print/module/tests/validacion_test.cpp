// The print module's own rules for a declaration: the declarant's mandatory
// data, NIF and main activity epigraph, then the declaration's mandatory
// data, amounts and exercise.
#include <gtest/gtest.h>

#include "apoyo.h"
#include "clsValidaciones.h"
#include "rt/currency.h"

namespace qjmtest {
namespace {

// One assignment to a declaration: the object, its property and the value to give it. The value
// keeps its type (currency for amounts, int32_t for the exercise, text for the rest).
struct Valor {
    const char* objeto;
    const char* propiedad;
    rt::Variant valor;
};

// A case is the difference from a declaration that passes: `cambios` are put over the base values,
// so an empty list tests the base itself.
struct CasoValidacion {
    const char* nombre;
    std::vector<Valor> cambios;
    // What booValidar must return; the cases that expect true also expect no entries.
    bool resultado;
    // "CODE description" of each entry.
    std::vector<std::string> entradas;
    // Null skips this check, while "" demands an empty epigraph.
    const char* epigrafe = nullptr;  // EPI_PAN after the check
    // Selects the language of the expected descriptions: "E" gives the Basque texts.
    const char* idioma = "C";
};

// The cases also fix how far the check goes after a failure. Rules of one kind report together:
// two missing data give two 095 entries, two negative amounts two 136 entries. Later kinds are
// then not reached: missing data hide the wrong NIF or the negative amount, and negative amounts
// hide the exercise 2003.
TEST(Validacion, ReglasDelDeclaranteYDeLaDeclaracion) {
    // Empty text counts as missing for a mandatory datum, unlike the three blanks of the NIF case,
    // which pass.
    const rt::Variant vacio{std::string()};
    // The epigraph cases show that five digits are enough once other characters are dropped:
    // "1A2B3C4D5" becomes "12345". "ABCD1234" leaves only four, so it is refused and stays as
    // written. "56789" has enough digits but fails on its first one, the section 5.
    const CasoValidacion casos[] = {
        {"una declaración correcta", {}, true, {}, "123456"},
        {"faltan dos datos del declarante y su NIF es incorrecto",
         {{"DECLARANTE", "NOM", vacio}, {"DECLARANTE", "VIA", vacio}, {"DECLARANTE", "NIF", rt::Variant("12345678A")}},
         false,
         {"095 Falta un dato obligatorio:Apellidos y nombre o razón social", "095 Falta un dato obligatorio:Vía pública"}},
        {"falta un dato de la declaración y un importe es negativo",
         {{"DECLARACION", "NOMBRE_DECLARACION", vacio}, {"DECLARACION", "EXP_EJ_ANT", rt::Variant(rt::Cur("-1"))}},
         false,
         {"095 Falta un dato obligatorio:Nombre de la declaración"}},
        {"dos importes negativos y el ejercicio de otro año",
         {{"DECLARACION", "EXP_EJ_ANT", rt::Variant(rt::Cur("-1"))},
          {"DECLARACION", "TOT_EJ_ACT", rt::Variant(rt::Cur("-0.01"))},
          {"DECLARACION", "EJERCICIO", rt::Variant(int32_t{2003})}},
         false,
         {"136 El importe no puede ser negativo:Exportaciones o envíos definitivos a Canarias, Ceuta y Melilla: "
          "ejercicio anterior",
          "136 El importe no puede ser negativo:Total (euros): ejercicio actual"}},
        {"un importe de cero", {{"DECLARACION", "EXP_EJ_ANT", rt::Variant(rt::Cur("0"))}}, true, {}},
        {"un NIF en blanco solo lo mira la regla de datos obligatorios", {{"DECLARANTE", "NIF", rt::Variant("   ")}}, true, {}},
        {"el NIF de una entidad en un 037",
         {{"DECLARANTE", "NIF", rt::Variant("B12345674")}, {"DECLARACION", "MODELO", rt::Variant("037")}},
         false,
         {"204 El modelo 037 sólo pueden presentarlo las personas físicas. NIF:B12345674"}},
        {"el NIF de una entidad en un 036", {{"DECLARANTE", "NIF", rt::Variant("B12345674")}}, true, {}},
        {"un epígrafe con letras entre sus cifras", {{"DECLARACION", "EPI_PAN", rt::Variant("1A2B3C4D5")}}, true, {}, "12345"},
        {"un epígrafe con puntos y blancos", {{"DECLARACION", "EPI_PAN", rt::Variant(" 4.1 2-3 4 ")}}, true, {}, "41234"},
        {"un epígrafe de cuatro cifras",
         {{"DECLARACION", "EPI_PAN", rt::Variant("ABCD1234")}},
         false,
         {"028 El epígrafe de la actividad principal no es numérico:ABCD1234"},
         "ABCD1234"},
        {"un epígrafe de una sección que no existe",
         {{"DECLARACION", "EPI_PAN", rt::Variant("56789")}},
         false,
         {"132 La sección del epígrafe de la actividad principal no es válida:5"},
         "56789"},
        {"un epígrafe vacío", {{"DECLARACION", "EPI_PAN", vacio}}, true, {}, ""},
        {"el ejercicio 2005", {{"DECLARACION", "EJERCICIO", rt::Variant(int32_t{2005})}}, false,
         {"004 El ejercicio de la declaración debe ser 2004."}},
        {"en euskera",
         {{"DECLARANTE", "MUN", vacio}},
         false,
         {"095 Derrigorrezko datu bat falta da:Udalerria"},
         nullptr,
         "E"},
    };
    for (const CasoValidacion& c : casos) {
        SCOPED_TRACE(c.nombre);
        Servicios& s = ServiciosEn(c.idioma);
        // A new declaration for each case, so that no change carries over to the next.
        rt::CollectionPtr d = s.NuevaDeclaracion();
        // The base sets neither MODELO nor EJERCICIO, so cases that don't change them rest on what
        // NuevaDeclaracion leaves there.
        const std::vector<Valor> base = {{"DECLARACION", "NOMBRE_DECLARACION", rt::Variant("Una")},
                                         {"DECLARACION", "EPI_COD", rt::Variant(int32_t{123456})},
                                         {"DECLARACION", "EPI_PAN", rt::Variant("123456")},
                                         {"DECLARACION", "REF_DECL", rt::Variant("MIA")},
                                         {"DECLARANTE", "NIF", rt::Variant("12345678Z")},
                                         {"DECLARANTE", "NOM", rt::Variant("Ane")},
                                         {"DECLARANTE", "VIA", rt::Variant("Mayor")},
                                         {"DECLARANTE", "MUN", rt::Variant("Bilbao")},
                                         {"DECLARANTE", "PRO", rt::Variant("Bizkaia")},
                                         {"DECLARANTE", "CPO", rt::Variant("48001")}};
        for (const auto& v : base) s.Asignar(d, v.objeto, v.propiedad, v.valor);
        // After the base, so that the value of the case is the one that stays.
        for (const auto& v : c.cambios) s.Asignar(d, v.objeto, v.propiedad, v.valor);

        qjm::clsValidaciones validaciones;
        // An arbitrary number, expected back as the CORRELATIVO of each entry.
        validaciones.intNumeroDeclaracionProceso(3);
        // The managers must be those of the case's language, since the descriptions are compared
        // word for word.
        validaciones.clsGestorErrores = s.errores;
        validaciones.clsGestorMensajes = s.mensajes;
        validaciones.clsGestorParametros = s.parametros;
        validaciones.clsGestorObjetos = s.objetos;
        rt::CollectionPtr errores = rt::Collection::New();
        EXPECT_EQ(validaciones.booValidar(*s.objetos, d, errores), c.resultado);
        std::vector<std::string> entradas;
        // Each entry must be grave and carry the declaration's number and its REF_DECL, "MIA",
        // whichever rule wrote it.
        for (const rt::Variant& v : *errores) {
            const rt::CollectionPtr e = v.Col();
            EXPECT_EQ(e->Item("TIPO").ToStr(), "GRV");
            EXPECT_EQ(e->Item("CORRELATIVO").ToInt(), 3);
            EXPECT_EQ(e->Item("REFERENCIA").ToStr(), "MIA");
            entradas.push_back(e->Item("CODIGO").ToStr() + " " + e->Item("DESCRIPCION").ToStr());
        }
        EXPECT_EQ(entradas, c.entradas);
        if (c.epigrafe) {
            // Read back from the declaration because the check rewrites an accepted epigraph in
            // place: " 4.1 2-3 4 " is stored as "41234".
            std::string epigrafe;
            rt::CollectionPtr declaracion = d->Col("DECLARACION");
            s.objetos->RecuperarValor("DECLARACION", "EPI_PAN", epigrafe, declaracion);
            EXPECT_EQ(epigrafe, c.epigrafe);
        }
        // Broken rules are told only through the collection; a box here would mean an error
        // outside them.
        EXPECT_TRUE(Cajas().empty()) << ::testing::PrintToString(Cajas());
    }
}

}  // namespace
}  // namespace qjmtest
