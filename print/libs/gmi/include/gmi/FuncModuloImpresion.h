#pragma once
// Shared module of the print-module services: the line splitter of their
// "|"-separated text files (object lists, parameter descriptions).

#include <cstdint>
#include <string_view>

#include "rt/collection.h"

namespace FuncModuloImpresion {

// Splits a line at a one-character separator into `items` (emptied first):
// tabs, line feeds and carriage returns are dropped, every item is trimmed,
// a last item is added only when something stands after the last separator,
// and empty items are added up to `esperados` (none when it is 0 or less);
// items beyond it are kept. A failure shows its description in a plain box
// and answers False.
bool booDescomponerLinea(std::string_view linea, rt::CollectionPtr& items, std::string_view separador,
                         int16_t esperados);

}  // namespace FuncModuloImpresion
