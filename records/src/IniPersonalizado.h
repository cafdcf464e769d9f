#pragma once
// Reading and writing the keys of a custom format file.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gfic::detail {

// A custom format file read once, whole, so that a load costs one reading of
// the file whatever the counts in it say. Keys are found as the profile
// functions find them: section and key names without regard to case, the
// first section of a name counts, within it the first line of the key (a
// line without "=" has no value), comments (";") skipped, values trimmed and
// rid of one pair of quotes. A file that is missing or cannot be read reads
// as empty.
class FicheroIni {
  public:
    explicit FicheroIni(const std::string& fichero);

    // The key's value as WMZ_FINI.strLeerValorIni answers it: at most 255
    // characters, trimmed; the default (trimmed) when the key is missing.
    std::string Leer(std::string_view seccion, std::string_view clave, std::string_view defecto) const;
    // The number of sections of the file.
    size_t Secciones() const { return secciones_.size(); }

  private:
    struct Clave {
        bool tieneValor = false;
        std::string valor;
    };
    using Seccion = std::unordered_map<std::string, Clave>;  // by upper-cased key name
    std::vector<Seccion> secciones_;
    std::unordered_map<std::string, size_t> indice_;  // upper-cased section name -> first section
};

// Writes the key; a write that the INI service refuses raises a run-time
// error, so that the caller reports it as the failure it is.
void EscribirIni(const std::string& fichero, const std::string& seccion, const std::string& clave,
                 const std::string& valor);
// A value read as a whole number; an empty or non-numeric value raises the
// type-mismatch error.
int32_t EnteroIni(const std::string& valor);
// A count read from the file: a whole number that cannot exceed the sections
// the file holds (every item it counts has a section of its own), so that a
// count is never trusted beyond what the file can give.
int32_t CuentaIni(const std::string& valor, const FicheroIni& fichero, const std::string& clave);

}  // namespace gfic::detail
