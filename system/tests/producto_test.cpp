// The product as users run it. The built programs and the installation data
// are installed with the install tool into a folder of the test's own, the
// real HQ03604 is started there as a separate process on an X display of
// the test's own with a window manager, and it is driven only through the
// keys and clicks a user would give, its windows found by their titles; what
// a window says is read as a user copies it (selected and copied to the
// clipboard), and a list's selected row seen on the screen. The journey of
// each model: the declarant list, a new declarant typed from the first focus,
// a new declaration with a cause and an activity, its summary, the print to
// the "PDF" printer and the administration copy's barcode read back to the
// records of what was typed, and "Salir" ending the process. The records are
// read by the positions and widths at which the administration's reader
// takes their fields, written down here, so that neither a wrong value nor a
// layout that moved a field passes. The backup journey saves, restores and
// refuses archives through the program's own dialogs, and reads the archive
// and the databases with the engine, not through the program; on a disk
// that does not confirm the writing of the working folder (the program
// started with a library that makes its syncs fail), neither a save nor a
// restore is told as done. A print that
// cannot be written is told as not printed; a print whose module is killed
// leaves, once the next has run, no file in the temporary folder. What a
// window of the program has open is not deleted from its lists, and a
// change to a declaration deleted by another program is not told as
// stored.
//
// On a failure the screen is kept as a PNG file beside the test's log and
// the program's output is written into the log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>

#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "barcode_decode.h"
#include "pdf_tools.h"
#include "pklib_oracle.h"
#include "portapapeles.h"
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
// How far down from a message box's top its first line of text is, whatever
// the box's icon and width.
constexpr int kAlturaTexto = 20;
// The colour of the style's selected rows, and the least height of a row
// in pixels.
constexpr QRgb kSeleccion = 0x308cc6;
constexpr int kAltoFila = 10;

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

// A declarant as typed in its screen: its NIF, its name and its street
// type, the other fields as above. An empty street type is taken from its
// pick list.
struct Persona {
    std::string nif, nombre, siglas;
};
const Persona kAna{kNif, kNombre, kSiglas};
// The first code of the street types' list.
const std::string kPrimeraSigla = "AC";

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

// ---- Backup archives ----
//
// An archive as the program writes it: a first line of 118 characters and
// CR LF (the length of the header in its first 10, the key in the next 40,
// a date of 12, a time of 10, a comment of 40 that carries the CRC-32 of
// all that follows the first line, the number of files in the last 6), a
// line of 63 characters and CR LF for each file stored (its sub-folder in
// 30, its name in 15, its stored and its own size in 9 each, numbers
// left-justified), then the files, each compressed in the PKWARE DCL
// format.
constexpr size_t kPrimeraLinea = 120, kLineaEntrada = 65;
const std::string kClaveCopia = "HBA_452_718_2004";

std::string Recortado(const std::string& texto, size_t desde, size_t ancho) {
    if (desde >= texto.size()) return {};
    std::string campo = texto.substr(desde, ancho);
    campo.erase(0, campo.find_first_not_of(' '));
    campo.erase(campo.find_last_not_of(' ') + 1);
    return campo;
}

std::string Ajustado(const std::string& texto, size_t ancho) {
    return texto.size() < ancho ? texto + std::string(ancho - texto.size(), ' ') : texto.substr(0, ancho);
}

std::optional<size_t> Numero(const std::string& campo) {
    if (campo.empty() || campo.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoul(campo);
}

struct Guardado {
    std::string nombre, datos;
};

// The files an archive stores, expanded; empty, with the reason in
// `error`, when it is no such archive.
std::vector<Guardado> Expandir(const std::string& archivo, std::string& error) {
    const std::optional<size_t> longitud = Numero(Recortado(archivo, 0, 10));
    const std::optional<size_t> numero = Numero(Recortado(archivo, 112, 6));
    if (archivo.size() < kPrimeraLinea || archivo.compare(118, 2, "\r\n") != 0 || !longitud || !numero ||
        *longitud != kPrimeraLinea + kLineaEntrada * *numero || archivo.size() < *longitud) {
        error = "no header of an archive";
        return {};
    }
    std::vector<Guardado> guardados;
    size_t datos = *longitud;
    for (size_t i = 0; i < *numero; ++i) {
        const size_t linea = kPrimeraLinea + kLineaEntrada * i;
        const std::optional<size_t> comprimido = Numero(Recortado(archivo, linea + 45, 9));
        const std::optional<size_t> tamano = Numero(Recortado(archivo, linea + 54, 9));
        if (!comprimido || !tamano || archivo.size() < datos + *comprimido) {
            error = "a bad line for file " + std::to_string(i + 1);
            return {};
        }
        std::vector<uint8_t> expandido;
        const auto* bytes = reinterpret_cast<const uint8_t*>(archivo.data()) + datos;
        if (pklib::Explode(std::span(bytes, *comprimido), expandido) != 0 || expandido.size() != *tamano) {
            error = "file " + std::to_string(i + 1) + " does not expand to its size";
            return {};
        }
        guardados.push_back(
            {Recortado(archivo, linea + 30, 15), std::string(expandido.begin(), expandido.end())});
        datos += *comprimido;
    }
    return guardados;
}

// The archive `archivo` of one file with `datos` stored in its place: its
// line's sizes and the header's CRC-32 follow; the rest of the header stays.
std::string ConDatos(const std::string& archivo, const std::string& datos) {
    std::vector<uint8_t> comprimido;
    EXPECT_EQ(pklib::Implode(std::span(reinterpret_cast<const uint8_t*>(datos.data()), datos.size()),
                             comprimido, 1, 4096),
              0u);
    std::string cuerpo = archivo.substr(kPrimeraLinea, 45) + Ajustado(std::to_string(comprimido.size()), 9) +
                         Ajustado(std::to_string(datos.size()), 9) + "\r\n";
    cuerpo.append(comprimido.begin(), comprimido.end());
    std::string cabecera = archivo.substr(0, kPrimeraLinea);
    const size_t crc = cabecera.find("CRC32=");
    EXPECT_NE(crc, std::string::npos) << cabecera;
    if (crc == std::string::npos) return {};
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lX",
                  crc32(0, reinterpret_cast<const Bytef*>(cuerpo.data()), static_cast<uInt>(cuerpo.size())));
    cabecera.replace(crc + 6, 8, hex);
    return cabecera + cuerpo;
}

// ---- Databases, read by the engine without the program ----

// The rows of a statement over a database file opened read-only, each
// row's fields joined by "|"; an error as the only row.
std::vector<std::string> Filas(const fs::path& base, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> filas;
    sqlite3_stmt* sentencia = nullptr;
    if (sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, sql.c_str(), -1, &sentencia, nullptr) != SQLITE_OK) {
        filas = {std::string("<error: ") + sqlite3_errmsg(db) + ">"};
    } else {
        int paso = SQLITE_ROW;
        while ((paso = sqlite3_step(sentencia)) == SQLITE_ROW) {
            std::string fila;
            for (int i = 0; i < sqlite3_column_count(sentencia); ++i) {
                const auto* texto = sqlite3_column_text(sentencia, i);
                fila += (i ? "|" : "") + std::string(texto ? reinterpret_cast<const char*>(texto) : "");
            }
            filas.push_back(fila);
        }
        if (paso != SQLITE_DONE) filas.push_back(std::string("<error: ") + sqlite3_errmsg(db) + ">");
    }
    sqlite3_finalize(sentencia);
    sqlite3_close(db);
    return filas;
}

// The NIFs of the declarants a declarations database holds, in order.
std::vector<std::string> Declarantes(const fs::path& base) {
    // The database's own collation is the program's: sorted here.
    std::vector<std::string> nifs = Filas(base, "SELECT NIF FROM DECLARANTES");
    std::sort(nifs.begin(), nifs.end());
    return nifs;
}

// A copy of the database `origen` made by the engine, with `sql` run on
// it; the engine's error, else "".
std::string CopiaCambiada(const fs::path& origen, const fs::path& destino, const std::string& sql) {
    sqlite3 *de = nullptr, *a = nullptr;
    std::string error;
    if (sqlite3_open_v2(origen.c_str(), &de, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_open(destino.c_str(), &a) != SQLITE_OK) {
        error = "cannot open the databases";
    } else if (sqlite3_backup* copia = sqlite3_backup_init(a, "main", de, "main");
               !copia || sqlite3_backup_step(copia, -1) != SQLITE_DONE ||
               sqlite3_backup_finish(copia) != SQLITE_OK) {
        error = std::string("cannot copy: ") + sqlite3_errmsg(a);
    } else if (sqlite3_exec(a, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(a);
    }
    sqlite3_close(a);
    sqlite3_close(de);
    return error;
}

// Runs `sql` on a database file, as another program would; the engine's
// error, else "".
std::string Cambiar(const fs::path& base, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        error = sqlite3_errmsg(db);
    sqlite3_close(db);
    return error;
}

// Every file under a folder, by its path in it, with its bytes. The lock
// database of the running copies is rewritten by every backup and restore
// (its locks emptied and taken again): its locks stand for it.
std::map<std::string, std::string> Contenido(const fs::path& carpeta) {
    std::map<std::string, std::string> todo;
    for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
        std::string& contenido = todo[fs::relative(e.path(), carpeta).string()];
        if (e.is_directory()) {
            contenido = "<folder>";
        } else if (e.path().filename() == "QJ04RED.MDB") {
            std::vector<std::string> bloqueos =
                Filas(e.path(), "SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS");
            std::sort(bloqueos.begin(), bloqueos.end());
            for (const std::string& b : bloqueos) contenido += b + "\n";
        } else {
            contenido = dpx::test::ReadBytes(e.path());
        }
    }
    return todo;
}

// The paths that differ between two such contents.
std::vector<std::string> Cambios(const std::map<std::string, std::string>& antes,
                                 const std::map<std::string, std::string>& despues) {
    std::vector<std::string> cambios;
    for (const auto& [ruta, bytes] : antes) {
        const auto otro = despues.find(ruta);
        if (otro == despues.end())
            cambios.push_back("removed " + ruta);
        else if (otro->second != bytes)
            cambios.push_back("changed " + ruta);
    }
    for (const auto& [ruta, bytes] : despues)
        if (!antes.count(ruta)) cambios.push_back("added " + ruta);
    return cambios;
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
    }

    // Starts the installed program as a user starts it, its "PDF" printer
    // writing into `pdf_`.
    void Arrancar() {
        xsession::Process::Options opciones;
        opciones.env = {{"QT_QPA_PLATFORM", std::nullopt},
                        {"DISPLAY", servidor_->display()},
                        {"DPX_PDF_DIR", pdf_.string()},
                        {"DPX_WINDIR", (carpeta_.path() / "Windows").string()},
                        {"DPX_TEMP", (carpeta_.path() / "Temp").string()}};
        for (const auto& [nombre, valor] : entorno_) opciones.env[nombre] = valor;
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

    // Waits for the main window to show no child window (its title is the
    // program's own) with the keyboard focus.
    ::testing::AssertionResult SinHijas() {
        const Window w = x_->WaitFor([&](const std::string& t) { return t == kPrincipal; }, kVentana);
        if (!w)
            return ::testing::AssertionFailure()
                   << "the main window still shows a child window; the windows are " << Juntar(x_->Titles());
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

    // ---- Texts on the screen ----

    // What the window `w` copies with Ctrl+C, as the clipboard gives it
    // once the program has taken it.
    ::testing::AssertionResult Copiado(Window w, std::string& texto) {
        if (!x_->Key("ctrl+c") || !x_->Sync(w, kVentana))
            return ::testing::AssertionFailure() << "\"" << x_->Title(w) << "\" does not answer Ctrl+C";
        const std::optional<std::string> copiado = portapapeles::Tomar(servidor_->display(), kVentana);
        if (!copiado) return ::testing::AssertionFailure() << "\"" << x_->Title(w) << "\" copied nothing";
        texto = *copiado;
        return ::testing::AssertionSuccess();
    }

    // The text of the message box `caja`, copied as a user copies it: a
    // click on its text, all of it selected and copied. The window manager
    // hands the click on to the program only after it has seen it, and keys
    // sent before then would reach the box before the click: they are sent
    // once it has.
    ::testing::AssertionResult TextoDeCaja(Window caja, std::string& texto) {
        const xsession::Driver::Box marco = x_->Geometry(caja);
        if (!x_->Click(caja, marco.width / 2, kAlturaTexto, kVentana))
            return ::testing::AssertionFailure()
                   << "the click on \"" << x_->Title(caja) << "\" was not handed on to the program";
        if (!x_->Key("ctrl+a") || !x_->Key("ctrl+c") || !x_->Sync(caja, kVentana))
            return ::testing::AssertionFailure() << "\"" << x_->Title(caja) << "\" does not answer Ctrl+C";
        const std::optional<std::string> copiado = portapapeles::Tomar(servidor_->display(), kVentana);
        if (!copiado)
            return ::testing::AssertionFailure()
                   << "the text of \"" << x_->Title(caja) << "\" was not copied";
        texto = *copiado;
        return ::testing::AssertionSuccess();
    }

    // Waits for the window `w` to show a selected row: a band of the
    // style's selection colour as high as a row and across a good part of
    // the window (a focus frame in that colour is a line).
    ::testing::AssertionResult FilaMarcadaALaVista(Window w) {
        const fs::path captura = carpeta_.path() / "ventana.png";
        const bool vista = xsession::PollUntil(
            [&] {
                const xsession::Driver::Box marco = x_->Geometry(w);
                if (!x_->Screenshot(captura.string())) return false;
                const QImage pantalla(QString::fromStdString(captura.string()));
                int lineas = 0;
                for (int y = std::max(0, marco.y); y < std::min(pantalla.height(), marco.y + marco.height);
                     ++y) {
                    int marcados = 0;
                    for (int x = std::max(0, marco.x); x < std::min(pantalla.width(), marco.x + marco.width);
                         ++x)
                        marcados += (pantalla.pixel(x, y) & 0xffffffu) == kSeleccion;
                    lineas += marcados * 3 > marco.width;
                }
                return lineas >= kAltoFila;
            },
            kVentana);
        if (vista) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << x_->Title(w) << "\" shows no selected row";
    }

    // The window `w` as the screen shows it once its program has drawn
    // what the input sent before asked for (its answer to a first ping
    // comes after the input, to a second after the painting that input
    // caused).
    QImage Imagen(Window w) {
        if (!x_->Sync(w, kVentana) || !x_->Sync(w, kVentana)) return {};
        const fs::path captura = carpeta_.path() / "ventana.png";
        const xsession::Driver::Box marco = x_->Geometry(w);
        if (!x_->Screenshot(captura.string())) return {};
        return QImage(QString::fromStdString(captura.string()))
            .copy(marco.x, marco.y, marco.width, marco.height);
    }

    // Waits for the message box titled `titulo` (the main window aside,
    // whose title may be the same) and reads its text.
    ::testing::AssertionResult Caja(const std::string& titulo, std::string& texto) {
        if (auto r = Aparece(titulo, principal_); !r) return r;
        return TextoDeCaja(ventana_, texto);
    }

    // The message box titled `titulo` says `esperado`; answered with Enter.
    void Avisado(const std::string& titulo, const std::string& esperado) {
        std::string texto;
        ASSERT_TRUE(Caja(titulo, texto));
        EXPECT_EQ(texto, esperado) << "in the box \"" << titulo << "\"";
        const Window caja = ventana_;
        ASSERT_TRUE(Teclas({"Return"}));
        ASSERT_TRUE(Desaparece(caja));
    }

    // ---- The journey's steps ----

    // Starts the program and goes on to the declarant list.
    void AbrirDeclarantes() {
        ASSERT_NO_FATAL_FAILURE(Arrancar());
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

    // A natural person typed from the first focus of its screen: NIF, name,
    // street type (typed, or taken from its pick list), street, number,
    // letter, staircase, floor, door, province and its picker button,
    // municipality, post code, telephone, then "resident: yes". Back on the
    // declarant list. With `teclasAlt`, Alt and letters that no access key
    // of the screen takes (the menu's own, Alt+E, among them) are pressed
    // after the name: they type nothing.
    void NuevoDeclarante(const Persona& persona, bool teclasAlt = false) {
        ASSERT_TRUE(Teclas({"alt+n"}));
        ASSERT_TRUE(Aparece("Datos del Declarante"));
        const Window declarante = ventana_;
        ASSERT_TRUE(Escribir(persona.nif));
        ASSERT_TRUE(Teclas({"Tab"}));
        ASSERT_TRUE(Escribir(persona.nombre));
        std::string texto;
        if (teclasAlt) {
            ASSERT_TRUE(Teclas({"alt+x", "alt+q", "alt+e", "ctrl+a"}));
            ASSERT_TRUE(Copiado(declarante, texto));
            EXPECT_EQ(texto, persona.nombre) << "in the name field, after Alt+X, Alt+Q and Alt+E";
        }
        ASSERT_TRUE(Teclas({"Tab"}));
        if (persona.siglas.empty()) {
            // The picker button after the field. The list opens on its
            // first row; letters typed there move nothing, on the screen
            // either, and Enter takes the row marked (the record printed
            // holds the code). The focus comes back to the field.
            ASSERT_TRUE(Teclas({"Tab", "space"}));
            ASSERT_TRUE(Aparece(kListaSiglas));
            const Window lista = ventana_;
            ASSERT_TRUE(FilaMarcadaALaVista(lista));
            const QImage antes = Imagen(lista);
            ASSERT_FALSE(antes.isNull());
            ASSERT_TRUE(Escribir("CA"));
            EXPECT_TRUE(Imagen(lista) == antes) << "the list changed on typing \"CA\"";
            ASSERT_TRUE(Teclas({"Return"}));
            ASSERT_TRUE(Cerrada(lista, declarante));
        } else {
            ASSERT_TRUE(Escribir(persona.siglas));
        }
        // Over the picker button to the street.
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
    }

    // From the declarant list, on the new row: its declarations.
    void AbrirDeclaraciones() {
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

    // From the declaration list, a model 036 "ALTA 2004": cause 10, start
    // of activity, on 01/03/2004, and the third heading of the first
    // section as its activity, exercised in the territory. Its summary
    // stays, the focus on the activity's button.
    void Alta036() {
        ASSERT_NO_FATAL_FAILURE(NuevaDeclaracion("ALTA 2004"));
        // The tick takes the focus to its date. Stored after the question.
        const Window causas = ventana_;
        ASSERT_TRUE(Teclas({"space"}));
        ASSERT_TRUE(Escribir("01/03/2004"));
        ASSERT_TRUE(Teclas({"Tab", "alt+a"}));
        ASSERT_NO_FATAL_FAILURE(Responder("Causas de presentación", causas, {"alt+s"}));
        ASSERT_TRUE(Desaparece(causas));
        ASSERT_TRUE(Maximizada(kResumen));

        // The focus comes back to the activity's button.
        ASSERT_TRUE(Teclas({"Tab", "Tab", "space"}));
        ASSERT_TRUE(Aparece("Actividades"));
        const Window actividades = ventana_;
        ASSERT_TRUE(Teclas({"Tab", "Down", "Down", "Tab", "space", "alt+a"}));
        ASSERT_TRUE(Cerrada(actividades));
    }

    // The print options with the "PDF" printer. `campos` are typed into the
    // fields after the date (today's), one a Tab, an empty one left as it
    // is; the printer's list comes next.
    void PedirImpresion(const std::vector<std::string>& campos) {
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
    }

    // The names in the programs' temporary folder, where a print request's
    // files and the print module's work files go.
    std::vector<std::string> Temporales() {
        std::vector<std::string> nombres;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(carpeta_.path() / "Temp", ec))
            nombres.push_back(e.path().filename().string());
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }

    // The process of the installation's print module, 0 when none runs.
    pid_t Modulo() {
        const fs::path modulo = instalacion_ / "MODIMP" / "QJM03604";
        std::error_code ec;
        for (const auto& e : fs::directory_iterator("/proc", ec)) {
            const std::string id = e.path().filename().string();
            std::error_code otro;
            if (id.find_first_not_of("0123456789") == std::string::npos &&
                fs::read_symlink(e.path() / "exe", otro) == modulo)
                return static_cast<pid_t>(std::stol(id));
        }
        return 0;
    }

    // Kills the print module once it has made a work file of its own (one
    // besides those of the request, there when it starts). False when it
    // ended first.
    bool MatarImpresion() {
        pid_t modulo = 0;
        xsession::PollUntil([&] { return (modulo = Modulo()) != 0; }, kImpresion);
        if (!modulo) return false;
        const std::vector<std::string> peticion = Temporales();
        const auto limite = xsession::Clock::now() + kImpresion;
        while (xsession::Clock::now() < limite && Modulo() == modulo) {
            for (const std::string& t : Temporales())
                if (!std::binary_search(peticion.begin(), peticion.end(), t)) {
                    ::kill(modulo, SIGKILL);
                    return true;
                }
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    // The print of PedirImpresion, then the administration copy's document
    // read back: its barcode's records.
    void ImprimirEnPdf(const std::vector<std::string>& campos, const std::string& titulo,
                       std::vector<std::string>& registros) {
        ASSERT_NO_FATAL_FAILURE(PedirImpresion(campos));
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
    // declarant typed, the values given in `campos` ("R000.VIA", in place
    // of the declarant's where it names one of its fields) and the boxes
    // given in `casillas` with their values.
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
        std::map<std::string, std::string> esperados = {{"R000.NOMBRE", kNombre},
                                                        {"R000.SIGLAS", kSiglas},
                                                        {"R000.VIA", kVia},
                                                        {"R000.NUMERO", kNumero},
                                                        {"R000.MUNICIPIO", kMunicipio},
                                                        {"R000.PROVINCIA", kProvincia},
                                                        {"R000.CODIGO_POSTAL", kCodigoPostal},
                                                        {"R000.TELEFONO", kTelefono},
                                                        {"R000.RESIDENTE", "S"},
                                                        {"R000.FIRMA_LUGAR", kLugar}};
        for (const auto& [clave, valor] : campos) esperados[clave] = valor;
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

    // Utilidades > Hacer copia de seguridad: its save dialog, the name
    // field holding the focus.
    void AbrirGuardarCopia() {
        ASSERT_TRUE(Teclas({"alt+u", "h"}));
        ASSERT_TRUE(Aparece(kGuardarCopia));
    }

    // Utilidades > Recuperar copia de seguridad: the archive of the working
    // folder whose name begins with `inicial` chosen in its open dialog,
    // and its warning answered "Sí".
    void ElegirCopia(const std::string& inicial) {
        ASSERT_TRUE(Teclas({"alt+u", "r"}));
        ASSERT_TRUE(Aparece(kElegirCopia));
        const Window elegir = ventana_;
        // From the drive list over the folders to the files.
        ASSERT_TRUE(Teclas({"Tab", "Tab"}));
        ASSERT_TRUE(Escribir(inicial));
        ASSERT_TRUE(Teclas({"alt+a"}));
        ASSERT_NO_FATAL_FAILURE(Responder(kElegirCopia, elegir, {"alt+s"}));
        ASSERT_TRUE(Desaparece(elegir));
    }

    // The Borrar of the list titled `lista` on its row: before any
    // question, a box titled as the list says `aviso`; answered with Enter.
    // A question whether to delete is answered "Sí", as the user who met
    // it would.
    void BorradoRehusado(const std::string& lista, const std::string& pregunta, const std::string& aviso) {
        ASSERT_TRUE(Teclas({"alt+b"}));
        std::string texto;
        ASSERT_TRUE(CajaSobre(principal_, texto));
        const Window caja = ventana_;
        if (x_->Title(caja) == pregunta) {
            ADD_FAILURE() << "the list asks \"" << texto << "\"";
            ASSERT_TRUE(Teclas({"alt+s"}));
            ASSERT_TRUE(Cerrada(caja));
            return;
        }
        EXPECT_EQ(x_->Title(caja), lista);
        EXPECT_EQ(texto, aviso);
        ASSERT_TRUE(Teclas({"Return"}));
        ASSERT_TRUE(Cerrada(caja));
    }

    // Waits for a window other than `w` to take the focus, and reads its
    // text as a message box's. The window manager's own window, which holds
    // the focus while no program's window has it (after a window of a
    // program that was killed), is none.
    ::testing::AssertionResult CajaSobre(Window w, std::string& texto) {
        // A window that has the focus but does not answer is passed over:
        // one of a program just killed holds the focus until the server
        // destroys it, and then never answers.
        Window caja = 0;
        xsession::PollUntil(
            [&] {
                for (Window v : x_->TitledWindows())
                    if (v != w && x_->Title(v) != "Openbox" && x_->WaitFocus(v, 0ms) && x_->Sync(v, 2s))
                        caja = v;
                return caja != 0;
            },
            kVentana);
        if (!caja)
            return ::testing::AssertionFailure()
                   << "no box came and answered; the windows are " << Juntar(x_->Titles());
        ventana_ = caja;
        return TextoDeCaja(caja, texto);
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
    static inline const std::string kListaSiglas = " Siglas";
    static inline const std::string kGuardarCopia =
        "Indicar el nombre del fichero donde crear la copia de seguridad";
    static inline const std::string kElegirCopia =
        "Seleccionar el fichero de copia de seguridad para restaurar";
    static inline const std::string kInformeCopia = "Recuperar copia de seguridad";

    dpx::test::TempDir carpeta_;
    fs::path instalacion_, pdf_, salida_;
    std::unique_ptr<xsession::Server> servidor_;
    std::unique_ptr<xsession::Process> gestor_, programa_;
    // Further variables of the program's environment.
    std::map<std::string, std::optional<std::string>> entorno_;
    std::unique_ptr<xsession::Driver> x_;
    Window ventana_ = 0, principal_ = 0;
};

TEST_F(Producto, Modelo036DelDeclaranteAlPdfYSalir) {
    ASSERT_NO_FATAL_FAILURE(AbrirDeclarantes());
    // The street type taken from its pick list.
    ASSERT_NO_FATAL_FAILURE(NuevoDeclarante({kNif, kNombre, ""}));
    ASSERT_NO_FATAL_FAILURE(AbrirDeclaraciones());
    ASSERT_NO_FATAL_FAILURE(Alta036());

    // Print: the button before "Salir", round from the activity's button.
    ASSERT_TRUE(Teclas({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space"}));
    std::vector<std::string> registros;
    ASSERT_NO_FATAL_FAILURE(
        ImprimirEnPdf({kLugar, kCalidad, "", ""}, "Modelo 036 - Ejemplar para la Administración", registros));
    // Cause 10 ticked (12 not) with its date as the start of the activity,
    // and the activity chosen, 101200, as section and rest, exercised in
    // the territory.
    ASSERT_NO_FATAL_FAILURE(CompararRegistros(registros,
                                              {{"R000.SIGLAS", kPrimeraSigla},
                                               {"R000.MODELO", "036"},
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
    const Window actividades = ventana_;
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
    ASSERT_NO_FATAL_FAILURE(NuevoDeclarante(kAna));
    ASSERT_NO_FATAL_FAILURE(AbrirDeclaraciones());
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

    // Print: the button after the activity's. The print module is killed
    // while it works: the declaration is told as not printed (the box of
    // the module's answer that never came, when shown, goes first).
    ASSERT_TRUE(Teclas({"Tab", "space"}));
    ASSERT_NO_FATAL_FAILURE(PedirImpresion({kLugar, "", ""}));
    if (MatarImpresion()) {
        std::string texto;
        ASSERT_TRUE(CajaSobre(principal_, texto));
        if (x_->Title(ventana_) != "Imprimir Declaración") {
            const Window caja = ventana_;
            ASSERT_TRUE(Teclas({"Return"}));
            ASSERT_TRUE(Desaparece(caja));
        }
        ASSERT_NO_FATAL_FAILURE(Avisado("Imprimir Declaración", "No se ha podido imprimir la declaración."));
    }
    ASSERT_TRUE(Maximizada(kResumen));
    // Printed again, whole.
    ASSERT_TRUE(Teclas({"space"}));
    std::vector<std::string> registros;
    ASSERT_NO_FATAL_FAILURE(
        ImprimirEnPdf({kLugar, "", ""}, "Modelo 037 - Ejemplar para la Administración", registros));
    // Cause 12 ticked (10 not). The records of this model carry no date and
    // no activity code: the activity typed shows as its description.
    ASSERT_NO_FATAL_FAILURE(CompararRegistros(
        registros, {{"R000.MODELO", "037"}, {"R000.EPI_DES", "C. MENOR FRUTAS, VERDURAS, HORTALIZAS"}},
        {{12, 'X'}, {10, 'N'}}));
    ASSERT_TRUE(xsession::PollUntil([&] { return Modulo() == 0; }, kImpresion))
        << "the print module still runs";
    ASSERT_TRUE(Maximizada(kResumen));
    // No file of either print is left, the barcode's image, which holds the
    // declaration's records, among them.
    EXPECT_EQ(Temporales(), std::vector<std::string>{});

    ASSERT_NO_FATAL_FAILURE(Salir());
}

// A declarant, its backup, a second declarant, the backup restored: the
// second is gone, and the list that showed it is closed. A save onto the
// declarations database and a restore of an archive whose database carries
// a trigger are refused and change nothing. The program left from the
// declarant list.
TEST_F(Producto, CopiaDeSeguridadGuardadaYRecuperada) {
    const fs::path base = instalacion_ / "HQ036W04.MDB";
    ASSERT_NO_FATAL_FAILURE(AbrirDeclarantes());
    ASSERT_NO_FATAL_FAILURE(NuevoDeclarante(kAna));
    ASSERT_TRUE(Maximizada(kListaDeclarantes));

    // The save dialog proposes its name in the working folder; accepted.
    ASSERT_NO_FATAL_FAILURE(AbrirGuardarCopia());
    Window dialogo = ventana_;
    std::string texto;
    ASSERT_TRUE(Teclas({"ctrl+a"}));
    ASSERT_TRUE(Copiado(dialogo, texto));
    EXPECT_EQ(texto, "Copia Seguridad 036 2004");
    ASSERT_TRUE(Teclas({"alt+a"}));
    ASSERT_TRUE(Desaparece(dialogo));
    const fs::path copia = instalacion_ / "Copia Seguridad 036 2004.DPX";
    ASSERT_NO_FATAL_FAILURE(Avisado(
        kPrincipal, "La copia de seguridad se ha realizado correctamente. Fichero: " + copia.string()));
    ASSERT_TRUE(Maximizada(kListaDeclarantes));

    // The archive holds the database with the declarant.
    ASSERT_TRUE(fs::exists(copia)) << "no archive " << copia;
    const std::string archivo = dpx::test::ReadBytes(copia);
    EXPECT_EQ(Recortado(archivo, 0, 10), std::to_string(kPrimeraLinea + kLineaEntrada));
    EXPECT_EQ(archivo.substr(10, 40), Ajustado(kClaveCopia, 40));
    std::string error;
    const std::vector<Guardado> guardados = Expandir(archivo, error);
    ASSERT_EQ(guardados.size(), 1u) << error;
    EXPECT_EQ(guardados[0].nombre, "HQ036W04.MDB");
    const fs::path guardada = carpeta_.path() / "guardada.mdb";
    dpx::test::WriteBytes(guardada, guardados[0].datos);
    EXPECT_EQ(Declarantes(guardada), std::vector<std::string>{kNif});

    // A second declarant, after the backup.
    ASSERT_NO_FATAL_FAILURE(NuevoDeclarante({"87654321X", "PEREZ RUIZ LUIS", kSiglas}));
    ASSERT_TRUE(Maximizada(kListaDeclarantes));
    EXPECT_EQ(Declarantes(base), (std::vector<std::string>{kNif, "87654321X"}));

    // The restore: the preview lists the archive's one declarant (its first
    // and its last row are the declarant typed first); accepted, the
    // database is the archive's again.
    ASSERT_NO_FATAL_FAILURE(ElegirCopia("C"));
    ASSERT_TRUE(Aparece(kInformeCopia));
    // The list holds the focus.
    const Window informe = ventana_;
    ASSERT_TRUE(Teclas({"Home"}));
    ASSERT_TRUE(Copiado(informe, texto));
    EXPECT_EQ(texto, kNif);
    ASSERT_TRUE(Teclas({"End"}));
    ASSERT_TRUE(Copiado(informe, texto));
    EXPECT_EQ(texto, kNif);
    ASSERT_TRUE(Teclas({"alt+a"}));
    ASSERT_TRUE(Desaparece(informe));
    ASSERT_NO_FATAL_FAILURE(Avisado(kPrincipal, "La copia de seguridad se ha recuperado correctamente."));
    EXPECT_EQ(Declarantes(base), std::vector<std::string>{kNif});
    // The list open over the restore showed the database replaced: it is
    // closed. Opened again.
    ASSERT_TRUE(SinHijas());
    ASSERT_TRUE(Teclas({"alt+e", "a"}));
    ASSERT_TRUE(Maximizada(kListaDeclarantes));

    // A save onto the declarations database through a second name of it:
    // the refusal comes before any question to overwrite, and the database
    // stays as it was.
    const fs::path enlace = instalacion_ / "BASE.DPX";
    fs::create_hard_link(base, enlace);
    const std::string antes = dpx::test::ReadBytes(base);
    ASSERT_NO_FATAL_FAILURE(AbrirGuardarCopia());
    dialogo = ventana_;
    ASSERT_TRUE(Teclas({"ctrl+a"}));
    ASSERT_TRUE(Escribir("BASE"));
    ASSERT_TRUE(Teclas({"alt+a"}));
    ASSERT_TRUE(Desaparece(dialogo));
    ASSERT_TRUE(Caja("DPX", texto));
    if (texto == "El Fichero ya existe ¿Desea sobreescribirlo?") {
        ADD_FAILURE() << "the program asks whether to overwrite the declarations database";
        const Window pregunta = ventana_;
        ASSERT_TRUE(Teclas({"alt+s"}));
        ASSERT_TRUE(Desaparece(pregunta));
    }
    ASSERT_NO_FATAL_FAILURE(Avisado(
        "DPX",
        "No se puede guardar la copia de seguridad sobre un fichero del programa: " + enlace.string()));
    ASSERT_TRUE(Maximizada(kListaDeclarantes));
    EXPECT_TRUE(dpx::test::ReadBytes(base) == antes) << "the declarations database changed";
    EXPECT_TRUE(fs::equivalent(base, enlace)) << "the declarations database is another file";
    fs::remove(enlace);

    // Archives of the program's own form with a right checksum, refused as
    // no backup of this installation, the working folder staying as it
    // was: one whose database carries a trigger, and one whose database's
    // header asks for a later write version of the file format, which the
    // engine would open read-only.
    const fs::path hostil = carpeta_.path() / "hostil.mdb";
    ASSERT_EQ(CopiaCambiada(base, hostil,
                            "CREATE TRIGGER BORRAR_DECLARANTES AFTER INSERT ON CABECERA BEGIN "
                            "DELETE FROM DECLARANTES WHERE NIF <> NEW.NIF; END;"),
              "");
    std::string otraVersion = guardados[0].datos;
    otraVersion[18] = 3;
    for (const std::string& datos : {dpx::test::ReadBytes(hostil), otraVersion}) {
        dpx::test::WriteBytes(instalacion_ / "Hostil.DPX", ConDatos(archivo, datos));
        const std::map<std::string, std::string> trabajo = Contenido(instalacion_);
        ASSERT_NO_FATAL_FAILURE(ElegirCopia("H"));
        ASSERT_NO_FATAL_FAILURE(Avisado("Restaurar copia de seguridad",
                                        "El fichero elegido no es una copia de seguridad o está dañado."));
        ASSERT_NO_FATAL_FAILURE(Avisado(kPrincipal, "No se ha podido recuperar la copia de seguridad."));
        ASSERT_TRUE(Maximizada(kListaDeclarantes));
        EXPECT_EQ(Cambios(trabajo, Contenido(instalacion_)), std::vector<std::string>{});
    }

    // Declarante > Salir, from the declarant list.
    ASSERT_NO_FATAL_FAILURE(Salir());
}

// A declaration's summary open, the lists opened again from the menu over
// it: the declaration list's Borrar and the declarant list's refuse the
// declaration and the declarant it shows, and nothing is deleted; once
// another program has deleted the declaration, a change in a screen of the
// summary is told as not stored. Alt and letters that no access key takes
// type nothing, in the name field and in the observations of a screen over
// the summary.
TEST_F(Producto, LoAbiertoNoSeBorra) {
    const fs::path base = instalacion_ / "HQ036W04.MDB";
    ASSERT_NO_FATAL_FAILURE(AbrirDeclarantes());
    ASSERT_NO_FATAL_FAILURE(NuevoDeclarante(kAna, true));
    ASSERT_NO_FATAL_FAILURE(AbrirDeclaraciones());
    ASSERT_NO_FATAL_FAILURE(Alta036());

    // Observaciones, from the activity's button down the enabled ones.
    ASSERT_TRUE(Teclas({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"}));
    ASSERT_TRUE(Aparece("Observaciones"));
    const Window observaciones = ventana_;
    std::string texto;
    ASSERT_TRUE(Escribir("NOTA"));
    ASSERT_TRUE(Teclas({"alt+x", "alt+q", "alt+e", "ctrl+a"}));
    ASSERT_TRUE(Copiado(observaciones, texto));
    EXPECT_EQ(texto, "NOTA") << "in the observations, after Alt+X, Alt+Q and Alt+E";
    ASSERT_TRUE(Teclas({"alt+a"}));
    ASSERT_TRUE(Cerrada(observaciones));
    ASSERT_TRUE(Maximizada(kResumen));
    const std::vector<std::string> declaraciones = {kNif + "|ALTA 2004"};
    EXPECT_EQ(Filas(base, "SELECT NIF, NOMBRE_DECLARACION FROM CABECERA"), declaraciones);
    EXPECT_EQ(Filas(base, "SELECT OBSERVACIONES FROM DATOS_DEC_BIS"), std::vector<std::string>{"NOTA"});

    // Declarante > Abrir, its declarations, Borrar.
    ASSERT_TRUE(Teclas({"alt+e", "a"}));
    ASSERT_TRUE(Maximizada(kListaDeclarantes));
    ASSERT_TRUE(Teclas({"alt+d"}));
    ASSERT_TRUE(Maximizada(kListaDeclaraciones));
    ASSERT_NO_FATAL_FAILURE(BorradoRehusado(
        kListaDeclaraciones, "Borrar declaración",
        "La declaración está abierta en otra ventana del programa. Cierre sus ventanas antes de borrarla."));
    EXPECT_EQ(Filas(base, "SELECT NIF, NOMBRE_DECLARACION FROM CABECERA"), declaraciones);

    // Back on the declarant list, Borrar.
    ASSERT_TRUE(Teclas({"alt+s"}));
    ASSERT_TRUE(Maximizada(kListaDeclarantes));
    ASSERT_NO_FATAL_FAILURE(BorradoRehusado(
        kListaDeclarantes, "Borrar declarante",
        "El declarante está abierto en otra ventana del programa. Cierre sus ventanas antes de borrarlo."));
    EXPECT_EQ(Declarantes(base), std::vector<std::string>{kNif});
    EXPECT_EQ(Filas(base, "SELECT NIF, NOMBRE_DECLARACION FROM CABECERA"), declaraciones);
    EXPECT_EQ(Filas(base, "SELECT OBSERVACIONES FROM DATOS_DEC_BIS"), std::vector<std::string>{"NOTA"});

    // The declaration's rows deleted by another program, the summary still
    // open (back on it, the focus on the print button): a change of the
    // observations is not taken as stored, the box says so and the screen
    // stays open. Left with Cancelar, the summary, which cannot read its
    // declaration again, gives way to the declaration list.
    ASSERT_TRUE(Teclas({"alt+s"}));
    ASSERT_TRUE(Maximizada(kResumen));
    ASSERT_EQ(Cambiar(base,
                      "DELETE FROM DATOS_DEC_BIS; DELETE FROM DATOS_DEC; DELETE FROM OTR_DAT_CEN; "
                      "DELETE FROM OPER_INTRA; DELETE FROM CAMBIOS_DOM; DELETE FROM CABECERA;"),
              "");
    ASSERT_TRUE(Teclas({"shift+Tab", "space"}));
    ASSERT_TRUE(Aparece("Observaciones"));
    const Window otra = ventana_;
    ASSERT_TRUE(Teclas({"ctrl+End"}));
    ASSERT_TRUE(Escribir(" OTRA"));
    ASSERT_TRUE(Teclas({"alt+a"}));
    ASSERT_NO_FATAL_FAILURE(
        Avisado("Arneliako Kontseilua",
                "La declaración ya no está en la base de datos: no se ha grabado ningún cambio."));
    ASSERT_TRUE(x_->WaitFocus(otra, kVentana)) << "the observations did not stay open";
    ASSERT_TRUE(Teclas({"alt+c"}));
    ASSERT_TRUE(Cerrada(otra));
    ASSERT_TRUE(Maximizada(kListaDeclaraciones));
    EXPECT_EQ(Filas(base, "SELECT OBSERVACIONES FROM DATOS_DEC_BIS"), std::vector<std::string>{});

    ASSERT_NO_FATAL_FAILURE(Salir());
}

// The "PDF" printer's folder is a regular file: the declaration cannot be
// written, the print module says why, the program shows the module's
// answer that it was not printed, and no document is left anywhere.
TEST_F(Producto, ImpresionQueNoSePuedeEscribir) {
    const std::string fichero = "no es una carpeta";
    pdf_ = carpeta_.path() / "PDF.txt";
    dpx::test::WriteBytes(pdf_, fichero);
    ASSERT_NO_FATAL_FAILURE(AbrirDeclarantes());
    ASSERT_NO_FATAL_FAILURE(NuevoDeclarante(kAna));
    ASSERT_NO_FATAL_FAILURE(AbrirDeclaraciones());
    ASSERT_NO_FATAL_FAILURE(Alta036());
    ASSERT_TRUE(Teclas({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space"}));
    ASSERT_NO_FATAL_FAILURE(PedirImpresion({kLugar, kCalidad, "", ""}));

    // The print module's boxes, for the form and for the declaration.
    ASSERT_NO_FATAL_FAILURE(Avisado("Imprimir Preimpreso", "No se ha encontrado la ruta de acceso"));
    ASSERT_NO_FATAL_FAILURE(Avisado("Imprimir Declaración", "No se ha encontrado la ruta de acceso"));
    // The module's answer, in its viewer: the printer's list, its print
    // button, then the text.
    ASSERT_TRUE(Aparece("HQ03604", principal_));
    const Window respuesta = ventana_;
    std::string texto;
    ASSERT_TRUE(Teclas({"Tab", "Tab", "ctrl+a"}));
    ASSERT_TRUE(Copiado(respuesta, texto));
    EXPECT_THAT(texto, ::testing::HasSubstr("No se ha podido imprimir la declaración."));
    EXPECT_THAT(texto, ::testing::HasSubstr("No se ha podido procesar la declaración."));
    EXPECT_THAT(texto, ::testing::Not(::testing::HasSubstr("procesada correctamente")));
    // Closed as the window manager closes a window.
    ASSERT_TRUE(Teclas({"alt+F4"}));
    ASSERT_TRUE(Desaparece(respuesta));
    ASSERT_TRUE(Maximizada(kResumen));

    std::vector<std::string> documentos;
    for (const auto& e : fs::recursive_directory_iterator(carpeta_.path())) {
        std::string nombre = e.path().filename().string();
        std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (nombre.find(".pdf") != std::string::npos || nombre.find("modelo 03") != std::string::npos)
            documentos.push_back(e.path().string());
    }
    EXPECT_EQ(documentos, std::vector<std::string>{});
    EXPECT_EQ(dpx::test::ReadBytes(pdf_), fichero);
}

// On a disk that does not confirm the writing of the working folder (its
// syncs answer EIO, as a removable or network medium answers a write it
// could not make), neither a backup nor a restore is told as done. The
// save's box says that the new archive may not be on disk, and the program
// that no backup was made. The restore's box says that the restored
// database is in place and names the safety copy; the list open over the
// replaced database is closed, and no message of a failed restore follows.
TEST_F(Producto, CopiaEnUnDiscoQueNoConfirma) {
    entorno_ = {{"LD_PRELOAD", DPX_DISCO_SIN_CONFIRMAR},
                {"DPX_DISCO_SIN_CONFIRMAR", instalacion_.string()},
                {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
    const fs::path base = instalacion_ / "HQ036W04.MDB";
    ASSERT_NO_FATAL_FAILURE(AbrirDeclarantes());
    ASSERT_NO_FATAL_FAILURE(AbrirGuardarCopia());
    const Window dialogo = ventana_;
    ASSERT_TRUE(Teclas({"alt+a"}));
    ASSERT_TRUE(Desaparece(dialogo));
    ASSERT_NO_FATAL_FAILURE(Avisado("DPX",
                                    "El disco no ha confirmado la escritura de la copia de seguridad: puede que el "
                                    "fichero nuevo no esté en el disco.\nError de E/S en el dispositivo "
                                    "(Input/output error)"));
    ASSERT_NO_FATAL_FAILURE(Avisado(kPrincipal, "No se ha podido realizar la copia de seguridad."));
    ASSERT_TRUE(Maximizada(kListaDeclarantes));
    const fs::path copia = instalacion_ / "Copia Seguridad 036 2004.DPX";
    ASSERT_TRUE(fs::exists(copia)) << "no archive " << copia;
    std::string error;
    const std::vector<Guardado> guardados = Expandir(dpx::test::ReadBytes(copia), error);
    ASSERT_EQ(guardados.size(), 1u) << error;
    const std::string anterior = dpx::test::ReadBytes(base);

    ASSERT_NO_FATAL_FAILURE(ElegirCopia("C"));
    ASSERT_TRUE(Aparece(kInformeCopia));
    const Window informe = ventana_;
    ASSERT_TRUE(Teclas({"alt+a"}));
    ASSERT_TRUE(Desaparece(informe));
    ASSERT_NO_FATAL_FAILURE(Avisado("Restaurar copia de seguridad",
                                    "La base de datos restaurada está en su lugar, pero no se ha podido confirmar "
                                    "su escritura en el disco.\nError de E/S en el dispositivo (Input/output "
                                    "error)\nLa base de datos sustituida está guardada en: " +
                                        (instalacion_ / "_bak" / "HQ036W041.BAK").string()));
    ASSERT_TRUE(SinHijas());
    const std::vector<std::string> titulos = x_->Titles();
    EXPECT_EQ(std::count(titulos.begin(), titulos.end(), kPrincipal), 1) << Juntar(titulos);
    EXPECT_TRUE(dpx::test::ReadBytes(base) == guardados[0].datos) << "the restored database is not in place";
    EXPECT_TRUE(dpx::test::ReadBytes(instalacion_ / "_bak" / "HQ036W041.BAK") == anterior)
        << "the safety copy does not hold the replaced database";

    ASSERT_TRUE(Teclas({"alt+e", "a"}));
    ASSERT_TRUE(Maximizada(kListaDeclarantes));
    ASSERT_NO_FATAL_FAILURE(Salir());
}

}  // namespace
