// The barcode of a declaration: the payload records of forms 036 and 037
// read back from the printed image (an independent PDF417 reader, our
// explode, the record formats of the payload) and compared field by field;
// the computed values, the box tables and the failures of the payload.
#include <gtest/gtest.h>

#include <algorithm>

#include "apoyo.h"
#include "clsFicheroPDF.h"
#include "common/FuncionesBasicas.h"
#include "rt/convert.h"
#include "rt/currency.h"
#include "rt/date.h"
#include "rt/files.h"
#include "rt/strings.h"

namespace qjmtest {
namespace {

using Lineas = std::vector<std::string>;
using Llamada = qjm::clsProcesadorImpresionRegistro::Llamada;

// The payload each declaration's printed barcode carries, read while its
// administration copy prints.
std::vector<std::string> CodigosImpresos(Ejecucion& e, const Trabajo& t) {
    std::vector<std::string> cargas;
    std::string ultimo;
    e.impresora->alLlamar = [&](const Llamada& l) {
        if (l.operacion != "ImprimirPagina") return;
        const std::string bitmap = l.valores.at("K_2004");
        if (bitmap.empty() || bitmap == ultimo) return;
        ultimo = bitmap;
        std::string datos, error;
        int segmento = -1, segmentos = -1;
        EXPECT_TRUE(LeerCodigoBarras(bitmap, datos, error, &segmento, &segmentos)) << error;
        // One Macro PDF417 block: segment 0 of 1.
        EXPECT_EQ(segmento, 0);
        EXPECT_EQ(segmentos, 1);
        cargas.push_back(datos);
    };
    Ejecutar(t, e);
    return cargas;
}

TEST(CodigoBarras, LasTresDeclaracionesLeidasDelCodigoImpreso) {
    Registros r;
    Trabajo t;
    Lineas lineas = Completa036(r);
    for (const auto& l : Simple036(r)) lineas.push_back(l);
    for (const auto& l : Una037(r)) lineas.push_back(l);
    t.EscribirDatos(lineas);
    t.EscribirParametros();
    Ejecucion e;
    const std::string hoy = rt::Format(rt::Variant(rt::Today()), "yyyymmdd");
    const std::vector<std::string> cargas = CodigosImpresos(e, t);
    ASSERT_TRUE(e.resultado) << ::testing::PrintToString(e.cajas);
    ASSERT_EQ(cargas.size(), 3u);

    CompararLasTresCargas(cargas, hoy);
    // The support copy of the last payload, that of the 037.
    EXPECT_EQ(rt::ReadAllText(LaInstalacion().Modulo("DPXPDF.TXT"), rt::CodePage::Cp850), cargas[2]);
}

// The payload lines of form 036 of a declaration built in memory.
struct Carga036 {
    bool resultado = false;
    Lineas lineas;
    qjm::clsGestorProgresoRegistro progreso;
};
Carga036 Construir(Servicios& s, rt::CollectionPtr& d) {
    Carga036 c;
    qjm::clsFicheroPDF fichero;
    fichero.clsGestorObjetos = s.objetos;
    fichero.clsProcesadorPDF_036 = s.pdf;
    fichero.clsGestorProgreso = &c.progreso;
    fichero.colDatos = d;
    rt::CollectionPtr valores = rt::Collection::New();
    rt::CollectionPtr lineas = rt::Collection::New();
    c.resultado = fichero.booObtenerColRegsPDF_036(valores, lineas);
    for (const rt::Variant& v : *lineas)
        c.lineas.push_back(
            rt::DecodeBytes(rt::EncodeText(v.ToStr(), rt::CodePage::Windows1252), rt::CodePage::Cp850));
    return c;
}

TEST(CodigoBarras, ValoresCalculados) {
    Servicios& s = ServiciosEn("C");
    // Shares in hundredths, a half going away from zero.
    const struct {
        const char* cuota;
        const char* centesimas;
    } cuotas[] = {{"0", ""},      {"0.004", "0"},  {"0.5", "50"},
                  {"-1", "-100"}, {"0.125", "13"}, {"12.34", "1234"}};
    // The percentage in hundredths, a half going to the even number.
    const struct {
        const char* porcentaje;
        const char* centesimas;
    } porcentajes[] = {
        {"0", "00000"}, {"7.5", "00750"}, {"0.125", "00012"}, {"0.135", "00014"}, {"0.5", "00050"}};
    for (const auto& p : porcentajes) {
        SCOPED_TRACE(p.porcentaje);
        rt::CollectionPtr d = s.NuevaDeclaracion();
        s.Asignar(d, "DECLARACION", "IVA_PORC_PROV_DED", rt::Variant(rt::Cur(p.porcentaje)));
        for (const auto& c : cuotas)
            s.Anexo(d, "COLECCION_SOCIOS", "SOCIO", {{"CUOTA_PAR", rt::Variant(rt::Cur(c.cuota))}});
        Carga036 c = Construir(s, d);
        ASSERT_TRUE(c.resultado) << ::testing::PrintToString(Cajas());
        Carga carga(c.lineas);
        EXPECT_EQ(carga.Campo(carga.De("R000")[0], "PORC_PROV_DED"), p.centesimas);
        const Lineas socios = carga.De("R004");
        ASSERT_EQ(socios.size(), std::size(cuotas));
        for (size_t i = 0; i < socios.size(); ++i)
            EXPECT_EQ(carga.Campo(socios[i], "CUOTA_PARTICIPACION"), cuotas[i].centesimas) << cuotas[i].cuota;
        // After its records no partner stands in the declaration.
        EXPECT_FALSE(d->Contains("SOCIO"));
        // Ten builders, ten points, however many lines.
        EXPECT_EQ(c.progreso.Progresos().size(), 10u);
    }

    // Activity numbers, codes and the census-data address of each kind.
    const struct {
        const char* numero;
        const char* relleno;
    } numeros[] = {{"7", "00007"}, {" 12", "00012"}, {"12a", "12a"}, {"", ""}};
    rt::CollectionPtr d = s.NuevaDeclaracion();
    for (const auto& n : numeros)
        s.Anexo(d, "COLECCION_ACTIVIDADES", "ACTIVIDAD",
                {{"AE_NUM", rt::Variant(n.numero)}, {"AE_EPI", rt::Variant("7")}});
    s.Asignar(d, "OTROS", "PER_DAT_CENS", rt::Variant("R09"));
    s.Asignar(d, "DECLARACION", "PJEX_DOMI", rt::Variant("Rue de la Paix 1"));
    s.Asignar(d, "DECLARACION", "PJEX_PAIS", rt::Variant("Francia"));
    s.Asignar(d, "DECLARACION", "PJTE_SIG", rt::Variant("AV"));
    Carga036 c = Construir(s, d);
    ASSERT_TRUE(c.resultado) << ::testing::PrintToString(Cajas());
    Carga carga(c.lineas);
    const Lineas actividades = carga.De("R005");
    ASSERT_EQ(actividades.size(), std::size(numeros));
    for (size_t i = 0; i < actividades.size(); ++i) {
        EXPECT_EQ(carga.Campo(actividades[i], "NUM"), numeros[i].relleno) << numeros[i].numero;
        EXPECT_EQ(carga.Campo(actividades[i], "EPI_SECCION"), "7");
        EXPECT_EQ(carga.Campo(actividades[i], "EPI_RESTO"), "");
    }
    // A non-resident: type "N", the foreign address, the street type untouched.
    carga.Comparar("R009", 0,
                   {{"TIPO_PER", "N"},
                    {"VIA", "Rue de la Paix 1"},
                    {"PAIS", "Francia"},
                    {"SIGLAS", ""},
                    {"CPO", "00000"}});

    // A kind of census data written otherwise copies nothing: no R009.
    s.Asignar(d, "OTROS", "PER_DAT_CENS", rt::Variant("r07"));
    s.Asignar(d, "OTROS", "VIA", rt::Variant(""));
    c = Construir(s, d);
    EXPECT_TRUE(Carga(c.lineas).De("R009").empty());
}

TEST(CodigoBarras, RegistrosQueAparecenSegunLosDatos) {
    Servicios& s = ServiciosEn("C");
    const struct {
        const char* nombre;
        std::vector<std::tuple<const char*, const char*, rt::Variant>> valores;
        const char* tipo;
        size_t lineas;
        std::string campo, valor;
    } casos[] = {
        {"una cuenta de ceros", {{"DECLARACION", "NUMCTA", rt::Variant("0000")}}, "R008", 0, "", ""},
        {"una cuenta con ceros delante y blancos",
         {{"DECLARACION", "NUMCTA", rt::Variant(" 0012 34")}},
         "R008",
         1,
         "NUMCTA",
         "0012 34"},
        {"ninguna opción de país", {}, "R007", 0, "", ""},
        {"solo una revocación",
         {{"DECLARACION", "G_PAIS_03_REV", rt::Variant("X")}},
         "R007",
         1,
         "OPE_REVOCACION",
         "V"},
        {"la opción en minúscula",
         {{"DECLARACION", "G_PAIS_03_DES", rt::Variant("X")},
          {"DECLARACION", "RG_IVA_OPC_SUJ", rt::Variant("s")}},
         "R007",
         1,
         "OPCION_REGIMEN_GENERAL",
         ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        rt::CollectionPtr d = s.NuevaDeclaracion();
        // The countries as the loading leaves them: without marks.
        for (int pais = 1; pais <= 14; ++pais) {
            char nombre[16];
            std::snprintf(nombre, sizeof nombre, "G_PAIS_%02d", pais);
            for (const char* sufijo : {"", "_DES", "_REV"})
                s.Asignar(d, "DECLARACION", std::string(nombre) + sufijo, rt::Variant(""));
        }
        for (const auto& [objeto, propiedad, valor] : c.valores) s.Asignar(d, objeto, propiedad, valor);
        Carga036 r = Construir(s, d);
        ASSERT_TRUE(r.resultado) << ::testing::PrintToString(Cajas());
        Carga carga(r.lineas);
        const Lineas lineas = carga.De(c.tipo);
        ASSERT_EQ(lineas.size(), c.lineas);
        if (c.campo.empty()) continue;
        const bool tabla = c.campo.rfind("OPE_", 0) == 0;
        EXPECT_EQ(carga.Campo(lineas[0], c.campo, tabla ? "TABLA_PARTIDAS_OPE" : "", tabla ? 3 : 0), c.valor);
    }
}

TEST(CodigoBarras, FallosDelCodigoDeBarras) {
    Registros r;
    Trabajo t;
    t.EscribirParametros();
    // A record the engine cannot build (here, its format is missing): the
    // payload fails instead of carrying an empty line in its place.
    {
        CopiaDelModulo copia;
        copia.CambiarLineas("_prn/F_PDF_036.TXT", [](std::vector<std::string>& lineas) {
            lineas.erase(std::remove_if(lineas.begin(), lineas.end(),
                                        [](const std::string& l) { return l.rfind("R008|", 0) == 0; }),
                         lineas.end());
        });
        Servicios s(t);
        rt::CollectionPtr d = s.NuevaDeclaracion();
        s.Asignar(d, "DECLARACION", "NUMCTA", rt::Variant("0012345678"));
        Carga036 c = Construir(s, d);
        EXPECT_FALSE(c.resultado);
        for (const auto& l : c.lineas) EXPECT_FALSE(l.empty());
        EXPECT_EQ(Cajas().back(), "[Generar registro] No se encuentra el formato 'R008'.");
        Lineas v = Simple036(r);
        v.push_back(r.Linea("R03", {{"CODENT", "3035"}, {"NUMCTA", "0012345678"}}));
        const Procesado p = s.Procesar(v);
        EXPECT_EQ(Codigos(p.entradas), (std::vector<std::string>{"237 GRV", "099 MEN"}));
        EXPECT_TRUE(s.impresora->De("ImprimirPagina").empty());
    }
    // The compressor fails: a failure of the barcode, not a declaration
    // printed without one.
    {
        Servicios s(t);
        s.fabricaPDF = [] {
            return std::make_shared<gext::clsPDF>(gext::clsPDFServicios{
                [](const std::string&, const std::string&) { return false; }, [] { return std::string(); }});
        };
        const Procesado p = s.Procesar(Simple036(r));
        EXPECT_FALSE(p.resultado);
        EXPECT_EQ(Codigos(p.entradas), (std::vector<std::string>{"237 GRV", "099 MEN"}));
        EXPECT_EQ(p.entradas[0].descripcion,
                  "No se ha podido generar el código de barras de la declaración.");
        EXPECT_TRUE(s.impresora->De("ImprimirPagina").empty());
    }
    // A country box missing from the definitions: the option table cannot
    // be made.
    {
        CopiaDelModulo copia;
        copia.Reemplazar("_OBJ/OBJ_PRO.TXT", "DECLARACION|176|G_PAIS_07|", "|10007|", "|0|");
        Servicios s(t);
        const std::string antes =
            rt::FileExists(copia.Ruta("DPXPDF.TXT")) ? rt::ReadAllText(copia.Ruta("DPXPDF.TXT")) : "";
        const Procesado p = s.Procesar(Simple036(r));
        EXPECT_FALSE(p.resultado);
        EXPECT_EQ(Codigos(p.entradas), (std::vector<std::string>{"237 GRV", "099 MEN"}));
        // A payload that failed leaves the support copy as it was.
        EXPECT_EQ(rt::FileExists(copia.Ruta("DPXPDF.TXT")) ? rt::ReadAllText(copia.Ruta("DPXPDF.TXT")) : "",
                  antes);
    }
}

}  // namespace
}  // namespace qjmtest
