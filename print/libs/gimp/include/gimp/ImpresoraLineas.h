#pragma once
// The record engine's line printer on the current printer of the process:
// a program installs it with gfic::EstablecerImpresora so that the engine's
// line collections print where the rest of its printing goes. Without a
// current printer each call fails with the printer's run-time error (482).

#include <string>
#include <string_view>

#include "gfic/Impresora.h"

namespace gimp {

class ImpresoraLineas : public gfic::Impresora {
  public:
    void FontName(const std::string& nombre) override;
    void FontSize(double puntos) override;
    void PrintLine(std::string_view texto) override;
    void EndDoc() override;
};

}  // namespace gimp
