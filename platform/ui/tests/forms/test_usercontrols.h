#pragma once
// A user control of the layer's tests: a yes/no pair made of two check
// boxes, with by-name members and an event of its own, in the manner of the
// main program's controls.

#include <QCheckBox>

#include "ui/qt/usercontrol.h"

namespace ui::testforms {

class SiNo : public ui::qt::UserControl {
  public:
    explicit SiNo(QWidget* parent = nullptr);
    std::string Text() const;
    void SetText(const std::string& value);

  private:
    QCheckBox* si_;
    QCheckBox* no_;
    std::string idioma_ = "C";
    bool settling_ = false;
};

// A text box that takes digits only: its inner box's KeyPress drops the rest.
class Digitos : public ui::qt::UserControl {
  public:
    explicit Digitos(QWidget* parent = nullptr);
};

}  // namespace ui::testforms
