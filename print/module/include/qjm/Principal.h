#pragma once
// The entry point of the print module: the run object, the progress window,
// the run, and both released again.

#include <functional>
#include <memory>
#include <string>

#include "qjm/GestorProgreso.h"
#include "qjm/clsMain.h"

namespace qjm::Principal {

// Runs the print module with the whole command line. Answers the exit
// status: 0 when the run succeeded, 1 otherwise (nothing depends on it; the
// print error file is the run's answer).
int Main(const std::string& p_strLineaComandos, clsMain::Fabricas p_Fabricas,
         const std::function<std::unique_ptr<IGestorProgreso>()>& p_CrearProgreso);

}  // namespace qjm::Principal
