// Conversions between memory values and screen texts for the value transfer
// of the screen manager.

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/FuncConversionYColecciones.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace FuncConversionYColecciones {

namespace {

// Title of the boxes of these conversions that carry no title of their own.
constexpr const char* kTituloBiblioteca = "QJ03604_GESPAN";

// Both directions end here for a type they don't handle: strMEM_PAN_Extendida passes the numeric
// type code as text, varPAN_MEM_Extendida the type name as it was received.
void AvisarTipoNoTratable(const std::string& tipo) {
    rt::MsgBox("Variable de tipo no tratable '" + tipo + "'", rt::vbInformation, kTituloBiblioteca);
}

// The decimals of a format handed to the amount conversion, which takes a
// 16-bit count; a count beyond it overflows as the conversion would.
int16_t Decimales16(int32_t decimales) {
    // The range is tested before the cast, so 40000 raises the overflow error instead of being
    // narrowed to a different count.
    if (decimales < std::numeric_limits<int16_t>::min() || decimales > std::numeric_limits<int16_t>::max())
        rt::Raise(rt::err::Overflow);
    return static_cast<int16_t>(decimales);
}

// An empty text is not digits here, unlike in booTodoNumeros. That is what makes LeerAgrupado
// refuse "", "-", "1." and "1..234".
bool SonDigitos(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A whole number written with thousands separators as the screens write it:
// one to three digits, then groups of exactly three digits each after a ".",
// with at most one "-" before or after them ("1.234-", "-1.234", "123-").
// Answers false for any other text; raises the overflow error for a number
// beyond 32 bits.
bool LeerAgrupado(std::string_view texto, int32_t& valor) {
    // The sign is taken from one end at most, so "-5-" keeps its last "-" and then fails the digit
    // test.
    bool negativo = false;
    if (!texto.empty() && texto.front() == '-') {
        negativo = true;
        texto.remove_prefix(1);
    } else if (!texto.empty() && texto.back() == '-') {
        negativo = true;
        texto.remove_suffix(1);
    }
    std::string digitos;
    size_t inicio = 0;
    bool primero = true;
    // One group is read per pass, from inicio up to the next ".". For "1.234.567" the groups 1,
    // 234 and 567 leave "1234567" in digitos.
    while (true) {
        const size_t punto = texto.find('.', inicio);
        const std::string_view grupo =
            texto.substr(inicio, punto == std::string_view::npos ? std::string_view::npos : punto - inicio);
        if (!SonDigitos(grupo)) return false;
        // The first group may be short but not long. "1234" is therefore refused here, and
        // lngPAN_MEM reads it in its second way.
        if (primero ? grupo.size() > 3 : grupo.size() != 3) return false;
        digitos += grupo;
        primero = false;
        if (punto == std::string_view::npos) break;
        inicio = punto + 1;
    }
    int64_t absoluto = 0;
    for (char c : digitos) {
        absoluto = absoluto * 10 + (c - '0');
        // The limit is one above the largest 32-bit value, because 2147483648 is valid with a
        // minus sign. Testing after each digit also keeps absoluto far from the 64-bit limit,
        // however many groups the text has.
        if (absoluto > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1)
            rt::Raise(rt::err::Overflow);
    }
    const int64_t con_signo = negativo ? -absoluto : absoluto;
    if (con_signo > std::numeric_limits<int32_t>::max()) rt::Raise(rt::err::Overflow);
    valor = static_cast<int32_t>(con_signo);
    return true;
}

}  // namespace

std::string strMEM_PAN_Extendida(const rt::Variant& p_varValor, int32_t p_lngLongitud, int32_t p_lngDecimales,
                                 bool p_booMostrarCero, bool p_booCodigo, bool p_booSeparadoresMiles,
                                 std::string_view p_strFormatoGenerico, bool p_booCerosIZQ,
                                 bool p_booCerosDER) {
    std::string resultado;
    rt::Trap trap("MEM->PAN");
    trap.Step([&] {
        // The stored type of the variant chooses the conversion. The flags change places on the
        // way: this function takes left zeros before right ones, the long and string conversions
        // take right before left. As they are all bool, a swapped pair would still compile.
        switch (p_varValor.Type()) {
            case rt::VarType::Long:
                resultado = str_longMEM_PAN_Extendida(p_varValor.Lng(), p_lngLongitud, p_booMostrarCero,
                                                      p_booSeparadoresMiles, p_booCodigo, p_booCerosDER,
                                                      p_booCerosIZQ);
                break;
            case rt::VarType::Currency:
                // The decimals are narrowed inside the step, so their overflow is held by the trap
                // and the result stays empty.
                resultado = str_currencyMEM_PAN(p_varValor.Cur(), p_booSeparadoresMiles,
                                                Decimales16(p_lngDecimales), p_booMostrarCero);
                break;
            case rt::VarType::String:
                resultado = str_stringMEM_PAN_Extendida(p_varValor.Str(), p_lngLongitud, p_strFormatoGenerico,
                                                        p_booCodigo, p_booCerosDER, p_booCerosIZQ);
                break;
            case rt::VarType::Boolean:
                resultado = str_booleanMEM_PAN(p_varValor.Bool());
                break;
            default:
                AvisarTipoNoTratable(std::to_string(p_varValor.VarTypeCode()));
                resultado.clear();
                break;
        }
    });
    return resultado;
}

std::string str_longMEM_PAN_Extendida(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero,
                                      bool p_booSeparadoresMiles, bool p_booCodigo, bool p_booCerosDER,
                                      bool p_booCerosIZQ) {
    std::string resultado;
    rt::Trap trap("LNG->PAN (long)");
    trap.Step([&] {
        // A negative length counts as 0, which switches off the cutting and filling of codes
        // below.
        const int32_t longitud = p_lngLongitud < 0 ? 0 : p_lngLongitud;
        // A zero that must not be shown leaves before the filling, so a code of 0 with length 4
        // gives an empty text and not "0000".
        if (p_lngValor == 0 && !p_booMostrarCero) return;
        resultado = std::to_string(p_lngValor);
        if (p_booCodigo && longitud > 0) {
            // A code shows no sign; the absolute value of the smallest
            // 32-bit number needs 64 bits.
            resultado = std::to_string(std::llabs(static_cast<long long>(p_lngValor)));
            const size_t n = static_cast<size_t>(longitud);
            // A code longer than its field keeps its leading digits: 12345 with length 3 becomes
            // "123".
            if (resultado.size() > n) {
                resultado.resize(n);
            } else {
                // The left filling goes first and uses up the whole width, so with both flags set
                // nothing remains for the right one. 42 with length 5 gives "00042" with the left
                // flag or both, and "42000" with the right flag alone.
                if (p_booCerosIZQ && resultado.size() < n) resultado.insert(0, n - resultado.size(), '0');
                if (p_booCerosDER && resultado.size() < n) resultado.append(n - resultado.size(), '0');
            }
        }
        // Grouping comes after the filling, so the added zeros are grouped as digits and the
        // length is not applied again. -1234 becomes "1.234-", a form that LeerAgrupado reads
        // back.
        if (p_booSeparadoresMiles) {
            // The grouped digits carry the minus sign after them.
            if (!resultado.empty() && resultado.front() == '-') {
                resultado = strPonerSeparadoresMiles(resultado.substr(1)) + "-";
            } else {
                resultado = strPonerSeparadoresMiles(resultado);
            }
        }
    });
    return resultado;
}

std::string str_stringMEM_PAN_Extendida(std::string_view p_strValor, int32_t p_lngLongitud,
                                        std::string_view p_strFormatoGenerico, bool p_booCodigo,
                                        bool p_booCerosDER, bool p_booCerosIZQ) {
    std::string resultado;
    rt::Trap trap("MEM->PAN (string)");
    trap.Step([&] {
        const std::string texto = rt::Trim(p_strValor);
        const std::string tipo = rt::UCase(rt::Trim(p_strFormatoGenerico));
        const int32_t largo = rt::Len(texto);
        // A code of digits shorter than its field is filled with zeros; any
        // other text is shown as the plain text conversion shows it.
        if (p_lngLongitud > 0 && tipo != "FECHA" && tipo != "HORA" && largo < p_lngLongitud && p_booCodigo &&
            !texto.empty() && booTodoNumeros(texto)) {
            // The missing zeros are counted on the trimmed text: "42" with length 5 needs three,
            // giving "00042" on the left or "42000" on the right. With neither flag the text stays
            // "42".
            const std::string relleno(static_cast<size_t>(p_lngLongitud - largo), '0');
            resultado = (p_booCerosIZQ ? relleno : "") + texto + (p_booCerosDER ? relleno : "");
        } else {
            resultado = str_stringMEM_PAN(texto, p_lngLongitud, p_strFormatoGenerico);
        }
    });
    return resultado;
}

// x_strValor is changed for the caller too: it comes back trimmed and, for "CUR" with
// p_booPuntoComa, possibly with its point turned into a comma. The type name is compared without
// regard to case or outer spaces.
rt::Variant varPAN_MEM_Extendida(std::string& x_strValor, std::string_view p_strTipoMemoria,
                                 int32_t p_lngLongitud, int32_t p_lngDecimales,
                                 std::string_view p_strFormatoGenerico, bool p_booPuntoComa,
                                 bool p_booSigno) {
    rt::Variant resultado;
    rt::Trap trap("PAN->MEM");
    trap.Step([&] {
        x_strValor = rt::Trim(x_strValor);
        const std::string tipo = rt::UCase(rt::Trim(p_strTipoMemoria));
        if (tipo == "CUR") {
            // The point must be replaced before curPAN_MEM reads the text, so that "12.5" reaches
            // it as "12,5".
            if (p_booPuntoComa) x_strValor = strConversionPuntoSeparadorDecimal(x_strValor);
            rt::Currency importe = curPAN_MEM(x_strValor, p_lngDecimales);
            // Where no sign is allowed, a negative amount becomes zero without a message. The sign
            // is not dropped: -5 gives 0, not 5. Whole numbers below follow the same rule.
            if (!p_booSigno && importe < rt::Currency()) importe = rt::Currency();
            resultado = importe;
        } else if (tipo == "LNG") {
            int32_t numero = lngPAN_MEM(x_strValor);
            if (!p_booSigno && numero < 0) numero = 0;
            resultado = numero;
        } else if (tipo == "STR") {
            resultado = strPAN_MEM(x_strValor, p_lngLongitud, p_strFormatoGenerico);
        } else if (tipo == "BOO") {
            resultado = booPAN_MEM(x_strValor);
        } else {
            AvisarTipoNoTratable(std::string(p_strTipoMemoria));
            // After the box for an unknown type the caller still gets the trimmed text as its
            // value.
            resultado = x_strValor;
        }
    });
    return resultado;
}

int32_t lngPAN_MEM(std::string_view p_strValor) {
    int32_t resultado = 0;
    rt::Trap trap("PAN->MEM (long)");
    trap.Step([&] {
        const std::string texto = rt::Trim(p_strValor);
        int32_t agrupado = 0;
        // The grouped form is tried first so that "1.234" is read as 1234 and not as a number with
        // decimals. A grouped number beyond 32 bits raises inside the step, so it does not fall
        // through to the second reading and the result stays 0.
        if (LeerAgrupado(texto, agrupado)) {
            resultado = agrupado;
            return;
        }
        resultado = rt::DoubleToLong(rt::Val(texto));
    });
    return resultado;
}

std::string strPAN_MEM(std::string_view p_strValor, int32_t p_lngLongitud,
                       std::string_view p_strFormatoGenerico) {
    // A text is stored as a text is shown: trimmed, dates and times checked
    // and formatted, others cut to the length.
    std::string resultado;
    rt::Trap trap("PAN->MEM (string)");
    trap.Step([&] { resultado = str_stringMEM_PAN(p_strValor, p_lngLongitud, p_strFormatoGenerico); });
    return resultado;
}

bool booPAN_MEM(std::string_view p_strValor) {
    bool resultado = false;
    rt::Trap trap("PAN->MEM (boolean)");
    // Only "S", in either case and with spaces around it, is true. The "X" that booFIC_MEM accepts
    // from the file is false here.
    trap.Step([&] { resultado = rt::UCase(rt::Trim(p_strValor)) == "S"; });
    return resultado;
}

// An empty text answers true, so a caller that needs at least one digit must test for emptiness
// itself, as str_stringMEM_PAN_Extendida does.
bool booTodoNumeros(std::string_view p_strValor) {
    for (char c : p_strValor)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string strConversionPuntoSeparadorDecimal(std::string_view p_strValor) {
    std::string resultado(p_strValor);
    // A comma already present is taken as the decimal separator, so the points in "1.234,5" stay.
    if (resultado.find(',') != std::string::npos) return resultado;
    const size_t punto = resultado.find('.');
    // A lone point is taken as the decimal one, so "12.5" becomes "12,5" and "1.234" becomes
    // "1,234". With two or more points, as in "1.234.567", the text is returned unchanged.
    if (punto != std::string::npos && resultado.find('.', punto + 1) == std::string::npos)
        resultado[punto] = ',';
    return resultado;
}

}  // namespace FuncConversionYColecciones
