// A run of the print module in this process against the recording print
// processor and progress window: what the error file holds and what is
// printed for good and bad inputs, the start-up's failures, the support
// copies, the code page of the data file, the progress window and a cancel.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "apoyo.h"
#include "common/FuncionesBasicas.h"
#include "gext/clsFicTemporal.h"
#include "gmi/clsGestorParametros.h"
#include "rt/app.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "win/folders.h"

namespace qjmtest {
namespace {

using Lineas = std::vector<std::string>;

// The declaration with one record replaced (same record type) or removed.
Lineas Cambiar(Lineas lineas, const std::string& tipo, const std::string& nueva) {
    for (auto it = lineas.begin(); it != lineas.end(); ++it) {
        if (rt::Left(*it, rt::Len(tipo)) != tipo) continue;
        if (nueva.empty())
            lineas.erase(it);
        else
            *it = nueva;
        break;
    }
    return lineas;
}

// The entries as "CORRELATIVO CODE TYPE".
std::vector<std::string> Resumen(const std::vector<Entrada>& entradas) {
    std::vector<std::string> v;
    for (const Entrada& e : entradas)
        v.push_back(std::to_string(e.correlativo) + " " + e.codigo + " " + e.tipo);
    return v;
}

// Every declaration whose closing entry is "099" (and which the user did
// not cancel) has a grave entry.
void CadaFalloTieneGrave(const std::vector<Entrada>& entradas) {
    for (const Entrada& cierre : entradas) {
        if (cierre.codigo != "099") continue;
        bool grave = false, cancelada = false;
        for (const Entrada& e : entradas) {
            if (e.correlativo != cierre.correlativo) continue;
            grave = grave || e.tipo == "GRV";
            cancelada = cancelada || e.codigo == "111";
        }
        EXPECT_TRUE(grave || cancelada) << "declaración " << cierre.correlativo;
    }
}

int Documentos(const qjm::clsProcesadorImpresionRegistro& impresora) {
    return static_cast<int>(impresora.De("FinalizarDocumento").size());
}

// Partners whose names do not repeat: their payload does not fit one block.
Lineas ConMuchosSocios(Registros& r) {
    Lineas v = Completa036(r, "GRANDE");
    uint32_t semilla = 12345;
    auto letra = [&] {
        semilla = semilla * 1103515245u + 12345u;
        return static_cast<char>('A' + (semilla >> 16) % 26);
    };
    for (int n = 0; n < 60; ++n) {
        std::string nombre;
        for (int i = 0; i < 50; ++i) nombre += letra();
        v.push_back(r.Linea("R12", {{"NIF", std::to_string(30000000 + n) + "X"},
                                    {"NOM", nombre},
                                    {"NACION", nombre.substr(0, 30)}}));
    }
    return v;
}

struct CasoMalo {
    const char* nombre;
    // Writes the run's files; may answer an object that lives for the run.
    std::function<std::shared_ptr<void>(Trabajo&, Registros&)> preparar;
    std::vector<std::string> entradas;
    // Descriptions of some entries, by position.
    std::map<size_t, std::string> descripciones;
    int documentos;
    bool resultado;
    // Titles of the boxes shown, in order.
    std::vector<std::string> cajas;
    // What else the run must show.
    std::function<void(const Ejecucion&)> comprobar = nullptr;
};

TEST(Ejecucion, EntradasBuenasYMalas) {
    const std::string noIdentificado = "El registro no pertenece a ninguno de los formatos posibles.";
    auto datos = [](std::function<Lineas(Registros&)> f, std::map<std::string, std::string> parametros = {}) {
        return [f, parametros](Trabajo& t, Registros& r) -> std::shared_ptr<void> {
            t.EscribirDatos(f(r));
            t.EscribirParametros(parametros);
            return nullptr;
        };
    };
    const CasoMalo casos[] = {
        {"tres declaraciones correctas",
         datos([](Registros& r) {
             return Juntar({Completa036(r), Simple036(r), Una037(r)});
         }),
         {"0 094 MEN", "1 098 MEN", "2 098 MEN", "3 098 MEN"},
         {},
         5,
         true,
         {}},
        {"línea no identificada en la tercera declaración",
         datos([](Registros& r) {
             return Juntar({Simple036(r, "A"), Simple036(r, "B"), {Simple036(r, "C")[0], "XYZ línea ajena"}});
         }),
         {"0 094 MEN", "1 098 MEN", "2 098 MEN", "0 050 GRV"},
         {{3, "Error de registro  - El registro no pertenece a ninguno de los formatos posibles."}},
         4,
         false,
         {}},
        {"sin registro R05",
         datos([](Registros& r) { return Cambiar(Simple036(r), "R05", ""); }),
         {"0 094 MEN", "1 050 GRV", "1 099 MEN"},
         {{1, "Error de registro: la declaración debe contener un único registro de tipo R05."}},
         0,
         false,
         {}},
        {"líneas antes del primer R01",
         datos([](Registros& r) {
             return Juntar({{r.Linea("R04", {{"REFERENCIA", "SUELTA"}})}, Simple036(r)});
         }),
         {"0 094 MEN", "1 050 GRV", "1 050 GRV", "1 099 MEN"},
         {{1, "Error de registro: la declaración debe comenzar por un registro de tipo R01."},
          {2, "Error de registro: la declaración debe contener un único registro de tipo R05."}},
         0,
         false,
         {}},
        {"casilla desconocida",
         datos([](Registros& r) {
             return Juntar({Simple036(r), {r.Partida("P00MR", 9999, {"X"})}});
         }),
         {"0 094 MEN", "1 159 GRV", "1 099 MEN"},
         {{1, "Número de casilla desconocido:09999"}},
         0,
         false,
         {}},
        {"NIF incorrecto",
         datos([](Registros& r) {
             Lineas v = Simple036(r);
             return Cambiar(v, "R05",
                            r.Linea("R05", {{"NIF", "12345678A"},
                                            {"NOM", "X"},
                                            {"VIA", "X"},
                                            {"MUN", "X"},
                                            {"PRO", "X"},
                                            {"CPO", "48001"}}));
         }),
         {"0 094 MEN", "1 010 GRV", "1 099 MEN"},
         {{1, "El NIF del declarante no es correcto:12345678A"}},
         0,
         false,
         {}},
        {"ejercicio 2003",
         datos([](Registros& r) {
             return Cambiar(Simple036(r), "R01",
                            r.Linea("R01", {{"NOMBRE_DECLARACION", "D"},
                                            {"MODELO", "036"},
                                            {"EJERCICIO", "2003"},
                                            {"EPI_COD", "1"}}));
         }),
         {"0 094 MEN", "1 004 GRV", "1 099 MEN"},
         {{1, "El ejercicio de la declaración debe ser 2004."}},
         0,
         false,
         {}},
        {"037 de una entidad",
         datos([](Registros& r) {
             return Cambiar(Una037(r), "R05",
                            r.Linea("R05", {{"NIF", "B12345674"},
                                            {"NOM", "Empresa, SL"},
                                            {"VIA", "X"},
                                            {"MUN", "X"},
                                            {"PRO", "X"},
                                            {"CPO", "48001"}}));
         }),
         {"0 094 MEN", "1 204 GRV", "1 099 MEN"},
         {{1, "El modelo 037 sólo pueden presentarlo las personas físicas. NIF:B12345674"}},
         0,
         false,
         {}},
        {"epígrafe que no es un número",
         datos([](Registros& r) {
             return Cambiar(Simple036(r), "R01",
                            r.Linea("R01", {{"NOMBRE_DECLARACION", "D"},
                                            {"MODELO", "036"},
                                            {"EJERCICIO", "2004"},
                                            {"EPI_COD", "1"},
                                            {"EPI_PAN", "ABCD1234"}}));
         }),
         {"0 094 MEN", "1 028 GRV", "1 099 MEN"},
         {{1, "El epígrafe de la actividad principal no es numérico:ABCD1234"}},
         0,
         false,
         {}},
        {"declaración demasiado grande para un código de barras",
         datos(ConMuchosSocios),
         {"0 094 MEN", "1 242 MEN", "1 098 MEN"},
         {{1,
           "Los datos de la declaración no caben en un código de barras: el ejemplar para la Administración "
           "se imprime sin él."}},
         2,
         true,
         {},
         [](const Ejecucion& e) {
             // The administration's copy prints, without barcode.
             const auto paginas = e.impresora->De("ImprimirPagina");
             ASSERT_FALSE(paginas.empty());
             EXPECT_EQ(paginas[0].titulo, "Modelo 036 - Ejemplar para la Administración");
             EXPECT_EQ(paginas[0].valores.at("K_2004"), "");
         }},
        {"falta el fichero de datos",
         [](Trabajo& t, Registros&) -> std::shared_ptr<void> {
             t.EscribirParametros();
             return nullptr;
         },
         {"0 094 MEN", "0 231 GRV"},
         {{1, "No se ha podido leer el fichero de datos de impresión: {datos}"}},
         0,
         false,
         {"Funciones generales de ficheros:booCopiarFichero", "Leer Fichero de Datos"}},
        {"falta un parámetro obligatorio",
         [](Trabajo& t, Registros& r) -> std::shared_ptr<void> {
             t.EscribirDatos(Simple036(r));
             t.EscribirParametros({{"FICHERODATOS", "\x01"}});
             return nullptr;
         },
         {},
         {},
         0,
         false,
         {"Fichero INI", "Inicializar Objetos"}},
        {"faltan las definiciones de impresión",
         [](Trabajo& t, Registros& r) -> std::shared_ptr<void> {
             t.EscribirDatos(Simple036(r));
             t.EscribirParametros();
             auto copia = std::make_shared<CopiaDelModulo>();
             rt::Kill(copia->Ruta("_prn/DEF_IMP.TXT"));
             return copia;
         },
         {},
         {},
         0,
         false,
         {"Inicializar Objetos"}},
        {"fichero de datos vacío",
         datos([](Registros&) { return Lineas{}; }),
         {"0 094 MEN"},
         {},
         0,
         true,
         {}},
    };
    Registros r;
    for (const CasoMalo& c : casos) {
        SCOPED_TRACE(c.nombre);
        Trabajo t;
        // An error file of an earlier run, which a start-up either leaves
        // alone or removes.
        dpx::test::WriteBytes(t.Errores(), "previo\r\n");
        std::shared_ptr<void> vive = c.preparar(t, r);
        Ejecucion e;
        Ejecutar(t, e);
        EXPECT_EQ(e.resultado, c.resultado);
        if (c.cajas.empty() || c.cajas.back() != "Inicializar Objetos") {
            EXPECT_EQ(Resumen(e.errores), c.entradas);
        } else if (c.cajas.front() == "Fichero INI") {
            // Before the error formats: the error file is left as it was.
            EXPECT_EQ(dpx::test::ReadBytes(t.Errores()), "previo\r\n");
        } else {
            EXPECT_FALSE(rt::FileExists(t.Errores()));
        }
        for (const auto& [i, texto] : c.descripciones) {
            ASSERT_LT(i, e.errores.size());
            EXPECT_EQ(e.errores[i].descripcion, rt::Replace(texto, "{datos}", t.Datos()));
        }
        EXPECT_EQ(Documentos(*e.impresora), c.documentos);
        std::vector<std::string> titulos;
        for (const auto& b : dpx::test::Boxes()->Boxes()) titulos.push_back(b.title);
        EXPECT_EQ(titulos, c.cajas) << ::testing::PrintToString(e.cajas);
        CadaFalloTieneGrave(e.errores);
        if (c.comprobar) c.comprobar(e);
    }
}

TEST(Ejecucion, SinLineaDeComandosElDialogoCanceladoNoHaceNada) {
    struct Cancelado : gmi::IDialogoParametros {
        rt::CollectionPtr plantilla = rt::Collection::New();
        rt::CollectionPtr& colPlantillaForm() override { return plantilla; }
        bool booCrearControles() override { return true; }
        void MostrarModal() override {}
        bool booAceptar() const override { return false; }
        std::string strFicheroINI() const override {
            return (LaInstalacion().temporales / "~FicPar.ini").string();
        }
    };
    gmi::ServiciosParametros servicios;
    servicios.crearDialogo = [] { return std::make_unique<Cancelado>(); };
    gmi::EstablecerServiciosParametros(servicios);
    CopiaDelModulo copia;
    const auto antes = Instantanea(copia.Ruta(""));
    const auto temporalesAntes = Instantanea(LaInstalacion().temporales);
    auto impresora = std::make_shared<qjm::clsProcesadorImpresionRegistro>();
    qjm::clsGestorProgresoRegistro progreso;
    {
        qjm::clsMain run("", {[impresora] { return impresora; }, {}});
        EXPECT_TRUE(run.booRealizarDeclaraciones(progreso));
    }
    gmi::EstablecerServiciosParametros({});
    // Nothing was written, copied or deleted.
    EXPECT_EQ(Instantanea(copia.Ruta("")), antes);
    EXPECT_EQ(Instantanea(LaInstalacion().temporales), temporalesAntes);
    EXPECT_FALSE(fs::exists(LaInstalacion().temporales / "~FicPar.ini"));
    EXPECT_TRUE(impresora->Llamadas().empty());
    EXPECT_EQ(progreso.Mostrado(), 0);
    EXPECT_TRUE(Cajas().empty());
}

TEST(Ejecucion, CopiasDeApoyoDeCadaEjecucion) {
    Registros r;
    CopiaDelModulo copia;
    for (const char* referencia : {"PRIMERA", "SEGUNDA"}) {
        Trabajo t;
        t.EscribirDatos(Simple036(r, referencia));
        t.EscribirParametros();
        Ejecucion e;
        Ejecutar(t, e);
        ASSERT_TRUE(e.resultado) << ::testing::PrintToString(e.cajas);
        // The second run's copies replace the first's; only their owner reads them.
        EXPECT_EQ(dpx::test::ReadBytes(copia.Ruta("DPXPAR.TXT")), dpx::test::ReadBytes(t.Parametros()));
        EXPECT_EQ(dpx::test::ReadBytes(copia.Ruta("DPXDAT.TXT")), dpx::test::ReadBytes(t.Datos()));
        EXPECT_EQ(dpx::test::ReadBytes(copia.Ruta("DPXERR.TXT")), dpx::test::ReadBytes(t.Errores()));
        for (const char* nombre :
             {"DPXPAR.TXT", "DPXDAT.TXT", "DPXERR.TXT", "DPXPDF.TXT", "_TMP/DPX_DECLARACION.TXT"})
            EXPECT_EQ(fs::status(copia.Ruta(nombre)).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write)
                << nombre;
    }
    // A run whose loop fails still copies its error file.
    Trabajo t;
    t.EscribirDatos(Cambiar(Simple036(r), "R05", ""));
    t.EscribirParametros();
    Ejecucion e;
    Ejecutar(t, e);
    EXPECT_FALSE(e.resultado);
    EXPECT_EQ(dpx::test::ReadBytes(copia.Ruta("DPXERR.TXT")), dpx::test::ReadBytes(t.Errores()));
}

// The permission bits of what stands at the name, not following a link.
fs::perms Permisos(const std::string& p_strRuta) {
    return fs::symlink_status(p_strRuta).permissions() & fs::perms::all;
}

constexpr fs::perms kSoloPropietario = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms kDeTodos = kSoloPropietario | fs::perms::group_read | fs::perms::others_read;

// The umask of a test, put back when it goes.
class Mascara {
  public:
    explicit Mascara(mode_t p_Mascara) : anterior_(::umask(p_Mascara)) {}
    ~Mascara() { ::umask(anterior_); }

  private:
    mode_t anterior_;
};

TEST(Ejecucion, LosFicherosConDatosSonPrivadosYNoSiguenEnlaces) {
    // Every file of a run that holds taxpayer data is created for its owner
    // alone whatever the umask (the error file too, which the module deletes
    // and creates again), and never through a link: a link planted at its
    // name receives nothing and its target keeps its content and mode.
    Mascara mascara(022);
    Registros r;
    CopiaDelModulo copia;
    dpx::test::TempDir fuera;
    Trabajo t;
    const std::vector<std::string> enCopia = {"_TMP/DPX_DECLARACION.TXT",
                                              "_TMP/DPX_DECLARANTE.TXT",
                                              "_TMP/DPX_OTROS.TXT",
                                              "_TMP/DPX_SOCIO_1.TXT",
                                              "DPXPAR.TXT",
                                              "DPXDAT.TXT",
                                              "DPXERR.TXT",
                                              "DPXPDF.TXT"};
    std::vector<std::string> nombres;
    for (const std::string& n : enCopia) nombres.push_back(copia.Ruta(n));
    nombres.push_back(t.Errores());
    fs::create_directories(copia.Ruta("_TMP"));
    std::vector<std::string> objetivos;
    for (const std::string& nombre : nombres) {
        const std::string objetivo = fuera.file(std::to_string(objetivos.size()) + ".txt");
        dpx::test::WriteBytes(objetivo, "ajeno");
        fs::permissions(objetivo, kDeTodos);
        fs::create_symlink(objetivo, nombre);
        objetivos.push_back(objetivo);
    }
    t.EscribirDatos(Completa036(r, "ENLACES"));
    t.EscribirParametros();
    Ejecucion e;
    Ejecutar(t, e);
    ASSERT_TRUE(e.resultado) << ::testing::PrintToString(e.cajas);
    for (size_t i = 0; i < nombres.size(); ++i) {
        EXPECT_EQ(dpx::test::ReadBytes(objetivos[i]), "ajeno") << nombres[i];
        EXPECT_EQ(Permisos(objetivos[i]), kDeTodos) << nombres[i];
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(nombres[i]))) << nombres[i];
        EXPECT_EQ(Permisos(nombres[i]), kSoloPropietario) << nombres[i];
        EXPECT_NE(dpx::test::ReadBytes(nombres[i]), "") << nombres[i];
    }
    EXPECT_FALSE(Volcado("DECLARANTE").empty());
    EXPECT_FALSE(LeerErrores(t.Errores()).empty());

    // A link at the dumps' folder itself: the folder it points to receives
    // nothing and keeps its mode; the dumps go to a folder of their own.
    fs::remove_all(copia.Ruta("_TMP"));
    dpx::test::TempDir otraCarpeta;
    fs::permissions(otraCarpeta.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    const fs::perms antes = Permisos(otraCarpeta.str());
    fs::create_symlink(otraCarpeta.path(), copia.Ruta("_TMP"));
    Ejecucion otra;
    Ejecutar(t, otra);
    ASSERT_TRUE(otra.resultado) << ::testing::PrintToString(otra.cajas);
    EXPECT_TRUE(fs::is_empty(otraCarpeta.path()));
    EXPECT_EQ(Permisos(otraCarpeta.str()), antes);
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(copia.Ruta("_TMP"))));
    EXPECT_EQ(Permisos(copia.Ruta("_TMP")), fs::perms::owner_all);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copia.Ruta("_TMP/DPX_DECLARANTE.TXT"))));
}

TEST(Ejecucion, UnaRevisionImprimeConMarcaDeAgua) {
    Registros r;
    for (const int revision : {0, 1}) {
        FuncionesBasicas::EstablecerVersionPrograma({1, 0, revision});
        Ejecucion e = Imprimir(Simple036(r));
        FuncionesBasicas::EstablecerVersionPrograma({1, 0, 0});
        const auto marcas = e.impresora->De("BorradorWMF");
        if (revision == 0) {
            EXPECT_TRUE(marcas.empty());
            EXPECT_EQ(e.impresora->De("ImprimirPagina")[0].valores.at("K_7"), "V1.0 2-2002");
        } else {
            ASSERT_EQ(marcas.size(), 1u);
            EXPECT_EQ(rt::HostPath(marcas[0].texto), LaInstalacion().modulo / "_WMF" / "QJMBOR.BMP");
            EXPECT_EQ(e.impresora->De("ImprimirPagina")[0].valores.at("K_7"), "V1.0.1 2-2002");
        }
    }
}

TEST(Ejecucion, FicheroDeDatosEnLaPaginaDeCodigosOem) {
    Registros r;
    for (const char* juego : {" ascii ", "ANSI"}) {
        SCOPED_TRACE(juego);
        Trabajo t;
        t.EscribirDatos(Completa036(r), std::string(juego) == " ascii ");
        t.EscribirParametros({{"TIPO_CARACTERES", juego}});
        // The key of the character set is the one the parameter descriptions name.
        Ejecucion e;
        Ejecutar(t, e);
        ASSERT_TRUE(e.resultado) << ::testing::PrintToString(e.cajas);
        EXPECT_EQ(e.impresora->De("ImprimirPagina")[0].valores.at("K_1002"),
                  "Comunidad Peña Ibáñez y Müller, CB");
        EXPECT_EQ(e.impresora->De("ImprimirPagina")[0].valores.at("K_1004"), "Élite");
    }
}

TEST(Ejecucion, GruposDeLineasYVentanaDeProgreso) {
    Registros r;
    // Blank lines anywhere, and a first R01 that hands over an empty group.
    Lineas lineas = Juntar({{"   "}, Simple036(r, "A"), {"", "     "}, Simple036(r, "B")});
    lineas.insert(lineas.begin() + 3, "    ");
    Ejecucion e = Imprimir(lineas);
    ASSERT_TRUE(e.resultado) << ::testing::PrintToString(e.cajas);
    ASSERT_EQ(Resumen(e.errores), (std::vector<std::string>{"0 094 MEN", "1 098 MEN", "2 098 MEN"}));
    EXPECT_EQ(e.errores[0].referencia, "----------");
    EXPECT_EQ(e.errores[1].referencia, "A");
    EXPECT_EQ(e.progreso.Idioma(), "C");
    EXPECT_EQ(e.progreso.TituloProceso(), "Arneliako Kontseilua");
    EXPECT_EQ(e.progreso.MensajeCancelacion(), "¿Está seguro de que desea cancelar el proceso?");
    EXPECT_EQ(rt::HostPath(e.progreso.IconoAplicacion()), LaInstalacion().modulo / "dpx.ico");
    EXPECT_EQ(e.progreso.Mostrado(), 1);
    EXPECT_EQ(e.progreso.ProcesosGenerales(),
              (std::vector<std::string>{"Declaración nº1", "Declaración nº2"}));
    // Per declaration: checking, conditions, loading, validation, barcode,
    // printing; the error file last.
    const std::vector<std::string> pasos = {
        "Comprobando el formato de los registros ...", "Comprobando las condiciones de los registros ...",
        "Cargando los datos de la declaración ...",    "Validando la declaración ...",
        "Generando el código de barras ...",           "Imprimiendo la declaración ..."};
    std::vector<std::string> esperados = pasos;
    esperados.insert(esperados.end(), pasos.begin(), pasos.end());
    esperados.push_back("Grabando el fichero de errores ...");
    EXPECT_EQ(e.progreso.ProcesosEnCurso(), esperados);
    // Each declaration starts the bar at 0: four steps of 15, the builders'
    // points, the two printing steps of 15; the end of the file adds 50.
    const auto& p = e.progreso.Progresos();
    EXPECT_EQ(std::count(p.begin(), p.end(), rt::Currency()), 3);
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[p.size() - 2], rt::Currency::FromUnits(100));
    EXPECT_EQ(p.back(), rt::Currency::FromUnits(150));
}

TEST(Ejecucion, CancelarTerminaLaDeclaracionEnCursoYNoSigue) {
    Registros r;
    Trabajo t;
    t.EscribirDatos(Juntar({Simple036(r, "A"), Simple036(r, "B")}));
    t.EscribirParametros();
    Ejecucion e;
    // The user answers yes to the cancel question while the first
    // declaration prints.
    e.impresora->alLlamar = [&](const auto& llamada) {
        if (llamada.operacion == "ImprimirPagina") e.progreso.Cancelar();
    };
    Ejecutar(t, e);
    EXPECT_TRUE(e.resultado);
    EXPECT_EQ(Resumen(e.errores), (std::vector<std::string>{"0 094 MEN", "1 111 MEN", "1 099 MEN"}));
    EXPECT_EQ(e.progreso.ProcesosGenerales(), (std::vector<std::string>{"Declaración nº1"}));
    EXPECT_NE(e.progreso.ProcesosEnCurso().back(), "Grabando el fichero de errores ...");
}

// A process of its own that makes one work file as the print module makes
// them, as the program `programa`, tells its name and then ends or, while
// `vivo`, waits until the object goes.
class Hijo {
  public:
    Hijo(const std::string& programa, bool vivo) {
        int nombre[2], espera[2];
        if (::pipe(nombre) != 0 || ::pipe(espera) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(nombre[0]);
            ::close(espera[1]);
            rt::SetAppExeName(programa);
            const std::string creado = gext::clsFicTemporal().strCrear();
            (void)!::write(nombre[1], creado.data(), creado.size());
            ::close(nombre[1]);
            char c;
            if (vivo) (void)!::read(espera[0], &c, 1);
            ::_exit(0);
        }
        ::close(nombre[1]);
        ::close(espera[0]);
        espera_ = espera[1];
        char c;
        while (::read(nombre[0], &c, 1) == 1) fichero_ += c;
        ::close(nombre[0]);
        if (!vivo) Terminar();
    }
    ~Hijo() { Terminar(); }
    Hijo(const Hijo&) = delete;
    Hijo& operator=(const Hijo&) = delete;
    const std::string& fichero() const { return fichero_; }

  private:
    void Terminar() {
        if (espera_ >= 0) ::close(std::exchange(espera_, -1));
        if (pid_ > 0) ::waitpid(std::exchange(pid_, -1), nullptr, 0);
    }
    pid_t pid_ = -1;
    int espera_ = -1;
    std::string fichero_;
};

TEST(Ejecucion, AlEmpezarSeQuitanLosFicherosDeTrabajoDeEjecucionesTerminadas) {
    // What runs killed while printing left (a barcode image holds the
    // taxpayer's records) is removed when the module starts: only this
    // program's files of processes that no longer run.
    Registros r;
    const std::string programa = rt::App().exeName;
    const fs::path temporales = LaInstalacion().temporales;
    const Hijo terminado(programa, false);
    const Hijo enlazado(programa, false);
    const Hijo vivo(programa, true);
    const Hijo otroPrograma("HQ03604", false);
    for (const Hijo* h : {&terminado, &enlazado, &vivo, &otroPrograma}) {
        ASSERT_FALSE(h->fichero().empty());
        ASSERT_TRUE(fs::is_regular_file(h->fichero())) << h->fichero();
        EXPECT_EQ(fs::path(h->fichero()).parent_path(), temporales);
        // Made for its owner alone.
        EXPECT_EQ(fs::status(h->fichero()).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_NE(fs::path(terminado.fichero()).filename(), fs::path(otroPrograma.fichero()).filename());
    // A link at the name of an ended run's file: neither it nor its target
    // is touched.
    dpx::test::TempDir fuera;
    const std::string objetivo = fuera.file("ajeno.txt");
    dpx::test::WriteBytes(objetivo, "ajeno");
    fs::remove(enlazado.fichero());
    fs::create_symlink(objetivo, enlazado.fichero());
    // The copy that the runtime writes beside a work file before it takes
    // the file's place, left by a run killed while it wrote: it goes with
    // the run's files, but not when the run still runs or is another
    // program's.
    const auto enEscritura = [](const Hijo& h) {
        const std::string nombre = fs::path(h.fichero()).filename().string();
        const std::string copia = (fs::path(h.fichero()).parent_path() /
                                   ("." + nombre + nombre.substr(nombre.rfind(".~DPX")) + ".tmp"))
                                      .string();
        dpx::test::WriteBytes(copia, "registros");
        return copia;
    };
    const std::string copiaTerminado = enEscritura(terminado);
    const std::string copiaVivo = enEscritura(vivo);
    const std::string copiaOtroPrograma = enEscritura(otroPrograma);
    // A temporary file of the older form, such as the main program's print
    // data file, and one of this process.
    std::string antiguo;
    ASSERT_NE(win::GetTempFileName(temporales.string(), "DPX", 0, antiguo), 0u);
    const std::string propio = gext::clsFicTemporal().strCrear();
    ASSERT_FALSE(propio.empty());

    Trabajo t;
    t.EscribirDatos(Simple036(r));
    t.EscribirParametros();
    Ejecucion e;
    Ejecutar(t, e);
    ASSERT_TRUE(e.resultado) << ::testing::PrintToString(e.cajas);

    for (const std::string& va : {terminado.fichero(), copiaTerminado})
        EXPECT_FALSE(fs::exists(fs::symlink_status(va))) << va;
    const std::vector<std::string> quedan = {
        vivo.fichero(), otroPrograma.fichero(), copiaVivo, copiaOtroPrograma, antiguo, propio};
    for (const std::string& queda : quedan)
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(queda))) << queda;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(enlazado.fichero())));
    EXPECT_EQ(dpx::test::ReadBytes(objetivo), "ajeno");
    for (const std::string& f : quedan) fs::remove(f);
    fs::remove(enlazado.fichero());
}

}  // namespace
}  // namespace qjmtest
