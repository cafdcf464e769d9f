// Events in the original runtime's order, raised through Qt's real event
// delivery by the scenario driver.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "test_forms.h"
#include "test_support.h"
#include "ui/app.h"
#include "ui/testing/driver.h"
#include "win/desktop.h"

namespace {

using ui::test::D;
using ui::test::Key;
using ui::testforms::F_PRUEBA;
using Lines = std::vector<std::string>;

// Writing a value from code raises Click once per real change.
TEST(Events, ValueWrittenTwiceRaisesOneClick) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    f->Control("cboLista")->Call("AddItem", {"a"});
    f->Control("cboLista")->Call("AddItem", {"b"});
    struct Case {
        const char* control;
        int index;
        const char* member;
        rt::Variant value;
        const char* line;
    };
    const Case cases[] = {
        {"chkActivo", -1, "Value", int16_t(1), "chkActivo.Click"},
        {"opt", 2, "Value", true, "opt(2).Click"},
        {"cboLista", -1, "ListIndex", int16_t(1), "cboLista.Click"},
    };
    for (const Case& c : cases) {
        D().Log().Clear();
        auto ctl = c.index < 0 ? f->Control(c.control) : f->Control(c.control, c.index);
        ctl->Let(c.member, c.value);
        ctl->Let(c.member, c.value);
        EXPECT_EQ(D().Log().Of({"Click"}), Lines{c.line}) << c.control;
    }
    // Every change of a check box's value is a click, grey included.
    D().Log().Clear();
    f->Control("chkActivo")->Let("Value", 2);
    f->Control("chkActivo")->Let("Value", 0);
    EXPECT_EQ(D().Log().Of({"Click"}).size(), 2u);
    // Clearing an option raises nothing.
    D().Log().Clear();
    f->Control("opt", 2)->Let("Value", false);
    EXPECT_TRUE(D().Log().Of({"Click"}).empty());
}

TEST(Events, TextWrittenRaisesChangeOnlyOnARealChange) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    for (const char* name : {"txtNombre", "txtNotas", "cboTexto"}) {
        D().Log().Clear();
        auto c = f->Control(name);
        c->SetText("uno");
        c->SetText("uno");
        c->SetText("dos");
        EXPECT_EQ(D().Log().Of({"Change"}), (Lines{std::string(name) + ".Change", std::string(name) + ".Change"}))
            << name;
    }
    // Each typed key that changes the text is one Change.
    D().Log().Clear();
    D().Type(*f->Control("txt", 1), "ab");
    EXPECT_EQ(D().Log().Of({"Change"}), (Lines{"txt(1).Change", "txt(1).Change"}));
    // A multi-line box keeps CR LF.
    f->Control("txtNotas")->SetText("a\r\nb");
    EXPECT_EQ(f->Control("txtNotas")->Text(), "a\r\nb");
}

TEST(Events, LostFocusComesBeforeTheClickOfTheButton) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    D().Focus(*f->Control("txtNombre"));
    D().Log().Clear();
    D().Click(*f->Control("cmd", 0));
    EXPECT_EQ(D().Log().Of({"LostFocus", "GotFocus", "Click"}),
              (Lines{"txtNombre.LostFocus", "cmd(0).GotFocus", "cmd(0).Click"}));
    // A handler of LostFocus sees the old control's final text.
    std::string seen;
    f->On("txt", "LostFocus", [&](ui::EventArgs& e) { seen = f->Control("txt", e.index)->Text(); });
    D().Type(*f->Control("txt", 2), "xyz");
    D().Click(*f->Control("cmd", 1));
    EXPECT_EQ(seen, "xyz");
}

TEST(Events, EnterAndEscReachTheDefaultAndCancelButtons) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    struct Case {
        const char* focus;
        int index;
        Key key;
        const char* click;
    };
    const Case cases[] = {
        {"txtNombre", -1, Key::Enter, "cmdAceptar.Click"},
        {"txtNombre", -1, Key::Esc, "cmdCancelar.Click"},
        {"chkActivo", -1, Key::Enter, "cmdAceptar.Click"},
        {"cmd", 0, Key::Enter, "cmd(0).Click"},  // a button with the focus takes Enter itself
        {"cmd", 1, Key::Esc, "cmdCancelar.Click"},
    };
    for (const Case& c : cases) {
        D().Focus(c.index < 0 ? *f->Control(c.focus) : *f->Control(c.focus, c.index));
        D().Log().Clear();
        D().Key(c.key);
        EXPECT_EQ(D().Log().Of({"Click"}), Lines{c.click}) << c.focus;
        EXPECT_TRUE(D().Log().Of({"KeyPress"}).empty()) << c.focus;
    }
    // Without a default button Enter is an ordinary key.
    f->Control("cmdAceptar")->Let("Default", false);
    D().Focus(*f->Control("txtNombre"));
    D().Log().Clear();
    D().Key(Key::Enter);
    EXPECT_EQ(D().Log().Of({"KeyDown", "KeyPress", "Click"}), (Lines{"txtNombre.KeyDown", "txtNombre.KeyPress"}));
    // A disabled default button takes nothing.
    f->Control("cmdAceptar")->Let("Default", true);
    f->Control("cmdAceptar")->SetEnabled(false);
    D().Log().Clear();
    D().Key(Key::Enter);
    EXPECT_TRUE(D().Log().Of({"Click"}).empty());
}

TEST(Events, KeyPressMayChangeOrDropTheKey) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    f->On(f->ui.txtNombre).KeyPress([](int& k) {
        if (k == 'x') k = 0;                             // dropped
        if (k >= 'a' && k <= 'z') k = k - 'a' + 'A';  // upper case
    });
    D().Type(*f->Control("txtNombre"), "axbñ");
    EXPECT_EQ(f->Control("txtNombre")->Text(), "ABñ");
    // KeyAscii is the character's Windows-1252 code.
    std::vector<int> codes;
    f->On("txt", "KeyPress", [&](ui::EventArgs& e) { codes.push_back(e.values[0].ToInt()); });
    D().Type(*f->Control("txt", 0), "ñ€a");
    EXPECT_EQ(codes, (std::vector<int>{241, 128, 97}));
}

TEST(Events, AFormThatPreviewsKeysSeesThemFirst) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    f->SetKeyPreview(true);
    int formSaw = 0;
    f->onKeyPress = [&](int& k) {
        ++formSaw;
        if (k == '-') k = 0;  // the form drops it: the control never sees it
    };
    D().Type(*f->Control("txt", 0), "1-2");
    EXPECT_EQ(formSaw, 3);
    EXPECT_EQ(f->Control("txt", 0)->Text(), "12");
    EXPECT_EQ(D().Log().Of({"KeyDown", "KeyPress"}),
              (Lines{"F_PRUEBA.KeyDown", "txt(0).KeyDown", "F_PRUEBA.KeyPress", "txt(0).KeyPress",
                     "F_PRUEBA.KeyDown", "txt(0).KeyDown", "F_PRUEBA.KeyPress", "F_PRUEBA.KeyDown",
                     "txt(0).KeyDown", "F_PRUEBA.KeyPress", "txt(0).KeyPress"}));
}

// The data-entry screens turn Enter into Tab: the form drops the key and
// sends a Tab with keybd_event, which moves the focus once the key is done.
TEST(Events, EnterAsTabMovesTheFocusToTheNextControl) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    f->Control("cmdAceptar")->Let("Default", false);
    f->SetKeyPreview(true);
    f->onKeyPress = [](int& k) {
        if (k == 13) {
            win::keybd_event(win::VK_TAB, 0, 0, 0);
            k = 0;
        }
    };
    D().Type(*f->Control("txt", 0), "7");
    D().Log().Clear();
    D().Key(Key::Enter);
    EXPECT_EQ(D().Log().Of({"LostFocus", "GotFocus"}), (Lines{"txt(0).LostFocus", "txt(1).GotFocus"}));
    EXPECT_EQ(f->Control("txt", 0)->Text(), "7");
}

TEST(Events, TabFollowsTabIndex) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    f->Control("txt", 2)->Let("TabIndex", 0);
    D().Focus(*f->Control("txt", 1));
    D().Log().Clear();
    D().Key(Key::Tab);
    EXPECT_EQ(D().Log().Of({"GotFocus"}), Lines{"txtNotas.GotFocus"});
    D().Key(Key::BackTab);
    D().Key(Key::BackTab);
    EXPECT_EQ(D().Log().Of({"GotFocus"}), (Lines{"txtNotas.GotFocus", "txt(1).GotFocus", "txt(0).GotFocus"}));
}

// A label's access key takes the focus to the control after it in the tab
// order.
TEST(Events, TheAccessKeyOfALabelFocusesTheNextControl) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    D().Focus(*f->Control("txt", 2));
    D().Log().Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    D().Settle();
    EXPECT_EQ(D().Log().Of({"GotFocus"}), Lines{"txtNombre.GotFocus"});
    EXPECT_EQ(f->Control("txtNombre")->Text(), "");
}

// Alt and a letter no access key takes is a chord, not a character: no
// control takes it as typing, neither the control's nor the previewing
// form's KeyPress hears it; KeyDown does, with the Alt bit. The third level
// of a keyboard (AltGr, as the group switch or as Ctrl and Alt) still types.
TEST(Events, AltAndALetterTypeNothingButAltGrTypes) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    for (const char* item : {"uno", "xilofono", "quince"}) {
        f->Control("cboLista")->Call("AddItem", {item});
        f->Control("lstLista")->Call("AddItem", {item});
    }
    f->Control("cboLista")->Let("ListIndex", 0);
    f->Control("lstLista")->Let("ListIndex", 0);
    f->Control("txtNotas")->SetText("a");
    f->SetKeyPreview(true);
    int formPresses = 0;
    f->onKeyPress = [&](int&) { ++formPresses; };
    // The letters' KeyDown, by key code and shift state (Alt itself has its own).
    std::vector<std::pair<int, int>> downs;
    f->onKeyDown = [&](int& code, int shift) {
        if (code != 0x12) downs.emplace_back(code, shift);
    };
    for (const char* name : {"txtNombre", "txtNotas", "cboTexto", "cboLista", "lstLista"}) {
        SCOPED_TRACE(name);
        auto c = f->Control(name);
        D().Focus(*c);
        const std::string text = c->Text();
        D().Log().Clear();
        formPresses = 0;
        downs.clear();
        D().AccessKey('x');
        D().AccessKey('q');
        EXPECT_EQ(c->Text(), text);
        EXPECT_EQ(D().Log().Of({"KeyPress", "Change", "Click"}), Lines{});
        EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{'X', ui::test::kAlt}, {'Q', ui::test::kAlt}}));
        EXPECT_EQ(D().Log().Of({"KeyDown"}).back(), std::string(name) + ".KeyDown");
        EXPECT_EQ(formPresses, 0);
    }
    // Plain letters still search a list box by its entries' first letters.
    D().Type(*f->Control("lstLista"), "q");
    EXPECT_EQ(f->Control("lstLista")->Text(), "quince");
    // Alt and Enter put no new line into a multi-line box either.
    D().Focus(*f->Control("txtNotas"));
    D().Key(Key::Enter, ui::test::kAlt);
    EXPECT_EQ(f->Control("txtNotas")->Text(), "a");

    struct AltGr {
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
        int ascii;
    };
    const AltGr altGr[] = {
        {Qt::Key_At, "@", Qt::GroupSwitchModifier, 64},
        {static_cast<Qt::Key>(0x20AC), "€", Qt::GroupSwitchModifier, 128},
        {Qt::Key_E, "€", Qt::AltModifier | Qt::ControlModifier, 128},
        {Qt::Key_2, "@", Qt::AltModifier | Qt::ControlModifier, 64},
    };
    std::vector<int> codes;
    f->On(f->ui.txtNombre).KeyPress([&](int& k) { codes.push_back(k); });
    D().Focus(*f->Control("txtNombre"));
    for (const AltGr& k : altGr) {
        QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), k.key, QString::fromUtf8(k.text), k.modifiers);
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), k.key, QString::fromUtf8(k.text), k.modifiers);
        D().Settle();
    }
    EXPECT_EQ(f->Control("txtNombre")->Text(), "@€€@");
    EXPECT_EQ(codes, (std::vector<int>{64, 128, 128, 64}));

    // An access key still acts from the text box, and types nothing.
    D().Log().Clear();
    D().AccessKey('c');
    EXPECT_EQ(D().Log().Of({"Click"}), Lines{"cmdCancelar.Click"});
    EXPECT_EQ(f->Control("txtNombre")->Text(), "@€€@");
}

TEST(Events, LabelsClickAndDisabledOrHiddenControlsCannotBeUsed) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    D().Click(*f->Control("lblTitulo"));
    EXPECT_EQ(D().Log().Of({"Click"}), Lines{"lblTitulo.Click"});
    f->Control("cmd", 0)->SetEnabled(false);
    f->Control("cmd", 1)->SetVisible(false);
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                D().Click(*f->Control("cmd", 0));
            } catch (const ui::ScenarioAbort&) {
            }
        },
        "disabled");
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                D().Click(*f->Control("cmd", 1));
            } catch (const ui::ScenarioAbort&) {
            }
        },
        "hidden");
    // A control inside a disabled frame is disabled too.
    f->Control("fraOpciones")->SetEnabled(false);
    EXPECT_TRUE(f->Control("opt", 0)->Enabled());
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                D().Click(*f->Control("opt", 0));
            } catch (const ui::ScenarioAbort&) {
            }
        },
        "disabled");
}

TEST(Events, ChoosingInListsRaisesClick) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    for (const char* item : {"uno", "dos", "tres"}) {
        f->Control("cboLista")->Call("AddItem", {item});
        f->Control("lstLista")->Call("AddItem", {item});
    }
    D().Select(*f->Control("cboLista"), "dos");
    D().Select(*f->Control("lstLista"), 2);
    EXPECT_EQ(D().Log().Of({"Click"}), (Lines{"cboLista.Click", "lstLista.Click"}));
    EXPECT_EQ(f->Control("cboLista")->Get("ListIndex").ToLng(), 1);
    EXPECT_EQ(f->Control("lstLista")->Text(), "tres");
    D().Log().Clear();
    D().DoubleClick(*f->Control("lstLista"), 0);
    EXPECT_EQ(D().Log().Of({"DblClick"}), Lines{"lstLista.DblClick"});
}

TEST(Events, AnErrorInAHandlerShowsItsBoxAndGoesNoFurther) {
    auto f = ui::testforms::Shown<F_PRUEBA>();
    bool after = false;
    f->On("cmd", "Click", [&](ui::EventArgs&) {
        f->Control("txtNoExiste");
        after = true;
    });
    D().Click(*f->Control("cmd", 0));
    EXPECT_FALSE(after);
    ASSERT_EQ(D().Boxes()->Count(), 1u);
    EXPECT_NE(D().Boxes()->Last().prompt.find("'730'"), std::string::npos);
    EXPECT_EQ(D().Boxes()->Last().Icon(), rt::vbCritical);
}

}  // namespace
