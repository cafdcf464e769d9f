// What the layer puts in place of the original's platform: the message box
// presenter of the programs, the window query of the general library, the
// font map, the screen and the mouse pointer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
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
    int width = 0;
    Qt::WindowFlags flags;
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
        seen.width = box->width();
        seen.flags = box->windowFlags();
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
        // Its title bar: the title and the close button (each box answers
        // the close button as it answers Escape), asked for explicitly.
        EXPECT_EQ(seen.flags & (Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint),
                  Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
            << c.style;
        QStringList sorted = seen.buttons, expected = c.buttons;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected) << c.style;
    }
}

// What a title bar needs at the least for a title: the title in the bold
// application font or Qt's title bar font, and three buttons as wide as the
// bar is high; no box is wider than the screen.
int LeastWidthForTitle(const QString& title) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int text = std::max(QFontMetrics(bold).horizontalAdvance(title),
                              QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title));
    const int buttons = 3 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return std::min(text + buttons, QGuiApplication::primaryScreen()->availableGeometry().width());
}

// A box is as wide as its whole title needs in a title bar, however short
// its text; a long text keeps the box as wide as the text needs.
TEST(Presenter, ABoxIsWideEnoughForItsWholeTitle) {
    const std::string largo(70, 'x');
    struct Case {
        std::string title, prompt;
    };
    const Case cases[] = {
        {"Datos del Declarante", "Falta dato obligatorio"},
        {"Causas de presentación", "Falta dato obligatorio"},
        {"Opciones de impresión", "Sí"},
        {"Resumen  de la declaración: ACTIVIDAD 2004", "Falta dato obligatorio"},
        {"Aitorpenaren  laburpena: JARDUERA 2004", "Derrigorrezko datu bat falta da"},
        {"A", largo + " " + largo + " " + largo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SeenBox seen;
        ShowAndClick({c.prompt, rt::vbOKOnly | rt::vbInformation, c.title}, "Aceptar", seen);
        const QString title = QString::fromStdString(c.title);
        EXPECT_GE(seen.width, LeastWidthForTitle(title));
        EXPECT_GE(seen.width, ui::qt::MessageBoxWidthForTitle(title));
    }
}

// The width rule over every title the installation's messages can carry:
// the texts of its message tables and screen captions (a window's caption or
// a list's title is the title of its boxes), the caption of a summary with
// the longest declaration name after it, and the titles the code passes.
TEST(Presenter, EveryTitleOfTheInstallationFitsItsBox) {
    namespace fs = std::filesystem;
    std::set<std::string> titles;
    auto table = [&](const fs::path& file) {
        std::ifstream in(file);
        std::string line;
        std::vector<size_t> textColumns;
        for (bool header = true; std::getline(in, line); header = false) {
            std::vector<std::string> cells;
            std::stringstream row(line);
            for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
            for (size_t i = 0; i < cells.size(); ++i) {
                if (header && (cells[i].rfind("TXT_", 0) == 0 || cells[i].rfind("DES_", 0) == 0)) textColumns.push_back(i);
                if (!header && std::find(textColumns.begin(), textColumns.end(), i) != textColumns.end())
                    titles.insert(cells[i]);
            }
        }
    };
    const fs::path source(DPX_SOURCE_DIR);
    for (const auto& e : fs::recursive_directory_iterator(source / "data" / "reference")) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ".tsv" && (name.find("MENSAJES") != std::string::npos || name.find("ERRORES") != std::string::npos ||
                                               e.path().parent_path().filename() == "DEFINICIONES_PAN"))
            table(e.path());
    }
    for (const char* summary : {"Resumen  de la declaración", "Aitorpenaren  laburpena"})
        titles.insert(std::string(summary) + ": " + std::string(40, 'M'));
    // The titles written in the code: of its error traps and of its boxes.
    const std::regex trap(R"re(^Trap\s*\w*\s*[({]\s*"((?:[^"\\]|\\.)*)"\s*[)}])re");
    const std::regex box(R"re(^MsgBox\([^;]*,\s*"((?:[^"\\]|\\.)*)"\s*\)\s*;)re");
    for (const char* folder : {"backup", "common", "main", "objects", "platform", "print", "records", "screens",
                               "services", "storage", "validation"}) {
        for (auto it = fs::recursive_directory_iterator(source / folder); it != fs::recursive_directory_iterator(); ++it) {
            if (it->is_directory() && it->path().filename() == "tests") it.disable_recursion_pending();
            if (it->path().extension() != ".cpp") continue;
            std::ifstream in(it->path());
            const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const auto& [word, pattern] : {std::pair{"Trap", &trap}, std::pair{"MsgBox(", &box}})
                for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
                    const std::string call = code.substr(at, code.find(';', at) - at + 1);
                    if (std::smatch m; std::regex_search(call, m, *pattern)) titles.insert(m[1].str());
                }
        }
    }
    // Some of each kind, as a check of the reading itself.
    for (const char* t : {"Datos del Declarante", "Causas de presentación", "Desplegar Lista Descripciones", "Crear Objeto"})
        EXPECT_TRUE(titles.count(t)) << t;
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    for (const std::string& t : titles) {
        const QString title = QString::fromStdString(t);
        const int width = ui::qt::MessageBoxWidthForTitle(title);
        EXPECT_GE(width, LeastWidthForTitle(title)) << t;
        EXPECT_LE(width, screen) << t;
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
