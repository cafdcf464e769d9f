// The multiple-document frame with its child windows, menus and status bar.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>

#include "rt/error.h"
#include "test_forms.h"
#include "test_support.h"
#include "ui/app.h"
#include "ui/testing/driver.h"

namespace {

using dpx::test::ErrorOf;
using ui::test::D;
using ui::testforms::F_HIJA;
using ui::testforms::F_HIJA_FIJA;
using ui::testforms::F_LISTA_HIJA;
using ui::testforms::F_MDI;
using Lines = std::vector<std::string>;

// A frame with two children.
struct Frame {
    std::shared_ptr<F_MDI> mdi = ui::testforms::Shown<F_MDI>();
    std::shared_ptr<F_HIJA> a = ui::testforms::Shown<F_HIJA>();
    std::shared_ptr<F_HIJA> b = ui::testforms::Shown<F_HIJA>();
};

TEST(Mdi, ChildWindowsLiveInTheFrame) {
    auto [mdi, a, b] = Frame();
    ASSERT_TRUE(mdi->IsMdiFrame());
    EXPECT_TRUE(a->Get("MDIChild").ToBool());
    auto* sub = qobject_cast<QMdiSubWindow*>(a->OuterWindow());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea(), mdi->MdiArea());
    EXPECT_EQ(mdi->MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(ui::Screen::ActiveForm(), b.get());
    // The size of a child is the size of its window in the frame.
    a->Move(300, 150, 4800, 3000);
    EXPECT_EQ(a->Width(), 4800);
    EXPECT_EQ(sub->width(), 320);
    EXPECT_LT(a->Get("ScaleWidth").ToLng(), 4800);
    // A child closes with its close box and leaves the frame.
    D().Close(*a);
    EXPECT_FALSE(a->Loaded());
    D().Settle();
    EXPECT_EQ(mdi->MdiArea()->subWindowList().size(), 1);
}

TEST(Mdi, ClosingTheFrameAsksEveryChildFirst) {
    auto mdi = ui::testforms::Shown<F_MDI>();
    auto a = ui::qt::New<F_HIJA>();
    a->Show();
    std::vector<int> modes;
    bool refuse = true;
    a->onQueryUnload = [&](int& cancel, int mode) {
        modes.push_back(mode);
        if (refuse) cancel = 1;
    };
    D().Log().Clear();
    D().Close(*mdi);
    EXPECT_TRUE(mdi->Loaded());
    EXPECT_TRUE(a->Loaded());
    EXPECT_EQ(D().Log().Of({"QueryUnload", "Unload"}), Lines{"F_HIJA.QueryUnload"});
    refuse = false;
    D().Log().Clear();
    D().Close(*mdi);
    EXPECT_FALSE(mdi->Loaded());
    EXPECT_FALSE(a->Loaded());
    EXPECT_EQ(D().Log().Of({"QueryUnload", "Unload"}),
              (Lines{"F_HIJA.QueryUnload", "F_MDI.QueryUnload", "F_HIJA.Unload", "F_MDI.Unload"}));
    EXPECT_EQ(modes, (std::vector<int>{ui::vbFormMDIForm, ui::vbFormMDIForm}));
}

TEST(Mdi, MenusByNameAndByClick) {
    auto mdi = ui::testforms::Shown<F_MDI>();
    std::vector<std::string> menus;
    for (const auto& c : mdi->Controls())
        if (c->TypeName() == "Menu") menus.push_back(c->DisplayName());
    EXPECT_EQ(menus, (Lines{"MnuDeclarante", "MnuDec(1)", "MnuDec(2)", "MnuDec(3)", "mnuUtil", "mnuIdioma",
                            "mnuIdCas", "mnuIdEus"}));
    EXPECT_EQ(mdi->Controls().back()->Name(), "mnuIdEus");  // menus come after the other controls
    // The caption "-" is a separator, drawn without its text.
    auto sep = mdi->Control("MnuDec", 2);
    QAction* linea = std::dynamic_pointer_cast<ui::qt::Menu>(sep)->Action();
    EXPECT_TRUE(linea->isSeparator());
    EXPECT_EQ(linea->text(), QString());
    EXPECT_EQ(sep->Caption(), "-");
    sep->SetCaption("-");
    EXPECT_TRUE(linea->isSeparator());
    EXPECT_EQ(linea->text(), QString());
    auto cas = mdi->Control("mnuIdCas");
    cas->Let("Checked", true);
    EXPECT_TRUE(cas->Get("Checked").ToBool());
    cas->SetCaption("Gaztelania_");
    EXPECT_EQ(cas->Caption(), "Gaztelania_");
    EXPECT_EQ(ErrorOf([&] { cas->Let("ToolTipText", "x"); }), rt::err::NoSuchMember);

    D().Log().Clear();
    D().Click(*mdi->Control("mnuIdEus"));
    EXPECT_EQ(D().Log().Of({"Click"}), Lines{"mnuIdEus.Click"});
    mdi->Control("mnuUtil")->SetEnabled(false);
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                D().Click(*mdi->Control("mnuIdEus"));
            } catch (const ui::ScenarioAbort&) {
            }
        },
        "disabled");
}

TEST(Mdi, StatusBarPanels) {
    auto mdi = ui::testforms::Shown<F_MDI>();
    auto stb = mdi->Control("stbMDI");
    EXPECT_EQ(stb->TypeName(), "StatusBar");
    EXPECT_EQ(stb->Get("Panels").ToLng(), 2);
    stb->Let("PanelText", "Versión 1.0", {1});
    EXPECT_EQ(stb->Get("PanelText", {1}).ToStr(), "Versión 1.0");
    auto& typed = mdi->Ctl(mdi->ui.stbMDI);
    EXPECT_EQ(typed.PanelText(1), "Versión 1.0");
    EXPECT_EQ(ErrorOf([&] { stb->Get("PanelText", {3}); }), ui::err::InvalidPropertyIndex);
}

TEST(Mdi, ChildActivation) {
    auto [mdi, a, b] = Frame();
    D().Click(*a->Control("txtNif"));
    EXPECT_EQ(ui::Screen::ActiveForm(), a.get());
    const auto lines = D().Log().Of({"Activate", "Deactivate"});
    EXPECT_EQ(lines, (Lines{"F_HIJA.Deactivate", "F_HIJA.Activate"}));
}

// A child shown maximised stays maximised: when another child was shown
// over it (the frame maximises that one and restores this one) and went,
// and when it is hidden and shown again. One the code restores stays so.
TEST(Mdi, AMaximisedChildComesBackMaximised) {
    auto mdi = ui::testforms::Shown<F_MDI>();
    auto a = ui::qt::New<F_HIJA>();
    a->Let("WindowState", 2);
    a->Show();
    auto b = ui::qt::New<F_HIJA>();
    b->Show();
    D().Settle();
    EXPECT_EQ(ui::Screen::ActiveForm(), b.get());
    b->Unload();
    D().Settle();
    EXPECT_EQ(ui::Screen::ActiveForm(), a.get());
    EXPECT_EQ(a->Get("WindowState").ToLng(), 2);
    a->Hide();
    a->Show();
    D().Settle();
    EXPECT_EQ(a->Get("WindowState").ToLng(), 2);
    a->Let("WindowState", 0);
    a->Hide();
    a->Show();
    D().Settle();
    EXPECT_EQ(a->Get("WindowState").ToLng(), 0);
}

// The title bar of a child and, while it is maximised, the frame's menu bar
// show the system menu and the buttons its control box and its minimise and
// maximise buttons allow.
TEST(Mdi, TitleButtonsFollowTheControlBox) {
    struct Caso {
        const char* nombre;
        std::function<std::shared_ptr<ui::qt::Form>()> nueva;
        Qt::WindowFlags botones;
    };
    const Qt::WindowFlags todos = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                  Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    const Caso casos[] = {
        {"control box, minimise and maximise", [] { return ui::qt::New<F_HIJA>(); }, todos},
        {"control box only", [] { return ui::qt::New<F_HIJA_FIJA>(); },
         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint},
        {"no control box", [] { return ui::qt::New<F_LISTA_HIJA>(); }, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        auto mdi = ui::testforms::Shown<F_MDI>();
        auto hija = k.nueva();
        hija->Let("WindowState", 2);
        hija->Show();
        D().Settle();
        auto* sub = qobject_cast<QMdiSubWindow*>(hija->OuterWindow());
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->isMaximized());
        EXPECT_EQ(sub->windowFlags() & todos, k.botones);
        QMenuBar* barra = qobject_cast<QMainWindow*>(mdi->Window())->menuBar();
        auto shown = [&](Qt::Corner corner) {
            QWidget* w = barra->cornerWidget(corner);
            return w != nullptr && w->isVisible();
        };
        EXPECT_EQ(shown(Qt::TopLeftCorner), k.botones.testFlag(Qt::WindowSystemMenuHint));
        EXPECT_EQ(shown(Qt::TopRightCorner), k.botones != Qt::WindowFlags());
        D().EndOfTest();
    }
}

// While a child is maximised the frame's title carries the child's caption,
// also for a child without control box and after another child went.
TEST(Mdi, TheFrameTitleNamesTheMaximisedChild) {
    auto mdi = ui::testforms::Shown<F_MDI>();
    QWidget* frame = mdi->Window();
    auto lista = ui::testforms::Shown<F_LISTA_HIJA>();
    D().Settle();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Arneliako Kontseilua - Modelo 037 - [Lista]");
    // A child shown over a maximised one is maximised too, and stays the
    // one named when the first goes.
    auto otra = ui::qt::New<F_LISTA_HIJA>();
    otra->Let("WindowState", 0);
    otra->Show();
    otra->SetCaption("Otra");
    D().Settle();
    lista->Unload();
    D().Settle();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Arneliako Kontseilua - Modelo 037 - [Otra]");
    EXPECT_EQ(mdi->Caption(), "Arneliako Kontseilua - Modelo 037");
    otra->Unload();
    D().Settle();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Arneliako Kontseilua - Modelo 037");
}

// A child without control box stays whatever the user tries on its window;
// the program's Unload closes it, and closing the frame ends it with the rest.
TEST(Mdi, AChildWithoutControlBoxLeavesOnlyThroughTheProgram) {
    auto mdi = ui::testforms::Shown<F_MDI>();
    auto lista = ui::testforms::Shown<F_LISTA_HIJA>();
    auto* sub = qobject_cast<QMdiSubWindow*>(lista->OuterWindow());
    ASSERT_NE(sub, nullptr);
    const std::vector<std::pair<const char*, std::function<void()>>> intentos = {
        {"the window's close", [&] { sub->close(); }},
        {"the frame's close of the active child", [&] { mdi->MdiArea()->closeActiveSubWindow(); }},
        {"the close of the system menu",
         [&] {
             for (QAction* a : sub->systemMenu()->actions())
                 if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4))) a->trigger();
         }},
        {"Ctrl+F4", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier); }},
        {"Ctrl+W", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier); }},
    };
    for (const auto& [como, intento] : intentos) {
        SCOPED_TRACE(como);
        D().Log().Clear();
        intento();
        D().Settle();
        EXPECT_TRUE(lista->Loaded());
        EXPECT_TRUE(sub->isVisible());
        EXPECT_EQ(D().Log().Of({"QueryUnload", "Unload"}), Lines{});
    }
    D().Click(*lista->Control("cmd", 1));
    EXPECT_FALSE(lista->Loaded());
    auto otra = ui::testforms::Shown<F_LISTA_HIJA>();
    D().Close(*mdi);
    EXPECT_FALSE(otra->Loaded());
    EXPECT_FALSE(mdi->Loaded());
}

}  // namespace
