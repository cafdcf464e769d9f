#pragma once
// The library's own printing module: the printer reset, the new-page step
// and the alignment of a value in a field's width.

#include <cstdint>
#include <string>

namespace gimp::B_Impresion {

// On the current printer: scale in twips, transparent text, bold off, the
// background mode transparent. Errors are ignored.
void InicializarValoresImpresora();
// Begins a new page on the current printer, then resets it. Errors are
// ignored.
void NuevaPagina();

// A text in a width of characters: centred (the blanks one side short of
// half go to the left when the missing count is odd: 1 gives 1 left and 0
// right, 3 gives 1 and 2, 5 gives 3 and 2), right-aligned or left-aligned.
// A text as long as the width or longer keeps its first characters (its
// last ones when right-aligned). A width of 0 gives an empty text; a width
// the runtime refuses (a negative one) leaves the text as it is.
std::string strCentrar(const std::string& p_strTexto, int16_t p_intLongitud);
std::string strAlinearDerecha(const std::string& p_strTexto, int16_t p_intLongitud);
std::string strAlinearIzquierda(const std::string& p_strTexto, int16_t p_intLongitud);
// By the code, trimmed and upper-cased: "D" right, "C" centred, "I" left;
// any other code gives an empty text.
std::string strAlinear(const std::string& p_strAlineacion, const std::string& p_strTexto, int16_t p_intLongitud);

}  // namespace gimp::B_Impresion
