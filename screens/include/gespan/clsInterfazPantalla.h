#pragma once
// One screen's bindings: which control of the screen shows which property of
// which object, as the rows of INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD,
// CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) keyed by the binding
// key of their object and property, in CONTROL, INDICE order. Prepares the
// bound controls of a window from the screen's formats, moves the values of
// the object instances into them and back, builds the text of one grid line
// and the list of shown values of one record, and finds the control bound
// to a property. The window is the windows layer's form.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gespan/clsFormato.h"

#include "gespan/InterfacesPantalla.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace rt {
class Trap;
}

namespace gespan {

class clsGestorPantallas;
class clsControladorGrid;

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

class clsInterfazPantalla : public rt::Object, public IInterfazPantalla {
  public:
    std::string TypeName() const override { return "clsInterfazPantalla"; }

    // The key under which the manager's Interfaces holds the screen.
    const std::string& strKey() const { return strPantalla; }

    // Every bound control of the window prepared from its binding's format:
    // maximum length, alignment, the property's caption in the language as
    // tooltip, and the filters of the filtered text box.
    bool booPAN_INI(const rt::ObjectPtr& p_Form, gobj::clsgestorObjetos& p_GestorObjetos,
                    std::string_view p_strIdioma);
    // IInterfazPantalla. A bound control missing from the window is
    // reported, the others are still done, and the answer is False.
    bool booMEM_PAN(const rt::ObjectPtr& p_Form, rt::CollectionPtr& p_Valores,
                    gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strIdioma) override;
    bool booPAN_MEM(const rt::ObjectPtr& p_Form, rt::CollectionPtr& p_Valores,
                    gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strIdioma) override;
    bool booObtenerControl(const rt::ObjectPtr& p_Form, std::string_view p_strObjeto,
                           std::string_view p_strPropiedad, rt::ObjectPtr& p_Control) override;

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
    // The grid controller formats all the lines of a load with one reading of
    // the bindings.
    friend class clsControladorGrid;

    // A binding as a transfer reads it: its row's values and its format;
    // `leido` is False when they could not be read (the failure is shown).
    struct Enlace {
        std::string control, indice, objeto, propiedad, tipo, formato, alineacion;
        clsFormato f;
        bool leido = false;
    };
    std::vector<Enlace> LeerEnlaces(gobj::clsgestorObjetos& p_GestorObjetos, rt::Trap& p_Trap) const;
    // The screen text of the binding's value in the record; raises when the
    // record lacks it.
    std::string TextoDe(const Enlace& p_Enlace, const rt::CollectionPtr& p_Valores) const;
    // The tab-joined line of a record.
    std::string LineaGridDe(const std::vector<Enlace>& p_Enlaces, const rt::CollectionPtr& p_Valores,
                            rt::Trap& p_Trap) const;

    enum Destino : int16_t { Inicializar = 0, MemoriaPantalla = 1, PantallaMemoria = 2, LineaGrid = 3, Lista = 4 };
    // One pass over the bindings, doing with each what the destination says;
    // False when a binding failed (each failure shown titled
    // "Transferencia"; what the services report does not count). A field
    // whose value cannot be read is an empty text in its place.
    bool booTransferencia(const rt::ObjectPtr& p_Form, rt::CollectionPtr& p_Valores,
                          gobj::clsgestorObjetos& p_GestorObjetos, Destino p_intDestino,
                          std::string& p_strLineaGrid, std::string_view p_strIdioma,
                          const rt::CollectionPtr& p_colValoresListado);
};

}  // namespace gespan
