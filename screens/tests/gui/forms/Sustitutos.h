#pragma once
// Stand-ins of the main program's own controls as the screen manager sees
// them: the filtered text box ctlTextBox and the yes/no pair chkSiNo, with
// the members the screen manager sets and reads by name. Each writes the
// members set on it, in order, into `escrituras` ("lngMaxLength=11").

#include <QCheckBox>
#include <QLineEdit>

#include <map>
#include <string>
#include <vector>

#include "rt/variant.h"
#include "ui/qt/usercontrol.h"

namespace prueba {

class ctlTextBox : public ui::qt::UserControl {
  public:
    explicit ctlTextBox(QWidget* parent = nullptr);
    std::vector<std::string> escrituras;
    int32_t lngBackColor = 0xFFFFFF;
    QLineEdit* Interior() const { return txt_; }
    rt::Variant Campo(const std::string& nombre) const;

  private:
    // A member kept as it is written.
    void Guardado(const char* nombre);
    QLineEdit* txt_;
    std::map<std::string, rt::Variant> campos_;
};

class chkSiNo : public ui::qt::UserControl {
  public:
    explicit chkSiNo(QWidget* parent = nullptr);
    std::vector<std::string> escrituras;
    QCheckBox* Si() const { return si_; }
    QCheckBox* No() const { return no_; }
    std::string Texto() const;

  private:
    QCheckBox* si_;
    QCheckBox* no_;
};

}  // namespace prueba
