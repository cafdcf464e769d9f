#include "hq/Montaje.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "common/FuncionesBasicas.h"
#include "hq/FormulariosImpresion.h"
#include "hq/FormulariosShell.h"
#include "hq/HQ036_MAIN.h"
#include "hq/Mdi.h"
#include "hq/VentanasImpresion.h"
#include "hq/Ventanas.h"
#include "hq/forms/Programa.h"
#include "print/printer.h"
#include "print/qt_printing.h"
#include "rt/msgbox.h"
#include "ui/app.h"
#include "ui/form.h"
#include "ui/qt/application.h"

namespace hq {

void MontarPrograma() {
    FuncionesBasicas::EstablecerVersionPrograma({DPX_VERSION_MAJOR, DPX_VERSION_MINOR, DPX_VERSION_REVISION});
    // The application object installs it too; installed here as well, the
    // assembled program shows Qt boxes whatever stood before (a test's main
    // installs a recording one).
    rt::SetMessagePresenter(std::make_shared<ui::qt::MessageBoxPresenter>());
    forms::InstalarVentanas();
    InstalarVentanaDepuracion();
    InstalarVentanasImpresion();
    prn::InstallQtPrinting();
}

void DesmontarPrograma() {
    // Everything that draws goes before the application object.
    prn::InstallPrinterSystem(nullptr);
    VentanasImpresion::EstablecerDialogo({});
    VentanasImpresion::EstablecerVisor({});
    VentanasImpresion::EstablecerRepintado({});
    Ventanas::Establecer({});
}

int EjecutarPrograma(const std::string& p_strLineaComandos) {
    if (!HQ036_MAIN::Main(p_strLineaComandos)) return 0;

    // The information window would show from the event loop.
    if (const char* listo = std::getenv("DPX_MARCA_LISTO")) {
        const auto ahora = std::chrono::steady_clock::now().time_since_epoch();
        std::ofstream(listo) << std::chrono::duration_cast<std::chrono::nanoseconds>(ahora).count() << "\n";
        if (auto* mdi = dynamic_cast<ui::Form*>(Mdi())) mdi->Unload();
        return 0;
    }
    // The main window's unload ends the loop.
    return ui::RunProgram();
}

}  // namespace hq
