#include "Escenario.h"

#include <stdlib.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "Instalacion.h"
#include "common/FuncConversionYColecciones.h"
#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gesmen/clsGestorMensajes.h"
#include "gespan/clsGestorPantallas.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval/clsGestorValidar037.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/VarGlobal.h"
#include "hq/VentanasImpresion.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "installer.h"
#include "rt/app.h"
#include "rt/files.h"
#include "rt/strings.h"

namespace fs = std::filesystem;
namespace G = hq::VarGlobal;

namespace escenario {

namespace {

// The installation and the managers, made once for the test program.
struct Mundo {
    dpx::test::TempDir raiz;
    fs::path programa = raiz.path() / "Programa";
    fs::path declaracionesLimpia = raiz.path() / "HQ036W04_limpia.MDB";
    bool cargado = false;

    Mundo() {
        fs::create_directories(programa);
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", programa.string());
        install::InstallPrograms(std::string(DPX_BINARY_DIR) + "/bin", programa.string());
        fs::copy_file(programa / "HQ036W04.MDB", declaracionesLimpia);
        rt::SetAppPath(programa.string());
        cargado = CargarGestores();
    }

    static std::string En(const std::string& relativa) { return rt::App().path + "\\" + relativa; }

    static bool CargarGestores() {
        const std::string referencia = En("HQ036R04.MDB");
        G::objBDLectura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        if (!G::objBDLectura->booConectar(referencia, false, true)) return false;
        G::objGestorMensajes = std::make_shared<gesmen::clsGestorMensajes>();
        if (!G::objGestorMensajes->booInicializar(referencia, "CON", "CON").ToBool()) return false;
        G::objGestorPantallas = std::make_shared<gespan::clsGestorPantallas>();
        if (!G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura)) return false;
        G::objGestorObjetos = std::make_shared<gobj::clsgestorObjetos>();
        if (!G::objGestorObjetos->booCargarGestorObjetos(*G::objBDLectura)) return false;
        G::objProcesadorFicheros = std::make_shared<gfic::clsProcesadorFicheros>();
        if (!G::objProcesadorFicheros->booFormatos_Cargar(En("MODIMP\\_prn\\F_ENT.TXT"))) return false;
        G::objGestorValidar036 = std::make_shared<gesval::clsGestorValidar036>();
        G::objGestorValidar037 = std::make_shared<gesval::clsGestorValidar037>();
        if (!G::objGestorValidar036->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION",
                                                     "REPRESENTANTE") ||
            !G::objGestorValidar037->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION"))
            return false;
        G::objGestorConexSQL = std::make_shared<gescon::clsGestorConexSQL>();
        if (!G::objGestorConexSQL->booCargarConexiones(*G::objBDLectura)) return false;

        G::colListas = rt::Collection::New();
        const struct {
            const char* clave;
            const char* tabla;
            bool numerico;
            const char* orden;
        } listas[] = {{"SIGLAS", "LISTA_SIGLAS", false, "CODIGO"},     {"PROVINCIAS", "LISTA_PROVINCIAS", true, "CODIGO"},
                      {"MESES", "LISTA_MESES", false, "CODIGO"},       {"PAISES", "LISTA_PAISES", true, "TXT_CAS"},
                      {"EPIGRAFES", "EPIGRAFES", true, "CODIGO"},      {"ERRORES", "LISTA_ERRORES", false, "CODIGO"}};
        for (const auto& l : listas)
            if (!G::objBDLectura
                     ->booAgregarLista(l.clave, "CODIGO", l.numerico, "TXT_CAS", "TXT_EUS", l.orden, l.tabla,
                                       G::colListas)
                     .ToBool())
                return false;

        G::objGestorValidar036->colTablas(rt::Collection::New());
        G::objGestorValidar037->colTablas(rt::Collection::New());
        const struct {
            const char* fichero;
            const char* clave;
            const rt::CollectionPtr& tablas;
        } tablas[] = {{"_TAB\\INC_036.TAB", "KTI_036", G::objGestorValidar036->colTablas()},
                      {"_TAB\\INC_037.TAB", "KTI_037", G::objGestorValidar037->colTablas()},
                      {"_TAB\\OBL_036.TAB", "KTO_036", G::objGestorValidar036->colTablas()},
                      {"_TAB\\OBL_037.TAB", "KTO_037", G::objGestorValidar037->colTablas()},
                      {"_TAB\\PAN_036.TAB", "KTP_036", G::objGestorValidar036->colTablas()}};
        for (const auto& t : tablas)
            if (!FuncConversionYColecciones::booAgregarTablaRelaciones(En(t.fichero), t.clave, t.tablas))
                return false;
        rt::CollectionPtr epigrafes = rt::Collection::New();
        if (!G::objBDLectura->booRecuperarDatosSQL("SELECT * FROM [LISTA_EPIGRAFES] ORDER BY [CODIGO]", epigrafes) ||
            !G::objGestorValidar036->booAlmacenarEpigrafes(epigrafes) ||
            !G::objGestorValidar037->booAlmacenarEpigrafes(epigrafes))
            return false;
        // The summary is opened by the declaration list with these tables.
        if (!G::objGestorValidar036->booEstablecerTablas("KTI_036", "KTO_036")) return false;
        G::objBDEscritura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        return true;
    }
};

Mundo& ElMundo() {
    static Mundo mundo;
    return mundo;
}

class Dialogo : public hq::DialogoOpcionesImpresion {
  public:
    explicit Dialogo(Impresion& i) : i_(i) {}
    void strIdioma(const std::string& idioma) override { i_.idioma = idioma; }
    void booCalidad(bool) override {}
    void MostrarModal() override { ++i_.dialogos; }
    bool booAceptarPulsado() const override { return i_.aceptar; }
    std::string strValorParametro(const std::string& p) override { return i_.parametros.at(p); }

  private:
    Impresion& i_;
};

class Visor : public hq::VisorFichero {
  public:
    explicit Visor(Impresion& i) : i_(i) {}
    void strFichero(const std::string& fichero) override { fichero_ = fichero; }
    void EstiloTexto() override {}
    void MostrarModal() override {
        ++i_.visores;
        i_.textoVisor = rt::ReadAllText(fichero_);
    }

  private:
    Impresion& i_;
    std::string fichero_;
};

}  // namespace

void Entorno::SetUp() {
    Mundo& mundo = ElMundo();
    ASSERT_TRUE(mundo.cargado) << Cajas();
    rt::SetAppPath(mundo.programa.string());
    strBD = carpeta.file("HQ036W04.MDB");
    fs::copy_file(mundo.declaracionesLimpia, strBD, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(G::objBDEscritura->booConectar(strBD, false, false)) << Cajas();
    const std::string temporal = carpeta.file("temporal");
    fs::create_directories(temporal);
    ::setenv("DPX_TEMP", temporal.c_str(), 1);
    strImpresos = carpeta.file("pdf");
    fs::create_directories(strImpresos);
    ::setenv("DPX_PDF_DIR", strImpresos.c_str(), 1);
    ::setenv("DPX_CONSOLA", "1", 1);
    hq::VentanasImpresion::EstablecerDialogo([this] { return std::make_unique<Dialogo>(impresion); });
    hq::VentanasImpresion::EstablecerVisor([this] { return std::make_unique<Visor>(impresion); });
    dpx::test::Boxes()->Clear();
}

void Entorno::TearDown() {
    hq::VentanasImpresion::EstablecerDialogo({});
    hq::VentanasImpresion::EstablecerVisor({});
    G::objBDEscritura->CerrarBD();
    for (const char* ajuste : {"DPX_TEMP", "DPX_PDF_DIR", "DPX_CONSOLA"}) ::unsetenv(ajuste);
}

std::string Entorno::Programa() {
    return ElMundo().programa.string();
}

std::vector<std::string> Entorno::Filas(const std::string& sql) const {
    std::vector<std::string> filas;
    auto bd = db::OpenDatabase(strBD, false, true);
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

std::string Entorno::Fila(const std::string& sql) const {
    const std::vector<std::string> filas = Filas(sql);
    EXPECT_EQ(filas.size(), 1u) << sql;
    return filas.empty() ? std::string() : filas.front();
}

int Entorno::Contar(const std::string& tabla) const {
    return std::stoi(Fila("SELECT COUNT(*) FROM [" + tabla + "]"));
}

void Entorno::Ejecutar(const std::string& sql) const {
    auto bd = db::OpenDatabase(strBD);
    bd->Execute(sql, db::dbFailOnError);
    bd->Close();
}

void Entorno::SoloLectura() {
    G::objBDEscritura->CerrarBD();
    ASSERT_TRUE(G::objBDEscritura->booConectar(strBD, false, true)) << Cajas();
}

std::vector<std::string> Entorno::Impresos() const {
    std::vector<std::string> ficheros;
    for (const auto& e : fs::directory_iterator(strImpresos))
        if (e.path().extension() == ".pdf") ficheros.push_back(e.path().string());
    std::sort(ficheros.begin(), ficheros.end());
    return ficheros;
}

int Entorno::DocumentosImpresos() const {
    return static_cast<int>(Impresos().size());
}

std::string Entorno::TextoImpreso() const {
    std::string texto;
    for (const std::string& pdf : Impresos()) {
        const std::string salida = pdf + ".txt";
        const std::string orden = "pdftotext -layout '" + pdf + "' '" + salida + "'";
        EXPECT_EQ(std::system(orden.c_str()), 0) << orden;
        texto += rt::ReadAllText(salida, rt::CodePage::Utf8);
    }
    return texto;
}

std::string Cajas() {
    std::string texto;
    for (const auto& b : dpx::test::Boxes()->Boxes()) texto += "[" + b.title + "] " + b.prompt + "\n";
    return texto;
}

rt::CollectionPtr NuevaDeclaracion(const std::map<std::string, std::string>& p_Valores) {
    prueba::Declaracion d;
    d.datos->Add(prueba::Nueva("DECLARANTE"), "DECLARANTE");
    d.datos->Add(prueba::Nueva("DECLARACION"), "DECLARACION");
    const std::map<std::string, std::string> comunes = {
        {"DECLARANTE.NIF", "12345678Z"},     {"DECLARANTE.NOM", "GARCIA LOPEZ ANA"},
        {"DECLARANTE.SIG", "CL"},            {"DECLARANTE.VIA", "MAYOR"},
        {"DECLARANTE.NUM", "1"},             {"DECLARANTE.PRO", "ARNELIA"},
        {"DECLARANTE.MUN", "ARNELIA"},       {"DECLARANTE.CPO", "01001"},
        {"DECLARANTE.TEL", "945000000"},     {"DECLARANTE.RES_ESP", "S"},
        {"DECLARACION.NOMBRE_DECLARACION", "ALTA 2004"},
        {"DECLARACION.FECHA", "15/03/2004"}, {"DECLARACION.HORA", "10:30:00"}};
    for (const auto* valores : {&comunes, &p_Valores})
        for (const auto& [clave, valor] : *valores) {
            const std::string objeto = clave.substr(0, clave.find('.'));
            prueba::Fijar(d.De(objeto), objeto, clave.substr(clave.find('.') + 1), valor);
        }
    prueba::Grabar(d);
    return CargarDeclaracion(Valor(d.datos, "DECLARANTE", "NIF"),
                             Valor(d.datos, "DECLARACION", "NOMBRE_DECLARACION"));
}

rt::CollectionPtr CargarDeclaracion(const std::string& p_strNif, const std::string& p_strNombre) {
    rt::CollectionPtr declarante = rt::Collection::New();
    EXPECT_TRUE(hq::clsDeclarante().booBAS_MEM(declarante, p_strNif)) << Cajas();
    rt::CollectionPtr datos = rt::Collection::New();
    EXPECT_TRUE(hq::clsDeclaracion().booBAS_MEM(datos, declarante, p_strNombre)) << Cajas();
    return datos;
}

std::string Valor(const rt::CollectionPtr& p_Datos, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad) {
    const rt::Variant& v = p_Datos->Col(p_strObjeto)->Item(p_strPropiedad);
    return v.Type() == rt::VarType::Currency ? v.Cur().ToString() : rt::CStr(v);
}

void Fijar(const rt::CollectionPtr& p_Datos, const std::string& p_strObjeto, const std::string& p_strPropiedad,
           const std::string& p_strValor) {
    prueba::Fijar(p_Datos->Col(p_strObjeto), p_strObjeto, p_strPropiedad, p_strValor);
}

}  // namespace escenario
