// User-defined record formats kept in an INI file: loading, saving, editing,
// records, and the import of formats from a record engine.
#include <gtest/gtest.h>

#include "IniPersonalizado.h"
#include "apoyo.h"
#include "common/WMZ_FINI.h"
#include "gfic/clsFPFichero.h"

namespace gfic::prueba {
namespace {

using dpx::test::TempDir;

std::string Leer(const std::string& f, const std::string& s, const std::string& k) {
    return WMZ_FINI::strLeerValorIni(rt::Variant(f), s, k, "<falta>");
}

clsFPCampoPtr Campo(const std::string& nombre, const std::string& tipo, int32_t inicio, int32_t longitud,
                    bool clave = false, const std::string& defecto = "") {
    auto c = std::make_shared<clsFPCampo>();
    c->strNombre = nombre;
    c->strTipo = tipo;
    c->lngPosicionInicial = inicio;
    c->lnglongitud = longitud;
    c->booClave = clave;
    c->strValorDefecto = defecto;
    c->booImportable = true;
    return c;
}

clsFPFormatoPtr Formato(const std::string& nombre, std::initializer_list<clsFPCampoPtr> campos) {
    auto f = std::make_shared<clsFPFormato>();
    f->strNombre = nombre;
    for (const auto& c : campos) f->colCampos->Add(rt::Variant(c), c->strNombre);
    f->GenerarDatosCalculados();
    return f;
}

TEST(FicheroPersonalizado, SinNumeroDeFormatosNoCargaYConCeroSi) {
    TempDir dir;
    const std::string f = dir.file("PERS.INI");
    rt::WriteAllLines(f, {"[General]", "DES_CAS=Formatos", "[Formato01]", "NOMBRE=A", "NUM_CAMPOS=0"});
    clsFPFichero fichero;
    EXPECT_FALSE(fichero.booCargar(f));
    EXPECT_EQ(fichero.strFichero(), "");
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Cargar Formato"});
    rt::WriteAllLines(f, {"[General]", "NUM_FORMATOS=0"});
    EXPECT_TRUE(fichero.booCargar(f));
    EXPECT_EQ(fichero.strFichero(), f);
    EXPECT_FALSE(fichero.booCargar(dir.file("NO_EXISTE.INI")));
    EXPECT_EQ(fichero.strFichero(), f);
}

TEST(FicheroPersonalizado, NombresDeSeccion) {
    clsFPFormato f;
    EXPECT_EQ(f.strClaveFormatoINI(), "Formato00");
    f.lngNumero = 7;
    EXPECT_EQ(f.strClaveFormatoINI(), "Formato07");
    EXPECT_EQ(clsFPCampo::strClaveCampoINI(f.strClaveFormatoINI(), 3), "Formato07_Campo03");
    f.lngNumero = 100;
    EXPECT_EQ(clsFPCampo::strClaveCampoINI(f.strClaveFormatoINI(), 100), "Formato100_Campo100");
}

TEST(FicheroPersonalizado, LasClavesSeLeenConSusValoresPorDefecto) {
    TempDir dir;
    const std::string f = dir.file("PERS.INI");
    rt::WriteAllLines(f, {"[General]",
                          "NUM_FORMATOS=1",
                          "[Formato01]",
                          "NOMBRE=R01",
                          "NUM_CAMPOS=3",
                          "[Formato01_Campo01]",
                          "NOMBRE=SOLO",
                          "[Formato01_Campo02]",
                          "NOMBRE=NUM",
                          "TIPO=NUM",
                          "VDEF=007",
                          "OBLIGATORIO=s",
                          "CLAVE=SI",
                          "IMPORTABLE=N",
                          "CONTADOR=12x",
                          "P_INICIAL=4",
                          "LONGITUD=3",
                          "LMAX=-1",
                          "[Formato01_Campo03]",
                          "NOMBRE=TXT",
                          "VDEF= r01 ",
                          "CLAVE=S",
                          "P_INICIAL=1",
                          "LONGITUD=3"});
    clsFPFichero fichero;
    ASSERT_TRUE(fichero.booCargar(f));
    clsFPFormatoPtr formato = fichero.FormatoEn(1);
    EXPECT_EQ(formato->lngNumero, 1);
    EXPECT_EQ(formato->strDescripcionEUS, "@");
    clsFPCampoPtr solo = formato->CampoEn(1);
    EXPECT_EQ(solo->strTipo, "TXT");
    EXPECT_EQ(solo->lngPosicionInicial, 0);
    EXPECT_EQ(solo->lnglongitud, 0);
    EXPECT_EQ(solo->lngLongitudMaxima, 0);
    EXPECT_TRUE(solo->booImportable);
    EXPECT_TRUE(solo->booModificable);
    EXPECT_FALSE(solo->booObligatorio);
    EXPECT_FALSE(solo->booClave);
    EXPECT_EQ(solo->lngContador, 0);
    EXPECT_EQ(solo->strDescripcionEUS, "@");
    clsFPCampoPtr num = formato->CampoEn(2);
    EXPECT_EQ(num->strValorDefecto, "7");
    EXPECT_FALSE(num->booObligatorio);
    EXPECT_FALSE(num->booClave);
    EXPECT_FALSE(num->booImportable);
    EXPECT_EQ(num->lngContador, 12);
    EXPECT_EQ(num->lngNumero, 2);
    EXPECT_EQ(formato->CampoEn(3)->strValorDefecto, "R01");
    EXPECT_EQ(formato->lnglongitud(), 6);
}

TEST(FicheroPersonalizado, UnNumeroQueNoEsNumeroFallaLaCargaYNoSeTomaElFichero) {
    TempDir dir;
    const std::string f = dir.file("PERS.INI");
    rt::WriteAllLines(f, {"[General]", "NUM_FORMATOS=1", "[Formato01]", "NOMBRE=R01", "NUM_CAMPOS=1",
                          "[Formato01_Campo01]", "NOMBRE=A", "LONGITUD=tres"});
    clsFPFichero fichero;
    EXPECT_FALSE(fichero.booCargar(f));
    EXPECT_EQ(fichero.strFichero(), "");
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Cargar campo de formato personalizado"});
}

TEST(FicheroPersonalizado, LasCuentasNoPasanDeLoQueElFicheroTiene) {
    // Every format and every field has a section of its own: a count beyond
    // the file's sections is refused at once, without making the objects it
    // announces.
    struct Caso {
        const char* nombre;
        std::vector<std::string> lineas;
        std::vector<std::string> titulos;
    } casos[] = {
        {"formatos", {"[General]", "NUM_FORMATOS=2000000000"}, {"Cargar Formato"}},
        {"campos",
         {"[General]", "NUM_FORMATOS=1", "[Formato01]", "NOMBRE=A", "NUM_CAMPOS=2000000000"},
         {"Cargar Formato Personalizado"}},
        {"campos justos",
         {"[General]", "NUM_FORMATOS=1", "[Formato01]", "NOMBRE=A", "NUM_CAMPOS=2", "[Formato01_Campo01]",
          "NOMBRE=X", "[Formato01_Campo02]", "NOMBRE=Y"},
         {}},
    };
    for (const auto& c : casos) {
        SinCajas();
        TempDir dir;
        const std::string f = dir.file("PERS.INI");
        rt::WriteAllLines(f, c.lineas);
        clsFPFichero fichero;
        EXPECT_EQ(fichero.booCargar(f), c.titulos.empty()) << c.nombre;
        EXPECT_EQ(Titulos(), c.titulos) << c.nombre;
    }
}

TEST(FicheroPersonalizado, UnCampoQueAcabaMasAllaDeLos32BitsNoSeToma) {
    TempDir dir;
    const std::string f = dir.file("PERS.INI");
    rt::WriteAllLines(f, {"[General]", "NUM_FORMATOS=1", "[Formato01]", "NOMBRE=R01", "NUM_CAMPOS=2",
                          "[Formato01_Campo01]", "NOMBRE=A", "P_INICIAL=2147483647", "LONGITUD=10",
                          "[Formato01_Campo02]", "NOMBRE=B", "P_INICIAL=1", "LONGITUD=3"});
    clsFPFichero fichero;
    EXPECT_FALSE(fichero.booCargar(f));
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Cargar campo de formato personalizado"});
    // The format alone keeps the field that could be read.
    auto formato = std::make_shared<clsFPFormato>();
    EXPECT_FALSE(formato->booCargar(f, 1));
    ASSERT_EQ(formato->colCampos->Count(), 1);
    EXPECT_EQ(formato->lnglongitud(), 3);
    // Set by hand, the end of such a field reads 0 and is left out.
    clsFPCampoPtr a = Campo("A", "TXT", INT32_MAX, 10);
    formato->colCampos->Add(rt::Variant(a), "A");
    EXPECT_EQ(a->lngPosicionFinal(), 0);
    formato->GenerarDatosCalculados();
    EXPECT_EQ(formato->lnglongitud(), 3);
}

TEST(FicheroPersonalizado, ElFicheroLeidoDeUnaVezContestaComoLasFuncionesDePerfil) {
    TempDir dir;
    const std::string f = dir.file("PERS.INI");
    rt::WriteAllLines(f, {"clave=antes de toda sección", "[General]", "  Clave = valor ", "CLAVE=segunda",
                          "comillas=\" entre comillas \"", "simples='x'", "vacia=", "; comentario=no", "sola",
                          "sola=tarde", "[ general ]", "otra=de la sección repetida", "[Año]", "mes=Ñ",
                          "largo=" + std::string(300, 'z')});
    const detail::FicheroIni ini(f);
    struct Caso {
        const char *seccion, *clave, *defecto;
    } casos[] = {
        {"General", "clave", "-"},   {"GENERAL", "CLAVE", "-"}, {"General", "comillas", "-"},
        {"General", "simples", "-"}, {"General", "vacia", "-"}, {"General", "; comentario", "-"},
        {"General", "sola", "def "}, {"general", "otra", "-"},  {"año", "MES", "-"},
        {"Año", "largo", "-"},       {"Nada", "clave", " d "},  {"General", "falta", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ini.Leer(c.seccion, c.clave, c.defecto),
                  WMZ_FINI::strLeerValorIni(rt::Variant(f), c.seccion, c.clave, c.defecto))
            << c.seccion << "/" << c.clave;
    }
    EXPECT_EQ(ini.Secciones(), 3u);
    EXPECT_EQ(detail::FicheroIni(dir.file("NO_EXISTE.INI")).Leer("General", "clave", "x"), "x");
}

TEST(FicheroPersonalizado, GuardarYVolverACargar) {
    TempDir dir;
    const std::string f = dir.file("PERS.INI");
    clsFPFichero fichero;
    fichero.strDescripcionCAS = "Año ñ €";
    fichero.colFormatos->Add(rt::Variant(Formato("R01", {Campo("A", "TXT", 1, 3, true, "R01"),
                                                         Campo("B", "NUM", 4, 2), Campo("C", "TXT", 6, 1)})),
                             "R01");
    ASSERT_TRUE(fichero.booGuardar(f));
    EXPECT_EQ(Leer(f, "Formato01_Campo01", "CLAVE"), "S");
    EXPECT_EQ(Leer(f, "Formato01_Campo02", "LMAX"), "-1");
    clsFPFichero otro;
    ASSERT_TRUE(otro.booCargar(f));
    EXPECT_EQ(otro.strDescripcionCAS, "Año ñ €");
    EXPECT_EQ(otro.FormatoEn(1)->colCampos->Count(), 3);

    // A format that lost a field writes the smaller count; the old section
    // stays in the file but is not read.
    otro.FormatoEn(1)->colCampos->Remove("C");
    ASSERT_TRUE(otro.booGuardar(f));
    EXPECT_EQ(Leer(f, "Formato01", "NUM_CAMPOS"), "2");
    EXPECT_EQ(Leer(f, "Formato01_Campo03", "NOMBRE"), "C");
    clsFPFichero tercero;
    ASSERT_TRUE(tercero.booCargar(f));
    EXPECT_EQ(tercero.FormatoEn(1)->colCampos->Count(), 2);
}

TEST(FicheroPersonalizado, UnaEscrituraRechazadaEsUnFallo) {
    TempDir dir;
    clsFPFichero fichero;
    fichero.colFormatos->Add(rt::Variant(Formato("R01", {Campo("A", "TXT", 1, 3)})), "R01");
    EXPECT_FALSE(fichero.booGuardar(dir.file("NO_HAY/PERS.INI")));
    EXPECT_FALSE(Titulos().empty());
}

TEST(FicheroPersonalizado, ReemplazarUnCampoLoDejaEnSuSitioYLoEscribe) {
    TempDir dir;
    const std::string f = dir.file("PERS.INI");
    clsFPFichero fichero;
    fichero.colFormatos->Add(rt::Variant(Formato("R01", {Campo("A", "TXT", 1, 3), Campo("B", "NUM", 4, 2),
                                                         Campo("C", "TXT", 6, 1)})),
                             "R01");
    ASSERT_TRUE(fichero.booGuardar(f));
    ASSERT_TRUE(fichero.booCargar(f));
    auto nuevo = Campo("B", "TXT", 4, 5);
    EXPECT_TRUE(fichero.booModificarCampo("R01", nuevo));
    clsFPFormatoPtr formato = fichero.FormatoEn(1);
    EXPECT_EQ(formato->CampoEn(2), nuevo);
    EXPECT_EQ(formato->colCampos->KeyAt(2), "B");
    EXPECT_EQ(nuevo->lngNumero, 2);
    EXPECT_EQ(formato->lnglongitud(), 8);
    EXPECT_EQ(Leer(f, "Formato01_Campo02", "LONGITUD"), "5");

    EXPECT_FALSE(fichero.booModificarCampo("R01", Campo("Z", "TXT", 1, 1)));
    EXPECT_EQ(Textos().back(), "No se pudo encontrar el campo 'Z' del formato 'R01'.");
    EXPECT_FALSE(fichero.booModificarCampo("R09", nuevo));
    EXPECT_EQ(Textos().back(), "No se pudo hallar el formato 'R09'.");
    EXPECT_EQ(formato->colCampos->Count(), 3);

    // A format added since the load is numbered before its field is written,
    // so the field lands in that format's own section.
    fichero.colFormatos->Add(rt::Variant(Formato("R02", {Campo("X", "TXT", 1, 2)})), "R02");
    EXPECT_EQ(fichero.FormatoEn(2)->lngNumero, 0);
    EXPECT_TRUE(fichero.booModificarCampo("R02", Campo("X", "TXT", 1, 4)));
    EXPECT_EQ(Leer(f, "Formato02_Campo01", "LONGITUD"), "4");
    EXPECT_EQ(Leer(f, "Formato00_Campo01", "LONGITUD"), "<falta>");

    SinCajas();
    EXPECT_TRUE(fichero.booGuardarCampo("R01", "C"));
    clsFPFichero sinCargar;
    EXPECT_FALSE(sinCargar.booGuardarCampo("R01", "C"));
    EXPECT_EQ(Textos(),
              std::vector<std::string>{"No se puede guardar un campo sin haber cargado antes el fichero."});
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Guadar Campo: 'C' del Formato 'R01'."});
}

TEST(FicheroPersonalizado, LongitudDeRegistroConHuecos) {
    EXPECT_EQ(Formato("F", {Campo("A", "TXT", 1, 3), Campo("B", "TXT", 10, 3)})->lnglongitud(), 12);
    EXPECT_EQ(Formato("F", {})->lnglongitud(), 0);
}

// ---- Records ---------------------------------------------------------------------

TEST(RegistrosPersonalizados, ValoresDeSalidaPorTipo) {
    const struct {
        std::string tipo, valor, salida;
        bool caja;
    } casos[] = {
        {"NUM", "42", "00042", false},      {"NUM", "1234567", "34567", false},
        {"NUM", "", "00000", false},        {"NUM", "12A4", "00012", true},
        {"NUM", "-5", "00000", true},       {"TXT", "ab", "ab   ", false},
        {"TXT", "abcdefg", "abcde", false}, {"TXT", " ab ", "ab   ", false},
        {"TXT", "Peña€x", "Peña€", false},  {"OTRO", "ab", "ab", false},
    };
    for (const auto& c : casos) {
        SinCajas();
        auto campo = Campo("C", c.tipo, 1, 5);
        auto valores = Claves({{"c", c.valor}});
        EXPECT_EQ(campo->strObtenerValorSalida(valores), c.salida) << c.valor;
        ASSERT_EQ(Textos().size(), c.caja ? 1u : 0u) << c.valor;
        if (c.caja) {
            EXPECT_EQ(Titulos()[0], "Fichero con Formato Personalizado");
            if (c.valor == "-5") {
                EXPECT_EQ(Textos()[0],
                          "Intenta asignar un valor no numérico '-5' al campo 'C'.\r\nEl valor que será "
                          "asignado será: ''");
            }
        }
    }
}

TEST(RegistrosPersonalizados, ReconocerLeerValidarYConstruir) {
    clsFPFichero fichero;
    fichero.colFormatos->Add(rt::Variant(Formato("R01", {Campo("TIPO", "TXT", 1, 4, true, "R01"),
                                                         Campo("N", "NUM", 5, 3, true, "1")})),
                             "R01");
    fichero.colFormatos->Add(rt::Variant(Formato("R02", {Campo("TIPO", "TXT", 1, 4, true, "R01")})), "R02");
    auto mandatory = Formato("R03", {Campo("TIPO", "TXT", 1, 3, true, "R03"), Campo("V", "NUM", 4, 3),
                                     Campo("T", "TXT", 7, 3), Campo("Z", "TXT", 10, 3)});
    mandatory->CampoEn(2)->booObligatorio = true;
    mandatory->CampoEn(3)->booObligatorio = true;
    mandatory->CampoEn(2)->lngContador = 4;
    mandatory->CampoEn(4)->lngContador = 4;
    fichero.colFormatos->Add(rt::Variant(mandatory), "R03");
    fichero.GenerarDatosCalculados();

    auto valores = rt::Collection::New();
    std::string formato;
    EXPECT_TRUE(fichero.booRecuperarValoresRegistro(" R01001", valores, formato, true));
    EXPECT_EQ(formato, "R01");
    EXPECT_EQ(Lista(valores), (std::vector<std::string>{" R01", "001"}));
    formato.clear();
    EXPECT_TRUE(fichero.booRecuperarValoresRegistro("R01 1  ", valores, formato, false));
    EXPECT_EQ(formato, "R01");
    formato.clear();
    EXPECT_TRUE(fichero.booRecuperarValoresRegistro("R01 002", valores, formato, false));
    EXPECT_EQ(formato, "R02");

    const struct {
        std::string registro;
        bool valido;
        std::vector<std::string> errores;
    } casos[] = {
        {"R03001   xyz", true, {}},
        {"R03000   ", false, {"Campo obligatorio vacío: 'V'."}},
        {"R030A    ",
         false,
         {"Campo obligatorio vacío: 'V'.",
          "El campo 'V' es númerico, pero tiene contenido alfanumérico: '0A '."}},
        {"R031A    ", false, {"El campo 'V' es númerico, pero tiene contenido alfanumérico: '1A '."}},
        {"R03001", false, {"Campo obligatorio vacío: 'T'."}},
        {"X", false, {"El registro no pertenece a ninguno de los formatos posibles"}},
    };
    for (const auto& c : casos) {
        auto errores = rt::Collection::New();
        std::string f;
        EXPECT_EQ(fichero.booRecuperarValoresRegistro(c.registro, valores, f, true, false, errores), c.valido)
            << c.registro;
        EXPECT_EQ(Lista(errores), c.errores) << c.registro;
    }

    // By counter: fields without one are left out, a repeated one is
    // reported and the first kept; validation still reads by name.
    SinCajas();
    auto porContador = rt::Collection::New();
    auto errores = rt::Collection::New();
    std::string f = "R03";
    EXPECT_FALSE(fichero.booFTO_MAC("R03000abcdef", porContador, f, true, false, errores));
    EXPECT_EQ(Lista(porContador), std::vector<std::string>{"000"});
    EXPECT_EQ(porContador->KeyAt(1), "K_4");
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Obtener Valores"});
    EXPECT_EQ(Lista(errores), std::vector<std::string>{"Campo obligatorio vacío: 'V'."});

    auto datos = Claves({{"tipo", "r03"}, {"V", "7"}, {"T", "abcdef"}});
    EXPECT_EQ(fichero.strGenerarRegistro(" r03 ", datos), "r03007abc   ");
    EXPECT_EQ(fichero.strGenerarRegistro("R99", datos), "");
}

TEST(RegistrosPersonalizados, UnRegistroConHuecosYCamposFueraDelRegistro) {
    clsFPFichero fichero;
    fichero.colFormatos->Add(rt::Variant(Formato("F", {Campo("A", "TXT", 1, 3), Campo("B", "TXT", 10, 3)})),
                             "F");
    auto datos = Claves({{"A", "abc"}, {"B", "xyz"}});
    EXPECT_EQ(fichero.strGenerarRegistro("F", datos), "abc      xyz");
    auto campo = Campo("B", "TXT", 10, 3);
    EXPECT_EQ(campo->strExtraerValor("abc"), "");
    EXPECT_EQ(campo->strExtraerValor("abcdefghijk"), "jk");
    auto listado = rt::Collection::New();
    fichero.ObtenerDatosFormato("F", listado);
    ASSERT_EQ(listado->Count(), 2);
    EXPECT_EQ(Lista(listado->ColAt(2)), (std::vector<std::string>{"F", "2", "10", "12", "3", "TXT", "", "B",
                                                                  "", "Falso", "Falso", "3", ""}));
}

TEST(RegistrosPersonalizados, UnRegistroMasLargoQueUnRegistroNoSeConstruye) {
    // A small file can ask for records of any length; the longest a record
    // can be is 32767 characters, and nothing longer is allocated.
    struct Caso {
        const char* inicio;
        const char* longitud;
        const char* titulo;  // the box of the refusal
    };
    const Caso casos[] = {
        {"1", "40000", "Generar Registro"},
        {"1", "2147483647", "Generar Registro"},
        {"2147483000", "647", "Generar Registro"},
        // Ends inside the longest record, but the field itself is wider.
        {"-2147483000", "2147483647", "Obtener Valor Salida"},
    };
    for (const Caso& c : casos) {
        TempDir dir;
        const std::string f = dir.file("PERS.INI");
        rt::WriteAllLines(f, {"[General]", "NUM_FORMATOS=1", "[Formato01]", "NOMBRE=F", "NUM_CAMPOS=1",
                              "[Formato01_Campo01]", "NOMBRE=A", std::string("P_INICIAL=") + c.inicio,
                              std::string("LONGITUD=") + c.longitud});
        clsFPFichero fichero;
        ASSERT_TRUE(fichero.booCargar(f)) << c.longitud;
        SinCajas();
        EXPECT_EQ(fichero.strGenerarRegistro("F", Claves({{"A", "abc"}})), "") << c.longitud;
        ASSERT_FALSE(Titulos().empty()) << c.longitud;
        EXPECT_EQ(Titulos().front(), c.titulo) << c.longitud;
        EXPECT_NE(Textos().front().find("32767"), std::string::npos) << Textos().front();
    }
    // The longest record is built.
    clsFPFichero fichero;
    fichero.colFormatos->Add(rt::Variant(Formato("F", {Campo("A", "TXT", 32765, 3)})), "F");
    const std::string registro = fichero.strGenerarRegistro("F", Claves({{"A", "abc"}}));
    EXPECT_EQ(registro.size(), 32767u);
    EXPECT_EQ(registro.substr(32764), "abc");
}

// ---- Import ----------------------------------------------------------------------

TEST(ImportarFormato, LosFormatosDelMotorSeConviertenEnPersonalizados) {
    TempDir dir;
    auto motor = Motor(dir, {Linea("A", "", "TIPO", "TXT", "3", "R01", "S", "Tipo", "S"),
                             Linea("A", "2", "IMPORTE", "CENT", "5"), Linea("A", "3", "SALDO", "CENT+-", "5"),
                             Linea("A", "4", "MARCA", "NE+", "2", "", "", "", "", "", "", "OCULTO,"),
                             Linea("B", "1", "X", "TXT", "1"), "C | TAB | T | 2 | 1",
                             Linea("C", "1", "Y", "TXT", "1"), Linea("D", "1", "Z", "NUM", "2")});
    SinCajas();
    clsFPFichero fichero;
    fichero.colFormatos->Add(rt::Variant(Formato("B", {Campo("OTRO", "TXT", 1, 1)})), "B");
    EXPECT_FALSE(fichero.booImportarFormato(*motor));
    std::vector<std::string> nombres;
    for (int32_t i = 1; i <= fichero.colFormatos->Count(); ++i)
        nombres.push_back(fichero.FormatoEn(i)->strNombre);
    EXPECT_EQ(nombres, (std::vector<std::string>{"B", "D", "A"}));
    EXPECT_EQ(fichero.FormatoEn(1)->CampoEn(1)->strNombre, "OTRO");
    EXPECT_EQ(Textos(),
              (std::vector<std::string>{
                  "No se puede importar el formato 'C' ya que contiene tablas.",
                  "Esta clave ya está asociada con un elemento de esta colección",
                  "Campo de tipo no convertible 'CENT+-' , se asume TEXTO.\r\n Formato: A\r\n Campo: SALDO",
                  "Campo de tipo no convertible 'NE+' , se asume TEXTO.\r\n Formato: A\r\n Campo: MARCA"}));

    clsFPFormatoPtr a = fichero.FormatoEn(3);
    EXPECT_EQ(a->lngNumero, 0);
    EXPECT_EQ(a->lnglongitud(), 3 + 5 + 5 + 6);
    clsFPCampoPtr tipo = a->CampoEn(1);
    EXPECT_TRUE(tipo->booClave);
    EXPECT_FALSE(tipo->booModificable);
    EXPECT_TRUE(tipo->booObligatorio);
    EXPECT_EQ(tipo->strValorDefecto, "R01");
    EXPECT_EQ(tipo->strDescripcionEUS, "@");
    EXPECT_EQ(a->CampoEn(2)->strTipo, "NUM");
    EXPECT_EQ(a->CampoEn(2)->lngContador, 2);
    EXPECT_EQ(a->CampoEn(3)->strTipo, "TXT");
    EXPECT_FALSE(a->CampoEn(4)->booImportable);
    EXPECT_EQ(a->CampoEn(4)->lngPosicionInicial, 14);
    EXPECT_TRUE(a->booIdentificarRegistro("R01xx"));

    clsFPFichero lista;
    EXPECT_TRUE(lista.booImportarFormato(*motor, Textos({"D", "A"})));
    EXPECT_EQ(lista.FormatoEn(1)->strNombre, "D");
    EXPECT_EQ(lista.FormatoEn(2)->strNombre, "A");
    clsFPFichero ninguno;
    EXPECT_TRUE(ninguno.booImportarFormato(*motor, rt::Collection::New()));
    EXPECT_EQ(ninguno.colFormatos->Count(), 0);
    clsProcesadorFicheros vacio;
    EXPECT_TRUE(ninguno.booImportarFormato(vacio));
    SinCajas();
    EXPECT_FALSE(ninguno.booImportarFormato(*motor, Textos({"R77"})));
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Importar Formato"});
}

}  // namespace
}  // namespace gfic::prueba
