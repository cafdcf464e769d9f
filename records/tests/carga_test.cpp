// Loading of format-definition files: formats, fields, tables, positions.
#include <gtest/gtest.h>

#include "apoyo.h"

namespace gfic::prueba {
namespace {

using dpx::test::TempDir;

std::vector<std::string> Posiciones() {
    return {Linea("F", "1", "A", "TXT", "3"), "F | TAB | T | 2 | 2", Linea("F", "2", "X", "NUM", "2"),
            Linea("F", "3", "Y", "TXT", "1"), Linea("F", "4", "B", "TXT", "4")};
}

struct CasoPosicion {
    std::string campo;
    std::string tabla;
    int32_t fila;
    int32_t inicio;
    int32_t final_;
};

TEST(Posiciones, LosElementosSeTocanYLaTablaOcupaSusFilas) {
    TempDir dir;
    bool cargado = false;
    auto motor = Motor(dir, Posiciones(), &cargado);
    ASSERT_TRUE(cargado);
    ClsFormatoPtr f = motor->colFormatos()->Item("F").As<ClsFormato>();
    const CasoPosicion casos[] = {{"A", "", 0, 1, 4},  {"X", "T", 1, 4, 6},  {"Y", "T", 1, 6, 7},
                                  {"X", "T", 2, 7, 9}, {"Y", "T", 2, 9, 10}, {"B", "", 0, 10, 14}};
    for (const auto& c : casos) {
        ClsCampoPtr campo = c.tabla.empty() ? f->colCampos()->Item(c.campo).As<ClsCampo>()
                                            : f->colCampos()->Item(c.tabla).As<clsTabla>()->Item(c.campo);
        EXPECT_EQ(campo->lngPosicionInicial(c.fila), c.inicio) << c.campo << c.fila;
        EXPECT_EQ(campo->lngPosicionFinal(c.fila), c.final_) << c.campo << c.fila;
    }
    EXPECT_EQ(f->colCampos()->Item("T").As<clsTabla>()->lngLongitudFila(), 3);
    EXPECT_EQ(f->lnglongitud(), 13);
    EXPECT_EQ(motor->lngNumFilasTabla("f", "t"), 2);
    EXPECT_EQ(motor->lngLongitudCampo("F", "T", "X"), 2);
    EXPECT_EQ(motor->lngContadorCampo("F", "B"), 4);
    EXPECT_TRUE(Textos().empty());
    EXPECT_EQ(motor->strFicheroFormatos(), dir.file("FORMATOS.TXT"));
}

TEST(Posiciones, UnaFilaMenorQueUnoEnUnaTablaSeRechaza) {
    TempDir dir;
    auto motor = Motor(dir, Posiciones());
    ClsCampoPtr x =
        motor->colFormatos()->Item("F").As<ClsFormato>()->colCampos()->Item("T").As<clsTabla>()->Item("X");
    EXPECT_EQ(x->lngPosicionInicial(0), 0);
    EXPECT_EQ(Textos(), std::vector<std::string>{
                            "Debe especificar el número de la fila del campo que desea recuperar."});
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Posición Inicial"});
    ClsCampoPtr a = motor->colFormatos()->Item("F").As<ClsFormato>()->colCampos()->Item("A").As<ClsCampo>();
    EXPECT_EQ(a->lngPosicionInicial(0), 1);
    EXPECT_EQ(a->lngPosicionInicial(7), 1);
}

struct CasoCarga {
    const char* nombre;
    std::vector<std::string> lineas;
    bool resultado;
    std::vector<std::string> formatos;                       // names in load order
    std::vector<std::pair<std::string, std::string>> cajas;  // text (or "*" for any), title
    int32_t longitudUltimo = -1;                             // record length of the last format, when checked
};

class Carga : public ::testing::TestWithParam<CasoCarga> {};

TEST_P(Carga, DaElResultadoLosFormatosYLasCajasEsperados) {
    const CasoCarga& c = GetParam();
    TempDir dir;
    bool cargado = false;
    auto motor = Motor(dir, c.lineas, &cargado);
    EXPECT_EQ(cargado, c.resultado);
    std::vector<std::string> nombres;
    for (int32_t i = 1; i <= motor->colFormatos()->Count(); ++i)
        nombres.push_back(motor->strNombreFormato(i).ToStr());
    EXPECT_EQ(nombres, c.formatos);
    const auto cajas = dpx::test::Boxes()->Boxes();
    ASSERT_EQ(cajas.size(), c.cajas.size());
    for (size_t i = 0; i < cajas.size(); ++i) {
        if (c.cajas[i].first != "*") {
            EXPECT_EQ(cajas[i].prompt, c.cajas[i].first);
        }
        EXPECT_EQ(cajas[i].title, c.cajas[i].second);
    }
    if (c.longitudUltimo >= 0 && !nombres.empty()) {
        EXPECT_EQ(motor->colFormatos()->Item(nombres.back()).As<ClsFormato>()->lnglongitud(),
                  c.longitudUltimo);
    }
    EXPECT_EQ(motor->strFicheroFormatos().empty(), !c.resultado);
}

const std::string kTabla = "La tabla T no ha sido cargado correctamente";

INSTANTIATE_TEST_SUITE_P(
    Casos, Carga,
    ::testing::Values(
        CasoCarga{"vacio", {}, true, {}, {}},
        CasoCarga{"saltadas",
                  {"", "   ", "\t\t", "| R01 | A | TXT | 2", Linea(" r01 ", "1", "A", "TXT", "2"),
                   Linea("R01", "2", "B", "TXT", "3")},
                  true,
                  {"R01"},
                  {},
                  5},
        CasoCarga{"formato_interrumpido",
                  {Linea("A", "1", "X", "TXT", "1"), Linea("B", "1", "X", "TXT", "1"),
                   Linea("A", "2", "Y", "TXT", "1")},
                  false,
                  {"A", "B"},
                  {{"Ya hay un formato con el mismo código", "Error del Formato"}}},
        CasoCarga{"campo_repetido",
                  {Linea("R", "1", "A", "TXT", "2"), Linea("R", "2", "A", "TXT", "5"),
                   Linea("R", "3", "B", "TXT", "3")},
                  true,
                  {"R"},
                  {{"*", "Agregar Campo"}},
                  5},
        CasoCarga{"tabla_incompleta_y_otro_formato",
                  {"R | TAB | T | 2 | 3", Linea("R", "1", "X", "TXT", "1"), Linea("R", "2", "Y", "TXT", "1"),
                   Linea("S", "1", "Z", "TXT", "1")},
                  false,
                  {"R"},
                  {{kTabla, "Preocesador Ficheros"}}},
        CasoCarga{"tabla_incompleta_al_final",
                  {"R | TAB | T | 2 | 3", Linea("R", "1", "X", "TXT", "1"), Linea("R", "2", "Y", "TXT", "1")},
                  false,
                  {"R"},
                  {{kTabla, "Procesador Ficheros"}}},
        CasoCarga{"tabla_dentro_de_tabla",
                  {"R | TAB | T | 2 | 2", Linea("R", "1", "X", "TXT", "1"), "R | TAB | U | 2 | 1",
                   Linea("R", "2", "Y", "TXT", "1"), Linea("R", "3", "Z", "TXT", "1")},
                  false,
                  {"R"},
                  {{kTabla, "Procesador Ficheros"}}},
        CasoCarga{"tabla_sin_campos",
                  {"R | TAB | T | 2 | 0", Linea("R", "1", "X", "TXT", "1"), Linea("R", "2", "Y", "TXT", "1")},
                  false,
                  {"R"},
                  {{"La tabla 'T' ya tiene los campos que necesita.", "Gestor Ficheros"},
                   {"La tabla 'T' no tiene campos.", "Longitud Inicial Campo"}}},
        CasoCarga{"tabla_sin_nombre",
                  {"R | TAB |  | 2 | 1", Linea("R", "1", "X", "TXT", "1"), Linea("R", "2", "Y", "TXT", "2")},
                  true,
                  {"R"},
                  {},
                  3},
        CasoCarga{"tabla_sin_filas",
                  {Linea("R", "1", "A", "TXT", "2"), "R | TAB | T | x | 1", Linea("R", "2", "X", "TXT", "5"),
                   Linea("R", "3", "B", "TXT", "3")},
                  true,
                  {"R"},
                  {},
                  5},
        // Rows and fields of a table are counted with 16 bits: a table that
        // announces more is refused, not loaded with a count cut short.
        CasoCarga{
            "tabla_demasiadas_filas",
            {"R | TAB | T | 40000 | 1", Linea("R", "2", "X", "TXT", "5")},
            false,
            {"R"},
            {{"La tabla 'T' anuncia 40000 filas; una tabla tiene como mucho 32767.", "Carga Formatos"}}},
        CasoCarga{
            "tabla_demasiados_campos",
            {"R | TAB | T | 1 | 65537", Linea("R", "2", "X", "TXT", "5"), Linea("R", "3", "Y", "TXT", "1")},
            false,
            {"R"},
            {{"La tabla 'T' anuncia 65537 campos; una tabla tiene como mucho 32767.", "Carga Formatos"}}},
        CasoCarga{"tabla_de_32767_filas",
                  {"R | TAB | T | 32767 | 1", Linea("R", "2", "X", "TXT", "2")},
                  true,
                  {"R"},
                  {},
                  65534},
        // A record of more characters than a 32-bit position reaches.
        CasoCarga{"registro_de_mas_de_2_31",
                  {"R | TAB | T | 32767 | 1", Linea("R", "1", "X", "TXT", "32767"), "R | TAB | U | 32767 | 1",
                   Linea("R", "2", "Y", "TXT", "32767"), Linea("R", "3", "A", "TXT", "32767"),
                   Linea("R", "4", "B", "TXT", "32767"), Linea("R", "5", "C", "TXT", "32767"),
                   Linea("R", "6", "D", "TXT", "32767"), Linea("R", "7", "E", "TXT", "2")},
                  false,
                  {"R"},
                  {{"*", "lngPosicionInicial"}}},
        CasoCarga{"marcas",
                  {Linea("R", "1", "A", "NE+", "5"), Linea("R", "2", "B", "NE+-", "5"),
                   Linea("R", "3", "C", "INE+", "2")},
                  true,
                  {"R"},
                  {},
                  23},
        CasoCarga{"tipo_desconocido", {Linea("R", "1", "A", "XYZ", "4")}, true, {"R"}, {}, 4},
        CasoCarga{"longitud_fuera_de_16_bits",
                  {Linea("R", "1", "A", "TXT", "70000"), Linea("R", "2", "B", "TXT", "2")},
                  true,
                  {"R"},
                  {{"*", "Asignar Propiedades"}},
                  2}),
    [](const ::testing::TestParamInfo<CasoCarga>& i) { return std::string(i.param.nombre); });

TEST(Carga, UnFicheroQueNoExisteDaLaCajaDeCargaFormatos) {
    TempDir dir;
    clsProcesadorFicheros motor;
    EXPECT_FALSE(motor.booFormatos_Cargar(dir.file("NO_EXISTE.TXT")));
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Carga Formatos"});
    EXPECT_EQ(motor.colFormatos()->Count(), 0);
}

TEST(Carga, UnaLineaTerminaEnCRoCRLFYUnLFSueltoQuedaDentro) {
    TempDir dir;
    // A lone LF inside a description, a line ended by CR alone and a last
    // line without an end.
    dpx::test::WriteBytes(dir.file("F.TXT"),
                          "R | 1 | A | TXT | 2 | | | primera\nparte\r\n"
                          "R | 2 | B | TXT | 3\r"
                          "R | 3 | C | TXT | 4");
    clsProcesadorFicheros motor;
    ASSERT_TRUE(motor.booFormatos_Cargar(dir.file("F.TXT"))) << Textos().front();
    ClsFormatoPtr f = motor.colFormatos()->Item("R").As<ClsFormato>();
    ASSERT_EQ(f->colCampos()->Count(), 3);
    EXPECT_EQ(f->colCampos()->Item("A").As<ClsCampo>()->strCampoDescripcion(), "primeraparte");
    EXPECT_EQ(f->lnglongitud(), 9);
    EXPECT_TRUE(Textos().empty());
}

TEST(Carga, CadaCargaEmpiezaSinLosFormatosAnteriores) {
    TempDir dir;
    auto motor = Motor(dir, {Linea("R01", "1", "A", "TXT", "2")});
    ASSERT_EQ(motor->colFormatos()->Count(), 1);
    EXPECT_FALSE(motor->booFormatos_Cargar(dir.file("NO_EXISTE.TXT")));
    EXPECT_EQ(motor->colFormatos()->Count(), 0);
    EXPECT_TRUE(motor->strFicheroFormatos().empty());
}

TEST(Carga, LasColumnasSeLeenComoDiceLaDefinicion) {
    TempDir dir;
    auto motor = Motor(
        dir, {" r01 |  - | nif | txt | 9 | filler | s | Descripción libre  | s | declarante | nif | oculto,",
              " R01 | 12 | B | NE+ | 5 | 7 | n |  | N |  |  |"});
    ClsFormatoPtr f = motor->colFormatos()->Item("R01").As<ClsFormato>();
    ClsCampoPtr a = f->colCampos()->Item("NIF").As<ClsCampo>();
    EXPECT_EQ(a->lngContador(), 0);
    EXPECT_EQ(a->strNombreCampo(), "NIF");
    EXPECT_EQ(a->strTipoCampo(), "TXT");
    EXPECT_EQ(a->strCampoCiego(), "FILLER");
    EXPECT_TRUE(a->booDefineTipo());
    EXPECT_EQ(a->strCampoDescripcion(), "Descripción libre");
    EXPECT_TRUE(a->booObligatorio());
    EXPECT_EQ(a->strObjeto(), "DECLARANTE");
    EXPECT_EQ(a->strPropiedad(), "NIF");
    EXPECT_EQ(a->strTipoVisor(), "OCULTO,");
    ClsCampoPtr b = f->colCampos()->Item("B").As<ClsCampo>();
    EXPECT_EQ(b->lngContador(), 12);
    EXPECT_EQ(b->lngLongRealCampo(), 9);
    EXPECT_EQ(motor->lngLongitudCampo("R01", "", "B"), 5);
    EXPECT_FALSE(b->booDefineTipo());
    EXPECT_FALSE(b->booObligatorio());
}

TEST(Carga, UnTipoDesconocidoCuentaComoTextoTrasUnaCaja) {
    TempDir dir;
    auto motor = Motor(dir, {Linea("R", "1", "A", "XYZ", "4")});
    ClsCampoPtr a = motor->colFormatos()->Item("R").As<ClsFormato>()->colCampos()->Item("A").As<ClsCampo>();
    EXPECT_EQ(a->strFormatoTipo(), "FTO_TXT");
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Tipo de campo desconocido 'XYZ'");
    EXPECT_EQ(dpx::test::Boxes()->Last().style, rt::vbOKOnly);
}

TEST(Carga, PreguntasSobreFormatosQueNoEstan) {
    TempDir dir;
    auto motor = Motor(dir, Posiciones());
    struct {
        int32_t valor;
        std::vector<std::string> titulos;
    } casos[] = {
        {motor->lngNumFilasTabla("", "T"), {"Número Filas Tabla"}},
        {motor->lngNumFilasTabla("F", ""), {"Número de Filas Tabla"}},
        {motor->lngNumFilasTabla("F", "U"), {"Número filas Tabla", "Número filas Tabla"}},
        {motor->lngNumFilasTabla("G", "T"), {"Número Filas Tabla ", "Número Filas Tabla "}},
        {motor->lngLongitudCampo("G", "", "A"), {"Longitud Campo"}},
        {motor->lngLongitudCampo("F", "T", "Z"), {"Longitud Campo"}},
        {motor->lngContadorCampo("F", "X"), {"Contador Campo"}},
    };
    // The calls above ran in order; their boxes follow one another.
    std::vector<std::string> esperados;
    for (const auto& c : casos) {
        EXPECT_EQ(c.valor, 0);
        esperados.insert(esperados.end(), c.titulos.begin(), c.titulos.end());
    }
    EXPECT_EQ(Titulos(), esperados);
    EXPECT_TRUE(motor->strNombreFormato(2).IsEmpty());
    EXPECT_TRUE(motor->strNombreFormato(0).IsEmpty());
}

TEST(Carga, ListaDeTiposVaciaLaColeccionYDaLosOnce) {
    clsProcesadorFicheros motor;
    auto tipos = Textos({"viejo"});
    motor.ListaTiposDeCampo(tipos);
    EXPECT_EQ(Lista(tipos), (std::vector<std::string>{"TXT", "NUM", "NUM+-", "DEC3+-", "INE+", "NE+", "NNE+",
                                                      "NE+-", "NNE+-", "CENT+-", "CENT"}));
}

TEST(Carga, ElFicheroDePruebaCargaEnWindows1252) {
    clsProcesadorFicheros motor;
    ASSERT_TRUE(motor.booFormatos_Cargar(dpx::test::DataPath("F_PRUEBA.TXT")));
    EXPECT_EQ(motor.colFormatos()->Count(), 3);
    ClsCampoPtr nombre =
        motor.colFormatos()->Item("R01").As<ClsFormato>()->colCampos()->Item("NOMBRE").As<ClsCampo>();
    EXPECT_EQ(nombre->strCampoDescripcion(), "Apellidos y nombre (Peña)");
    EXPECT_TRUE(Textos().empty());
}

}  // namespace
}  // namespace gfic::prueba
