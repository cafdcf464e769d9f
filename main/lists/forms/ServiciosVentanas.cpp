/*
 * Passes what the declaration windows ask on to the global managers and the main window, keeping
 * no state of its own. The target is looked up afresh on every call, so one replaced or removed
 * between two calls is noticed at the next. Captions and data transfer pick the screen's own item
 * out of a manager's collection and call it directly; the other screen requests hand the screen
 * name to the manager.
 */
#include "ServiciosVentanas.h"

#include <memory>

#include "gespan/InterfacesPantalla.h"
#include "gespan/clsGestorPantallas.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval/clsGestorValidar037.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/Mdi.h"
#include "hq/VarGlobal.h"
#include "rt/error.h"

namespace hq::ServiciosVentanas {

namespace {

namespace G = VarGlobal;

// Shares ownership with whoever already holds the window. The form must therefore already be held
// by a shared pointer; a call from its constructor would throw.
rt::ObjectPtr Objeto(ui::Form& p_Form) {
    return p_Form.shared_from_this();
}

// The screen's item of one of the manager's collections, as the interface the
// windows call; error 13 when the item is of another class.
template <class I>
I& Elemento(const rt::CollectionPtr& p_Coleccion, std::string_view p_strPantalla) {
    // Tested before the lookup, so a collection that was never created gives error 91 instead of a
    // null dereference.
    if (!p_Coleccion) rt::Raise(rt::err::ObjectNotSet);
    const rt::Variant& v = p_Coleccion->Item(p_strPantalla);
    // Casting a null pointer gives null, so an item that holds no object also ends in error 13.
    // The reference returned owns nothing: the collection must keep the item while the caller uses
    // it.
    auto* i = dynamic_cast<I*>(v.Obj().get());
    if (!i) rt::Raise(rt::err::TypeMismatch);
    return *i;
}

}  // namespace

gobj::clsgestorObjetos& Objetos() {
    return G::Exigido(G::objGestorObjetos);
}

gesval::clsGestorValidar036& Validador036() {
    return G::Exigido(G::objGestorValidar036);
}

gesval::clsGestorValidar037& Validador037() {
    return G::Exigido(G::objGestorValidar037);
}

gespan::clsGestorPantallas& GestorPantallas() {
    return G::Exigido(G::objGestorPantallas);
}

// The main window can be unset while the program runs, so callers should ask again rather than
// keep the reference.
IMdi& Principal() {
    IMdi* mdi = Mdi();
    if (!mdi) rt::Raise(rt::err::ObjectNotSet);
    return *mdi;
}

void InicializarPantalla(ui::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strIdioma) {
    Elemento<gespan::IDefinicionPantalla>(GestorPantallas().Definiciones(), p_strPantalla)
        .booInicializarPantalla(Objeto(p_Form), p_strIdioma, false);
}

void InicializarInterfaz(ui::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strIdioma) {
    GestorPantallas().InicializarInterfaz(Objeto(p_Form), Objetos(), p_strPantalla, p_strIdioma);
}

bool booMEM_PAN(ui::Form& p_Form, std::string_view p_strPantalla, rt::CollectionPtr& p_Datos,
                std::string_view p_strIdioma) {
    // Both the screen manager and the object manager must be there; as arguments are evaluated
    // before the call, a missing one raises its error before any value moves.
    return Elemento<gespan::IInterfazPantalla>(GestorPantallas().Interfaces(), p_strPantalla)
        .booMEM_PAN(Objeto(p_Form), p_Datos, Objetos(), p_strIdioma);
}

bool booPAN_MEM(ui::Form& p_Form, std::string_view p_strPantalla, rt::CollectionPtr& p_Datos,
                std::string_view p_strIdioma) {
    return Elemento<gespan::IInterfazPantalla>(GestorPantallas().Interfaces(), p_strPantalla)
        .booPAN_MEM(Objeto(p_Form), p_Datos, Objetos(), p_strIdioma);
}

void Habilitar(ui::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strObjeto,
               std::string_view p_strPropiedad) {
    GestorPantallas().Habilitar(p_strObjeto, p_strPropiedad, Objeto(p_Form), p_strPantalla);
}

void DesHabilitar(ui::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strObjeto,
                  std::string_view p_strPropiedad) {
    // The manager takes the screen name last. All three names have the same type, so the compiler
    // would not notice a swap: (form, screen, "DECLARACION", "SOC_RG_EP") goes on as
    // ("DECLARACION", "SOC_RG_EP", form, screen).
    GestorPantallas().DesHabilitar(p_strObjeto, p_strPropiedad, Objeto(p_Form), p_strPantalla);
}

void Enfocar(ui::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strObjeto,
             std::string_view p_strPropiedad) {
    GestorPantallas().Enfocar(p_strObjeto, p_strPropiedad, Objeto(p_Form), p_strPantalla);
}

void Vaciar(ui::Form& p_Form, std::string_view p_strPantalla, std::string_view p_strObjeto,
            std::string_view p_strPropiedad) {
    GestorPantallas().Vaciar(p_strObjeto, p_strPropiedad, Objeto(p_Form), p_strPantalla);
}

void CargarNumerosPartida(ui::Form& p_Form) {
    Principal().CargarNumerosPartida(Objeto(p_Form));
}

void HabilitarSegunTabla(ui::Form& p_Form, rt::CollectionPtr& p_Datos) {
    // The collection pointer goes on by reference, so the main window can change which collection
    // the caller holds.
    Principal().HabilitarSegunTabla(Objeto(p_Form), p_Datos);
}

void HabilitarSegunEpigrafe(ui::Form& p_Form, rt::CollectionPtr& p_Datos) {
    Principal().HabilitarSegunEpigrafe(Objeto(p_Form), p_Datos);
}

void ListaDeclaraciones(rt::CollectionPtr& p_Declarante, rt::CollectionPtr& p_Declaracion) {
    Principal().ListaDeclaraciones(p_Declarante, p_Declaracion);
}

}  // namespace hq::ServiciosVentanas
