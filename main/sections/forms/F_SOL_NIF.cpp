/*
 * Asks which kind of entity requests a NIF and answers with a type letter and a sub-type letter.
 * The caller may set the letters before showing the dialog; loading turns them into a selected
 * option, and accepting turns the selected option back into letters before the window unloads.
 * Both directions search kEntidades, so its row numbers must match the indices of the opt
 * controls. The accept button stays disabled until an option is clicked.
 */
#include "F_SOL_NIF.h"

#include <QRadioButton>

#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "rt/trap.h"
#include "ui/registry.h"

namespace hq {

namespace {

namespace V = ServiciosVentanas;

constexpr int kOpciones = 10;

// The letters of each option, in the order of the options.
struct Entidad {
    const char* tipo;
    const char* subtipo;
};
constexpr Entidad kEntidades[kOpciones] = {
    {"A", ""},   // Sociedad anónima
    {"B", ""},   // Sociedad limitada
    {"G", "U"},  // UTE
    {"N", ""},   // Entidad no residente
    {"E", ""},   // Comunidad de bienes
    {"G", "C"},  // Sociedad civil
    {"H", ""},   // Comunidad de propietarios
    {"G", "O"},  // Asociación, fundación, ...
    {"Q", ""},   // Entidad religiosa
    {"F", ""},   // Cooperativa
};

}  // namespace

F_SOL_NIF::F_SOL_NIF() : FormOf("F_SOL_NIF") {
    Pantallas::Texto(Declared(), "strIdioma", strIdioma);
    Pantallas::Texto(Declared(), "strTipoEntidad", strTipoEntidad);
    Pantallas::Texto(Declared(), "strSubTipoEntidad", strSubTipoEntidad);
    Declared().Simple("strNombre", [this] { return rt::Variant(strNombre); });
    Declared().Method("MEM_PAN", [this](const ui::Args&) {
        MEM_PAN();
        return rt::Variant();
    });
    Declared().Method("PAN_MEM", [this](const ui::Args&) {
        PAN_MEM();
        return rt::Variant();
    });
    On("opt").Click([this](int) { PermitirAceptar(); });
    On("cmd").Click([this](int indice) { cmd_Click(indice); });
}

void F_SOL_NIF::Form_Load() {
    rt::Trap trap("Form_Load");
    trap.Step([&] { V::InicializarPantalla(*this, strNombre, strIdioma); });
    trap.Step([&] { MEM_PAN(); });
    // This must follow MEM_PAN: selecting an option there raises Click, which enables the button,
    // and a dialog opened with letters would start with accept already open.
    trap.Step([&] { Element("cmd", 0).SetEnabled(false); });
    // A click on the option already selected counts too: only a change of
    // option raises its Click.
    trap.Step([&] {
        for (int i = 0; i < kOpciones; ++i) {
            auto* opcion = qobject_cast<QRadioButton*>(Element("opt", i).Object());
            // Qt emits clicked for a user's click but not for a selection made by code. The button
            // is also the context object, so the connection ends with it.
            QObject::connect(opcion, &QRadioButton::clicked, opcion,
                             [this] { RunHandler([this] { PermitirAceptar(); }); });
        }
    });
}

void F_SOL_NIF::MEM_PAN() {
    rt::Trapped("MEM -> PAN", [&] {
        for (int i = 0; i < kOpciones; ++i) {
            // The sub-type matters for "G" alone: "G" with "C" passes over row 2 ("U") and stops
            // at row 5, while "A" selects option 0 whatever its sub-type.
            if (strTipoEntidad != kEntidades[i].tipo) continue;
            // Type "G" always comes with its sub-type.
            if (strTipoEntidad == "G" && strSubTipoEntidad != kEntidades[i].subtipo) continue;
            Element("opt", i).Let("Value", true);
            return;
        }
    });
}

void F_SOL_NIF::PAN_MEM() {
    rt::Trapped("PAN -> MEM", [&] {
        // Clearing first makes an empty selection return two empty letters instead of the previous
        // ones.
        strTipoEntidad.clear();
        strSubTipoEntidad.clear();
        for (int i = 0; i < kOpciones; ++i) {
            if (!Element("opt", i).Get("Value").ToBool()) continue;
            strTipoEntidad = kEntidades[i].tipo;
            strSubTipoEntidad = kEntidades[i].subtipo;
            return;
        }
    });
}

void F_SOL_NIF::PermitirAceptar() {
    rt::Quietly([&] { Element("cmd", 0).SetEnabled(true); });
}

// The letters are collected before unloading because the caller reads them once the modal dialog
// has closed. Closing it any other way skips PAN_MEM and leaves them unchanged.
void F_SOL_NIF::cmd_Click(int p_intIndice) {
    if (p_intIndice != 0) return;
    rt::Trap trap("cmd_Click");
    trap.Step([&] { PAN_MEM(); });
    trap.Step([&] { Unload(); });
}

namespace {

const ui::FormRegistration registro{{"F_SOL_NIF", "hq_sections_forms",
                                     [] { return ui::qt::New<F_SOL_NIF>(); },
                                     &Pantallas::IdiomaDeCaptura<F_SOL_NIF>}};

}  // namespace

}  // namespace hq
