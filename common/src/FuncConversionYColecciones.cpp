/*
 * Converts amounts, whole numbers, flags, dates and times between screen text, database or file
 * text, and values in memory. Amount text is split into sign, whole digits and decimal digits,
 * built into a Currency and then rounded; the way back rounds first, splits the fixed-point text
 * again and joins the pieces with the screen symbols. Database and file amounts reuse the screen
 * routines and merely swap the decimal symbol, which is the one piece of state shared here. Dates
 * go through a splitter that expands short years, then a parse whose answer must match what was
 * split. Text that cannot be read as a date or time gives an empty text.
 */
#include "common/FuncConversionYColecciones.h"

#include <cstdlib>
#include <limits>

#include "rt/convert.h"
#include "rt/date.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace FuncConversionYColecciones {

namespace {

// The screen decimal symbol of this deliverable; set to "," on first use.
std::string g_strSeparadorDecimal;

// Largest whole part a Currency holds.
constexpr int64_t kMaxEnteroCurrency = 922337203685477;

// Currency keeps four decimals, so a request outside 0 to 4 is brought to the nearer limit: -1
// becomes 0 and 7 becomes 4.
int16_t ClampDecimales(int64_t d) {
    return static_cast<int16_t>(d < 0 ? 0 : (d > 4 ? 4 : d));
}

// Accepts ASCII digits alone, which is what lets callers narrow the accepted character to a single
// char without loss.
bool EsDigito(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// An empty text passes as well. curFormarCurrency depends on that, because rounding to no decimals
// hands it an empty decimal part.
bool TodoDigitos(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The whole-number value of a run of digits; 0 when there are none or when
// it does not fit in 32 bits.
int32_t ValorParte(const std::string& digitos) {
    if (digitos.empty()) return 0;
    int64_t v = 0;
    for (char c : digitos) {
        v = v * 10 + (c - '0');
        // Tested after each digit, so a long run of digits leaves here well before the 64-bit
        // accumulator could overflow.
        if (v > std::numeric_limits<int32_t>::max()) return 0;
    }
    return static_cast<int32_t>(v);
}

// Pads to two digits but never cuts: 5 gives "05" and 123 stays "123". The callers check the range
// beforehand.
std::string DosCifras(int32_t n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

std::string CuatroCifras(int32_t n) {
    std::string s = std::to_string(n);
    return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

// The caller chooses the wording: Importe gives the plain message in a box without a title, any
// other value gives the runtime's overflow description under "Formar Currency".
void AvisarDesbordamiento(AvisoDesbordamiento aviso) {
    if (aviso == AvisoDesbordamiento::Importe) {
        rt::MsgBoxNoTitle("Importe demasiado grande", rt::vbInformation);
    } else {
        rt::MsgBox(rt::ErrorDescription(rt::err::Overflow), rt::vbInformation, "Formar Currency");
    }
}

}  // namespace

// ---- Amounts ----------------------------------------------------------------

void voidSepararNumeroEnPartes(std::string_view p_strNumero, std::string_view p_strSeparadorDecimal,
                               std::string& x_strSigno, std::string& x_strEntero, std::string& x_strDecimales,
                               int16_t p_intMaxDecimales) {
    // Characters that are neither digits nor the separator are dropped, so grouping points vanish:
    // "-1.234,5" with "," gives "-", "1234" and "5". A separator that is not exactly one character
    // long never matches, and all digits then go to the whole part. The outputs are cleared before
    // the number is read, so the input must not view one of them.
    rt::Trap trap("Separar Numero en Partes");
    trap.Step([&] {
        x_strSigno.clear();
        x_strEntero.clear();
        x_strDecimales.clear();
        std::u32string texto = rt::ToU32(rt::Trim(p_strNumero));
        if (!texto.empty() && (texto[0] == U'-' || texto[0] == U'+')) {
            x_strSigno = texto[0] == U'-' ? "-" : "+";
            // The sign gives way to a blank, which the loop below skips like any other character
            // that is not a digit.
            texto[0] = U' ';
        }
        const std::u32string separador = rt::ToU32(p_strSeparadorDecimal);
        bool enDecimales = false;
        for (char32_t c : texto) {
            if (EsDigito(c)) {
                (enDecimales ? x_strDecimales : x_strEntero).push_back(static_cast<char>(c));
            } else if (separador.size() == 1 && c == separador[0]) {
                // Further separators change nothing, because the digits after them are already
                // going to the decimal part.
                enDecimales = true;
            }
        }
        if (x_strSigno == "+") x_strSigno.clear();
        if (x_strEntero.empty()) x_strEntero = "0";
        if (x_strDecimales.empty()) x_strDecimales = "0";
        // Surplus decimals are cut, not rounded: "34567" with a maximum of 4 becomes "3456". A
        // maximum of 0 or less keeps them all.
        if (p_intMaxDecimales > 0 && static_cast<int>(x_strDecimales.size()) > p_intMaxDecimales)
            x_strDecimales.resize(static_cast<size_t>(p_intMaxDecimales));
    });
}

rt::Currency curFormarCurrency(std::string_view p_strSigno, std::string_view p_strEntero,
                               std::string_view p_strDecimales, AvisoDesbordamiento p_aviso) {
    rt::Currency resultado;
    rt::Trap trap("Formar Currency");
    trap.Step([&] {
        const std::string signo = rt::Trim(p_strSigno);
        std::string entero = rt::Trim(p_strEntero);
        const std::string decimales = rt::Trim(p_strDecimales);
        // The parts must be bare digits or empty; a sign or separator left inside them raises a
        // type mismatch within the trapped step. This also guarantees that std::stoll below
        // receives nothing but digits.
        if (!TodoDigitos(entero) || !TodoDigitos(decimales)) rt::Raise(rt::err::TypeMismatch);

        rt::Currency valorEntero;
        // Leading zeros go first so that the length test measures the size of the number:
        // "0000000000000000012" counts as two digits, not nineteen.
        const size_t primero = entero.find_first_not_of('0');
        entero = primero == std::string::npos ? std::string() : entero.substr(primero);
        // The length is tested before std::stoll runs, since a longer run of digits could exceed
        // 64 bits and make it throw. Fifteen digits always fit, and the comparison then applies
        // the exact Currency limit.
        if (entero.size() > 15 || (!entero.empty() && std::stoll(entero) > kMaxEnteroCurrency)) {
            AvisarDesbordamiento(p_aviso);
        } else if (!entero.empty()) {
            valorEntero = rt::Currency::FromUnits(std::stoll(entero));
        }

        rt::Currency valorDecimal;
        if (!decimales.empty()) {
            // At most four digits reach here, so the value is exact; more
            // would be rounded to the fourth decimal.
            valorDecimal = *rt::Currency::Parse("0." + decimales, '.');
        }
        // The fraction takes the sign here, so both exits below work with a signed value. For "-",
        // "12" and "5" the sum is -12 + -0.5 = -12.5, and for "-", "0" and "5" the fraction is
        // returned as -0.5.
        if (signo == "-") valorDecimal = -valorDecimal;

        if (valorEntero.IsZero()) {
            resultado = valorDecimal;
            return;
        }
        // A whole part at the limit can still overflow once the fraction is added: 922337203685477
        // plus 0.9 goes past the largest Currency, whose fraction there is .5807. That case is
        // caught here so that the notice the caller chose appears and the amount becomes zero;
        // other errors go on to the trap.
        try {
            resultado = signo == "-" ? -valorEntero + valorDecimal : valorEntero + valorDecimal;
        } catch (const rt::RuntimeError& e) {
            if (e.number() != rt::err::Overflow) throw;
            AvisarDesbordamiento(p_aviso);
            resultado = rt::Currency();
        }
    });
    return resultado;
}

// Rounds half away from zero by working on the absolute value and restoring the sign at the end.
// With two decimals, -12.345 becomes "12" and "3450", the third digit 5 asks for an adjustment of
// 0.01, and 12.34 + 0.01 is returned as -12.35.
rt::Currency curRedondear(rt::Currency p_curValor, int16_t p_intDecimales) {
    rt::Currency resultado;
    rt::Trap trap("Redondear");
    trap.Step([&] {
        if (p_curValor.IsZero()) return;
        const bool negativo = p_curValor < rt::Currency();
        const rt::Currency absoluto = negativo ? -p_curValor : p_curValor;
        std::string signo, entero, decimales;
        voidSepararNumeroEnPartes(absoluto.ToFixed(4, ','), ",", signo, entero, decimales, 4);
        const int16_t quedan = ClampDecimales(p_intDecimales);
        rt::Currency ajuste;
        // With four decimals kept there is no further digit to look at, so the amount comes back
        // unchanged.
        if (static_cast<int>(decimales.size()) > quedan) {
            const char siguiente = decimales[static_cast<size_t>(quedan)];
            decimales.resize(static_cast<size_t>(quedan));
            if (siguiente >= '5') {
                // The raw unit of a Currency is one ten-thousandth, so one step of the last kept
                // decimal is 10 to the power of (4 - quedan): 100 raw, or 0.01, for two decimals,
                // and 10000 raw, or 1, for none. Adding it as a Currency lets the carry run into
                // the whole part, as when 9.995 becomes 10.00.
                int64_t unidad = 1;
                for (int i = quedan; i < 4; ++i) unidad *= 10;
                ajuste = rt::Currency::FromRaw(unidad);
            }
        }
        resultado = curFormarCurrency("", entero, decimales) + ajuste;
        if (negativo) resultado = -resultado;
    });
    return resultado;
}

// Meant for whole numbers: characters are counted from the right without regard to a decimal part,
// so callers pass the whole digits alone. "-1234567" becomes "-1.234.567" with the usual symbols,
// a leading "+" is dropped, and a lone sign gives an empty text.
std::string strPonerSeparadoresMiles(std::string_view p_strNumero) {
    std::string resultado;
    rt::Trap trap("Poner Separadores Miles");
    trap.Step([&] {
        std::string texto = rt::Trim(p_strNumero);
        std::string signo;
        if (!texto.empty() && texto[0] == '+') {
            texto.erase(0, 1);
        } else if (!texto.empty() && texto[0] == '-') {
            signo = "-";
            texto.erase(0, 1);
        }
        const std::u32string caracteres = rt::ToU32(rt::Trim(texto));
        const std::string separador = strSeparadorMilesPantalla();
        std::string agrupado;
        const size_t n = caracteres.size();
        for (size_t i = 0; i < n; ++i) {
            // Position counted from the right, from 1.
            const size_t desdeDerecha = n - i;
            rt::Utf8Append(agrupado, caracteres[i]);
            // The last character is excluded so that no separator ends the text. In "1234", the
            // "1" stands fourth from the right, 3 is a multiple of 3, and the point follows it.
            if (desdeDerecha > 1 && (desdeDerecha - 1) % 3 == 0) agrupado += separador;
        }
        resultado = agrupado.empty() ? agrupado : signo + agrupado;
    });
    return resultado;
}

std::string str_currencyMEM_PAN(rt::Currency p_curValor, bool p_booSeparadoresMiles, int16_t p_intDecimales,
                                bool p_booMostrarCero) {
    std::string resultado;
    rt::Trap trap("MEM->PAN (currency)");
    trap.Step([&] {
        const int16_t decimalesPedidos = ClampDecimales(p_intDecimales);
        // Zero is tested before rounding, so 0.004 with two decimals is not blanked and comes out
        // as "0,00".
        if (p_curValor.IsZero() && !p_booMostrarCero) return;
        const rt::Currency redondeado = curRedondear(p_curValor, decimalesPedidos);
        std::string signo, entero, decimales;
        voidSepararNumeroEnPartes(redondeado.ToFixed(4, ','), ",", signo, entero, decimales, 4);
        if (p_booSeparadoresMiles) entero = strPonerSeparadoresMiles(entero);
        // The amount was already rounded, so the digits cut here are zeros. The fixed four-place
        // text also supplies the padding: 12.5 with two decimals keeps "50" and gives "12,50".
        const std::string parteDecimal = rt::Left(decimales, decimalesPedidos);
        resultado = signo + entero;
        if (!parteDecimal.empty()) resultado += strSeparadorDecimalesPantalla() + parteDecimal;
    });
    return resultado;
}

namespace {
// No thousands separators are asked for, so the one symbol that can appear is the decimal one and
// a plain replacement is enough: 1234.5 with two decimals goes from "1234,50" to "1234.50". Zero
// gives an empty text.
std::string MemABasOFic(rt::Currency valor, int32_t decimales, const char* titulo) {
    std::string resultado;
    rt::Trap trap(titulo);
    trap.Step([&] {
        resultado = str_currencyMEM_PAN(valor, false, ClampDecimales(decimales), false);
        const std::string separador = strSeparadorDecimalesPantalla();
        if (separador != ".") resultado = rt::Replace(resultado, separador, ".");
    });
    return resultado;
}
}  // namespace

std::string str_currencyMEM_BAS(rt::Currency p_curValor, int32_t p_lngDecimales) {
    return MemABasOFic(p_curValor, p_lngDecimales, "MEM->BAS (currency)");
}

std::string str_currencyMEM_FIC(rt::Currency p_curValor, int32_t p_lngDecimales) {
    return MemABasOFic(p_curValor, p_lngDecimales, "MEM->FIC (currency)");
}

std::string strSeparadorDecimalesPantalla() {
    if (rt::Trim(g_strSeparadorDecimal).empty()) g_strSeparadorDecimal = ",";
    return g_strSeparadorDecimal;
}

// Picks the counterpart of the decimal symbol so that the two cannot coincide, which would make a
// grouped amount unreadable.
std::string strSeparadorMilesPantalla() {
    return strSeparadorDecimalesPantalla() == "." ? "," : ".";
}

std::string strQuitarPuntoDecimal(std::string_view p_strNumero) {
    std::string resultado;
    rt::Trap trap("strQuitarPuntoDecimal");
    const bool ok = trap.Step([&] {
        resultado = std::string(p_strNumero);
        // Just the first point is removed: "12.50" gives "1250".
        const size_t punto = resultado.find('.');
        if (punto != std::string::npos) resultado.erase(punto, 1);
    });
    return ok ? resultado : std::string();
}

// ---- Dates ------------------------------------------------------------------

std::string strFechaFD_FA(std::string_view p_strFecha) {
    const std::string texto = rt::Trim(p_strFecha);
    if (rt::Len(texto) != 8) return "";
    return rt::Mid(texto, 5, 4) + rt::Mid(texto, 3, 2) + rt::Mid(texto, 1, 2);
}

void SepararFecha(std::string_view p_strFecha, int32_t& x_lngDia, int32_t& x_lngMes, int32_t& x_lngAnio) {
    x_lngDia = 0;
    x_lngMes = 0;
    x_lngAnio = 0;
    std::string texto(p_strFecha);
    // Six or eight bare digits have no separators, so dashes are put in to let the loop below
    // treat them like a typed date: "311204" becomes "31-12-04".
    if ((texto.size() == 6 || texto.size() == 8) && TodoDigitos(texto)) {
        texto = texto.substr(0, 2) + "-" + texto.substr(2, 2) + "-" + texto.substr(4);
    }
    std::string partes[3];
    int parte = 0;
    for (char32_t c : rt::ToU32(texto)) {
        if (EsDigito(c)) {
            partes[parte].push_back(static_cast<char>(c));
        } else if (c == U'-' || c == U'/' || c == U'.') {
            if (parte < 2) ++parte;
        }
    }
    x_lngDia = ValorParte(partes[0]);
    x_lngMes = ValorParte(partes[1]);
    x_lngAnio = ValorParte(partes[2]);
    // Years 0 to 50 belong to 2000 and 51 to 99 to 1900, so "50" is 2050 and "51" is 1951. A
    // missing year counts as 0 and therefore becomes 2000.
    if (x_lngAnio >= 0 && x_lngAnio <= 50) {
        x_lngAnio += 2000;
    } else if (x_lngAnio >= 51 && x_lngAnio <= 99) {
        x_lngAnio += 1900;
    }
}

std::string strCDate(std::string_view p_strFecha) {
    try {
        const auto fecha = rt::ParseDate(p_strFecha);
        if (!fecha) return "";
        const rt::CivilDateTime c = fecha->Civil();
        return DosCifras(c.day) + "-" + DosCifras(c.month) + "-" + CuatroCifras(c.year);
    } catch (...) {
        return "";
    }
}

std::string strFechaFormateada(std::string_view p_strFecha) {
    try {
        const std::string texto = rt::Trim(p_strFecha);
        if (texto.empty()) return "";
        int32_t dia = 0, mes = 0, anio = 0;
        SepararFecha(texto, dia, mes, anio);
        if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || anio < 1 || anio > 9999) return "";
        const std::string respuesta =
            strCDate(DosCifras(dia) + "/" + DosCifras(mes) + "/" + CuatroCifras(anio));
        // The parsed date must give back the same day, month and year, so a date that the parser
        // refuses or reads in another way is rejected. A refusal gives an empty text, which splits
        // into day 0 and cannot match a day of at least 1.
        int32_t dia2 = 0, mes2 = 0, anio2 = 0;
        SepararFecha(respuesta, dia2, mes2, anio2);
        if (dia2 == dia && mes2 == mes && anio2 == anio) return respuesta;
        return "";
    } catch (...) {
        return "";
    }
}

// ---- Database and memory ------------------------------------------------------

std::string str_booleanMEM_PAN(bool p_booValor) {
    return p_booValor ? "S" : "N";
}

std::string str_stringMEM_PAN(std::string_view p_strValor, int32_t p_lngLongitud,
                              std::string_view p_strTipoDato) {
    std::string resultado;
    rt::Trap trap("MEM->PAN (string)");
    trap.Step([&] {
        resultado = rt::Trim(p_strValor);
        // Without a positive length the type is not looked at either, so a "FECHA" or "HORA" value
        // comes back merely trimmed.
        if (p_lngLongitud <= 0) return;
        const std::string tipo = rt::UCase(rt::Trim(p_strTipoDato));
        if (tipo == "FECHA") {
            resultado = strFechaFormateada(resultado);
        } else if (tipo == "HORA") {
            resultado = strHoraFormateada(resultado);
        } else if (rt::Len(resultado) > p_lngLongitud) {
            // The second trim removes a blank left at the cut: "AB CD" cut to three characters is
            // "AB " and ends as "AB".
            resultado = rt::Trim(rt::Left(resultado, p_lngLongitud));
        }
    });
    return resultado;
}

std::string str_longMEM_PAN(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero,
                            bool p_booSeparadoresMiles, bool p_booRellenarCeros) {
    std::string resultado;
    rt::Trap trap("LNG->PAN (long)");
    trap.Step([&] {
        const int32_t longitud = p_lngLongitud < 0 ? 0 : p_lngLongitud;
        if (p_lngValor == 0 && !p_booMostrarCero) return;
        resultado = std::to_string(p_lngValor);
        if (p_booRellenarCeros && longitud > 0) {
            // Widened before taking the absolute value, because that of the lowest 32-bit number
            // does not fit in 32 bits. The filled form carries digits alone: 7 with length 4 gives
            // "0007", and a number longer than the length keeps its first digits.
            std::string digitos = std::to_string(std::llabs(static_cast<long long>(p_lngValor)));
            if (static_cast<int32_t>(digitos.size()) > longitud) {
                digitos.resize(static_cast<size_t>(longitud));
            } else {
                digitos.insert(0, static_cast<size_t>(longitud) - digitos.size(), '0');
            }
            resultado = digitos;
        }
        if (p_booSeparadoresMiles) resultado = strPonerSeparadoresMiles(resultado);
    });
    return resultado;
}

// The length argument changes meaning with the type: for a Currency it is the number of decimals,
// for a String the maximum length, and for a Long it has no effect because no filling is
// requested. A Long or Currency of zero is stored as an empty text.
std::string strMEM_BAS(const rt::Variant& p_varValor, int32_t p_lngLongitud) {
    std::string resultado;
    rt::Trap trap("MEM->BAS");
    trap.Step([&] {
        switch (p_varValor.Type()) {
            case rt::VarType::Long:
                resultado = str_longMEM_PAN(p_varValor.Lng(), p_lngLongitud, false, false, false);
                break;
            case rt::VarType::Currency:
                resultado = str_currencyMEM_BAS(p_varValor.Cur(), p_lngLongitud);
                break;
            case rt::VarType::String:
                resultado = str_stringMEM_PAN(p_varValor.Str(), p_lngLongitud, "");
                break;
            case rt::VarType::Boolean:
                resultado = str_booleanMEM_PAN(p_varValor.Bool());
                break;
            default:
                // The library's own title, as a box without a title of its own.
                rt::MsgBox("Variable de tipo no tratable '" + std::to_string(p_varValor.VarTypeCode()) + "'",
                           rt::vbInformation, "QJ03604_GESCON");
                resultado.clear();
                break;
        }
        resultado = rt::Trim(resultado);
    });
    return resultado;
}

std::string stringBAS_MEM(std::string_view p_strValor, int32_t p_lngLongitud, std::string_view p_strTipoBAS) {
    std::string resultado;
    rt::Trap trap("(string) BAS -> MEM");
    trap.Step([&] {
        resultado = rt::Trim(p_strValor);
        // A date is reordered from the database form and its length argument is ignored; anything
        // else is cut to a positive length.
        if (rt::UCase(rt::Trim(p_strTipoBAS)) == "FEC") {
            resultado = strFechaBAS_MEM(resultado);
        } else if (p_lngLongitud > 0 && rt::Len(resultado) > p_lngLongitud) {
            resultado = rt::Trim(rt::Left(resultado, p_lngLongitud));
        }
    });
    return resultado;
}

int32_t longBAS_MEM(std::string_view p_strValor, int32_t p_lngLongitud) {
    int32_t resultado = 0;
    rt::Trap trap("(long) BAS -> MEM");
    trap.Step([&] {
        // The cut comes before the conversion, so a length of 3 reads "12345" as 123. An empty
        // text gives 0.
        const std::string texto = stringBAS_MEM(p_strValor, p_lngLongitud, "TXT");
        if (texto.empty()) return;
        resultado = rt::DoubleToLong(rt::Val(texto));
    });
    return resultado;
}

bool booleanBAS_MEM(std::string_view p_strValor) {
    bool resultado = false;
    rt::Trap trap("(boolean) BAS -> MEM");
    // The reverse of str_booleanMEM_PAN: "S" in either case is true, and any other text, an empty
    // one included, is false.
    trap.Step([&] { resultado = rt::UCase(rt::Trim(stringBAS_MEM(p_strValor, 0, "TXT"))) == "S"; });
    return resultado;
}

rt::Currency currencyBAS_MEM(std::string_view p_strValor, int32_t p_lngDecimales,
                             AvisoDesbordamiento p_aviso) {
    rt::Currency resultado;
    rt::Trap trap("(currency) BAS -> MEM");
    trap.Step([&] {
        std::string texto = rt::UCase(rt::Trim(p_strValor));
        if (texto.empty()) return;
        const std::string separador = strSeparadorDecimalesPantalla();
        if (separador != ".") {
            // The last point is taken as the decimal one and rewritten as the screen symbol;
            // earlier points are then dropped by the splitter. "1.234.50" becomes "1.234,50" and
            // is read as 1234.50.
            const size_t punto = texto.rfind('.');
            if (punto != std::string::npos) texto.replace(punto, 1, separador);
        }
        resultado = curPAN_MEM(texto, p_lngDecimales, p_aviso);
    });
    return resultado;
}

rt::Currency curPAN_MEM(std::string_view p_strValor, int32_t p_lngDecimales, AvisoDesbordamiento p_aviso) {
    rt::Currency resultado;
    rt::Trap trap("PAN->MEM (currency)");
    trap.Step([&] {
        const std::string texto = rt::Trim(p_strValor);
        if (texto.empty()) return;
        std::string signo, entero, decimales;
        // Decimals beyond the fourth are cut before rounding. This cannot change a result of up to
        // three decimals, since curRedondear looks at one digit past those it keeps; with four,
        // "0,99999" stays 0.9999.
        voidSepararNumeroEnPartes(texto, strSeparadorDecimalesPantalla(), signo, entero, decimales, 4);
        resultado = curRedondear(curFormarCurrency(signo, entero, decimales, p_aviso),
                                 ClampDecimales(p_lngDecimales));
    });
    return resultado;
}

std::string strFechaMEM_BAS(std::string_view p_strFecha) {
    try {
        const std::string fecha = strFechaFormateada(p_strFecha);
        if (fecha.empty()) return "";
        // The validated text has fixed positions, dd-mm-yyyy, so it can be cut by column: "5/3/04"
        // is first normalised to "05-03-2004" and leaves as "2004-03-05".
        return rt::Mid(fecha, 7, 4) + "-" + rt::Mid(fecha, 4, 2) + "-" + rt::Mid(fecha, 1, 2);
    } catch (...) {
        return "";
    }
}

std::string strFechaBAS_MEM(std::string_view p_strFecha) {
    try {
        const std::string texto = rt::Trim(p_strFecha);
        // Ten characters are required because the pieces are taken by position, year first. What
        // stands between them is not checked, and strFechaFormateada then validates the resulting
        // date.
        if (rt::Len(texto) != 10) return "";
        return strFechaFormateada(rt::Mid(texto, 9, 2) + "-" + rt::Mid(texto, 6, 2) + "-" +
                                  rt::Mid(texto, 1, 4));
    } catch (...) {
        return "";
    }
}

// ---- Times ------------------------------------------------------------------

void SepararHora(std::string_view p_strHora, int32_t& x_lngHoras, int32_t& x_lngMinutos,
                 int32_t& x_lngSegundos) {
    std::string partes[3];
    int parte = 0;
    // Colons alone separate the parts and other characters are dropped. Missing parts count as 0,
    // while digits after a third colon join the seconds.
    for (char32_t c : rt::ToU32(p_strHora)) {
        if (EsDigito(c)) {
            partes[parte].push_back(static_cast<char>(c));
        } else if (c == U':') {
            if (parte < 2) ++parte;
        }
    }
    x_lngHoras = ValorParte(partes[0]);
    x_lngMinutos = ValorParte(partes[1]);
    x_lngSegundos = ValorParte(partes[2]);
}

std::string strHoraFormateada(std::string_view p_strHora) {
    const std::string texto = rt::Trim(p_strHora);
    if (texto.empty()) return "";
    int32_t horas = 0, minutos = 0, segundos = 0;
    SepararHora(texto, horas, minutos, segundos);
    // Text without colons lands wholly in the hours, so "1230" is refused as hour 1230, whereas
    // "9:5" passes and gives "09:05:00".
    if (horas < 0 || horas > 23 || minutos < 0 || minutos > 59 || segundos < 0 || segundos > 59) return "";
    return DosCifras(horas) + ":" + DosCifras(minutos) + ":" + DosCifras(segundos);
}

}  // namespace FuncConversionYColecciones
