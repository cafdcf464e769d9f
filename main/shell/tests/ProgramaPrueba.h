#pragma once
// A fresh installation of the program for one test, built from data/ as the
// install step builds it: the program folder (the App path, executable
// "HQ03604"), a Windows folder of its own for "DPX.INI", a temporary folder,
// and scripted stand-ins of the installation dialogs and of the search of
// the previous exercise's database. Everything global is put back when the
// object goes: the managers released, the window makers emptied, the
// settings restored.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "db/db.h"
#include "hq/ClsConfInstalacion.h"
#include "hq/HQ036_MAIN.h"
#include "hq/VarGlobal.h"
#include "hq/Ventanas.h"
#include "installer.h"
#include "rt/app.h"
#include "test_support.h"
#include "win/ini.h"

namespace shelltest {

namespace fs = std::filesystem;

// The boxes shown so far, each "[title] text".
inline std::vector<std::string> Cajas() {
    std::vector<std::string> cajas;
    for (const auto& b : dpx::test::Boxes()->Boxes()) cajas.push_back("[" + b.title + "] " + b.prompt);
    return cajas;
}

// What the scripted dialogs answer and what they were asked, in order.
struct Guion {
    // F_RED: true for "Instalación en Red".
    std::deque<bool> tipos;
    // F_RUTA_BD: the text typed, or nullopt for "&Cancelar".
    std::deque<std::optional<std::string>> rutas;
    // F_BUSCAR_BD: the file chosen, or nullopt for "&Cancelar".
    std::deque<std::optional<std::string>> buscadas;
    // "F_RED", "F_RUTA_BD", and "F_BUSCAR_BD <caption> <proposal>".
    std::vector<std::string> mostrados;
};

class TipoGuionado : public hq::DialogoTipoInstalacion {
  public:
    explicit TipoGuionado(Guion& g) : g_(g) {}
    void MostrarModal() override {
        g_.mostrados.push_back("F_RED");
        if (g_.tipos.empty()) throw std::runtime_error("F_RED sin respuesta");
        red_ = g_.tipos.front();
        g_.tipos.pop_front();
    }
    bool booRed() const override { return red_; }

  private:
    Guion& g_;
    bool red_ = false;
};

// Takes the texts the way the dialog's "&Aceptar" does: a text refused
// leaves the dialog open for the next.
class RutaGuionada : public hq::DialogoRutaRed {
  public:
    explicit RutaGuionada(Guion& g) : g_(g) {}
    void MostrarModal() override {
        g_.mostrados.push_back("F_RUTA_BD");
        // A text the dialog refuses keeps it open for the next one.
        for (;;) {
            if (g_.rutas.empty()) throw std::runtime_error("F_RUTA_BD sin respuesta");
            const std::optional<std::string> texto = g_.rutas.front();
            g_.rutas.pop_front();
            if (!texto) return;
            if (hq::ComprobarCarpetaRed(*texto, ruta_) == hq::ResultadoCarpetaRed::Aceptada) {
                aceptado_ = true;
                return;
            }
        }
    }
    bool booAceptado() const override { return aceptado_; }
    std::string strRuta() const override { return ruta_; }

  private:
    Guion& g_;
    bool aceptado_ = false;
    std::string ruta_;
};

class BusquedaGuionada : public hq::DialogoBuscarBD {
  public:
    explicit BusquedaGuionada(Guion& g) : g_(g) {}
    void strAplicacion(const std::string& a) override { aplicacion_ = a; }
    void strBDE(const std::string& b) override { bde_ = b; }
    std::string strBDE() const override { return bde_; }
    void MostrarModal() override {
        g_.mostrados.push_back("F_BUSCAR_BD " + aplicacion_ + " " + bde_);
        if (g_.buscadas.empty()) throw std::runtime_error("F_BUSCAR_BD sin respuesta");
        const std::optional<std::string> elegida = g_.buscadas.front();
        g_.buscadas.pop_front();
        aceptado_ = elegida.has_value();
        if (elegida) bde_ = *elegida;
    }
    bool booAceptado() const override { return aceptado_; }

  private:
    Guion& g_;
    std::string aplicacion_, bde_;
    bool aceptado_ = false;
};

// The opener of documents (setting DPX_OPENER) for the life of the object:
// a script that writes down the path it was handed.
class AbridorGrabado {
  public:
    explicit AbridorGrabado(const fs::path& carpeta)
        : registro_(carpeta / "abierto.txt"), script_(carpeta / "abridor.sh"), entorno_("DPX_OPENER", script_.string()) {
        dpx::test::WriteBytes(script_, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + registro_.string() + ".tmp\" && mv \"" +
                                           registro_.string() + ".tmp\" \"" + registro_.string() + "\"\n");
        fs::permissions(script_, fs::perms::owner_all);
    }
    // The path the opener was handed, once it ran (it is not waited for by
    // the program); "" when it did not run within five seconds.
    std::string Abierto() const {
        for (int i = 0; i < 500 && !fs::exists(registro_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(registro_) ? dpx::test::ReadBytes(registro_) : std::string();
    }

  private:
    fs::path registro_, script_;
    dpx::test::ScopedEnv entorno_;
};

class Programa {
  public:
    Programa() : windir_("DPX_WINDIR", (raiz_.path() / "Windows").string()), temp_("DPX_TEMP", (raiz_.path() / "Temp").string()) {
        fs::create_directories(raiz_.path() / "Windows");
        fs::copy(Pristina(), programa, fs::copy_options::recursive);
        appAnterior_ = rt::App();
        rt::SetAppPath(programa.string());
        rt::SetAppExeName("HQ03604");
        InstalarGuion();
    }
    ~Programa() {
        hq::HQ036_MAIN::LiberarGestores();
        hq::VarGlobal::strRutaTrabajo.clear();
        hq::Ventanas::Establecer({});
        rt::SetAppPath(appAnterior_.path);
        rt::SetAppExeName(appAnterior_.exeName);
    }
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;

    // The scripted installation dialogs and search over `guion`, beside what
    // else the test installs.
    void InstalarGuion(hq::FabricasVentanas f = {}) {
        f.tipoInstalacion = [this] { return std::make_unique<TipoGuionado>(guion); };
        f.rutaRed = [this] { return std::make_unique<RutaGuionada>(guion); };
        f.buscarBD = [this] { return std::make_unique<BusquedaGuionada>(guion); };
        hq::Ventanas::Establecer(std::move(f));
    }

    fs::path Raiz() const { return raiz_.path(); }
    std::string Ruta(const std::string& nombre) const { return (programa / nombre).string(); }
    // The files of the program folder whose name ends in ".ini" in any case.
    std::vector<std::string> FicherosIni() const {
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(programa)) {
            std::string n = e.path().filename().string();
            std::string ext = n.size() > 4 ? n.substr(n.size() - 4) : n;
            for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (ext == ".INI") nombres.push_back(n);
        }
        return nombres;
    }
    // A value of section "Instalacion" of the program INI file ("-" when
    // missing).
    std::string Instalacion(const std::string& clave) const {
        std::string valor;
        win::GetPrivateProfileString("Instalacion", clave, "-", valor, 1024, (programa / "HQ03604.INI").string());
        return valor;
    }
    void EscribirInstalacion(const std::string& clave, const std::string& valor) const {
        win::WritePrivateProfileString("Instalacion", clave, valor, (programa / "HQ03604.INI").string());
    }
    // The files of a folder, sorted.
    static std::vector<std::string> Ficheros(const fs::path& carpeta) {
        std::vector<std::string> nombres;
        if (fs::is_directory(carpeta))
            for (const auto& e : fs::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }
    // Installs a previous exercise's program under `carpeta` with its
    // database made from `script` in `datos` (its own folder when empty, else
    // a network folder named by its INI file) and names it in "DPX.INI"
    // under `codigo`. Answers the database's path.
    fs::path InstalarAnterior(const std::string& codigo, const fs::path& carpeta, const std::string& script,
                              const fs::path& datos = {}) const {
        fs::create_directories(carpeta);
        const std::string ini = (carpeta / "HQ036.INI").string();
        win::WritePrivateProfileString("Instalacion", "TipoInstalacion", datos.empty() ? "LOCAL" : "RED",
                                       ini);
        if (!datos.empty()) win::WritePrivateProfileString("Instalacion", "CarpetaRed", datos.string(), ini);
        const fs::path bd = (datos.empty() ? carpeta : datos) / "HQ036_BDE.MDB";
        fs::create_directories(bd.parent_path());
        db::CreateDatabaseFromScript(bd.string(), script);
        win::WritePrivateProfileString("PROGRAMAS DE AYUDA", codigo, (carpeta / "HQ03603.EXE").string(),
                                       (Raiz() / "Windows" / "DPX.INI").string());
        return bd;
    }

    // The previous exercise's model 036 database of the fixture with one
    // more declarant whose name is longer than the declarations database
    // takes: its copy fails.
    static std::string AnteriorConNombreLargo() {
        std::string script = dpx::test::ReadBytes(dpx::test::DataPath("anterior_036.sql"));
        const std::string columna = "[NOM] TEXT(60)";
        script.replace(script.find(columna), columna.size(), "[NOM] TEXT(80)");
        return script + "INSERT INTO [PERSONAS] ([NIF], [NOM]) VALUES ('33333333P', '" +
               std::string(70, 'A') +
               "');\nINSERT INTO [DECLARANTES] VALUES ('33333333P', 48, 'S', 'N', 'N');\n";
    }

    static long Filas(const std::string& bd, const std::string& sql) {
        auto d = db::OpenDatabase(bd, false, true);
        auto rs = d->OpenRecordset(sql);
        const long n = rs->Fields()[0].Value().ToLng();
        rs->Close();
        d->Close();
        return n;
    }

    Guion guion;

  private:
    static const fs::path& Pristina() {
        static dpx::test::TempDir dir;
        static const fs::path instalacion = [] {
            install::Install(std::string(DPX_SOURCE_DIR) + "/data", dir.str());
            return dir.path();
        }();
        return instalacion;
    }

    dpx::test::TempDir raiz_;
    dpx::test::ScopedEnv windir_;
    dpx::test::ScopedEnv temp_;
    rt::AppInfo appAnterior_;

  public:
    const fs::path programa = raiz_.path() / "Programa";
};

}  // namespace shelltest
