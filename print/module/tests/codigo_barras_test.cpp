// The barcode of a declaration: the payload records of forms 036 and 037
// read back from the printed image (an independent PDF417 reader, our
// explode, the record formats of the payload) and compared field by field;
// the computed values, the box tables and the failures of the payload.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "apoyo.h"
#include "clsFicheroPDF.h"
#include "common/FuncionesBasicas.h"
#include "rt/convert.h"
#include "rt/currency.h"
#include "rt/date.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"

namespace qjmtest {
namespace {

using Lineas = std::vector<std::string>;
using Llamada = qjm::clsProcesadorImpresionRegistro::Llamada;

// The payload each declaration's printed barcode carries, read while its
// administration copy prints.
std::vector<std::string> CodigosImpresos(Ejecucion& e, const Trabajo& t) {
    std::vector<std::string> cargas;
    std::string ultimo;
    // The callback has to be in place before Ejecutar starts, because the image is read during the
    // run, at the moment each page is printed, and not from what remains afterwards. It fills the
    // local variables by reference, so its work belongs to that one call of Ejecutar.
    e.impresora->alLlamar = [&](const Llamada& l) {
        if (l.operacion != "ImprimirPagina") return;
        const std::string bitmap = l.valores.at("K_2004");
        // Several pages can carry the same image, and comparing with the last one keeps a single
        // payload for them. Only the last image is remembered: a sequence A, A, B gives two
        // payloads, while A, B, A would give three. Pages without a barcode have an empty value
        // and are passed over.
        if (bitmap.empty() || bitmap == ultimo) return;
        ultimo = bitmap;
        std::string datos, error;
        // Starting at -1 makes the two checks below fail if the reader leaves the segment numbers
        // unset, since 0 and 1 are the values expected.
        int segmento = -1, segmentos = -1;
        EXPECT_TRUE(LeerCodigoBarras(bitmap, datos, error, &segmento, &segmentos)) << error;
        // One Macro PDF417 block: segment 0 of 1.
        EXPECT_EQ(segmento, 0);
        EXPECT_EQ(segmentos, 1);
        // The payload is kept even when a check above has failed, because those are EXPECT and not
        // ASSERT. The number of payloads then still matches the number of declarations, and the
        // caller's indexes still point at the right one.
        cargas.push_back(datos);
    };
    Ejecutar(t, e);
    return cargas;
}

TEST(CodigoBarras, LasTresDeclaracionesLeidasDelCodigoImpreso) {
    Registros r;
    Trabajo t;
    // The order of these blocks fixes the order of the payloads: index 0 is the complete 036,
    // index 1 the simple 036 and index 2 the 037. The last check of the test relies on the 037
    // coming last.
    Lineas lineas = Completa036(r);
    for (const auto& l : Simple036(r)) lineas.push_back(l);
    for (const auto& l : Una037(r)) lineas.push_back(l);
    t.EscribirDatos(lineas);
    t.EscribirParametros();
    Ejecucion e;
    const std::string hoy = rt::Format(rt::Variant(rt::Today()), "yyyymmdd");
    const std::vector<std::string> cargas = CodigosImpresos(e, t);
    ASSERT_TRUE(e.resultado) << ::testing::PrintToString(e.cajas);
    // ASSERT stops the test here, since the lines below index up to cargas[2].
    ASSERT_EQ(cargas.size(), 3u);

    CompararLasTresCargas(cargas, hoy);
    // The support copy of the last payload, that of the 037.
    EXPECT_EQ(rt::ReadAllText(LaInstalacion().Modulo("DPXPDF.TXT"), rt::CodePage::Cp850), cargas[2]);
}

// The layout of the barcode's records as the administration's reader takes
// them, written here on its own and not read from the installed record
// formats, so that a format changed by mistake (a field widened, two fields
// swapped) shows: each field's record, name, first position (from 1) and
// width; each box table's first position, rows and row width; each record's
// length.
struct CampoFijo {
    // A plain literal is enough here: comparing it with the std::string type of a record compares
    // the text, not the pointer.
    const char* registro;
    const char* nombre;
    size_t posicion, ancho;
};
// Positions and widths count characters, and each field must start where the one before it ends:
// NIF_DECLARANTE of R000 starts at 20 and is 9 wide, so NOMBRE_DECLARANTE starts at 29. Widening a
// field therefore means moving every later position of that record, its box table and its total
// length. The order of the rows in this array does not matter, because the contiguity test sorts
// them by position.
constexpr CampoFijo kCampos[] = {
    {"R000", "TIPO_REG", 1, 4},
    {"R000", "MODELO", 5, 3},
    {"R000", "EJERCICIO", 8, 4},
    {"R000", "FECHA_PRESENTACION", 12, 8},
    {"R000", "NIF_DECLARANTE", 20, 9},
    {"R000", "NOMBRE_DECLARANTE", 29, 60},
    {"R000", "SIG_DECLARANTE", 89, 2},
    {"R000", "VIA_DECLARANTE", 91, 40},
    {"R000", "NUM_DECLARANTE", 131, 5},
    {"R000", "LET_DECLARANTE", 136, 2},
    {"R000", "ESC_DECLARANTE", 138, 2},
    {"R000", "PISO_DECLARANTE", 140, 3},
    {"R000", "MAN_DECLARANTE", 143, 3},
    {"R000", "MUN_DECLARANTE", 146, 40},
    {"R000", "PRO_DECLARANTE", 186, 30},
    {"R000", "CPO_DECLARANTE", 216, 5},
    {"R000", "TEL_DECLARANTE", 221, 9},
    {"R000", "RES_ESP", 230, 1},
    {"R000", "TIPO_ENTIDAD", 231, 1},
    {"R000", "NIF_REPRESENTANTE", 232, 9},
    {"R000", "NOMBRE_REPRESENTANTE", 241, 60},
    {"R000", "TITULO_REPRESENTACION", 301, 40},
    {"R000", "FECHA_INICIO", 341, 8},
    {"R000", "FECHA_MODIFICACION", 349, 8},
    {"R000", "FECHA_CESE", 357, 8},
    {"R000", "CAUSA_CESE", 365, 40},
    {"R000", "EPI_SECCION", 405, 1},
    {"R000", "EPI_RESTO", 406, 5},
    {"R000", "EPI_DES", 411, 40},
    {"R000", "MARCA_NQV", 451, 1},
    {"R000", "IVA_FECHA_INI_ES", 452, 8},
    {"R000", "PORC_PROV_DED", 460, 5},
    {"R000", "LIM_A30_FECHA", 465, 8},
    {"R000", "FECHA_ROI", 473, 8},
    {"R000", "FIRMA_LOC", 481, 40},
    {"R000", "FIRMA_DIA", 521, 2},
    {"R000", "FIRMA_MES", 523, 2},
    {"R000", "FIRMA_ANO", 525, 4},
    {"R000", "FIRMA_CAL", 529, 40},
    {"R001", "TIPO_REG", 1, 4},
    {"R001", "NIF_DECLARANTE", 5, 9},
    {"R002", "TIPO_REG", 1, 4},
    {"R002", "NIF_DECLARANTE", 5, 9},
    {"R003", "TIPO_REG", 1, 4},
    {"R003", "NIF_DECLARANTE", 5, 9},
    {"R003", "NIF_PARTICIPE", 14, 9},
    {"R003", "NOMBRE_PARTICIPE", 23, 60},
    {"R003", "NACIONALIDAD", 83, 40},
    {"R003", "CLASE_ENTIDAD", 123, 1},
    {"R003", "CUOTA_PARTICIPACION", 124, 5},
    {"R003", "EJERCICIO_EFECTIVO", 129, 1},
    {"R003", "ESTIMACION_DIRECTA", 130, 1},
    {"R003", "ESTIMACION_MODULOS", 131, 1},
    {"R003", "REGIMEN_SIMPLIFICADO", 132, 1},
    {"R003", "REGIMEN_AGRICULTURA", 133, 1},
    {"R003", "PAGO_FRACCIONADO", 134, 1},
    {"R004", "TIPO_REG", 1, 4},
    {"R004", "NIF_DECLARANTE", 5, 9},
    {"R004", "NIF_SOCIO", 14, 9},
    {"R004", "NOMBRE_SOCIO", 23, 60},
    {"R004", "NACIONALIDAD", 83, 40},
    {"R004", "CUOTA_PARTICIPACION", 123, 5},
    {"R005", "TIPO_REG", 1, 4},
    {"R005", "NIF_DECLARANTE", 5, 9},
    {"R005", "EPI_SECCION", 14, 1},
    {"R005", "EPI_RESTO", 15, 5},
    {"R005", "DESCRIPCION", 20, 70},
    {"R005", "FECHA_INICIO", 90, 8},
    {"R005", "SIG", 98, 2},
    {"R005", "VIA", 100, 40},
    {"R005", "NUM", 140, 5},
    {"R005", "LET", 145, 2},
    {"R005", "ESC", 147, 2},
    {"R005", "PISO", 149, 3},
    {"R005", "MAN", 152, 3},
    {"R005", "MUN", 155, 40},
    {"R005", "PRO", 195, 30},
    {"R005", "CPO", 225, 5},
    {"R005", "TEL", 230, 9},
    {"R006", "TIPO_REG", 1, 4},
    {"R006", "NIF_DECLARANTE", 5, 9},
    {"R006", "NIF_ENTIDAD", 14, 9},
    {"R006", "NOMBRE_ENTIDAD", 23, 60},
    {"R006", "EPI_SECCION", 83, 1},
    {"R006", "EPI_RESTO", 84, 5},
    {"R006", "SIG", 89, 2},
    {"R006", "VIA", 91, 40},
    {"R006", "NUM", 131, 5},
    {"R006", "LET", 136, 2},
    {"R006", "ESC", 138, 2},
    {"R006", "PISO", 140, 3},
    {"R006", "MAN", 143, 3},
    {"R006", "MUN", 146, 40},
    {"R006", "PRO", 186, 30},
    {"R006", "CPO", 216, 5},
    {"R006", "TEL", 221, 9},
    {"R007", "TIPO_REG", 1, 4},
    {"R007", "NIF_DECLARANTE", 5, 9},
    {"R007", "OPCION_REGIMEN_GENERAL", 14, 1},
    {"R008", "TIPO_REG", 1, 4},
    {"R008", "CODENT", 5, 4},
    {"R008", "CODSUC", 9, 4},
    {"R008", "DIGCON", 13, 2},
    {"R008", "NUMCTA", 15, 10},
    {"R008", "TITULAR_CTA", 25, 60},
    {"R008", "NOMENT", 85, 40},
    {"R009", "TIPO_REG", 1, 4},
    {"R009", "TIPO_PER", 5, 1},
    {"R009", "SIGLAS", 6, 2},
    {"R009", "VIA", 8, 60},
    {"R009", "NUM", 68, 5},
    {"R009", "LET", 73, 2},
    {"R009", "ESC", 75, 2},
    {"R009", "PISO", 77, 3},
    {"R009", "MAN", 80, 3},
    {"R009", "TEL", 83, 9},
    {"R009", "MUN", 92, 40},
    {"R009", "CPO", 132, 5},
    {"R009", "PRO", 137, 30},
    {"R009", "PAIS", 167, 40},
    {"R009", "NACION", 207, 40},
    {"R009", "TIPO_ENT", 247, 40},
    {"R009", "FECHA_CIERRE", 287, 8},
};
// The box tables: R001 the box number in three digits and its value in one
// character, R002 the box number and its amount in thirteen digits, R007
// the marks of the fourteen countries (limit, destination, revocation).
struct TablaFija {
    const char* registro;
    size_t posicion, filas, anchoFila;
};
// Each table closes its record, so its end gives the length in kLongitudes. R001: 91 rows of 4
// from position 14 end at 14 + 364 - 1 = 377. R002: 13 rows of 16 from 14 end at 221. R007: 14
// rows of 3 from 15 end at 56.
constexpr TablaFija kTablas[] = {{"R001", 14, 91, 4}, {"R002", 14, 13, 16}, {"R007", 15, 14, 3}};
// The keys are also the list of record types that the contiguity test walks through and that
// CompararPorPosiciones accepts, so a new record type needs an entry here as well as its fields.
const std::map<std::string, size_t> kLongitudes = {{"R000", 568}, {"R001", 377}, {"R002", 221}, {"R003", 134},
                                                   {"R004", 127}, {"R005", 238}, {"R006", 229}, {"R007", 56},
                                                   {"R008", 124}, {"R009", 294}};

// A record line as it must be: its type, the values of its fields (those not
// named are blank) and the rows of its box table (the rows not named hold
// `filaVacia`).
struct RegistroEsperado {
    std::string tipo;
    std::map<std::string, std::string> campos;
    // Rows are matched by index, with filas[0] as the first row of the table. A value further down
    // needs the rows before it written out, as R007 does for country 05. Records without a table
    // leave both members at their defaults, and neither is read.
    std::vector<std::string> filas = {};
    std::string filaVacia = {};
};

// The text from a position (from 1) in characters, as the reader counts.
std::string Trozo(const std::string& linea, size_t posicion, size_t ancho) {
    // The callers count from 1 and CharSubstr from 0, hence the subtraction; a position of 0 would
    // wrap round, as the type is unsigned. Working in characters keeps the columns right after
    // accented letters, which may take more than one byte.
    return rt::CharSubstr(linea, posicion - 1, ancho);
}

// Each field at its place: the value given, left aligned and filled with
// blanks (numbers are given in their whole width), or blanks.
void CompararPorPosiciones(const std::string& linea, const RegistroEsperado& e) {
    SCOPED_TRACE(linea);
    // This must be an ASSERT, because at() on the next line throws for a type that is not in the
    // map.
    ASSERT_EQ(kLongitudes.count(e.tipo), 1u) << e.tipo;
    EXPECT_EQ(rt::CharCount(linea), kLongitudes.at(e.tipo)) << e.tipo;
    // A copy that gets used up: each field found in the layout is erased from it, so whatever is
    // left after the loop is a name the layout does not have. Without this, a misspelt field in an
    // expectation would go unnoticed and its real field would be compared with blanks.
    std::map<std::string, std::string> campos = e.campos;
    campos["TIPO_REG"] = e.tipo;
    for (const CampoFijo& c : kCampos) {
        if (c.registro != e.tipo) continue;
        const auto it = campos.find(c.nombre);
        std::string esperado = it == campos.end() ? "" : it->second;
        if (it != campos.end()) campos.erase(it);
        // "Bilbao" in a field of 40 gets 34 blanks. The min keeps the unsigned subtraction from
        // wrapping when the expected value is longer than the field; such a value gets no blanks
        // and fails the comparison, as the piece of the line is shorter.
        esperado += std::string(c.ancho - std::min(c.ancho, rt::CharCount(esperado)), ' ');
        EXPECT_EQ(Trozo(linea, c.posicion, c.ancho), esperado) << e.tipo << "." << c.nombre;
    }
    // The message reads campos.begin() only when the check fails, that is, when the map has at
    // least one entry, because gtest evaluates the streamed part only on failure.
    EXPECT_TRUE(campos.empty()) << "no such field of " << e.tipo << ": " << campos.begin()->first;
    for (const TablaFija& t : kTablas) {
        if (t.registro != e.tipo) continue;
        // Row `fila` starts at posicion + fila * anchoFila: the second row of R002 is at 14 + 16 =
        // 30. All rows of the table are compared, including those the expectation leaves out, so a
        // stray value in an unused row shows.
        for (size_t fila = 0; fila < t.filas; ++fila)
            EXPECT_EQ(Trozo(linea, t.posicion + fila * t.anchoFila, t.anchoFila),
                      fila < e.filas.size() ? e.filas[fila] : e.filaVacia)
                << e.tipo << " row " << fila + 1;
    }
}

TEST(CodigoBarras, CadaCampoDeLaDeclaracionCompletaEnSuPosicion) {
    // The table itself: each record's fields and table follow each other
    // from position 1 to its length, with neither gap nor overlap.
    for (const auto& [tipo, longitud] : kLongitudes) {
        // The map sorts the pieces by position, so the walk below can go through fields and box
        // table together, whatever their order in the arrays.
        std::map<size_t, size_t> trozos;
        for (const CampoFijo& c : kCampos)
            if (c.registro == tipo) trozos[c.posicion] = c.ancho;
        for (const TablaFija& t : kTablas)
            if (t.registro == tipo) trozos[t.posicion] = t.filas * t.anchoFila;
        // The next free position. For R001 it goes 1, 5 after the type, 14 after the NIF and 378
        // after the table, which is the length 377 plus one. A gap or an overlap makes a piece
        // start somewhere else and fails there.
        size_t siguiente = 1;
        for (const auto& [posicion, ancho] : trozos) {
            EXPECT_EQ(posicion, siguiente) << tipo;
            siguiente = posicion + ancho;
        }
        EXPECT_EQ(siguiente, longitud + 1) << tipo;
    }

    Registros r;
    Trabajo t;
    t.EscribirDatos(Completa036(r));
    t.EscribirParametros();
    Ejecucion e;
    // The presentation date is the day of the run, so it has to be computed. It is also the one
    // date here written year first; the other full dates of the payload go day first, such as
    // 31122004.
    const std::string hoy = rt::Format(rt::Variant(rt::Today()), "yyyymmdd");
    const std::vector<std::string> cargas = CodigosImpresos(e, t);
    ASSERT_TRUE(e.resultado) << ::testing::PrintToString(e.cajas);
    ASSERT_EQ(cargas.size(), 1u);

    const std::string nif = "E12345674";
    const std::string nombre = "Comunidad Peña Ibáñez y Müller, CB";
    // The records stand in the order of the payload, since they are compared with its lines by
    // index. Some values are zero filled and others are not: PORC_PROV_DED is "01250" for 12.50,
    // and in R002 the row "0670000000001250" is box 067 followed by the same 1250 in thirteen
    // digits, while "1100000000125050" is box 110 with 1250.50.
    std::vector<RegistroEsperado> esperados = {
        {"R000",
         {{"MODELO", "036"},
          {"EJERCICIO", "2004"},
          {"FECHA_PRESENTACION", hoy},
          {"NIF_DECLARANTE", nif},
          {"NOMBRE_DECLARANTE", nombre},
          {"SIG_DECLARANTE", "CL"},
          {"VIA_DECLARANTE", "Élite"},
          {"NUM_DECLARANTE", "1"},
          {"MUN_DECLARANTE", "Bilbao"},
          {"PRO_DECLARANTE", "Bizkaia"},
          {"CPO_DECLARANTE", "48001"},
          {"TEL_DECLARANTE", "944000000"},
          {"TIPO_ENTIDAD", "C"},
          {"NIF_REPRESENTANTE", "87654321X"},
          {"NOMBRE_REPRESENTANTE", "Zubizarreta Úriz, Iñaki"},
          {"TITULO_REPRESENTACION", "Administrador"},
          {"FECHA_INICIO", "31122004"},
          {"EPI_SECCION", "1"},
          {"EPI_RESTO", "23456"},
          {"EPI_DES", "Comercio al por menor"},
          {"IVA_FECHA_INI_ES", "01032004"},
          {"PORC_PROV_DED", "01250"},
          {"FIRMA_LOC", "Bilbao"},
          {"FIRMA_DIA", "5"},
          {"FIRMA_MES", "05"},
          {"FIRMA_ANO", "2004"},
          {"FIRMA_CAL", "Administradora"}}},
        // The text and tick boxes up to 9000 with a value; the yes/no boxes
        // not answered hold "_".
        {"R001", {{"NIF_DECLARANTE", nif}}, {"010S", "013X", "030_", "031_", "032_", "033_", "160S"}, "000 "},
        // The numeric boxes: the percentage and the amount, in cents.
        {"R002", {{"NIF_DECLARANTE", nif}}, {"0670000000001250", "1100000000125050"}, "0000000000000000"},
    };
    // Four participants of 2500 hundredths each make the whole 10000, which is 100 per cent. The
    // share is left aligned without leading zeros in its field of 5, unlike the percentage of
    // R000.
    const char* participes[] = {"20000001Y", "20000002F", "20000003P", "20000004D"};
    for (size_t n = 0; n < std::size(participes); ++n)
        esperados.push_back({"R003",
                             {{"NIF_DECLARANTE", nif},
                              {"NIF_PARTICIPE", participes[n]},
                              {"NOMBRE_PARTICIPE", "Partícipe " + std::to_string(n + 1) + " Güemes"},
                              {"NACIONALIDAD", "España"},
                              {"CLASE_ENTIDAD", "B"},
                              {"CUOTA_PARTICIPACION", "2500"},
                              {"EJERCICIO_EFECTIVO", "S"},
                              {"ESTIMACION_DIRECTA", n == 0 ? "O" : "V"},
                              {"PAGO_FRACCIONADO", "N"}}});
    // Seven partners: six with 1600 and the last with 400 add up to 10000 hundredths. One R004
    // line is expected for each, in this order.
    const char* socios[] = {"10000001S", "10000002Q", "10000003V", "10000004H",
                            "10000005L", "10000006C", "10000007K"};
    for (size_t n = 0; n < std::size(socios); ++n)
        esperados.push_back({"R004",
                             {{"NIF_DECLARANTE", nif},
                              {"NIF_SOCIO", socios[n]},
                              {"NOMBRE_SOCIO", "Socio " + std::to_string(n + 1) + " Núñez"},
                              {"NACIONALIDAD", "España"},
                              {"CUOTA_PARTICIPACION", n == 6 ? "400" : "1600"}}});
    // The start dates run from 01012004 to 05012004. The "0" put in front gives a two-digit day
    // only up to 9, so more activities would need another way of writing it.
    for (size_t n = 0; n < 5; ++n) {
        RegistroEsperado actividad{"R005",
                                   {{"NIF_DECLARANTE", nif},
                                    {"DESCRIPCION", "Actividad " + std::to_string(n + 1)},
                                    {"FECHA_INICIO", "0" + std::to_string(n + 1) + "012004"},
                                    {"VIA", "Calle de la Fábrica"},
                                    {"NUM", "00007"},
                                    {"MUN", "Logroño"},
                                    {"PRO", "La Rioja"}}};
        // The last activity has no code.
        if (n < 4) {
            // The code is split after its first character: section "1" and the rest "23" go to
            // separate fields. An activity without a code keeps its line, with both fields blank.
            actividad.campos["EPI_SECCION"] = "1";
            actividad.campos["EPI_RESTO"] = "23";
        }
        esperados.push_back(actividad);
    }
    esperados.push_back({"R006",
                         {{"NIF_DECLARANTE", nif},
                          {"NIF_ENTIDAD", "E87654325"},
                          {"NOMBRE_ENTIDAD", "Entidad Ébano"},
                          {"EPI_SECCION", "4"},
                          {"EPI_RESTO", "56"}}});
    // The countries 01 and 05 carry marks.
    esperados.push_back({"R007",
                         {{"NIF_DECLARANTE", nif}, {"OPCION_REGIMEN_GENERAL", "O"}},
                         {"SD ", "   ", "   ", "   ", "N V"},
                         "   "});
    esperados.push_back({"R008",
                         {{"CODENT", "3035"},
                          {"CODSUC", "0001"},
                          {"DIGCON", "00"},
                          {"NUMCTA", "0012345678"},
                          {"TITULAR_CTA", nombre},
                          {"NOMENT", "Caja Laboral"}}});
    esperados.push_back({"R009",
                         {{"TIPO_PER", "J"},
                          {"SIGLAS", "AV"},
                          {"VIA", "Avenida Ñervión"},
                          {"NUM", "12"},
                          {"MUN", "Bilbao"},
                          {"CPO", "48002"},
                          {"PRO", "Bizkaia"},
                          {"TIPO_ENT", "Comunidad de bienes"},
                          {"FECHA_CIERRE", "31122004"}}});

    const Lineas lineas = LineasDe(cargas[0]);
    // The list of types is compared whole before any field. A missing or extra record then shows
    // as such and not as a run of mismatched fields, and the ASSERT makes sure that both lists
    // have the same length before they are indexed together.
    std::vector<std::string> tipos, tiposEsperados;
    for (const std::string& l : lineas) tipos.push_back(Trozo(l, 1, 4));
    for (const RegistroEsperado& x : esperados) tiposEsperados.push_back(x.tipo);
    ASSERT_EQ(tipos, tiposEsperados);
    for (size_t i = 0; i < lineas.size(); ++i) CompararPorPosiciones(lineas[i], esperados[i]);
}

// The payload lines of form 036 of a declaration built in memory.
struct Carga036 {
    bool resultado = false;
    Lineas lineas;
    // Kept with the result so that a test can count the progress points after the builder is gone.
    // The builder holds a pointer to it only inside Construir.
    qjm::clsGestorProgresoRegistro progreso;
};
Carga036 Construir(Servicios& s, rt::CollectionPtr& d) {
    Carga036 c;
    qjm::clsFicheroPDF fichero;
    fichero.clsGestorObjetos = s.objetos;
    fichero.clsProcesadorPDF_036 = s.pdf;
    fichero.clsGestorProgreso = &c.progreso;
    // The declaration is shared with the builder, not copied into a separate one, so what the
    // build changes in it is visible to the caller afterwards. One test checks this with the SOCIO
    // entry, and another builds twice from the same declaration.
    fichero.colDatos = d;
    rt::CollectionPtr valores = rt::Collection::New();
    rt::CollectionPtr lineas = rt::Collection::New();
    c.resultado = fichero.booObtenerColRegsPDF_036(valores, lineas);
    // The builder's lines hold CP850 bytes shown as Windows-1252 characters. Encoding them as
    // Windows-1252 gives the bytes back, and decoding those as CP850 gives readable text: ñ is
    // byte A4 in CP850, which appears as ¤ in Windows-1252. The lines are copied even when the
    // build fails, so that a test can look at what was made up to then.
    for (const rt::Variant& v : *lineas)
        c.lineas.push_back(
            rt::DecodeBytes(rt::EncodeText(v.ToStr(), rt::CodePage::Windows1252), rt::CodePage::Cp850));
    return c;
}

TEST(CodigoBarras, ValoresCalculados) {
    Servicios& s = ServiciosEn("C");
    // Shares in hundredths, a half going away from zero.
    const struct {
        // A share of exactly zero gives a blank field, while 0.004 is not zero and gives "0" after
        // rounding. 0.125 is 12.5 hundredths and goes up to 13; the sign is kept, so -1 gives
        // -100.
        const char* cuota;
        const char* centesimas;
    } cuotas[] = {{"0", ""},      {"0.004", "0"},  {"0.5", "50"},
                  {"-1", "-100"}, {"0.125", "13"}, {"12.34", "1234"}};
    // The percentage in hundredths, a half going to the even number.
    const struct {
        // Here zero is written out as "00000" and not left blank. The two halves show the rule:
        // 0.125 is 12.5 hundredths and goes down to the even 12, while 0.135 is 13.5 and goes up
        // to the even 14. The same 0.125 as a share gives 13, so the two roundings must not be
        // merged.
        const char* porcentaje;
        const char* centesimas;
    } porcentajes[] = {
        {"0", "00000"}, {"7.5", "00750"}, {"0.125", "00012"}, {"0.135", "00014"}, {"0.5", "00050"}};
    for (const auto& p : porcentajes) {
        SCOPED_TRACE(p.porcentaje);
        rt::CollectionPtr d = s.NuevaDeclaracion();
        s.Asignar(d, "DECLARACION", "IVA_PORC_PROV_DED", rt::Variant(rt::Cur(p.porcentaje)));
        // Every declaration carries all the shares as partners, so each percentage is built
        // together with the full set of R004 lines.
        for (const auto& c : cuotas)
            s.Anexo(d, "COLECCION_SOCIOS", "SOCIO", {{"CUOTA_PAR", rt::Variant(rt::Cur(c.cuota))}});
        Carga036 c = Construir(s, d);
        ASSERT_TRUE(c.resultado) << ::testing::PrintToString(Cajas());
        Carga carga(c.lineas);
        EXPECT_EQ(carga.Campo(carga.De("R000")[0], "PORC_PROV_DED"), p.centesimas);
        const Lineas socios = carga.De("R004");
        // A partner whose share is blank still gets its line, so the counts must agree; the loop
        // below then pairs lines and cases by index.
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
        // A number is trimmed and filled with zeros to the width of 5: " 12" becomes "00012". What
        // is not a number, such as "12a", is left as it is, and an empty one stays blank instead
        // of turning into zeros.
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
    // Set only to show that it is not used: for a non-resident the address comes from the PJEX_
    // values, and SIGLAS is expected blank although "AV" stands here.
    s.Asignar(d, "DECLARACION", "PJTE_SIG", rt::Variant("AV"));
    Carga036 c = Construir(s, d);
    ASSERT_TRUE(c.resultado) << ::testing::PrintToString(Cajas());
    Carga carga(c.lineas);
    const Lineas actividades = carga.De("R005");
    ASSERT_EQ(actividades.size(), std::size(numeros));
    for (size_t i = 0; i < actividades.size(); ++i) {
        EXPECT_EQ(carga.Campo(actividades[i], "NUM"), numeros[i].relleno) << numeros[i].numero;
        // A code of one character fills the section and leaves nothing for the rest.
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
    // The declaration is the one already built above, whose R009 carried the foreign address, so
    // the street is emptied by hand before the second build. With "r07" in lower case nothing is
    // copied into it again, and no R009 is expected.
    s.Asignar(d, "OTROS", "VIA", rt::Variant(""));
    c = Construir(s, d);
    EXPECT_TRUE(Carga(c.lineas).De("R009").empty());
}

TEST(CodigoBarras, RegistrosQueAparecenSegunLosDatos) {
    Servicios& s = ServiciosEn("C");
    const struct {
        const char* nombre;
        // Object, property and value to set before the build. An empty list builds the declaration
        // with no country marks, the case without R007.
        std::vector<std::tuple<const char*, const char*, rt::Variant>> valores;
        const char* tipo;
        size_t lineas;
        // An empty `campo` means that only the number of lines is checked. A case that expects no
        // line must leave it empty, because the check at the end of the loop reads the first line.
        // A name starting with OPE_ is a column of the country table, and others are plain fields
        // of the record.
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
            // The two-digit format matters, as the properties are named G_PAIS_03 and not
            // G_PAIS_3. The longest name takes nine characters and its terminator, within the 16
            // of the buffer.
            char nombre[16];
            std::snprintf(nombre, sizeof nombre, "G_PAIS_%02d", pais);
            for (const char* sufijo : {"", "_DES", "_REV"})
                s.Asignar(d, "DECLARACION", std::string(nombre) + sufijo, rt::Variant(""));
        }
        // Done after the blanking loop, so that the marks of the case are not wiped out by it.
        for (const auto& [objeto, propiedad, valor] : c.valores) s.Asignar(d, objeto, propiedad, valor);
        Carga036 r = Construir(s, d);
        ASSERT_TRUE(r.resultado) << ::testing::PrintToString(Cajas());
        Carga carga(r.lineas);
        const Lineas lineas = carga.De(c.tipo);
        ASSERT_EQ(lineas.size(), c.lineas);
        if (c.campo.empty()) continue;
        // The prefix decides how the value is looked up: a table column needs the table's name and
        // the row, here 3 because the cases with marks use country 03; a plain field takes an
        // empty name and row 0.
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
        // The format file is changed before Servicios is built, so that the services start from
        // the altered module. Being declared first, the copy also outlives them within the block.
        CopiaDelModulo copia;
        copia.CambiarLineas("_prn/F_PDF_036.TXT", [](std::vector<std::string>& lineas) {
            lineas.erase(std::remove_if(lineas.begin(), lineas.end(),
                                        [](const std::string& l) { return l.rfind("R008|", 0) == 0; }),
                         lineas.end());
        });
        Servicios s(t);
        rt::CollectionPtr d = s.NuevaDeclaracion();
        // The account number is what makes this case work: without one, or with zeros only, no
        // R008 is asked for and its missing format would not matter.
        s.Asignar(d, "DECLARACION", "NUMCTA", rt::Variant("0012345678"));
        Carga036 c = Construir(s, d);
        EXPECT_FALSE(c.resultado);
        // Lines made before the failure may remain in the result; the rule is that none of them is
        // an empty one standing in for R008.
        for (const auto& l : c.lineas) EXPECT_FALSE(l.empty());
        EXPECT_EQ(Cajas().back(), "[Generar registro] No se encuentra el formato 'R008'.");
        Lineas v = Simple036(r);
        // The same failure through the whole process: the account in this R03 line makes the
        // declaration need an R008. It must end in the two log entries below, with no page
        // printed.
        v.push_back(r.Linea("R03", {{"CODENT", "3035"}, {"NUMCTA", "0012345678"}}));
        const Procesado p = s.Procesar(v);
        EXPECT_EQ(Codigos(p.entradas), (std::vector<std::string>{"237 GRV", "099 MEN"}));
        EXPECT_TRUE(s.impresora->De("ImprimirPagina").empty());
    }
    // The compressor fails: a failure of the barcode, not a declaration
    // printed without one.
    {
        Servicios s(t);
        // The factory has to be replaced before Procesar. Its clsPDF gets a first function that
        // returns false, which is the failure being tested; the declaration itself is the simple
        // one that prints correctly in the first test, so the result depends on the factory alone.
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
        // Only the entry of country 07 is altered and the other thirteen stay as they are, which
        // shows that one country is enough to stop the payload, even for a simple declaration.
        copia.Reemplazar("_OBJ/OBJ_PRO.TXT", "DECLARACION|176|G_PAIS_07|", "|10007|", "|0|");
        Servicios s(t);
        // Read before Procesar, to compare with the file afterwards. A missing file counts as
        // empty text, so the same comparison serves whether or not the copy already had one; a
        // payload written by the failed run would differ in both cases.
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
