#pragma once
// F_BUSCAR_BD: the search by hand of the previous exercise's database, on
// the first run when its program was not found.

#include "rt/variant.h"
#include "ui/qt/form.h"
#include "ui_F_BUSCAR_BD.h"

namespace hq::forms {

class F_BUSCAR_BD : public ui::qt::FormOf<Ui::F_BUSCAR_BD> {
  public:
    F_BUSCAR_BD();
    // The program's title, shown in the caption.
    rt::Variant strAplicacion{std::string()};
    // In: the proposed file, whose name is required. Out: the file accepted.
    rt::Variant strBDE{std::string()};
    rt::Variant booAceptado{false};

  protected:
    void Form_Load() override;

  private:
    void Examinar();
    void Aceptar();
};

}  // namespace hq::forms
