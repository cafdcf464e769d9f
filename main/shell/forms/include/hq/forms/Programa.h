#pragma once
// The windows of the main program shell for the code without windows: the
// makers of hq/Ventanas.h over the forms of this library (the installation
// dialogs, the search of the previous exercise's database, the contact
// dialog, the main window, the list windows created by their registered
// names, the hourglass), the backup manager of the backup library and the
// new declarant record of the declaration classes.
//
//     hq::forms::InstalarVentanas();          // before HQ036_MAIN::Main

#include "hq/Ventanas.h"

namespace hq::forms {

// These makers, in `p_Fabricas` (its other makers are kept).
void AgregarVentanas(FabricasVentanas& p_Fabricas);
// Installs these makers, nothing else.
void InstalarVentanas();

}  // namespace hq::forms
