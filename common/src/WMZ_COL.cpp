/*
 * Empties a collection in place, first item by first item; null is ignored.
 */
#include "common/WMZ_COL.h"

namespace WMZ_COL {

void VaciarColeccion(rt::CollectionPtr& p_Col) {
    if (!p_Col) return;
    while (p_Col->Count() > 0) p_Col->Remove(1);
}

}  // namespace WMZ_COL
