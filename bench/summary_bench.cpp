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

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Capturas.h"
#include "Instalacion.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "hq/VarGlobal.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "installer.h"
#include "rt/app.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "ui/app.h"
#include "ui/qt/application.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ui_F_IVA1.h"
#include "ui_F_RES_036.h"

namespace fs = std::filesystem;
namespace G = hq::VarGlobal;

namespace {

class Silencio : public rt::MessagePresenter {
    int Show(const rt::MessageBoxRequest& r) override { return r.DefaultAnswer(); }
};

// A form without behaviour over a layout file of the screens.
template <class UiClass>
class Vacio : public ui::qt::FormOf<UiClass> {
  public:
    explicit Vacio(std::string nombre) : ui::qt::FormOf<UiClass>(std::move(nombre)) {}
};

// The installation, its managers and the full declaration, stored once.
struct Mundo {
    fs::path carpeta = fs::temp_directory_path() / ("dpx_bench_summary_" + std::to_string(::getpid()));
    rt::CollectionPtr datos;
    hq::Capturas::MdiSinVentana* principal = nullptr;

    Mundo() {
        fs::create_directories(carpeta);
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", carpeta.string());
        rt::SetAppPath(carpeta.string());
        if (!hq::Capturas::booCargarGestores()) throw std::runtime_error("managers");
        if (!G::objBDEscritura->booConectar((carpeta / "HQ036W04.MDB").string(), false, false))
            throw std::runtime_error("declarations database");
        principal = new hq::Capturas::MdiSinVentana();
        hq::EstablecerMdi(principal);
        const prueba::Declaracion d = prueba::CargarDeclaracion("declaracion_036.txt");
        prueba::Grabar(d);
        rt::CollectionPtr declarante = rt::Collection::New();
        hq::clsDeclarante().booBAS_MEM(declarante, rt::CStr(d.De("DECLARANTE")->Item("NIF")));
        datos = rt::Collection::New();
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

template <class UiClass>
void CargaVacia(benchmark::State& state, const char* nombre) {
    for (auto _ : state) {
        auto form = ui::qt::New<Vacio<UiClass>>(nombre);
        form->Show(ui::vbModeless);
        Pintar(*form);
        Descargar(*form);
    }
}

void BM_ResumenVacio(benchmark::State& state) {
    CargaVacia<Ui::F_RES_036>(state, "F_RES_036");
}

void BM_ResumenAbrir(benchmark::State& state) {
    Mundo& mundo = ElMundo();
    for (auto _ : state) {
        ui::FormRef resumen = ui::CreateForm("F_RES_036");
        resumen->Let("Datos", rt::Variant(rt::ObjectPtr(mundo.datos)));
        resumen->Let("strIdioma", std::string("C"));
        resumen->Show(ui::vbModeless);
        Pintar(*resumen);
        Descargar(*resumen);
    }
}

void BM_Iva1Vacio(benchmark::State& state) {
    CargaVacia<Ui::F_IVA1>(state, "F_IVA1");
}

void BM_Iva1Reglas(benchmark::State& state) {
    Mundo& mundo = ElMundo();
    ui::FormRef pagina = ui::CreateForm("F_IVA1");
    rt::CollectionPtr datos = pagina->Get("Datos").Col();
    datos->Add(mundo.datos->Item("DECLARANTE"), "DECLARANTE");
    datos->Add(mundo.datos->Item("DECLARACION"), "DECLARACION");
    pagina->Show(ui::vbModeless);
    // The renunciation of the simplified regime, ticked and cleared: each
    // change of the box runs the rules once.
    ui::ControlRef renuncia = pagina->Control("chk", 0);
    int16_t marca = 0;
    for (auto _ : state) renuncia->Let("Value", marca = int16_t(1 - marca));
    Descargar(*pagina);
}

BENCHMARK(BM_ResumenVacio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResumenAbrir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iva1Vacio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iva1Reglas)->Unit(benchmark::kMillisecond);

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
