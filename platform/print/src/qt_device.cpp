/*
 * Drives a QPainter through a document and leaves to two back ends, a PDF writer and a system
 * printer, the making, paging and finishing of what it paints on. A document runs from
 * BeginDocument through drawing calls and BeginPage to EndDocument or AbandonDocument. Drawings
 * pass through Add, which paints them and keeps them until the page is over, so that AndOnSheet
 * can replay them. The painter belongs to the base class but its target to the derived one, so the
 * painter has to end before that target is destroyed.
 */
#include "qt_device.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "errors.h"
#include "font_map.h"
#include "print/printer.h"
#include "rt/error.h"
#include "rt/strings.h"

namespace prn {

namespace {

QPageLayout::Orientation QtOrientation(int orientation) {
    return orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout A4(int orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), QtOrientation(orientation), QMarginsF(0, 0, 0, 0));
}

// A point is 20 twips: a sheet 595 points wide comes out as 11900.
PageExtent ExtentOf(const QRectF& points) {
    return {points.width() * 20.0, points.height() * 20.0};
}

// A face from the font map wins; a name without one is passed to Qt trimmed.
QString FamilyFor(const std::string& name) {
    const std::string face = MappedFace(name);
    return QString::fromStdString(face.empty() ? rt::Trim(name) : face);
}

}  // namespace

// ---- QtDevice -----------------------------------------------------------------

QtDevice::QtDevice(std::string name) : name_(std::move(name)) {}

QtDevice::~QtDevice() {
    EndPainter();
}

// The derived destructors call this first, because their members, the paint device among them, are
// gone by the time ~QtDevice runs. The check makes a second call do nothing.
void QtDevice::EndPainter() {
    if (painter_.isActive()) painter_.end();
}

// Text tends to repeat its font, so the last answer is tried before the map. Entries are not
// erased and std::map does not move its nodes, so last_ and the references handed out stay valid
// for the device's life.
const QtDevice::Font& QtDevice::Resolve(const FontRequest& request) {
    if (last_ && request == lastRequest_) return *last_;
    const auto key = std::make_pair(request.name, std::make_pair(request.size, request.bold));
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        Font f;
        // Ids count from 1 in order of first use, so none equals the -1 with which a Pen says that
        // no font is set.
        f.id = static_cast<int>(fonts_.size()) + 1;
        // A size of 12 gives 240 pixels, which the painter's scale turns into 240 twips. The lower
        // bound of 1 is there because Qt refuses a pixel size of zero or less.
        f.font = QFont(FamilyFor(request.name));
        // Sized in twips, the painter's unit, whatever the device.
        f.font.setPixelSize(std::max(1, static_cast<int>(std::lround(request.size * 20.0))));
        f.font.setBold(request.bold);
        f.font.setKerning(false);
        f.font.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF metrics(f.font);
        f.ascent = metrics.ascent();
        f.height = metrics.height();
        it = fonts_.emplace(key, std::move(f)).first;
    }
    last_ = &it->second;
    lastRequest_ = request;
    return *last_;
}

// Asks Qt which family it would really use and compares that with the one wanted, ignoring case.
// The answer is kept by name alone, as size and weight play no part in it.
std::string QtDevice::ObtainedFontName(const FontRequest& request) {
    auto it = obtained_.find(request.name);
    if (it != obtained_.end()) return it->second;
    const QString wanted = FamilyFor(request.name);
    const QString family = QFontInfo(QFont(wanted)).family();
    // A mapped name, or an installed one, is reported as it was asked for.
    const std::string name =
        family.compare(wanted, Qt::CaseInsensitive) == 0 ? request.name : family.toStdString();
    obtained_.emplace(request.name, name);
    return name;
}

double QtDevice::LineHeight(const FontRequest& font) {
    return Resolve(font).height;
}

double QtDevice::TextWidth(const FontRequest& font, std::string_view text) {
    const QFontMetricsF metrics(Resolve(font).font);
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtDevice::BeginDocument(const std::string& title, int orientation) {
    QPaintDevice* device = Open(title, orientation);
    // When the painter cannot begin, what Open made is dropped before the error is raised, so no
    // half-open document stays behind. Render hints are set after begin, which resets the
    // painter's state.
    if (!painter_.begin(device)) {
        Discard();
        RaiseError(kErrPrinter);
    }
    // Pictures keep every pixel (the PDF engine would otherwise write JPEG).
    painter_.setRenderHint(QPainter::LosslessImageRendering);
    StartPage();
}

// The device turns the page first, since the scale and the empty drawing list belong to the new
// sheet.
void QtDevice::BeginPage(int orientation) {
    NextPage(orientation);
    StartPage();
}

// A page begins in twips, with a fresh pen and nothing drawn on it.
void QtDevice::StartPage() {
    // Replaces the transform instead of adding to it, so scales do not pile up from page to page.
    // At 600 units to the inch the factor is 600/1440, and 1440 twips become 600 units; the PDF
    // writer's factor is 1.
    painter_.setWorldTransform(QTransform::fromScale(Resolution() / 1440.0, Resolution() / 1440.0));
    pen_ = Pen{};
    page_.clear();
}

// Ending the painter is what completes the output, so its result is taken before Close, which
// decides from it whether the document succeeded.
void QtDevice::EndDocument() {
    page_.clear();
    const bool ended = painter_.end();
    Close(ended);
}

void QtDevice::AbandonDocument() {
    page_.clear();
    Abort();
    EndPainter();
    Discard();
}

// Serves both the device's painter and the raster in AndOnSheet. Each caller brings its own Pen,
// because the font last set is a fact about one painter.
void QtDevice::Paint(QPainter& painter, Pen& pen, const Drawing& drawing) {
    if (const auto* t = std::get_if<TextDrawing>(&drawing)) {
        // A transparent text has a null rectangle here, and a text without width an empty one;
        // neither fills anything.
        if (!t->background.isEmpty()) painter.fillRect(t->background, Qt::white);
        if (pen.fontId != t->fontId) {
            painter.setFont(t->font);
            pen.fontId = t->fontId;
        }
        painter.drawText(t->baseline, t->text);
    } else if (const auto* i = std::get_if<ImageDrawing>(&drawing)) {
        painter.drawImage(i->target, i->image);
    } else if (const auto* s = std::get_if<SvgDrawing>(&drawing)) {
        painter.save();
        s->svg->render(&painter, s->target);
        painter.restore();
        // Forgetting the font makes the next text set it again, whatever the SVG renderer did with
        // the painter.
        pen.fontId = -1;
    }
}

// Painting comes first because the move empties the drawing. The list keeps the order of painting,
// which a replay needs for overlapping drawings.
void QtDevice::Add(Drawing drawing) {
    Paint(painter_, pen_, drawing);
    page_.push_back(std::move(drawing));
}

void QtDevice::DrawText(const FontRequest& font, bool transparent, double x, double y, std::string_view text) {
    const Font& f = Resolve(font);
    // Qt places text by its baseline while y is the top of the line: with y 1000 and an ascent of
    // 200 the baseline is at 1200.
    TextDrawing t{f.id, f.font, QPointF(x, y + f.ascent),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QRectF()};
    if (!transparent) t.background = QRectF(x, y, QFontMetricsF(f.font).horizontalAdvance(t.text), f.height);
    Add(std::move(t));
}

// Preparing the picture now means that a file that cannot be read or decoded raises here, and that
// DrawPicture finds it in the store if it is still kept.
void QtDevice::LoadPicture(const PictureFile& picture) {
    PreparePicture(picture);
}

// Draws at the picture's natural size. AND takes one of two ways: a black-and-white raster is
// painted as a mask, while colours, and an SVG kept as vectors, need the sheet's pixels. Any other
// operation is a plain copy.
void QtDevice::DrawPicture(const PictureFile& file, std::string_view, double x, double y, long rasterOp) {
    PreparedPicture& picture = PreparePicture(file);
    const QRectF target(x, y, picture.twips.width(), picture.twips.height());
    if (rasterOp == kSrcAnd) {
        if (picture.blackAndWhite && !picture.image.isNull()) {
            // The mask is stored with the prepared picture, so later paintings use the same image
            // again.
            if (picture.andMask.isNull()) picture.andMask = AndMask(picture.image);
            Add(ImageDrawing{target, picture.andMask});
        } else {
            Add(ImageDrawing{target, AndOnSheet(picture, target)});
        }
    } else if (picture.image.isNull()) {
        Add(SvgDrawing{target, picture.svg});
    } else {
        Add(ImageDrawing{target, picture.image});
    }
}

// Replays the page's earlier drawings into a raster covering just the target, then ANDs the
// picture into it. The caller adds the result only afterwards, so the picture is not in the list
// yet.
QImage QtDevice::AndOnSheet(const PreparedPicture& picture, const QRectF& target) {
    // Rounded up, so a part of a pixel still gets a whole one: 1000 twips are 208.33 pixels and
    // give 209.
    const int w = std::max(1, static_cast<int>(std::ceil(target.width() * kRasterDpi / 1440.0)));
    const int h = std::max(1, static_cast<int>(std::ceil(target.height() * kRasterDpi / 1440.0)));
    QImage sheet(w, h, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        // Points are moved first and scaled second, so the target's corner lands on pixel 0,0. For
        // a target at x 1440, 2880 wide and 600 pixels across, x 2160 falls on pixel 150. Dividing
        // by the rounded pixel count makes the target fill the raster exactly.
        p.scale(w / target.width(), h / target.height());
        p.translate(-target.topLeft());
        Pen pen;
        for (const Drawing& d : page_) Paint(p, pen, d);
    }
    const QImage mine = picture.RgbPixels(w, h);
    for (int row = 0; row < h; ++row) {
        QRgb* out = reinterpret_cast<QRgb*>(sheet.scanLine(row));
        const QRgb* in = reinterpret_cast<const QRgb*>(mine.constScanLine(row));
        // Yellow on the sheet, ffffff00, with cyan, ff00ffff, leaves green, ff00ff00; the opaque
        // alpha byte survives the AND.
        for (int col = 0; col < w; ++col) out[col] &= in[col];
    }
    return sheet;
}

// ---- PdfDevice -------------------------------------------------------------------

// What the PDF writer writes goes to the document's file.
class PdfDevice::Stream : public QIODevice {
  public:
    // Opened at once because the PDF writer needs a writable device. The output is only referred
    // to and must outlive the stream.
    explicit Stream(PdfOutput& output) : output_(output) { open(QIODevice::WriteOnly); }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    // A write that fails is reported when the document ends; the writer
    // goes on meanwhile.
    qint64 writeData(const char* data, qint64 size) override {
        output_.Write(data, static_cast<size_t>(size));
        return size;
    }

  private:
    PdfOutput& output_;
};

PdfDevice::PdfDevice() : QtDevice(kPdfDevice) {}

PdfDevice::~PdfDevice() {
    // The printer object ends an open document before; a painter still at
    // work here belongs to a document that failed half-way, and its file goes.
    EndPainter();
    Discard();
}

// The margins are zero, so the whole sheet counts as the page, unlike a printer's printable area.
PageExtent PdfDevice::Page(int orientation) {
    return ExtentOf(A4(orientation).fullRect(QPageLayout::Point));
}

// Each object writes into the one made before it, hence this order and the reverse one in Close
// and Discard. At 1440 units to the inch one unit is one twip.
QPaintDevice* PdfDevice::Open(const std::string& title, int orientation) {
    output_ = std::make_unique<PdfOutput>(title);
    stream_ = std::make_unique<Stream>(*output_);
    writer_ = std::make_unique<QPdfWriter>(stream_.get());
    writer_->setResolution(1440);
    writer_->setTitle(QString::fromStdString(title));
    writer_->setPageLayout(A4(orientation));
    return writer_.get();
}

void PdfDevice::NextPage(int orientation) {
    // The layout is set before newPage because it applies to the page that follows.
    writer_->setPageLayout(A4(orientation));
    if (!writer_->newPage()) RaiseError(kErrPrinter);
}

// The document takes its name only when every byte of it is on disk.
void PdfDevice::Close(bool painterEnded) {
    writer_.reset();
    stream_.reset();
    // Held in a local, the output is destroyed when an error is raised, without having been
    // published. The last file's name is set only after Publish returns.
    const std::unique_ptr<PdfOutput> output = std::move(output_);
    if (!painterEnded) RaiseError(rt::err::DeviceIO);
    SetLastPdfFile(output->Publish());
}

void PdfDevice::Discard() {
    writer_.reset();
    stream_.reset();
    output_.reset();
}

// ---- PrinterDevice -------------------------------------------------------------------

PrinterDevice::PrinterDevice(const std::string& deviceName, std::string outputFile)
    : QtDevice(deviceName), outputFile_(std::move(outputFile)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    if (outputFile_.empty()) {
        printer_->setPrinterName(QString::fromStdString(deviceName));
    } else {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(outputFile_));
    }
    // Puts the painter's origin at the corner of the printable area, the same area that Page
    // measures.
    printer_->setFullPage(false);
}

PrinterDevice::~PrinterDevice() {
    EndPainter();
}

PageExtent PrinterDevice::Page(int orientation) {
    // Works on a copy of the layout, so asking for a size does not turn the printer's own page.
    QPageLayout layout = printer_->pageLayout();
    layout.setOrientation(QtOrientation(orientation));
    return ExtentOf(layout.paintRect(QPageLayout::Point));
}

QPaintDevice* PrinterDevice::Open(const std::string& title, int orientation) {
    printer_->setDocName(QString::fromStdString(title));
    // Set before the painter begins, so that the first page already has this orientation.
    printer_->setPageOrientation(QtOrientation(orientation));
    return printer_.get();
}

void PrinterDevice::NextPage(int orientation) {
    printer_->setPageOrientation(QtOrientation(orientation));
    if (!printer_->newPage()) RaiseError(kErrPrinter);
}

void PrinterDevice::Close(bool painterEnded) {
    // A job can fail although the painter ended well, so the printer's state is looked at too.
    if (!painterEnded || printer_->printerState() == QPrinter::Error) RaiseError(kErrPrinter);
}

void PrinterDevice::Abort() {
    printer_->abort();
}

double PrinterDevice::Resolution() const {
    return printer_->resolution();
}

}  // namespace prn
