#include "qjm/Principal.h"

namespace qjm::Principal {

int Main(const std::string& p_strLineaComandos, clsMain::Fabricas p_Fabricas,
         const std::function<std::unique_ptr<IGestorProgreso>()>& p_CrearProgreso) {
    try {
        auto run = std::make_unique<clsMain>(p_strLineaComandos, std::move(p_Fabricas));
        std::unique_ptr<IGestorProgreso> progreso = p_CrearProgreso();
        const bool ok = run->booRealizarDeclaraciones(*progreso);
        // The progress window goes first (its window closes), then the run
        // with its services.
        progreso.reset();
        run.reset();
        return ok ? 0 : 1;
    } catch (...) {
        return 1;
    }
}

}  // namespace qjm::Principal
