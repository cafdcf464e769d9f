#pragma once
// Typing into the screens as the user does, for the scenario tests of the
// screen folders.

#include <string>

#include "ui/qt/form.h"
#include "ui/testing/driver.h"

namespace escenario {

// Types the text into the field in place of what it held and leaves it with
// Tab, so that its checks run.
inline void Escribir(ui::qt::Form& p_Form, const char* p_strCampo, int p_intIndice,
                     const std::string& p_strTexto) {
    auto& campo = ui::test::D().Find(p_Form, p_strCampo, p_intIndice);
    campo.Let("Text", std::string());
    // The field selects its text when it takes the focus, once the events
    // have run: it has taken it before the first key comes.
    ui::test::D().Focus(campo);
    ui::test::D().Settle();
    ui::test::D().Type(campo, p_strTexto);
    ui::test::D().Key(ui::test::Key::Tab);
}

}  // namespace escenario
