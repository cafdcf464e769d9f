// dpx_screenshots: renders every registered form offscreen to PNG files,
// once in Spanish ("C") and once in Basque ("E"), so that the screens can be
// looked at without running the programs.
//
//   dpx_screenshots [--install DIR] [--lang C|E]... [--only NAME]... [--load LIB]... OUTDIR
//
// The forms of every form library linked into the tool are registered; --load
// adds the forms of another library. With --install the forms' preparers and
// the screenshot hooks see the installation folder (for its captions), and it
// is the application's folder.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <dlfcn.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "rt/app.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/text.h"
#include "ui/app.h"
#include "ui/qt/application.h"
#include "ui/qt/flexgrid.h"
#include "ui/qt/form.h"
#include "ui/registry.h"

namespace {

// Boxes shown while forms load are written out and answered with their
// default button.
class PrintingPresenter : public rt::MessagePresenter {
  public:
    int Show(const rt::MessageBoxRequest& r) override {
        std::cerr << "  box \"" << r.title << "\": " << r.prompt << "\n";
        return r.DefaultAnswer();
    }
};

// The window as it shows on the screen: a caption bar with the form's title
// above its inside, for the forms that have one (a window without a caption
// bar draws its border itself).
QImage Frame(ui::qt::Form& form) {
    QWidget* outer = form.OuterWindow();
    ui::qt::FlushViews(outer);
    QImage inside = outer->grab().toImage();
    if (form.BorderStyle() == 0 || form.IsMdiChild() || outer->windowFlags().testFlag(Qt::FramelessWindowHint))
        return inside;
    const int bar = 22, border = 3;
    QImage out(inside.width() + 2 * border, inside.height() + bar + 2 * border, QImage::Format_RGB32);
    out.fill(QColor(192, 192, 192));
    QPainter p(&out);
    QLinearGradient g(0, 0, out.width(), 0);
    g.setColorAt(0, QColor(0, 0, 128));
    g.setColorAt(1, QColor(16, 132, 208));
    p.fillRect(QRect(border, border, out.width() - 2 * border, bar - 2), g);
    QFont f = QApplication::font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(border + 6, border, out.width() - 2 * border - 12, bar - 2), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromStdString(form.CaptionText()));
    p.drawImage(border, border + bar, inside);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(out.rect().adjusted(0, 0, -1, -1));
    return out;
}

int Usage() {
    std::cerr << "usage: dpx_screenshots [--install DIR] [--lang C|E]... [--only NAME]... [--load LIB]... OUTDIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string install, out;
    std::vector<std::string> languages, only, libraries;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error("missing value of " + a);
            return argv[++i];
        };
        try {
            if (a == "--install")
                install = value();
            else if (a == "--lang")
                languages.push_back(value());
            else if (a == "--only")
                only.push_back(value());
            else if (a == "--load")
                libraries.push_back(value());
            else if (!a.empty() && a[0] == '-')
                return Usage();
            else if (out.empty())
                out = a;
            else
                return Usage();
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return Usage();
        }
    }
    if (out.empty()) return Usage();
    if (languages.empty()) languages = {"C", "E"};

    ui::qt::PrepareEnvironment();
    QApplication app(argc, argv);
    ui::qt::InstallLayer(false);
    rt::SetMessagePresenter(std::make_shared<PrintingPresenter>());
    rt::InitAppFromExecutable();
    if (!install.empty()) rt::SetAppPath(QFileInfo(QString::fromStdString(install)).absoluteFilePath().toStdString());
    // A form that opens another modally while it loads gets it closed at once.
    ui::SetModalRunner([](ui::Form& f) { std::cerr << "  the modal form " << f.Name() << " was closed\n"; });

    for (const std::string& lib : libraries)
        if (!dlopen(lib.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            std::cerr << "cannot load " << lib << ": " << dlerror() << "\n";
            return 1;
        }
    if (!QDir().mkpath(QString::fromStdString(out))) {
        std::cerr << "cannot create " << out << "\n";
        return 1;
    }

    int written = 0, failed = 0;
    for (const ui::FormEntry& entry : ui::RegisteredForms()) {
        if (!only.empty() && std::none_of(only.begin(), only.end(), [&](const std::string& n) {
                return rt::FoldKey(n) == rt::FoldKey(entry.name);
            }))
            continue;
        for (const std::string& lang : languages) {
            const ui::ShotContext ctx{lang, install};
            const std::string file = out + "/" + entry.name + "_" + lang + ".png";
            try {
                ui::FormRef ref = entry.factory();
                auto form = std::dynamic_pointer_cast<ui::qt::Form>(ref);
                if (!form) throw std::runtime_error("not a form of the windows layer");
                if (entry.prepare) entry.prepare(*form, ctx);
                for (const ui::ShotHook& h : ui::ShotHooks()) h(*form, ui::ShotStage::BeforeLoad, ctx);
                form->Show(ui::vbModeless);
                ui::DoEvents();
                for (const ui::ShotHook& h : ui::ShotHooks()) h(*form, ui::ShotStage::AfterShow, ctx);
                ui::DoEvents();
                if (!form->Loaded()) throw std::runtime_error("the form unloaded itself");
                const QImage image = Frame(*form);
                if (!image.save(QString::fromStdString(file), "PNG")) throw std::runtime_error("cannot write " + file);
                ui::qt::ForceUnload(*form);
                form.reset();
                ref.reset();
                ui::qt::FlushDeferredDeletes();
                std::cout << file << "\n";
                ++written;
            } catch (const rt::RuntimeError& e) {
                std::cerr << entry.name << " (" << lang << "): error " << e.number() << ": " << e.description() << "\n";
                ++failed;
            } catch (const std::exception& e) {
                std::cerr << entry.name << " (" << lang << "): " << e.what() << "\n";
                ++failed;
            }
        }
    }
    ui::qt::UninstallLayer();
    if (written == 0 && failed == 0) std::cerr << "no form is registered\n";
    return failed == 0 ? 0 : 1;
}
