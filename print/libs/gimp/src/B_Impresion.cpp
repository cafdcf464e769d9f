/*
 * Resets the current printer, begins pages and fits texts to a width in characters. The printer
 * calls swallow their errors, and a new page is followed by the same reset. strAlinear picks one
 * of three alignments by code; each works out how many blanks are missing, cuts a text that lacks
 * none, and runs inside SinErrores, which hands back the original text when the runtime refuses
 * the width.
 */
#include "B_Impresion.h"

#include "print/printer.h"
#include "rt/convert.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gimp::B_Impresion {
namespace {

// Runs an alignment; a refused width leaves the text unchanged.
template <class F>
std::string SinErrores(const std::string& texto, F&& f) {
    try {
        return f();
    } catch (...) {
        return texto;
    }
}

}  // namespace

void InicializarValoresImpresora() {
    // Each setting is tried on its own, so one the printer refuses does not keep the others from
    // being made.
    rt::Quietly([] { prn::CurrentPrinter().ScaleMode(prn::kScaleTwips); });
    rt::Quietly([] { prn::CurrentPrinter().FontTransparent(true); });
    rt::Quietly([] { prn::CurrentPrinter().FontBold(false); });
    rt::Quietly([] { prn::CurrentPrinter().BackgroundMode(prn::kBkTransparent); });
}

void NuevaPagina() {
    rt::Quietly([] { prn::CurrentPrinter().NewPage(); });
    InicializarValoresImpresora();
}

std::string strCentrar(const std::string& p_strTexto, int16_t p_intLongitud) {
    return SinErrores(p_strTexto, [&] {
        const int32_t faltan = p_intLongitud - rt::Len(p_strTexto);
        if (faltan <= 0) return rt::Left(p_strTexto, p_intLongitud);
        // Half a blank rounds to the even number: AB in a width of 5 lacks 3, so 1.5 becomes 2 on
        // the right and 1 remains for the left.
        const int32_t derecha = rt::DoubleToLong(faltan / 2.0);
        return rt::Space(faltan - derecha) + p_strTexto + rt::Space(derecha);
    });
}

std::string strAlinearDerecha(const std::string& p_strTexto, int16_t p_intLongitud) {
    return SinErrores(p_strTexto, [&] {
        const int32_t faltan = p_intLongitud - rt::Len(p_strTexto);
        // Keeps the end of the text: 12345 in a width of 3 gives 345.
        if (faltan <= 0) return rt::Right(p_strTexto, p_intLongitud);
        return rt::Space(faltan) + p_strTexto;
    });
}

std::string strAlinearIzquierda(const std::string& p_strTexto, int16_t p_intLongitud) {
    return SinErrores(p_strTexto, [&] {
        const int32_t faltan = p_intLongitud - rt::Len(p_strTexto);
        if (faltan <= 0) return rt::Left(p_strTexto, p_intLongitud);
        return p_strTexto + rt::Space(faltan);
    });
}

std::string strAlinear(const std::string& p_strAlineacion, const std::string& p_strTexto, int16_t p_intLongitud) {
    // Stays empty for an unknown code; a caller that wants the value as it comes must check the
    // code first.
    std::string texto;
    rt::Trapped("Alinear", [&] {
        const std::string codigo = rt::UCase(rt::Trim(p_strAlineacion));
        if (codigo == "D")
            texto = strAlinearDerecha(p_strTexto, p_intLongitud);
        else if (codigo == "C")
            texto = strCentrar(p_strTexto, p_intLongitud);
        else if (codigo == "I")
            texto = strAlinearIzquierda(p_strTexto, p_intLongitud);
    });
    return texto;
}

}  // namespace gimp::B_Impresion
