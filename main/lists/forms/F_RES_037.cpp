/*
 * Shows one 037 declaration and runs its four actions, with Datos as the state they share. Loading
 * fills the header, causes and activity and registers the window; unloading hands that
 * registration back. The activity screen works on a freshly read copy, and Datos is replaced only
 * when that screen reports a store. Printing relies on the activity caption that CargarPantalla
 * wrote, so the screen must be refreshed after each change of Datos.
 */
#include "F_RES_037.h"

#include <QListWidget>

#include "Capturas.h"
#include "FormularioDatos.h"
#include "Pantallas.h"
#include "Resumenes.h"
#include "ServiciosVentanas.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/VentanasAbiertas.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsGeneradorImpresion.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace hq {

namespace {

namespace V = ServiciosVentanas;

// These serve both as keys into Datos and as the class names given to the object manager, so the
// two uses must stay equal.
constexpr const char* kDeclarante = "DECLARANTE";
constexpr const char* kDeclaracion = "DECLARACION";
// "Before, fill in and store: " followed by what is missing.
constexpr int32_t kAntesDebe = 19;

const ui::FormRegistration kRegistro{{"F_RES_037", "hq_lists_forms", [] { return ui::qt::New<F_RES_037>(); },
                                      &Capturas::PrepararPantallaSeccion}};

using Pantallas::strDeclaracion;

}  // namespace

// The members are declared by name so that a caller can set them without knowing the class. The
// cmd buttons share one handler and are told apart by index; the other two ignore theirs.
F_RES_037::F_RES_037() : FormOf("F_RES_037") {
    Pantallas::MiembrosDeclaracion(Declared(), Datos, strIdioma, strNombre);

    On("cmd").Click([this](int indice) { cmd_Click(indice); });
    On("cmdDeclarante").Click([this](int) { ModificarDeclarante(); });
    On("cmdActividad").Click([this](int) { MostrarActividad(); });
}

// Defined here and not in the header, where VentanaAbierta is only declared: the unique_ptr needs
// the complete type to destroy it.
F_RES_037::~F_RES_037() = default;

std::string F_RES_037::Titulo() {
    return Ctl(ui.lblTitulo_0).Caption();
}

void F_RES_037::Form_Load() {
    rt::Trap trap("Form Load");
    trap.Step([&] { V::InicializarPantalla(*this, strNombre, strIdioma); });
    // The pictures of the installation: the administration's emblem and the
    // printer of the print button; a window without them still works.
    Pantallas::MostrarEscudo(*this);
    Resumenes::IconoImprimir(ui.cmd_1);
    // The causes are shown, not changed: the list takes neither the focus
    // nor the mouse, so that its ticks stay readable and fixed.
    ui.Fra_2->setAttribute(Qt::WA_TransparentForMouseEvents);
    trap.Step([&] { CargarPantalla(Datos); });
    std::string nif;
    std::string nombre;
    // Both values are read before the next two steps, which need them for the caption and the
    // registration.
    trap.Step([&] {
        V::Objetos().RecuperarValor(kDeclarante, "NIF", nif, Datos->Col(kDeclarante));
        nombre = strDeclaracion(Datos, "NOMBRE_DECLARACION");
    });
    // Titulo() reads the label itself, so from here on it includes the declaration's name, and so
    // do the message boxes. Running this step twice would append the name twice.
    trap.Step([&] { Ctl(ui.lblTitulo_0).SetCaption(Titulo() + ": " + nombre); });
    trap.Step([&] { m_Registro = Resumenes::Registrar(*this, nif, nombre); });
}

void F_RES_037::CargarPantalla(const rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Cargar Pantalla");
    trap.Step([&] { Ctl(ui.lblDat_0).SetCaption(HQ036_MAIN::strObtenerCabecera(p_Datos)); });
    trap.Step([&] {
        // The list is emptied first because this method runs again after every change; otherwise
        // the causes would pile up.
        ui.lstCausa->clear();
        for (const std::string& causa : colCausas) {
            trap.Step([&] {
                const std::string valor = strDeclaracion(p_Datos, causa.c_str());
                const std::string texto = V::Objetos().strDescripcion(kDeclaracion, causa, strIdioma);
                // Passing the list as parent adds the entry to it and gives it ownership, so
                // nothing is deleted here.
                auto* entrada = new QListWidgetItem(QString::fromStdString(texto), ui.lstCausa);
                // Enabled alone, without the selectable or user-checkable flags, keeps the text
                // undimmed while the tick cannot be changed.
                entrada->setFlags(Qt::ItemIsEnabled);
                entrada->setCheckState(valor == "S" ? Qt::Checked : Qt::Unchecked);
            });
        }
        ui.lstCausa->setCurrentRow(-1);
    });
    trap.Step([&] {
        // With both properties empty the caption is two spaces, not an empty text;
        // ImprimirDeclaracion trims it before testing for a missing activity.
        Ctl(ui.lblActividad_0)
            .SetCaption(" " + strDeclaracion(p_Datos, "EPI_PAN") + " " + strDeclaracion(p_Datos, "EPI_DES"));
    });
}

// Index 0 goes back to the list and 1 prints; any other index does nothing.
void F_RES_037::cmd_Click(int p_intIndice) {
    rt::Trap trap("cmd_Click");
    if (p_intIndice == 0) {
        trap.Step([&] {
            rt::CollectionPtr declarante = Datos->Col(kDeclarante);
            rt::CollectionPtr declaracion = Datos->Col(kDeclaracion);
            V::ListaDeclaraciones(declarante, declaracion);
        });
        // The window goes also when the list could not be opened.
        trap.Step([&] { Unload(); });
    } else if (p_intIndice == 1) {
        trap.Step([&] { ImprimirDeclaracion(); });
    }
}

void F_RES_037::ModificarDeclarante() {
    rt::Trapped("Modificar Declarante", [&] {
        // The screen is redrawn only when the helper reports a change.
        if (Resumenes::booModificarDeclarante(Datos, strIdioma)) CargarPantalla(Datos);
    });
}

void F_RES_037::MostrarActividad() {
    rt::Trapped("Operaciones con actividades", [&] {
        rt::CollectionPtr leidos = rt::Collection::New();
        rt::CollectionPtr declarante = Datos->Col(kDeclarante);
        // The screen stores the whole declaration from what it was handed:
        // without a fresh copy of the stored one it is not opened, so that
        // nothing stored is replaced by defaults.
        if (!clsDeclaracion().booBAS_MEM(leidos, declarante, strDeclaracion(Datos, "NOMBRE_DECLARACION")))
            return;
        ui::FormRef pantalla = ui::CreateForm("F_DEC_037");
        // The screen gets the instances in leidos, not those in Datos, so whatever it changes
        // without storing leaves this window's data as it was.
        const rt::CollectionPtr grabados = FormularioDatos::Mostrar(
            *pantalla, {{kDeclarante, leidos->Col(kDeclarante)}, {kDeclaracion, leidos->Col(kDeclaracion)}},
            strIdioma);
        if (!grabados) return;
        // Datos now points to the stored collection, which later printing, reopening and unloading
        // use.
        Datos = grabados;
        CargarPantalla(Datos);
    });
}

void F_RES_037::ImprimirDeclaracion() {
    rt::Trapped("Imprimir Declaracion", [&] {
        // The caption stands for the declared activity: blank after trimming means it has not been
        // filled in, and the user is pointed to the button that does so.
        if (rt::Trim(Ctl(ui.lblActividad_0).Caption()).empty()) {
            rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", kAntesDebe, strIdioma) + Ctl(ui.cmdActividad_0).Caption(),
                       rt::vbInformation, Titulo());
            return;
        }
        std::string propiedad;
        std::string mensaje;
        std::string auxiliar;
        // The check is made for the F_DEC_037 screen. Of its three text outputs only mensaje is
        // used here.
        if (!clsDeclaracion().booValidar(Datos, propiedad, strIdioma, "F_DEC_037", mensaje, auxiliar)) {
            rt::MsgBox(mensaje, rt::vbInformation, Titulo());
            return;
        }
        // The print call gets a copy, so no change it makes can reach strIdioma.
        std::string idioma = strIdioma;
        clsGeneradorImpresion().booImprimirDeclaracion(idioma, Datos);
    });
}

void F_RES_037::Form_Resize() {
    Resumenes::CentrarMarco(*this, ui.Marco_0);
}

void F_RES_037::Form_KeyPress(int& keyAscii) {
    Pantallas::IntroComoTab(keyAscii);
}

// The cancel argument is left unnamed: this window never refuses to close.
void F_RES_037::Form_Unload(int&) {
    Resumenes::Cerrar(Datos, m_Registro);
}

}  // namespace hq
