#pragma once
// F_SELECDIRECT: the folder picker of F_RUTA_BD: a drive list and a folder
// list, in Spanish ("C") or Basque (any other code).

#include "rt/variant.h"
#include "ui/qt/form.h"
#include "ui_F_SELECDIRECT.h"

namespace hq::forms {

class F_SELECDIRECT : public ui::qt::FormOf<Ui::F_SELECDIRECT> {
  public:
    F_SELECDIRECT();
    rt::Variant strIdioma{std::string("C")};
    // The folder chosen.
    rt::Variant strPath{std::string()};
    // The folder the lists start from (the root when empty).
    rt::Variant strArchivoDefecto{std::string()};
    rt::Variant booAceptado{false};

  protected:
    void Form_Load() override;

  private:
    void PonerUnidad();
};

}  // namespace hq::forms
