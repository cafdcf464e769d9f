#pragma once
// chkSiNo: the yes/no box of the paper form (control kind "CUSTOM_SINO" of
// the screen definitions): two check boxes "chk", yes (0) and no (1), of
// which at most one is ticked; a ticked box greys the other, so an answer is
// changed by first unticking it. Its value is "S", "N" or "_" (unanswered).
//
// Its members by name: Text (read; written trimmed and in any case: "S",
// "N", anything else clears both), Enabled, strIdioma ("E" Basque "Bai" and
// "Ez", anything else Spanish "Sí" and "No"), strToolTipText. Its event
// Cambio comes every time the pair is re-evaluated: on each click of either
// box, also a tick the control changes itself, and on every write of Text,
// even of the answer it already holds; writing Enabled raises none. It never
// shows a message: an error inside a member is ignored.
//
// In a layout file:  <widget class="hq::chkSiNo" name="ctlSino_0"> with the
// custom widget header "hq/chkSiNo.h".

#include <string>

#include "ui/qt/usercontrol.h"

class QCheckBox;

namespace ui::qt {
class CheckBox;
}

namespace hq {

class chkSiNo : public ui::qt::UserControl {
  public:
    explicit chkSiNo(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  private:
    ui::qt::CheckBox& Casilla(int indice);
    // Re-evaluates the pair; raises Cambio when asked.
    void ActualizarCasillas(bool p_booEvento);
    void PonerTextos();
    std::string strTexto();
    void Escribir(const std::string& p_strValor);

    QCheckBox* chk_[2];
    std::string idioma_ = "C";
    bool enabled_ = true;
};

}  // namespace hq
