#pragma once
// The windows of the main program shell for the code without windows: the
// makers of hq/Ventanas.h over the forms of this library (the installation
// dialogs, the search of the previous exercise's database, the main window,
// the list windows created by their registered names, the hourglass).
//
//     hq::forms::InstalarVentanas();          // before HQ036_MAIN::Main
//
// Windows that other libraries provide keep the makers installed for them:
// the start window, the contact dialog, the backup manager, the declarant
// record and the enabling rules are set by the program beside these.

#include "hq/Ventanas.h"

namespace hq::forms {

// The makers of this library's windows, in `p_Fabricas` (its other makers
// are kept).
void AgregarVentanas(FabricasVentanas& p_Fabricas);
// Installs the makers of this library's windows, nothing else.
void InstalarVentanas();

}  // namespace hq::forms
