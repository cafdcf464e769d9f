#pragma once
// Small shared services: pausing, system folders and the computer name, file
// existence and short file names, aligning a text to a width, maximum,
// minimum and decimal rounding, INI entries, splitting a text, emptying keyed
// collections, code-page conversion between OEM (CP850) and ANSI
// (Windows-1252), and replacing text. No function shows a message; a failure
// ends in the neutral answer each function states.
//
// Arrays of texts are numbered from 1 by their callers; here element 1 is
// `vector[0]`.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/collection.h"
#include "rt/variant.h"

namespace FuncionesBasicas {

// Suspends the calling thread for that many milliseconds.
void Parar(int32_t p_lngMilliseconds);

// The temporary folder, ending in a separator; "" when it cannot be found.
std::string strGetTempPath();
// The short form of a file name: the name itself (this system has no
// separate short names); an Empty variant for an empty or blank name.
rt::Variant strGetShortFileName(const std::string& p_strFileName);

// True for an empty text or one of blanks only.
bool booStrVacio(std::string_view p_strString);
// The path trimmed, in upper case, ending in "\"; "\" for an empty text.
std::string strAddBS(std::string_view p_strPath);

// A number text aligned in a width: a leading sign stays in front; the rest
// is filled (on the left for Der, on the right for Izq) or cut to the width.
std::string strAlinNumeroDer(std::string_view p_strNumero, int16_t p_intLong,
                             std::string_view p_strCarRelleno = "0");
std::string strAlinNumeroIzq(std::string_view p_strNumero, int16_t p_intLong,
                             std::string_view p_strCarRelleno = "0");
// A text aligned left, centred or right in a width, filled or cut.
std::string strAlinCadenaIzq(std::string_view p_strCadena, int16_t p_longitud,
                             std::string_view p_strCarRelleno = " ");
std::string strAlinCadenaCen(std::string_view p_strCadena, int16_t p_longitud,
                             std::string_view p_strCarRelleno = " ");
std::string strAlinCadenaDer(std::string_view p_strCadena, int16_t p_longitud,
                             std::string_view p_strCarRelleno = " ");

double dblMax(double p_dblNumero1, double p_dblNumero2);
double dblMin(double p_dblNumero1, double p_dblNumero2);
// Rounded to that many decimals, a half going to the greater neighbour; a
// double in a variant, Empty when the scaling overflows.
rt::Variant dblRound(double p_dblNumero, int16_t p_intDecimales = 0);

// True when the name is not blank and names an existing file or folder.
bool booExisteFile(const std::string& p_strFile);

// The names of the entries of a section into `p_strEntradas`; answers their
// number (0, with one empty element, for a missing file or section).
int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                           std::vector<std::string>& p_strEntradas);
// The value of an entry, at most 254 characters, or the default when the
// file, section or entry is missing.
std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strDefecto);
// Writes an entry, creating file and section when missing: not 0 on
// success, 0 on failure.
int16_t INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strValor);

// Splits a text at a separator into `p_strDestino` and answers the number of
// parts; a final separator adds no empty part; 0 for a text longer than
// 32767 characters (the array is then left alone) and for an empty text.
int16_t intTrocear(std::string_view p_strLinea, std::string_view p_strSeparador,
                   std::vector<std::string>& p_strDestino);

// The Windows folder and the system folder, each without a final "\".
std::string strGetWindowsDirectory();
std::string strGetSystemDirectory();
std::string strGetComputerName();

// Empties the collection and drops the caller's reference; answers the
// number of items it held (0 when there is no collection).
int32_t lngBorrarColeccion(rt::CollectionPtr& p_col);
// Removes as many items as the collection held; answers that number.
int32_t lngClearColeccion(rt::CollectionPtr& p_col);

// A text read as ANSI whose bytes are OEM, turned into the characters they
// stand for, and back; the length is kept.
std::string strOemToAnsi(const std::string& p_strOEM);
std::string strAnsiToOem(const std::string& p_strANSI);

// Replaces occurrences of `p_strOrigen` by `p_strDestino`. A positive count
// replaces at most that many, from the left, each search starting again at
// the inserted text (replacing "a" by "ab" twice in "a" gives "abb"); a
// negative count replaces every occurrence of the original text once, each
// search going on after the inserted text.
std::string strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                               const std::string& p_strDestino, bool p_booCaseSensitive = true,
                               int16_t p_intVeces = 1);

// ---- Version stamp of the print module ------------------------------------------------

// The version of the running program (major, minor, revision), as its
// version resource gives it. Each program sets its own at start; until then
// it is 1.0.0.
struct VersionPrograma {
    int32_t major = 1;
    int32_t minor = 0;
    int32_t revision = 0;
};
void EstablecerVersionPrograma(const VersionPrograma& p_Version);
VersionPrograma versionPrograma();

// The stamp a printed declaration carries: "V" major "." minor (and "."
// revision when it is above 0), a blank, the mark "1" when the print
// parameters ask for it (`p_BooDpx` answers the parameter manager's BooDpx)
// or "2" otherwise, and "-" followed by `p_strTexto` when that text is not
// blank. Errors are passed over: the stamp built so far is answered.
std::string strVersionModulo(const std::function<bool()>& p_BooDpx, const std::string& p_strTexto);

}  // namespace FuncionesBasicas
