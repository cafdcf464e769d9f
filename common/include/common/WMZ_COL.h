#pragma once
// Shared helpers for the keyed collections of the system.

#include "rt/collection.h"

namespace WMZ_COL {

// Empties a collection by removing its first item until none is left; a
// missing collection (no object) is left alone.
void VaciarColeccion(rt::CollectionPtr& p_Col);

}  // namespace WMZ_COL
