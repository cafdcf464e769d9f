/*
 * Reads picture files, decodes them and brings them to the form in which they are drawn, keeping
 * the results in one store for the whole process. PreparePicture answers from the store or reads
 * the file, hands it to the raster or the SVG path and evicts an old entry if the store is full.
 * The remaining functions normalise 1-bit images, test for pure black and white, and build masks
 * and RGB pixels for AND painting.
 */
#include "qt_pictures.h"

#include <QByteArray>
#include <QFile>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "errors.h"
#include "print/printer.h"
#include "rt/error.h"

namespace prn {

namespace {

constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kWhite = 0xffffffffu;
constexpr size_t kMaxKept = 32;

// A prepared picture and when it was last asked for. When the store is full
// the picture asked for longest ago goes: a print run asks for its sheets
// again and again and for each barcode file once, so the sheets stay
// prepared however many barcodes pass through.
struct Kept {
    PreparedPicture picture;
    uint64_t lastUse = 0;
};

// An unordered_map does not move its elements when it grows, so a reference from PreparePicture
// stays good until its entry is erased: by eviction, by a newer version of the file or by
// ForgetPictures.
std::unordered_map<std::string, Kept>& Store() {
    static std::unordered_map<std::string, Kept> kept;
    return kept;
}

// A counter instead of a clock, so no two uses tie when the oldest is sought.
uint64_t NextUse() {
    static uint64_t uses = 0;
    return ++uses;
}

int RasterSide(double twips) {
    return std::max(1, static_cast<int>(std::lround(twips * kRasterDpi / 1440.0)));
}

QImage RenderSvg(QSvgRenderer& svg, int w, int h) {
    QImage out(w, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and an SVG may leave parts unpainted; those come out as
    // white paper.
    out.fill(Qt::white);
    QPainter p(&out);
    svg.render(&p, QRectF(0, 0, w, h));
    return out;
}

void PrepareRaster(PreparedPicture& pic, const QByteArray& bytes) {
    // The decoder is named from the file's kind, so content of another format is refused instead
    // of being detected.
    const char* format = pic.file.kind == PictureKind::Bmp ? "BMP" : "PNG";
    QImage image;
    if (!image.loadFromData(bytes, format)) RaiseError(kErrInvalidPicture);
    double dpiX = 0;
    double dpiY = 0;
    if (auto header = ReadRasterHeader(pic.file.kind, std::string_view(bytes.constData(), bytes.size()))) {
        dpiX = header->dpiX;
        dpiY = header->dpiY;
    }
    pic.twips = QSizeF(PixelsToTwips(image.width(), dpiX), PixelsToTwips(image.height(), dpiY));
    // Depth 1 takes in both bit orders of Qt's 1-bit images; deeper images keep their format.
    pic.image = image.depth() == 1 ? BlackFirstMono(image) : image;
    pic.blackAndWhite = IsBlackAndWhite(pic.image);
}

void PrepareSvg(PreparedPicture& pic, const QByteArray& bytes) {
    pic.svg = std::make_shared<QSvgRenderer>(bytes);
    if (!pic.svg->isValid()) RaiseError(kErrInvalidPicture);
    const SvgFacts facts = ReadSvgFacts(std::string_view(bytes.constData(), bytes.size()));
    double w = 0;
    double h = 0;
    SvgNaturalSize(facts, w, h);
    // If either side is missing, both come from the renderer's size in pixels at 96 to the inch,
    // 15 twips each: 200 pixels give 3000 twips.
    if (w <= 0 || h <= 0) {
        const QSize px = pic.svg->defaultSize();
        w = px.width() * 15.0;
        h = px.height() * 15.0;
    }
    pic.twips = QSizeF(w, h);
    if (facts.hasText) {
        const QImage rgb = RenderSvg(*pic.svg, RasterSide(w), RasterSide(h));
        // Dithering turns colours and greys into patterns of black and white dots, so the raster
        // may then be masked like any black-and-white picture.
        pic.image = BlackFirstMono(rgb.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::DiffuseDither));
        pic.blackAndWhite = true;
    }
}

}  // namespace

QImage PreparedPicture::RgbPixels(int w, int h) const {
    // The SVG is asked first even if a 1-bit raster of it exists, so an AND on the sheet gets its
    // real colours at the size wanted.
    if (svg) return RenderSvg(*svg, w, h);
    return image.convertToFormat(QImage::Format_RGB32)
        .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

PreparedPicture& PreparePicture(const PictureFile& file) {
    auto& kept = Store();
    const std::string key = file.host.string();
    auto it = kept.find(key);
    // The same path with a changed file is no hit. The stale entry is erased before reading, also
    // because emplace would not replace it.
    if (it != kept.end() && it->second.picture.file.SameVersion(file)) {
        it->second.lastUse = NextUse();
        return it->second.picture;
    }
    if (it != kept.end()) kept.erase(it);

    QFile in(QString::fromStdString(key));
    if (!in.open(QIODevice::ReadOnly)) RaiseError(rt::err::PermissionDenied);
    const QByteArray bytes = in.readAll();
    PreparedPicture pic;
    pic.file = file;
    if (file.kind == PictureKind::Svg) {
        PrepareSvg(pic, bytes);
    } else {
        PrepareRaster(pic, bytes);
    }
    // Full: the picture asked for longest ago makes room, once the new one
    // is ready (a picture that cannot be read drops nothing).
    if (kept.size() >= kMaxKept) {
        // With 32 kept, one goes and the new one brings the count back to 32.
        auto oldest = kept.begin();
        for (auto k = kept.begin(); k != kept.end(); ++k)
            if (k->second.lastUse < oldest->second.lastUse) oldest = k;
        kept.erase(oldest);
    }
    return kept.emplace(key, Kept{std::move(pic), NextUse()}).first->second.picture;
}

void ForgetPictures() {
    // Drawings already on a page hold their own image or a share of the renderer, so they outlive
    // this.
    Store().clear();
}

QImage BlackFirstMono(const QImage& image) {
    QImage mono = image.format() == QImage::Format_Mono ? image : image.convertToFormat(QImage::Format_Mono);
    QVector<QRgb> table = mono.colorTable();
    // Missing entries count as white, so an image without a colour table becomes all white.
    table.resize(2, kWhite);
    const bool dark0 = qGray(table[0]) < 128;
    const bool dark1 = qGray(table[1]) < 128;
    // Two dark or two light entries leave nothing to tell apart, so the picture becomes one solid
    // colour.
    if (dark0 == dark1) {
        mono.fill(dark0 ? 0 : 1);
    } else if (!dark0) {
        // For the table {white, black} a black pixel is bit 1; inverted it is 0, which the new
        // table makes black.
        mono.invertPixels();
    }
    mono.setColorTable({kBlack, kWhite});
    return mono;
}

bool IsBlackAndWhite(const QImage& image) {
    // An indexed image is judged by its table without reading pixels, so even an unused grey entry
    // makes the answer false.
    if (image.colorCount() > 0) {
        for (QRgb c : image.colorTable())
            if (c != kBlack && c != kWhite) return false;
        return true;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (row[x] != kBlack && row[x] != kWhite) return false;
    }
    return true;
}

QImage AndMask(const QImage& blackAndWhite) {
    const QImage argb = blackAndWhite.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        // AND with white leaves the sheet as it is, and so does a transparent pixel; AND with
        // black gives black, as an opaque black pixel does.
        for (int x = 0; x < argb.width(); ++x) row[x] = in[x] == kBlack ? kBlack : 0u;
    }
    return out;
}

}  // namespace prn
