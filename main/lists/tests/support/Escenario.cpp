/*
 * Builds one installation for the whole test program on first use and gives each test its own copy
 * of the clean declarations database. SetUp connects the global write connection to that copy,
 * points the print and temporary folders into the test's folder and installs scripted print
 * windows that write into the fixture's record; TearDown takes these hooks out again. The free
 * functions build on that connection: they store and reload declarations, show screens and act on
 * their controls through the scenario driver.
 */
#include "Escenario.h"

#include <stdlib.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "Capturas.h"
#include "FormularioDatos.h"
#include "Instalacion.h"
#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "hq/VarGlobal.h"
#include "hq/VentanasImpresion.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "installer.h"
#include "rt/app.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "ui/app.h"
#include "ui/qt/usercontrol.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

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
        // The clean copy is taken before the managers load, so it holds the database as it was
        // installed.
        fs::copy_file(programa / "HQ036W04.MDB", declaracionesLimpia);
        rt::SetAppPath(programa.string());
        // The result is kept because a gtest ASSERT cannot be used in a constructor; each SetUp
        // checks it.
        cargado = hq::Capturas::booCargarGestores();
    }

};

Mundo& ElMundo() {
    // Made on the first call, from SetUp or Programa, and kept until the program ends.
    static Mundo mundo;
    return mundo;
}

// The factory makes a new one at every call, so answers and counts live in the test's Impresion,
// which must outlive it.
class Dialogo : public hq::DialogoOpcionesImpresion {
  public:
    explicit Dialogo(Impresion& i) : i_(i) {}
    void strIdioma(const std::string& idioma) override { i_.idioma = idioma; }
    void booCalidad(bool) override {}
    void MostrarModal() override { ++i_.dialogos; }
    bool booAceptarPulsado() const override { return i_.aceptar; }
    // A parameter missing from the map throws std::out_of_range instead of passing as an empty
    // text.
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
    // Set again for each test, since the world's constructor runs only once and a test may have
    // moved the path.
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
    // Both factories capture this fixture, so TearDown has to remove them before it is destroyed.
    hq::VentanasImpresion::EstablecerDialogo([this] { return std::make_unique<Dialogo>(impresion); });
    hq::VentanasImpresion::EstablecerVisor([this] { return std::make_unique<Visor>(impresion); });
    principal = std::make_unique<hq::Capturas::MdiSinVentana>();
    principal->alAbrirDeclaraciones = [this](rt::CollectionPtr& declarante, rt::CollectionPtr& declaracion) {
        listasDeclaraciones.push_back(rt::CStr(declarante->Item("NIF")) + "|" +
                                      rt::CStr(declaracion->Item("NOMBRE_DECLARACION")));
    };
    hq::EstablecerMdi(principal.get());
    // Comes last so that boxes shown during the set-up do not count as the test's own.
    dpx::test::Boxes()->Clear();
}

void Entorno::TearDown() {
    // A summary still open forgets the section marks of its declaration as
    // it closes, so that the next test starts without them.
    for (ui::Form* f : ui::Forms())
        if (f->Name() == "F_RES_036") f->Unload();
    // The global pointer is cleared before the window it points to is destroyed.
    hq::EstablecerMdi(nullptr);
    principal.reset();
    hq::VentanasImpresion::EstablecerDialogo({});
    hq::VentanasImpresion::EstablecerVisor({});
    G::objBDEscritura->CerrarBD();
    for (const char* ajuste : {"DPX_TEMP", "DPX_PDF_DIR", "DPX_CONSOLA"}) ::unsetenv(ajuste);
}

std::string Entorno::Programa() {
    return ElMundo().programa.string();
}

std::string Entorno::Fila(const std::string& sql) const {
    const std::vector<std::string> filas = Filas(sql);
    // EXPECT rather than ASSERT, because ASSERT needs a void function. With no row the result is
    // empty and with several it is the first; either way the test is marked as failed.
    EXPECT_EQ(filas.size(), 1u) << sql;
    return filas.empty() ? std::string() : filas.front();
}

void Entorno::SoloLectura() {
    G::objBDEscritura->CerrarBD();
    ASSERT_TRUE(G::objBDEscritura->booConectar(strBD, false, true)) << Cajas();
}

std::vector<std::string> Entorno::Impresos() const {
    std::vector<std::string> ficheros;
    // Only the .pdf extension counts: TextoImpreso leaves a.pdf.txt beside a.pdf, which would
    // otherwise be taken for a second document.
    for (const auto& e : fs::directory_iterator(strImpresos))
        if (e.path().extension() == ".pdf") ficheros.push_back(e.path().string());
    // Directory iteration has no defined order, so the sort fixes the order in which TextoImpreso
    // joins the texts. Paths compare as text: a10.pdf comes before a2.pdf.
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

std::map<std::string, std::string> Con(std::map<std::string, std::string> p_Base,
                                       const std::map<std::string, std::string>& p_Cambios) {
    for (const auto& [clave, valor] : p_Cambios) p_Base[clave] = valor;
    return p_Base;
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
    // Defaults first, the caller's values second, so that a key in both ends with the caller's
    // value.
    for (const auto* valores : {&comunes, &p_Valores})
        for (const auto& [clave, valor] : *valores) {
            // DECLARANTE.NIF has its point at position 10: the object is the first 10 characters
            // and the property starts at 11. Only the first point splits.
            const std::string objeto = clave.substr(0, clave.find('.'));
            // A representative is stored with the declarant when a value of
            // it is given.
            if (!d.Tiene(objeto)) d.datos->Add(prueba::Nueva(objeto), objeto);
            prueba::Fijar(d.De(objeto), objeto, clave.substr(clave.find('.') + 1), valor);
        }
    prueba::Grabar(d);
    // The keys are read back from the instances because p_Valores may have replaced the default
    // NIF or name.
    return CargarDeclaracion(Valor(d.datos, "DECLARANTE", "NIF"),
                             Valor(d.datos, "DECLARACION", "NOMBRE_DECLARACION"));
}

rt::CollectionPtr CargarDeclaracion(const std::string& p_strNif, const std::string& p_strNombre) {
    rt::CollectionPtr declarante = rt::Collection::New();
    // The declarant is loaded first because the declaration's load takes it. A failed load marks
    // the test as failed, but the collection is still returned.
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

rt::CollectionPtr MostrarPantalla(const std::string& p_strNombre, const rt::CollectionPtr& p_Datos,
                                  const std::function<void(ui::qt::Form&)>& p_Guion,
                                  const std::string& p_strIdioma) {
    ui::FormRef pantalla = ui::CreateForm(p_strNombre);
    // The script is registered before the screen is shown, because Mostrar returns only once the
    // modal screen has closed.
    ui::test::D().ExpectModal(p_strNombre, p_Guion);
    // Only these two instances are handed over; others in p_Datos, such as a representative, are
    // not passed to the screen here.
    return hq::FormularioDatos::Mostrar(
        *pantalla, {{"DECLARANTE", p_Datos->Col("DECLARANTE")}, {"DECLARACION", p_Datos->Col("DECLARACION")}},
        p_strIdioma);
}

ui::qt::Control& CasillaSiNo(ui::qt::Form& p_Form, int p_intIndice, int p_intCasilla) {
    auto* control = dynamic_cast<ui::qt::UserControl*>(ui::test::D().Find(p_Form, "ctlSino", p_intIndice).Widget());
    if (!control) ui::test::D().Fail("ctlSino(" + std::to_string(p_intIndice) + ") is no yes/no control");
    return control->Constituent("chk", p_intCasilla);
}

void Contestar(ui::qt::Form& p_Form, int p_intIndice, const std::string& p_strRespuesta) {
    auto& d = ui::test::D();
    const std::string actual = Leer(p_Form, "ctlSino", p_intIndice, "Text").ToStr();
    // Clicking the box that is already ticked would clear the answer.
    if (actual == p_strRespuesta) return;
    // Going from S to N takes two clicks, box 0 to clear the yes and box 1 to tick the no. From S
    // to _ only the first is made, from _ to N only the second.
    if (actual != "_") d.Click(CasillaSiNo(p_Form, p_intIndice, actual == "S" ? 0 : 1));
    if (p_strRespuesta != "_") d.Click(CasillaSiNo(p_Form, p_intIndice, p_strRespuesta == "S" ? 0 : 1));
}

bool Habilitado(ui::qt::Form& p_Form, const std::string& p_strControl, int p_intIndice) {
    ui::qt::Control& c = ui::test::D().Find(p_Form, p_strControl, p_intIndice);
    if (c.TypeName() == "ctlTextBox")
        return dynamic_cast<ui::qt::UserControl*>(c.Widget())->Constituent("txt").Enabled();
    return c.Enabled();
}

rt::Variant Leer(ui::qt::Form& p_Form, const std::string& p_strControl, int p_intIndice,
                 const std::string& p_strMiembro) {
    return ui::test::D().Read(ui::test::D().Find(p_Form, p_strControl, p_intIndice), p_strMiembro);
}

}  // namespace escenario
