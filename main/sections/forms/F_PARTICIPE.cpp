/*
 * Edits one participant of the annex and keeps its option marks and instalment answer in step with
 * the declaration. Both directions of transfer pass through MarcarPartidasImplicadas: once the
 * screen has been read into a record, and just before a record is shown. A changed answer sets
 * booModificado, and leaving that control sends the record through both transfers, so the
 * dependent fields follow at once. Finding the person and storing the record are handed to
 * HQ036_MAIN and objParticipe.
 */
#include "F_PARTICIPE.h"

#include "Capturas.h"
#include "ServiciosVentanas.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN_registros.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/registry.h"

namespace hq {

namespace {

namespace V = ServiciosVentanas;

constexpr const char* kParticipe = "PARTICIPE";

const ui::FormRegistration kRegistro{{"F_PARTICIPE", "hq_sections_forms",
                                      [] { return ui::qt::New<F_PARTICIPE>(); }, &Capturas::PrepararPantallaSeccion}};

// The declaration's boxes and the participant's marks that follow them.
constexpr struct {
    const char* casilla;
    const char* marca;
} kPartidas[] = {
    {"IRPF_EDMS_OPC", "EDS_OPC"}, {"IRPF_EDMS_REV", "EDS_REV"}, {"IRPF_EOBJ_OPC", "EO_OPC"},
    {"IRPF_EOBJ_REV", "EO_REV"},  {"IVA_RS_REN", "RS_REN"},     {"IVA_RS_REV", "RS_REV"},
    {"IVA_RSAGP_REN", "RAGP_REN"}, {"IVA_RSAGP_REV", "RAGP_REV"},
};

// The province whose residents may owe instalments of income tax here.
constexpr const char* kProvinciaPropia = "ARNELIA";

}  // namespace

F_PARTICIPE::F_PARTICIPE()
    : PantallaRegistroAnexoDe({"F_PARTICIPE", kParticipe, "Carga de Pantalla", "cmd_Click", 13},
                              {"NACION", "CUOTA_PAR", "EJER_EFEC", "PFC_IRPF"}) {
    // Changes raised while booCargando is set come from filling the screen, so they do not count
    // as edits.
    On("ctlSino").Event("Cambio", [this](ui::EventArgs&) {
        if (!booCargando) booModificado = true;
    });
    // Reads the screen into a new collection and shows it again, which reruns the rules. Changing
    // EJER_EFEC to "N" therefore sets PFC_IRPF to "N" and disables it as soon as the control is
    // left.
    On("ctlSino").LostFocus([this](int) {
        rt::Quietly([&] {
            if (!booModificado) return;
            rt::CollectionPtr col = rt::Collection::New();
            PanMem(col);
            MemPan(col);
        });
    });
}

void F_PARTICIPE::CargarRegistro() {
    rt::Trap trap(Def().strTituloCarga);
    // The loop stops at the first missing index, so the ctlSino controls must be numbered from 0
    // without a gap.
    for (int32_t i = 0; HasControl("ctlSino", i); ++i)
        trap.Step([&] { Control("ctlSino", i)->Let("strIdioma", strIdioma); });
    PantallaRegistroAnexoDe::CargarRegistro();
    // The marks follow the declaration: the user never types them.
    for (const auto& p : kPartidas)
        trap.Step([&] { V::DesHabilitar(*this, strNombre, kParticipe, p.marca); });
}

void F_PARTICIPE::DespuesDePanMem(rt::CollectionPtr& p_Col) {
    MarcarPartidasImplicadas(p_Col);
}

// The marks are laid over the record after the base class has prepared it, so they have the last
// word on what is shown.
void F_PARTICIPE::AntesDeMemPan(rt::CollectionPtr& p_Col) {
    PantallaRegistroAnexoDe::AntesDeMemPan(p_Col);
    MarcarPartidasImplicadas(p_Col);
}

void F_PARTICIPE::MarcarPartidasImplicadas(rt::CollectionPtr& p_Col) {
    rt::Trap trap("Marcar Partidas Implicadas");
    trap.Step([&] {
        gobj::clsgestorObjetos& objetos = V::Objetos();
        gesval::clsGestorValidar036& validador = V::Validador036();
        rt::CollectionPtr participe = p_Col->Col(kParticipe);
        const rt::CollectionPtr declaracion = Datos->Col("DECLARACION");
        // A mark also goes when its box is no longer ticked: the marks
        // cannot be typed, so a stale one could neither be corrected nor
        // kept off the annex.
        for (const auto& p : kPartidas) {
            const bool marcada = validador.booCasillaAfirmativa(p.casilla, declaracion);
            objetos.AsignarValor(kParticipe, p.marca, rt::Variant(std::string(marcada ? "X" : "")), participe);
        }
        std::string ejercicio;
        std::string provincia;
        objetos.RecuperarValor(kParticipe, "EJER_EFEC", ejercicio, participe);
        objetos.RecuperarValor(kParticipe, "PRO", provincia, participe);
        // An empty province closes the question as well, while an empty EJER_EFEC does not: only
        // "N" does. The province is compared trimmed and in capitals, so " Arnelia " matches.
        // Closing overwrites the earlier answer, and opening the question again leaves that "N" in
        // place until the user changes it.
        if (rt::UCase(rt::Trim(provincia)) != kProvinciaPropia || ejercicio == "N") {
            objetos.AsignarValor(kParticipe, "PFC_IRPF", rt::Variant(std::string("N")), participe);
            V::DesHabilitar(*this, strNombre, kParticipe, "PFC_IRPF");
        } else {
            V::Habilitar(*this, strNombre, kParticipe, "PFC_IRPF");
        }
    });
}

bool F_PARTICIPE::booBuscarPersona(std::string& p_strNif, rt::CollectionPtr& p_Col) {
    return HQ036_MAIN::booRecuperarPersonaParticipe(p_strNif, p_Col);
}

bool F_PARTICIPE::booGrabarRegistro(rt::CollectionPtr& p_Col) {
    return objParticipe.booMEM_BAS(p_Col, booAlta, booAltaPersona, strIdioma);
}

}  // namespace hq
