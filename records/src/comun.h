#pragma once
// Small helpers shared by the sources of the record file engine.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rt/collection.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"

namespace gfic::detail {

// The longest record the engine handles: a line of a record file holds at
// most this many characters.
inline constexpr int32_t kMaxCaracteresRegistro = 32767;

// Refuses (error 6, overflow) a record or field of `longitud` characters
// longer than a record can be, before anything of that size is built: the
// length comes from a definitions file, not from the data.
void ExigirLongitudRegistro(int64_t longitud, std::string_view que);

// An information box with the given title.
inline void Caja(std::string_view texto, std::string_view titulo) {
    rt::MsgBox(texto, rt::vbInformation, titulo);
}
// A plain box: OK button only, the library's default title.
inline void CajaSimple(std::string_view texto) {
    rt::MsgBox(texto, rt::vbOKOnly);
}

// The collection a member was handed. An unset one raises the runtime's
// "object variable not set" (91), so that the member's trap reports it and
// answers its failure instead of the caller's process going down.
inline rt::Collection& Exigir(const rt::CollectionPtr& coleccion) {
    if (!coleccion) rt::Raise(rt::err::ObjectNotSet);
    return *coleccion;
}

// The text without its TAB, LF and CR characters.
std::string QuitarControles(std::string_view s);

// The lines of a text whose lines end at CR or at CR LF; an LF anywhere
// else stays inside its line. A last line without an end is a line.
std::vector<std::string> LineasCR(std::string_view texto);

// "0" to "9".
inline bool EsDigito(char c) {
    return c >= '0' && c <= '9';
}

// A line of 100 "-".
inline std::string Guiones() {
    return std::string(100, '-');
}

// The number right-aligned in `ancho` characters by blanks (0 gives only
// blanks); a longer number is written whole.
std::string AlinearNumero(int64_t valor, int32_t ancho);

// The text as a whole number of 32 bits when it is one (digits with an
// optional sign, surrounded by blanks), else nullopt.
bool EsEntero(std::string_view texto, int64_t& valor);

}  // namespace gfic::detail
