#pragma once
// The parameter dialog of the print module, the window that asks for the
// print parameters when the module was started without a parameter file: one
// row for each parameter description that names a dialog control, each row
// filled with the value accepted last time; "Aceptar" writes every value to
// the dialog's own INI file "~FicPar.ini", in the folder of this library.
// The print module installs it through gmi::EstablecerServiciosParametros.

#include <memory>

#include "gmi/clsGestorParametros.h"

namespace gmi {

std::unique_ptr<IDialogoParametros> CrearDialogoParametros();

}  // namespace gmi
