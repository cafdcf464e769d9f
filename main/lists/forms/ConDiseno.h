#pragma once
// A window class built on a base of the main program's screens (the person
// frame, the annex-record frame, the section frame) with the window of its
// layout file: the layout's widgets in `ui`, the base's constructors as its
// own.
//
//     template <class UiClass>
//     class MarcoPersonaDe : public ConDiseno<MarcoPersona, UiClass> {
//       protected:
//         using ConDiseno<MarcoPersona, UiClass>::ConDiseno;
//     };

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
