#pragma once
// F_RUTA_BD: the shared folder of a network installation, typed or chosen
// with "Examinar" (F_SELECDIRECT); "&Aceptar" creates it.

#include "rt/variant.h"
#include "ui/qt/form.h"
#include "ui_F_RUTA_BD.h"

namespace hq::forms {

class F_RUTA_BD : public ui::qt::FormOf<Ui::F_RUTA_BD> {
  public:
    F_RUTA_BD();
    rt::Variant booAceptado{false};
    // The folder accepted, without a closing separator.
    rt::Variant strRuta{std::string()};

  protected:
    void Form_Load() override;

  private:
    void Examinar();
    void Aceptar();
};

}  // namespace hq::forms
