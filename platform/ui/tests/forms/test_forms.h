#pragma once
// Forms of the windows layer's own tests: every standard control, and a
// small modal dialog. Their handlers are hooks the tests fill in.

#include <functional>

#include "rt/variant.h"
#include "ui/qt/form.h"
#include "ui_F_ARCHIVOS.h"
#include "ui_F_AVISO.h"
#include "ui_F_HIJA.h"
#include "ui_F_HIJA_FIJA.h"
#include "ui_F_INICIAL.h"
#include "ui_F_LISTA_HIJA.h"
#include "ui_F_MDI.h"
#include "ui_F_MODAL.h"
#include "ui_F_PRUEBA.h"
#include "ui_F_REJILLA.h"
#include "ui_F_USUARIO.h"

namespace ui::testforms {

template <class UiClass, class Window = QWidget>
class HookedForm : public ui::qt::FormOf<UiClass, Window> {
  public:
    explicit HookedForm(std::string name) : ui::qt::FormOf<UiClass, Window>(std::move(name)) {}
    using ui::qt::FormOf<UiClass, Window>::ui;
    std::function<void()> onLoad, onResize, onActivate;
    std::function<void(int& cancel, int mode)> onQueryUnload;
    std::function<void(int& cancel)> onUnload;
    std::function<void(int& keyCode, int shift)> onKeyDown;
    std::function<void(int& keyAscii)> onKeyPress;

  protected:
    void Form_Load() override {
        if (onLoad) onLoad();
    }
    void Form_Resize() override {
        if (onResize) onResize();
    }
    void Form_Activate() override {
        if (onActivate) onActivate();
    }
    void Form_QueryUnload(int& cancel, int mode) override {
        if (onQueryUnload) onQueryUnload(cancel, mode);
    }
    void Form_Unload(int& cancel) override {
        if (onUnload) onUnload(cancel);
    }
    void Form_KeyDown(int& keyCode, int shift) override {
        if (onKeyDown) onKeyDown(keyCode, shift);
    }
    void Form_KeyPress(int& keyAscii) override {
        if (onKeyPress) onKeyPress(keyAscii);
    }
};

class F_PRUEBA : public HookedForm<Ui::F_PRUEBA> {
  public:
    F_PRUEBA() : HookedForm("F_PRUEBA") { Declared().Field("strValor", strValor); }
    rt::Variant strValor;
};

class F_MODAL : public HookedForm<Ui::F_MODAL> {
  public:
    F_MODAL() : HookedForm("F_MODAL") {
        Declared().Field("booAceptar", booAceptar);
        On("cmd").Click([this](int index) {
            booAceptar = index == 0;
            Unload();
        });
    }
    rt::Variant booAceptar{false};
};

class F_REJILLA : public HookedForm<Ui::F_REJILLA> {
  public:
    F_REJILLA() : HookedForm("F_REJILLA") {}
};

class F_MDI : public HookedForm<Ui::F_MDI, QMainWindow> {
  public:
    F_MDI() : HookedForm("F_MDI") {}
};

class F_HIJA : public HookedForm<Ui::F_HIJA> {
  public:
    F_HIJA() : HookedForm("F_HIJA") {}
};

// A child window with a control box but neither minimise nor maximise button.
class F_HIJA_FIJA : public HookedForm<Ui::F_HIJA_FIJA> {
  public:
    F_HIJA_FIJA() : HookedForm("F_HIJA_FIJA") {}
};

// A list shown maximised without control box: it goes through "Salir" only.
class F_LISTA_HIJA : public HookedForm<Ui::F_LISTA_HIJA> {
  public:
    F_LISTA_HIJA() : HookedForm("F_LISTA_HIJA") {
        On("cmd").Click([this](int index) {
            if (index == 1) Unload();
        });
    }
};

class F_USUARIO : public HookedForm<Ui::F_USUARIO> {
  public:
    F_USUARIO() : HookedForm("F_USUARIO") {}
};

class F_ARCHIVOS : public HookedForm<Ui::F_ARCHIVOS> {
  public:
    F_ARCHIVOS() : HookedForm("F_ARCHIVOS") {}
};

// A fixed dialog without control box and caption, as an information window.
class F_AVISO : public HookedForm<Ui::F_AVISO> {
  public:
    F_AVISO() : HookedForm("F_AVISO") {}
};

class F_INICIAL : public HookedForm<Ui::F_INICIAL> {
  public:
    F_INICIAL() : HookedForm("F_INICIAL") {}
};

// A new form of the class, shown, with the event log started after it.
template <class F>
std::shared_ptr<F> Shown();

}  // namespace ui::testforms

#include "ui/testing/driver.h"

template <class F>
std::shared_ptr<F> ui::testforms::Shown() {
    auto f = ui::qt::New<F>();
    f->Show();
    ui::test::D().Log().Clear();
    return f;
}
