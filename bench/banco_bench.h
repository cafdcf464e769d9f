#pragma once
// What every benchmark program may share, with or without windows: a message
// presenter that answers every box with its default button without showing
// it, and a temporary folder of the program's own, made once per run.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "rt/msgbox.h"

namespace banco {

class Silencio : public rt::MessagePresenter {
    int Show(const rt::MessageBoxRequest& r) override { return r.DefaultAnswer(); }
};

// A new folder under the system's temporary folder whose name starts with
// `p_strPrefijo`. When none can be made the run stops: the benchmarks remove
// their folder at the end, and must never be handed a shared one instead.
inline std::filesystem::path CarpetaTemporal(const std::string& p_strPrefijo) {
    std::string plantilla = (std::filesystem::temp_directory_path() / (p_strPrefijo + "XXXXXX")).string();
    if (!::mkdtemp(plantilla.data())) throw std::runtime_error("no temporary folder for " + p_strPrefijo);
    return plantilla;
}

}  // namespace banco
