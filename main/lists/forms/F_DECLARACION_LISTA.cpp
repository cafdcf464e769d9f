/*
 * Lists one declarant's stored declarations in a grid and lets the user create, open or delete
 * them. Form_Load first registers the window under the declarant's NIF and sets up the grid, then
 * fills it through CargarGrid. Creating goes through the name dialog, whose result replaces Datos,
 * then the causes screen, and ends in AbrirDeclaracion when the causes are accepted; modifying
 * goes straight there with the selected name. Datos carries the declarant and the current
 * declaration between these steps, whereas the summary window gets a collection loaded for it
 * alone, since this form is unloaded after the call.
 */
#include "F_DECLARACION_LISTA.h"

#include <QWidget>

#include "F_CAUSA.h"
#include "F_NEW_DEC.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval/clsGestorValidar037.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/Mdi.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace hq {

namespace {

namespace V = ServiciosVentanas;

constexpr const char* kDeclarante = "DECLARANTE";
constexpr const char* kDeclaracion = "DECLARACION";
constexpr const char* kNombre = "F_DECLARACION_LISTA";

// The values are the indices of the "cmd" buttons, so they must match the form. Index 3 has no
// entry here, and cmd_Click ignores it through its default branch.
enum Boton { kNueva = 0, kModificar = 1, kBorrar = 2, kSalir = 4 };

using V::Objetos;

std::string strValor(const char* p_strObjeto, const char* p_strPropiedad, const rt::CollectionPtr& p_Instancia) {
    std::string valor;
    Objetos().RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_Instancia);
    return valor;
}

}  // namespace

F_DECLARACION_LISTA::F_DECLARACION_LISTA()
    : FormOf(kNombre), m_Grid(std::make_shared<gespan::clsControladorGrid>()) {
    // Binding the two members under their names lets code that opens the form by name hand them
    // over before it is shown, as AbrirDeclaracion does with the summary's "Datos" and
    // "strIdioma".
    Pantallas::Texto(Declared(), "strIdioma", strIdioma);
    Pantallas::Coleccion(Declared(), "Datos", Datos);
    On("cmd").Click([this](int indice) { cmd_Click(indice); });
    On("grdDeclaraciones").DblClick([this] {
        try {
            // A double click where the grid's current text is blank is ignored; on any other it
            // acts exactly like the modify button. An error raised here ends in the empty catch
            // and does not reach the grid's event code.
            if (rt::Trim(Element("grdDeclaraciones").Get("Text").ToStr()).empty()) return;
            cmd_Click(kModificar);
        } catch (...) {
        }
    });
}

void F_DECLARACION_LISTA::Form_Load() {
    rt::Trap trap("Carga de la pantalla");
    trap.Step([&] { V::InicializarPantalla(*this, kNombre, strIdioma); });
    trap.Step([&] { Pantallas::MostrarEscudo(*this); });
    trap.Step([&] { Element("lblDat", 0).SetCaption(HQ036_MAIN::strObtenerCabecera(Datos)); });
    trap.Step([&] {
        const std::string nif = strValor(kDeclarante, "NIF", Datos->Col(kDeclarante));
        // Held in m_Registro until Form_Unload or the exit button resets it; destroying the object
        // is what ends the registration.
        m_Registro = VentanasAbiertas::Registrar(TipoVentana::ListaDeclaraciones, nif, "", [] {});
        m_Grid->AddCampoSeleccion(5);
        // Buttons 1 and 2 are kModificar and kBorrar, the two that need a selected row; new and
        // exit stay independent of the grid.
        for (int16_t i : {1, 2}) m_Grid->AddControlDependiente("Cmd", i);
        m_Grid->AddCondicionConsulta("NIF", "=", rt::Variant(nif));
        const int32_t columnas[5][2] = {{1000, 3}, {3520, 0}, {1300, 3}, {1300, 3}, {0, 0}};
        for (int32_t c = 0; c < 5; ++c) m_Grid->AddColumna(c + 1, columnas[c][0], columnas[c][1]);
        Pantallas::InicializarGrid(*m_Grid, *this, "LISTA_DECLARACIONES", "LST02_ITEM", strIdioma,
                                   "grdDeclaraciones");
    });
    // Comes after the grid setup because it queries with the NIF condition and columns defined
    // there. A DECLARACION with only default values may give an empty name, and then no selection
    // value is added.
    trap.Step([&] { CargarGrid(strValor(kDeclaracion, "NOMBRE_DECLARACION", Datos->Col(kDeclaracion))); });
}

void F_DECLARACION_LISTA::Form_Unload(int&) {
    m_Registro.reset();
}

void F_DECLARACION_LISTA::Form_Resize() {
    rt::Trapped("Carga...", [&] { Pantallas::ColocarMarco(*this); });
}

// Reloads the grid and asks it to select the row of p_strNombre, compared in upper case without
// outer blanks: " renta " is passed on as "RENTA". The earlier selection values are cleared first,
// otherwise the names of previous loads would pile up. A blank name adds no value.
void F_DECLARACION_LISTA::CargarGrid(std::string p_strNombre) {
    rt::Trapped("CargarGrid", [&] {
        p_strNombre = rt::Trim(rt::UCase(p_strNombre));
        m_Grid->ValoresSeleccion_RESET();
        m_Grid->strIdioma = strIdioma;
        if (!p_strNombre.empty()) m_Grid->ValoresSeleccion_ADD(p_strNombre);
        rt::CollectionPtr orden = rt::Collection::New();
        m_Grid->CargarGrid(orden, false);
        if (QWidget* marco = Element("Fra", 0).Widget()) marco->repaint();
        ui::DoEvents();
    });
}

// Rows count from 1, and the selected number is checked against the current row count before it is
// used as an index: with 3 rows, 0 or 4 gives "" and 2 reads the second item. Callers treat "" as
// nothing selected and do nothing.
std::string F_DECLARACION_LISTA::strNombreSeleccionado() {
    const int32_t filas = m_Grid->lngFilas();
    if (filas < 1) return {};
    const int32_t fila = m_Grid->lngFilaSeleccionada();
    if (fila < 1 || fila > filas) return {};
    return strValor(kDeclaracion, "NOMBRE_DECLARACION", m_Grid->Datos()->ColAt(fila));
}

void F_DECLARACION_LISTA::cmd_Click(int p_intIndice) {
    rt::Trapped("Lista de declaraciones", [&] {
        switch (p_intIndice) {
            case kSalir: {
                // The declarant list takes over: this window no longer
                // keeps the declarant's lock.
                m_Registro.reset();
                rt::CollectionPtr declarante = Datos->Col(kDeclarante);
                V::Principal().ListaDeclarantes(declarante);
                Unload();
                break;
            }
            case kNueva: {
                // On success Datos is already the dialog's collection, so the steps below work on
                // the new declaration and not on the one the form was opened with.
                if (!NuevaDeclaracion()) return;
                const bool aceptada = MostrarFormulario();
                // The new declaration is opened by the name it was created
                // with, whatever row the list selects.
                const std::string nombre = strValor(kDeclaracion, "NOMBRE_DECLARACION", Datos->Col(kDeclaracion));
                // Reloaded even when the causes were not accepted: the name dialog has already
                // stored the declaration, so it belongs in the list. Only an accepted one goes on
                // to its summary.
                CargarGrid(nombre);
                if (!aceptada) return;
                AbrirDeclaracion(Datos->Col(kDeclarante), nombre);
                Unload();
                break;
            }
            case kModificar: {
                const std::string nombre = strNombreSeleccionado();
                if (nombre.empty()) return;
                AbrirDeclaracion(Datos->Col(kDeclarante), nombre);
                Unload();
                break;
            }
            case kBorrar: {
                const std::string nombre = strNombreSeleccionado();
                if (nombre.empty()) return;
                // A declaration that a summary or an annex list of this copy
                // still shows is not deleted: that window would store into
                // rows that are gone.
                if (VentanasAbiertas::booDeclaracionAbierta(strValor(kDeclarante, "NIF", Datos->Col(kDeclarante)),
                                                            nombre)) {
                    rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", 48, strIdioma), rt::vbInformation,
                               Element("lblTitulo", 0).Caption());
                    return;
                }
                if (rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", 1, strIdioma), rt::vbQuestion + rt::vbYesNo,
                               strIdioma == "E" ? "Aitorpena ezabatu" : "Borrar declaración") != rt::vbYes)
                    return;
                rt::CollectionPtr declaracion = rt::Collection::New();
                rt::CollectionPtr declarante = Datos->Col(kDeclarante);
                // The deletion works on a loaded declaration, not on a name, so the selected one
                // is read into a fresh collection first; Datos is left alone.
                objDeclaracion.booBAS_MEM(declaracion, declarante, nombre);
                objDeclaracion.booELIMINAR(declaracion, strIdioma);
                CargarGrid(nombre);
                break;
            }
            default:
                break;
        }
    });
}

// The dialog gets the declarant only. Datos is replaced just when the dialog was accepted, and the
// result turns true after that, so a cancelled dialog leaves the form's data as it was.
bool F_DECLARACION_LISTA::NuevaDeclaracion() {
    bool aceptada = false;
    rt::Trapped("NuevaDeclaracion", [&] {
        auto dialogo = ui::qt::New<F_NEW_DEC>();
        dialogo->strIdioma = strIdioma;
        dialogo->Datos->Add(Datos->Item(kDeclarante), kDeclarante);
        dialogo->Show(ui::vbModal);
        if (dialogo->booAceptar) {
            Datos = dialogo->Datos;
            aceptada = true;
        }
    });
    return aceptada;
}

// Both items are shared with the causes screen, so what it writes shows up in this form's Datos as
// well. Acceptance is read from DatosGrabados, and the result is true only once GrabarDatos has
// returned.
bool F_DECLARACION_LISTA::MostrarFormulario() {
    bool aceptada = false;
    rt::Trapped("MostrarFormulario", [&] {
        auto causas = ui::qt::New<F_CAUSA>();
        causas->Datos->Add(Datos->Item(kDeclarante), kDeclarante);
        causas->Datos->Add(Datos->Item(kDeclaracion), kDeclaracion);
        causas->strIdioma = strIdioma;
        causas->Show(ui::vbModal);
        if (causas->DatosGrabados) {
            int16_t indice = 0;
            HQ036_MAIN::GrabarDatos(HQ036_MAIN::ClaveDe(Datos), indice);
            aceptada = true;
            return;
        }
        // Without acceptance the shared items may still hold values typed on the screen. The
        // declaration is therefore read again by name and the whole collection replaced, which
        // drops them.
        const std::string nombre = strValor(kDeclaracion, "NOMBRE_DECLARACION", Datos->Col(kDeclaracion));
        rt::CollectionPtr recargada = rt::Collection::New();
        rt::CollectionPtr declarante = Datos->Col(kDeclarante);
        clsDeclaracion().booBAS_MEM(recargada, declarante, nombre);
        Datos = recargada;
    });
    return aceptada;
}

// Loads the declaration into its own collection and picks the summary by MODELO: "037" gives
// F_RES_037 with the KTI_037 and KTO_037 tables. Nothing is opened when the load fails or the
// model is neither 036 nor 037.
void F_DECLARACION_LISTA::AbrirDeclaracion(rt::CollectionPtr p_Declarante, const std::string& p_strNombre) {
    rt::Trapped("Resumen Declaración", [&] {
        rt::CollectionPtr datos = rt::Collection::New();
        if (!clsDeclaracion().booBAS_MEM(datos, p_Declarante, p_strNombre)) return;
        const std::string modelo = strValor(kDeclaracion, "MODELO", datos->Col(kDeclaracion));
        const std::string nif = strValor(kDeclarante, "NIF", p_Declarante);
        if (modelo != "036" && modelo != "037") return;
        // A declaration open in a summary of this copy is brought to the
        // front: two windows over separate copies would each store it whole.
        if (VentanasAbiertas::booTraerResumenAlFrente(nif, p_strNombre)) return;
        ui::FormRef resumen = ui::CreateForm(modelo == "036" ? "F_RES_036" : "F_RES_037");
        if (modelo == "036")
            V::Validador036().booEstablecerTablas("KTI_036", "KTO_036");
        else
            V::Validador037().booEstablecerTablas("KTI_037", "KTO_037");
        // Data and language are set before Show so that they are in place when the summary loads.
        // Being modeless, it does not block, and the caller can unload this list straight away.
        resumen->Let("Datos", rt::Variant(datos));
        resumen->Let("strIdioma", strIdioma);
        resumen->Show(ui::vbModeless);
    });
}

namespace {

// Constructed at program start, this object enters the form in the registry under its name; the
// name must stay the one callers open it by.
const ui::FormRegistration registro{{kNombre, "hq_lists_forms",
                                     [] { return ui::qt::New<F_DECLARACION_LISTA>(); },
                                     &Pantallas::IdiomaDeCaptura<F_DECLARACION_LISTA>}};

}  // namespace

}  // namespace hq
