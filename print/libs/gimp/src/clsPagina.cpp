#include "gimp/clsPagina.h"

#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"

namespace gimp {

void clsPagina::AsignarPropiedades(rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Asignar Propiedades");
    trap.Step([&] { strCodigo = rt::UCase(rt::Trim(p_Datos->Item(2).ToStr())); });
    trap.Step([&] { strDescripcion = rt::Trim(p_Datos->Item(3).ToStr()); });
    trap.Step([&] { strFichero = rt::UCase(rt::Trim(p_Datos->Item(4).ToStr())); });
    trap.Step([&] { strTag = rt::UCase(rt::Trim(p_Datos->Item(6).ToStr())); });
    trap.Step([&] { booVital = rt::UCase(rt::Trim(p_Datos->Item(5).ToStr())) == "S"; });
}

void clsPagina::AgregarCampo(clsCampoImpresionPtr& p_Campo) {
    rt::Trapped("Agregar Campo", [&] {
        p_Campo->Pagina = std::static_pointer_cast<clsPagina>(shared_from_this());
        Campos->Add(rt::Variant(p_Campo));
    });
}

std::string clsPagina::strPropiedadesGrid() {
    try {
        return strCodigo + "\t" + strDescripcion + "\t" + strFichero + "\t" + (booVital ? "S" : "N") + "\t" +
               strTag;
    } catch (...) {
        return {};
    }
}

std::string clsPagina::strPropiedadesCampos(int32_t p_lngNum) {
    try {
        if (p_lngNum < 1 || p_lngNum > Campos->Count()) return {};
        return Campos->Item(p_lngNum).As<clsCampoImpresion>()->strPropiedadesGrid();
    } catch (...) {
        return {};
    }
}

}  // namespace gimp
