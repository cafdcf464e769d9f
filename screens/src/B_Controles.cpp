/*
 * Moves text values and captions between the screens and their controls, choosing the member to
 * use by the kind text passed with each call. A caller gets its control from booControl_Asignar
 * and then hands it, with the same kind, to the preparing, caption and value operations. Nothing
 * is kept between calls, so control and kind must match each time. Errors raised while a control
 * is used are caught inside the operation.
 */
#include "B_Controles.h"

#include <memory>

#include "rt/convert.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"
#include "ui/control.h"
#include "ui/form.h"

namespace gespan::B_Controles {

namespace {

// The windows layer's control behind an object reference (424 when it is
// none).
ui::Control& ControlDe(const rt::ObjectPtr& p_Control) {
    // The cast gives null both for an empty reference and for an object of another class, so the
    // two cases end in the same error.
    auto* control = dynamic_cast<ui::Control*>(p_Control.get());
    if (!control) rt::Raise(rt::err::ObjectRequired);
    return *control;
}

// Lets the operations compare against upper-case literals only: " Label " becomes "LABEL".
std::string Clase(std::string_view p_strTipoControl) {
    return rt::UCase(rt::Trim(p_strTipoControl));
}

// "s" and " S " count as yes; an empty text or "SI" does not.
bool EsSi(std::string_view p_strValor) {
    return rt::UCase(rt::Trim(p_strValor)) == "S";
}

void NoTratable(std::string_view p_strTipoControl, const char* p_strTitulo) {
    rt::MsgBox("Tipo de control no tratable: '" + std::string(p_strTipoControl) + "'", rt::vbInformation,
               p_strTitulo);
}

}  // namespace

// "12A" gives 12, "2.5" gives 2 and "3.5" gives 4. A "-1" stays negative, which booControl_Asignar
// takes as no array index.
int32_t lngIndice(std::string_view p_strIndice) {
    return rt::DoubleToLong(rt::Val(p_strIndice));
}

int16_t intAlineacion(std::string_view p_strAlineacion) {
    const std::string a = rt::UCase(rt::Trim(p_strAlineacion));
    if (a == "DER") return 1;
    if (a == "CEN") return 2;
    return 0;
}

bool booControl_Asignar(const rt::ObjectPtr& p_Form, std::string_view p_strControl, int32_t p_lngIndice,
                        std::string_view p_strTipoControl, rt::ObjectPtr& p_Control) {
    return rt::Trapped("Asignar control", [&] {
        if (p_strTipoControl == "FORM") {
            // Called only for its check: a form that is no control raises here, before p_Control
            // is touched.
            ControlDe(p_Form);
            p_Control = p_Form;
            return;
        }
        auto* form = dynamic_cast<ui::Form*>(p_Form.get());
        if (!form) rt::Raise(rt::err::ObjectRequired);
        // A negative index looks the control up by name alone. The assignment comes last, so a
        // lookup that raises leaves p_Control unchanged.
        p_Control = p_lngIndice >= 0 ? form->Control(p_strControl, p_lngIndice) : form->Control(p_strControl);
    });
}

void Control_AsignarDescripcion(const rt::ObjectPtr& p_Control, std::string_view p_strTipoControl,
                                std::string_view p_strDescripcion) {
    rt::Trapped("Control: Asignar Descripción", [&] {
        // Resolved before the kind is looked at, so an absent control is reported even for the
        // kinds whose caption is left alone.
        ui::Control& control = ControlDe(p_Control);
        const std::string clase = Clase(p_strTipoControl);
        if (clase == "LABEL" || clase == "CHECK" || clase == "OPTION" || clase == "FORM" || clase == "BOTON" ||
            clase == "FRAME" || clase == "MENU") {
            control.Let("Caption", std::string(p_strDescripcion));
        } else if (clase != "TEXTBOX" && clase != "CUSTOM_TEXTBOX" && clase != "CUSTOM_SINO" && clase != "COMBO") {
            rt::MsgBox("No se encuentra el tipo de control '" + std::string(p_strTipoControl) + "' del control '" +
                           control.Name() + "'",
                       rt::vbInformation, "Asignar Descripcion");
        }
    });
}

void Control_RecuperarValor(const rt::ObjectPtr& p_Control, std::string_view p_strTipoControl,
                            std::string& p_strValor) {
    p_strValor.clear();
    // The result is built in a local and handed over after the trap, so a failed read still gives
    // the caller the kind's default: "N" for the two tick kinds, "" for the rest.
    std::string valor;
    const std::string clase = Clase(p_strTipoControl);
    // A check box or option button whose state cannot be read is not ticked.
    if (clase == "CHECK" || clase == "OPTION") valor = "N";
    rt::Trapped("Control: Recuperar valor", [&] {
        ui::Control& control = ControlDe(p_Control);
        if (clase == "TEXTBOX" || clase == "CUSTOM_TEXTBOX" || clase == "CUSTOM_SINO") {
            valor = rt::Trim(control.Get("Text").ToStr());
        } else if (clase == "COMBO") {
            // A negative ListIndex means that no entry is selected, so there is no ItemData to ask
            // for.
            const int32_t indice = control.Get("ListIndex").ToLng();
            valor = indice >= 0 ? control.Get("ItemData", {indice}).ToStr() : std::string();
        } else if (clase == "LABEL") {
            valor = rt::Trim(control.Get("Caption").ToStr());
        } else if (clase == "CHECK") {
            valor = control.Get("Value").ToLng() == 1 ? "S" : "N";
        } else if (clase == "OPTION") {
            valor = control.Get("Value").ToBool() ? "S" : "N";
        } else {
            NoTratable(p_strTipoControl, "Recuperar Valor");
        }
    });
    p_strValor = valor;
}

void Control_AsignarValor(const rt::ObjectPtr& p_Control, std::string_view p_strTipoControl,
                          std::string_view p_strValor) {
    rt::Trapped("Control: Asignar Valor", [&] {
        ui::Control& control = ControlDe(p_Control);
        const std::string clase = Clase(p_strTipoControl);
        if (clase == "TEXTBOX" || clase == "CUSTOM_TEXTBOX" || clase == "CUSTOM_SINO") {
            control.Let("Text", std::string(p_strValor));
        } else if (clase == "LABEL") {
            control.Let("Caption", std::string(p_strValor));
        } else if (clase == "CHECK") {
            // An empty value clears a check box here, while the next branch selects an option
            // button with it, since only "N" clears that one.
            control.Let("Value", int16_t{EsSi(p_strValor) ? int16_t{1} : int16_t{0}});
        } else if (clase == "OPTION") {
            control.Let("Value", rt::UCase(rt::Trim(p_strValor)) != "N");
        } else if (clase == "COMBO") {
            const std::string texto = rt::Trim(p_strValor);
            // Text that is no number ends the step quietly, with neither a box nor a change of
            // selection.
            if (texto.empty() || !rt::IsNumericText(texto)) return;
            // A number beyond 16 bits cannot be an entry's item data: the
            // overflow is reported and the selection stays.
            const int16_t buscado = rt::CInt(rt::Variant(texto));
            const int32_t entradas = control.Get("ListCount").ToLng();
            for (int32_t i = 0; i < entradas; ++i) {
                // Item data is compared as a 32-bit number, so 65548 is not mistaken for 12. The
                // search stops at the first match, which decides between entries with equal item
                // data.
                if (control.Get("ItemData", {i}).ToLng() == buscado) {
                    control.Let("ListIndex", i);
                    break;
                }
            }
        } else {
            NoTratable(p_strTipoControl, "Asignar Valor");
        }
    });
}

void InicializarControl_Extendida(const rt::ObjectPtr& p_Control, std::string_view p_strTipoControl,
                                  std::string_view p_strAlineacion, std::string_view p_strFormato,
                                  bool p_booSigno, bool p_booMayusculas, int32_t p_lngLongitud,
                                  std::string_view p_strTextoAyuda, int32_t p_lngDecimales,
                                  int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter,
                                  bool p_booAlfabeticos, bool p_booDigitos, bool p_booEspacios,
                                  std::string_view p_strOtrosCaracteres, std::string_view p_strProhibidos) {
    rt::Trap trap("Inicializar Control");
    // Compared exactly: a kind that is none of these three, "textbox" in lower case included, gets
    // only its ToolTipText.
    const bool texto = p_strTipoControl == "TEXTBOX";
    const bool filtrado = p_strTipoControl == "CUSTOM_TEXTBOX";
    const bool siNo = p_strTipoControl == "CUSTOM_SINO";
    // Each member is set in a step of its own, so one that the control rejects does not keep the
    // later ones from being set.
    auto poner = [&](const char* p_strMiembro, const rt::Variant& p_Valor) {
        trap.Step([&] { ControlDe(p_Control).Let(p_strMiembro, p_Valor); });
    };
    if (texto) poner("MaxLength", p_lngLongitud);
    if (filtrado) poner("lngMaxLength", p_lngLongitud);
    const int16_t alineacion = intAlineacion(p_strAlineacion);
    if (filtrado) {
        poner("strFormato", std::string(p_strFormato));
        poner("booSigno", p_booSigno);
        poner("booMayusculas", p_booMayusculas);
        poner("lngDecimales", p_lngDecimales);
        poner("lngNumeroMaximoDigitos", p_lngNumeroMaximoDigitos);
    }
    poner(filtrado || siNo ? "strToolTipText" : "ToolTipText", std::string(p_strTextoAyuda));
    if (filtrado) poner("intAlineacion", alineacion);
    if (texto) poner("Alignment", alineacion);
    if (filtrado) {
        poner("booCualquierCaracter", p_booCualquierCaracter);
        poner("booAlfabeticos", p_booAlfabeticos);
        poner("booDigitos", p_booDigitos);
        poner("booEspacios", p_booEspacios);
        poner("strOtrosCaracteres", std::string(p_strOtrosCaracteres));
        poner("strProhibidos", std::string(p_strProhibidos));
    }
}

}  // namespace gespan::B_Controles
