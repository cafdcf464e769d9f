/*
 * Fills a grid with the declarants and turns each button into work on the NIF of the selected row.
 * Modify, delete and declarations read that NIF first and stop when there is none; they then take
 * its record lock before loading the declarant from the database, so the grid row serves only as a
 * key. Creating and modifying share one modal screen, and these two and a confirmed deletion end
 * by reloading the grid around a NIF. Going to the declarations closes the list.
 */
#include "F_DECLARANTE_LISTA.h"

#include "F_DECLARANTE.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gespan/AdaptadoresGrid.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/VarGlobal.h"
#include "hq/VentanasAbiertas.h"
#include "hq/clsGestorRed.h"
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
constexpr const char* kNombre = "F_DECLARANTE_LISTA";

enum Boton { kNuevo = 0, kModificar = 1, kBorrar = 2, kDeclaraciones = 3, kSalir = 4 };

clsGestorRed& Red() {
    return VarGlobal::Exigido(VarGlobal::objGestorRed);
}

}  // namespace

F_DECLARANTE_LISTA::F_DECLARANTE_LISTA() : FormOf(kNombre), m_Grid(std::make_shared<gespan::clsControladorGrid>()) {
    // Published by name because the list is opened by name: the opener sets both before Form_Load
    // reads them.
    Pantallas::Texto(Declared(), "strIdioma", strIdioma);
    Pantallas::Coleccion(Declared(), "Datos", Datos);
    On("cmd").Click([this](int indice) { cmd_Click(indice); });
    On("grdDeclarantes").DblClick([this] {
        try {
            // With no text in the grid's current cell a double click does nothing; otherwise it
            // equals the modify button.
            if (rt::Trim(Element("grdDeclarantes").Get("Text").ToStr()).empty()) return;
            cmd_Click(kModificar);
        } catch (...) {
        }
    });
}

void F_DECLARANTE_LISTA::Form_Load() {
    rt::Trap trap("Carga Formulario");
    trap.Step([&] { V::InicializarPantalla(*this, kNombre, strIdioma); });
    trap.Step([&] { Pantallas::MostrarEscudo(*this); });
    trap.Step([&] {
        m_Grid->AddCampoSeleccion(1);
        // Modify, delete and declarations need a selected row; New (0) and Exit (4) work without
        // one, so they are not made dependent.
        for (int16_t i : {1, 2, 3}) m_Grid->AddControlDependiente("Cmd", i);
        m_Grid->AddColumna(1, 0, 0);
        m_Grid->AddColumna(2, 1200, 3);
        m_Grid->AddColumna(3, 5900, 0);
        Pantallas::InicializarGrid(*m_Grid, *this, "LISTA_DECLARANTES", "LST01_ITEM", strIdioma, "grdDeclarantes");
    });
    // The first fill needs the columns and the grid set up above, and positions on the NIF handed
    // over in Datos.
    trap.Step([&] {
        std::string nif;
        V::Objetos().RecuperarValor(kDeclarante, "NIF", nif, Datos->Col(kDeclarante));
        CargarGrid(nif);
    });
}

void F_DECLARANTE_LISTA::Form_Resize() {
    rt::Trapped("Form_Resize", [&] { Pantallas::ColocarMarco(*this); });
}

void F_DECLARANTE_LISTA::CargarGrid(std::string p_strNif) {
    rt::Trapped("CargarGrid", [&] {
        // The selection value is compared in one form: " b123 " becomes "B123". An empty NIF adds
        // no value to select.
        p_strNif = rt::Trim(rt::UCase(p_strNif));
        m_Grid->ValoresSeleccion_RESET();
        m_Grid->strIdioma = strIdioma;
        if (!p_strNif.empty()) m_Grid->ValoresSeleccion_ADD(p_strNif);
        rt::CollectionPtr orden = rt::Collection::New();
        m_Grid->CargarGrid(orden, false);
        ui::DoEvents();
    });
}

std::string F_DECLARANTE_LISTA::strNifSeleccionado() {
    // Rows count from 1: with 5 rows, a selected row of 0 or 6 gives "" and never reaches ColAt.
    const int32_t filas = m_Grid->lngFilas();
    if (filas < 1) return {};
    const int32_t fila = m_Grid->lngFilaSeleccionada();
    if (fila < 1 || fila > filas) return {};
    return m_Grid->Datos()->ColAt(fila)->Item("NIF").ToStr();
}

bool F_DECLARANTE_LISTA::booBloquear(const std::string& p_strNif) {
    // The refusal is told to the user here, so a caller that gets false only has to return.
    if (Red().booBloquear(kDeclarante, p_strNif)) return true;
    rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", 45, strIdioma), rt::vbInformation,
               Element("lblTitulo", 0).Caption());
    return false;
}

void F_DECLARANTE_LISTA::cmd_Click(int p_intIndice) {
    rt::Trapped("cmd_Click", [&] {
        if (p_intIndice == kSalir) {
            Unload();
            return;
        }
        std::string nif;
        if (p_intIndice != kNuevo) {
            nif = strNifSeleccionado();
            if (nif.empty()) return;
        }
        // For a new declarant nif is still empty, which is how Editar tells creating from
        // modifying.
        if (p_intIndice == kNuevo || p_intIndice == kModificar) Editar(nif);
        if (p_intIndice == kBorrar) Borrar(nif);
        if (p_intIndice == kDeclaraciones) Declaraciones(nif);
    });
}

void F_DECLARANTE_LISTA::Editar(const std::string& p_strNif) {
    std::string nif = p_strNif;
    // An empty NIF has no record to lock and leaves "DECLARANTE" out of the screen's Datos, which
    // makes it a new declarant.
    if (!rt::Trim(nif).empty() && !booBloquear(nif)) return;
    auto pantalla = ui::qt::New<F_DECLARANTE>();
    pantalla->strIdioma = strIdioma;
    if (!rt::Trim(nif).empty()) {
        rt::CollectionPtr declarante = rt::Collection::New();
        objDeclarante.booBAS_MEM(declarante, nif);
        pantalla->Datos->Add(declarante, kDeclarante);
    }
    pantalla->Show(ui::vbModal);
    // When nothing was stored nif stays as it came in, so the reload returns to the same row;
    // after a creation it is the NIF as stored.
    if (pantalla->DatosGrabados) nif = pantalla->DatosGrabados->Col(kDeclarante)->Item("NIF").ToStr();
    pantalla.reset();
    CargarGrid(nif);
    // The declarants of the windows still open keep their locks.
    VentanasAbiertas::DesbloquearDeclarantesLibres();
}

void F_DECLARANTE_LISTA::Borrar(const std::string& p_strNif) {
    // A declarant that a window of this copy still shows is not deleted: the
    // window would go on showing, printing and storing it. This copy's own
    // lock does not stop it, so the windows are asked.
    if (VentanasAbiertas::booDeclaranteAbierto(p_strNif)) {
        rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", 47, strIdioma), rt::vbInformation,
                   Element("lblTitulo", 0).Caption());
        return;
    }
    if (!booBloquear(p_strNif)) return;
    // An answer other than Yes keeps the lock until the next release.
    if (rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", 2, strIdioma), rt::vbQuestion + rt::vbYesNo,
                   strIdioma == "E" ? "Aitortzaile ezabatu" : "Borrar declarante") != rt::vbYes)
        return;
    // Reached only with the lock held and the answer Yes; the declarant is loaded whole because
    // booELIMINAR takes the collection, not the NIF.
    rt::CollectionPtr declarante = rt::Collection::New();
    objDeclarante.booBAS_MEM(declarante, p_strNif);
    objDeclarante.booELIMINAR(declarante, strIdioma);
    CargarGrid(p_strNif);
}

void F_DECLARANTE_LISTA::Declaraciones(const std::string& p_strNif) {
    if (!booBloquear(p_strNif)) return;
    rt::CollectionPtr declarante = rt::Collection::New();
    objDeclarante.booBAS_MEM(declarante, p_strNif);
    rt::CollectionPtr datos = rt::Collection::New();
    objDeclaracion.booNUEVA(datos);
    // The declarations list is given an empty new declaration beside the declarant, since none has
    // been chosen yet.
    rt::CollectionPtr declaracion = datos->Col("DECLARACION");
    V::ListaDeclaraciones(declarante, declaracion);
    Unload();
}

namespace {

// Built during static initialisation, so the form can be created by its name before any code here
// has been called.
const ui::FormRegistration registro{{kNombre, "hq_lists_forms",
                                     [] { return ui::qt::New<F_DECLARANTE_LISTA>(); },
                                     &Pantallas::IdiomaDeCaptura<F_DECLARANTE_LISTA>}};

}  // namespace

}  // namespace hq
