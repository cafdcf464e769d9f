// One declaration's records checked and loaded into its objects: what each
// kind of record leaves in the objects (seen in the object dumps), and the
// entries of the records that cannot be loaded.
#include <gtest/gtest.h>

#include "apoyo.h"
#include "rt/files.h"
#include "rt/strings.h"

namespace qjmtest {
namespace {

using Lineas = std::vector<std::string>;

TEST(Carga, LaDeclaracionCompletaEnSusObjetos) {
    Registros r;
    Trabajo t;
    t.EscribirParametros();
    CopiaDelModulo copia;
    // A dump of an earlier run with a higher number stays.
    fs::create_directories(copia.Ruta("_TMP"));
    dpx::test::WriteBytes(copia.Ruta("_TMP/DPX_SOCIO_9.TXT"), "de antes\r\n");
    Servicios s(t);
    const Procesado p = s.Procesar(Completa036(r));
    ASSERT_TRUE(p.resultado) << ::testing::PrintToString(Cajas());
    EXPECT_EQ(p.grupo->Count(), 0);

    const auto declaracion = Volcado("DECLARACION");
    const std::map<std::string, std::string> esperados = {
        {"NOMBRE_DECLARACION", "Declaración COMPLETA"},
        {"EJERCICIO", "2004"},
        {"REF_DECL", "COMPLETA"},
        {"INI_FECHA", "20041231"},
        {"TITULAR_CTA", "Comunidad Peña Ibáñez y Müller, CB"},
        {"NUMCTA", "0012345678"},
        // An amount box in cents, and a tick box over the tick of R01.
        {"EXP_EJ_ANT", "1250,5"},
        {"MOD_SOL_ALT_BAJ", "X"},
        {"IVA_PORC_PROV_DED", "12,5"},
        {"PJTE_VIA", "Avenida Ñervión"},
        // Country 1: limit passed, destination; country 5: limit not passed,
        // revoked; every other country carries no mark at all.
        {"G_PAIS_01", "S"},
        {"G_PAIS_01_SI", "X"},
        {"G_PAIS_01_NO", ""},
        {"G_PAIS_01_DES", "X"},
        {"G_PAIS_01_REV", ""},
        {"G_PAIS_05", "N"},
        {"G_PAIS_05_SI", ""},
        {"G_PAIS_05_NO", "X"},
        {"G_PAIS_05_DES", ""},
        {"G_PAIS_05_REV", "X"},
        {"G_PAIS_02", ""},
        {"G_PAIS_02_DES", ""},
        {"G_PAIS_14", ""},
        {"G_PAIS_14_REV", ""},
    };
    for (const auto& [propiedad, valor] : esperados) EXPECT_EQ(declaracion.at(propiedad), valor) << propiedad;
    EXPECT_EQ(Volcado("DECLARANTE").at("NOM"), "Comunidad Peña Ibáñez y Müller, CB");
    EXPECT_EQ(Volcado("OTROS").at("PER_DAT_CENS"), "R08");

    // One numbered dump per partner, none under the bare name.
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(Volcado("SOCIO_" + std::to_string(n)).at("NOM"), "Socio " + std::to_string(n) + " Núñez");
    EXPECT_EQ(Volcado("SOCIO_1").at("CUOTA_PAR"), "1600");
    EXPECT_FALSE(rt::FileExists(copia.Ruta("_TMP/DPX_SOCIO.TXT")));
    EXPECT_TRUE(rt::FileExists(copia.Ruta("_TMP/DPX_SOCIO_9.TXT")));
    EXPECT_EQ(Volcado("PARTICIPE_4").at("NOM"), "Partícipe 4 Güemes");
    EXPECT_EQ(Volcado("ACTIVIDAD_5").at("AE_DES"), "Actividad 5");
    EXPECT_EQ(Volcado("ENTIDAD_1").at("ENT_NOMBRE"), "Entidad Ébano");
    EXPECT_TRUE(Volcado("ENTIDAD_2").empty());
}

TEST(Carga, CadaProblemaDeCadaRegistroEsUnaEntrada) {
    Registros r;
    Servicios& s = ServiciosEn("C");
    // Letters in the two numeric fields of R01 (exercise and activity
    // code), and a line of no format.
    Lineas v = Simple036(r);
    rt::MidAssign(v[0], 47, "20A4");
    rt::MidAssign(v[0], 152, "ABCDEF");
    v.push_back("XYZ");
    const Procesado p = s.Procesar(v);
    EXPECT_FALSE(p.resultado);
    ASSERT_EQ(Codigos(p.entradas), (std::vector<std::string>{"050 GRV", "050 GRV", "050 GRV", "099 MEN"}));
    EXPECT_NE(p.entradas[0].descripcion.find("EJERCICIO"), std::string::npos) << p.entradas[0].descripcion;
    EXPECT_NE(p.entradas[1].descripcion.find("EPI_COD"), std::string::npos) << p.entradas[1].descripcion;
    EXPECT_EQ(p.entradas[2].descripcion, "El registro no pertenece a ninguno de los formatos posibles.");
}

TEST(Carga, UnModeloQueNoEsDeNingunFormulario) {
    Registros r;
    Servicios& s = ServiciosEn("C");
    Lineas v = Simple036(r);
    v[0] = r.Linea("R01", {{"NOMBRE_DECLARACION", "D"}, {"MODELO", "038"}, {"EJERCICIO", "2004"}, {"EPI_COD", "1"}});
    const Procesado p = s.Procesar(v);
    EXPECT_FALSE(p.resultado);
    EXPECT_EQ(Codigos(p.entradas), (std::vector<std::string>{"240 GRV", "099 MEN"}));
    EXPECT_EQ(p.entradas[0].descripcion, "El modelo de la declaración no es 036 ni 037: 038");
    EXPECT_TRUE(s.impresora->Llamadas().empty());
    EXPECT_TRUE(Cajas().empty()) << ::testing::PrintToString(Cajas());
}

TEST(Carga, LaReferenciaSeTomaTrasLaComprobacion) {
    Registros r;
    Trabajo t;
    t.EscribirParametros();
    Servicios s(t);
    // A bad record: the entries of the check carry the caller's reference.
    Lineas malo = Simple036(r, "PROPIA");
    malo.push_back("XYZ");
    Procesado p = s.Procesar(malo);
    EXPECT_FALSE(p.resultado);
    ASSERT_EQ(Codigos(p.entradas), (std::vector<std::string>{"050 GRV", "099 MEN"}));
    EXPECT_EQ(p.entradas[0].referencia, "REF0000001");
    EXPECT_EQ(p.entradas[0].descripcion, "El registro no pertenece a ninguno de los formatos posibles.");
    EXPECT_EQ(p.entradas[1].referencia, "REF0000001");
    // Nothing is loaded: the lines stay.
    EXPECT_EQ(p.grupo->Count(), static_cast<int32_t>(malo.size()));

    // Past the check, the declaration's own reference; a blank one keeps
    // the caller's.
    p = s.Procesar(Lineas{Simple036(r, "PROPIA")[0], Simple036(r, "PROPIA")[1]});
    ASSERT_FALSE(p.entradas.empty());
    EXPECT_EQ(p.entradas[0].codigo, "050");
    // The reference as the record holds it, blanks included.
    EXPECT_EQ(rt::Trim(p.entradas[0].referencia), "PROPIA");
    p = s.Procesar(Lineas{Simple036(r, "   ")[0], Simple036(r, "   ")[1]});
    EXPECT_EQ(p.entradas[0].referencia, "REF0000001");
}

struct CasoCarga {
    const char* nombre;
    // Changes to the copy of the program's folder.
    std::function<void(CopiaDelModulo&)> cambiar;
    std::function<Lineas(Registros&)> lineas;
    std::vector<std::string> entradas;
    std::string descripcion;  // of the first entry
    std::vector<std::string> cajas;
};

TEST(Carga, RegistrosQueNoSeCargan) {
    // A line of a definition file of the copy, changed in place.
    auto cambiarLinea = [](const std::string& fichero, const std::string& inicio, const std::string& nueva) {
        return [=](CopiaDelModulo& c) {
            c.CambiarLineas(fichero, [&](std::vector<std::string>& lineas) {
                for (std::string& l : lineas)
                    if (l.rfind(inicio, 0) == 0) l = nueva;
            });
        };
    };
    auto simpleCon = [](std::function<std::string(Registros&)> extra) {
        return [extra](Registros& r) {
            Lineas v = Simple036(r);
            v.push_back(extra(r));
            return v;
        };
    };
    const CasoCarga casos[] = {
        {"un campo de un registro de anexo de otro objeto",
         cambiarLinea("_prn/F_ENT.TXT", "R13|1302|NOM|",
                      "R13|1302|NOM|TXT|60||N|Nombre|N|DECLARACION|NOMBRE_DECLARACION|||"),
         simpleCon([](Registros& r) { return r.Linea("R13", {{"NIF", "12345678Z"}, {"NOM", "Ane"}}); }),
         {"185 GRV", "099 MEN"},
         "El registro de anexo contiene un campo de otro objeto.",
         {}},
        {"un registro normal ligado a un objeto que la declaración no tiene",
         cambiarLinea("_prn/F_ENT.TXT", "R10|221|RG_IVA_OPC_SUJ|",
                      "R10|221|RG_IVA_OPC_SUJ|TXT|1||N|Opción|N|SOCIO|NIF|||"),
         [](Registros& r) { return Simple036(r); },
         {"184 GRV", "099 MEN"},
         "No se ha podido cargar el valor:SOCIO - NIF",
         {"Asignar FIC_MEM"}},
        {"una línea de observaciones con dos campos ligados",
         cambiarLinea("_prn/F_ENT.TXT", "R19|0|TIPO_REG|", "R19|0|TIPO_REG|TXT|3|R19|S|Tipo de registro|N|DECLARACION|FIRMA_CAL|||"),
         simpleCon([](Registros& r) { return r.Linea("R19", {{"LINEA", "Una línea"}}); }),
         {"234 GRV", "099 MEN"},
         "No se han podido cargar los registros de la declaración.",
         {}},
        {"un país sin casilla",
         cambiarLinea("_OBJ/OBJ_PRO.TXT", "DECLARACION|146|G_PAIS_01|",
                      "DECLARACION|146|G_PAIS_01|Alemania|Alemania|STR|N|_|1|¿|146|0||MARCA|0|TXT|1|T|1|N|0|"),
         simpleCon([](Registros& r) { return r.Linea("R18", {{"PAIS", "01"}, {"SUP_LIM_SI", "S"}}); }),
         {"159 GRV", "099 MEN"},
         "Número de casilla desconocido: 10001",
         {}},
        {"un país cuyas marcas no están definidas",
         cambiarLinea("_OBJ/OBJ_PRO.TXT", "DECLARACION|148|G_PAIS_01_REV|",
                      "DECLARACION|148|G_PAIS_01_REVOCADA|Alemania|Alemania|STR|N|N|1|X|148|0||MARCA|0|TXT|1|T|1|N|0|"),
         simpleCon([](Registros& r) { return r.Linea("R18", {{"PAIS", "01"}, {"SUP_LIM_SI", "S"}}); }),
         {"184 GRV", "099 MEN"},
         "No se ha podido cargar el valor: DECLARACION - G_PAIS_01",
         {"Tipo Memoria", "Decimales", "Asignar FIC_DEC"}},
    };
    Registros r;
    for (const CasoCarga& c : casos) {
        SCOPED_TRACE(c.nombre);
        Trabajo t;
        t.EscribirParametros();
        CopiaDelModulo copia;
        c.cambiar(copia);
        Servicios s(t);
        dpx::test::Boxes()->Clear();
        const Procesado p = s.Procesar(c.lineas(r));
        EXPECT_FALSE(p.resultado);
        EXPECT_EQ(Codigos(p.entradas), c.entradas);
        if (!p.entradas.empty()) {
            EXPECT_EQ(p.entradas[0].descripcion, c.descripcion);
        }
        std::vector<std::string> titulos;
        for (const auto& b : dpx::test::Boxes()->Boxes()) titulos.push_back(b.title);
        EXPECT_EQ(titulos, c.cajas) << ::testing::PrintToString(Cajas());
        // The failing record and those before it are gone, the rest stays.
        EXPECT_EQ(p.grupo->Count(), 0);
        EXPECT_TRUE(s.impresora->Llamadas().empty());
    }
}

TEST(Carga, CasillaQueSeContestaSiONo) {
    // A box whose property answers yes or no marks the "_SI" or "_NO"
    // property of the same name; another answer cannot be marked.
    Trabajo t;
    t.EscribirParametros();
    CopiaDelModulo copia;
    copia.Reemplazar("_OBJ/OBJ_PRO.TXT", "DECLARACION|146|G_PAIS_01|", "|¿|146|", "|SI_NO|146|");
    Registros r;
    const struct {
        const char* valor;
        const char* marcaSi;
        const char* marcaNo;
        const char* entrada;
    } casos[] = {{"s", "X", "", "098 MEN"}, {"N", "", "X", "098 MEN"}, {"_", "", "", "183 GRV"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        Servicios s(t);
        Lineas v = Simple036(r);
        v.push_back(r.Partida("P00MR", 10001, {c.valor}));
        const Procesado p = s.Procesar(v);
        ASSERT_FALSE(p.entradas.empty());
        EXPECT_EQ(Codigos(p.entradas)[0], c.entrada) << ::testing::PrintToString(Cajas());
        if (std::string(c.entrada) != "098 MEN") {
            EXPECT_EQ(p.entradas[0].descripcion, "No se ha podido marcar la respuesta Sí/No de la casilla:10001");
            continue;
        }
        const auto d = Volcado("DECLARACION");
        EXPECT_EQ(d.at("G_PAIS_01"), c.valor);
        EXPECT_EQ(d.at("G_PAIS_01_SI"), c.marcaSi);
        EXPECT_EQ(d.at("G_PAIS_01_NO"), c.marcaNo);
    }
}

}  // namespace
}  // namespace qjmtest
