// The title bar of a top-level window: the buttons its border style, control
// box and minimise and maximise buttons allow, as the layer asks for them
// and as a real window manager (openbox) then draws them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "rt/msgbox.h"
#include "test_forms.h"
#include "test_support.h"
#include "ui/qt/application.h"
#include "ui/testing/driver.h"
#include "ui/testing/xsession.h"

namespace {

using namespace std::chrono_literals;

struct Look {
    int borderStyle;
    bool controlBox, minButton, maxButton;
};

// A small dialog with the border style, control box and buttons given, and
// the caption given.
class Bordered : public ui::testforms::F_MODAL {
  public:
    Bordered(Look look, std::string caption) : look_(look), caption_(std::move(caption)) {}

  protected:
    QWidget* CreateWindow() override {
        QWidget* w = F_MODAL::CreateWindow();
        w->setProperty("BorderStyle", look_.borderStyle);
        w->setProperty("ControlBox", look_.controlBox);
        w->setProperty("MinButton", look_.minButton);
        w->setProperty("MaxButton", look_.maxButton);
        w->setWindowTitle(QString::fromStdString(caption_));
        return w;
    }

  private:
    Look look_;
    std::string caption_;
};

constexpr Qt::WindowFlags kButtons = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                     Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

// Over every border style, with and without control box, minimise and
// maximise button: a fixed single or sizable window has the buttons the form
// asks for, a fixed dialog and the tool windows never a minimise or maximise
// button, no control box means no button and no system menu, and no border
// means no title bar. Each window with a title bar asks for exactly these
// (the window manager reads its hints from them only when they are given
// explicitly).
TEST(TitleBar, EachBorderStyleShowsTheButtonsItsPropertiesAllow) {
    for (int style = 0; style <= 5; ++style)
        for (int bits = 0; bits < 8; ++bits) {
            const Look look{style, (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
            SCOPED_TRACE("BorderStyle " + std::to_string(style) + " ControlBox " +
                         std::to_string(look.controlBox) + " MinButton " + std::to_string(look.minButton) +
                         " MaxButton " + std::to_string(look.maxButton));
            Qt::WindowFlags expected;
            if (style != 0 && look.controlBox) {
                expected = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
                if (style <= 2 && look.minButton) expected |= Qt::WindowMinimizeButtonHint;
                if (style <= 2 && look.maxButton) expected |= Qt::WindowMaximizeButtonHint;
            }
            auto f = ui::qt::New<Bordered>(look, "Ventana");
            f->Show();
            const Qt::WindowFlags flags = f->Window()->windowFlags();
            EXPECT_EQ(flags & kButtons, expected);
            if (style == 0) {
                EXPECT_TRUE(flags & Qt::FramelessWindowHint);
            } else {
                EXPECT_FALSE(flags & Qt::FramelessWindowHint);
                EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
                EXPECT_TRUE(flags & Qt::WindowTitleHint);
            }
            f->Unload();
        }
}

// ---- Under a window manager ---------------------------------------------------------------

struct Shown {
    const char* title;
    Look look;
    // What the window manager lets the user do from the title bar.
    bool minimise, maximise;
};
// Openbox maximises no window of a fixed size, whatever its buttons, and
// leaves the minimise and maximise buttons off a window only together: a
// window with one of them keeps both.
const Shown kShown[] = {
    {"Sizable", {2, true, true, true}, true, true},
    {"Fixed single without buttons", {1, true, false, false}, false, false},
    {"Fixed single with buttons", {1, true, true, true}, true, false},
    {"Fixed dialog", {3, true, true, true}, false, false},
    {"Fixed dialog without control box", {3, false, false, false}, false, false},
    {"Tool window", {5, true, true, true}, false, false},
};
// Shown modal over those, a pick list (sizable, no minimise button), and
// the box over it.
const Shown kPickList = {"Pick list", {2, true, false, true}, true, true};
constexpr const char* kBoxTitle = "Question box";

// The helper of the next test: with DPX_TITLE_BAR_HELPER set, shows the
// windows of kShown, the pick list and the box on the X display and waits
// to be ended.
TEST(TitleBar, Helper) {
    if (!std::getenv("DPX_TITLE_BAR_HELPER")) GTEST_SKIP() << "only as the helper of WhatOpenboxDraws";
    std::vector<std::shared_ptr<Bordered>> forms;
    for (const Shown& s : kShown) {
        forms.push_back(ui::qt::New<Bordered>(s.look, s.title));
        forms.back()->Show();
    }
    auto pick = ui::qt::New<Bordered>(kPickList.look, kPickList.title);
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(60000, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        ui::qt::MessageBoxPresenter().Show({"¿Seguir?", rt::vbYesNo | rt::vbQuestion, kBoxTitle});
        pick->Unload();
    });
    ui::SetModalRunner(nullptr);  // a real modal wait
    pick->Show(ui::vbModal);
}

bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// What openbox draws follows what it allows: a window it may not minimise
// has no minimise button, one it may not maximise no maximise button. It
// draws both whatever a window's Motif hints say, so the layer has it leave
// them off a window that has neither; and a modal window comes above the
// program's others, those included.
TEST(TitleBar, WhatOpenboxDraws) {
    if (system("command -v Xvfb >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no Xvfb or no openbox";
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::string error;
    const auto server = xsession::Server::Start(error);
    ASSERT_TRUE(server) << error;
    const auto wm = xsession::StartWindowManager(server->display(), error);
    ASSERT_TRUE(wm) << error;
    xsession::Driver x(server->display());
    ASSERT_TRUE(x.connected());
    // The helper's output, of this run alone.
    const dpx::test::TempDir folder;
    const std::string output = folder.file("helper.txt");
    xsession::Process::Options options;
    options.env = {{"DPX_TITLE_BAR_HELPER", "1"}, {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server->display()}};
    options.output = output;
    xsession::Process helper({self, "--gtest_filter=TitleBar.Helper"}, options);
    ASSERT_TRUE(helper.started());

    // The window and what the window manager allows on it, once it has taken
    // it in.
    auto taken = [&](const std::string& title, std::vector<std::string>& allowed) {
        const xsession::Window w = x.WaitFor([&](const std::string& t) { return t == title; }, 60s);
        xsession::PollUntil([&] { return w && !(allowed = x.Atoms(w, "_NET_WM_ALLOWED_ACTIONS")).empty(); },
                            60s);
        return w;
    };
    std::vector<xsession::Window> under;
    for (const Shown& s : kShown) {
        SCOPED_TRACE(s.title);
        std::vector<std::string> allowed;
        under.push_back(taken(s.title, allowed));
        ASSERT_FALSE(allowed.empty()) << "no window; the helper is " << (helper.Running() ? "" : "not ")
                                      << "running; the windows: " << ::testing::PrintToString(x.Titles())
                                      << "; the helper said: " << dpx::test::ReadBytes(output);
        EXPECT_EQ(Has(allowed, "_NET_WM_ACTION_MINIMIZE"), s.minimise);
        EXPECT_EQ(Has(allowed, "_NET_WM_ACTION_MAXIMIZE_HORZ"), s.maximise);
        EXPECT_TRUE(Has(allowed, "_NET_WM_ACTION_MOVE"));
    }
    std::vector<std::string> allowed;
    const xsession::Window pick = taken(kPickList.title, allowed);
    ASSERT_FALSE(allowed.empty()) << dpx::test::ReadBytes(output);
    EXPECT_TRUE(Has(allowed, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    const xsession::Window box = taken(kBoxTitle, allowed);
    ASSERT_FALSE(allowed.empty()) << dpx::test::ReadBytes(output);
    EXPECT_FALSE(Has(allowed, "_NET_WM_ACTION_MINIMIZE"));
    EXPECT_FALSE(Has(allowed, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_TRUE(Has(allowed, "_NET_WM_ACTION_CLOSE"));

    // The box on top with the focus, the pick list under it, above the rest.
    EXPECT_TRUE(x.WaitFocus(box, 60s));
    const std::vector<xsession::Window> stacking = x.Stacking();
    auto level = [&](xsession::Window w) {
        return std::find(stacking.begin(), stacking.end(), w) - stacking.begin();
    };
    EXPECT_EQ(level(box), static_cast<long>(stacking.size()) - 1);
    for (xsession::Window w : under) EXPECT_LT(level(w), level(pick)) << x.Title(w);
}

}  // namespace
