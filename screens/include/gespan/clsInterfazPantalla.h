#pragma once
// One screen's bindings: which control of the screen shows which property of
// which object, as the rows of INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD,
// CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) keyed by the binding
// key of their object and property, in CONTROL, INDICE order. Builds the
// text of one grid line and the list of shown values of one record with the
// screen's formats.

#include <memory>
#include <string>
#include <string_view>

#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace gespan {

class clsGestorPantallas;

// Positions of the values of a binding row.
enum ColumnaInterfaces : int32_t {
    ciPANTALLA = 1,
    ciOBJETO,
    ciPROPIEDAD,
    ciCONTROL,
    ciINDICE,
    ciTIPOCONTROL,
    ciFORMATO,
    ciALINEACION,
};

class clsInterfazPantalla : public rt::Object {
  public:
    std::string TypeName() const override { return "clsInterfazPantalla"; }

    // The key under which the manager's Interfaces holds the screen.
    const std::string& strKey() const { return strPantalla; }

    // The record's values (instances keyed by object name) formatted by the
    // bindings and joined by tab characters, one field per binding. A tab,
    // CR or LF inside a value becomes a blank, so that every field stays in
    // its column. `p_GestorPantallas` is accepted for the callers' sake; the
    // screen's own manager formats the values.
    std::string strMEM_GRID(rt::CollectionPtr& p_Valores, gobj::clsgestorObjetos& p_GestorObjetos,
                            const clsGestorPantallas* p_GestorPantallas, std::string_view p_strIdioma);
    // The same values appended to `p_colValoresListado`, one text per
    // binding; nothing when the list is not set.
    void MEM_LIST(rt::CollectionPtr& p_Valores, gobj::clsgestorObjetos& p_GestorObjetos,
                  const clsGestorPantallas* p_GestorPantallas, std::string_view p_strIdioma,
                  const rt::CollectionPtr& p_colValoresListado);

    std::string strPantalla;
    // The manager that holds this screen; it does not own the manager.
    std::weak_ptr<const clsGestorPantallas> GestorPantallas;
    // The binding rows, keyed by clsGestorPantallas::strClaveCampoInterfaz.
    rt::CollectionPtr Controles = rt::Collection::New();

  private:
    enum class Destino { LineaGrid, Lista };
    // One pass over the bindings; False when a binding failed (each failure
    // shown titled "Transferencia"). A field whose value cannot be read is
    // an empty text in its place.
    bool booTransferencia(rt::CollectionPtr& p_Valores, gobj::clsgestorObjetos& p_GestorObjetos,
                          Destino p_Destino, std::string& p_strLineaGrid,
                          const rt::CollectionPtr& p_colValoresListado);
};

}  // namespace gespan
