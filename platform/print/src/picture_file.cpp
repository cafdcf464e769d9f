/*
 * Identifies picture files by content and works out their natural size in twips. OpenPictureFile
 * checks the path, reads the first bytes and lets SniffPicture choose the kind. For rasters,
 * ReadRasterHeader gives pixels and resolution, which PixelsToTwips converts. For SVG,
 * ReadSvgFacts scans the text with a small tag reader, not a full XML parser, and SvgNaturalSize
 * settles the missing sides. Nothing here decodes the image itself.
 */
#include "picture_file.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <system_error>

#include "errors.h"
#include "print/printer.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"

namespace fs = std::filesystem;

namespace prn {

namespace {

constexpr size_t kSniffBytes = 4096;

// Reads a little-endian number of up to four bytes, highest byte first: bytes 2C 01 give 0x012C,
// or 300. The caller must have checked that the bytes are there.
uint32_t Le(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

uint32_t Be32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
}

// The start of the element whose local name is `name` at `lt` (a '<'): the
// name may carry a namespace prefix and must be followed by a blank, '>' or
// '/'.
bool IsElementStart(std::string_view text, size_t lt, std::string_view name) {
    size_t p = lt + 1;
    size_t end = p;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    // A name that runs to the end of the text is refused, since it may be cut off and the
    // character after it cannot be checked.
    if (end == p || end >= text.size()) return false;
    std::string_view qname = text.substr(p, end - p);
    const size_t colon = qname.rfind(':');
    // Only the part after the last colon is compared, so "svg:text" matches "text" while
    // "textPath" does not.
    const std::string_view local = colon == std::string_view::npos ? qname : qname.substr(colon + 1);
    if (local != name) return false;
    const char next = text[end];
    return IsBlank(next) || next == '>' || next == '/';
}

size_t FindElement(std::string_view text, std::string_view name, size_t from = 0) {
    for (size_t lt = text.find('<', from); lt != std::string_view::npos; lt = text.find('<', lt + 1)) {
        if (text.compare(lt, 4, "<!--") == 0) {
            const size_t close = text.find("-->", lt + 4);
            if (close == std::string_view::npos) return std::string_view::npos;
            // Leaves lt on the '>' that closes the comment; the loop step then searches from the
            // next character. Elements inside comments are thus not found.
            lt = close + 2;
            continue;
        }
        if (IsElementStart(text, lt, name)) return lt;
    }
    return std::string_view::npos;
}

// The value of an attribute of the start tag that begins at `lt`.
std::optional<std::string_view> Attribute(std::string_view text, size_t lt, std::string_view name) {
    const size_t gt = text.find('>', lt);
    const std::string_view tag = text.substr(lt, gt == std::string_view::npos ? text.size() - lt : gt - lt);
    size_t p = 1;
    while (p < tag.size() && IsNameChar(tag[p])) ++p;  // the element's own name
    while (p < tag.size()) {
        while (p < tag.size() && IsBlank(tag[p])) ++p;
        const size_t nameStart = p;
        while (p < tag.size() && IsNameChar(tag[p])) ++p;
        const std::string_view attr = tag.substr(nameStart, p - nameStart);
        while (p < tag.size() && IsBlank(tag[p])) ++p;
        if (attr.empty() || p >= tag.size() || tag[p] != '=') {
            // Steps over a character that starts no name, such as the '/' of "/>"; without this
            // the loop would never advance.
            if (p == nameStart) ++p;
            continue;
        }
        ++p;
        while (p < tag.size() && IsBlank(tag[p])) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        const char quote = tag[p++];
        const size_t close = tag.find(quote, p);
        // An unclosed quote ends the search, as the rest of the tag cannot be divided into
        // attributes.
        if (close == std::string_view::npos) return std::nullopt;
        if (attr == name) return tag.substr(p, close - p);
        p = close + 1;
    }
    return std::nullopt;
}

// Reads a number from the very start of the text, with a period as decimal point whatever the
// locale. `used` is set only on success and tells the caller where the unit or next number begins.
std::optional<double> ParseNumber(std::string_view s, size_t& used) {
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc()) return std::nullopt;
    used = static_cast<size_t>(ptr - s.data());
    return v;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<PictureKind> SniffPicture(std::string_view head) {
    if (head.size() >= 2 && head[0] == 'B' && head[1] == 'M') return PictureKind::Bmp;
    if (head.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return PictureKind::Png;
    std::string_view text = head;
    // A UTF-8 byte order mark and leading blanks may stand before the first '<'.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    text = TrimBlanks(text);
    if (text.empty() || text.front() != '<') return std::nullopt;
    // The svg element need not come first, so an XML declaration or comments may precede it, but
    // it must start within the bytes given.
    if (FindElement(text, "svg") != std::string_view::npos) return PictureKind::Svg;
    return std::nullopt;
}

PictureFile OpenPictureFile(std::string_view path) {
    if (rt::Trim(path).empty()) RaiseError(rt::err::BadFileNameOrNumber);
    PictureFile pic;
    pic.host = rt::HostPath(path);
    std::error_code ec;
    const fs::file_status st = fs::status(pic.host, ec);
    if (!fs::exists(st)) RaiseError(rt::err::FileNotFound);
    if (fs::is_directory(st)) RaiseError(rt::err::PathFileAccess);
    // The error code form does not throw, so a failure here does not stop the opening; readability
    // is tested below.
    pic.size = fs::file_size(pic.host, ec);
    pic.modified = static_cast<int64_t>(fs::last_write_time(pic.host, ec).time_since_epoch().count());
    std::ifstream in(pic.host, std::ios::binary);
    if (!in) RaiseError(rt::err::PermissionDenied);
    std::string head(kSniffBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to what was read, so a file shorter than the sniff size is not judged with padding
    // zeros.
    head.resize(static_cast<size_t>(in.gcount()));
    const auto kind = SniffPicture(head);
    if (!kind) RaiseError(kErrInvalidPicture);
    pic.kind = *kind;
    return pic;
}

std::optional<RasterHeader> ReadRasterHeader(PictureKind kind, std::string_view b) {
    RasterHeader h;
    if (kind == PictureKind::Bmp) {
        if (b.size() < 26) return std::nullopt;
        // The info header's own size, at byte 14, tells which layout follows.
        const uint32_t infoSize = Le(b, 14, 4);
        if (infoSize == 12) {  // the old OS/2 header: 16-bit sizes, no resolution
            h.width = static_cast<int>(Le(b, 18, 2));
            h.height = static_cast<int>(Le(b, 20, 2));
        } else {
            // 46 bytes reach the end of the vertical resolution, the last field read here.
            if (infoSize < 40 || b.size() < 46) return std::nullopt;
            h.width = static_cast<int32_t>(Le(b, 18, 4));
            h.height = static_cast<int32_t>(Le(b, 22, 4));
            if (h.height < 0) h.height = -h.height;  // rows stored top down
            // Stored in pixels per metre; 0.0254 metres make an inch, so 3780 gives about 96 dpi.
            h.dpiX = static_cast<int32_t>(Le(b, 38, 4)) * 0.0254;
            h.dpiY = static_cast<int32_t>(Le(b, 42, 4)) * 0.0254;
        }
    } else if (kind == PictureKind::Png) {
        if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
        // A size above the int range turns negative here and is refused by the check at the end.
        h.width = static_cast<int>(Be32(b, 16));
        h.height = static_cast<int>(Be32(b, 20));
        // The resolution chunk comes before the image data.
        size_t at = 8;
        // Each chunk has a 4-byte length, a 4-byte type, its data and a 4-byte checksum, hence the
        // step of 12 plus the length. The 13-byte IHDR at 8 leads to the next chunk at 33.
        while (at + 8 <= b.size()) {
            const uint32_t length = Be32(b, at);
            const std::string_view type = b.substr(at + 4, 4);
            if (type == "IDAT" || type == "IEND") break;
            // The nine data bytes are two resolutions and a unit, ending at offset 17 from the
            // chunk's start.
            if (type == "pHYs" && length >= 9 && at + 17 <= b.size()) {
                if (static_cast<uint8_t>(b[at + 16]) == 1) {  // pixels per metre
                    h.dpiX = Be32(b, at + 8) * 0.0254;
                    h.dpiY = Be32(b, at + 12) * 0.0254;
                }
                break;
            }
            at += 12 + static_cast<size_t>(length);
        }
    } else {
        return std::nullopt;
    }
    if (h.width <= 0 || h.height <= 0) return std::nullopt;
    // The resolution counts only when both directions are positive; otherwise both become 0, which
    // PixelsToTwips takes as 96 dpi.
    if (h.dpiX <= 0 || h.dpiY <= 0) h.dpiX = h.dpiY = 0;
    return h;
}

double PixelsToTwips(int pixels, double dpi) {
    // An inch has 1440 twips: 200 pixels at 96 dpi give 3000, and 600 pixels at 300 dpi give 2880.
    return pixels * 1440.0 / (dpi > 0 ? dpi : 96.0);
}

std::optional<double> SvgLengthTwips(std::string_view length) {
    length = TrimBlanks(length);
    size_t used = 0;
    const auto v = ParseNumber(length, used);
    if (!v) return std::nullopt;
    // What follows the number is the unit, in either case: "210MM" gives 210 * 1440 / 25.4, about
    // 11906 twips. "50%" and "2em" match no unit and give none.
    const std::string unit = rt::LCase(TrimBlanks(length.substr(used)));
    if (unit.empty() || unit == "px") return *v * 15.0;  // CSS pixels, 96 to the inch
    if (unit == "pt") return *v * 20.0;
    if (unit == "pc") return *v * 240.0;
    if (unit == "in") return *v * 1440.0;
    if (unit == "cm") return *v * 1440.0 / 2.54;
    if (unit == "mm") return *v * 1440.0 / 25.4;
    return std::nullopt;
}

SvgFacts ReadSvgFacts(std::string_view text) {
    SvgFacts f;
    const size_t root = FindElement(text, "svg");
    if (root == std::string_view::npos) return f;
    // A relative or unreadable length becomes 0, the same as a missing one, so the view box can
    // supply that side.
    if (auto w = Attribute(text, root, "width")) f.width = SvgLengthTwips(*w).value_or(0);
    if (auto h = Attribute(text, root, "height")) f.height = SvgLengthTwips(*h).value_or(0);
    if (auto vb = Attribute(text, root, "viewBox")) {
        double n[4] = {0, 0, 0, 0};
        std::string_view rest = *vb;
        int count = 0;
        for (; count < 4; ++count) {
            while (!rest.empty() && (IsBlank(rest.front()) || rest.front() == ',')) rest.remove_prefix(1);
            size_t used = 0;
            const auto v = ParseNumber(rest, used);
            if (!v) break;
            n[count] = *v;
            rest.remove_prefix(used);
        }
        // The view box counts only with all four numbers and a positive size; its origin, n[0] and
        // n[1], is not kept.
        if (count == 4 && n[2] > 0 && n[3] > 0) {
            f.viewBoxWidth = n[2];
            f.viewBoxHeight = n[3];
        }
    }
    f.hasText = FindElement(text, "text", root) != std::string_view::npos;
    return f;
}

void SvgNaturalSize(const SvgFacts& facts, double& width, double& height) {
    width = facts.width;
    height = facts.height;
    if (facts.viewBoxWidth > 0 && facts.viewBoxHeight > 0) {
        // A missing side keeps the view box's proportions.
        if (width <= 0 && height > 0) width = height * facts.viewBoxWidth / facts.viewBoxHeight;
        // With a width of 3000 twips and a view box of 200 by 100, the height becomes 1500.
        if (height <= 0 && width > 0) height = width * facts.viewBoxHeight / facts.viewBoxWidth;
        // Still missing here only when neither side was given: the view box is then taken as CSS
        // pixels, 200 by 100 giving 3000 by 1500.
        if (width <= 0) width = facts.viewBoxWidth * 15.0;
        if (height <= 0) height = facts.viewBoxHeight * 15.0;
    }
    // Both sides are known or both are zero, so a caller never gets half a size.
    if (width <= 0 || height <= 0) width = height = 0;
}

}  // namespace prn
