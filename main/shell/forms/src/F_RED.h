#pragma once
// F_RED: the question of the installation type on the first run, local or
// network.

#include "rt/variant.h"
#include "ui/qt/form.h"
#include "ui_F_RED.h"

namespace hq::forms {

class F_RED : public ui::qt::FormOf<Ui::F_RED> {
  public:
    F_RED();
    // The user chose "Instalación en Red".
    rt::Variant booRed{false};

  protected:
    void Form_Load() override;
};

}  // namespace hq::forms
