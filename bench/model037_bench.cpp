// The model 037 activity and tax-situation screen on a stored 037
// declaration, offscreen, in one run:
//
//   BM_Dec037Vacio    F_DEC_037.ui loaded, shown and unloaded by a form
//                     without behaviour (the reference)
//   BM_Dec037Reglas   one box ticked or cleared on the open screen: the
//                     screen into a working copy of the declaration, the
//                     pass over the relation tables of model 037, the
//                     enabling of the boxes, the values back on the screen
//
// Target: one pass of the rules under 16 ms, reported beside the bare load
// of the screen's layout.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Capturas.h"
#include "Instalacion.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gesval/clsGestorValidar037.h"
#include "hq/VarGlobal.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "installer.h"
#include "rt/app.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "ui/qt/application.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ui_F_DEC_037.h"

namespace fs = std::filesystem;
namespace G = hq::VarGlobal;

namespace {

class Silencio : public rt::MessagePresenter {
    int Show(const rt::MessageBoxRequest& r) override { return r.DefaultAnswer(); }
};

class Vacio : public ui::qt::FormOf<Ui::F_DEC_037> {
  public:
    Vacio() : FormOf("F_DEC_037") {}
};

// The installation, its managers and the 037 declaration, stored once.
struct Mundo {
    fs::path carpeta = fs::temp_directory_path() / ("dpx_bench_model037_" + std::to_string(::getpid()));
    rt::CollectionPtr datos = rt::Collection::New();

    Mundo() {
        fs::create_directories(carpeta);
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", carpeta.string());
        rt::SetAppPath(carpeta.string());
        if (!hq::Capturas::booCargarGestores()) throw std::runtime_error("managers");
        if (!G::objBDEscritura->booConectar((carpeta / "HQ036W04.MDB").string(), false, false))
            throw std::runtime_error("declarations database");
        G::objGestorValidar037->booEstablecerTablas("KTI_037", "KTO_037");
        const prueba::Declaracion d = prueba::CargarDeclaracion("declaracion_037.txt");
        prueba::Grabar(d);
        rt::CollectionPtr declarante = rt::Collection::New();
        hq::clsDeclarante().booBAS_MEM(declarante, rt::CStr(d.De("DECLARANTE")->Item("NIF")));
        hq::clsDeclaracion().booBAS_MEM(datos, declarante, rt::CStr(d.De("DECLARACION")->Item("NOMBRE_DECLARACION")));
    }
    ~Mundo() {
        G::objBDEscritura->CerrarBD();
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }
};

Mundo& ElMundo() {
    static Mundo mundo;
    return mundo;
}

void BM_Dec037Vacio(benchmark::State& state) {
    for (auto _ : state) {
        auto form = ui::qt::New<Vacio>();
        form->Show(ui::vbModeless);
        form->Unload();
    }
}

void BM_Dec037Reglas(benchmark::State& state) {
    Mundo& mundo = ElMundo();
    ui::FormRef pantalla = ui::CreateForm("F_DEC_037");
    rt::CollectionPtr datos = pantalla->Get("Datos").Col();
    datos->Add(mundo.datos->Item("DECLARANTE"), "DECLARANTE");
    datos->Add(mundo.datos->Item("DECLARACION"), "DECLARACION");
    pantalla->Show(ui::vbModeless);
    // The renunciation of the agriculture regime, ticked and cleared: each
    // change of the box runs the rules once.
    ui::ControlRef renuncia = pantalla->Control("chk", 9);
    int16_t marca = 0;
    for (auto _ : state) renuncia->Let("Value", marca = int16_t(1 - marca));
    pantalla->Unload();
}

BENCHMARK(BM_Dec037Vacio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dec037Reglas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::qt::PrepareEnvironment();
    QApplication app(argc, argv);
    ui::qt::InstallLayer(false);
    rt::SetMessagePresenter(std::make_shared<Silencio>());
    rt::InitAppFromExecutable();
    benchmark::Initialize(&argc, argv);
    ElMundo();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ui::qt::UninstallLayer();
    return 0;
}
