#pragma once
// The grid controller: fills one flex grid of a window with the rows of one
// named SQL connection, filtered by query conditions, one line per row
// formatted by the bindings of the screen named after the controller's item;
// keeps the rows as instances of the item object in Datos (grid row k shows
// Datos item k); selects again the row the window names; enables the
// window's controls that work on a row only while there are rows; prints a
// grid as a text listing.
//
// As a list window uses it:
//
//     controlador->AddCampoSeleccion(1);                 // the row's key
//     controlador->AddControlDependiente("cmd", 2);      // works on a row
//     controlador->AddCondicionConsulta("NIF", "=", nif);
//     controlador->AddColumna(1, 0, 0);                  // hidden key column
//     controlador->Inicializar(pantallas, conexiones, declaraciones, objetos, form,
//                              "LISTA_DECLARACIONES", "LST02_ITEM", "C", grid);
//     ...
//     controlador->ValoresSeleccion_RESET();
//     controlador->ValoresSeleccion_ADD(clave);
//     rt::CollectionPtr orden = rt::Collection::New();
//     controlador->CargarGrid(orden);
//
// A load lets the window's pending events run after each row, without the
// user's input (that waits until the load ends); a CargarGrid asked for by
// a handler that runs meanwhile is not nested in the running load but runs
// once more after it; a window closed meanwhile ends the load quietly. The
// controller is held by shared reference; it keeps itself alive while it
// loads. Every member traps its own failures.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gespan/InterfacesGrid.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/object.h"
#include "rt/variant.h"

namespace gespan {

class clsGestorPantallas;
class clsInterfazPantalla;

namespace detail {
class CargaSinAnidar;
}

class clsControladorGrid : public rt::Object {
  public:
    clsControladorGrid();
    ~clsControladorGrid() override;
    std::string TypeName() const override { return "clsControladorGrid"; }

    // The rows of the last load, a new collection at every load.
    const rt::CollectionPtr& Datos() const { return m_Datos; }
    void Datos(rt::CollectionPtr p_Datos) { m_Datos = std::move(p_Datos); }
    // Language of captions and values: "E" Basque, anything else Spanish.
    std::string strIdioma = "C";

    void ValoresSeleccion_ADD(const rt::Variant& p_varValor);
    void ValoresSeleccion_RESET();
    // Width (twips, 0 hides) and alignment code of grid column p_lngColumna - 1.
    void AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion);
    // Binds the controller: managers, window, connection, item and grid; gives
    // each query condition its column of the connection; applies the columns.
    void Inicializar(std::shared_ptr<clsGestorPantallas> p_GestorPantallas,
                     std::shared_ptr<IConexionesGrid> p_GestorConexionesSQL,
                     std::shared_ptr<IAlmacenSQL> p_GestorAlmacenamiento,
                     std::shared_ptr<gobj::clsgestorObjetos> p_GestorObjetos, const rt::ObjectPtr& p_Form,
                     std::string_view p_strConexion, std::string_view p_strItem, std::string_view p_strIdioma,
                     const rt::ObjectPtr& p_Grid);
    int32_t lngFilas();
    // The grid's RowSel: with its one fixed row, the number of the selected
    // row of Datos.
    int32_t lngFilaSeleccionada();
    // A filter PROPIEDAD OPERADOR value; `p_strCampo` names the column when
    // the caller knows it (Inicializar finds it otherwise).
    void AddCondicionConsulta(std::string_view p_strCampoItem, std::string_view p_strOperando,
                              const rt::Variant& p_varValor, std::string_view p_strCampo = {});
    void RemoveCondicionConsulta(std::string_view p_strCampoItem);
    void AddControlDependiente(std::string_view p_strNombre, int16_t p_intIndex);
    // A position (from 1) of the row values compared with the selection values.
    void AddCampoSeleccion(int16_t p_intNumero);

    // Reloads the rows and the grid, selects the row of the selection values
    // (scrolled to the top when `p_booFilaTopRow` and out of sight) or the
    // first, and enables the dependent controls when there are rows.
    void CargarGrid(const rt::CollectionPtr& p_CamposOrden, bool p_booFilaTopRow = false);
    // A grid filled from a collection of instances of `p_strObjeto`: one line
    // per instance, the property captions in the fixed row; an empty
    // collection leaves one blank row. The first row is selected.
    void CargarFlexGrid(const rt::ObjectPtr& p_Grid, const rt::CollectionPtr& p_Datos,
                        gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strObjeto,
                        std::string_view p_strIdioma);
    // Prints the rows as a text listing on the current printer: titles, the
    // captions, one numbered line per row, and the totals of the properties
    // named in `p_colTotales`; only the grid's visible columns, aligned as
    // the grid aligns them.
    void ImprimirFlexGrid(std::string_view p_strTitulo, std::string_view p_strTitulo2, const rt::ObjectPtr& p_Grid,
                          const rt::CollectionPtr& p_Datos, gobj::clsgestorObjetos& p_GestorObjetos,
                          std::string_view p_strObjeto, std::string_view p_strIdioma,
                          const rt::CollectionPtr& p_colTotales, bool p_booHorizontal, int32_t p_lngTama = 7);
    // Selects the whole data row `p_lngNum` (from 1).
    void SeleccionarFilaGrid(const rt::ObjectPtr& p_Grid, int32_t p_lngNum);

  private:
    void Redibujar();
    void HabilitarControles(bool p_booHabilitar);
    int32_t lngLineaSeleccion();
    // The load itself; CargarGrid runs it one at a time.
    void Cargar(const rt::CollectionPtr& p_CamposOrden, bool p_booFilaTopRow);
    // Lets the window's events run, without the user's input: after the first
    // row of a load and then every few hundredths of a second. False once the
    // window or the grid is gone.
    bool booEventos();
    bool booVivo() const;
    // The screen interface of the grid's item; raises when the screen manager or
    // the interface is missing.
    std::shared_ptr<clsInterfazPantalla> Interfaz() const;

    rt::CollectionPtr m_Datos;
    rt::CollectionPtr m_ValoresSeleccion;
    std::shared_ptr<clsGestorPantallas> m_GestorPantallas;
    std::shared_ptr<IConexionesGrid> m_GestorConexionesSQL;
    std::shared_ptr<IAlmacenSQL> m_GestorAlmacenamiento;
    std::shared_ptr<gobj::clsgestorObjetos> m_GestorObjetos;
    // The window holds its controller: the controller keeps it only while a
    // load runs.
    std::weak_ptr<rt::Object> m_Form;
    std::string m_strConexion;
    std::string m_strItem;
    rt::CollectionPtr m_CamposSeleccion;
    rt::CollectionPtr m_ControlesDependientes;
    rt::CollectionPtr m_Condiciones;
    rt::CollectionPtr m_Columnas;
    rt::ObjectPtr m_Grid;
    std::unique_ptr<detail::CargaSinAnidar> m_Carga;
    std::chrono::steady_clock::time_point m_UltimosEventos;
};

}  // namespace gespan
