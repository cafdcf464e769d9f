#pragma once
// What the benchmarks of the windows share besides banco_bench.h: a run of
// the benchmarks of the command line in an offscreen application with the
// windows layer in place, and the bare load of a layout file as the
// reference of a window.
//
//     int main(int argc, char** argv) {
//         return banco::Ejecutar(argc, argv, [] { rt::SetMessagePresenter(std::make_shared<banco::Silencio>()); });
//     }

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "banco_bench.h"
#include "ui/qt/application.h"
#include "ui/qt/form.h"

namespace banco {

// A form without behaviour over a layout file of the screens.
template <class UiClass>
class Vacio : public ui::qt::FormOf<UiClass> {
  public:
    explicit Vacio(std::string nombre) : ui::qt::FormOf<UiClass>(std::move(nombre)) {}
};

// The layout file loaded, shown and unloaded by a form without behaviour;
// `p_Cerrar`, when given, takes the shown form instead of the plain unload
// (to paint it first, to run the deletions the unload leaves behind).
template <class UiClass>
void CargaVacia(benchmark::State& state, const char* nombre,
                const std::function<void(ui::Form&)>& p_Cerrar = {}) {
    for (auto _ : state) {
        auto form = ui::qt::New<Vacio<UiClass>>(nombre);
        form->Show(ui::vbModeless);
        if (p_Cerrar)
            p_Cerrar(*form);
        else
            form->Unload();
    }
}

// Runs the benchmarks asked on the command line (offscreen unless
// QT_QPA_PLATFORM says otherwise), `p_Preparar` first and `p_Terminar` after
// them, while the windows layer is still in place; `p_Informe`, when given,
// reports them instead of the console's default report.
inline int Ejecutar(int argc, char** argv, const std::function<void()>& p_Preparar = {},
                    const std::function<void()>& p_Terminar = {},
                    benchmark::BenchmarkReporter* p_Informe = nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::qt::PrepareEnvironment();
    QApplication app(argc, argv);
    ui::qt::InstallLayer(false);
    benchmark::Initialize(&argc, argv);
    if (p_Preparar) p_Preparar();
    if (p_Informe)
        benchmark::RunSpecifiedBenchmarks(p_Informe);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (p_Terminar) p_Terminar();
    ui::qt::UninstallLayer();
    return 0;
}

}  // namespace banco
