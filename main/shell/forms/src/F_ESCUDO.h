#pragma once
// F_ESCUDO: the information window the main window shows once, on its first
// activation: the administration's crest and artwork, the program's title
// and purpose in Basque (left) and in Spanish (right), and the button
// "Onartu/Aceptar" that closes it.

#include "rt/variant.h"
#include "ui/qt/form.h"
#include "ui_F_ESCUDO.h"

namespace hq::forms {

class F_ESCUDO : public ui::qt::FormOf<Ui::F_ESCUDO> {
  public:
    F_ESCUDO();

    // The texts of the two panels, copied into their labels when the window
    // loads.
    rt::Variant strTituloEus{std::string("Ereduaren Descripzioa - XXX")};
    rt::Variant strMsgEus1{std::string("Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.")};
    rt::Variant strMsgEus2{std::string("Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.")};
    rt::Variant strTituloCas{std::string("Descripción Modelo - XXX")};
    rt::Variant strMsgCas1{std::string(
        "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su declaración de .... - "
        "Modelo ....")};
    rt::Variant strMsgCas2{std::string(
        "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo caso, prevalecerá "
        "esta.")};

    // The texts the main window gives: the program's title and purpose.
    void TextosDelPrograma();

  protected:
    void Form_Load() override;
};

}  // namespace hq::forms
