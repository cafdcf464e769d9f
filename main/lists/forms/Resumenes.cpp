#include "Resumenes.h"

#include <algorithm>

#include "F_RES_036.h"
#include "FormularioDatos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/VentanasAbiertas.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace hq::Resumenes {

void CentrarMarco(ui::qt::Form& p_Form, const QFrame* p_Marco) {
    rt::Trapped("Carga...", [&] {
        ui::qt::Frame& marco = p_Form.Ctl(p_Marco);
        const double izquierda = (p_Form.WidthTwips() - marco.WidthTwips()) / 2;
        const double arriba =
            (p_Form.HeightTwips() - marco.HeightTwips()) / 2 - p_Form.Control("cmd", 0)->Height();
        marco.Move(std::max(0.0, izquierda), std::max(0.0, arriba), marco.WidthTwips(), marco.HeightTwips());
    });
}

bool booModificarDeclarante(const rt::CollectionPtr& p_Datos, const std::string& p_strIdioma) {
    ui::FormRef pantalla = ui::CreateForm("F_DECLARANTE");
    const rt::CollectionPtr grabados =
        FormularioDatos::Mostrar(*pantalla, {{"DECLARANTE", p_Datos->Col("DECLARANTE")}}, p_strIdioma);
    ui::DoEvents();
    if (!grabados) return false;
    CopiarInstancia(grabados->Col("DECLARANTE"), p_Datos->Col("DECLARANTE"));
    return true;
}

void Cerrar(const rt::CollectionPtr& p_Datos, std::unique_ptr<VentanaAbierta>& p_Registro) {
    try {
        int16_t todas = -1;
        HQ036_MAIN::GrabarDatos(HQ036_MAIN::ClaveDe(p_Datos), todas);
        p_Registro.reset();
    } catch (...) {
    }
}

}  // namespace hq::Resumenes
