// What the layer puts in place of the original's platform: the message box
// presenter of the programs, the window query of the general library, the
// font map, the screen and the mouse pointer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

#include "rt/msgbox.h"
#include "test_forms.h"
#include "test_support.h"
#include "ui/app.h"
#include "ui/qt/application.h"
#include "ui/testing/driver.h"
#include "ui/testing/xsession.h"
#include "win/desktop.h"

namespace {

using namespace std::chrono_literals;
using ui::testforms::F_PRUEBA;

struct SeenBox {
    QString title, text;
    QStringList buttons;
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

// Shows a box through the Qt presenter and clicks the button labelled
// `click` once it is up; answers what the presenter returned.
int ShowAndClick(const rt::MessageBoxRequest& request, const QString& click, SeenBox& seen) {
    ui::qt::MessageBoxPresenter presenter;
    bool done = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.format = box->textFormat();
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
        if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == click) b->click();
        done = true;
    });
    // Whatever happens, the box does not stay.
    QTimer::singleShot(5000, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && !done) box->reject();
    });
    return presenter.Show(request);
}

TEST(Presenter, TheOriginalsButtonsIconsDefaultAndTitle) {
    struct Case {
        int style;
        QStringList buttons;
        QString defaultButton;
        QMessageBox::Icon icon;
        QString click;
        int answer;
    };
    const Case cases[] = {
        {rt::vbOKOnly | rt::vbInformation, {"Aceptar"}, "Aceptar", QMessageBox::Information, "Aceptar", rt::vbOK},
        {rt::vbYesNo | rt::vbQuestion | rt::vbDefaultButton2, {"&Sí", "&No"}, "&No", QMessageBox::Question, "&Sí", rt::vbYes},
        {rt::vbYesNoCancel | rt::vbExclamation, {"&Sí", "&No", "Cancelar"}, "&Sí", QMessageBox::Warning, "Cancelar", rt::vbCancel},
        {rt::vbOKCancel | rt::vbCritical, {"Aceptar", "Cancelar"}, "Aceptar", QMessageBox::Critical, "Cancelar", rt::vbCancel},
        {rt::vbAbortRetryIgnore | rt::vbDefaultButton3, {"&Anular", "&Reintentar", "&Omitir"}, "&Omitir", QMessageBox::NoIcon, "&Reintentar", rt::vbRetry},
        {rt::vbRetryCancel, {"&Reintentar", "Cancelar"}, "&Reintentar", QMessageBox::NoIcon, "&Reintentar", rt::vbRetry},
    };
    for (const Case& c : cases) {
        SeenBox seen;
        const int answer = ShowAndClick({"Uno\r\n<b>dos</b>", c.style, "Cargar Interfaces"}, c.click, seen);
        EXPECT_EQ(answer, c.answer) << c.style;
        EXPECT_EQ(seen.title, "Cargar Interfaces");
        EXPECT_EQ(seen.text, "Uno\n<b>dos</b>");
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.icon, c.icon) << c.style;
        EXPECT_EQ(seen.defaultButton, c.defaultButton) << c.style;
        QStringList sorted = seen.buttons, expected = c.buttons;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected) << c.style;
    }
}

TEST(WindowQuery, TheProcessesOwnWindow) {
    EXPECT_EQ(win::TopLevelWindowOfProcess(static_cast<int32_t>(getpid())), 0);
    auto f = ui::qt::New<F_PRUEBA>();
    f->Show();
    const intptr_t h = win::TopLevelWindowOfProcess(static_cast<int32_t>(getpid()));
    EXPECT_NE(h, 0);
    EXPECT_EQ(h, static_cast<intptr_t>(f->OuterWindow()->winId()));
    f->Unload();
    EXPECT_EQ(win::TopLevelWindowOfProcess(static_cast<int32_t>(getpid())), 0);
}

// The helper of the next test: with DPX_WINDOW_HELPER set, shows a window on
// the X display and waits to be ended.
TEST(WindowQuery, Helper) {
    if (!std::getenv("DPX_WINDOW_HELPER")) GTEST_SKIP() << "only as the helper of AnotherProcesssWindow";
    auto f = ui::qt::New<F_PRUEBA>();
    f->Show();
    QTimer::singleShot(30000, [] { QApplication::exit(0); });
    QApplication::exec();
}

TEST(WindowQuery, AnotherProcesssWindowThroughTheX11List) {
    if (system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string salida = ::testing::TempDir() + "ventana_ayudante.txt";
    // On a loaded machine the helper has been seen to find its display
    // unreachable at once and end; such a start is tried again on a new
    // server, while a helper that runs and shows no window found fails the
    // test.
    intptr_t h = 0;
    std::string informe;
    for (int intento = 0; intento < 3 && h == 0; ++intento) {
        std::string error;
        const auto server = xsession::Server::Start(error);
        ASSERT_TRUE(server) << error;
        const std::string& name = server->display();
        std::remove(salida.c_str());
        xsession::Process::Options options;
        options.env = {{"DPX_WINDOW_HELPER", "1"}, {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", name}};
        options.output = salida;
        xsession::Process helper({self, "--gtest_filter=WindowQuery.Helper"}, options);
        ASSERT_TRUE(helper.started());
        dpx::test::ScopedEnv display("DISPLAY", name);
        xsession::PollUntil(
            [&] {
                return (h = win::TopLevelWindowOfProcess(static_cast<int32_t>(helper.pid()))) != 0 ||
                       !helper.Running();
            },
            60s);
        if (h == 0) {
            const std::optional<int> estado = helper.Wait(0ms);
            informe += "helper on " + name + (estado ? " ended with " + std::to_string(*estado) : " still runs") +
                       ": " + dpx::test::ReadBytes(salida) + "\n";
            // Only a helper that could not start is tried again.
            if (!estado || *estado == 0) break;
        }
        if (h != 0) {
            EXPECT_EQ(win::TopLevelWindowOfProcess(999999), 0);
        }
    }
    EXPECT_NE(h, 0) << informe;
}

TEST(FontMap, TheOriginalsFacesDrawWithTheirMetricTwins) {
    struct Case {
        const char* original;
        const char* face;
    };
    const Case cases[] = {{"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
                          {"Small Fonts", "Liberation Sans"},   {"Courier new", "Liberation Mono"},
                          {"Times New Roman", "Liberation Serif"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ui::qt::MappedFace(c.original), c.face);
        const QFont f = ui::qt::MakeFont(c.original, 8.25);
        EXPECT_EQ(f.family(), c.original);  // the name reads back as the program gave it
        EXPECT_EQ(QFontInfo(f).family(), c.face) << c.original;
    }
    EXPECT_TRUE(QFontInfo(ui::qt::MakeFont("Courier new", 9)).fixedPitch());
    EXPECT_EQ(QApplication::font().family(), "MS Sans Serif");
}

TEST(ScreenAndPointer, TwipsAndABalancedHourglass) {
    EXPECT_EQ(ui::Screen::Width(), QApplication::primaryScreen()->geometry().width() * 15);
    EXPECT_EQ(ui::Screen::TwipsPerPixelX(), 15);
    ui::Screen::SetMousePointer(ui::vbHourglass);
    ui::Screen::SetMousePointer(ui::vbHourglass);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    ui::Screen::SetMousePointer(ui::vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        ui::BusyCursor busy;
        EXPECT_EQ(ui::Screen::MousePointer(), ui::vbHourglass);
        {
            ui::BusyCursor inner;
        }
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
