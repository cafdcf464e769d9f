/*
 * Runs the summary window of one model 036 declaration, from which its sections, annex lists and
 * printout are reached. A button press passes a gate on the sections already saved, then may ask a
 * question whose answer is stored, and only then opens a screen on the DECLARANTE and DECLARACION
 * held in Datos. When a section screen reports stored data the window is refilled, which also
 * recomputes the enabled buttons; otherwise the declaration is read back from the database. If
 * that reading fails the window closes itself, and m_booCerrado tells the code still running
 * beneath.
 */
#include "F_RES_036.h"

#include "Capturas.h"
#include "F_RES_036_impresion.h"
#include "FormularioDatos.h"
#include "Pantallas.h"
#include "Resumenes.h"
#include "ServiciosVentanas.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/VentanasAbiertas.h"
#include "hq/clsAnexos.h"
#include "hq/clsDeclaracion.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace hq {

namespace {

namespace V = ServiciosVentanas;

const ui::FormRegistration kRegistro{{"F_RES_036", "hq_lists_forms", [] { return ui::qt::New<F_RES_036>(); },
                                      &Capturas::PrepararPantallaSeccion}};

// The sections: the button index is the section's INDEX in the
// section-progress table.
constexpr int16_t kCausas = 0;
constexpr int16_t kActividad = 1;
constexpr int16_t kIRPF = 2;
constexpr int16_t kOtrosDatos = 13;
// These two are button indexes only: no section mark is ever written under them.
constexpr int kImprimir = 15;
constexpr int kSalir = 16;

// The screens a button opens with no question before, and the section each
// marks saved when it stored its data (-1 none).
struct Pantalla {
    int boton;
    const char* nombre;
    int16_t seccion;
};
// A button missing from this table falls through to the switch in Pulsar. A row with -1 opens its
// screen but leaves no mark: button 9 shows F_EXPORT and ends there, while button 2 marks section
// 2 if F_IRPF stored something.
constexpr Pantalla kPantallas[] = {
    {0, "F_CAUSA", kCausas},     {1, "F_EPIGRAFES", kActividad}, {2, "F_IRPF", kIRPF},
    {9, "F_EXPORT", -1},         {11, "F_OP_INTR", -1},          {12, "F_CAMBIO_DOM", -1},
    {13, "F_OTR_DAT_CEN", kOtrosDatos}, {14, "F_OBS", -1},
};

// Messages of the window (object "PAN").
constexpr int32_t kAntesDebe = 19;
constexpr int32_t kPreguntaGranEmpresa = 20;
constexpr int32_t kNoIVA = 22;
constexpr int32_t kNoSociedades = 24;
constexpr int32_t kPreguntaMiembro = 28;
constexpr int32_t kNoRetenciones = 40;
constexpr int32_t kNoOtrosImpuestos = 41;

}  // namespace

F_RES_036::F_RES_036() : FormOf("F_RES_036") {
    Pantallas::MiembrosDeclaracion(Declared(), Datos, strIdioma, strNombre);

    On("cmd").Click([this](int indice) { Pulsar(indice); });
    On("cmdDeclarante").Click([this](int) { ModificarDeclarante(); });
}

F_RES_036::~F_RES_036() = default;

// Read from the label each time, so message boxes shown after loading carry the declaration's name
// as well.
std::string F_RES_036::Titulo() {
    return Ctl(ui.lblTitulo_0).Caption();
}

void F_RES_036::Informar(int32_t p_lngMensaje) {
    rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", p_lngMensaje, strIdioma), rt::vbInformation, Titulo());
}

void F_RES_036::Form_Load() {
    rt::Trap trap("Form_Load");
    trap.Step([&] { V::InicializarPantalla(*this, strNombre, strIdioma); });
    // The pictures of the installation: the administration's emblem and the
    // printer of the print button; a window without them still works.
    Pantallas::MostrarEscudo(*this);
    Resumenes::IconoImprimir(ui.cmd_15);
    trap.Step([&] { CargarPantalla(); });
    std::string nif;
    std::string nombre;
    trap.Step([&] {
        V::Objetos().RecuperarValor("DECLARANTE", "NIF", nif, Datos->Col("DECLARANTE"));
        nombre = Pantallas::strDeclaracion(Datos, "NOMBRE_DECLARACION");
    });
    // Titulo reads back the same label, so this must run once per window: a second run would
    // append the name again.
    trap.Step([&] { Ctl(ui.lblTitulo_0).SetCaption(Titulo() + ": " + nombre); });
    // The registration is kept because Form_Unload has to hand it back to Resumenes::Cerrar.
    trap.Step([&] { m_Registro = Resumenes::Registrar(*this, nif, nombre); });

    // The sections whose stored data pass their checks count as saved; a
    // failing check leaves the mark as it was.
    trap.Step([&] {
        gesval::clsGestorValidar036& v = V::Validador036();
        // The activity needs no validator: a filled EPI_COD is enough. The four checks share one
        // step, so an exception in one of them also skips those after it.
        if (!V::Objetos().booVacio("DECLARACION", "EPI_COD", Datos->Col("DECLARACION"))) Marcar(kActividad);
        if (v.booValidarCausas(Datos->Col("DECLARACION"), Datos, rt::Collection::New())) Marcar(kCausas);
        if (v.booValidarOtrosDatos(Datos, nif, rt::Collection::New(), v.strTipoABC(Datos->Col("DECLARANTE"))))
            Marcar(kOtrosDatos);
        if (v.booSituacionIRPF(Datos, rt::Collection::New())) Marcar(kIRPF);
    });
}

// Called on loading and again after each change that was stored, because the answers decide which
// sections can be filled in.
void F_RES_036::CargarPantalla() {
    rt::Trap trap("Cargar Pantalla");
    trap.Step([&] { Ctl(ui.lblDat_0).SetCaption(HQ036_MAIN::strObtenerCabecera(Datos)); });
    trap.Step([&] { V::booMEM_PAN(*this, strNombre, Datos, strIdioma); });
    trap.Step([&] {
        gesval::clsGestorValidar036& v = V::Validador036();
        const rt::CollectionPtr declaracion = Datos->Col("DECLARACION");
        // One row per button whose state depends on the data; 0, 1 and 13 to 16 are not listed and
        // keep theirs. Buttons 9 and 11 need an affirmative box. Button 12 is disabled only when
        // both of its boxes are negative, so a single one that is not negative enables it.
        const struct {
            int indice;
            bool habilitado;
        } botones[] = {
            {4, v.booRellenarSociedades(Datos)},
            {2, v.booRellenarIRPF(Datos)},
            {3, v.booRellenarIVA(Datos)},
            {5, v.booRellenarRetenciones(Datos)},
            {6, v.booRellenarOtrosImpuestos(Datos)},
            {7, v.booRellenarSocios(Datos)},
            {8, v.booRellenarParticipes(Datos)},
            {9, v.booCasillaAfirmativa("MOD_SOL_ALT_BAJ", declaracion)},
            {10, v.booRellenarActFuera(Datos)},
            {11, v.booCasillaAfirmativa("MOD_DET_OPER_INTRA", declaracion)},
            {12, !(v.booCasillaNegativa("MOD_DOM_FISCAL", declaracion) &&
                   v.booCasillaNegativa("SOL_MOD_RZ_FJ_DS", declaracion))},
        };
        for (const auto& b : botones) {
            Control("cmd", b.indice)->SetEnabled(b.habilitado);
            Control("lbl", b.indice)->SetEnabled(b.habilitado);
        }
    });
}

// The mark is kept under the key that ClaveDe derives from Datos. booPuerta asks with the same
// key, so both must go on using it.
void F_RES_036::Marcar(int16_t p_intIndice) {
    HQ036_MAIN::GrabarDatos(HQ036_MAIN::ClaveDe(Datos), p_intIndice);
}

// Tells whether the section may be opened yet. The answer starts as false, so an error during the
// check keeps the gate shut; the name that the check puts in seccion completes the message.
bool F_RES_036::booPuerta(int16_t p_intIndice) {
    bool abierta = false;
    std::string seccion;
    rt::Trapped("cmd_click", [&] {
        bool propia = false;
        // CargarPantalla set this state from booRellenarIRPF, so the check works with what the
        // button shows. The button must therefore be up to date before a press.
        bool irpf = Control("cmd", kIRPF)->Enabled();
        abierta = HQ036_MAIN::booDatosGrabados(HQ036_MAIN::ClaveDe(Datos), p_intIndice, strIdioma, seccion, propia, irpf);
    });
    if (!abierta)
        rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", kAntesDebe, strIdioma) + seccion, rt::vbInformation, Titulo());
    return abierta;
}

// Yes gives "S" and No gives "N", both with a true result. Cancel returns false and leaves the
// answer untouched, which is why the callers clear it beforehand.
bool F_RES_036::booPregunta(int32_t p_lngMensaje, std::string& p_strRespuesta) {
    const int respuesta = rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", p_lngMensaje, strIdioma),
                                     rt::vbYesNoCancel | rt::vbQuestion, Titulo());
    if (respuesta == rt::vbYes) p_strRespuesta = "S";
    if (respuesta == rt::vbNo) p_strRespuesta = "N";
    return respuesta == rt::vbYes || respuesta == rt::vbNo;
}

// False means only that the user cancelled. True with an empty answer means the question was not
// needed; true with "S" or "N" means it was answered.
bool F_RES_036::booPreguntaMiembro(std::string& p_strRespuesta) {
    p_strRespuesta.clear();
    return !V::Validador036().booPreguntar(false, Datos) || booPregunta(kPreguntaMiembro, p_strRespuesta);
}

// Clearing matters for button 3, which uses one string for both questions: without it, an "N" to
// the membership question would pass for the answer to this one when it is not asked.
bool F_RES_036::booPreguntaGranEmpresa(std::string& p_strRespuesta) {
    p_strRespuesta.clear();
    return !V::Validador036().booPreguntar(true, Datos) || booPregunta(kPreguntaGranEmpresa, p_strRespuesta);
}

bool F_RES_036::booGrabarRespuesta() {
    return clsDeclaracion().booMEM_BAS(Datos, false, strIdioma);
}

void F_RES_036::Pulsar(int p_intIndice) {
    // Lowered at each press, so that after a nested screen it tells only what happened during this
    // one.
    m_booCerrado = false;
    rt::Trap trap("cmd_click");
    trap.Step([&] {
        // Leaving comes before the gate, so unsaved sections cannot hold the user here. Printing
        // does go through the gate.
        if (p_intIndice == kSalir) return VolverALista();
        if (!booPuerta(static_cast<int16_t>(p_intIndice))) return;
        gesval::clsGestorValidar036& v = V::Validador036();
        bool grabado = false;
        for (const Pantalla& p : kPantallas) {
            if (p.boton != p_intIndice) continue;
            MostrarFormulario(p.nombre, grabado);
            // grabado started as false and only a screen that stored data raises it, so closing a
            // screen without storing marks nothing.
            if (!grabado || p.seccion < 0) return;
            Marcar(p.seccion);
            // A natural person's activity is all his other census data.
            if (p.seccion == kActividad && v.booDeclarantePF(Datos)) Marcar(kOtrosDatos);
            return;
        }
        std::string respuesta;
        bool cambiado = false;
        switch (p_intIndice) {
            case 3: {
                const bool contestada = booPreguntaMiembro(respuesta);
                // The rule is consulted even after a cancel, which its last argument reports, so a
                // refusal is still shown before the press ends.
                bool rechazada = v.booMiembro(Datos, respuesta, cambiado, !contestada);
                if (rechazada) Informar(kNoIVA);
                if (!contestada) return;
                // An answer that already changed the declaration settles the matter, and the
                // large-company question is skipped.
                if (!cambiado) {
                    const bool contestadaGE = booPreguntaGranEmpresa(respuesta);
                    const bool noGranEmpresa = v.booNoGranEmpresa(Datos, respuesta, cambiado, !contestadaGE);
                    if (noGranEmpresa) Informar(kNoIVA);
                    if (!contestadaGE) return;
                    rechazada = rechazada || noGranEmpresa;
                }
                // A changed answer is stored even when it rules the section out, hence before the
                // check on rechazada. If storing fails, no page opens.
                if (cambiado && !booGrabarRespuesta()) return;
                if (rechazada) return;
                // The second page follows however the first one closed.
                MostrarFormulario("F_IVA1", grabado);
                // If the first page stored nothing and the reload failed, the window has already
                // gone back to the list, and the second page must not open over it.
                if (!m_booCerrado) MostrarFormulario("F_IVA2", grabado);
                return;
            }
            case 4: {
                const bool contestada = booPreguntaGranEmpresa(respuesta);
                const bool rechazada = v.booNoGranEmpresa(Datos, respuesta, cambiado, !contestada);
                if (rechazada) Informar(kNoSociedades);
                if (!contestada) return;
                // Same order as for button 3: store the changed answer first, then open the screen
                // only if there was no refusal.
                if (cambiado && !booGrabarRespuesta()) return;
                if (!rechazada) MostrarFormulario("F_SOC", grabado);
                return;
            }
            case 5:
            case 6:
            case 10: {
                const bool contestada = booPreguntaMiembro(respuesta);
                const bool miembro = v.booMiembro(Datos, respuesta, cambiado, !contestada);
                // A member declares the entity's activities outside the
                // territory all the same.
                const bool rechazada = miembro && p_intIndice != 10;
                // When booMiembro returns true, button 5 shows message 40 and button 6 message 41,
                // and neither opens its screen; button 10 gets no message and goes on to its list.
                if (rechazada) Informar(p_intIndice == 5 ? kNoRetenciones : kNoOtrosImpuestos);
                if (!contestada) return;
                if (cambiado && !booGrabarRespuesta()) return;
                if (rechazada) return;
                if (p_intIndice == 10)
                    MostrarFormularioConListado("ACTIVIDAD", "ENTIDAD");
                else
                    MostrarFormulario(p_intIndice == 5 ? "F_RETEN" : "F_OTR_IMP", grabado);
                return;
            }
            case 7:
                return MostrarFormularioConListado("SOCIO", "");
            case 8:
                return MostrarFormularioConListado("PARTICIPE", "");
            case kImprimir: {
                // Printing gets a copy, so whatever it does with its argument, the window's own
                // language stays as it was.
                std::string idioma = strIdioma;
                return F_RES_036_impresion::ImprimirDeclaracion(Datos, idioma, Titulo());
            }
            default:
                return;
        }
    });
}

// Raises p_booGrabado when the screen stored data but never lowers it, so the caller has to start
// it as false. A null collection from Mostrar means that nothing was stored.
void F_RES_036::MostrarFormulario(std::string_view p_strPantalla, bool& p_booGrabado) {
    rt::Trap trap("MostrarFormulario");
    trap.Step([&] {
        ui::FormRef pantalla = ui::CreateForm(p_strPantalla);
        const rt::CollectionPtr grabados = FormularioDatos::Mostrar(
            *pantalla, {{"DECLARANTE", Datos->Col("DECLARANTE")}, {"DECLARACION", Datos->Col("DECLARACION")}},
            strIdioma);
        if (!grabados) {
            // The screen may have changed the instances: the stored values
            // go back into them, for this window and for any annex list
            // that shares them.
            booRecargar();
            return;
        }
        // The data just stored may open or close other sections, so the buttons are worked out
        // again.
        CargarPantalla();
        p_booGrabado = true;
    });
}

// Reads the declaration again by declarant and name. The result is not looked at by
// MostrarFormulario; Pulsar learns of a failure through m_booCerrado.
bool F_RES_036::booRecargar() {
    rt::CollectionPtr declarante = Datos->Col("DECLARANTE");
    rt::CollectionPtr declaracion = Datos->Col("DECLARACION");
    // Reading goes into a separate collection, so the shared instance is only overwritten once the
    // read has succeeded.
    rt::CollectionPtr leidos = rt::Collection::New();
    if (!clsDeclaracion().booBAS_MEM(leidos, declarante, Pantallas::strDeclaracion(Datos, "NOMBRE_DECLARACION"))) {
        // What the window holds can no longer be trusted.
        VolverALista();
        return false;
    }
    Resumenes::CopiarInstancia(leidos->Col("DECLARACION"), declaracion);
    return true;
}

// Opens the list window of one annex with a blank record of its kind; a kind other than the three
// below opens nothing.
void F_RES_036::MostrarFormularioConListado(const std::string& p_strObjeto, const std::string& p_strObjeto2) {
    rt::Trap trap("Mostrar Formulario con listado");
    trap.Step([&] {
        std::unique_ptr<clsRegistroAnexo> clase;
        std::string lista;
        if (p_strObjeto == "PARTICIPE") {
            clase = std::make_unique<clsParticipe>();
            lista = "F_PARTICIPES_LISTA";
        } else if (p_strObjeto == "SOCIO") {
            clase = std::make_unique<clsSocio>();
            lista = "F_SOCIOS_LISTA";
        } else if (p_strObjeto == "ACTIVIDAD") {
            clase = std::make_unique<clsActividadFuera>();
            lista = "F_ACT_FUERA_LISTA";
        } else {
            return;
        }
        rt::CollectionPtr registro = rt::Collection::New();
        clase->booNUEVO(registro);
        rt::CollectionPtr registro2;
        // Only the activities abroad pass a second object, "ENTIDAD", and get a blank entity too.
        // A non-blank name here always creates a clsEntidad, whatever it says.
        if (!rt::Trim(p_strObjeto2).empty()) {
            registro2 = rt::Collection::New();
            clsEntidad().booNUEVO(registro2);
        }
        ui::FormRef ventana = ui::CreateForm(lista);
        rt::CollectionPtr datos = FormularioDatos::Datos(*ventana);
        // The window's own items are handed over, which is why booRecargar copies values into the
        // declaration instead of putting another in its place.
        datos->Add(Datos->Item("DECLARANTE"), "DECLARANTE");
        datos->Add(Datos->Item("DECLARACION"), "DECLARACION");
        datos->Add(registro, p_strObjeto);
        if (registro2) datos->Add(registro2, p_strObjeto2);
        ventana->Let("strIdioma", strIdioma);
        ventana->Let("strTitCabecera", Ctl(ui.lblDat_0).Caption());
        // Language, heading and data are set before showing. The list is modeless, so this returns
        // at once with no result to read and the summary stays in use beside it.
        ventana->Show(ui::vbModeless);
    });
}

void F_RES_036::ModificarDeclarante() {
    rt::Trapped("Modificar Declarante", [&] {
        // The button rules receive all of Datos, declarant included, so a changed declarant can
        // enable or disable sections.
        if (Resumenes::booModificarDeclarante(Datos, strIdioma)) CargarPantalla();
    });
}

void F_RES_036::VolverALista() {
    // Raised first, because Pulsar may still be running beneath this call and checks it before
    // opening another page.
    m_booCerrado = true;
    rt::CollectionPtr declarante = Datos->Col("DECLARANTE");
    rt::CollectionPtr declaracion = Datos->Col("DECLARACION");
    // Comes before Unload, whose handler passes Datos to Resumenes::Cerrar.
    V::ListaDeclaraciones(declarante, declaracion);
    Unload();
}

void F_RES_036::Form_Resize() {
    Resumenes::CentrarMarco(*this, ui.Marco_0);
}

void F_RES_036::Form_KeyPress(int& keyAscii) {
    Pantallas::IntroComoTab(keyAscii);
}

// Ends what Registrar began in Form_Load. The argument is left alone, so the closing is never
// cancelled from here.
void F_RES_036::Form_Unload(int&) {
    Resumenes::Cerrar(Datos, m_Registro);
}

}  // namespace hq
