#pragma once
// A form class of this folder made from its layout file: the window and
// its widgets come from the Ui class that uic generated, the behaviour from
// the base.
//
//     class F_OBS : public hq::ConDiseno<hq::PantallaEntrada, Ui::F_OBS> { ... };

#include <QWidget>

#include "ui/qt/form.h"

namespace hq {

template <class Base, class UiClass>
class ConDiseno : public Base {
  protected:
    using Base::Base;
    QWidget* CreateWindow() override {
        auto* window = new ui::qt::FormWindow<QWidget>(*this);
        ui.setupUi(window);
        return window;
    }
    UiClass ui;
};

}  // namespace hq
