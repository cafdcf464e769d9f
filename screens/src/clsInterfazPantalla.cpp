/*
 * Moves values between the controls of a form, the collections in memory and the text for grids
 * and lists, guided by a table that binds a control to a property of an object. The public
 * transfer methods are thin calls to booTransferencia, which differ in the destination they pass.
 * It first reads the whole table through LeerEnlaces, completing each format from the object
 * manager, and then handles the bindings in table order. A binding that fails does not stop the
 * following ones; it leaves an empty text and turns the result to false. The screen manager is
 * reached through a weak pointer, so it must still be alive when a transfer or a control lookup
 * runs.
 */
#include "gespan/clsInterfazPantalla.h"

#include "B_Controles.h"
#include "FormatoEnlace.h"
#include "common/FuncConversionYColecciones.h"
#include "gespan/clsGestorPantallas.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gespan {

namespace detail {

// Without a format name, only the length and decimals are set, from the property's definition, and
// the rest keeps the defaults of clsFormato. With a name, the manager's format is copied and its
// zero entries are filled in from the property.
clsFormato FormatoDeEnlace(const clsGestorPantallas& p_GestorPantallas,
                           gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strFormato,
                           std::string_view p_strObjeto, std::string_view p_strPropiedad) {
    clsFormato f;
    if (p_strFormato.empty()) {
        f.lngLongitud = p_GestorObjetos.lngNumero(p_strObjeto, p_strPropiedad);
        f.lngDecimales = p_GestorObjetos.intDecimales(p_strObjeto, p_strPropiedad);
        return f;
    }
    p_GestorPantallas.CopiarFormato(p_strFormato, f);
    // Zero means that the format does not state its decimals. This comes before the length, whose
    // adjustment depends on the final number of decimals.
    if (f.lngDecimales == 0) f.lngDecimales = p_GestorObjetos.intDecimales(p_strObjeto, p_strPropiedad);
    if (f.lngLongitud == 0) {
        f.lngLongitud = p_GestorObjetos.lngNumero(p_strObjeto, p_strPropiedad);
        // A NUMERO with decimals gets one character more than the property's number: 8 with 2
        // decimals gives a length of 9. A length stated by the format is left alone, and IMPORTE
        // gets no such addition.
        if (f.strFormatoGenerico == "NUMERO" && f.lngDecimales >= 1) f.lngLongitud += 1;
    }
    // The digit limit comes from the property even when the format sets its own length, and
    // without the extra character: in the case of 8 and 2 decimals it stays 8. Other formats have
    // 0.
    f.lngNumeroMaximoDigitos = f.strFormatoGenerico == "NUMERO" || f.strFormatoGenerico == "IMPORTE"
                                   ? p_GestorObjetos.lngNumero(p_strObjeto, p_strPropiedad)
                                   : 0;
    return f;
}

}  // namespace detail

namespace {

// A value in a grid line keeps to its cell: the grid splits lines at tabs,
// and a line break would end the row.
std::string EnUnaCelda(std::string texto) {
    // One space per character, so the length does not change: a carriage return and line feed pair
    // becomes two spaces.
    for (char& c : texto)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return texto;
}

}  // namespace

// Prepares the controls without moving values, which is why an empty collection pointer is enough;
// the line is likewise a placeholder that the call requires.
bool clsInterfazPantalla::booPAN_INI(const rt::ObjectPtr& p_Form, gobj::clsgestorObjetos& p_GestorObjetos,
                                     std::string_view p_strIdioma) {
    std::string linea;
    rt::CollectionPtr sinValores;
    return booTransferencia(p_Form, sinValores, p_GestorObjetos, Inicializar, linea, p_strIdioma, nullptr);
}

// Formats the values in memory and puts them into their controls. A false result means that at
// least one binding failed, though others may have been shown.
bool clsInterfazPantalla::booMEM_PAN(const rt::ObjectPtr& p_Form, rt::CollectionPtr& p_Valores,
                                     gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strIdioma) {
    std::string linea;
    return booTransferencia(p_Form, p_Valores, p_GestorObjetos, MemoriaPantalla, linea, p_strIdioma, nullptr);
}

// Reads the controls and stores their converted contents under the bound object and property.
// There is no rollback: values stored before a failing binding stay stored.
bool clsInterfazPantalla::booPAN_MEM(const rt::ObjectPtr& p_Form, rt::CollectionPtr& p_Valores,
                                     gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strIdioma) {
    std::string linea;
    return booTransferencia(p_Form, p_Valores, p_GestorObjetos, PantallaMemoria, linea, p_strIdioma, nullptr);
}

// Needs no form, since the text comes straight from memory. The success flag is dropped, so a
// failed value shows up here only as an empty cell. The manager argument is ignored in favour of
// the one this interface is linked to.
std::string clsInterfazPantalla::strMEM_GRID(rt::CollectionPtr& p_Valores,
                                             gobj::clsgestorObjetos& p_GestorObjetos,
                                             const clsGestorPantallas*, std::string_view p_strIdioma) {
    std::string linea;
    booTransferencia(nullptr, p_Valores, p_GestorObjetos, LineaGrid, linea, p_strIdioma, nullptr);
    return linea;
}

// Appends one text per binding to p_colValoresListado, in table order, after whatever the
// collection already holds. With a null collection the values are formatted but go nowhere.
void clsInterfazPantalla::MEM_LIST(rt::CollectionPtr& p_Valores, gobj::clsgestorObjetos& p_GestorObjetos,
                                   const clsGestorPantallas*, std::string_view p_strIdioma,
                                   const rt::CollectionPtr& p_colValoresListado) {
    std::string linea;
    booTransferencia(nullptr, p_Valores, p_GestorObjetos, Lista, linea, p_strIdioma, p_colValoresListado);
}

bool clsInterfazPantalla::booObtenerControl(const rt::ObjectPtr& p_Form, std::string_view p_strObjeto,
                                            std::string_view p_strPropiedad, rt::ObjectPtr& p_Control) {
    bool encontrado = false;
    rt::Trap trap("Obtener Control");
    trap.Step([&] {
        // Locking keeps the manager alive for the whole step; if it has already gone, the lookup
        // fails with ObjectNotSet.
        const std::shared_ptr<const clsGestorPantallas> gestor = GestorPantallas.lock();
        if (!gestor || !Controles) rt::Raise(rt::err::ObjectNotSet);
        // The row's key is built by the manager from object and property, so the table must have
        // been filled with keys of the same making.
        const rt::CollectionPtr fila = Controles->Col(gestor->strClaveCampoInterfaz(p_strObjeto, p_strPropiedad));
        const std::string control = rt::CStr(fila->Item(ciCONTROL));
        const int32_t indice = B_Controles::lngIndice(rt::CStr(fila->Item(ciINDICE)));
        const std::string tipo = rt::CStr(fila->Item(ciTIPOCONTROL));
        encontrado = B_Controles::booControl_Asignar(p_Form, control, indice, tipo, p_Control);
    });
    return encontrado && trap.Ok();
}

// Returns one entry per table row even when the row could not be read; such an entry has leido
// false. Dropping it would shift the columns of a grid line and the positions in a list.
std::vector<clsInterfazPantalla::Enlace> clsInterfazPantalla::LeerEnlaces(gobj::clsgestorObjetos& p_GestorObjetos,
                                                                        rt::Trap& p_Trap) const {
    std::vector<Enlace> enlaces;
    const rt::CollectionPtr controles = Controles;
    const std::shared_ptr<const clsGestorPantallas> gestor = GestorPantallas.lock();
    const int32_t total = controles ? controles->Count() : 0;
    enlaces.reserve(static_cast<size_t>(total));
    // The collection counts from 1.
    for (int32_t i = 1; i <= total; ++i) {
        Enlace& e = enlaces.emplace_back();
        e.leido = p_Trap.Step([&] {
            const rt::CollectionPtr fila = controles->ColAt(i);
            e.control = rt::CStr(fila->Item(ciCONTROL));
            e.indice = rt::CStr(fila->Item(ciINDICE));
            e.objeto = rt::CStr(fila->Item(ciOBJETO));
            e.propiedad = rt::CStr(fila->Item(ciPROPIEDAD));
            e.tipo = rt::CStr(fila->Item(ciTIPOCONTROL));
            e.formato = rt::CStr(fila->Item(ciFORMATO));
            e.alineacion = rt::CStr(fila->Item(ciALINEACION));
        });
        // The format needs the texts read above, so a row that failed there skips this step. Only
        // an entry that passed both steps counts as read.
        e.leido = e.leido && p_Trap.Step([&] {
            if (!gestor) rt::Raise(rt::err::ObjectNotSet);
            e.f = detail::FormatoDeEnlace(*gestor, p_GestorObjetos, e.formato, e.objeto, e.propiedad);
        });
    }
    return enlaces;
}

// Raises when there are no values, so callers run it inside a step of their trap.
std::string clsInterfazPantalla::TextoDe(const Enlace& p_Enlace, const rt::CollectionPtr& p_Valores) const {
    if (!p_Valores) rt::Raise(rt::err::ObjectNotSet);
    const clsFormato& f = p_Enlace.f;
    const rt::Variant& valor = p_Valores->Col(p_Enlace.objeto)->Item(p_Enlace.propiedad);
    return FuncConversionYColecciones::strMEM_PAN_Extendida(valor, f.lngLongitud, f.lngDecimales, f.booMostrarCero,
                                                            f.strFormatoGenerico == "CODIGO", f.booSeparadoresMiles,
                                                            f.strFormatoGenerico, f.booCerosIZQ, f.booCerosDER);
}

// Builds one cell per binding, separated by tabs. With three bindings of which the second fails,
// the line is the first text, two tabs and the third text, so later values stay in their columns.
std::string clsInterfazPantalla::LineaGridDe(const std::vector<Enlace>& p_Enlaces, const rt::CollectionPtr& p_Valores,
                                             rt::Trap& p_Trap) const {
    std::string linea;
    for (size_t i = 0; i < p_Enlaces.size(); ++i) {
        std::string texto;
        // An unread binding skips the conversion and keeps its empty text; a conversion that fails
        // has its text cleared.
        if (p_Enlaces[i].leido && !p_Trap.Step([&] { texto = TextoDe(p_Enlaces[i], p_Valores); })) texto.clear();
        if (i > 0) linea += '\t';
        linea += EnUnaCelda(std::move(texto));
    }
    return linea;
}

bool clsInterfazPantalla::booTransferencia(const rt::ObjectPtr& p_Form, rt::CollectionPtr& p_Valores,
                                           gobj::clsgestorObjetos& p_GestorObjetos, Destino p_intDestino,
                                           std::string& p_strLineaGrid, std::string_view p_strIdioma,
                                           const rt::CollectionPtr& p_colValoresListado) {
    rt::Trap trap("Transferencia");
    p_strLineaGrid.clear();
    // The bindings and the values are held for the whole pass: a control's
    // event handler may run in the middle of it.
    const std::vector<Enlace> enlaces = LeerEnlaces(p_GestorObjetos, trap);
    // A second owner of the collection: should a handler replace the caller's pointer, this pass
    // goes on with the values it began with.
    const rt::CollectionPtr valores = p_Valores;
    // A grid line involves no controls, so it is finished here and never enters the loop below.
    if (p_intDestino == LineaGrid) {
        p_strLineaGrid = LineaGridDe(enlaces, valores, trap);
        return trap.Ok();
    }
    // Starts from the reading of the table, so one unreadable row makes the transfer fail even if
    // the other bindings succeed.
    bool fallo = trap.Failed();
    for (const Enlace& e : enlaces) {
        std::string texto;
        bool falloEnlace = !e.leido;
        // A failing step shows its box, marks the binding and the transfer,
        // and the binding's remaining steps still run where they can.
        auto paso = [&](auto&& fn) {
            if (!trap.Step(fn)) falloEnlace = fallo = true;
        };
        rt::ObjectPtr ctl;
        // Lista only collects texts and is called without a form, so it has no control to look
        // for.
        if (!falloEnlace && p_intDestino != Lista) {
            int32_t numero = 0;
            paso([&] { numero = B_Controles::lngIndice(e.indice); });
            // This call reports a missing control through its result, so the failure is marked by
            // hand here instead of through paso.
            if (!falloEnlace && !B_Controles::booControl_Asignar(p_Form, e.control, numero, e.tipo, ctl))
                falloEnlace = fallo = true;
        }
        const clsFormato& f = e.f;
        if (!falloEnlace) {
            switch (p_intDestino) {
                case Inicializar:
                    paso([&] {
                        B_Controles::InicializarControl_Extendida(
                            ctl, e.tipo, e.alineacion, f.strFormatoGenerico, f.booSigno, f.booMayusculas,
                            f.lngLongitud, p_GestorObjetos.strDescripcion(e.objeto, e.propiedad, p_strIdioma),
                            f.lngDecimales, f.lngNumeroMaximoDigitos, f.booCualquierCaracter, f.booAlfabeticos,
                            f.booDigitos, f.booEspacios, f.strOtrosCaracteres, f.strProhibidos);
                    });
                    break;
                case MemoriaPantalla:
                case Lista:
                    paso([&] { texto = TextoDe(e, valores); });
                    // After a failed conversion the control is not touched and goes on showing its
                    // earlier content.
                    if (p_intDestino == MemoriaPantalla && !falloEnlace)
                        B_Controles::Control_AsignarValor(ctl, e.tipo, texto);
                    break;
                case PantallaMemoria: {
                    B_Controles::Control_RecuperarValor(ctl, e.tipo, texto);
                    // A value the object manager refused (it has shown why)
                    // did not reach memory: the transfer failed.
                    bool asignado = false;
                    paso([&] {
                        if (!valores) rt::Raise(rt::err::ObjectNotSet);
                        rt::CollectionPtr instancia = valores->Col(e.objeto);
                        const rt::Variant valor = FuncConversionYColecciones::varPAN_MEM_Extendida(
                            texto, p_GestorObjetos.strTipoMemoria(e.objeto, e.propiedad), f.lngLongitud,
                            f.lngDecimales, f.strFormatoGenerico, f.booPuntoComa, f.booSigno);
                        asignado = p_GestorObjetos.AsignarValor(e.objeto, e.propiedad, valor, instancia);
                    });
                    if (!asignado) falloEnlace = fallo = true;
                    break;
                }
                // Already handled before the loop; listed so that the switch covers the
                // destination.
                case LineaGrid:
                    break;
            }
        }
        // A failed binding still adds an empty text to the list, which keeps entry n of this pass
        // matched to binding n.
        if (falloEnlace) texto.clear();
        if (p_intDestino == Lista && p_colValoresListado) p_colValoresListado->Add(texto);
    }
    return !fallo;
}

}  // namespace gespan
