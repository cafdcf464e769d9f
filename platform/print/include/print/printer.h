#pragma once
// The printer of the system: the printer object the print processor, the
// record engine's line printing and the grid printing draw on. No Qt here:
// the back ends (PDF, the printers of the system, the recording printer of
// the tests) live behind it.
//
// Units are twips (1/1440 inch) from the top left corner of the printable
// area of the sheet (for PDF, zero margins: the corner of the sheet).
//
// Documents and pages begin lazily: the first drawing (a line of text or a
// picture) begins the document and its first page; NewPage only asks for
// the next page, which begins with the next drawing. So a document ended
// right after a new page has no blank last sheet, and a document in which
// nothing was drawn writes nothing at all.
//
// The document takes its name (the job title) from the application's title
// (rt::App().title) when its first page begins.
//
// A document is sent whole or not at all. When the document or one of its
// pages cannot begin, the drawing that asked for it raises, the document is
// dropped, the drawings that follow until EndDoc draw nothing, and EndDoc
// raises that error again; EndDoc also raises when the device could not
// write the document out. Either way nothing of the document is kept.
//
// Failures raise rt::RuntimeError with the numbers of the original runtime:
//   52 a picture path that is empty     53 a picture file that is missing
//   70 a picture file that cannot be read, or a PDF file that cannot be made
//   75 a folder given as the picture    76 the PDF folder cannot be made
//   57 the document could not be written out
//   61 the disk (or the space the user may take) is full
//  380 an invalid property value (orientation, scale mode, font size, copies)
//  481 a file that is no picture (or a damaged one)
//  482 no printer, or the printer refused the document
//    5 a raster operation other than copy and AND

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace prn {

// Raster operations of PaintPicture, as the system's code writes them.
inline constexpr long kSrcCopy = 13369376;  // &HCC0020: the picture replaces the sheet
inline constexpr long kSrcAnd = 8913094;    // &H8800C6: picture AND sheet (white leaves the sheet)

inline constexpr int kPortrait = 1;
inline constexpr int kLandscape = 2;
inline constexpr int kScaleTwips = 1;
// Background modes of the device (SetBkMode).
inline constexpr int kBkTransparent = 1;
inline constexpr int kBkOpaque = 2;

// Error numbers of the printer (besides the file errors of the runtime).
inline constexpr int kErrInvalidPropertyValue = 380;
inline constexpr int kErrInvalidPicture = 481;
inline constexpr int kErrPrinter = 482;

class Device;

class Printer {
  public:
    // Made by a printer system (see PrinterSystem::Open).
    explicit Printer(std::unique_ptr<Device> device);
    // Ends an open document (what was drawn is not lost); errors are dropped.
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The device name, as the printer list gives it.
    std::string DeviceName() const;

    // ---- Font. The name set is the name asked for; FontName() answers the
    // name of the font obtained: the name asked for when the device has that
    // font (or the face it stands for), else the face used in its place.
    void FontName(std::string_view name);
    std::string FontName() const;
    // Points; 0 or less, or above 2160, raises 380 and keeps the size.
    void FontSize(double points);
    double FontSize() const;
    void FontBold(bool bold);
    bool FontBold() const;
    // Transparent text draws no background behind its characters.
    void FontTransparent(bool transparent);
    bool FontTransparent() const;
    // SetBkMode of the device: kBkTransparent or kBkOpaque, the same state as
    // FontTransparent. False (nothing changes) for any other mode.
    bool BackgroundMode(int mode);

    // ---- Metrics of a line of the text in the current font, in twips.
    // Answered at any time, also before a document has begun.
    double TextHeight(std::string_view text) const;
    double TextWidth(std::string_view text) const;

    // ---- Drawing position: the top left corner of the next line of text.
    void CurrentX(double twips);
    double CurrentX() const;
    void CurrentY(double twips);
    double CurrentY() const;

    // Prints the text as one line with its top at CurrentY, starting at
    // CurrentX (leading blanks move the characters, as on paper); then
    // CurrentX is 0 and CurrentY the top of the next line. A line that would
    // not fit below CurrentY on the sheet begins a new page and prints at
    // its top (so a long listing runs on over pages).
    void PrintLine(std::string_view text);

    // Paints the picture in the file (a Windows path or a host path; BMP, PNG
    // or SVG, known by their content, not their name) with its top left
    // corner at (x, y), at its natural size: rasters at the resolution they
    // store (96 dpi when they store none), SVG at its width and height.
    // rasterOp is kSrcCopy or kSrcAnd. The position does not move. The file
    // is read before anything is drawn, so a picture that cannot be loaded
    // begins no document or page.
    void PaintPicture(std::string_view path, double x, double y, long rasterOp = kSrcCopy);

    // Ends the current page: the next drawing begins a new one (a page asked
    // for twice in a row stays blank). CurrentX and CurrentY go back to 0.
    // Nothing when no document has begun.
    void NewPage();
    // Ends the document and sends it to the device. Nothing when no document
    // has begun. CurrentX and CurrentY go back to 0. Raises when the document
    // could not be sent whole (see above); the next drawing begins a new one.
    void EndDoc();
    // True between the first drawing and EndDoc, while the document stands.
    bool DocumentOpen() const;

    // 1 portrait, 2 landscape (anything else raises 380); applies to the
    // pages begun after it.
    void Orientation(int orientation);
    int Orientation() const;
    // Kept for the callers, never applied: callers print their copies
    // themselves. Below 1 raises 380.
    void Copies(int copies);
    int Copies() const;
    // Only twips (1); anything else raises 380.
    void ScaleMode(int mode);
    int ScaleMode() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The printers a process can print on: the CUPS printers and "PDF" in the
// programs, a recording printer in tests.
class PrinterSystem {
  public:
    virtual ~PrinterSystem() = default;
    // The installed device names, in the platform's order.
    virtual std::vector<std::string> DeviceNames() = 0;
    // The default device's name; empty when there is none.
    virtual std::string DefaultDeviceName() = 0;
    // A printer for one of the DeviceNames.
    virtual std::unique_ptr<Printer> Open(const std::string& deviceName) = 0;
};

// ---- The process's printers and its current printer ----------------------

// Makes `system` the process's printer system and its default printer (or,
// without a default, its first one) the current printer. An empty pointer
// removes the printers. The printer current before is released, ending its
// open document.
void InstallPrinterSystem(std::shared_ptr<PrinterSystem> system);
std::shared_ptr<PrinterSystem> InstalledPrinterSystem();

// The installed device names (empty without a printer system).
std::vector<std::string> PrinterNames();
std::string DefaultPrinterName();

// Makes the first installed printer whose device name, trimmed and without
// regard to case, equals `name` trimmed the current printer, and answers
// true. False when none matches: the current printer stays. Selecting the
// device that is already current keeps it as it is (its settings and an open
// document); another device starts with fresh settings.
bool SelectPrinter(std::string_view name);

// The current printer; raises 482 when there is none. The reference holds
// until another printer is selected or the printer system changes.
Printer& CurrentPrinter();
bool HasCurrentPrinter();

}  // namespace prn
