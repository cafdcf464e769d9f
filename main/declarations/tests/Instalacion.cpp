/*
 * Builds one installation for the whole test program, gives each test a fresh declarations
 * database, and turns fixture text into collections that are stored through the hq classes. The
 * first SetUp creates the installation and loads the global managers; later ones reuse both and
 * only connect the write manager to a new copy of the clean database. Fixtures must be loaded
 * after that, since new instances come from the global object manager. Query helpers open the
 * database file on their own, apart from the write manager's connection.
 */
#include "Instalacion.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gesmen/clsGestorMensajes.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval/clsGestorValidar037.h"
#include "gesval_testing/Declaracion.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN_registros.h"
#include "hq/VarGlobal.h"
#include "hq/clsAnexos.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "hq/clsRepresentante.h"
#include "installer.h"
#include "rt/app.h"
#include "rt/currency.h"
#include "rt/files.h"
#include "rt/strings.h"

namespace fs = std::filesystem;
namespace G = hq::VarGlobal;

namespace prueba {

std::string Cajas() {
    return dpx::test::BoxesText();
}

// A row with the fields 1 and A becomes "1|A", a row with one field has no bar, and a query
// without rows gives an empty vector.
std::vector<std::string> Filas(const std::string& p_strFichero, const std::string& sql) {
    std::vector<std::string> filas;
    auto bd = db::OpenDatabase(p_strFichero, false, true);
    auto rs = bd->OpenRecordset(sql);
    while (!rs->Eof()) {
        std::string fila;
        for (int i = 0; i < rs->Fields().Count(); ++i) fila += (i ? "|" : "") + rs->Fields()[i].Text();
        filas.push_back(fila);
        rs->MoveNext();
    }
    bd->Close();
    return filas;
}

namespace {

// The installation, built once: the databases and files of the data set,
// the stand-in print module, and the managers of the main program.
struct Mundo {
    // Must stay the first member: members are initialised in order of declaration, and programa is
    // built from its path.
    dpx::test::TempDir raiz;
    fs::path programa = raiz.path() / "Archivos de Programa";
    fs::path declaracionesLimpia;

    // The order matters: installing creates the files that the next steps copy and search, the
    // clean copy is taken before any test can write, and the application path is set before the
    // managers load, because the format file is found through it.
    Mundo() {
        fs::create_directories(programa);
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", programa.string());
        declaracionesLimpia = raiz.path() / "HQ036W04_limpia.MDB";
        fs::copy_file(programa / "HQ036W04.MDB", declaracionesLimpia);
        InstalarModulo();
        rt::SetAppPath(programa.string());
        CargarGestores();
    }

    // The module's folder is spelled as the installation spells it; the
    // stand-in learns it from its setting.
    void InstalarModulo() {
        fs::path modimp;
        // Compared in upper case, so a folder spelled "Modimp" is found and its real spelling goes
        // into the path.
        for (const auto& e : fs::directory_iterator(programa))
            if (rt::UCase(e.path().filename().string()) == "MODIMP") modimp = e.path();
        const fs::path modulo = modimp / "QJM03604";
        std::ofstream guion(modulo);
        // The script finds its own folder when it runs, through $0. exec replaces the shell, so
        // the caller gets the module's own exit status, and "$@" keeps arguments with blanks
        // whole.
        guion << "#!/bin/sh\n"
              << "DPX_PRUEBA_MODULO_CARPETA=\"$(dirname \"$0\")\" exec '" << MODULO_PRUEBA << "' \"$@\"\n";
        guion.close();
        // Without the execute permission the script could not be started as a program.
        fs::permissions(modulo, fs::perms::owner_all);
    }

    // Kept as a void method of its own because ASSERT_TRUE returns from the function it stands in,
    // which a constructor does not allow. The read database comes first, since the other managers
    // load from it, and the object manager precedes the two validators, which receive it.
    void CargarGestores() {
        const std::string referencia = (programa / "HQ036R04.MDB").string();
        G::objBDLectura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(G::objBDLectura->booConectar(referencia, false, true)) << Cajas();
        G::objGestorObjetos = std::make_shared<gobj::clsgestorObjetos>();
        ASSERT_TRUE(G::objGestorObjetos->booCargarGestorObjetos(*G::objBDLectura)) << Cajas();
        G::objGestorConexSQL = std::make_shared<gescon::clsGestorConexSQL>();
        ASSERT_TRUE(G::objGestorConexSQL->booCargarConexiones(*G::objBDLectura)) << Cajas();
        G::objGestorMensajes = std::make_shared<gesmen::clsGestorMensajes>();
        ASSERT_TRUE(G::objGestorMensajes->booInicializar(referencia, "CON", "CON").ToBool()) << Cajas();
        G::objProcesadorFicheros = std::make_shared<gfic::clsProcesadorFicheros>();
        ASSERT_TRUE(
            G::objProcesadorFicheros->booFormatos_Cargar(rt::App().path + "\\MODIMP\\_prn\\F_ENT.TXT"))
            << Cajas();
        G::objGestorValidar036 = std::make_shared<gesval::clsGestorValidar036>();
        ASSERT_TRUE(G::objGestorValidar036->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION",
                                                           "REPRESENTANTE"));
        G::objGestorValidar036->colTablas(rt::Collection::New());
        G::objGestorValidar037 = std::make_shared<gesval::clsGestorValidar037>();
        ASSERT_TRUE(G::objGestorValidar037->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION"));
        G::objGestorValidar037->colTablas(rt::Collection::New());
        // Read once and handed to both validators.
        rt::CollectionPtr epigrafes = rt::Collection::New();
        ASSERT_TRUE(G::objBDLectura->booRecuperarDatosSQL("SELECT * FROM [LISTA_EPIGRAFES] ORDER BY [CODIGO]",
                                                          epigrafes));
        ASSERT_TRUE(G::objGestorValidar036->booAlmacenarEpigrafes(epigrafes)) << Cajas();
        ASSERT_TRUE(G::objGestorValidar037->booAlmacenarEpigrafes(epigrafes)) << Cajas();
        G::colListas = rt::Collection::New();
        // Each tuple gives the list's name, its table and the numeric flag; only ERRORES passes
        // true.
        for (const auto& [nombre, tabla, numerico] : {std::tuple{"ERRORES", "LISTA_ERRORES", true},
                                                      std::tuple{"PROVINCIAS", "LISTA_PROVINCIAS", false},
                                                      std::tuple{"PAISES", "LISTA_PAISES", false}})
            ASSERT_TRUE(G::objBDLectura
                            ->booAgregarLista(nombre, "CODIGO", numerico, "TXT_CAS", "TXT_EUS", "CODIGO",
                                              tabla, G::colListas)
                            .ToBool())
                << Cajas();
        // Created without a connection: SetUp connects it for each test and TearDown closes it
        // again.
        G::objBDEscritura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
    }
};

Mundo& ElMundo() {
    // Built on the first call, which happens inside a running test, so the assertions made while
    // loading have a test to report to.
    static Mundo mundo;
    return mundo;
}

// One pass from left to right, so an escaped backslash followed by n gives a backslash and a plain
// n, not a line break. An unknown escape loses its backslash, and a lone backslash at the end of
// the text is kept.
std::string Desescapar(const std::string& texto) {
    std::string r;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\\' || i + 1 == texto.size()) {
            r += texto[i];
            continue;
        }
        const char c = texto[++i];
        r += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return r;
}

}  // namespace

rt::CollectionPtr Declaracion::DatosAnexo(const std::string& objeto,
                                          const rt::CollectionPtr& registro) const {
    rt::CollectionPtr d = rt::Collection::New();
    d->Add(registro, objeto);
    d->Add(De("DECLARACION"), "DECLARACION");
    d->Add(De("DECLARANTE"), "DECLARANTE");
    return d;
}

rt::CollectionPtr Nueva(const std::string& objeto) {
    return gesval::testing::Nueva(*G::objGestorObjetos, objeto);
}

void Fijar(const rt::CollectionPtr& instancia, const std::string& objeto, const std::string& propiedad,
           const std::string& valor) {
    gesval::testing::Fijar(*G::objGestorObjetos, instancia, objeto, propiedad, valor);
}

std::vector<std::string> Valores(const rt::CollectionPtr& instancia, const std::string& objeto) {
    std::vector<std::string> valores;
    rt::CollectionPtr propiedades = rt::Collection::New();
    G::objGestorObjetos->ObtenerListaPropiedades(objeto, propiedades);
    for (const rt::Variant& p : *propiedades) {
        const rt::Variant& v = instancia->Item(rt::CStr(p));
        // Currency values are written with their own ToString, the others with CStr.
        valores.push_back(rt::CStr(p) + "=" +
                          (v.Type() == rt::VarType::Currency ? v.Cur().ToString() : rt::CStr(v)));
    }
    return valores;
}

// A section line starts a new instance, and the property lines after it apply to that one. Two
// [SOCIO] sections therefore give two records under "SOCIO", in fixture order.
Declaracion CargarDeclaracion(const std::string& fichero) {
    Declaracion d;
    rt::CollectionPtr actual;
    std::string objeto;
    for (const std::string& linea : rt::ReadAllLines(dpx::test::DataPath(fichero), rt::CodePage::Utf8)) {
        if (linea.empty() || linea[0] == '#') continue;
        if (linea[0] == '[') {
            // For "[SOCIO]" the closing bracket is at index 6, so five characters are taken from
            // index 1.
            objeto = linea.substr(1, linea.find(']') - 1);
            actual = Nueva(objeto);
            if (objeto == "DECLARANTE" || objeto == "DECLARACION" || objeto == "REPRESENTANTE")
                d.datos->Add(actual, objeto);
            else
                d.anexos[objeto].push_back(actual);
            continue;
        }
        const size_t igual = linea.find('=');
        // EXPECT_NE, because the ASSERT forms need a void function. The line is reported and
        // skipped, and so are properties before the first section, while actual is still null.
        EXPECT_NE(igual, std::string::npos) << linea;
        if (igual == std::string::npos || !actual) continue;
        // Split at the first equals sign, so a value may contain others: "A=b=c" sets A to "b=c".
        Fijar(actual, objeto, linea.substr(0, igual), Desescapar(linea.substr(igual + 1)));
    }
    return d;
}

// Whether the person of the record's NIF is new, asked as the person
// screens ask it when the NIF is typed.
static bool booPersonaNueva(const rt::CollectionPtr& registro, const std::string& objeto,
                            bool (*busqueda)(std::string&, rt::CollectionPtr)) {
    // ENTIDAD keeps its NIF under another property name. The text goes into a local because the
    // search takes it by non-const reference, and only the search's result is used here.
    std::string nif = rt::CStr(registro->Item(objeto == "ENTIDAD" ? "ENT_NIF" : "NIF"));
    return !busqueda(nif, nullptr);
}

// The declarant goes first because storing the representative updates the declarant's row and
// fails if it is not there. The first failed assertion ends the function, leaving the remaining
// records unstored.
void Grabar(const Declaracion& d, bool p_booDeclarante) {
    namespace M = hq::HQ036_MAIN;
    const std::string idioma = "C";
    // A pointer of its own, since the classes take a non-const reference and d is const.
    rt::CollectionPtr datos = d.datos;
    if (p_booDeclarante) {
        const bool nuevo =
            booPersonaNueva(d.De("DECLARANTE"), "DECLARANTE", &M::booRecuperarPersonaDeclarante);
        ASSERT_TRUE(hq::clsDeclarante().booMEM_BAS(datos, true, nuevo, idioma)) << Cajas();
    }
    ASSERT_TRUE(hq::clsDeclaracion().booMEM_BAS(datos, true, idioma)) << Cajas();
    if (p_booDeclarante && d.Tiene("REPRESENTANTE")) {
        // Asked only now, after the declarant's store, so the answer can take account of the
        // person rows written so far.
        const bool nuevo =
            booPersonaNueva(d.De("REPRESENTANTE"), "REPRESENTANTE", &M::booRecuperarPersonaRepresentante);
        ASSERT_TRUE(hq::clsRepresentante().booMEM_BAS(datos, true, nuevo, idioma)) << Cajas();
    }
    // The map runs by object name, ACTIVIDAD before SOCIO, whatever the order of the fixture's
    // sections; records of one name keep theirs.
    for (const auto& [objeto, registros] : d.anexos) {
        for (const rt::CollectionPtr& registro : registros) {
            rt::CollectionPtr anexo = d.DatosAnexo(objeto, registro);
            // Stays false for an object name that none of the branches below handles, so such a
            // section fails the test with its name in the message.
            bool grabado = false;
            if (objeto == "SOCIO")
                grabado = hq::clsSocio().booMEM_BAS(
                    anexo, true, booPersonaNueva(registro, objeto, &M::booRecuperarPersonaSocio), idioma);
            if (objeto == "PARTICIPE")
                grabado = hq::clsParticipe().booMEM_BAS(
                    anexo, true, booPersonaNueva(registro, objeto, &M::booRecuperarPersonaParticipe), idioma);
            if (objeto == "ACTIVIDAD") grabado = hq::clsActividadFuera().booMEM_BAS(anexo, true, idioma);
            if (objeto == "ENTIDAD")
                grabado = hq::clsEntidad().booMEM_BAS(
                    anexo, true, booPersonaNueva(registro, objeto, &M::booRecuperarPersonaEntidad), idioma);
            ASSERT_TRUE(grabado) << objeto << "\n" << Cajas();
        }
    }
}

// ---- The environment of each test ---------------------------------------------------

void Entorno::SetUp() {
    Mundo& mundo = ElMundo();
    // A fatal failure while loading the managers only leaves that function; this check ends the
    // set-up before it uses them.
    ASSERT_FALSE(HasFatalFailure());
    rt::SetAppPath(mundo.programa.string());
    strBD = carpeta.file("HQ036W04.MDB");
    // The copy must be in place before the write manager connects, and it gives the test a
    // database without the rows of earlier tests.
    fs::copy_file(mundo.declaracionesLimpia, strBD, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(G::objBDEscritura->booConectar(strBD, false, false)) << Cajas();
    // The blanks in the name make the tests run with a temporary path that needs quoting.
    strTemporal = carpeta.file("Temporal con blancos");
    fs::create_directories(strTemporal);
    ::setenv("DPX_TEMP", strTemporal.c_str(), 1);
    // Comes last, so Cajas() shows only the boxes of the test itself.
    dpx::test::Boxes()->Clear();
}

void Entorno::TearDown() {
    // Closed here because carpeta, which holds the file, is destroyed after TearDown.
    G::objBDEscritura->CerrarBD();
    ::unsetenv("DPX_TEMP");
}

std::string Entorno::Programa() {
    return ElMundo().programa.string();
}

std::vector<std::string> Entorno::Filas(const std::string& sql) const {
    return prueba::Filas(strBD, sql);
}

int Entorno::Contar(const std::string& tabla) const {
    // COUNT gives one row with one field, so its text is the bare number. The brackets allow table
    // names with blanks.
    return std::stoi(Filas("SELECT COUNT(*) FROM [" + tabla + "]").at(0));
}

void Entorno::Ejecutar(const std::string& sql) const {
    auto bd = db::OpenDatabase(strBD);
    // With dbFailOnError a failing statement raises an error, so a test does not carry on with
    // data it failed to prepare.
    bd->Execute(sql, db::dbFailOnError);
    bd->Close();
}

std::vector<std::string> Entorno::Temporales() const {
    std::vector<std::string> nombres;
    // The directory gives no fixed order, so a test expecting several files must not rely on their
    // positions.
    for (const auto& e : fs::directory_iterator(strTemporal)) nombres.push_back(e.path().filename().string());
    return nombres;
}

}  // namespace prueba
