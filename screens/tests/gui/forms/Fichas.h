#pragma once
// The fixture windows of the screen manager's tests.

#include <functional>

#include "Sustitutos.h"
#include "ui/qt/form.h"
#include "ui_F_DECLARACIONES.h"
#include "ui_F_FICHA.h"

namespace prueba {

class F_FICHA : public ui::qt::FormOf<Ui::F_FICHA> {
  public:
    F_FICHA() : FormOf("F_FICHA") {}
    using FormOf::ui;
};

class F_DECLARACIONES : public ui::qt::FormOf<Ui::F_DECLARACIONES> {
  public:
    F_DECLARACIONES() : FormOf("F_DECLARACIONES") {}
    using FormOf::ui;
};

}  // namespace prueba
