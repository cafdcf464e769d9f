/*
 * Connects the printing layer to Qt: lists the system's printers beside the built-in PDF one,
 * opens either as a Printer, and makes sure a GUI application object exists. InstallQtPrinting
 * does the set-up, creating the application first because the quit handler is connected to it.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QStringList>

#include <cstdlib>
#include <memory>

#include "errors.h"
#include "print/printer.h"
#include "print/qt_printing.h"
#include "qt_device.h"
#include "rt/text.h"

namespace prn {

namespace {

class QtPrinterSystem : public PrinterSystem {
  public:
    std::vector<std::string> DeviceNames() override {
        std::vector<std::string> names;
        for (const QString& n : QPrinterInfo::availablePrinterNames()) {
            const std::string name = n.toStdString();
            // Our own PDF printer holds the name "PDF".
            if (!rt::EqualsNoCase(name, kPdfDevice)) names.push_back(name);
        }
        // Added last and unconditionally, so the list has an entry even on a system without
        // printers.
        names.push_back(kPdfDevice);
        return names;
    }

    // Falls back to the PDF printer unless the system's default is also in the list, so the name
    // returned is one that DeviceNames gives.
    std::string DefaultDeviceName() override {
        const std::string name = QPrinterInfo::defaultPrinterName().toStdString();
        if (name.empty() || rt::EqualsNoCase(name, kPdfDevice)) return kPdfDevice;
        for (const std::string& n : DeviceNames())
            if (n == name) return name;
        return kPdfDevice;
    }

    // The name is not checked against the list; whatever is not exactly the PDF name goes to
    // QPrinter.
    std::unique_ptr<Printer> Open(const std::string& deviceName) override {
        if (deviceName == kPdfDevice) return std::make_unique<Printer>(std::make_unique<PdfDevice>());
        return std::make_unique<Printer>(std::make_unique<PrinterDevice>(deviceName));
    }
};

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

// Qt draws text and pictures only with a GUI application object.
void EnsureApplication() {
    if (QCoreApplication::instance()) {
        // A console-only application object cannot be replaced by a GUI one while it exists, so
        // this is an error.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) RaiseError(kErrPrinter);
        return;
    }
    // Qt reads the variable while the application is being constructed, so it is set before; a
    // platform already chosen is left alone.
    if (!HasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "dpx-print";
    static char* argv[] = {name, nullptr};
    // Kept for the rest of the run, as a program keeps its own.
    new QGuiApplication(argc, argv);
}

}  // namespace

void InstallQtPrinting() {
    EnsureApplication();
    InstallPrinterSystem(std::make_shared<QtPrinterSystem>());
    // Later calls install a new printer system but do not connect the handler twice.
    static bool connected = false;
    if (!connected) {
        connected = true;
        // A program whose event loop ends sends its open documents.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            if (HasCurrentPrinter() && CurrentPrinter().DocumentOpen()) {
                // An exception must not pass out of a Qt slot, so an error while sending ends
                // here.
                try {
                    CurrentPrinter().EndDoc();
                } catch (...) {
                }
            }
        });
    }
}

}  // namespace prn
