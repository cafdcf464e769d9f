// The model 036 summary opened on a full declaration (a community of
// property with its representative, three partners, two participants, an
// activity and an entity outside the territory, observations and a change of
// address), and one pass of the rules of the first VAT page, each beside a
// bare load of the same layout file, in one run, offscreen:
//
//   BM_ResumenVacio     F_RES_036.ui loaded, shown, painted and unloaded by
//                       a form without behaviour (the reference)
//   BM_ResumenAbrir     the summary itself: captions, header, bound values,
//                       the enabling of its buttons and the section marks
//                       from the data, painted, then unloaded
//   BM_Iva1Vacio        F_IVA1.ui loaded, shown, painted and unloaded bare
//   BM_Iva1Reglas       one box ticked or cleared on the open first VAT page
//                       (the declarant is a community of goods): the values
//                       into the declaration, the relation tables, the
//                       declarant's kind and causes, the activity code, the
//                       values back on the screen
//
// Target: BM_ResumenAbrir at most 3x BM_ResumenVacio. BM_Iva1Reglas is
// reported beside the bare load of its page.

#include <QWidget>

#include <benchmark/benchmark.h>

#include "Capturas.h"
#include "declaracion_bench.h"
#include "hq/Mdi.h"
#include "rt/app.h"
#include "rt/msgbox.h"
#include "ui/app.h"
#include "ui/qt/application.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ui_F_IVA1.h"
#include "ui_F_RES_036.h"
#include "ventanas_bench.h"

namespace {

// The installation, its managers and the full declaration, stored once; the
// summary's main window is a stand-in without window, in place before the
// declaration is stored.
banco::MundoDeclaracion& ElMundo() {
    static banco::MundoDeclaracion mundo("dpx_bench_summary", "declaracion_036.txt",
                                         [] { hq::EstablecerMdi(new hq::Capturas::MdiSinVentana()); });
    return mundo;
}

// The window painted once, as it first appears, then unloaded and its
// deletion run: without an event loop the deferred deletions of the
// windows would pile up in the queue of posted events and slow every later
// iteration down.
void Pintar(ui::Form& form) {
    QWidget* ventana = dynamic_cast<ui::qt::Form&>(form).Window();
    benchmark::DoNotOptimize(ventana->grab());
}
void Descargar(ui::Form& form) {
    form.Unload();
    ui::qt::FlushDeferredDeletes();
}
void PintarYDescargar(ui::Form& form) {
    Pintar(form);
    Descargar(form);
}

void BM_ResumenVacio(benchmark::State& state) {
    banco::CargaVacia<Ui::F_RES_036>(state, "F_RES_036", PintarYDescargar);
}

void BM_ResumenAbrir(benchmark::State& state) {
    banco::MundoDeclaracion& mundo = ElMundo();
    for (auto _ : state) {
        ui::FormRef resumen = ui::CreateForm("F_RES_036");
        resumen->Let("Datos", rt::Variant(rt::ObjectPtr(mundo.datos)));
        resumen->Let("strIdioma", std::string("C"));
        resumen->Show(ui::vbModeless);
        PintarYDescargar(*resumen);
    }
}

void BM_Iva1Vacio(benchmark::State& state) {
    banco::CargaVacia<Ui::F_IVA1>(state, "F_IVA1", PintarYDescargar);
}

void BM_Iva1Reglas(benchmark::State& state) {
    // The renunciation of the simplified regime, ticked and cleared.
    banco::AlternarCasilla(state, ElMundo(), "F_IVA1", 0, Descargar);
}

BENCHMARK(BM_ResumenVacio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResumenAbrir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iva1Vacio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iva1Reglas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return banco::Ejecutar(argc, argv, [] {
        rt::SetMessagePresenter(std::make_shared<banco::Silencio>());
        rt::InitAppFromExecutable();
        ElMundo();
    });
}
