// Picture files: kind by content, the errors of a picture that cannot be
// loaded, and the natural size the files store.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "picture_file.h"
#include "print/printer.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using dpx::test::ErrorOf;
using prn::PictureKind;

// Overwrites four bytes in place, so the string must already reach at + 4. BMP stores numbers low
// byte first and PNG high byte first: 40 becomes 28 00 00 00 in the one, 13 becomes 00 00 00 0D in
// the other.
void Put32(std::string& b, size_t at, uint32_t v, bool bigEndian = false) {
    for (size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>(bigEndian ? (v >> (24 - 8 * i)) & 0xff : (v >> (8 * i)) & 0xff);
}

// The header of a BMP file (a 40-byte info header).
std::string BmpHeader(int32_t width, int32_t height, uint32_t pixelsPerMetre) {
    // 14 bytes of file header and 40 of info header. The info header starts at 14 with its own
    // size; the width is at 18, the height at 22 and the two resolutions at 38 and 42.
    std::string b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(width));
    // The cast keeps the bits of a negative height, which is how a BMP says that its rows run from
    // the top down.
    Put32(b, 22, static_cast<uint32_t>(height));
    Put32(b, 38, pixelsPerMetre);
    Put32(b, 42, pixelsPerMetre);
    return b;
}

// The signature, IHDR and, when given, pHYs chunks of a PNG file (CRCs left
// zero: the header reader does not check them).
std::string PngHeader(uint32_t width, uint32_t height, std::optional<uint32_t> pixelsPerMetre) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // 4 bytes of length, 4 of type, 13 of data and 4 of CRC. The length counts the data alone,
    // hence 13 and not 25.
    std::string ihdr(25, '\0');
    Put32(ihdr, 0, 13, true);
    ihdr.replace(4, 4, "IHDR");
    Put32(ihdr, 8, width, true);
    Put32(ihdr, 12, height, true);
    b += ihdr;
    if (pixelsPerMetre) {
        std::string phys(21, '\0');
        Put32(phys, 0, 9, true);
        phys.replace(4, 4, "pHYs");
        Put32(phys, 8, *pixelsPerMetre, true);
        Put32(phys, 12, *pixelsPerMetre, true);
        // The unit byte: 1 means pixels per metre. With 0 the two numbers would give only the
        // shape of a pixel, not a resolution.
        phys[16] = 1;
        b += phys;
    }
    // An empty IDAT chunk, since pHYs has to come before the image data.
    std::string idat(12, '\0');
    idat.replace(4, 4, "IDAT");
    return b + idat;
}

TEST(PictureFile, KindIsToldByContent) {
    struct Case {
        std::string head;
        std::optional<PictureKind> kind;
    } cases[] = {
        {BmpHeader(10, 10, 0), PictureKind::Bmp},
        {PngHeader(10, 10, std::nullopt), PictureKind::Png},
        {"<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>", PictureKind::Svg},
        {"\xEF\xBB\xBF  \n<svg width=\"1in\" height=\"1in\"></svg>", PictureKind::Svg},
        {"<!-- a drawing -->\n<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"/>", PictureKind::Svg},
        {"<!-- <svg> -->\n<html></html>", std::nullopt},
        {"<svgfoo/>", std::nullopt},
        {"GIF89a", std::nullopt},
        {"", std::nullopt},
    };
    // A byte order mark, blanks, an XML declaration or a comment may stand before the root
    // element, and the root may carry a namespace prefix. A tag inside a comment does not count,
    // nor does a name that merely starts with svg.
    for (const Case& c : cases) EXPECT_EQ(prn::SniffPicture(c.head), c.kind) << c.head;
}

TEST(PictureFile, PicturesThatCannotBeLoadedRaiseTheRuntimeErrors) {
    dpx::test::TempDir dir;
    dpx::test::WriteBytes(dir.path() / "notes.txt", "not a picture");
    fs::create_directory(dir.path() / "folder");
    struct Case {
        std::string path;
        int error;
    } cases[] = {
        {"", 52},
        {"   ", 52},
        {dir.file("missing.bmp"), 53},
        {dir.file("folder"), 75},
        {dir.file("notes.txt"), prn::kErrInvalidPicture},
    };
    // A path that is empty or all blanks gives 52, a file that is not there 53 and a folder 75;
    // the picture error is left for a file that opens but holds no known kind.
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { prn::OpenPictureFile(c.path); }), c.error) << c.path;
}

TEST(PictureFile, AnUpperCasedWindowsPathFindsTheFile) {
    dpx::test::TempDir dir;
    fs::create_directory(dir.path() / "_wmf");
    dpx::test::WriteBytes(dir.path() / "_wmf" / "h3601.svg", "<svg width=\"210mm\" height=\"297mm\"/>");
    const prn::PictureFile pic = prn::OpenPictureFile(dir.str() + "\\_WMF\\H3601.SVG");
    EXPECT_EQ(pic.kind, PictureKind::Svg);
    // The path handed back is the one on disk, with its lower case and forward slashes, not the
    // spelling asked for.
    EXPECT_EQ(pic.host, dir.path() / "_wmf" / "h3601.svg");
}

TEST(PictureFile, RastersKeepTheResolutionTheyStore) {
    struct Case {
        const char* what;
        PictureKind kind;
        std::string bytes;
        double twipsWide;  // natural width of the picture
        double twipsHigh;
    } cases[] = {
        // 100 dpi (3937 pixels a metre): the barcode pictures.
        {"BMP at 100 dpi", PictureKind::Bmp, BmpHeader(100, 50, 3937), 1440, 720},
        {"BMP without resolution", PictureKind::Bmp, BmpHeader(96, 48, 0), 1440, 720},
        {"BMP stored top down", PictureKind::Bmp, BmpHeader(96, -48, 0), 1440, 720},
        {"PNG at 300 dpi", PictureKind::Png, PngHeader(300, 600, 11811), 1440, 2880},
        {"PNG without resolution", PictureKind::Png, PngHeader(96, 192, std::nullopt), 1440, 2880},
    };
    for (const Case& c : cases) {
        const auto h = prn::ReadRasterHeader(c.kind, c.bytes);
        ASSERT_TRUE(h) << c.what;
        // 3937 pixels a metre are 99.9998 dpi, so 100 pixels come to slightly over 1440 twips, and
        // the tolerance absorbs that. Without a stored resolution 96 dpi is expected: 96 pixels
        // make 1440 twips.
        EXPECT_NEAR(prn::PixelsToTwips(h->width, h->dpiX), c.twipsWide, 0.5) << c.what;
        EXPECT_NEAR(prn::PixelsToTwips(h->height, h->dpiY), c.twipsHigh, 0.5) << c.what;
    }
    // Data that stops right after the signature gives no header at all, rather than one full of
    // zeros.
    EXPECT_FALSE(prn::ReadRasterHeader(PictureKind::Bmp, "BM"));
    EXPECT_FALSE(prn::ReadRasterHeader(PictureKind::Png, "\x89PNG\r\n\x1a\n"));
}

TEST(PictureFile, SvgLengthsInTwips) {
    struct Case {
        const char* length;
        std::optional<double> twips;
    } cases[] = {
        {"1in", 1440}, {"72pt", 1440}, {"6pc", 1440}, {"2.54cm", 1440}, {"25.4mm", 1440},
        {"96px", 1440}, {"96", 1440},  {" 96 ", 1440}, {"100%", std::nullopt}, {"2em", std::nullopt},
        {"wide", std::nullopt},
    };
    for (const Case& c : cases) {
        // An inch is 1440 twips, and a bare number counts as pixels, 96 to the inch. Percentages
        // and em have no size of their own, so they give no value.
        const auto t = prn::SvgLengthTwips(c.length);
        ASSERT_EQ(t.has_value(), c.twips.has_value()) << c.length;
        if (t) {
            EXPECT_NEAR(*t, *c.twips, 1e-6) << c.length;
        }
    }
}

TEST(PictureFile, SvgSizeAndText) {
    struct Case {
        const char* svg;
        double width;
        double height;
        bool hasText;
    } cases[] = {
        {"<svg width=\"210mm\" height=\"297mm\" viewBox=\"0 0 2100 2970\"><text>036</text></svg>", 11905.5, 16837.8,
         true},
        {"<svg viewBox='0,0,96,48'><rect/></svg>", 1440, 720, false},
        {"<svg width=\"2in\" viewBox=\"0 0 100 50\"><svg:text/></svg>", 2880, 1440, true},
        {"<svg width=\"100%\" height=\"100%\" viewBox=\"0 0 10 10\"><!-- <text> --><texture/></svg>", 150, 150, false},
        {"<svg><rect/></svg>", 0, 0, false},
    };
    for (const Case& c : cases) {
        const prn::SvgFacts facts = prn::ReadSvgFacts(c.svg);
        // Starting from -1 shows that both sizes are set even when the picture states none, where
        // 0 is expected.
        double w = -1;
        double h = -1;
        // A missing side follows the viewBox: 2in wide with a box of 100 by 50 gives 2880 by 1440.
        // Without usable lengths the box itself counts as pixels, so 10 units make 150 twips.
        prn::SvgNaturalSize(facts, w, h);
        EXPECT_NEAR(w, c.width, 0.5) << c.svg;
        EXPECT_NEAR(h, c.height, 0.5) << c.svg;
        EXPECT_EQ(facts.hasText, c.hasText) << c.svg;
    }
}

}  // namespace
