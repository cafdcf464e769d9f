// The life of forms: loading, showing, the close box, modal forms and their
// scripts, and the safety rules (a form is never destroyed while one of its
// handlers runs; a modal wait never leaves a dangling form).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>

#include "test_forms.h"
#include "test_support.h"
#include "ui/app.h"
#include "ui/qt/application.h"
#include "ui/testing/driver.h"

namespace {

using dpx::test::ErrorOf;
using ui::test::D;
using ui::testforms::F_MODAL;
using ui::testforms::F_PRUEBA;
using Lines = std::vector<std::string>;

// A form that counts its destruction.
class Counted : public F_MODAL {
  public:
    explicit Counted(int* destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++*destroyed_; }

  private:
    int* destroyed_;
};

TEST(Forms, LoadShowAndUnloadInOrder) {
    auto f = ui::qt::New<F_PRUEBA>();
    f->Show();
    EXPECT_EQ(D().Log().Of({"Load", "Resize", "Activate"}),
              (Lines{"F_PRUEBA.Load", "F_PRUEBA.Resize", "F_PRUEBA.Activate"}));
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(ui::Forms().size(), 1u);
    // The first control of the tab order has the focus.
    EXPECT_TRUE(f->ui.txtNombre->hasFocus());
    auto txt = f->Control("txtNombre");
    D().Log().Clear();
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(D().Log().Lines(), (Lines{"F_PRUEBA.QueryUnload", "F_PRUEBA.Unload"}));
    EXPECT_FALSE(f->Loaded());
    EXPECT_TRUE(ui::Forms().empty());
    EXPECT_EQ(ErrorOf([&] { txt->Text(); }), ui::err::ObjectUnloaded);
    // The object and its fields stay; showing it again loads it again.
    f->strValor = "sigue";
    f->Show();
    EXPECT_EQ(f->Get("strValor").ToStr(), "sigue");
    EXPECT_EQ(D().Log().Of({"Load"}), Lines{"F_PRUEBA.Load"});
    EXPECT_NE(f->Control("txtNombre"), txt);
}

TEST(Forms, TheCloseBoxAsksQueryUnloadWhichMayCancel) {
    auto f = ui::qt::New<F_PRUEBA>();
    std::vector<int> modes;
    bool refuse = true;
    f->onQueryUnload = [&](int& cancel, int mode) {
        modes.push_back(mode);
        if (refuse) cancel = 1;
    };
    f->Show();
    D().Close(*f);
    EXPECT_TRUE(f->Loaded());
    EXPECT_TRUE(f->Visible());
    refuse = false;
    D().Close(*f);
    EXPECT_FALSE(f->Loaded());
    f->Show();
    f->Unload();
    EXPECT_EQ(modes, (std::vector<int>{ui::vbFormControlMenu, ui::vbFormControlMenu, ui::vbFormCode}));
    // Unload may cancel too.
    f->Show();
    f->onUnload = [](int& cancel) { cancel = 1; };
    EXPECT_FALSE(f->Unload());
    EXPECT_TRUE(f->Loaded());
    f->onUnload = nullptr;
}

TEST(Forms, ResizeIsRaisedWhenCodeSetsTheSizeAlsoBeforeTheFormShows) {
    auto f = ui::qt::New<F_PRUEBA>();
    std::vector<int> widths;
    f->onResize = [&] { widths.push_back(f->Width()); };
    f->onLoad = [&] { f->Let("Width", 6000); };
    f->Show();
    ASSERT_GE(widths.size(), 1u);
    EXPECT_EQ(widths.front(), 6000);
    widths.clear();
    f->Move(0, 0, 6300, 4150);
    EXPECT_EQ(widths, std::vector<int>{6300});
    EXPECT_EQ(f->Width(), 6300);
    EXPECT_EQ(f->Height(), 4150);
}

TEST(Forms, AModalFormRunsItsScriptAndShowReturnsAfterIt) {
    auto owner = ui::qt::New<F_PRUEBA>();
    owner->Show();
    std::shared_ptr<F_MODAL> dialog;
    bool afterShow = false;
    owner->On("cmd", "Click", [&](ui::EventArgs&) {
        dialog = ui::qt::New<F_MODAL>();
        dialog->Show(ui::vbModal);
        afterShow = true;
    });
    D().ExpectModal("F_MODAL", [&](ui::qt::Form& m) {
        EXPECT_TRUE(static_cast<F_MODAL&>(m).IsModal());
        D().Type(D().Find(m, "txtValor"), "36");
        D().Key(ui::test::Key::Enter);  // the default button accepts
    });
    D().Click(*owner->Control("cmd", 0));
    EXPECT_TRUE(afterShow);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->booAceptar.ToBool());
    EXPECT_FALSE(dialog->Loaded());
    EXPECT_EQ(D().PendingModals(), 0u);
}

TEST(Forms, AModalWithNothingScriptedFailsAtOnce) {
    auto dialog = ui::qt::New<F_MODAL>();
    const int loops = ui::qt::ModalLoopsEntered();
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                dialog->Show(ui::vbModal);
            } catch (const ui::ScenarioAbort&) {
            }
        },
        "shown with nothing scripted");
    // No local event loop ran: the failure came at once, and the form is gone.
    EXPECT_EQ(ui::qt::ModalLoopsEntered(), loops);
    EXPECT_FALSE(dialog->Loaded());
    EXPECT_FALSE(dialog->IsModal());
}

TEST(Forms, AScriptThatLeavesTheModalOpenFails) {
    auto dialog = ui::qt::New<F_MODAL>();
    D().ExpectModal("F_MODAL", [](ui::qt::Form&) {});
    EXPECT_NONFATAL_FAILURE(dialog->Show(ui::vbModal), "left it open");
    EXPECT_FALSE(dialog->Loaded());
}

TEST(Forms, ShowingAVisibleFormModallyRaises400) {
    auto f = ui::qt::New<F_MODAL>();
    f->Show();
    EXPECT_EQ(ErrorOf([&] { f->Show(ui::vbModal); }), ui::err::FormAlreadyShown);
}

// The form unloads itself and its last holder lets go, both inside its own
// handler: it is destroyed once the handler and Qt's delivery are over.
TEST(Forms, ClosingAFormInsideItsOwnHandlerIsSafe) {
    int destroyed = 0;
    std::shared_ptr<Counted> f = ui::qt::New<Counted>(&destroyed);
    f->Show();
    f->On("cmd", "Click", [&](ui::EventArgs&) {
        f->Unload();
        f.reset();  // the last reference, released inside the handler
        EXPECT_EQ(destroyed, 0);
    });
    D().Click(*f->Control("cmd", 1));
    D().Settle();
    ui::qt::FlushDeferredDeletes();
    EXPECT_EQ(destroyed, 1);
}

// Releasing a form while its modal wait runs (a real local event loop)
// destroys it only after Show returned.
TEST(Forms, ReleasingAModalFormDuringItsWaitIsSafe) {
    int destroyed = 0;
    auto dialog = ui::qt::New<Counted>(&destroyed);
    ui::SetModalRunner(nullptr);  // this test waits in a real loop
    Counted* raw = dialog.get();
    QTimer::singleShot(0, [&] {
        dialog.reset();
        EXPECT_EQ(destroyed, 0);
        raw->Unload();
    });
    // Whatever happens above, the wait ends.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [raw] { raw->Hide(); });
    guard.start(5000);
    const int loops = ui::qt::ModalLoopsEntered();
    raw->Show(ui::vbModal);
    guard.stop();
    EXPECT_EQ(ui::qt::ModalLoopsEntered(), loops + 1);
    EXPECT_EQ(destroyed, 0);  // Show is still on the stack here
    D().Settle();
    ui::qt::FlushDeferredDeletes();
    EXPECT_EQ(destroyed, 1);
}

// The start window: no border, no task-bar entry, its outer size its inside.
TEST(Forms, ABorderlessWindowWithoutTaskBarEntry) {
    auto f = ui::testforms::Shown<ui::testforms::F_INICIAL>();
    const Qt::WindowFlags flags = f->Window()->windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(f->Width(), 4395);
    EXPECT_EQ(f->Height(), 4905);
    f->CenterOnScreen();
    EXPECT_EQ(f->Left(), (ui::Screen::Width() - 4395) / 2);
}

// A fixed dialog without control box and caption has no caption bar and no
// title, only its raised border; a caption brings the bar back. A dialog
// with a caption keeps its bar.
TEST(Forms, AFixedDialogWithoutControlBoxOrCaptionHasNoCaptionBar) {
    auto f = ui::testforms::Shown<ui::testforms::F_AVISO>();
    auto bar = [&] {
        const Qt::WindowFlags flags = f->Window()->windowFlags();
        return (flags & Qt::WindowTitleHint) && !(flags & Qt::FramelessWindowHint);
    };
    EXPECT_FALSE(bar());
    EXPECT_EQ(f->Caption(), "");
    EXPECT_EQ(f->Window()->windowTitle(), QString());
    // Its outer size is its inside and the border (3 pixels a side).
    EXPECT_EQ(f->Width(), 3600 + 90);
    EXPECT_EQ(f->Height(), 1800 + 90);
    // The border is drawn on the window's edge, over the background.
    const QImage shot = f->Window()->grab().toImage();
    const QColor fondo = shot.pixelColor(shot.width() / 2, 20);
    for (const QPoint p : {QPoint(0, shot.height() / 2), QPoint(shot.width() / 2, 0),
                           QPoint(shot.width() - 1, shot.height() / 2), QPoint(shot.width() / 2, shot.height() - 1)})
        EXPECT_NE(shot.pixelColor(p), fondo) << p.x() << "," << p.y();
    f->SetCaption("Aviso");
    EXPECT_TRUE(bar());
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->Height(), 1800 + 375);
    f->SetCaption("");
    EXPECT_FALSE(bar());
    EXPECT_TRUE(f->Visible());

    auto modal = ui::testforms::Shown<F_MODAL>();
    EXPECT_TRUE(modal->Window()->windowFlags() & Qt::WindowTitleHint);
}

TEST(Forms, FormsMustBeMadeWithNew) {
    auto f = std::make_shared<F_PRUEBA>();
    EXPECT_EQ(ErrorOf([&] { f->Show(); }), rt::err::InvalidCall);
}

}  // namespace
