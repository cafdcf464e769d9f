#include "gespan/clsInterfazPantalla.h"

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

std::string clsInterfazPantalla::strMEM_GRID(rt::CollectionPtr& p_Valores,
                                             gobj::clsgestorObjetos& p_GestorObjetos,
                                             const clsGestorPantallas*, std::string_view) {
    std::string linea;
    booTransferencia(p_Valores, p_GestorObjetos, Destino::LineaGrid, linea, nullptr);
    return linea;
}

void clsInterfazPantalla::MEM_LIST(rt::CollectionPtr& p_Valores, gobj::clsgestorObjetos& p_GestorObjetos,
                                   const clsGestorPantallas*, std::string_view,
                                   const rt::CollectionPtr& p_colValoresListado) {
    std::string linea;
    booTransferencia(p_Valores, p_GestorObjetos, Destino::Lista, linea, p_colValoresListado);
}

bool clsInterfazPantalla::booTransferencia(rt::CollectionPtr& p_Valores,
                                           gobj::clsgestorObjetos& p_GestorObjetos, Destino p_Destino,
                                           std::string& p_strLineaGrid,
                                           const rt::CollectionPtr& p_colValoresListado) {
    rt::Trap trap("Transferencia");
    p_strLineaGrid.clear();
    // The bindings and the values are held for the whole pass.
    const rt::CollectionPtr controles = Controles;
    const rt::CollectionPtr valores = p_Valores;
    const std::shared_ptr<const clsGestorPantallas> gestor = GestorPantallas.lock();
    const int32_t total = controles ? controles->Count() : 0;
    for (int32_t i = 1; i <= total; ++i) {
        std::string texto;
        std::string objeto, propiedad, formatoNombre;
        bool correcto = trap.Step([&] {
            const rt::CollectionPtr fila = controles->ColAt(i);
            objeto = rt::CStr(fila->Item(ciOBJETO));
            propiedad = rt::CStr(fila->Item(ciPROPIEDAD));
            formatoNombre = rt::CStr(fila->Item(ciFORMATO));
        });
        correcto = correcto && trap.Step([&] {
            if (!gestor) rt::Raise(rt::err::ObjectNotSet);
            const clsFormato f =
                detail::FormatoDeEnlace(*gestor, p_GestorObjetos, formatoNombre, objeto, propiedad);
            if (!valores) rt::Raise(rt::err::ObjectNotSet);
            const rt::Variant& valor = valores->Col(objeto)->Item(propiedad);
            texto = FuncConversionYColecciones::strMEM_PAN_Extendida(
                valor, f.lngLongitud, f.lngDecimales, f.booMostrarCero, f.strFormatoGenerico == "CODIGO",
                f.booSeparadoresMiles, f.strFormatoGenerico, f.booCerosIZQ, f.booCerosDER);
        });
        if (!correcto) texto.clear();
        switch (p_Destino) {
            case Destino::LineaGrid:
                if (i > 1) p_strLineaGrid += '\t';
                p_strLineaGrid += EnUnaCelda(texto);
                break;
            case Destino::Lista:
                if (p_colValoresListado) p_colValoresListado->Add(texto);
                break;
        }
    }
    return trap.Ok();
}

}  // namespace gespan
