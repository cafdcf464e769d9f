/*
 * Adds one extra row, naming an unknown property, to a screen's binding collection on construction
 * and takes it out again on destruction.
 */
#include "EnlaceRoto.h"

#include "gespan/clsGestorPantallas.h"
#include "gespan/clsInterfazPantalla.h"
#include "hq/VarGlobal.h"

namespace escenario {

namespace {

constexpr const char* kPropiedadRota = "NO_ES_PROPIEDAD";

}  // namespace

EnlaceRoto::EnlaceRoto(const std::string& p_strPantalla) {
    namespace G = hq::VarGlobal;
    auto interfaz =
        G::Exigido(G::objGestorPantallas).Interfaces()->Item(p_strPantalla).As<gespan::clsInterfazPantalla>();
    m_Controles = interfaz->Controles;
    rt::CollectionPtr fila = rt::Collection::New();
    for (const char* valor :
         {p_strPantalla.c_str(), "DECLARACION", kPropiedadRota, "lblDat", "0", "LABEL", "", ""})
        fila->Add(std::string(valor));
    // The key is the property text itself, which lets the destructor find this row again without
    // keeping its position.
    m_Controles->Add(rt::ObjectPtr(fila), kPropiedadRota);
}

EnlaceRoto::~EnlaceRoto() {
    m_Controles->Remove(kPropiedadRota);
}

}  // namespace escenario
