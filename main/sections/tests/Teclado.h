#pragma once
// Typing into the screens as the user does, for the scenario tests of this
// folder.

#include <string>

#include "ui/qt/form.h"
#include "ui/testing/driver.h"

namespace escenario {

// Types the text into the field in place of what it held and leaves it with
// Tab, so that the checks of leaving it run.
inline void Teclear(ui::qt::Form& f, const char* campo, int indice, const std::string& texto) {
    auto& c = ui::test::D().Find(f, campo, indice);
    c.Let("Text", std::string());
    // The field selects its text when it takes the focus, once the events
    // have run: it has taken it before the first key comes.
    ui::test::D().Focus(c);
    ui::test::D().Settle();
    ui::test::D().Type(c, texto);
    ui::test::D().Key(ui::test::Key::Tab);
}

}  // namespace escenario
