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

#include <benchmark/benchmark.h>

#include <memory>

#include "declaracion_bench.h"
#include "gesval/clsGestorValidar037.h"
#include "hq/VarGlobal.h"
#include "ui_F_DEC_037.h"
#include "ventanas_bench.h"

namespace {

// The installation, its managers and the 037 declaration, stored once.
banco::MundoDeclaracion& ElMundo() {
    static banco::MundoDeclaracion mundo("dpx_bench_model037", "declaracion_037.txt", [] {
        hq::VarGlobal::objGestorValidar037->booEstablecerTablas("KTI_037", "KTO_037");
    });
    return mundo;
}

void BM_Dec037Vacio(benchmark::State& state) {
    banco::CargaVacia<Ui::F_DEC_037>(state, "F_DEC_037");
}

void BM_Dec037Reglas(benchmark::State& state) {
    // The renunciation of the agriculture regime, ticked and cleared.
    banco::AlternarCasilla(state, ElMundo(), "F_DEC_037", 9);
}

BENCHMARK(BM_Dec037Vacio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dec037Reglas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return banco::Ejecutar(argc, argv, [] {
        rt::SetMessagePresenter(std::make_shared<banco::Silencio>());
        rt::InitAppFromExecutable();
        ElMundo();
    });
}
