#pragma once
// Print data files as the main program writes them: records built with the
// record formats of the print data file, and the declarations the print
// module's tests and benchmarks print (a full 036, a bare one, a 037).

#include <map>
#include <string>
#include <vector>

#include "gfic/clsProcesadorFicheros.h"

namespace qjmdatos {

// Field values by field name.
using Campos = std::map<std::string, std::string>;

// Records of the print data file, built by the record file engine with the
// formats of an installation's "F_ENT.TXT"; every field not named is empty
// (the type field holds the format's name).
class Registros {
  public:
    explicit Registros(const std::string& p_strFormatos);
    std::string Linea(const std::string& p_strFormato, const Campos& p_Campos = {});
    // A box record: type, box number and value parts.
    std::string Partida(const std::string& p_strFormato, int p_intPartida,
                        std::vector<std::string> p_Valores);

  private:
    gfic::clsProcesadorFicheros formatos_;
};

// The declarations of the tests and of the benchmarks, as record lines.
// A form 036 of a company with everything: names with "ñ", "É" and "ü",
// seven partners, four participants, five activities, an entity, three
// observation lines, two countries of the intra-community operations, a
// bank account and its social address.
std::vector<std::string> Completa036(Registros& r, const std::string& p_strReferencia = "COMPLETA");
// A form 036 with the least it needs.
std::vector<std::string> Simple036(Registros& r, const std::string& p_strReferencia = "SIMPLE");
// A form 037 of a natural person.
std::vector<std::string> Una037(Registros& r, const std::string& p_strReferencia = "UNA037");

}  // namespace qjmdatos
