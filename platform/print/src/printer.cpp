#include "print/printer.h"

#include <exception>
#include <utility>

#include "device.h"
#include "errors.h"
#include "picture_file.h"
#include "rt/app.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/text.h"

namespace prn {

// ---- Printer ----------------------------------------------------------------

struct Printer::Impl {
    std::unique_ptr<Device> device;
    FontRequest font{"Arial", 10, false};
    bool transparent = true;
    double x = 0;
    double y = 0;
    int orientation = kPortrait;
    int copies = 1;

    bool documentOpen = false;
    int pendingPages = 0;      // pages asked for since the last drawing
    int pageOrientation = kPortrait;  // of the page being drawn
    // The document could not begin, or one of its pages: its error, which
    // EndDoc raises. Until then the document's drawings are dropped.
    std::exception_ptr failure;

    // Begins what the next drawing needs: the document, or the pages asked
    // for since the last drawing. False when the document has failed, and
    // the drawing is dropped.
    bool BeginForDrawing() {
        if (failure) return false;
        if (!documentOpen) {
            try {
                device->BeginDocument(rt::App().title, orientation);
            } catch (...) {
                failure = std::current_exception();
                throw;
            }
            documentOpen = true;
            pendingPages = 0;
            pageOrientation = orientation;
            return true;
        }
        for (; pendingPages > 0; --pendingPages) NextPage();
        return true;
    }
    // A page that cannot begin loses the whole document: what it holds so
    // far is not sent.
    void NextPage() {
        try {
            device->BeginPage(orientation);
        } catch (...) {
            failure = std::current_exception();
            documentOpen = false;
            pendingPages = 0;
            try {
                device->AbandonDocument();
            } catch (...) {
            }
            throw;
        }
        pageOrientation = orientation;
    }
};

Printer::Printer(std::unique_ptr<Device> device) : impl_(std::make_unique<Impl>()) {
    impl_->device = std::move(device);
}

Printer::~Printer() {
    if (impl_->documentOpen) {
        try {
            EndDoc();
        } catch (...) {
            // A printer released with an open document still sends it; a
            // failure has no one left to tell.
        }
    }
}

std::string Printer::DeviceName() const {
    return impl_->device->Name();
}

void Printer::FontName(std::string_view name) {
    impl_->font.name = std::string(name);
}
std::string Printer::FontName() const {
    return impl_->device->ObtainedFontName(impl_->font);
}

void Printer::FontSize(double points) {
    if (!(points > 0 && points <= 2160)) RaiseError(kErrInvalidPropertyValue);
    impl_->font.size = points;
}
double Printer::FontSize() const {
    return impl_->font.size;
}

void Printer::FontBold(bool bold) {
    impl_->font.bold = bold;
}
bool Printer::FontBold() const {
    return impl_->font.bold;
}

void Printer::FontTransparent(bool transparent) {
    impl_->transparent = transparent;
}
bool Printer::FontTransparent() const {
    return impl_->transparent;
}

bool Printer::BackgroundMode(int mode) {
    if (mode != kBkTransparent && mode != kBkOpaque) return false;
    impl_->transparent = mode == kBkTransparent;
    return true;
}

double Printer::TextHeight(std::string_view) const {
    return impl_->device->LineHeight(impl_->font);
}
double Printer::TextWidth(std::string_view text) const {
    return impl_->device->TextWidth(impl_->font, text);
}

void Printer::CurrentX(double twips) {
    impl_->x = twips;
}
double Printer::CurrentX() const {
    return impl_->x;
}
void Printer::CurrentY(double twips) {
    impl_->y = twips;
}
double Printer::CurrentY() const {
    return impl_->y;
}

void Printer::PrintLine(std::string_view text) {
    Impl& d = *impl_;
    const double height = d.device->LineHeight(d.font);
    if (!d.BeginForDrawing()) return;
    if (d.y > 0 && d.y + height > d.device->Page(d.pageOrientation).height) {
        d.NextPage();
        d.y = 0;
    }
    d.device->DrawText(d.font, d.transparent, d.x, d.y, text);
    d.x = 0;
    d.y += height;
}

void Printer::PaintPicture(std::string_view path, double x, double y, long rasterOp) {
    if (rasterOp != kSrcCopy && rasterOp != kSrcAnd) RaiseError(rt::err::InvalidCall);
    if (impl_->failure) return;
    const PictureFile picture = OpenPictureFile(path);
    impl_->device->LoadPicture(picture);
    if (!impl_->BeginForDrawing()) return;
    impl_->device->DrawPicture(picture, path, x, y, rasterOp);
}

void Printer::NewPage() {
    Impl& d = *impl_;
    d.device->Note("newpage");
    d.x = d.y = 0;
    if (d.documentOpen) ++d.pendingPages;
}

void Printer::EndDoc() {
    Impl& d = *impl_;
    d.x = d.y = 0;
    if (d.failure) {
        d.device->Note("enddoc");
        std::rethrow_exception(std::exchange(d.failure, nullptr));
    }
    if (!d.documentOpen) {
        d.device->Note("enddoc");
        return;
    }
    d.documentOpen = false;
    d.pendingPages = 0;
    d.device->EndDocument();
}

bool Printer::DocumentOpen() const {
    return impl_->documentOpen;
}

void Printer::Orientation(int orientation) {
    if (orientation != kPortrait && orientation != kLandscape) RaiseError(kErrInvalidPropertyValue);
    impl_->orientation = orientation;
}
int Printer::Orientation() const {
    return impl_->orientation;
}

void Printer::Copies(int copies) {
    if (copies < 1) RaiseError(kErrInvalidPropertyValue);
    impl_->copies = copies;
}
int Printer::Copies() const {
    return impl_->copies;
}

void Printer::ScaleMode(int mode) {
    if (mode != kScaleTwips) RaiseError(kErrInvalidPropertyValue);
}
int Printer::ScaleMode() const {
    return kScaleTwips;
}

// ---- The process's printers -----------------------------------------------------

namespace {

struct Registry {
    std::shared_ptr<PrinterSystem> system;
    std::unique_ptr<Printer> current;
};

// Never destroyed: a printer left open at the end of the process must not
// be ended while the back ends' libraries are going away (programs end their
// documents; the Qt back end ends them when the application object goes).
Registry& Printers() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

void InstallPrinterSystem(std::shared_ptr<PrinterSystem> system) {
    Registry& r = Printers();
    r.current.reset();
    r.system = std::move(system);
    if (!r.system) return;
    const std::vector<std::string> names = r.system->DeviceNames();
    if (names.empty()) return;
    const std::string wanted = r.system->DefaultDeviceName();
    std::string chosen = names.front();
    for (const std::string& n : names) {
        if (n == wanted) {
            chosen = n;
            break;
        }
    }
    r.current = r.system->Open(chosen);
}

std::shared_ptr<PrinterSystem> InstalledPrinterSystem() {
    return Printers().system;
}

std::vector<std::string> PrinterNames() {
    Registry& r = Printers();
    return r.system ? r.system->DeviceNames() : std::vector<std::string>{};
}

std::string DefaultPrinterName() {
    Registry& r = Printers();
    return r.system ? r.system->DefaultDeviceName() : std::string{};
}

bool SelectPrinter(std::string_view name) {
    Registry& r = Printers();
    if (!r.system) return false;
    const std::string wanted = rt::Trim(name);
    for (const std::string& device : r.system->DeviceNames()) {
        if (!rt::EqualsNoCase(rt::Trim(device), wanted)) continue;
        if (r.current && r.current->DeviceName() == device) return true;
        std::unique_ptr<Printer> opened = r.system->Open(device);
        r.current = std::move(opened);
        return true;
    }
    return false;
}

Printer& CurrentPrinter() {
    Registry& r = Printers();
    if (!r.current) RaiseError(kErrPrinter);
    return *r.current;
}

bool HasCurrentPrinter() {
    return Printers().current != nullptr;
}

}  // namespace prn
