#pragma once
// The world of the benchmarks of the declaration windows: the installation
// in a temporary folder of its own, the program's managers loaded from it,
// and one declaration of a fixture file of the declaration tests stored
// through the classes and loaded back as the declaration list hands it over;
// and the run of a screen's rules on that declaration.

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "Capturas.h"
#include "Instalacion.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "hq/VarGlobal.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "installer.h"
#include "rt/app.h"
#include "rt/strings.h"
#include "ui/registry.h"

namespace banco {

struct MundoDeclaracion {
    std::filesystem::path carpeta;
    rt::CollectionPtr datos = rt::Collection::New();

    // `p_strNombre` names the folder; `p_Antes` runs once the declarations
    // database is open, before the declaration is stored.
    MundoDeclaracion(const std::string& p_strNombre, const std::string& p_strFichero,
                     const std::function<void()>& p_Antes = {})
        : carpeta(std::filesystem::temp_directory_path() / (p_strNombre + "_" + std::to_string(::getpid()))) {
        namespace G = hq::VarGlobal;
        std::filesystem::create_directories(carpeta);
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", carpeta.string());
        rt::SetAppPath(carpeta.string());
        if (!hq::Capturas::booCargarGestores()) throw std::runtime_error("managers");
        if (!G::objBDEscritura->booConectar((carpeta / "HQ036W04.MDB").string(), false, false))
            throw std::runtime_error("declarations database");
        if (p_Antes) p_Antes();
        const prueba::Declaracion d = prueba::CargarDeclaracion(p_strFichero);
        prueba::Grabar(d);
        rt::CollectionPtr declarante = rt::Collection::New();
        hq::clsDeclarante().booBAS_MEM(declarante, rt::CStr(d.De("DECLARANTE")->Item("NIF")));
        hq::clsDeclaracion().booBAS_MEM(datos, declarante,
                                         rt::CStr(d.De("DECLARACION")->Item("NOMBRE_DECLARACION")));
    }
    ~MundoDeclaracion() {
        hq::VarGlobal::objBDEscritura->CerrarBD();
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
};

// The screen open on the world's declaration, one of its boxes chk(i)
// ticked and cleared in turn: each change of the box runs the screen's rules
// once. `p_Cerrar`, when given, takes the screen instead of the plain unload.
inline void AlternarCasilla(benchmark::State& state, const MundoDeclaracion& p_Mundo, const char* p_strPantalla,
                            int p_intCasilla, const std::function<void(ui::Form&)>& p_Cerrar = {}) {
    ui::FormRef pantalla = ui::CreateForm(p_strPantalla);
    rt::CollectionPtr datos = pantalla->Get("Datos").Col();
    datos->Add(p_Mundo.datos->Item("DECLARANTE"), "DECLARANTE");
    datos->Add(p_Mundo.datos->Item("DECLARACION"), "DECLARACION");
    pantalla->Show(ui::vbModeless);
    ui::ControlRef casilla = pantalla->Control("chk", p_intCasilla);
    int16_t marca = 0;
    for (auto _ : state) casilla->Let("Value", marca = int16_t(1 - marca));
    if (p_Cerrar)
        p_Cerrar(*pantalla);
    else
        pantalla->Unload();
}

}  // namespace banco
