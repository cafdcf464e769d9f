#pragma once
// HQ03604 assembled as its main() assembles it (hq::MontarPrograma) on a
// fresh installation whose first run is done. Message boxes go to the
// test's recorder once the assembly's own presenter was kept for a look.

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ProgramaPrueba.h"
#include "hq/HQ036_MAIN.h"
#include "hq/Mdi.h"
#include "hq/Montaje.h"
#include "rt/msgbox.h"
#include "test_support.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace programatest {

class ProgramaMontado : public ::testing::Test {
  protected:
    ProgramaMontado() {
        hq::MontarPrograma();
        presentador_ = rt::GetMessagePresenter();
        rt::SetMessagePresenter(dpx::test::Boxes());
        p_.EscribirInstalacion("PrimeraVez", "N");
    }
    ~ProgramaMontado() override { hq::DesmontarPrograma(); }

    // Starts the program up to its main window, the information window
    // answered; the main window.
    static ui::qt::Form& Arrancar() {
        ui::test::D().ExpectModal("F_ESCUDO",
                                  [](ui::qt::Form& e) { ui::test::D().Click(ui::test::D().Find(e, "cmd")); });
        if (!hq::HQ036_MAIN::Main("")) ui::test::D().Fail("the program did not start");
        ui::test::D().Settle();
        auto* mdi = dynamic_cast<ui::qt::Form*>(hq::Mdi());
        if (!mdi) ui::test::D().Fail("no main window");
        return *mdi;
    }
    // A registered form set up as for its screenshot and shown without
    // waiting (a child window in the active main window).
    ui::FormRef Mostrar(const ui::FormEntry& entrada) {
        ui::FormRef ref = entrada.factory();
        if (entrada.prepare) entrada.prepare(*ref, ui::ShotContext{"C", p_.programa.string()});
        if (ref->Get("MDIChild").ToBool())
            if (auto* mdi = dynamic_cast<ui::qt::Form*>(hq::Mdi())) QApplication::setActiveWindow(mdi->Window());
        ref->Show(ui::vbModeless);
        ui::test::D().Settle();
        return ref;
    }
    ui::FormRef Mostrar(const std::string& nombre) {
        for (const ui::FormEntry& e : ui::RegisteredForms())
            if (e.name == nombre) return Mostrar(e);
        ui::test::D().Fail(nombre + " is not registered");
    }

    std::shared_ptr<rt::MessagePresenter> presentador_;
    shelltest::Programa p_;
};

}  // namespace programatest
