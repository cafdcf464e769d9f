#pragma once
// Picture files as the printer finds them: the file behind a path, its kind
// told by its content (names come upper-cased and extensions lie), and the
// facts its header stores (pixel size and resolution of a raster; width,
// height, view box and whether it holds text, of an SVG).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace prn {

enum class PictureKind { Bmp, Png, Svg };

struct PictureFile {
    std::filesystem::path host;
    PictureKind kind = PictureKind::Bmp;
    int64_t modified = 0;  // last write time, in the file system's ticks
    uintmax_t size = 0;

    // The same file, unchanged since it was last looked at.
    bool SameVersion(const PictureFile& o) const {
        return host == o.host && modified == o.modified && size == o.size;
    }
};

// Finds the file of a Windows or host path and tells its kind. Raises 52 for
// an empty path, 53 for a missing file, 75 for a folder, 70 for a file that
// cannot be read, 481 for content that is no BMP, PNG or SVG.
PictureFile OpenPictureFile(std::string_view path);

// The kind of picture the first bytes of a file show, if any.
std::optional<PictureKind> SniffPicture(std::string_view head);

// ---- Rasters ----

struct RasterHeader {
    int width = 0;  // pixels
    int height = 0;
    double dpiX = 0;  // 0 when the file stores no resolution
    double dpiY = 0;
};
// From the bytes of a BMP or PNG file; none when the header is damaged.
std::optional<RasterHeader> ReadRasterHeader(PictureKind kind, std::string_view bytes);
// Natural size of n pixels at a stored resolution (96 dpi when none).
double PixelsToTwips(int pixels, double dpi);

// ---- SVG ----

struct SvgFacts {
    double width = 0;  // twips; 0 when the root gives no absolute width
    double height = 0;
    double viewBoxWidth = 0;  // user units of the view box; 0 without one
    double viewBoxHeight = 0;
    bool hasText = false;  // a text element anywhere
};
SvgFacts ReadSvgFacts(std::string_view text);
// An SVG length ("210mm", "8.5in", "300", "12pt") in twips; none for a
// relative length (%, em, ex) or one that is no number.
std::optional<double> SvgLengthTwips(std::string_view length);
// The natural size in twips: width and height, else the view box in CSS
// pixels (15 twips each); zero when neither is there.
void SvgNaturalSize(const SvgFacts& facts, double& width, double& height);

}  // namespace prn
