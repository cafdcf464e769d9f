#include "Definiciones.h"

#include "gespan/InterfacesPantalla.h"
#include "gespan/clsDefinicionPantalla.h"
#include "gespan/clsGestorPantallas.h"
#include "hq/VarGlobal.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq::forms {

namespace {

// The kinds of control whose caption a definition row sets.
bool booTieneTitulo(const std::string& p_strTipo) {
    for (const char* tipo : {"LABEL", "CHECK", "OPTION", "BOTON", "FRAME", "MENU"})
        if (p_strTipo == tipo) return true;
    return false;
}

// The caption rows applied one by one, for a definition that does not
// caption a window itself: each row names a control (an element of an
// array when its index is 0 or more), its kind and its captions in both
// languages. A row that fails shows its error and the next one goes on.
void AplicarFilas(ui::qt::Form& p_Form, const gespan::clsDefinicionPantalla& p_Def, std::string_view p_strIdioma) {
    for (const rt::Variant& v : *p_Def.Controles) {
        rt::Trapped("Inicializar Pantalla", [&] {
            const rt::CollectionPtr fila = v.Col();
            const std::string control = rt::Trim(fila->Item(gespan::cdCONTROL).ToStr());
            const auto indice = static_cast<int32_t>(rt::Val(rt::Trim(fila->Item(gespan::cdINDICE).ToStr())));
            const std::string titulo =
                fila->Item(p_strIdioma == "E" ? gespan::cdDES_EUS : gespan::cdDES_CAS).ToStr();
            const std::string tipo = fila->Item(gespan::cdTIPOCONTROL).ToStr();
            if (tipo == "FORM") {
                p_Form.SetCaptionText(titulo);
                return;
            }
            ui::ControlRef c = indice >= 0 ? p_Form.Control(control, indice) : p_Form.Control(control);
            if (booTieneTitulo(rt::UCase(rt::Trim(tipo)))) c->SetCaption(titulo);
        });
    }
}

}  // namespace

void InicializarPantalla(ui::qt::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strIdioma) {
    const rt::ObjectPtr definicion =
        VarGlobal::Exigido(VarGlobal::objGestorPantallas).Definiciones()->Item(p_strPantalla).Obj();
    if (auto* propia = dynamic_cast<gespan::IDefinicionPantalla*>(definicion.get())) {
        propia->booInicializarPantalla(p_Form.shared_from_this(), p_strIdioma, false);
        return;
    }
    const auto* filas = dynamic_cast<const gespan::clsDefinicionPantalla*>(definicion.get());
    if (!filas) rt::Raise(rt::err::TypeMismatch);
    AplicarFilas(p_Form, *filas, p_strIdioma);
}

}  // namespace hq::forms
