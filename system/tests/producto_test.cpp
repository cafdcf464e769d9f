// The product as users run it. The built programs and the installation data
// are installed with the install tool into a folder of the test's own, the
// real HQ03604 is started there as a separate process on an X display of
// the test's own with a window manager, and it is driven only through the
// keys and clicks a user would give, its windows found by their titles. The
// journey of each model: the declarant list, a new declarant typed from the
// first focus, a new declaration with a cause and an activity, its summary,
// the print to the "PDF" printer and the administration copy's barcode read
// back to the records of what was typed, and "Salir" ending the process.
// The records are read by the positions and widths at which the
// administration's reader takes their fields, written down here, so that
// neither a wrong value nor a layout that moved a field passes.
//
// On a failure the screen is kept as a PNG file beside the test's log and
// the program's output is written into the log.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "barcode_decode.h"
#include "pdf_tools.h"
#include "pklib_oracle.h"
#include "test_support.h"
#include "ui/testing/xsession.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using xsession::Window;

// Bounds of the waits, generous for a loaded machine; a run that goes well
// waits a fraction of them.
constexpr auto kVentana = 60s;
constexpr auto kImpresion = 180s;
constexpr auto kFin = 60s;

const std::string kPrincipal = "Arneliako Kontseilua - Modelo 037";

// What is typed for the declarant and in the print options.
const std::string kNif = "12345678Z";
const std::string kNombre = "GARCIA LOPEZ ANA";
const std::string kSiglas = "CL";
const std::string kVia = "MAYOR";
const std::string kNumero = "1";
const std::string kProvincia = "ARNELIA";
const std::string kMunicipio = "SAN ROMAN";
const std::string kCodigoPostal = "01001";
const std::string kTelefono = "945000000";
const std::string kLugar = "ARNELIA";
const std::string kCalidad = "EL INTERESADO";

// The fields of the barcode's records that the journeys fill: the record
// type, the field's first position (from 1) and its width, as the
// administration's reader takes them. Both models use the same records.
struct Campo {
    const char* registro;
    const char* nombre;
    size_t posicion, ancho;
};
constexpr Campo kCampos[] = {
    {"R000", "TIPO_REG", 1, 4},       {"R000", "MODELO", 5, 3},
    {"R000", "NIF", 20, 9},           {"R000", "NOMBRE", 29, 60},
    {"R000", "SIGLAS", 89, 2},        {"R000", "VIA", 91, 40},
    {"R000", "NUMERO", 131, 5},       {"R000", "MUNICIPIO", 146, 40},
    {"R000", "PROVINCIA", 186, 30},   {"R000", "CODIGO_POSTAL", 216, 5},
    {"R000", "TELEFONO", 221, 9},     {"R000", "RESIDENTE", 230, 1},
    {"R000", "FECHA_INICIO", 341, 8}, {"R000", "FECHA_MODIFICACION", 349, 8},
    {"R000", "EPI_SECCION", 405, 1},  {"R000", "EPI_RESTO", 406, 5},
    {"R000", "EPI_DES", 411, 40},     {"R000", "MARCA_NQV", 451, 1},
    {"R000", "FIRMA_LUGAR", 481, 40}, {"R000", "FIRMA_CALIDAD", 529, 40},
    {"R001", "TIPO_REG", 1, 4},       {"R001", "NIF", 5, 9},
};
// The length of each record.
const std::map<std::string, size_t> kLongitudes = {{"R000", 568}, {"R001", 377}};
// The box table of R001: from position 14, rows of the box number (three
// digits) and its value (one character).
constexpr size_t kCasillas = 14, kFilasCasillas = 91;

// The field `registro.nombre` ("R000.VIA") of the table.
const Campo& Buscar(const std::string& clave) {
    for (const Campo& c : kCampos)
        if (std::string(c.registro) + "." + c.nombre == clave) return c;
    throw std::invalid_argument("no field " + clave);
}

// The field `clave` as its place in the record holds it.
std::string Leido(const std::string& registro, const std::string& clave) {
    const Campo& c = Buscar(clave);
    if (registro.size() < c.posicion - 1 + c.ancho) return "<too short for " + clave + ">";
    return registro.substr(c.posicion - 1, c.ancho);
}

// A value as the field `clave` holds it: left aligned, blanks after it.
std::string Relleno(const std::string& clave, const std::string& valor) {
    const size_t ancho = Buscar(clave).ancho;
    return valor.size() < ancho ? valor + std::string(ancho - valor.size(), ' ') : valor;
}

// The boxes of R001's table with their values.
std::map<int, char> Casillas(const std::string& registro) {
    std::map<int, char> casillas;
    for (size_t i = 0; i < kFilasCasillas; ++i) {
        const size_t fila = kCasillas - 1 + 4 * i;
        if (registro.size() < fila + 4) break;
        const std::string numero = registro.substr(fila, 3);
        if (numero.find_first_not_of("0123456789") == std::string::npos)
            casillas[std::stoi(numero)] = registro[fila + 3];
    }
    return casillas;
}

std::string Juntar(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& t : v) s += (s.empty() ? "\"" : ", \"") + t + "\"";
    return "[" + s + "]";
}

// The payload records of a barcode, one a line.
std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> lineas;
    for (size_t pos = 0; pos < texto.size();) {
        const size_t fin = texto.find("\r\n", pos);
        lineas.push_back(texto.substr(pos, fin == std::string::npos ? std::string::npos : fin - pos));
        if (fin == std::string::npos) break;
        pos = fin + 2;
    }
    return lineas;
}

class Producto : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        servidor_ = xsession::Server::Start(error);
        ASSERT_TRUE(servidor_) << error;
        gestor_ = xsession::StartWindowManager(servidor_->display(), error);
        ASSERT_TRUE(gestor_) << error;
        x_ = std::make_unique<xsession::Driver>(servidor_->display());
        ASSERT_TRUE(x_->connected());

        // The installation, as scripts/run lays it out: the install tool,
        // then the first run marked as done, a local installation.
        instalacion_ = carpeta_.path() / "Programa";
        pdf_ = carpeta_.path() / "PDF";
        // What the install tool and the programs write.
        salida_ = carpeta_.path() / "salida.txt";
        xsession::Process instalar({DPX_INSTALL_TOOL, std::string(DPX_SOURCE_DIR) + "/data",
                                    instalacion_.string(), DPX_PROGRAMS_DIR},
                                   {{}, salida_.string(), "", -1});
        ASSERT_EQ(instalar.Wait(300s), 0) << dpx::test::ReadBytes(salida_);
        std::ofstream(instalacion_ / "HQ03604.INI", std::ios::binary)
            << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=\r\n";
        fs::create_directories(pdf_);

        xsession::Process::Options opciones;
        opciones.env = {{"QT_QPA_PLATFORM", std::nullopt},
                        {"DISPLAY", servidor_->display()},
                        {"DPX_PDF_DIR", pdf_.string()},
                        {"DPX_WINDIR", (carpeta_.path() / "Windows").string()},
                        {"DPX_TEMP", (carpeta_.path() / "Temp").string()}};
        opciones.output = salida_.string();
        opciones.workingDir = carpeta_.str();
        programa_ = std::make_unique<xsession::Process>(
            std::vector<std::string>{(instalacion_ / "HQ03604").string()}, opciones);
        ASSERT_TRUE(programa_->started());
    }

    void TearDown() override {
        if (HasFailure() && x_ && x_->connected()) {
            const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
            const fs::path captura =
                fs::absolute(std::string(t->test_suite_name()) + "." + t->name() + ".png");
            std::cout << (x_->Screenshot(captura.string()) ? "screen at the failure: " + captura.string()
                                                           : std::string("the screen could not be taken"))
                      << "\nwindows: " << Juntar(x_->Titles()) << "\n";
        }
        if (programa_) programa_->Stop();
        if (HasFailure() && fs::exists(salida_))
            std::cout << "---- output of the program ----\n"
                      << dpx::test::ReadBytes(salida_) << "---- end ----\n";
    }

    // ---- Windows ----

    // Waits for a top-level window titled `titulo` (other than `salvo`) to
    // show and take the keyboard focus.
    ::testing::AssertionResult Aparece(const std::string& titulo, Window salvo = 0) {
        Window w = 0;
        xsession::PollUntil(
            [&] {
                for (Window v : x_->TitledWindows())
                    if (v != salvo && x_->Title(v) == titulo) w = v;
                return w != 0;
            },
            kVentana);
        if (!w)
            return ::testing::AssertionFailure()
                   << "no window \"" << titulo << "\"; there are " << Juntar(x_->Titles());
        if (!x_->WaitFocus(w, kVentana))
            return ::testing::AssertionFailure() << "the window \"" << titulo << "\" did not take the focus";
        if (!x_->Sync(w, kVentana))
            return ::testing::AssertionFailure() << "the window \"" << titulo << "\" does not answer";
        ventana_ = w;
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Desaparece(Window w) {
        if (xsession::PollUntil(
                [&] {
                    for (Window v : x_->TitledWindows())
                        if (v == w) return false;
                    return true;
                },
                kVentana))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window \"" << x_->Title(w) << "\" stayed";
    }

    // Waits for `w` to go and the focus to come back to `siguiente` (the
    // main window when none is given).
    ::testing::AssertionResult Cerrada(Window w, Window siguiente = 0) {
        if (auto r = Desaparece(w); !r) return r;
        if (!siguiente) siguiente = principal_;
        if (!x_->WaitFocus(siguiente, kVentana) || !x_->Sync(siguiente, kVentana))
            return ::testing::AssertionFailure()
                   << "the focus did not come back to \"" << x_->Title(siguiente) << "\"; the windows are "
                   << Juntar(x_->Titles());
        return ::testing::AssertionSuccess();
    }

    // Waits for the main window to show the child window `hija` maximised
    // (Qt's MDI area then writes its caption into the main window's title)
    // with the keyboard focus in the main window.
    ::testing::AssertionResult Maximizada(const std::string& hija) {
        const std::string titulo = kPrincipal + " - [" + hija + "]";
        const Window w = x_->WaitFor([&](const std::string& t) { return t == titulo; }, kVentana);
        if (!w)
            return ::testing::AssertionFailure() << "no maximised child window \"" << hija
                                                 << "\"; the windows are " << Juntar(x_->Titles());
        if (!x_->WaitFocus(w, kVentana))
            return ::testing::AssertionFailure() << "the main window has no focus";
        if (!x_->Sync(w, kVentana)) return ::testing::AssertionFailure() << "the main window does not answer";
        principal_ = w;
        return ::testing::AssertionSuccess();
    }

    // ---- Input ----

    ::testing::AssertionResult Teclas(std::initializer_list<const char*> teclas) {
        for (const char* t : teclas)
            if (!x_->Key(t)) return ::testing::AssertionFailure() << "no key " << t;
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Escribir(const std::string& texto) {
        if (!x_->Type(texto)) return ::testing::AssertionFailure() << "cannot type \"" << texto << "\"";
        return ::testing::AssertionSuccess();
    }

    // ---- The journey's steps ----

    // From the start to the declarant list.
    void AbrirDeclarantes() {
        // The information window shows over the main window at start (the
        // main window is titled with the program's name until it takes its
        // caption).
        principal_ = x_->WaitFor([](const std::string& t) { return t == kPrincipal; }, kVentana);
        ASSERT_TRUE(principal_) << Juntar(x_->Titles());
        ASSERT_TRUE(Aparece("HQ03604", principal_));
        const Window informacion = ventana_;
        ASSERT_TRUE(Teclas({"Return"}));
        ASSERT_TRUE(Cerrada(informacion));
        // Declarante > Abrir
        ASSERT_TRUE(Teclas({"alt+e", "a"}));
        ASSERT_TRUE(Maximizada(kListaDeclarantes));
    }

    // A natural person typed from the first focus, and its declaration list.
    void NuevoDeclarante() {
        ASSERT_TRUE(Teclas({"alt+n"}));
        ASSERT_TRUE(Aparece("Datos del Declarante"));
        const Window declarante = ventana_;
        // NIF, name, street type and its picker button, street, number,
        // letter, staircase, floor, door, province and its picker button,
        // municipality, post code, telephone, then "resident: yes".
        ASSERT_TRUE(Escribir(kNif));
        ASSERT_TRUE(Teclas({"Tab"}));
        ASSERT_TRUE(Escribir(kNombre));
        ASSERT_TRUE(Teclas({"Tab"}));
        ASSERT_TRUE(Escribir(kSiglas));
        ASSERT_TRUE(Teclas({"Tab", "Tab"}));
        ASSERT_TRUE(Escribir(kVia));
        ASSERT_TRUE(Teclas({"Tab"}));
        ASSERT_TRUE(Escribir(kNumero));
        ASSERT_TRUE(Teclas({"Tab", "Tab", "Tab", "Tab", "Tab"}));
        ASSERT_TRUE(Escribir(kProvincia));
        ASSERT_TRUE(Teclas({"Tab", "Tab"}));
        ASSERT_TRUE(Escribir(kMunicipio));
        ASSERT_TRUE(Teclas({"Tab"}));
        ASSERT_TRUE(Escribir(kCodigoPostal));
        ASSERT_TRUE(Teclas({"Tab"}));
        ASSERT_TRUE(Escribir(kTelefono));
        ASSERT_TRUE(Teclas({"Tab", "space", "alt+a"}));
        ASSERT_TRUE(Cerrada(declarante));
        // Back on the list, on the new row: its declarations.
        ASSERT_TRUE(Teclas({"Tab", "Tab", "Tab", "Tab", "space"}));
        ASSERT_TRUE(Maximizada(kListaDeclaraciones));
    }

    // A new declaration named `nombre`; the causes window left open.
    void NuevaDeclaracion(const std::string& nombre) {
        ASSERT_TRUE(Teclas({"alt+n"}));
        ASSERT_TRUE(Aparece("Nueva declaración"));
        const Window nueva = ventana_;
        ASSERT_TRUE(Escribir(nombre));
        ASSERT_TRUE(Teclas({"alt+a"}));
        ASSERT_TRUE(Desaparece(nueva));
        ASSERT_TRUE(Aparece("Causas de presentación"));
    }

    // Answers the question box titled `titulo` over the window `sobre` with
    // the keys given.
    void Responder(const std::string& titulo, Window sobre, std::initializer_list<const char*> teclas) {
        ASSERT_TRUE(Aparece(titulo, sobre));
        const Window caja = ventana_;
        ASSERT_TRUE(Teclas(teclas));
        ASSERT_TRUE(Desaparece(caja));
    }

    // The print options with the "PDF" printer, then the administration
    // copy's document read back: its barcode's records. `campos` are typed
    // into the fields after the date (today's), one a Tab, an empty one
    // left as it is; the printer's list comes next.
    void ImprimirEnPdf(const std::vector<std::string>& campos, const std::string& titulo,
                       std::vector<std::string>& registros) {
        ASSERT_TRUE(Aparece("Opciones de Impresión"));
        const Window opciones = ventana_;
        for (const std::string& campo : campos) {
            ASSERT_TRUE(Teclas({"Tab"}));
            ASSERT_TRUE(Escribir(campo));
        }
        ASSERT_TRUE(Teclas({"Tab"}));
        // The list picks the entry whose name begins with what is typed.
        ASSERT_TRUE(Escribir("PDF"));
        ASSERT_TRUE(Teclas({"alt+a"}));
        // The print module's windows may hold the focus while it prints.
        ASSERT_TRUE(Desaparece(opciones));

        fs::path documento;
        const bool hecho = xsession::PollUntil(
            [&] {
                for (const auto& e : fs::directory_iterator(pdf_))
                    if (pdftest::InfoField(e.path().string(), "Title") == titulo) documento = e.path();
                return !documento.empty();
            },
            kImpresion);
        std::vector<std::string> hay;
        for (const auto& e : fs::directory_iterator(pdf_)) hay.push_back(e.path().filename().string());
        ASSERT_TRUE(hecho) << "no document \"" << titulo << "\" in the PDF folder, which holds "
                           << Juntar(hay);

        // The page as the paper shows it, 300 dots to the inch.
        const QImage pagina = pdftest::Render(documento.string(), 1, 300, carpeta_.path())
                                  .convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(pagina.isNull());
        bctest::Gray gris;
        gris.width = pagina.width();
        gris.height = pagina.height();
        for (int y = 0; y < pagina.height(); ++y)
            gris.pixels.insert(gris.pixels.end(), pagina.constScanLine(y),
                               pagina.constScanLine(y) + pagina.width());
        const bctest::Decoded leido = bctest::Decode(gris);
        ASSERT_TRUE(leido.ok) << leido.error;
        std::vector<uint8_t> expandido;
        ASSERT_EQ(pklib::Explode(leido.bytes, expandido), 0u);
        // One byte a character (the records are in an OEM code page), so that
        // positions count characters.
        registros = Lineas(std::string(expandido.begin(), expandido.end()));
    }

    // The records are R000 and R001, each of its length, holding the
    // declarant typed, the values given in `campos` ("R000.VIA") and the
    // boxes given in `casillas` with their values.
    void CompararRegistros(const std::vector<std::string>& registros,
                           const std::vector<std::pair<std::string, std::string>>& campos,
                           const std::map<int, char>& casillas) {
        ASSERT_EQ(registros.size(), 2u) << Juntar(registros);
        for (size_t i = 0; i < registros.size(); ++i) {
            const std::string tipo = i == 0 ? "R000" : "R001";
            EXPECT_EQ(Leido(registros[i], tipo + ".TIPO_REG"), tipo) << registros[i];
            EXPECT_EQ(registros[i].size(), kLongitudes.at(tipo)) << registros[i];
            EXPECT_EQ(Leido(registros[i], tipo + ".NIF"), kNif) << registros[i];
        }
        std::vector<std::pair<std::string, std::string>> esperados = {{"R000.NOMBRE", kNombre},
                                                                      {"R000.SIGLAS", kSiglas},
                                                                      {"R000.VIA", kVia},
                                                                      {"R000.NUMERO", kNumero},
                                                                      {"R000.MUNICIPIO", kMunicipio},
                                                                      {"R000.PROVINCIA", kProvincia},
                                                                      {"R000.CODIGO_POSTAL", kCodigoPostal},
                                                                      {"R000.TELEFONO", kTelefono},
                                                                      {"R000.RESIDENTE", "S"},
                                                                      {"R000.FIRMA_LUGAR", kLugar}};
        esperados.insert(esperados.end(), campos.begin(), campos.end());
        for (const auto& [clave, valor] : esperados)
            EXPECT_EQ(Leido(registros[0], clave), Relleno(clave, valor)) << clave << " in " << registros[0];
        const std::map<int, char> tabla = Casillas(registros[1]);
        for (const auto& [casilla, valor] : casillas) {
            const auto hay = tabla.find(casilla);
            if (hay == tabla.end())
                ADD_FAILURE() << "no box " << casilla << " in " << registros[1];
            else
                EXPECT_EQ(hay->second, valor) << "box " << casilla << " in " << registros[1];
        }
    }

    // Declarante > Salir: the program ends, with status 0.
    void Salir() {
        ASSERT_TRUE(Teclas({"alt+e", "s"}));
        const std::optional<int> estado = programa_->Wait(kFin);
        ASSERT_TRUE(estado) << "the program still runs " << kFin.count() << " s after \"Salir\"; windows "
                            << Juntar(x_->Titles());
        EXPECT_EQ(*estado, 0);
    }

    static inline const std::string kListaDeclarantes = "Lista de Declarantes";
    static inline const std::string kListaDeclaraciones = "Lista de declaraciones";
    static inline const std::string kResumen = "Resumen de la declaración";

    dpx::test::TempDir carpeta_;
    fs::path instalacion_, pdf_, salida_;
    std::unique_ptr<xsession::Server> servidor_;
    std::unique_ptr<xsession::Process> gestor_, programa_;
    std::unique_ptr<xsession::Driver> x_;
    Window ventana_ = 0, principal_ = 0;
};

TEST_F(Producto, Modelo036DelDeclaranteAlPdfYSalir) {
    ASSERT_NO_FATAL_FAILURE(AbrirDeclarantes());
    ASSERT_NO_FATAL_FAILURE(NuevoDeclarante());
    ASSERT_NO_FATAL_FAILURE(NuevaDeclaracion("ALTA 2004"));
    // Cause 10, start of activity: the tick takes the focus to its date.
    // Stored after the question.
    const Window causas = ventana_;
    ASSERT_TRUE(Teclas({"space"}));
    ASSERT_TRUE(Escribir("01/03/2004"));
    ASSERT_TRUE(Teclas({"Tab", "alt+a"}));
    ASSERT_NO_FATAL_FAILURE(Responder("Causas de presentación", causas, {"alt+s"}));
    ASSERT_TRUE(Desaparece(causas));
    ASSERT_TRUE(Maximizada(kResumen));

    // The activity: the third heading of the first section, exercised in
    // the territory. The focus comes back to the activity's button.
    ASSERT_TRUE(Teclas({"Tab", "Tab", "space"}));
    ASSERT_TRUE(Aparece("Actividades"));
    Window actividades = ventana_;
    ASSERT_TRUE(Teclas({"Tab", "Down", "Down", "Tab", "space", "alt+a"}));
    ASSERT_TRUE(Cerrada(actividades));

    // Print: the button before "Salir", round from the activity's button.
    ASSERT_TRUE(Teclas({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space"}));
    std::vector<std::string> registros;
    ASSERT_NO_FATAL_FAILURE(
        ImprimirEnPdf({kLugar, kCalidad, "", ""}, "Modelo 036 - Ejemplar para la Administración", registros));
    // Cause 10 ticked (12 not) with its date as the start of the activity,
    // and the activity chosen, 101200, as section and rest, exercised in
    // the territory.
    ASSERT_NO_FATAL_FAILURE(CompararRegistros(registros,
                                              {{"R000.MODELO", "036"},
                                               {"R000.FECHA_INICIO", "01032004"},
                                               {"R000.FECHA_MODIFICACION", ""},
                                               {"R000.EPI_SECCION", "1"},
                                               {"R000.EPI_RESTO", "01200"},
                                               {"R000.EPI_DES", "EXPL. INTENSIVA BOVINO DE CEBO"},
                                               {"R000.MARCA_NQV", "S"},
                                               {"R000.FIRMA_CALIDAD", kCalidad}},
                                              {{10, 'X'}, {12, 'N'}}));
    ASSERT_TRUE(Maximizada(kResumen));

    // Annex 4 opens once the activity is exercised outside the territory.
    // From the print button round to the activity's button; "No" in place
    // of "Sí".
    ASSERT_TRUE(Teclas({"Tab", "Tab", "Tab", "Tab", "space"}));
    ASSERT_TRUE(Aparece("Actividades"));
    actividades = ventana_;
    ASSERT_TRUE(Teclas({"Tab", "Tab", "space", "Tab", "space", "alt+a"}));
    ASSERT_TRUE(Cerrada(actividades));
    // Down the enabled buttons to annex 4's: it asks first whether the
    // activity is exercised as a member of an entity.
    ASSERT_TRUE(Teclas({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"}));
    ASSERT_NO_FATAL_FAILURE(Responder("Resumen  de la declaración: ALTA 2004", principal_, {"alt+n"}));
    ASSERT_TRUE(Maximizada("Anexo 4: Actividades económicas fuera del NQV"));
    // Its list closed, the summary is back as it was, maximised.
    ASSERT_TRUE(Teclas({"alt+c"}));
    ASSERT_TRUE(Maximizada(kResumen));

    ASSERT_NO_FATAL_FAILURE(Salir());
}

TEST_F(Producto, Modelo037DelDeclaranteAlPdfYSalir) {
    ASSERT_NO_FATAL_FAILURE(AbrirDeclarantes());
    ASSERT_NO_FATAL_FAILURE(NuevoDeclarante());
    ASSERT_NO_FATAL_FAILURE(NuevaDeclaracion("MODIF 2004"));
    // Cause 12, a change of data: the tick takes the focus to its date. A
    // model 037 after the question, stored after the next.
    const Window causas = ventana_;
    ASSERT_TRUE(Teclas({"Tab", "Tab", "space"}));
    ASSERT_TRUE(Escribir("15/03/2004"));
    ASSERT_TRUE(Teclas({"Tab", "alt+a"}));
    ASSERT_NO_FATAL_FAILURE(Responder("Causas de presentación", causas, {"alt+s"}));
    ASSERT_NO_FATAL_FAILURE(Responder("Causas de presentación", causas, {"alt+s"}));
    ASSERT_TRUE(Desaparece(causas));
    ASSERT_TRUE(Maximizada(kResumen));

    // The activity and tax situation: the code typed and looked up, the
    // start date, objective estimation (43), then the VAT questions 68 to
    // 74: no, yes (equivalence surcharge), no, no, no.
    ASSERT_TRUE(Teclas({"Tab", "space"}));
    ASSERT_TRUE(Aparece("Actividad - Situación tributaria"));
    const Window actividad = ventana_;
    ASSERT_TRUE(Escribir("164100"));
    ASSERT_TRUE(Teclas({"Tab", "Tab"}));
    ASSERT_TRUE(Escribir("01/03/2004"));
    ASSERT_TRUE(Teclas({"Tab", "Tab", "Tab", "Tab", "space"}));
    // Over 44 to 49 (set by 43) and 50 to 55 to 68's "No".
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Teclas({"Tab"}));
    ASSERT_TRUE(Teclas(
        {"space", "Tab", "space", "Tab", "Tab", "space", "Tab", "Tab", "space", "Tab", "Tab", "space"}));
    ASSERT_TRUE(Teclas({"alt+a"}));
    ASSERT_TRUE(Cerrada(actividad));
    // The summary is back as it was, maximised.
    ASSERT_TRUE(Maximizada(kResumen));

    // Print: the button after the activity's.
    ASSERT_TRUE(Teclas({"Tab", "space"}));
    std::vector<std::string> registros;
    ASSERT_NO_FATAL_FAILURE(
        ImprimirEnPdf({kLugar, "", ""}, "Modelo 037 - Ejemplar para la Administración", registros));
    // Cause 12 ticked (10 not). The records of this model carry no date and
    // no activity code: the activity typed shows as its description.
    ASSERT_NO_FATAL_FAILURE(CompararRegistros(
        registros, {{"R000.MODELO", "037"}, {"R000.EPI_DES", "C. MENOR FRUTAS, VERDURAS, HORTALIZAS"}},
        {{12, 'X'}, {10, 'N'}}));
    ASSERT_TRUE(Maximizada(kResumen));

    ASSERT_NO_FATAL_FAILURE(Salir());
}

}  // namespace
