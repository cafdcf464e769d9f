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
    if (f.lngDecimales == 0) f.lngDecimales = p_GestorObjetos.intDecimales(p_strObjeto, p_strPropiedad);
    if (f.lngLongitud == 0) {
        f.lngLongitud = p_GestorObjetos.lngNumero(p_strObjeto, p_strPropiedad);
        if (f.strFormatoGenerico == "NUMERO" && f.lngDecimales >= 1) f.lngLongitud += 1;
    }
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
    for (char& c : texto)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return texto;
}

}  // namespace

bool clsInterfazPantalla::booPAN_INI(const rt::ObjectPtr& p_Form, gobj::clsgestorObjetos& p_GestorObjetos,
                                     std::string_view p_strIdioma) {
    std::string linea;
    rt::CollectionPtr sinValores;
    return booTransferencia(p_Form, sinValores, p_GestorObjetos, Inicializar, linea, p_strIdioma, nullptr);
}

bool clsInterfazPantalla::booMEM_PAN(const rt::ObjectPtr& p_Form, rt::CollectionPtr& p_Valores,
                                     gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strIdioma) {
    std::string linea;
    return booTransferencia(p_Form, p_Valores, p_GestorObjetos, MemoriaPantalla, linea, p_strIdioma, nullptr);
}

bool clsInterfazPantalla::booPAN_MEM(const rt::ObjectPtr& p_Form, rt::CollectionPtr& p_Valores,
                                     gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strIdioma) {
    std::string linea;
    return booTransferencia(p_Form, p_Valores, p_GestorObjetos, PantallaMemoria, linea, p_strIdioma, nullptr);
}

std::string clsInterfazPantalla::strMEM_GRID(rt::CollectionPtr& p_Valores,
                                             gobj::clsgestorObjetos& p_GestorObjetos,
                                             const clsGestorPantallas*, std::string_view p_strIdioma) {
    std::string linea;
    booTransferencia(nullptr, p_Valores, p_GestorObjetos, LineaGrid, linea, p_strIdioma, nullptr);
    return linea;
}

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
        const std::shared_ptr<const clsGestorPantallas> gestor = GestorPantallas.lock();
        if (!gestor || !Controles) rt::Raise(rt::err::ObjectNotSet);
        const rt::CollectionPtr fila = Controles->Col(gestor->strClaveCampoInterfaz(p_strObjeto, p_strPropiedad));
        const std::string control = rt::CStr(fila->Item(ciCONTROL));
        const int32_t indice = B_Controles::lngIndice(rt::CStr(fila->Item(ciINDICE)));
        const std::string tipo = rt::CStr(fila->Item(ciTIPOCONTROL));
        encontrado = B_Controles::booControl_Asignar(p_Form, control, indice, tipo, p_Control);
    });
    return encontrado && trap.Ok();
}

bool clsInterfazPantalla::booTransferencia(const rt::ObjectPtr& p_Form, rt::CollectionPtr& p_Valores,
                                           gobj::clsgestorObjetos& p_GestorObjetos, Destino p_intDestino,
                                           std::string& p_strLineaGrid, std::string_view p_strIdioma,
                                           const rt::CollectionPtr& p_colValoresListado) {
    rt::Trap trap("Transferencia");
    bool fallo = false;
    p_strLineaGrid.clear();
    // The bindings, the values and the manager are held for the whole pass:
    // a control's event handler may run in the middle of it.
    const rt::CollectionPtr controles = Controles;
    const rt::CollectionPtr valores = p_Valores;
    const std::shared_ptr<const clsGestorPantallas> gestor = GestorPantallas.lock();
    const bool conControles =
        p_intDestino == Inicializar || p_intDestino == MemoriaPantalla || p_intDestino == PantallaMemoria;
    const int32_t total = controles ? controles->Count() : 0;
    for (int32_t i = 1; i <= total; ++i) {
        std::string texto;
        bool falloEnlace = false;
        std::string control, indice, objeto, propiedad, tipo, formatoNombre, alineacion;
        // A failing step shows its box, marks the binding and the transfer,
        // and the binding's remaining steps still run where they can.
        auto paso = [&](auto&& fn) {
            if (!trap.Step(fn)) falloEnlace = fallo = true;
        };
        paso([&] {
            const rt::CollectionPtr fila = controles->ColAt(i);
            control = rt::CStr(fila->Item(ciCONTROL));
            indice = rt::CStr(fila->Item(ciINDICE));
            objeto = rt::CStr(fila->Item(ciOBJETO));
            propiedad = rt::CStr(fila->Item(ciPROPIEDAD));
            tipo = rt::CStr(fila->Item(ciTIPOCONTROL));
            formatoNombre = rt::CStr(fila->Item(ciFORMATO));
            alineacion = rt::CStr(fila->Item(ciALINEACION));
        });
        clsFormato f;
        if (!falloEnlace) {
            paso([&] {
                if (!gestor) rt::Raise(rt::err::ObjectNotSet);
                f = detail::FormatoDeEnlace(*gestor, p_GestorObjetos, formatoNombre, objeto, propiedad);
            });
        }
        rt::ObjectPtr ctl;
        if (conControles && !falloEnlace) {
            int32_t numero = 0;
            paso([&] { numero = B_Controles::lngIndice(indice); });
            if (!falloEnlace && !B_Controles::booControl_Asignar(p_Form, control, numero, tipo, ctl))
                falloEnlace = fallo = true;
        }
        if (!falloEnlace) {
            switch (p_intDestino) {
                case Inicializar:
                    paso([&] {
                        B_Controles::InicializarControl_Extendida(
                            ctl, tipo, alineacion, f.strFormatoGenerico, f.booSigno, f.booMayusculas,
                            f.lngLongitud, p_GestorObjetos.strDescripcion(objeto, propiedad, p_strIdioma),
                            f.lngDecimales, f.lngNumeroMaximoDigitos, f.booCualquierCaracter, f.booAlfabeticos,
                            f.booDigitos, f.booEspacios, f.strOtrosCaracteres, f.strProhibidos);
                    });
                    break;
                case MemoriaPantalla:
                case LineaGrid:
                case Lista:
                    paso([&] {
                        if (!valores) rt::Raise(rt::err::ObjectNotSet);
                        const rt::Variant& valor = valores->Col(objeto)->Item(propiedad);
                        texto = FuncConversionYColecciones::strMEM_PAN_Extendida(
                            valor, f.lngLongitud, f.lngDecimales, f.booMostrarCero,
                            f.strFormatoGenerico == "CODIGO", f.booSeparadoresMiles, f.strFormatoGenerico,
                            f.booCerosIZQ, f.booCerosDER);
                    });
                    if (p_intDestino == MemoriaPantalla && !falloEnlace)
                        B_Controles::Control_AsignarValor(ctl, tipo, texto);
                    break;
                case PantallaMemoria:
                    B_Controles::Control_RecuperarValor(ctl, tipo, texto);
                    paso([&] {
                        if (!valores) rt::Raise(rt::err::ObjectNotSet);
                        rt::CollectionPtr instancia = valores->Col(objeto);
                        const rt::Variant valor = FuncConversionYColecciones::varPAN_MEM_Extendida(
                            texto, p_GestorObjetos.strTipoMemoria(objeto, propiedad), f.lngLongitud,
                            f.lngDecimales, f.strFormatoGenerico, f.booPuntoComa, f.booSigno);
                        p_GestorObjetos.AsignarValor(objeto, propiedad, valor, instancia);
                    });
                    break;
            }
        }
        if (falloEnlace) texto.clear();
        if (p_intDestino == LineaGrid) {
            if (i > 1) p_strLineaGrid += '\t';
            p_strLineaGrid += EnUnaCelda(texto);
        } else if (p_intDestino == Lista && p_colValoresListado) {
            p_colValoresListado->Add(texto);
        }
    }
    return !fallo;
}

}  // namespace gespan
