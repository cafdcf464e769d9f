/*
 * Runs the program's main window: menu clicks go to AccionesMdi with the current language, and the
 * enabling rules that other screens ask for go to one shared rules object. Form_Load registers the
 * window as the main one and sets its texts, and the first activation shows the information
 * window. Form_Unload undoes the registration, frees the rules and then the managers, and ends the
 * program.
 */
#include "Mdi.h"

#include <QIcon>
#include <QTimer>

#include "Definiciones.h"
#include "F_ESCUDO.h"
#include "common/WMZ_FIC.h"
#include "hq/AccionesMdi.h"
#include "hq/HQ036_MAIN.h"
#include "hq/VarGlobal.h"
#include "hq/Ventanas.h"
#include "rt/app.h"
#include "rt/files.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace hq::forms {

Mdi::Mdi() : FormOf("Mdi") {
    // Setting the language by name goes through strIdiomaValido but does not redraw the texts; set
    // before loading, it is picked up by Form_Load.
    Declared().Simple(
        "strIdioma", [this] { return rt::Variant(m_strIdioma); },
        [this](const rt::Variant& v) { strIdioma(v.ToStr()); });
    Declared().Method("ListaDeclarantes", [this](const ui::Args& a) {
        ui::Members::Need(a, 1);
        // Named variables are needed because the list methods take their collections by non-const
        // reference, which a temporary cannot bind to.
        rt::CollectionPtr declarante = a[0].Col();
        ListaDeclarantes(declarante);
        return rt::Variant();
    });
    Declared().Method("ListaDeclaraciones", [this](const ui::Args& a) {
        ui::Members::Need(a, 2);
        rt::CollectionPtr declarante = a[0].Col();
        rt::CollectionPtr cabecera = a[1].Col();
        ListaDeclaraciones(declarante, cabecera);
        return rt::Variant();
    });
    On("MnuDec").Click([this](int index) {
        // Index 1 opens the declarants and 3 closes the window; other indexes do nothing.
        if (index == 1) AccionesMdi::AbrirDeclarantes(*this);
        if (index == 3) Unload();
    });
    On("mnuIdCas").Click([this] { Idioma("C"); });
    On("mnuIdEus").Click([this] { Idioma("E"); });
    On("mnuHacerCopia").Click([this] { AccionesMdi::HacerCopia(m_strIdioma, CaptionText()); });
    On("mnuRecuperarCopia").Click([this] { AccionesMdi::RecuperarCopia(m_strIdioma, CaptionText()); });
    On("mnuAyInd").Click([this] { AccionesMdi::Ayuda(m_strIdioma); });
    On("mnuAyCons").Click([this] { AccionesMdi::AtencionConsultas(m_strIdioma); });
}

Mdi::~Mdi() {
    // Covers a window destroyed without unloading. The comparison keeps it from clearing the
    // registration of another main window.
    if (hq::Mdi() == this) EstablecerMdi(nullptr);
}

void Mdi::strIdioma(std::string_view p_strIdioma) {
    m_strIdioma = AccionesMdi::strIdiomaValido(p_strIdioma);
}

void Mdi::ListaDeclarantes(rt::CollectionPtr& p_Declarante) {
    AccionesMdi::ListaDeclarantes(p_Declarante, m_strIdioma);
}

void Mdi::ListaDeclaraciones(rt::CollectionPtr& p_Declarante, rt::CollectionPtr& p_Cabecera) {
    AccionesMdi::ListaDeclaraciones(p_Declarante, p_Cabecera, m_strIdioma);
}

IReglasPantallas& Mdi::Reglas() {
    // Built on first use, with the managers VarGlobal holds at that moment, and then reused until
    // the window unloads.
    if (!m_Reglas)
        m_Reglas = std::make_unique<clsReglasHabilitacion>(VarGlobal::objGestorValidar036, VarGlobal::objGestorObjetos,
                                                           VarGlobal::objGestorPantallas);
    return *m_Reglas;
}

void Mdi::HabilitarSegunTabla(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) {
    Reglas().HabilitarSegunTabla(p_Form, p_Datos);
}

void Mdi::HabilitarControl(const rt::CollectionPtr& p_Col, bool p_booEnabled, const rt::ObjectPtr& p_Form,
                           const rt::CollectionPtr& p_DatosDec) {
    Reglas().HabilitarControl(p_Col, p_booEnabled, p_Form, p_DatosDec);
}

void Mdi::CargarNumerosPartida(const rt::ObjectPtr& p_Form) {
    Reglas().CargarNumerosPartida(p_Form);
}

void Mdi::HabilitarSegunEpigrafe(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) {
    Reglas().HabilitarSegunEpigrafe(p_Form, p_Datos);
}

void Mdi::MostrarTextos() {
    InicializarPantalla(*this, "MDI", m_strIdioma);
    Ctl(ui.stbMDI).SetPanelText(1, AccionesMdi::strPanelVersion(m_strIdioma));
}

void Mdi::Form_Load() {
    EstablecerMdi(this);
    const QString icono = QString::fromStdString(
        rt::HostPathString(WMZ_FIC::strComponerRuta(rt::App().path, "_IMG\\HQ03604.svg")));
    Window()->setWindowIcon(QIcon(icono));
    // Trapped, so a failure in the texts does not keep the main window from opening.
    rt::Trapped("MDI:Load", [&] { MostrarTextos(); });
}

void Mdi::Idioma(const std::string& p_strIdioma) {
    try {
        // The ticks are set before the early return, so clicking the language already in use still
        // leaves its entry ticked and the other one clear.
        Ctl(ui.mnuIdCas).SetChecked(p_strIdioma == "C");
        Ctl(ui.mnuIdEus).SetChecked(p_strIdioma == "E");
        if (m_strIdioma == p_strIdioma) return;
        m_strIdioma = p_strIdioma;
        MostrarTextos();
    } catch (...) {
    }
}

void Mdi::Form_Activate() {
    // Activation comes again when the user returns to the window; the flag, set before the call is
    // queued, keeps the information window to one showing.
    if (m_booActivado) return;
    m_booActivado = true;
    // The information window shows once the activation has been told to
    // every window: a modal window shown while the active window is being
    // switched would have the switch go on over windows closed meanwhile.
    QTimer::singleShot(0, Window(), [this] {
        RunHandler([this] {
            // The window may have been unloaded between the queuing of this call and its run.
            if (!Loaded()) return;
            try {
                auto escudo = ui::qt::New<F_ESCUDO>();
                escudo->TextosDelPrograma();
                escudo->Show(ui::vbModal);
            } catch (...) {
            }
        });
    });
}

void Mdi::Form_Unload(int& cancel) {
    // The child windows have unloaded already, their handlers run.
    EstablecerMdi(nullptr);
    // The rules were built from the managers, so they go before the managers are freed.
    m_Reglas.reset();
    HQ036_MAIN::LiberarGestores();
    // The main window's unload is the end of the program, however the
    // window was closed.
    ui::EndProgram(0);
}

namespace {

// The sample sets the language before loading, so the texts are drawn in it from the start.
ui::FormRegistration registro{{"Mdi", "hq_shell_forms", [] { return ui::qt::New<Mdi>(); },
                               [](ui::Form& f, const ui::ShotContext& ctx) { f.Let("strIdioma", ctx.language); }}};

}  // namespace

}  // namespace hq::forms
