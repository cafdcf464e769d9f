// The title bar of a top-level window: the buttons its border style, control
// box and minimise and maximise buttons allow, as the layer asks for them.
#include <gtest/gtest.h>

#include <string>

#include "test_forms.h"

namespace {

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
            SCOPED_TRACE("BorderStyle " + std::to_string(style) + " ControlBox " + std::to_string(look.controlBox) +
                         " MinButton " + std::to_string(look.minButton) + " MaxButton " +
                         std::to_string(look.maxButton));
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

}  // namespace
