// The PDF printer end to end: what the files hold, read back with poppler's
// tools and zxing-cpp.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "barcode/encoder.h"
#include "barcode_decode.h"
#include "file_size_limit.h"
#include "pdf_file.h"
#include "pdf_tools.h"
#include "print/printer.h"
#include "print/qt_printing.h"
#include "qt_device.h"
#include "rt/internal/posix.h"
#include "rt/app.h"
#include "rt/strings.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using dpx::test::ErrorOf;

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) files.push_back(e.path());
    return files;
}

// A PNG of one colour, or with its top half in another, at a resolution.
std::string WritePng(const fs::path& file, int w, int h, QRgb colour, QRgb top, int dpi = 96) {
    QImage im(w, h, QImage::Format_RGB32);
    im.fill(colour);
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x) im.setPixel(x, y, top);
    im.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
    im.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
    EXPECT_TRUE(im.save(QString::fromStdString(file.string()), "PNG"));
    return file.string();
}

class PdfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("DPX_PDF_DIR", out_.c_str(), 1);
        prn::InstallQtPrinting();
        ASSERT_TRUE(prn::SelectPrinter("PDF"));
        rt::SetAppTitle("Modelo 036");
    }
    void TearDown() override {
        prn::InstallPrinterSystem(nullptr);
        ::unsetenv("DPX_PDF_DIR");
        rt::SetAppTitle("dpx-test");
    }
    prn::Printer& P() { return prn::CurrentPrinter(); }
    void TextAt(double x, double y, const std::string& text) {
        P().CurrentX(x);
        P().CurrentY(y);
        P().PrintLine(text);
    }
    // Ends the document and answers its file, which must be the only one.
    std::string End() {
        P().EndDoc();
        const auto files = FilesIn(out_);
        EXPECT_EQ(files.size(), 1u);
        EXPECT_EQ(prn::LastPdfFile(), files.empty() ? std::string() : files.front().string());
        return prn::LastPdfFile();
    }

    dpx::test::TempDir dir_;
    const fs::path out_ = dir_.path() / "PDF";
};

TEST_F(PdfTest, NinePagesWithANewPageAfterEachAreNinePages) {
    for (int i = 1; i <= 9; ++i) {
        TextAt(1440, 1440, "Hoja " + std::to_string(i));
        P().NewPage();
    }
    const std::string pdf = End();
    EXPECT_EQ(pdftest::Pages(pdf), 9);
    EXPECT_EQ(pdftest::InfoField(pdf, "Title"), "Modelo 036");
    EXPECT_EQ(pdftest::InfoField(pdf, "Page size"), "595 x 842 pts (A4)");
}

TEST_F(PdfTest, ADocumentWithNothingDrawnWritesNoFile) {
    P().FontName("Courier New");
    P().TextHeight("[");
    P().NewPage();
    P().EndDoc();
    EXPECT_TRUE(FilesIn(out_).empty());
    EXPECT_EQ(ErrorOf([&] { P().PaintPicture(dir_.file("missing.bmp"), 0, 0); }), 53);
    P().EndDoc();
    EXPECT_TRUE(FilesIn(out_).empty());
}

TEST_F(PdfTest, FilesAreNamedFromTheTitleAndOnlyTheirOwnerReadsThem) {
    rt::SetAppTitle("../Modelo 036: Ejemplar/para la Administración*");
    TextAt(0, 0, "uno");
    const std::string pdf = End();
    EXPECT_EQ(fs::path(pdf).parent_path(), out_);
    EXPECT_TRUE(std::regex_match(fs::path(pdf).filename().string(),
                                 std::regex("___Modelo 036_ Ejemplar_para la Administración_ [0-9]{8}-[0-9]{6}-[0-9]+\\.pdf")))
        << pdf;
    struct stat st {};
    ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The same title again: another file.
    TextAt(0, 0, "dos");
    P().EndDoc();
    EXPECT_EQ(FilesIn(out_).size(), 2u);
    EXPECT_NE(prn::LastPdfFile(), pdf);
}

TEST_F(PdfTest, AFolderThatCannotBeMadeFailsTheDocument) {
    dpx::test::WriteBytes(dir_.path() / "busy", "a file");
    ::setenv("DPX_PDF_DIR", dir_.file("busy").c_str(), 1);
    EXPECT_EQ(ErrorOf([&] { TextAt(0, 0, "lost?"); }), 76);
    EXPECT_FALSE(P().DocumentOpen());
    // The rest of that document is dropped, even once the folder could be
    // made, and its end tells of the failure.
    ::setenv("DPX_PDF_DIR", out_.c_str(), 1);
    EXPECT_EQ(ErrorOf([&] { TextAt(0, 0, "dropped"); }), 0);
    EXPECT_EQ(ErrorOf([&] { P().EndDoc(); }), 76);
    EXPECT_TRUE(FilesIn(out_).empty());
    TextAt(0, 0, "kept");
    EXPECT_EQ(pdftest::Words(End()).size(), 1u);
}

// A picture of noise, which no compression makes smaller.
std::string WriteNoise(const fs::path& file, int side) {
    QImage im(side, side, QImage::Format_RGB32);
    std::mt19937 rng(61);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) im.setPixel(x, y, static_cast<QRgb>(rng()) | 0xFF000000u);
    EXPECT_TRUE(im.save(QString::fromStdString(file.string()), "PNG"));
    return file.string();
}

// A document the disk cannot hold whole is kept neither under its name nor
// under any other, and its end says why; a document that fits still prints.
TEST_F(PdfTest, ADocumentThatCannotBeWrittenWholeLeavesNothing) {
    const std::string noise = WriteNoise(dir_.path() / "noise.png", 300);
    TextAt(0, 0, "before");
    const std::string before = End();
    {
        const dpx::test::FileSizeLimit limit(128 * 1024);
        ASSERT_TRUE(limit.ok());
        TextAt(0, 0, "first page");
        P().NewPage();
        P().PaintPicture(noise, 0, 1440);
        EXPECT_EQ(ErrorOf([&] { P().EndDoc(); }), 61);
        EXPECT_EQ(FilesIn(out_), std::vector<fs::path>{before});
        EXPECT_EQ(prn::LastPdfFile(), before);
        TextAt(0, 0, "fits");
        P().EndDoc();
    }
    EXPECT_EQ(FilesIn(out_).size(), 2u);
    EXPECT_NE(prn::LastPdfFile(), before);
    EXPECT_EQ(pdftest::Words(prn::LastPdfFile()).size(), 1u);
}

// While it is written a document's file has no name in the folder, or a
// hidden one that tells whose work file it is; it takes its name when it was
// written whole, and goes when it was not.
TEST_F(PdfTest, ADocumentsFileIsNamedOnlyWhenWrittenWhole) {
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        fs::remove_all(out_);
        std::string published;
        {
            prn::PdfOutput output("Modelo 036", unnamed);
            const std::string staging = output.StagingPath();
            if (unnamed) {
                EXPECT_EQ(staging, "");
                EXPECT_TRUE(FilesIn(out_).empty());
            } else {
                EXPECT_EQ(FilesIn(out_), std::vector<fs::path>{staging});
                const std::string name = fs::path(staging).filename().string();
                EXPECT_TRUE(std::regex_match(name, std::regex("\\.Modelo 036 [0-9]{8}-[0-9]{6}\\.~DPX.*"))) << name;
                EXPECT_EQ(dpx::posix::WorkFileOwner(name), ::getpid()) << name;
            }
            output.Write("%PDF", 4);
            published = output.Publish();
            EXPECT_EQ(FilesIn(out_), std::vector<fs::path>{published});
        }
        EXPECT_EQ(dpx::test::ReadBytes(published), "%PDF");
        struct stat st {};
        ASSERT_EQ(::stat(published.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);

        const std::string block(256 * 1024, 'x');
        prn::PdfOutput output("Modelo 036", unnamed);
        const dpx::test::FileSizeLimit limit(64 * 1024);
        output.Write(block.data(), block.size());
        EXPECT_EQ(ErrorOf([&] { output.Publish(); }), 61);
        EXPECT_EQ(FilesIn(out_), std::vector<fs::path>{published});
    }
}

// Fields by the top of their line, as the print definitions place them.
TEST_F(PdfTest, TextsStandWhereTheyWerePut) {
    P().FontName("COURIER NEW");
    P().FontSize(8);
    EXPECT_EQ(P().FontName(), "COURIER NEW");
    EXPECT_NEAR(P().TextHeight("["), 181, 2);
    struct Field {
        double x;
        double y;
        const char* text;
        const char* word;  // the word pdftotext finds
        double wordX;      // twips
    } fields[] = {
        {1500, 2000, "B12345678", "B12345678", 1500},
        {6000, 8000, "ARNELIA", "ARNELIA", 6000},
        // leading blanks move the characters, three cells of 96 twips
        {3000, 4000, "   12", "12", 3000 + 3 * 96},
        {500, 16000, "PIE", "PIE", 500},
    };
    for (const Field& f : fields) TextAt(f.x, f.y, f.text);
    const auto words = pdftest::Words(End());
    ASSERT_EQ(words.size(), std::size(fields));
    for (const Field& f : fields) {
        const auto w = std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == f.word; });
        ASSERT_NE(w, words.end()) << f.word;
        EXPECT_NEAR(w->xMin, f.wordX / 20, 1) << f.text;
        EXPECT_NEAR(w->yMin, f.y / 20, 1) << f.text;
    }
}

TEST_F(PdfTest, AFontThePrinterLacksIsReportedByTheFaceUsed) {
    P().FontName("Wingdings");
    EXPECT_NE(rt::UCase(P().FontName()).rfind("WINGDINGS", 0), 0u);
    P().FontName("COURIER");
    EXPECT_EQ(P().FontName(), "COURIER");
    TextAt(100, 100, "x");
    EXPECT_THAT(pdftest::Run("pdffonts " + pdftest::Quote(End())), ::testing::HasSubstr("LiberationMono"));
}

TEST_F(PdfTest, LandscapePages) {
    P().Orientation(prn::kLandscape);
    TextAt(100, 100, "x");
    EXPECT_EQ(pdftest::InfoField(End(), "Page size"), "842 x 595 pts (A4)");
}

// The barcode: 1-bit, lossless, once per document, and still a barcode.
TEST_F(PdfTest, ABarcodeBitmapIsEmbeddedAsOneBitImageAndDecodes) {
    std::vector<uint8_t> payload(400);
    std::mt19937 rng(36);
    for (auto& b : payload) b = static_cast<uint8_t>(rng());
    bc::Encoder enc;
    ASSERT_TRUE(enc.SetRowCol(24, 0));
    ASSERT_TRUE(enc.SetBitmapOutput(6553601, 0));
    enc.Open(payload);
    ASSERT_EQ(enc.Encode(), 1);
    const fs::path bmp = dir_.path() / "PDF_BMP_01.BMP";
    ASSERT_EQ(enc.MakeImage(bmp), 0);

    P().PaintPicture(bmp.string(), 1000, 12000);
    P().NewPage();
    P().PaintPicture(bmp.string(), 1000, 12000);
    const std::string pdf = End();

    const auto images = pdftest::Images(pdf);
    ASSERT_EQ(images.size(), 2u);
    for (const auto& im : images) {
        EXPECT_EQ(im.type, "image");
        EXPECT_EQ(im.bpc, 1);
        EXPECT_EQ(im.encoding, "image");
        EXPECT_EQ(im.xppi, 100);  // natural size: the resolution the file stores
        EXPECT_EQ(im.object, images.front().object);
    }
    pdftest::Run("pdfimages -f 1 -l 1 -png " + pdftest::Quote(pdf) + " " +
                 pdftest::Quote(dir_.file("extracted")));
    const QImage extracted = QImage(QString::fromStdString(dir_.file("extracted-000.png")))
                                 .convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(extracted.isNull());
    bctest::Gray gray;
    gray.width = extracted.width();
    gray.height = extracted.height();
    for (int y = 0; y < gray.height; ++y)
        gray.pixels.insert(gray.pixels.end(), extracted.constScanLine(y), extracted.constScanLine(y) + gray.width);
    const bctest::Decoded decoded = bctest::Decode(gray);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.bytes, payload);
}

// AND: white leaves the sheet as it was, black is black, other colours
// combine with what is under them.
TEST_F(PdfTest, AndKeepsTheSheetUnderTheWhiteOfThePicture) {
    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb grey = qRgb(128, 128, 128);
    // 200 x 100 pixels at 96 dpi: 3000 x 1500 twips.
    P().PaintPicture(WritePng(dir_.path() / "YELLOW.PNG", 200, 100, yellow, yellow), 1440, 1440);
    TextAt(3440, 2690, "MMMM");
    // Top half black, bottom half white; then a grey one over the text.
    P().PaintPicture(WritePng(dir_.path() / "QJMBOR.BMP", 100, 100, qRgb(255, 255, 255), qRgb(0, 0, 0)), 1440, 1440,
                     prn::kSrcAnd);
    P().PaintPicture(WritePng(dir_.path() / "GREY.PNG", 100, 100, grey, grey), 2940, 1440, prn::kSrcAnd);
    const QImage page = pdftest::Render(End(), 1, 72, dir_.path());  // 20 twips a pixel
    ASSERT_FALSE(page.isNull());
    auto at = [&](double x, double y) { return page.pixel(static_cast<int>(x / 20), static_cast<int>(y / 20)); };
    struct Probe {
        const char* what;
        double x;
        double y;
        QRgb expected;
    } probes[] = {
        {"under black", 2190, 1800, qRgb(0, 0, 0)},
        {"under white", 2190, 2600, yellow},
        {"yellow AND grey", 3300, 1800, qRgb(128, 128, 0)},
        {"beside the pictures", 8000, 8000, qRgb(255, 255, 255)},
    };
    for (const Probe& p : probes) {
        const QRgb got = at(p.x, p.y);
        EXPECT_NEAR(qRed(got), qRed(p.expected), 3) << p.what;
        EXPECT_NEAR(qGreen(got), qGreen(p.expected), 3) << p.what;
        EXPECT_NEAR(qBlue(got), qBlue(p.expected), 3) << p.what;
    }
    // The text under the grey picture still shows, black.
    int dark = 0;
    for (int y = 2690 / 20; y < 2880 / 20; ++y)
        for (int x = 3440 / 20; x < 3840 / 20; ++x) dark += qGray(page.pixel(x, y)) < 40;
    EXPECT_GT(dark, 10);
}

TEST_F(PdfTest, ASheetPictureWithTextIsOneRasterForTheWholeDocument) {
    const std::string sheet = dpx::test::DataPath("sheet.svg");
    for (int i = 0; i < 3; ++i) {
        P().PaintPicture(sheet, 0, 0);
        TextAt(2000, 3000, "campo");
        P().NewPage();
    }
    const std::string pdf = End();
    const auto images = pdftest::Images(pdf);
    ASSERT_EQ(images.size(), 3u);
    for (const auto& im : images) {
        EXPECT_EQ(im.bpc, 1);
        EXPECT_EQ(im.encoding, "image");
        EXPECT_EQ(im.width, 2480);  // A4 at 300 dpi
        EXPECT_EQ(im.height, 3508);
        EXPECT_EQ(im.object, images.front().object);
    }
    // The sheet's frame is there, in black, at its place.
    const QImage page = pdftest::Render(pdf, 2, 72, dir_.path());
    EXPECT_LT(qGray(page.pixel(720 / 20, 8000 / 20)), 60);
    EXPECT_GT(qGray(page.pixel(2000 / 20, 8000 / 20)), 200);
}

TEST_F(PdfTest, ASheetPictureWithoutTextIsDrawnAsVectors) {
    P().PaintPicture(dpx::test::DataPath("frame.svg"), 1440, 1440);
    const std::string pdf = End();
    EXPECT_TRUE(pdftest::Images(pdf).empty());
    const QImage page = pdftest::Render(pdf, 1, 72, dir_.path());
    // A filled square of one inch at (1440, 1440).
    EXPECT_LT(qGray(page.pixel(100, 100)), 60);
    EXPECT_GT(qGray(page.pixel(150, 150)), 200);
}

TEST_F(PdfTest, RastersAtTheResolutionTheyStore) {
    P().PaintPicture(WritePng(dir_.path() / "A.PNG", 200, 100, qRgb(0, 0, 255), qRgb(0, 0, 255), 200), 0, 0);
    const auto images = pdftest::Images(End());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].xppi, 200);
    EXPECT_EQ(images[0].encoding, "image");  // lossless, not JPEG
}

TEST_F(PdfTest, PdfIsListedAndSelectableWhateverElseIsInstalled) {
    const auto names = prn::PrinterNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "PDF");
    if (names.size() == 1) {
        EXPECT_EQ(prn::DefaultPrinterName(), "PDF");
    }
    EXPECT_TRUE(prn::SelectPrinter("  pdf "));
    EXPECT_EQ(P().DeviceName(), "PDF");
}

// The painter code on a printer, whose resolution is not twips: QPrinter
// writing a PDF at 1200 dpi.
TEST(PrinterDevice, TheSamePainterCodeAtThePrintersResolution) {
    dpx::test::TempDir dir;
    prn::InstallQtPrinting();
    const std::string file = dir.file("printer.pdf");
    {
        prn::Printer printer(std::make_unique<prn::PrinterDevice>("test", file));
        printer.FontName("Courier New");
        printer.FontSize(8);
        for (int page = 0; page < 2; ++page) {
            printer.CurrentX(3000);
            printer.CurrentY(5000);
            printer.PrintLine("CAMPO");
            printer.NewPage();
        }
        printer.EndDoc();
    }
    prn::InstallPrinterSystem(nullptr);
    // Twips from the printable area's corner.
    QPrinter same(QPrinter::HighResolution);
    same.setOutputFormat(QPrinter::PdfFormat);
    const QPointF corner = same.pageLayout().paintRect(QPageLayout::Point).topLeft();
    EXPECT_EQ(pdftest::Pages(file), 2);
    const auto words = pdftest::Words(file);
    ASSERT_EQ(words.size(), 2u);
    for (const auto& w : words) {
        EXPECT_NEAR(w.xMin, corner.x() + 3000 / 20.0, 1.5);
        EXPECT_NEAR(w.yMin, corner.y() + 5000 / 20.0, 1.5);
    }
}

}  // namespace
