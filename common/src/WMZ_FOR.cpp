/*
 * Converts amounts between Currency values and their texts: the stored form with a point and no
 * grouping, the screen form with the configured separators, and the file form without either. A
 * text is cut into sign, integer digits and decimal digits, and these parts are joined again in
 * the wanted form or made into a Currency. The outward conversions are stacked: the file form is
 * made from the screen form, that one from the stored form, and the stored form rounds through
 * curBAS_VAL. A helper with its own trap ends its errors there, so its caller goes on with the
 * helper's starting or partial value.
 */
#include "common/WMZ_FOR.h"

#include <algorithm>
#include <limits>

#include "common/FuncConversionYColecciones.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace WMZ_FOR {

namespace {

std::string Titulo(std::string_view miembro) {
    return "Funciones generales de conversión de formatos:" + std::string(miembro);
}

bool EsDigito(char c) {
    return c >= '0' && c <= '9';
}

bool EsCero(std::string_view digitos) {
    for (char c : digitos)
        if (c != '0') return false;
    return true;
}

// Raises 13 unless the text is digits only.
void SoloDigitos(std::string_view digitos) {
    for (char c : digitos)
        if (!EsDigito(c)) rt::Raise(rt::err::TypeMismatch);
}

// A run of digits as a whole number; anything else raises 13, too many
// digits 6.
int64_t Entero(std::string_view digitos) {
    // The check comes before the sum, so a bad character raises 13 even after too many digits. An
    // empty text passes and gives 0.
    SoloDigitos(digitos);
    int64_t valor = 0;
    for (char c : digitos) {
        // Tested before the multiplication, so valor itself cannot overflow. With
        // 922337203685477580 so far, a 7 still fits and gives the largest int64_t, while an 8
        // raises.
        if (valor > (std::numeric_limits<int64_t>::max() - (c - '0')) / 10) rt::Raise(rt::err::Overflow);
        valor = valor * 10 + (c - '0');
    }
    return valor;
}

// Runs a member's steps under the member's error trap: a run-time error shows
// its box, and the member answers what it had built until then.
template <class T, class F>
T Miembro(std::string_view miembro, T valor, F&& pasos) {
    rt::Trap trap(Titulo(miembro));
    trap.Step([&] { pasos(valor); });
    return valor;
}

// Only "E" keeps two decimals; any other code, the empty one included, is rounded to whole units.
int16_t DecimalesMoneda(std::string_view moneda) {
    return moneda == "E" ? 2 : 0;
}

}  // namespace

// Cuts at the last separator; earlier ones fall away with the other non-digits. With ",",
// "-1.234,50" gives "-", "1234" and "5". The text must not be a view of one of the output strings,
// because these are overwritten before it is read.
void voidTrocearNumero(std::string_view p_strTexto, std::string& x_strSigno, std::string& x_strEntero,
                       std::string& x_strDecimales, std::string_view p_strSeparador) {
    rt::Trap trap(Titulo("voidTrocearNumero"));
    // Set before the step, so that an empty text or an error leaves a valid zero.
    x_strSigno = "+";
    x_strEntero = "0";
    x_strDecimales = "0";
    trap.Step([&] {
        std::string texto = rt::Trim(p_strTexto);
        if (texto.empty()) return;
        if (texto.front() == '+' || texto.front() == '-') {
            x_strSigno = std::string(1, texto.front());
            texto = rt::Trim(std::string_view(texto).substr(1));
        }
        // An empty separator means a number without decimals: all its digits go to the integer
        // part.
        const size_t separador = p_strSeparador.empty() ? std::string::npos : texto.rfind(p_strSeparador);
        if (separador != std::string::npos) {
            // The added zeros keep both parts filled for texts such as ",5" or "5,"; the two strip
            // calls below take them off again.
            x_strEntero = "0" + texto.substr(0, separador);
            x_strDecimales = texto.substr(separador + p_strSeparador.size()) + "0";
        } else {
            x_strEntero = texto;
        }
        x_strEntero = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(x_strEntero));
        x_strDecimales = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(x_strDecimales));
    });
}

// Unlike voidTrocearNumero, it leaves missing parts empty and keeps the zeros as typed, so "007,"
// gives "", "007" and "".
void voidTrocearNumeroPantalla(std::string_view p_strTexto, std::string& x_strSigno, std::string& x_strEntero,
                               std::string& x_strDecimales) {
    rt::Trap trap(Titulo("voidTrocearNumero"));
    x_strSigno.clear();
    x_strEntero.clear();
    x_strDecimales.clear();
    trap.Step([&] {
        const std::string texto = rt::Trim(p_strTexto);
        if (texto.empty()) return;
        char separador = ',';
        // A single point with no comma is taken as the decimal separator: "12.5" gives "12" and
        // "5". With a comma, or with several points, the points are skipped as grouping.
        if (texto.find(',') == std::string::npos && std::count(texto.begin(), texto.end(), '.') == 1)
            separador = '.';
        if (texto.front() == '+' || texto.front() == '-') x_strSigno = std::string(1, texto.front());
        bool decimales = false;
        for (char c : texto) {
            if (c == separador) {
                decimales = true;
            } else if (EsDigito(c)) {
                (decimales ? x_strDecimales : x_strEntero).push_back(c);
            }
        }
    });
}

// The last character stays even when it is a zero, so "500" gives "5" and "000" gives "0". An
// empty text stays empty.
std::string strEliminarCerosDerecha(std::string_view p_strTexto) {
    std::string_view t = p_strTexto;
    while (t.size() > 1 && t.back() == '0') t.remove_suffix(1);
    return std::string(t);
}

std::string strEliminarCerosIzquierda(std::string_view p_strTexto) {
    std::string_view t = p_strTexto;
    while (t.size() > 1 && t.front() == '0') t.remove_prefix(1);
    return std::string(t);
}

// A text with no digits answers "0", so the callers have a number to go on with.
std::string strEliminarCaracteresNoNumericos(std::string_view p_strTexto) {
    std::string digitos;
    for (char c : p_strTexto)
        if (EsDigito(c)) digitos.push_back(c);
    return digitos.empty() ? "0" : digitos;
}

std::string strCeroSiVacio(std::string_view p_strTexto) {
    std::string t = rt::Trim(p_strTexto);
    return t.empty() ? "0" : t;
}

// The result starts as the whole text, so an empty character to remove gives it back unchanged.
std::string strEliminarSeparadoresDeMiles(std::string_view p_strTexto, std::string_view p_strCaracter) {
    return Miembro<std::string>("strEliminarSeparadoresDeMiles", std::string(p_strTexto), [&](std::string& resultado) {
        if (p_strCaracter.empty()) return;
        // The size test keeps the subtraction from wrapping when the text is shorter than the
        // character. The first comparison needs none, as substr shortens a count that is too long.
        const bool borde = p_strTexto.substr(0, p_strCaracter.size()) == p_strCaracter ||
                           (p_strTexto.size() >= p_strCaracter.size() &&
                            p_strTexto.substr(p_strTexto.size() - p_strCaracter.size()) == p_strCaracter);
        resultado = rt::Replace(p_strTexto, p_strCaracter, "");
        // Blanks are trimmed only when a removed character stood at either end; otherwise the
        // outer blanks stay.
        if (borde) resultado = rt::Trim(resultado);
    });
}

std::string strIncorporarSeparadoresDeMiles(std::string_view p_strDigitos, std::string_view p_strSeparador) {
    return Miembro<std::string>("strIncorporarSeparadoresDeMiles", {}, [&](std::string& resultado) {
        const std::u32string digitos = rt::ToU32(rt::Trim(p_strDigitos));
        for (size_t n = 0; n < digitos.size(); ++n) {
            // A separator goes in wherever the characters left are a multiple of three: "1234567"
            // gets one with six left and one with three left. Every character counts as a digit,
            // so a sign must be added afterwards, as StrValorPantalla does.
            if (n > 0 && (digitos.size() - n) % 3 == 0) resultado += p_strSeparador;
            rt::Utf8Append(resultado, digitos[n]);
        }
    });
}

// An exponent of 0 gives 1 and a negative one gives 0. The answer is set only after the loop, so
// an overflow leaves 0 and not a partial product.
int64_t lngPotencia(int32_t p_lngBase, int16_t p_intExponente) {
    return Miembro<int64_t>("lngPotencia", 0, [&](int64_t& potencia) {
        if (p_intExponente < 0) return;
        int64_t valor = 1;
        for (int16_t n = 0; n < p_intExponente; ++n) {
            if (__builtin_mul_overflow(valor, static_cast<int64_t>(p_lngBase), &valor)) rt::Raise(rt::err::Overflow);
        }
        potencia = valor;
    });
}

// Turns decimal digits into a fraction, counted in ten-thousandths. With two decimals, "5" is
// filled to "50" and gives 50 * 100 = 5000, that is 0.5; "995" rounds 99 up to 100 and gives
// 10000, a whole unit that curCrearCurrency adds to the integer part.
rt::Currency strRedondearDecimales(std::string_view p_strDecimales, int16_t p_intDecimales) {
    return Miembro<rt::Currency>("strRedondearDecimales", {}, [&](rt::Currency& fraccion) {
        const int16_t decimales = p_intDecimales < 0 ? 0 : p_intDecimales;
        // Currency holds four decimals, and more would ask for a negative power of ten below.
        if (decimales > 4) rt::Raise(rt::err::InvalidCall);
        const size_t n = static_cast<size_t>(decimales);
        std::string digitos(p_strDecimales);
        int64_t k = 0;
        if (digitos.size() <= n) {
            k = Entero(digitos + std::string(n - digitos.size(), '0'));
        } else {
            k = Entero(digitos.substr(0, n));
            // The dropped part is one half or more when its first digit is 5
            // or more, however long it is.
            const std::string_view resto = std::string_view(digitos).substr(n);
            // The dropped digits do not pass through Entero, so they are checked here. There is at
            // least one of them, as the text is longer than n.
            SoloDigitos(resto);
            if (resto.front() >= '5') ++k;
        }
        fraccion = rt::Currency::FromRaw(k * lngPotencia(10, static_cast<int16_t>(4 - decimales)));
    });
}

rt::Currency curCrearCurrency(std::string_view p_strSigno, std::string_view p_strEntero,
                              std::string_view p_strDecimales, std::string_view p_strMoneda) {
    return Miembro<rt::Currency>("curCrearCurrency", {}, [&](rt::Currency& valor) {
        const std::string entero = rt::Trim(p_strEntero);
        valor = rt::Currency::FromUnits(entero.empty() ? 0 : Entero(entero)) +
                strRedondearDecimales(p_strDecimales, DecimalesMoneda(p_strMoneda));
        // The sign comes last, so halves round away from zero: "-", "0" and "005" in "E" give
        // -0.01.
        if (p_strSigno == "-") valor = -valor;
    });
}

// Takes the last non-digit, whatever it is, as the decimal separator: "1.234,50" gives "1234.5".
// Grouped numbers without decimals must lose their grouping first, since "1.234" is read as one
// and 234 thousandths.
std::string strFormalizarValorBaseDatos(std::string_view p_strTexto) {
    return Miembro<std::string>("strFormalizarValorBaseDatos", "0", [&](std::string& resultado) {
        std::string texto = rt::Trim(p_strTexto);
        if (texto.empty()) return;
        std::string signo;
        if (texto.front() == '+' || texto.front() == '-') {
            if (texto.front() == '-') signo = "-";
            texto = rt::Trim(std::string_view(texto).substr(1));
            if (texto.empty()) return;
        }
        std::string entero = texto, decimales = "0";
        for (size_t n = texto.size(); n > 0; --n) {
            if (EsDigito(texto[n - 1])) continue;
            // Where the separator is a character of several bytes, its other
            // bytes fall to the integer part and go with the non-digits.
            entero = "0" + texto.substr(0, n - 1);
            decimales = texto.substr(n) + "0";
            break;
        }
        entero = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(entero));
        decimales = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(decimales));
        if (decimales != "0") {
            resultado = signo + entero + "." + decimales;
        } else if (entero != "0") {
            // Zero keeps the starting "0", so "-0" does not carry its sign into the result.
            resultado = signo + entero;
        }
    });
}

rt::Currency curBAS_VAL(std::string_view p_strTexto, std::string_view p_strMoneda) {
    return Miembro<rt::Currency>("curBAS_VAL", {}, [&](rt::Currency& valor) {
        std::string signo, entero, decimales;
        // After the normalising call the only separator left is the point, so the cut does not
        // depend on how the text was written.
        voidTrocearNumero(strFormalizarValorBaseDatos(p_strTexto), signo, entero, decimales, ".");
        valor = curCrearCurrency(signo, entero, decimales, p_strMoneda);
    });
}

std::string strCurrencyVAL_BAS(rt::Currency p_curValor, std::string_view p_strMoneda) {
    return Miembro<std::string>("strCurrencyVAL_BAS", {}, [&](std::string& texto) {
        // Rounding goes through the text: 1234.5 stays "1234.5" in "E" and becomes "1235" in "P".
        const rt::Currency redondeado = curBAS_VAL(rt::Trim(p_curValor.ToString('.')), p_strMoneda);
        texto = strFormalizarValorBaseDatos(redondeado.ToString('.'));
    });
}

std::string strCurrencyVAL_PAN(rt::Currency p_curValor, std::string_view p_strMoneda) {
    return Miembro<std::string>("strCurrencyVAL_PAN", {}, [&](std::string& texto) {
        std::string signo, entero, decimales;
        voidTrocearNumero(strCurrencyVAL_BAS(p_curValor, p_strMoneda), signo, entero, decimales, ".");
        texto = StrValorPantalla(signo, entero, decimales, p_strMoneda == "P" ? 0 : 2, true);
    });
}

// Zero gives an empty text. Decimals are filled or cut to the width but not rounded, so "129" with
// two gives "12"; strCurrencyVAL_PAN passes them already rounded.
std::string StrValorPantalla(std::string_view p_strSigno, std::string_view p_strEntero,
                             std::string_view p_strDecimales, int16_t p_intDecimales, bool p_booAgrupar) {
    return Miembro<std::string>("StrValorPantalla", {}, [&](std::string& texto) {
        const std::string signo = p_strSigno == "-" ? "-" : "";
        std::string entero = strEliminarCerosIzquierda(strCeroSiVacio(p_strEntero));
        if (p_intDecimales > 0) {
            std::string decimales = strEliminarCerosDerecha(strCeroSiVacio(p_strDecimales));
            if (EsCero(entero) && EsCero(decimales)) return;
            const size_t n = static_cast<size_t>(p_intDecimales);
            decimales = decimales.size() >= n ? decimales.substr(0, n) : decimales + std::string(n - decimales.size(), '0');
            if (p_booAgrupar)
                entero = strIncorporarSeparadoresDeMiles(entero, FuncConversionYColecciones::strSeparadorMilesPantalla());
            texto = signo + entero + FuncConversionYColecciones::strSeparadorDecimalesPantalla() + decimales;
        } else {
            if (EsCero(entero)) return;
            if (p_booAgrupar)
                entero = strIncorporarSeparadoresDeMiles(entero, FuncConversionYColecciones::strSeparadorMilesPantalla());
            texto = signo + entero;
        }
    });
}

// Removes grouping, separators and sign from the screen form, so 1234.5 in "E" goes from
// "1.234,50" to "123450". The configured separators must be among the characters listed in the
// loop, or they stay in the result.
std::string strCurrencyVAL_FIC(rt::Currency p_curValor, std::string_view p_strMoneda) {
    return Miembro<std::string>("strCurrencyVAL_FIC", {}, [&](std::string& texto) {
        texto = strCurrencyVAL_PAN(p_curValor, p_strMoneda);
        for (const char* caracter : {" ", ",", ".", "-", "+"}) texto = strEliminarSeparadoresDeMiles(texto, caracter);
        // The screen form of zero is empty.
        if (texto.empty()) texto = "0";
    });
}

}  // namespace WMZ_FOR
