#pragma once
// The program on a real installation with its real windows, driven as a
// user would: the installation dialogs, the information window, the main
// window and its menus. The declarant list of the lists library is stood
// in for by a child window that writes down its language and whether the
// managers were still there when it unloaded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Mdi.h"
#include "ProgramaPrueba.h"
#include "hq/HQ036_MAIN.h"
#include "hq/VarGlobal.h"
#include "hq/forms/Programa.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"
#include "ui_F_DECLARANTE_LISTA.h"

namespace shelltest {

class ListaDeclarantes : public ui::qt::FormOf<Ui::F_DECLARANTE_LISTA> {
  public:
    ListaDeclarantes() : FormOf("F_DECLARANTE_LISTA") {
        Declared().Field("Datos", Datos);
        Declared().Field("strIdioma", strIdioma);
    }
    rt::Variant Datos;
    rt::Variant strIdioma{std::string("C")};
    // "lista C", then "descargada con gestores" or "descargada sin gestores".
    static std::vector<std::string>& Registro() {
        static std::vector<std::string> r;
        return r;
    }

  protected:
    void Form_Load() override {
        Registro().push_back("lista " + strIdioma.ToStr());
        Ctl(ui.lblIdioma).SetCaption(strIdioma.ToStr());
    }
    void Form_Unload(int&) override {
        Registro().push_back(hq::VarGlobal::objGestorRed && hq::VarGlobal::objBDEscritura ? "descargada con gestores"
                                                                                         : "descargada sin gestores");
    }
};

inline ui::FormRegistration registroLista{
    {"F_DECLARANTE_LISTA", "hq_shell_forms_tests", [] { return ui::qt::New<ListaDeclarantes>(); }, {}}};

// A program whose windows are the real ones.
class Escenario : public ::testing::Test {
  protected:
    Escenario() {
        hq::FabricasVentanas f;
        hq::forms::AgregarVentanas(f);
        hq::Ventanas::Establecer(std::move(f));
        ListaDeclarantes::Registro().clear();
    }

    // The information window of the first activation, closed with its
    // button.
    static void EsperarEscudo() {
        ui::test::D().ExpectModal("F_ESCUDO", [](ui::qt::Form& e) { ui::test::D().Click(ui::test::D().Find(e, "cmd")); });
    }
    // Starts the program and lets its event loop run (the information
    // window shows from there); True when its main window showed.
    bool Arrancar() {
        const bool mostrada = hq::HQ036_MAIN::Main("");
        ui::test::D().Settle();
        return mostrada;
    }
    static hq::forms::Mdi& Principal() {
        auto* mdi = dynamic_cast<hq::forms::Mdi*>(hq::Mdi());
        if (!mdi) ui::test::D().Fail("no main window");
        return *mdi;
    }
    static std::vector<std::string> Cajas() {
        std::vector<std::string> cajas;
        for (const auto& b : ui::test::D().Boxes()->Boxes()) cajas.push_back("[" + b.title + "] " + b.prompt);
        return cajas;
    }

    Programa p;
};

}  // namespace shelltest
