#pragma once
// The grid controller's work that needs no window: its query conditions, the
// load of a list's rows into instances of the item object, the search of the
// row to reselect, and the rule that a load is never nested in another.

#include <cstdint>
#include <functional>
#include <string_view>

#include "gespan/InterfacesGrid.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/variant.h"

namespace gespan::detail {

// Appends a condition record {"PROPIEDAD", "OPERADOR", "VALOR"} with
// "CAMPO" when `p_strCampo` is not empty.
void AgregarCondicion(const rt::CollectionPtr& p_Condiciones, std::string_view p_strCampoItem,
                      std::string_view p_strOperando, const rt::Variant& p_varValor,
                      std::string_view p_strCampo);
// Removes the first condition whose property is `p_strCampoItem` exactly.
void QuitarCondicion(const rt::CollectionPtr& p_Condiciones, std::string_view p_strCampoItem);
// Gives each condition the connection's column of its property under
// "CAMPO" ("" when the connection has none). A condition that already has
// one keeps it: that one is shown titled "Inicialización del Grid ..." and
// the next condition follows.
void ResolverCampos(const rt::CollectionPtr& p_Condiciones, IConexionesGrid& p_Conexiones,
                    std::string_view p_strConexion, std::string_view p_strItem);

// Loads the connection's rows, filtered by the conditions, into `p_Datos`
// (emptied first): one instance of `p_strObjetoItem` per row, without keys,
// in the storage's order. `p_Eventos` runs after each row; when it answers
// False the load stops there, with the rows read so far. False when the
// query could not be built or run (nothing is read then) or a row failed
// (the rest are still read); failures are shown titled "Carga de una lista".
bool booCargarLista(gobj::clsgestorObjetos& p_GestorObjetos, IConexionesGrid& p_GestorSQL,
                    IAlmacenSQL& p_GestorAlmacenamiento, std::string_view p_strObjetoItem,
                    std::string_view p_strConexion, const rt::CollectionPtr& p_Datos,
                    const rt::CollectionPtr& p_Condiciones, const rt::CollectionPtr& p_Orden,
                    const std::function<bool()>& p_Eventos);

// The number (from 1) of the first row of `p_Datos` whose values at the
// selection positions equal the selection values, in order (texts compared
// exactly); -1 when none matches, when there is no selection field or when
// the two lists differ in length.
int32_t lngLineaSeleccion(const rt::CollectionPtr& p_Datos, const rt::CollectionPtr& p_CamposSeleccion,
                          const rt::CollectionPtr& p_ValoresSeleccion);

// Runs loads one at a time: a load asked for while one runs (from an event
// handler the load lets run) is kept and run once the running one ends; of
// several such requests only the last one runs.
class CargaSinAnidar {
  public:
    void Ejecutar(std::function<void()> p_Carga);
    bool EnCurso() const { return m_booEnCurso; }

  private:
    bool m_booEnCurso = false;
    std::function<void()> m_Pendiente;
};

}  // namespace gespan::detail
