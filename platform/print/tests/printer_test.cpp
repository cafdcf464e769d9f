// The printer object and the process's printers, through the recording
// printer: selection, lazy documents and pages, line printing, fonts, errors.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/printer.h"
#include "print/recording.h"
#include "rt/app.h"
#include "test_support.h"

namespace {

using dpx::test::ErrorOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Every test starts with a single device called PDF. The printers and the application title belong
// to the whole process, so TearDown puts both back for the tests that follow.
class PrinterTest : public ::testing::Test {
  protected:
    void SetUp() override { Install({"PDF"}); }
    void TearDown() override {
        prn::InstallPrinterSystem(nullptr);
        rt::SetAppTitle("dpx-test");
    }
    // The fixture shares the recorder with the print library, which is how a test can read the log
    // afterwards. A second call inside a test replaces the recorder, and Log() then answers the
    // new one's entries.
    void Install(std::vector<std::string> devices, std::string defaultDevice = {}) {
        recorder_ = std::make_shared<prn::RecordingPrinterSystem>(std::move(devices), std::move(defaultDevice));
        prn::InstallPrinterSystem(recorder_);
    }
    // Asked for again on each use, because selecting or installing printers can change which one
    // is current.
    prn::Printer& P() { return prn::CurrentPrinter(); }
    const std::vector<std::string>& Log() { return recorder_->Log(); }
    // A line of text at a position.
    void TextAt(double x, double y, const std::string& text) {
        // The position has to be set before each line, as PrintLine leaves it at the left edge,
        // one line further down.
        P().CurrentX(x);
        P().CurrentY(y);
        P().PrintLine(text);
    }

    std::shared_ptr<prn::RecordingPrinterSystem> recorder_;
};

TEST_F(PrinterTest, SelectionByNameTrimmedAndWithoutCase) {
    Install({"HP LaserJet 4", "Oficina ñ", "PDF"}, "PDF");
    EXPECT_THAT(prn::PrinterNames(), ElementsAre("HP LaserJet 4", "Oficina ñ", "PDF"));
    EXPECT_EQ(prn::DefaultPrinterName(), "PDF");
    EXPECT_EQ(P().DeviceName(), "PDF");
    struct Case {
        const char* name;
        bool found;
        const char* current;
    } cases[] = {
        {"  hp laserjet 4 ", true, "HP LaserJet 4"},
        {"OFICINA Ñ", true, "Oficina ñ"},
        {"Canon", false, "Oficina ñ"},
        {"", false, "Oficina ñ"},
        {"pdf", true, "PDF"},
    };
    // The cases run in order and build on each other: a name that is not found leaves the printer
    // chosen by an earlier case. Case is ignored beyond ASCII too, as the Ñ shows.
    for (const Case& c : cases) {
        EXPECT_EQ(prn::SelectPrinter(c.name), c.found) << c.name;
        EXPECT_EQ(P().DeviceName(), c.current) << c.name;
    }
}

TEST_F(PrinterTest, WithoutADefaultTheFirstPrinterIsCurrent) {
    // The default names a device that is not in the list, so it is passed over and the first one
    // is taken.
    Install({"A", "B"}, "gone");
    EXPECT_EQ(P().DeviceName(), "A");
}

TEST_F(PrinterTest, WithoutPrintersThereIsNoCurrentPrinter) {
    Install({});
    EXPECT_TRUE(prn::PrinterNames().empty());
    EXPECT_FALSE(prn::HasCurrentPrinter());
    EXPECT_FALSE(prn::SelectPrinter("PDF"));
    // An installed system with no devices and, further down, no system at all must raise the same
    // error.
    EXPECT_EQ(ErrorOf([] { prn::CurrentPrinter(); }), prn::kErrPrinter);
    prn::InstallPrinterSystem(nullptr);
    EXPECT_TRUE(prn::PrinterNames().empty());
    EXPECT_EQ(prn::DefaultPrinterName(), "");
    EXPECT_EQ(ErrorOf([] { prn::CurrentPrinter(); }), prn::kErrPrinter);
}

TEST_F(PrinterTest, SelectingTheCurrentDeviceKeepsItAnotherStartsFresh) {
    Install({"A", "B"});
    P().FontName("Courier New");
    P().Orientation(prn::kLandscape);
    TextAt(0, 0, "open");
    // "a" names the device already in use, so its font and its open document stay as they are.
    ASSERT_TRUE(prn::SelectPrinter("a"));
    EXPECT_EQ(P().FontName(), "Courier New");
    EXPECT_TRUE(P().DocumentOpen());
    // Another device: the open document of the first is sent, nothing lost.
    ASSERT_TRUE(prn::SelectPrinter("B"));
    EXPECT_EQ(Log().back(), "enddoc pages=1");
    EXPECT_EQ(P().DeviceName(), "B");
    // Settings do not travel to the other device: the landscape set on A is gone on B.
    EXPECT_EQ(P().Orientation(), prn::kPortrait);
    EXPECT_FALSE(P().DocumentOpen());
}

// Sequences of calls and the documents and pages they make.
TEST_F(PrinterTest, DocumentsAndPagesBeginWithTheirFirstDrawing) {
    struct Case {
        const char* what;
        std::function<void(prn::Printer&)> calls;
        std::vector<std::string> log;
    } cases[] = {
        {"nothing drawn", [](prn::Printer& p) {
             // Setting a font and measuring text log nothing. NewPage and EndDoc are logged, but
             // neither opens a document, so this enddoc carries no page count.
             p.FontName("Arial");
             p.TextHeight("[");
             p.NewPage();
             p.EndDoc();
         },
         {"newpage", "enddoc"}},
        {"a new page at the end adds no sheet", [](prn::Printer& p) {
             // NewPage only asks for a page. As nothing is drawn after it, page 2 never begins and
             // the document ends with 1.
             p.PrintLine("a");
             p.NewPage();
             p.EndDoc();
         },
         {"doc device=\"PDF\" title=\"dpx-test\" orientation=1", "page 1", "font \"Arial\" 10 bold=0 -> \"Arial\"",
          "text at 0,0 \"a\"", "newpage", "enddoc pages=1"}},
        {"a page asked for twice stays blank", [](prn::Printer& p) {
             // Both requests wait until "b" is drawn. Then pages 2 and 3 begin together, 2 stays
             // blank and the count is 3. The font is not logged again, because it has not changed.
             p.PrintLine("a");
             p.NewPage();
             p.NewPage();
             p.PrintLine("b");
             p.EndDoc();
         },
         {"doc device=\"PDF\" title=\"dpx-test\" orientation=1", "page 1", "font \"Arial\" 10 bold=0 -> \"Arial\"",
          "text at 0,0 \"a\"", "newpage", "newpage", "page 2", "page 3", "text at 0,0 \"b\"", "enddoc pages=3"}},
        {"a picture begins the page too", [](prn::Printer& p) {
             // A page asked for before anything is drawn does not count, so the picture lands on
             // page 1. No font line appears, since no text is printed.
             p.NewPage();
             p.PaintPicture(dpx::test::DataPath("dot.png"), 0, 0, prn::kSrcAnd);
             p.EndDoc();
         },
         {"newpage", "doc device=\"PDF\" title=\"dpx-test\" orientation=1", "page 1",
          "picture \"" + dpx::test::DataPath("dot.png") + "\" at 0,0 op=AND", "enddoc pages=1"}},
    };
    for (const Case& c : cases) {
        // The cases share one printer, so each must end its document; only the log starts empty
        // every time.
        recorder_->ClearLog();
        c.calls(P());
        EXPECT_THAT(Log(), ElementsAreArray(c.log)) << c.what;
        EXPECT_FALSE(P().DocumentOpen()) << c.what;
    }
}

// A document whose beginning, one of whose pages, or whose end fails is sent
// whole or not at all: the drawing that met the failure raises, the rest of
// the document draws nothing, and its end raises the same error. The next
// document prints.
TEST_F(PrinterTest, ADocumentThatFailsIsNotSentAndItsEndSaysSo) {
    // The strings that the expected logs share. A call that fails leaves no line of its own: the
    // "doc" case shows no doc line and the "enddoc" case no enddoc line.
    const std::string picture = dpx::test::DataPath("dot.png");
    const std::string doc = "doc device=\"PDF\" title=\"dpx-test\" orientation=1";
    const std::string font = "font \"Arial\" 10 bold=0 -> \"Arial\"";
    const struct {
        const char* call;
        int error;
        std::vector<int> drawings;  // what each drawing raised
        std::vector<std::string> log;
    } cases[] = {
        {"doc", 61, {61, 0, 0, 0}, {"newpage", "newpage", "enddoc"}},
        {"page", 57, {0, 57, 0, 0},
         {doc, "page 1", font, "text at 0,0 \"1\"", "newpage", "abandondoc pages=1", "newpage", "enddoc"}},
        {"enddoc", 482, {0, 0, 0, 0},
         {doc, "page 1", font, "text at 0,0 \"1\"", "newpage", "page 2", "text at 0,0 \"2\"", "newpage", "page 3",
          "text at 0,0 \"3\"", "picture \"" + picture + "\" at 0,0 op=COPY"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        recorder_->ClearLog();
        // The failure strikes once, so the document printed after it needs no reset. In the "page"
        // case page 1 still begins with the document, and it is page 2 that fails.
        recorder_->FailNext(c.call, c.error);
        std::vector<int> drawings;
        // ErrorOf turns a raised error into its number, 0 when there is none. For "page" the four
        // drawings give 0, 57, 0, 0: the second meets the failure and the later ones are dropped
        // in silence.
        drawings.push_back(ErrorOf([&] { P().PrintLine("1"); }));
        P().NewPage();
        drawings.push_back(ErrorOf([&] { P().PrintLine("2"); }));
        P().NewPage();
        drawings.push_back(ErrorOf([&] { P().PrintLine("3"); }));
        drawings.push_back(ErrorOf([&] { P().PaintPicture(picture, 0, 0); }));
        EXPECT_EQ(drawings, c.drawings);
        // The end raises the error once more and still closes the document. Without that the next
        // drawing would be dropped with the failed document.
        EXPECT_EQ(ErrorOf([&] { P().EndDoc(); }), c.error);
        EXPECT_FALSE(P().DocumentOpen());
        EXPECT_THAT(Log(), ElementsAreArray(c.log));
        recorder_->ClearLog();
        P().PrintLine("next");
        P().EndDoc();
        // One page shows that neither the error nor the pages waiting in the failed document carry
        // over.
        EXPECT_EQ(Log().back(), "enddoc pages=1");
    }
}

TEST_F(PrinterTest, NinePagesWithANewPageAfterEachAreNinePages) {
    for (int i = 1; i <= 9; ++i) {
        TextAt(1000, 1000, "hoja " + std::to_string(i));
        P().NewPage();
    }
    P().EndDoc();
    // The ninth NewPage is still waiting when the document ends, so the count is 9 and not 10.
    EXPECT_EQ(Log().back(), "enddoc pages=9");
}

TEST_F(PrinterTest, TheJobTitleIsTheApplicationTitleWhenTheFirstPageBegins) {
    rt::SetAppTitle("set before");
    // This opens no document, so the title set on the next line is the one that counts.
    P().NewPage();
    rt::SetAppTitle("Modelo 036 - Ejemplar para la Administración");
    P().PrintLine("x");
    rt::SetAppTitle("later");
    // The document is already open, so "later" has to wait for the next one, which "z" opens after
    // EndDoc.
    P().PrintLine("y");
    P().EndDoc();
    P().PrintLine("z");
    // Entry 0 is the newpage, logged before the document began.
    EXPECT_EQ(Log()[1], "doc device=\"PDF\" title=\"Modelo 036 - Ejemplar para la Administración\" orientation=1");
    EXPECT_EQ(Log().back().rfind("text at", 0), 0u);
    EXPECT_THAT(Log(), ::testing::Contains("doc device=\"PDF\" title=\"later\" orientation=1"));
}

TEST_F(PrinterTest, LinesPrintTopDownAndRunOnToTheNextPage) {
    P().FontName("Courier New");
    P().FontSize(8);
    // The recorder's Courier New has a line height of 22.625 twips per point and, at 8 points,
    // cells 96 twips wide. Leading blanks count, so the five characters measure 480.
    EXPECT_DOUBLE_EQ(P().TextHeight("["), 181);
    EXPECT_DOUBLE_EQ(P().TextWidth("   12"), 5 * 96);
    TextAt(1500, 1990, "   12");
    EXPECT_DOUBLE_EQ(P().CurrentX(), 0);
    // 1990 + 181 = 2171, where "next" then appears in the log at x 0.
    EXPECT_DOUBLE_EQ(P().CurrentY(), 1990 + 181);
    P().PrintLine("next");
    // A line that would cross the bottom of the sheet goes to the next one.
    TextAt(300, 16838 - 100, "bottom");
    // The line would end at 16738 + 181 = 16919, beyond the sheet's 16838, so it prints at y 0 of
    // page 2. It keeps its x of 300, and the position moves on to 181.
    EXPECT_DOUBLE_EQ(P().CurrentY(), 181);
    P().EndDoc();
    EXPECT_THAT(Log(), ElementsAre("doc device=\"PDF\" title=\"dpx-test\" orientation=1", "page 1",
                                   "font \"Courier New\" 8 bold=0 -> \"Courier New\"", "text at 1500,1990 \"   12\"",
                                   "text at 0,2171 \"next\"", "page 2", "text at 300,0 \"bottom\"", "enddoc pages=2"));
}

TEST_F(PrinterTest, FontsObtainedAndTheirChangesBetweenTexts) {
    struct Case {
        const char* asked;
        const char* obtained;
    } cases[] = {
        {"COURIER NEW", "COURIER NEW"},
        {"  courier  ", "  courier  "},
        {"Small Fonts", "Small Fonts"},
        {"Wingdings", "MS Sans Serif"},
    };
    for (const Case& c : cases) {
        P().FontName(c.asked);
        // A face the printer has is answered exactly as it was asked for, with its case and
        // blanks; otherwise the name is that of the substitute.
        EXPECT_EQ(P().FontName(), c.obtained) << c.asked;
    }
    // With the list cut down to one face, Arial now gets the substitute too.
    recorder_->SetFonts({"Courier New"});
    P().FontName("Arial");
    EXPECT_EQ(P().FontName(), prn::RecordingPrinterSystem::kSubstituteFont);

    P().FontName("Courier New");
    // At 7 points a line is 7 * 22.625 = 158.375 twips high, which gives the log its positions
    // 158.375, 316.75 and 475.125.
    P().FontSize(7);
    P().PrintLine("a");
    P().PrintLine("b");
    // A font line is logged before the first text and again when the font has changed, so "b" has
    // none and "c" has one.
    P().FontBold(true);
    P().PrintLine("c");
    // Opacity is not part of the font: "d" is marked opaque without a new font line.
    P().FontTransparent(false);
    P().PrintLine("d");
    // A second way to the same setting as FontTransparent. An unknown mode such as 7 is answered
    // with false, not with an error, and leaves the setting alone.
    EXPECT_TRUE(P().BackgroundMode(prn::kBkTransparent));
    EXPECT_TRUE(P().FontTransparent());
    EXPECT_FALSE(P().BackgroundMode(7));
    EXPECT_TRUE(P().FontTransparent());
    P().EndDoc();
    EXPECT_THAT(Log(), ElementsAre("doc device=\"PDF\" title=\"dpx-test\" orientation=1", "page 1",
                                   "font \"Courier New\" 7 bold=0 -> \"Courier New\"", "text at 0,0 \"a\"",
                                   "text at 0,158.375 \"b\"", "font \"Courier New\" 7 bold=1 -> \"Courier New\"",
                                   "text at 0,316.75 \"c\"", "text at 0,475.125 \"d\" opaque", "enddoc pages=1"));
}

TEST_F(PrinterTest, InvalidValuesRaiseAndChangeNothing) {
    // Values unlike the starting ones of 10 points and portrait, so a setter that fell back to
    // them would be noticed below.
    P().FontSize(8);
    P().Orientation(prn::kLandscape);
    P().Copies(2);
    struct Case {
        const char* what;
        std::function<void()> call;
        int error;
    } cases[] = {
        {"font size 0", [this] { P().FontSize(0); }, 380},
        {"font size -1", [this] { P().FontSize(-1); }, 380},
        {"font size 2161", [this] { P().FontSize(2161); }, 380},
        {"orientation 0", [this] { P().Orientation(0); }, 380},
        {"orientation 3", [this] { P().Orientation(3); }, 380},
        {"copies 0", [this] { P().Copies(0); }, 380},
        {"scale mode 3", [this] { P().ScaleMode(3); }, 380},
        {"raster op SRCPAINT", [this] { P().PaintPicture(dpx::test::DataPath("dot.png"), 0, 0, 15597702); }, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), c.error) << c.what;
    EXPECT_DOUBLE_EQ(P().FontSize(), 8);
    EXPECT_EQ(P().Orientation(), prn::kLandscape);
    EXPECT_EQ(P().Copies(), 2);
    EXPECT_EQ(P().ScaleMode(), prn::kScaleTwips);
    P().ScaleMode(prn::kScaleTwips);
    // The refused raster operation raised before any document began, and the setters log nothing.
    EXPECT_TRUE(Log().empty());
}

TEST_F(PrinterTest, APictureThatCannotBeLoadedBeginsNothing) {
    dpx::test::TempDir dir;
    // The name says SVG but the bytes do not. The content decides, so this is an invalid picture
    // and not a missing file.
    dpx::test::WriteBytes(dir.path() / "H3601.SVG", "GIF89a");
    EXPECT_EQ(ErrorOf([&] { P().PaintPicture(dir.file("missing.bmp"), 0, 0); }), 53);
    EXPECT_EQ(ErrorOf([&] { P().PaintPicture(dir.file("H3601.SVG"), 0, 0); }), prn::kErrInvalidPicture);
    EXPECT_FALSE(P().DocumentOpen());
    // The picture is loaded before the document begins, so a failure leaves no half-started
    // document to end.
    EXPECT_TRUE(Log().empty());
}

TEST_F(PrinterTest, OrientationAppliesToThePagesBegunAfterIt) {
    P().Orientation(prn::kLandscape);
    P().PrintLine("a");
    // Page 1 has begun in landscape, so the change waits for page 2 and the next line still prints
    // in landscape.
    P().Orientation(prn::kPortrait);
    P().PrintLine("still landscape");
    P().NewPage();
    P().PrintLine("b");
    P().EndDoc();
    EXPECT_EQ(Log()[0], "doc device=\"PDF\" title=\"dpx-test\" orientation=2");
    // A page line names its orientation when it differs from the page before; elsewhere it reads
    // just "page 2".
    EXPECT_THAT(Log(), ::testing::Contains("page 2 orientation=1"));
}

TEST_F(PrinterTest, CopiesAreKeptNotPrinted) {
    P().Copies(3);
    P().PrintLine("one");
    P().EndDoc();
    // The number outlasts the document, while the log shows one document of one page and no trace
    // of the copies.
    EXPECT_EQ(P().Copies(), 3);
    EXPECT_EQ(Log().back(), "enddoc pages=1");
}

}  // namespace
