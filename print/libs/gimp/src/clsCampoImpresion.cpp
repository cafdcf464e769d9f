/*
 * Turns one line of the print definitions into a field that can be drawn on the current printer.
 * AsignarPropiedades has to run first: it sets the position, width, alignment, type and counter
 * that the other methods rely on. The counter then picks the value out of the caller's data,
 * strValor pads it to the width, and ImprimirTextoEnPosicion draws it with the font of the
 * processor reached through the page. Annex items skip the definition line and bring their own
 * position and text. Failures end in a box or are swallowed, so one bad field does not stop the
 * sheet.
 */
#include "gimp/clsCampoImpresion.h"

#include "B_Impresion.h"
#include "gimp/ClsProcesadorImpresion.h"
#include "gimp/clsPagina.h"
#include "print/printer.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"

namespace gimp {
namespace {

// An item of a split definition line, trimmed and upper-cased.
std::string Columna(rt::CollectionPtr& datos, int32_t n) {
    return rt::UCase(rt::Trim(datos->Item(n).ToStr()));
}

// The correction of the line's top for the current font: lines are placed
// so that a font of any height sits on the sheet where Courier New 8 sits.
constexpr double kAlturaReferencia = 161;
// Added to the vertical position of whatever is drawn, on top of the font correction.
constexpr int32_t kDesplazamiento = 10;
// Vertical distance between two consecutive rows of a table field.
constexpr int32_t kPasoFila = 200;

std::string SiNo(bool valor) {
    return valor ? "S" : "N";
}

}  // namespace

// A step per column, so a bad item costs its own property and the rest is still read. With
// "arriba" in column 3, lngPy keeps the value it had and lngPx is still taken from column 4. Mind
// the order: the file gives the vertical position before the horizontal one.
void clsCampoImpresion::AsignarPropiedades(rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Asignar Propiedades");
    trap.Step([&] { strPagina = Columna(p_Datos, 2); });
    trap.Step([&] { lngPx = rt::CLng(p_Datos->Item(4)); });
    trap.Step([&] { lngPy = rt::CLng(p_Datos->Item(3)); });
    trap.Step([&] { lngLongitud = rt::CLng(p_Datos->Item(14)); });
    trap.Step([&] { strAlineacion = Columna(p_Datos, 10); });
    trap.Step([&] { strObjeto = Columna(p_Datos, 12); });
    trap.Step([&] { strPropiedad = Columna(p_Datos, 13); });
    trap.Step([&] { strTag = Columna(p_Datos, 7); });
    trap.Step([&] { lngContador = rt::CLng(p_Datos->Item(6)); });
    trap.Step([&] { strDescripcion = rt::Trim(p_Datos->Item(15).ToStr()); });
    trap.Step([&] { booVital = Columna(p_Datos, 11) == "S"; });
    trap.Step([&] { booTabla = Columna(p_Datos, 16) == "S"; });
    // Set ahead of the step so that a field whose type letter is unknown still prints as text
    // after its box.
    strTipo = "TXT";
    trap.Step([&] {
        // The letter is compared in upper case, while the box quotes the item as it was read.
        const std::string tipo = Columna(p_Datos, 9);
        if (tipo == "T")
            strTipo = "TXT";
        else if (tipo == "N")
            strTipo = "NUM";
        else if (tipo == "I")
            strTipo = "IMP";
        else if (tipo == "B")
            strTipo = "BMP";
        else
            rt::MsgBox("El fichero tiene un campo de tipo no tratable '" + p_Datos->Item(9).ToStr() + "'");
    });
}

// The value is looked up by counter: lngContador 12 reads the item "K_12". A failure shows a box
// with the counter and gives an empty text, which the drawing code skips. clsPagina::booSeImprime
// calls this too, so such a box can appear before anything is printed.
std::string clsCampoImpresion::strValor(rt::CollectionPtr& p_Datos) {
    try {
        std::string valor = p_Datos->Item("K_" + std::to_string(lngContador)).ToStr();
        // The value of a BMP field is the path of a picture, so it must not be padded or cut to a
        // width.
        if (strTipo != "BMP") {
            const std::string codigo = rt::UCase(rt::Trim(strAlineacion));
            // Converted before the alignment is looked at: a width above 32767 raises an overflow
            // and the value comes back empty, whatever the alignment code.
            const int16_t ancho = rt::CInt(rt::Variant(lngLongitud));
            if (codigo == "D")
                valor = B_Impresion::strAlinearDerecha(valor, ancho);
            else if (codigo == "C")
                valor = B_Impresion::strCentrar(valor, ancho);
            else if (codigo == "I")
                valor = B_Impresion::strAlinearIzquierda(valor, ancho);
        }
        return valor;
    } catch (...) {
        MostrarError("Valor Campo", std::current_exception());
        return {};
    }
}

void clsCampoImpresion::ImprimirCampo(rt::CollectionPtr& p_Datos) {
    try {
        ImprimirTexto(strValor(p_Datos));
    } catch (...) {
        MostrarError("Imprimir Campo", std::current_exception());
    }
}

void clsCampoImpresion::ImprimirCampoListado(rt::CollectionPtr& p_Datos, int32_t p_lngFila) {
    try {
        ImprimirTextoFila(strValor(p_Datos), p_lngFila);
    } catch (...) {
        MostrarError("Imprimir Campo", std::current_exception());
    }
}

// Overwrites the position, alignment and width of this field with those of the item, so it wants a
// field made for that one item. Pagina must be set beforehand, or the font of the processor is not
// applied. A failed step does not stop the later ones: without a usable K_PX the text goes to the
// lngPx the field already had.
void clsCampoImpresion::ImprimirAnexo(rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Imprimir Anexo");
    std::string texto;
    trap.Step([&] { lngPx = rt::CLng(p_Datos->Item("K_PX")); });
    trap.Step([&] { lngPy = rt::CLng(p_Datos->Item("K_PY")); });
    trap.Step([&] { strAlineacion = p_Datos->Item("K_ALIN").ToStr(); });
    trap.Step([&] { lngLongitud = rt::CLng(p_Datos->Item("K_LON")); });
    trap.Step([&] { texto = p_Datos->Item("K_VALOR").ToStr(); });
    trap.Step([&] { texto = B_Impresion::strAlinear(strAlineacion, texto, rt::CInt(rt::Variant(lngLongitud))); });
    trap.Step([&] { ImprimirTextoEnPosicion(texto, lngPx, lngPy); });
}

void clsCampoImpresion::ImprimirCampoPrueba() {
    rt::Quietly([&] { ImprimirTexto(StrDatoPrueba()); });
}

void clsCampoImpresion::ImprimirTexto(const std::string& p_strTexto) {
    ImprimirTextoEnPosicion(p_strTexto, lngPx, lngPy);
}

void clsCampoImpresion::ImprimirTextoFila(const std::string& p_strTexto, int32_t p_lngFila) {
    // Rows count from 1: row 1 falls on lngPy itself and row 3 on lngPy + 400.
    rt::Quietly([&] { ImprimirTextoEnPosicion(p_strTexto, lngPx, lngPy + kPasoFila * (p_lngFila - 1)); });
}

// Every printed field, row and annex item ends here. The order matters: the font is chosen first,
// then its height is measured, then the position is set, and the drawing comes last.
void clsCampoImpresion::ImprimirTextoEnPosicion(const std::string& p_strTexto, int32_t p_lngX,
                                                int32_t p_lngY) {
    if (rt::Trim(p_strTexto).empty()) return;
    prn::Printer* impresora = nullptr;
    // If there is no current printer to be had, the pointer stays null and the field is left out
    // without a box.
    rt::Quietly([&] { impresora = &prn::CurrentPrinter(); });
    if (!impresora) return;
    prn::Printer& p = *impresora;
    const ClsProcesadorImpresion* procesador = nullptr;
    // Pagina does not keep the page alive. With the page gone, or with no processor on it, the
    // text prints in whatever font the printer has.
    if (auto pagina = Pagina.lock()) procesador = pagina->Procesador;
    // Separate calls to Quietly, so that a printer refusing one setting still receives the others.
    rt::Quietly([&] { p.FontTransparent(true); });
    rt::Quietly([&] { p.FontBold(false); });
    rt::Quietly([&] { p.BackgroundMode(prn::kBkTransparent); });
    if (procesador) {
        rt::Quietly([&] { p.FontSize(procesador->dblTamañoLetra()); });
        rt::Quietly([&] { p.FontName(procesador->strTipoLetra()); });
        rt::Quietly([&] {
            const std::string pedida = rt::UCase(rt::Trim(procesador->strTipoLetra()));
            // Reads back the font the printer really took and tests whether its name begins with
            // the one asked for, ignoring case. For "COURIER NEW", a printer answering "Courier
            // New" passes, while one answering "Courier" gets the size again and then COURIER.
            if (rt::UCase(rt::Trim(p.FontName())).rfind(pedida, 0) != 0) {
                rt::Quietly([&] { p.FontSize(procesador->dblTamañoLetra()); });
                p.FontName("COURIER");
            }
        });
    }
    double correccion = 0;
    // Needs the font already set, as TextHeight measures with it. A height of 161 gives 0; a
    // height of 200 gives -39, so a field at 300 is drawn at 300 + 10 - 39 = 271. If measuring
    // fails, the correction stays 0.
    rt::Quietly([&] { correccion = rt::RoundHalfEven(kAlturaReferencia - p.TextHeight("[")); });
    rt::Quietly([&] {
        p.CurrentX(p_lngX);
        p.CurrentY(p_lngY + kDesplazamiento + correccion);
    });
    if (strTipo == "BMP") {
        // Here the text is the path of the picture, which is painted at the position just set.
        rt::Quietly([&] { p.PaintPicture(rt::Trim(p_strTexto), p.CurrentX(), p.CurrentY(), prn::kSrcCopy); });
    } else {
        rt::Quietly([&] { p.PrintLine(p_strTexto); });
    }
}

// The counter is added to the message so that the failing field can be found in the definitions.
void clsCampoImpresion::MostrarError(const char* titulo, std::exception_ptr error) const {
    rt::MsgBox(rt::CurrentError(error).description + " Contador '" + std::to_string(lngContador) + "'",
               rt::vbInformation, titulo);
}

// Tab-separated in the order of the grid's columns, with the horizontal position first, the
// reverse of the definition line.
std::string clsCampoImpresion::strPropiedadesGrid() {
    try {
        return strDescripcion + "\t" + std::to_string(lngPx) + "\t" + std::to_string(lngPy) + "\t" +
               std::to_string(lngContador) + "\t" + SiNo(booVital);
    } catch (...) {
        return {};
    }
}

std::string clsCampoImpresion::StrDatoPrueba() {
    std::string dato;
    // A negative width is refused by the runtime: the box and an empty datum.
    // So is one wider than a printed value can be (an Integer, as strValor
    // takes it), before a text of that width is made.
    rt::Trapped("Valor Prueba", [&] {
        // The result is dropped on purpose; the call is there for the overflow it raises above
        // 32767.
        rt::CInt(rt::Variant(lngLongitud));
        const std::string contador = std::to_string(lngContador);
        const int32_t largo = rt::Len(contador);
        // The counter is shown whole or not at all: 123 in a width of 2 gives "XX", 5 in a width
        // of 4 gives "5XXX", and a width of 0 gives an empty text.
        if (lngLongitud == largo)
            dato = contador;
        else if (lngLongitud < largo)
            dato = rt::String(lngLongitud, "X");
        else
            dato = contador + rt::String(lngLongitud - largo, "X");
    });
    return dato;
}

}  // namespace gimp
