#pragma once
// ctlTextBox: the filtered text box of every text field of the data-entry
// screens (control kind "CUSTOM_TEXTBOX" of the screen definitions). One
// text box "txt" without border inside a container; the field format decides
// which keys are accepted (hq/ReglasCampo.h), a pasted text is taken as if
// its characters had been typed one after another, a number is held to its
// digits and decimals when the field is left, and the field shows white on
// blue while it has the focus.
//
// Its members by name, as the screen manager sets them: lngMaxLength,
// strFormato, booSigno, booMayusculas, lngDecimales, lngNumeroMaximoDigitos,
// strToolTipText, intAlineacion, booCualquierCaracter, booAlfabeticos,
// booDigitos, booEspacios, strOtrosCaracteres, strProhibidos; Text (trimmed
// both ways), Enabled (also makes the box white), lngBackColor; and
// booTabStop, strCaracteresAceptados, strCodigo, lngCodigo, the method
// Enfocar. Its event Change comes with every change of the text. It never
// shows a message: an error inside a member is ignored.
//
// In a layout file:  <widget class="hq::ctlTextBox" name="txt_0"> with the
// custom widget header "hq/ctlTextBox.h".

#include <QString>

#include <string>

#include "hq/ReglasCampo.h"
#include "ui/qt/usercontrol.h"

class QLineEdit;
class QResizeEvent;

namespace ui::qt {
class TextBox;
}

namespace hq {

class ctlTextBox : public ui::qt::UserControl {
  public:
    explicit ctlTextBox(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    ui::qt::TextBox& Caja();
    void Tecla(ui::EventArgs& e);
    void Editado();
    void Entrar();
    void Salir();
    void Declarar();

    QLineEdit* txt_;
    ReglasCampo::Ajustes ajustes_;
    std::string strCodigo_;
    // The inner text as it was before the edit under way.
    QString anterior_;
};

}  // namespace hq
