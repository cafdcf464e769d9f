#pragma once
// WMZ_FOR: amounts between their three texts and the currency value
// ("Funciones generales de conversión de formatos").
//
// - database text: optional "-", the integer digits without leading zeros
//   and, when the fraction is not zero, "." and its digits without trailing
//   zeros; zero is "0", never "-0";
// - screen text: optional "-", the integer digits grouped by "." in threes
//   and, for the currency code "E", "," and exactly two decimals; zero is the
//   empty text;
// - file text: the screen text without blanks, separators and signs; zero is
//   "0". For code "E" it is the amount in hundredths, without sign.
//
// Currency code "E" has two decimals, any other code none; amounts are
// rounded half away from zero to the code's decimals. No amount passes
// through a floating-point number.
//
// Every member traps its run-time errors: it shows the error's description
// in an information box titled "Funciones generales de conversión de
// formatos:" and the member's name, and goes on with its next step.

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/currency.h"

namespace WMZ_FOR {

// Splits a number text at the last `p_strSeparador` into its sign ("+" or
// "-"), integer digits without leading zeros and decimal digits without
// trailing zeros ("0" for each when there are none); every other character
// is dropped. An empty text gives "+", "0", "0".
void voidTrocearNumero(std::string_view p_strTexto, std::string& x_strSigno, std::string& x_strEntero,
                       std::string& x_strDecimales, std::string_view p_strSeparador);
// Splits what was typed on a screen into its sign ("+", "-" or ""), integer
// digits and decimal digits, as typed (no zeros removed). The decimal
// separator is "," when the text holds one, else "." when it holds exactly
// one, else "," (several points group thousands).
void voidTrocearNumeroPantalla(std::string_view p_strTexto, std::string& x_strSigno, std::string& x_strEntero,
                               std::string& x_strDecimales);

// "0" characters removed from the end / the start while more than one
// character is left.
std::string strEliminarCerosDerecha(std::string_view p_strTexto);
std::string strEliminarCerosIzquierda(std::string_view p_strTexto);
// The digits of the text, in order; "0" when there are none.
std::string strEliminarCaracteresNoNumericos(std::string_view p_strTexto);
// The trimmed text; "0" when empty.
std::string strCeroSiVacio(std::string_view p_strTexto);
// The text without the character; trimmed too when the character stood first
// or last.
std::string strEliminarSeparadoresDeMiles(std::string_view p_strTexto, std::string_view p_strCaracter);
// The trimmed digits with the separator before every group of three counted
// from the right.
std::string strIncorporarSeparadoresDeMiles(std::string_view p_strDigitos, std::string_view p_strSeparador);
// The base to the power of the exponent, exactly; 1 for the exponent 0, 0 for
// a negative one. Beyond 64 bits raises the overflow error (shown, 0).
int64_t lngPotencia(int32_t p_lngBase, int16_t p_intExponente);
// The fraction that the decimal digits give, rounded half up to
// `p_intDecimales` (0 to 4) places: 1 when the rounding carries ("995" with
// two places), 0.1 for "095".
rt::Currency strRedondearDecimales(std::string_view p_strDecimales, int16_t p_intDecimales);
// The amount of a sign, integer digits and decimal digits, rounded half away
// from zero to the currency code's decimals.
rt::Currency curCrearCurrency(std::string_view p_strSigno, std::string_view p_strEntero,
                              std::string_view p_strDecimales, std::string_view p_strMoneda);

// Any number text as a database text. The decimal separator is the last
// character that is not a digit, whatever it is, so "1.234,50" is 1234.5
// and a single point is always a decimal point ("1.234" stays 1.234).
std::string strFormalizarValorBaseDatos(std::string_view p_strTexto);
// A number text read as an amount rounded to the currency code's decimals.
rt::Currency curBAS_VAL(std::string_view p_strTexto, std::string_view p_strMoneda);
// The database, screen and file texts of an amount.
std::string strCurrencyVAL_BAS(rt::Currency p_curValor, std::string_view p_strMoneda);
std::string strCurrencyVAL_PAN(rt::Currency p_curValor, std::string_view p_strMoneda);
std::string strCurrencyVAL_FIC(rt::Currency p_curValor, std::string_view p_strMoneda);
// The screen text of a split amount with `p_intDecimales` decimals (cut or
// padded with zeros), grouped by thousands when asked; a sign other than "-"
// is dropped and an amount of zero gives the empty text.
std::string StrValorPantalla(std::string_view p_strSigno, std::string_view p_strEntero,
                             std::string_view p_strDecimales, int16_t p_intDecimales, bool p_booAgrupar);

}  // namespace WMZ_FOR
