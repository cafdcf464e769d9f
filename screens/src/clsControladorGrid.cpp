/*
 * Fills a screen's grid from a query and enables or disables the dependent controls by whether
 * rows came. Columns, conditions and selection are gathered first; Inicializar then stores the
 * managers and completes the conditions, and CargarGrid starts a load, which reads the rows into
 * m_Datos, writes them as grid lines and reselects a row. Window events run during a load, so a
 * handler can ask for another load or close the window: such requests wait their turn, and booVivo
 * is asked again after the reading and after the painting.
 */
#include "gespan/clsControladorGrid.h"

#include "CargaLista.h"
#include "gespan/clsGestorPantallas.h"
#include "gespan/clsInterfazPantalla.h"
#include "gobj/clsDefinicionObjeto.h"
#include "rt/error.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/control.h"
#include "ui/form.h"

namespace gespan {

namespace {

ui::Control& ControlDe(const rt::ObjectPtr& p_Objeto) {
    auto* control = dynamic_cast<ui::Control*>(p_Objeto.get());
    if (!control) rt::Raise(rt::err::ObjectRequired);
    return *control;
}

}  // namespace

// The lists exist from the start, so columns, conditions and selection can be added before
// Inicializar.
clsControladorGrid::clsControladorGrid()
    : m_Datos(rt::Collection::New()),
      m_ValoresSeleccion(rt::Collection::New()),
      m_CamposSeleccion(rt::Collection::New()),
      m_ControlesDependientes(rt::Collection::New()),
      m_Condiciones(rt::Collection::New()),
      m_Columnas(rt::Collection::New()),
      m_Carga(std::make_unique<detail::CargaSinAnidar>()) {}

// Defaulted here, where CargaLista.h has made CargaSinAnidar a complete type, as destroying
// m_Carga needs.
clsControladorGrid::~clsControladorGrid() = default;

// Values pair by order with the positions given to AddCampoSeleccion; when the two counts differ,
// no row is matched.
void clsControladorGrid::ValoresSeleccion_ADD(const rt::Variant& p_varValor) {
    rt::Quietly([&] { m_ValoresSeleccion->Add(p_varValor); });
}

void clsControladorGrid::ValoresSeleccion_RESET() {
    rt::Quietly([&] {
        while (m_ValoresSeleccion->Count() > 0) m_ValoresSeleccion->Remove(1);
    });
}

// p_lngColumna counts from 1. The settings are only recorded here and reach the grid at the next
// Redibujar.
void clsControladorGrid::AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion) {
    rt::Quietly([&] {
        rt::CollectionPtr columna = rt::Collection::New();
        columna->Add(p_lngColumna, "COLUMNA");
        columna->Add(p_lngAncho, "ANCHO");
        columna->Add(p_lngAlineacion, "ALINEACION");
        m_Columnas->Add(columna);
    });
}

// Inicializar gives the conditions their column; one added after it has a "CAMPO" entry only if
// p_strCampo is given.
void clsControladorGrid::AddCondicionConsulta(std::string_view p_strCampoItem, std::string_view p_strOperando,
                                              const rt::Variant& p_varValor, std::string_view p_strCampo) {
    rt::Quietly([&] {
        detail::AgregarCondicion(m_Condiciones, p_strCampoItem, p_strOperando, p_varValor, p_strCampo);
    });
}

void clsControladorGrid::RemoveCondicionConsulta(std::string_view p_strCampoItem) {
    rt::Quietly([&] { detail::QuitarCondicion(m_Condiciones, p_strCampoItem); });
}

// A negative index marks a control that is not in a control array, as HabilitarControles reads it.
void clsControladorGrid::AddControlDependiente(std::string_view p_strNombre, int16_t p_intIndex) {
    rt::Quietly([&] {
        rt::CollectionPtr control = rt::Collection::New();
        control->Add(std::string(p_strNombre), "NOMBRE");
        control->Add(p_intIndex, "INDEX");
        m_ControlesDependientes->Add(control);
    });
}

void clsControladorGrid::AddCampoSeleccion(int16_t p_intNumero) {
    rt::Quietly([&] { m_CamposSeleccion->Add(p_intNumero); });
}

void clsControladorGrid::Inicializar(std::shared_ptr<clsGestorPantallas> p_GestorPantallas,
                                     std::shared_ptr<IConexionesGrid> p_GestorConexionesSQL,
                                     std::shared_ptr<IAlmacenSQL> p_GestorAlmacenamiento,
                                     std::shared_ptr<gobj::clsgestorObjetos> p_GestorObjetos,
                                     const rt::ObjectPtr& p_Form, std::string_view p_strConexion,
                                     std::string_view p_strItem, std::string_view, const rt::ObjectPtr& p_Grid) {
    rt::Trap trap("Inicialización del Grid ...");
    m_GestorPantallas = std::move(p_GestorPantallas);
    m_GestorConexionesSQL = std::move(p_GestorConexionesSQL);
    m_GestorAlmacenamiento = std::move(p_GestorAlmacenamiento);
    m_GestorObjetos = std::move(p_GestorObjetos);
    // m_Form is read back through lock(), so the controller does not keep the window alive.
    m_Form = p_Form;
    m_strConexion = std::string(p_strConexion);
    m_strItem = std::string(p_strItem);
    m_Grid = p_Grid;
    trap.Step([&] {
        // Leaves only this step. Without conditions a missing connection manager is not reported
        // here but when a load needs it.
        if (m_Condiciones->Count() == 0) return;
        if (!m_GestorConexionesSQL) rt::Raise(rt::err::ObjectNotSet);
        detail::ResolverCampos(m_Condiciones, *m_GestorConexionesSQL, m_strConexion, m_strItem);
    });
    Redibujar();
}

void clsControladorGrid::Redibujar() {
    rt::Trap trap("Columnas del grid");
    for (const rt::Variant& c : *m_Columnas) {
        trap.Step([&] {
            const rt::CollectionPtr columna = c.Col();
            ui::Control& grid = ControlDe(m_Grid);
            // Column 1 as recorded is column 0 of the grid.
            const int32_t n = rt::CLng(columna->Item("COLUMNA")) - 1;
            grid.Let("ColWidth", columna->Item("ANCHO"), {n});
            grid.Let("ColAlignment", columna->Item("ALINEACION"), {n});
        });
    }
}

// A running load fills the same list that m_Datos points to, so during one this is the number of
// rows read so far.
int32_t clsControladorGrid::lngFilas() {
    try {
        return m_Datos ? m_Datos->Count() : 0;
    } catch (...) {
        return 0;
    }
}

// The grid's own row number, fixed rows included: with two fixed rows the first data row is 2. It
// is 0 when the grid cannot be read.
int32_t clsControladorGrid::lngFilaSeleccionada() {
    try {
        return ControlDe(m_Grid).Get("RowSel").ToLng();
    } catch (...) {
        return 0;
    }
}

bool clsControladorGrid::booVivo() const {
    auto* grid = dynamic_cast<ui::Control*>(m_Grid.get());
    const rt::ObjectPtr form = m_Form.lock();
    auto* ventana = dynamic_cast<ui::Form*>(form.get());
    // A form reference that has expired does not count as closed; the grid alone decides then.
    return grid && grid->Alive() && (!ventana || ventana->Loaded());
}

std::shared_ptr<clsInterfazPantalla> clsControladorGrid::Interfaz() const {
    if (!m_GestorPantallas) rt::Raise(rt::err::ObjectNotSet);
    auto interfaz = m_GestorPantallas->Interfaces()->Item(m_strItem).As<clsInterfazPantalla>();
    if (!interfaz) rt::Raise(rt::err::NoSuchMember);
    return interfaz;
}

bool clsControladorGrid::booEventos() {
    // Often enough for the window to stay responsive, seldom enough not to
    // cost a pass of the event loop per row.
    constexpr auto kIntervalo = std::chrono::milliseconds(20);
    const auto ahora = std::chrono::steady_clock::now();
    // The time is taken again after the handlers have run, so a slow handler does not use up the
    // next interval. With rows of 1 ms each, the events run about once in 20 rows.
    if (ahora - m_UltimosEventos >= kIntervalo) {
        ui::DoEvents(true);
        m_UltimosEventos = std::chrono::steady_clock::now();
    }
    return booVivo();
}

void clsControladorGrid::CargarGrid(const rt::CollectionPtr& p_CamposOrden, bool p_booFilaTopRow) {
    // The controller stays while it loads, whatever the handlers that run
    // meanwhile do with the window that holds it.
    const std::shared_ptr<rt::Object> vivo = weak_from_this().lock();
    // Captured by value below, because a queued load runs after the call that asked for it has
    // returned.
    const rt::CollectionPtr orden = p_CamposOrden ? p_CamposOrden : rt::Collection::New();
    m_Carga->Ejecutar([this, orden, p_booFilaTopRow] { Cargar(orden, p_booFilaTopRow); });
}

void clsControladorGrid::Cargar(const rt::CollectionPtr& p_CamposOrden, bool p_booFilaTopRow) {
    rt::Trap trap("Cargar Grid");
    m_UltimosEventos = {};  // the first row lets the events run
    rt::CollectionPtr datos = rt::Collection::New();
    // A new list takes the place of the old one, so a holder of the previous list keeps its rows.
    m_Datos = datos;
    // The managers are held for the whole load.
    const auto objetos = m_GestorObjetos;
    const auto conexiones = m_GestorConexionesSQL;
    const auto almacen = m_GestorAlmacenamiento;
    const rt::ObjectPtr grid = m_Grid;
    // Not read again: holding it keeps the form object in existence while handlers run.
    const rt::ObjectPtr form = m_Form.lock();
    if (!trap.Step([&] {
            if (!objetos || !conexiones || !almacen) rt::Raise(rt::err::ObjectNotSet);
        }))
        return;
    // The result is not looked at: the rows that could be read are still shown, and a failed query
    // leaves an empty grid.
    detail::booCargarLista(*objetos, *conexiones, *almacen, m_strItem, m_strConexion, datos, m_Condiciones,
                           p_CamposOrden, [this] { return booEventos(); });
    if (!booVivo()) return;
    CargarFlexGrid(grid, datos, *objetos, m_strItem, strIdioma);
    if (!booVivo()) return;
    if (datos->Count() == 0) {
        HabilitarControles(false);
        return;
    }
    // CargarFlexGrid has already selected the first row, so that selection remains when nothing
    // matches.
    const int32_t k = lngLineaSeleccion();
    if (k > 0) {
        SeleccionarFilaGrid(grid, k);
        if (p_booFilaTopRow) {
            rt::Quietly([&] {
                ui::Control& g = ControlDe(grid);
                if (!g.Get("RowIsVisible", {k}).ToBool()) g.Let("TopRow", k);
            });
        }
    }
    HabilitarControles(true);
}

void clsControladorGrid::CargarFlexGrid(const rt::ObjectPtr& p_Grid, const rt::CollectionPtr& p_Datos,
                                        gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strObjeto,
                                        std::string_view p_strIdioma) {
    rt::Trap trap("Cargar Grid");
    // Copies of the pointers, because handlers that run below could release what the caller's
    // references point to.
    const rt::ObjectPtr gridRef = p_Grid;
    const rt::CollectionPtr datos = p_Datos;
    ui::Control* grid = dynamic_cast<ui::Control*>(gridRef.get());
    // The grid keeps its fixed rows and one more; what that row holds is never
    // shown (the new lines push it to the end, where it goes, or it is
    // blanked), so the rows beyond it are cut at once rather than one by one.
    trap.Step([&] {
        if (!grid) rt::Raise(rt::err::ObjectRequired);
        const int32_t fijas = grid->Get("FixedRows").ToLng();
        if (grid->Get("Rows").ToLng() > fijas + 1) grid->Let("Rows", fijas + 1);
    });
    rt::CollectionPtr propiedades = rt::Collection::New();
    trap.Step([&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });
    std::shared_ptr<clsInterfazPantalla> interfaz;
    trap.Step([&] { interfaz = Interfaz(); });
    const int32_t filas = datos ? datos->Count() : 0;
    trap.Step([&] {
        if (!grid || !interfaz) rt::Raise(rt::err::ObjectNotSet);
        // Each line is the screen's text of one row (the interface's grid line),
        // with the bindings and their formats read once for the whole load.
        rt::Trap lineas("Transferencia");
        const auto enlaces = interfaz->LeerEnlaces(p_GestorObjetos, lineas);
        for (int32_t i = 1; i <= filas; ++i) {
            rt::CollectionPtr valores = rt::Collection::New();
            valores->Add(datos->Item(i), m_strItem);
            // Line i goes in at grid row i, above the leftover row. With one fixed row and three
            // data rows, the leftover moves from row 1 to row 4.
            grid->Call("AddItem", {interfaz->LineaGridDe(enlaces, valores, lineas), i});
            // Ends only this step; the check that follows it leaves the method.
            if (!booEventos()) return;
        }
    });
    if (!booVivo()) return;
    trap.Step([&] {
        if (!grid) rt::Raise(rt::err::ObjectRequired);
        const auto definicion = p_GestorObjetos.Objetos()->Item(p_strObjeto).As<gobj::clsDefinicionObjeto>();
        if (!definicion) rt::Raise(rt::err::NoSuchMember);
        // Row 0 takes the captions: property n, in the order of the object's property list, goes
        // to column n - 1.
        grid->Let("Row", 0);
        // A property beyond the grid's columns has no caption: the first one
        // shows the box, the others are left.
        for (int32_t n = 1; n <= propiedades->Count(); ++n) {
            grid->Let("Col", n - 1);
            grid->Let("Text", definicion->strDescripcion(rt::CStr(propiedades->Item(n)), p_strIdioma));
        }
    });
    trap.Step([&] {
        if (!grid) rt::Raise(rt::err::ObjectRequired);
        const int32_t rows = grid->Get("Rows").ToLng();
        // With one fixed row and three data rows, Rows is 5, more than 2, so row 4 is removed.
        // Without data Rows is 2, so the leftover stays and is blanked below.
        if (rows > grid->Get("FixedRows").ToLng() + 1) grid->Call("RemoveItem", {rows - 1});
    });
    if (filas == 0) {
        trap.Step([&] {
            if (!grid) rt::Raise(rt::err::ObjectRequired);
            const int32_t columnas = grid->Get("Cols").ToLng();
            for (int32_t c = 0; c < columnas; ++c) {
                grid->Let("Col", c);
                grid->Let("Row", 1);
                grid->Let("Text", std::string());
            }
        });
    }
    SeleccionarFilaGrid(gridRef, 1);
}

void clsControladorGrid::SeleccionarFilaGrid(const rt::ObjectPtr& p_Grid, int32_t p_lngNum) {
    rt::Quietly([&] {
        ui::Control& grid = ControlDe(p_Grid);
        // Data row 3 is grid row 3 with one fixed row and grid row 4 with two.
        const int32_t r = p_lngNum + grid.Get("FixedRows").ToLng() - 1;
        grid.Let("Col", 0);
        grid.Let("Row", r);
        // The current cell is set first, since moving it in a FlexGrid collapses the selection
        // onto it; ColSel and RowSel then stretch the selection over the whole line.
        grid.Let("ColSel", grid.Get("Cols").ToLng() - 1);
        grid.Let("RowSel", r);
    });
}

int32_t clsControladorGrid::lngLineaSeleccion() {
    try {
        // The answer counts data rows from 1 without the fixed ones, which is what
        // SeleccionarFilaGrid expects.
        return detail::lngLineaSeleccion(m_Datos, m_CamposSeleccion, m_ValoresSeleccion);
    } catch (...) {
        return -1;
    }
}

void clsControladorGrid::HabilitarControles(bool p_booHabilitar) {
    const rt::ObjectPtr ventana = m_Form.lock();
    auto* form = dynamic_cast<ui::Form*>(ventana.get());
    if (!form) return;
    for (const rt::Variant& d : *m_ControlesDependientes) {
        // Each control is handled in a call of its own, so a name that is not on the form does not
        // stop the rest.
        rt::Quietly([&] {
            const rt::CollectionPtr control = d.Col();
            const std::string nombre = rt::CStr(control->Item("NOMBRE"));
            const int32_t indice = rt::CInt(control->Item("INDEX"));
            (indice < 0 ? form->Control(nombre) : form->Control(nombre, indice))->Let("Enabled", p_booHabilitar);
        });
    }
}

}  // namespace gespan
