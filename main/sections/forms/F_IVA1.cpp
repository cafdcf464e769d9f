#include "F_IVA1.h"

#include "Capturas.h"
#include "ServiciosVentanas.h"
#include "gesval/clsGestorValidar036.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{{"F_IVA1", "hq_sections_forms", [] { return ui::qt::New<F_IVA1>(); },
                                      &Capturas::PrepararPantallaSeccion}};

using ServiciosVentanas::Validador036;

}  // namespace

bool booGrupoPersonas(const rt::CollectionPtr& p_Datos) {
    gesval::clsGestorValidar036& v = Validador036();
    return v.booDeclaranteComBienes(p_Datos) || v.booDeclarantePF(p_Datos) || v.booDeclaranteSocCivil(p_Datos);
}

F_IVA1::F_IVA1() : FormSeccion("F_IVA1", "cmd_Click") {
    On("txt").Change([this](int) { booModificado = true; });
    On("txt").LostFocus([this](int) { rt::Trapped("txt_LostFocus", [&] { ComprobarFechaInicio(); }); });
}

void F_IVA1::CargarSeccion() {
    ServiciosVentanas::HabilitarSegunEpigrafe(*this, Datos);
    FormSeccion::CargarSeccion();
}

void F_IVA1::Reglas() {
    const bool grupo = booGrupoPersonas(Datos);
    if (grupo) ServiciosVentanas::HabilitarSegunTabla(*this, Datos);

    // Starting an activity: a large company of the home province is known
    // by its kind; one domiciled elsewhere is a large company here.
    if (booSi("INI_DEC")) {
        gesval::clsGestorValidar036& v = Validador036();
        if (v.booDomFiscalArnelia(Declarante())) {
            if (!v.booDeclaranteSocMercantil(Datos) && !v.booDeclaranteSocCooperativa(Datos))
                DesHabilitar("IVA_GRAN_EMP");
        } else {
            Asignar("IVA_GRAN_EMP", "S");
        }
    }

    if (!grupo) {
        Habilitar("IVA_BAJA_REXP");
        Habilitar("IVA_ALTA_REXP");
    }
    // Joining and leaving the exporters register exclude each other.
    if (booSi("IVA_ALTA_REXP")) {
        Asignar("IVA_BAJA_REXP", "N");
        DesHabilitar("IVA_BAJA_REXP");
    } else if (booSi("IVA_BAJA_REXP")) {
        Asignar("IVA_ALTA_REXP", "N");
        DesHabilitar("IVA_ALTA_REXP");
    }

    // The simplified and agriculture regimes are for the person group only.
    if (!grupo)
        for (const char* casilla :
             {"IVA_RS_REN", "IVA_RS_REV", "IVA_RS_EXC", "IVA_RSAGP_REN", "IVA_RSAGP_REV", "IVA_RSAGP_EXC"})
            DesHabilitar(casilla);

    // The deduction percentage and the start date belong to an acquisition
    // of goods before the activity starts.
    for (const char* casilla : {"IVA_PORC_PROV_DED", "IVA_FECHA_INI_ES"}) {
        if (booSi("INI_ADQ_BIE"))
            Habilitar(casilla);
        else
            DesHabilitar(casilla);
    }

    // The activity code has the last word on this page.
    ServiciosVentanas::HabilitarSegunEpigrafe(*this, Datos);
}

void F_IVA1::Aceptar() {
    // The values go on to the second page, which stores both; a transfer
    // that failed hands nothing on and keeps the page.
    if (!booPanMem()) return;
    DatosGrabados = Datos;
    Unload();
}

void F_IVA1::ComprobarFechaInicio() {
    if (!booModificado) return;
    ui::ControlRef fecha = Control("txt", 1);
    const std::string texto = fecha->Text();
    const int32_t largo = rt::Len(texto);
    if (largo < 6 || (largo == 6 && !rt::IsNumericText(texto))) fecha->SetText("");
    PanMem();
    MemPan();
}

}  // namespace hq
