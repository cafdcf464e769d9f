#pragma once
// The header text of a file stored in a multi-file container:
// "{size},{name},{description}".

#include <string>

#include "rt/collection.h"

namespace gfic::B_FICHEROS_ESPECIALES {

// "{" + value + "}" for each value of the collection, trimmed, joined by ",".
std::string strComponerRegistro(const rt::CollectionPtr& p_Datos);
// Fills the collection (emptied first) with the items between "{" and "}".
bool booDescomponerRegistro(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos);

}  // namespace gfic::B_FICHEROS_ESPECIALES
