/*
 * Centres a form on request and writes its controls' captions in the chosen language, driven by
 * the rows in Controles. The rows are handled in separate steps, so one that fails does not stop
 * the next, and the answer is true only if everything was applied.
 */
#include "gespan/clsDefinicionPantalla.h"

#include "B_Controles.h"
#include "rt/error.h"
#include "rt/trap.h"
#include "rt/variant.h"
#include "ui/app.h"
#include "ui/control.h"

namespace gespan {

bool clsDefinicionPantalla::booInicializarPantalla(const rt::ObjectPtr& p_Form, std::string_view p_strIdioma,
                                                   bool p_booCentrar) {
    rt::Trap trap("Inicializar Pantalla");
    bool aplicadas = true;
    if (p_booCentrar) {
        trap.Step([&] {
            auto* form = dynamic_cast<ui::Control*>(p_Form.get());
            if (!form) rt::Raise(rt::err::ObjectRequired);
            // A screen 1000 wide and a form of 600 give a left edge of 200.
            form->Let("Left", (ui::Screen::Width() - form->Get("Width").ToDbl()) / 2);
            form->Let("Top", (ui::Screen::Height() - form->Get("Height").ToDbl()) / 2);
        });
    }
    const rt::CollectionPtr filas = Controles;
    const int32_t total = filas ? filas->Count() : 0;
    for (int32_t i = 1; i <= total; ++i) {
        const bool aplicada = trap.Step([&] {
            const rt::CollectionPtr fila = filas->ColAt(i);
            const std::string control = rt::CStr(fila->Item(cdCONTROL));
            const int32_t indice = B_Controles::lngIndice(rt::CStr(fila->Item(cdINDICE)));
            // Only an exact "E" picks cdDES_EUS; "e" or an empty language takes cdDES_CAS.
            const std::string rotulo = rt::CStr(fila->Item(p_strIdioma == "E" ? cdDES_EUS : cdDES_CAS));
            const std::string tipo = rt::CStr(fila->Item(cdTIPOCONTROL));
            rt::ObjectPtr ctl;
            if (!B_Controles::booControl_Asignar(p_Form, control, indice, tipo, ctl)) {
                aplicadas = false;
                return;
            }
            B_Controles::Control_AsignarDescripcion(ctl, tipo, rotulo);
        });
        // A control that cannot be assigned clears the flag inside the step; a raised error clears
        // it here.
        aplicadas = aplicadas && aplicada;
    }
    return aplicadas && trap.Ok();
}

}  // namespace gespan
