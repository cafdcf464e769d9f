// Access keys in a frame with child windows: one press of Alt and a letter
// acts on the active window's control with that key, else on the frame's
// menu bar; Alt alone and F10 give the menu bar the keyboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "test_forms.h"
#include "ui/testing/driver.h"

namespace {

using ui::test::D;
using ui::test::Key;
using ui::testforms::F_HIJA;
using ui::testforms::F_LISTA_HIJA;
using ui::testforms::F_MDI;
using Lines = std::vector<std::string>;

// The clicks of the windows' buttons since the log was cleared (an opening
// menu hears a Click too).
Lines ButtonClicks() {
    Lines out;
    for (const std::string& l : D().Log().Of({"Click"}))
        if (l.rfind("cmd", 0) == 0) out.push_back(l);
    return out;
}

// A frame whose first menu shares its access key with the list's first button.
struct Frame {
    Frame() {
        mdi->Control("MnuDeclarante")->SetCaption("&Declarante");
        mdi->Control("mnuUtil")->SetCaption("&Utilidades");
    }
    QMenuBar* Bar() const { return qobject_cast<QMainWindow*>(mdi->Window())->menuBar(); }
    // The menu the user sees open, by its name; empty when none is.
    std::string OpenMenu() const {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup->objectName().toStdString() : std::string();
    }
    // Esc closes the open menu.
    void CloseMenus() const {
        for (int i = 0; i < 2 && QApplication::activePopupWidget(); ++i) D().Key(Key::Esc);
        EXPECT_EQ(OpenMenu(), "");
    }
    std::shared_ptr<F_MDI> mdi = ui::testforms::Shown<F_MDI>();
};

TEST(AccessKeys, OnePressActsOnTheActiveWindowFirst) {
    Frame frame;
    auto lista = ui::testforms::Shown<F_LISTA_HIJA>();
    // "&Declaraciones" of the list, not the "&Declarante" menu.
    D().AccessKey('d');
    EXPECT_EQ(ButtonClicks(), Lines{"cmd(0).Click"});
    EXPECT_EQ(frame.OpenMenu(), "");
    // A label's key gives the focus to the box after it.
    D().AccessKey('n');
    EXPECT_TRUE(lista->ui.txtNif->hasFocus());
    EXPECT_EQ(lista->ui.txtNif->text(), QString());
    // A key the list has no use for opens the menu.
    D().AccessKey('u');
    EXPECT_EQ(frame.OpenMenu(), "mnuUtil");
    frame.CloseMenus();
    D().Log().Clear();
    D().AccessKey('s');
    EXPECT_EQ(ButtonClicks(), Lines{"cmd(1).Click"});
    EXPECT_FALSE(lista->Loaded());
    // With the list gone the same key opens the menu at once.
    D().AccessKey('d');
    EXPECT_EQ(frame.OpenMenu(), "MnuDeclarante");
    frame.CloseMenus();
}

// Controls of a child that is hidden, disabled or not active take no part.
TEST(AccessKeys, OnlyTheActiveChildsUsableControlsTakePart) {
    Frame frame;
    auto lista = ui::testforms::Shown<F_LISTA_HIJA>();
    auto otra = ui::testforms::Shown<F_HIJA>();
    D().Click(*otra->Control("txtNif"));
    D().Log().Clear();
    D().AccessKey('d');
    EXPECT_EQ(frame.OpenMenu(), "MnuDeclarante");
    frame.CloseMenus();
    D().Click(*lista->Control("txtNif"));
    lista->Control("cmd", 0)->SetEnabled(false);
    D().Log().Clear();
    D().AccessKey('d');
    EXPECT_EQ(frame.OpenMenu(), "MnuDeclarante");
    frame.CloseMenus();
    lista->Control("cmd", 0)->SetEnabled(true);
    lista->Hide();
    otra->Unload();
    D().Settle();
    D().AccessKey('d');
    EXPECT_EQ(frame.OpenMenu(), "MnuDeclarante");
    frame.CloseMenus();
    EXPECT_EQ(ButtonClicks(), Lines{});
}

// Two controls of one window with the same key: each press moves the focus
// to the next of them, and none is pressed.
TEST(AccessKeys, ControlsSharingAKeyTakeTheFocusInTurn) {
    Frame frame;
    auto lista = ui::testforms::Shown<F_LISTA_HIJA>();
    lista->Control("cmd", 1)->SetCaption("&Desde");
    D().AccessKey('d');
    EXPECT_TRUE(lista->ui.cmd_0->hasFocus());
    D().AccessKey('d');
    EXPECT_TRUE(lista->ui.cmd_1->hasFocus());
    D().AccessKey('d');
    EXPECT_TRUE(lista->ui.cmd_0->hasFocus());
    EXPECT_EQ(ButtonClicks(), Lines{});
    EXPECT_EQ(frame.OpenMenu(), "");
}

// A key that neither the active window nor the frame's menus take is no
// typing: in the child's text box, and in a modal dialog over the frame,
// where the menus' keys do not reach.
TEST(AccessKeys, AKeyNothingTakesTypesNothing) {
    Frame frame;
    auto lista = ui::testforms::Shown<F_LISTA_HIJA>();
    D().Focus(*lista->Control("txtNif"));
    D().AccessKey('x');
    D().AccessKey('q');
    EXPECT_EQ(lista->ui.txtNif->text(), QString());
    EXPECT_EQ(frame.OpenMenu(), "");
    EXPECT_EQ(D().Log().Of({"KeyPress"}), Lines{});

    auto dialogo = ui::qt::New<ui::testforms::F_MODAL>();
    D().ExpectModal("F_MODAL", [&](ui::qt::Form& m) {
        D().Focus(D().Find(m, "txtValor"));
        D().AccessKey('d');  // the frame's first menu
        D().AccessKey('u');
        EXPECT_EQ(dialogo->ui.txtValor->text(), QString());
        EXPECT_EQ(frame.OpenMenu(), "");
        D().AccessKey('c');  // the dialog's own key acts
    });
    dialogo->Show(ui::vbModal);
    EXPECT_FALSE(dialogo->Loaded());
    EXPECT_FALSE(dialogo->booAceptar.ToBool());
    EXPECT_EQ(ButtonClicks(), Lines{"cmd(1).Click"});
}

// Alt alone and F10 give the keyboard to the menu bar, its first menu
// highlighted; the arrows and the menus' keys go on from there.
TEST(AccessKeys, AltAloneAndF10ReachTheMenus) {
    for (const Key tecla : {Key::Alt, Key::F10}) {
        SCOPED_TRACE(tecla == Key::Alt ? "Alt" : "F10");
        Frame frame;
        auto lista = ui::testforms::Shown<F_LISTA_HIJA>();
        QMenuBar* bar = frame.Bar();
        D().Key(tecla);
        EXPECT_TRUE(bar->hasFocus());
        ASSERT_NE(bar->activeAction(), nullptr);
        EXPECT_EQ(bar->activeAction()->menu()->objectName(), "MnuDeclarante");
        EXPECT_EQ(frame.OpenMenu(), "");
        D().Key(Key::Right);
        ASSERT_NE(bar->activeAction(), nullptr);
        EXPECT_EQ(bar->activeAction()->menu()->objectName(), "mnuUtil");
        D().Key(Key::Esc);
        D().Key(tecla);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D);
        D().Settle();
        EXPECT_EQ(frame.OpenMenu(), "MnuDeclarante");
        frame.CloseMenus();
        EXPECT_EQ(ButtonClicks(), Lines{});
        D().EndOfTest();
    }
}

}  // namespace
