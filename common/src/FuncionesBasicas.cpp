/*
 * Aligns, splits, replaces and rounds values, and wraps INI files, system folders and collections.
 * The alignment functions share Relleno for the fill character and Repetir for the padding; the
 * two for numbers also go through AlinearNumero, which keeps the sign in front. Functions that
 * call the system or align text catch exceptions and answer with a neutral value or the unchanged
 * input, so a caller learns of a failure only from the result. No state is kept between calls.
 */
#include "common/FuncionesBasicas.h"

#include <cmath>

#include "rt/convert.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "win/codepage.h"
#include "win/folders.h"
#include "win/ini.h"
#include "win/process.h"

namespace FuncionesBasicas {

namespace {

// Also the largest int16_t: each part takes up at least one character of the line, so the count
// returned by intTrocear cannot overflow.
constexpr int32_t kMaxTrocear = 32767;

// The fill character: the first character of the fill text, "" when none.
std::string Relleno(std::string_view p_strCarRelleno) {
    return rt::Left(p_strCarRelleno, 1);
}

// An empty fill gives no padding, so the aligned text then stays shorter than the requested width.
std::string Repetir(int32_t n, const std::string& relleno) {
    if (n <= 0 || relleno.empty()) return {};
    return rt::String(n, relleno);
}

// Number alignment shared by Der and Izq.
std::string AlinearNumero(std::string_view p_strNumero, int16_t p_intLong, std::string_view p_strCarRelleno,
                          bool derecha) {
    try {
        std::string signo;
        std::string resto(p_strNumero);
        int32_t ancho = p_intLong;
        const std::string primero = rt::Left(p_strNumero, 1);
        // The sign is set aside so that the fill goes between it and the digits: "-5" to width 4
        // with "0", aligned right, becomes "-" plus "005", not "00-5".
        if (primero == "+" || primero == "-") {
            signo = primero;
            resto = rt::Mid(p_strNumero, 2);
            ancho = p_intLong - 1;
        }
        // A signed number with width 0 arrives here as -1 and comes back whole, while an unsigned
        // one with width 0 becomes empty.
        if (ancho < 0) return std::string(p_strNumero);
        const int32_t largo = rt::Len(resto);
        if (largo < ancho) {
            const std::string relleno = Repetir(ancho - largo, Relleno(p_strCarRelleno));
            resto = derecha ? relleno + resto : resto + relleno;
        } else {
            // Digits that do not fit are cut without notice: "12345" to width 3 gives "345"
            // aligned right and "123" aligned left.
            resto = derecha ? rt::Right(resto, ancho) : rt::Left(resto, ancho);
        }
        return signo + resto;
    } catch (...) {
        return std::string(p_strNumero);
    }
}

}  // namespace

void Parar(int32_t p_lngMilliseconds) {
    // Must stay ahead of the cast to unsigned, which would turn -1 into a wait of 4294967295
    // milliseconds.
    if (p_lngMilliseconds <= 0) return;
    try {
        win::Sleep(static_cast<uint32_t>(p_lngMilliseconds));
    } catch (...) {
    }
}

// ---- System services: a result area of the given size, the first characters
// of it as the service reports them, the empty text on failure.

std::string strGetTempPath() {
    try {
        std::string area;
        const uint32_t n = win::GetTempPath(1024, area);
        // On a short area Windows answers with the size it needs instead of the length written, so
        // a count of 1024 or more means there is no path to read.
        return n > 0 && n < 1024 ? rt::Left(area, static_cast<int32_t>(n)) : std::string();
    } catch (...) {
        return {};
    }
}

std::string strGetWindowsDirectory() {
    try {
        std::string area;
        const uint32_t n = win::GetWindowsDirectory(area, 1024);
        return n > 0 && n < 1024 ? rt::Left(area, static_cast<int32_t>(n)) : std::string();
    } catch (...) {
        return {};
    }
}

std::string strGetSystemDirectory() {
    try {
        std::string area;
        const uint32_t n = win::GetSystemDirectory(area, 256);
        // The limit tested here has to match the size passed in the call; this area is 256, not
        // 1024.
        return n > 0 && n < 256 ? rt::Left(area, static_cast<int32_t>(n)) : std::string();
    } catch (...) {
        return {};
    }
}

std::string strGetComputerName() {
    try {
        std::string area;
        // Goes in as the size of the area and comes back as the length of the name.
        uint32_t n = 256;
        if (!win::GetComputerName(area, n)) return {};
        return rt::Left(area, static_cast<int32_t>(n));
    } catch (...) {
        return {};
    }
}

rt::Variant strGetShortFileName(const std::string& p_strFileName) {
    try {
        if (booStrVacio(p_strFileName)) return rt::Variant();
        std::string area;
        const uint32_t n = win::GetShortPathName(p_strFileName, area, 512);
        // When no short form is obtained the name comes back as given; only a blank name or an
        // exception gives a default Variant.
        if (n == 0 || n >= 512) return rt::Variant(p_strFileName);
        return rt::Variant(rt::Left(area, static_cast<int32_t>(n)));
    } catch (...) {
        return rt::Variant();
    }
}

bool booExisteFile(const std::string& p_strFile) {
    try {
        if (booStrVacio(p_strFile)) return false;
        // A folder counts as existing too, so a true answer does not prove that the path can be
        // opened as a file.
        return rt::FileExists(p_strFile) || rt::FolderExists(p_strFile);
    } catch (...) {
        return false;
    }
}

// ---- INI files -------------------------------------------------------------

int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                           std::vector<std::string>& p_strEntradas) {
    try {
        std::string area;
        // With no entry name the call lists the names of the entries in the section instead of
        // reading one value. A list longer than the area comes back cut.
        const uint32_t n =
            win::GetPrivateProfileString(p_strSeccion, std::nullopt, "", area, 4096, p_strFichero);
        // Every name is ended by a NUL character; the final one adds no part.
        return intTrocear(rt::Left(area, static_cast<int32_t>(n)), std::string_view("\0", 1), p_strEntradas);
    } catch (...) {
        return 0;
    }
}

std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strDefecto) {
    try {
        std::string area;
        const uint32_t n =
            win::GetPrivateProfileString(p_strSeccion, p_strEntrada, p_strDefecto, area, 255, p_strFichero);
        // A missing entry gives p_strDefecto, but an exception gives the empty text, not the
        // default. Values longer than the 255 area are cut.
        return rt::Left(area, static_cast<int32_t>(n));
    } catch (...) {
        return {};
    }
}

int16_t INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strValor) {
    try {
        return win::WritePrivateProfileString(p_strSeccion, p_strEntrada, p_strValor, p_strFichero) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

bool booStrVacio(std::string_view p_strString) {
    // Only spaces count as blank; a tab or a line break makes the text non-empty.
    return p_strString.find_first_not_of(' ') == std::string_view::npos;
}

std::string strAddBS(std::string_view p_strPath) {
    // The path comes back trimmed and in upper case, not just with its backslash added. An empty
    // path becomes "\".
    std::string ruta = rt::UCase(rt::Trim(p_strPath));
    if (ruta.empty() || ruta.back() != '\\') ruta += '\\';
    return ruta;
}

std::string strAlinNumeroDer(std::string_view p_strNumero, int16_t p_intLong,
                             std::string_view p_strCarRelleno) {
    return AlinearNumero(p_strNumero, p_intLong, p_strCarRelleno, true);
}

std::string strAlinNumeroIzq(std::string_view p_strNumero, int16_t p_intLong,
                             std::string_view p_strCarRelleno) {
    // The fill goes after the digits, so "0" as fill turns "-5" at width 4 into "-500", which
    // reads as another number.
    return AlinearNumero(p_strNumero, p_intLong, p_strCarRelleno, false);
}

std::string strAlinCadenaIzq(std::string_view p_strCadena, int16_t p_longitud,
                             std::string_view p_strCarRelleno) {
    try {
        // A negative width returns the text whole; width 0 goes on and cuts it to nothing.
        if (p_longitud < 0) return std::string(p_strCadena);
        const int32_t d = p_longitud - rt::Len(p_strCadena);
        if (d > 0) return std::string(p_strCadena) + Repetir(d, Relleno(p_strCarRelleno));
        return rt::Left(p_strCadena, p_longitud);
    } catch (...) {
        return std::string(p_strCadena);
    }
}

std::string strAlinCadenaCen(std::string_view p_strCadena, int16_t p_longitud,
                             std::string_view p_strCarRelleno) {
    try {
        if (p_longitud < 0) return std::string(p_strCadena);
        const int32_t d = p_longitud - rt::Len(p_strCadena);
        if (d > 0) {
            // The right share is half the difference, a half going to the even
            // number; the left share takes the rest.
            const int32_t derecha = static_cast<int32_t>(rt::RoundHalfEven(d / 2.0));
            const std::string relleno = Relleno(p_strCarRelleno);
            // A difference of 3 puts 1 on the left and 2 on the right (1.5 goes to 2); a
            // difference of 5 puts 3 on the left and 2 on the right (2.5 goes to 2).
            return Repetir(d - derecha, relleno) + std::string(p_strCadena) + Repetir(derecha, relleno);
        }
        // Text that is too long is not cut evenly on both sides: its beginning is kept, as in
        // strAlinCadenaIzq.
        return rt::Left(p_strCadena, p_longitud);
    } catch (...) {
        return std::string(p_strCadena);
    }
}

std::string strAlinCadenaDer(std::string_view p_strCadena, int16_t p_longitud,
                             std::string_view p_strCarRelleno) {
    try {
        if (p_longitud < 0) return std::string(p_strCadena);
        const int32_t d = p_longitud - rt::Len(p_strCadena);
        if (d > 0) return Repetir(d, Relleno(p_strCarRelleno)) + std::string(p_strCadena);
        // Here the end is kept: "ABCDE" to width 3 gives "CDE".
        return rt::Right(p_strCadena, p_longitud);
    } catch (...) {
        return std::string(p_strCadena);
    }
}

double dblMax(double p_dblNumero1, double p_dblNumero2) {
    // A comparison with NaN is false, so if either number is NaN the second one is returned;
    // dblMin does the same.
    return p_dblNumero1 >= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2;
}

double dblMin(double p_dblNumero1, double p_dblNumero2) {
    return p_dblNumero1 <= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2;
}

rt::Variant dblRound(double p_dblNumero, int16_t p_intDecimales) {
    if (!std::isfinite(p_dblNumero)) return rt::Variant();
    // Whole numbers skip the scaling, which could overflow for very large ones. Negative decimals
    // must go on, since they round whole numbers too: 1234 with -2 gives 1200.
    if (p_intDecimales >= 0 && std::floor(p_dblNumero) == p_dblNumero) return rt::Variant(p_dblNumero);
    const double escala = std::pow(10.0, p_intDecimales);
    const double h = p_dblNumero * escala;
    // Extreme decimals make the scale infinite or zero; without this test a zero scale would reach
    // the division below.
    if (!std::isfinite(h) || escala == 0) return rt::Variant();
    double f = std::floor(h);
    // Halves go up, towards the larger number: with 0 decimals 2.5 gives 3 and -2.5 gives -2.
    if (h - f >= 0.5) f += 1;
    const double r = f / escala;
    if (!std::isfinite(r)) return rt::Variant();
    return rt::Variant(r);
}

int16_t intTrocear(std::string_view p_strLinea, std::string_view p_strSeparador,
                   std::vector<std::string>& p_strDestino) {
    int16_t cuenta = 0;
    try {
        const int32_t largo = rt::Len(p_strLinea);
        // A line that is too long leaves p_strDestino as it was, so the caller may still hold old
        // parts beside a count of 0.
        if (largo > kMaxTrocear) return 0;
        // An empty line leaves one empty element with a count of 0, so callers must go by the
        // count and not by the size of the list.
        p_strDestino.assign(1, std::string());
        const int32_t largoSep = rt::Len(p_strSeparador);
        int32_t pos = 1;
        while (pos <= largo) {
            // An empty separator separates nothing: the rest is one part.
            const int32_t k = largoSep > 0 ? rt::InStr(pos, p_strLinea, p_strSeparador) : 0;
            std::string parte = k > 0 ? rt::Mid(p_strLinea, pos, k - pos) : rt::Mid(p_strLinea, pos);
            ++cuenta;
            p_strDestino.resize(static_cast<size_t>(cuenta));
            p_strDestino.back() = std::move(parte);
            // A separator at the end moves past the line and adds no part: with ";" the line
            // "a;b;" gives 2 parts, while "a;;b" gives 3, the middle one empty.
            pos = k > 0 ? k + largoSep : largo + 1;
        }
    } catch (...) {
    }
    return cuenta;
}

int32_t lngBorrarColeccion(rt::CollectionPtr& p_col) {
    if (!p_col) return 0;
    // Counted and emptied before the pointer is released; afterwards p_col is null.
    const int32_t n = lngClearColeccion(p_col);
    p_col.reset();
    return n;
}

int32_t lngClearColeccion(rt::CollectionPtr& p_col) {
    if (!p_col) return 0;
    // Read once, so the loop ends even if a removal keeps failing. The result is the number of
    // items held at the start, not of those removed.
    const int32_t n = p_col->Count();
    for (int32_t i = 0; i < n; ++i) {
        try {
            // The items behind move up, so the next one to remove is at position 1 again.
            p_col->Remove(1);
        } catch (...) {
        }
    }
    return n;
}

std::string strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                               const std::string& p_strDestino, bool p_booCaseSensitive, int16_t p_intVeces) {
    if (p_strDonde.empty()) return {};
    // An empty search text is found at every position without moving forward, so the loop for
    // negative counts would not end.
    if (p_strOrigen.empty() || p_intVeces == 0) return p_strDonde;
    try {
        // Characters, and the form they are compared in: themselves, or their
        // lower case (one character for one) without regard to case.
        const auto comparable = [&](std::u32string t) {
            if (!p_booCaseSensitive)
                for (char32_t& c : t) c = rt::LowerChar(c);
            return t;
        };
        std::u32string texto = rt::ToU32(p_strDonde);
        // Has the same length as texto, so a position found here is valid there, and the text
        // around a match keeps its own case.
        std::u32string clave = comparable(texto);
        const std::u32string origen = comparable(rt::ToU32(p_strOrigen));
        const std::u32string destino = rt::ToU32(p_strDestino);

        if (p_intVeces < 0) {
            // Every occurrence of the original text, left to right; each
            // search goes on after the inserted text, so a replacement that
            // holds the searched text is not searched again.
            std::u32string resultado;
            size_t pos = 0;
            // Without regard to case, "x" to "xy" turns "aXbx" into "axybxy".
            for (size_t k; (k = clave.find(origen, pos)) != std::u32string::npos; pos = k + origen.size()) {
                resultado.append(texto, pos, k - pos);
                resultado += destino;
            }
            resultado.append(texto, pos, std::u32string::npos);
            return rt::FromU32(resultado);
        }

        // At most that many, each search starting again at the inserted text.
        const std::u32string destinoClave = comparable(destino);
        size_t pos = 0;
        for (int32_t veces = p_intVeces; veces > 0; --veces) {
            const size_t k = clave.find(origen, pos);
            if (k == std::u32string::npos) break;
            texto.replace(k, origen.size(), destino);
            // Both texts change alike; otherwise later positions in clave would point to the wrong
            // place in texto.
            clave.replace(k, origen.size(), destinoClave);
            // The inserted text is searched again, unlike above: "a" to "aa" with a count of 3
            // turns "a" into "aaaa", while a negative count gives "aa".
            pos = k;
        }
        return rt::FromU32(texto);
    } catch (...) {
        return p_strDonde;
    }
}

std::string strOemToAnsi(const std::string& p_strOEM) {
    try {
        return win::OemToChar(p_strOEM);
    } catch (...) {
        // The caller gets the unconverted text and no sign that the conversion failed;
        // strAnsiToOem does likewise.
        return p_strOEM;
    }
}

std::string strAnsiToOem(const std::string& p_strANSI) {
    try {
        return win::CharToOem(p_strANSI);
    } catch (...) {
        return p_strANSI;
    }
}

}  // namespace FuncionesBasicas
