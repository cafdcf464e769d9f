#pragma once
// A printer system for tests: its printers draw nothing and write one line
// into a log for each call that reaches the sheet, with fixed metrics so
// that positions computed from them are known in advance. No Qt.
//
// The lines:
//   doc device="PDF" title="Modelo 036" orientation=1   the document begins
//   page 1                      a page begins (" orientation=2" when it
//                               differs from the document's)
//   font "COURIER NEW" 8 bold=0 -> "COURIER NEW"
//                               before a text whose font differs from the
//                               last one logged in the document: asked for,
//                               size, bold, obtained
//   text at 1500,1990 "   12"   a line of text, top left corner; " opaque"
//                               after it when drawn with a background
//   picture "<path as given>" at 0,0 op=COPY    (op=AND for kSrcAnd)
//   newpage                     NewPage was called
//   enddoc pages=2              the document ended
//   abandondoc pages=2          the document was dropped, not sent
//   enddoc                      EndDoc without a document
// Numbers are written without decimals when they are whole.
//
// Metrics: a line is 181 twips high at 8 points (in proportion at other
// sizes), a character 12 twips wide per point (96 at 8 points), bold or not.
// The sheet is A4 (11906 x 16838 twips, turned for landscape). Pictures are
// found and told by their content as the real printers do (so the missing
// and the damaged ones raise the same errors), but not decoded.

#include <memory>
#include <string>
#include <vector>

#include "print/printer.h"

namespace prn {

class RecordingPrinterSystem : public PrinterSystem {
  public:
    // The devices in list order; without a default the first is the default.
    explicit RecordingPrinterSystem(std::vector<std::string> devices = {"PDF"}, std::string defaultDevice = {});

    std::vector<std::string> DeviceNames() override;
    std::string DefaultDeviceName() override;
    std::unique_ptr<Printer> Open(const std::string& deviceName) override;

    // The next call of a device of this system to begin a document ("doc"),
    // begin a page ("page") or end a document ("enddoc") raises the error
    // `number` instead of being logged.
    void FailNext(std::string call, int number);

    // What the printers of this system were asked, in order.
    const std::vector<std::string>& Log() const;
    void ClearLog();

    // The fonts the devices have (case ignored). By default the names of the
    // font map ("Courier New", "Courier", "Arial", "MS Sans Serif", "Small
    // Fonts", "Times New Roman"). A font they lack is obtained as
    // kSubstituteFont.
    void SetFonts(std::vector<std::string> names);
    static constexpr const char* kSubstituteFont = "MS Sans Serif";

    static double LineHeight(double points) { return points * 181.0 / 8.0; }
    static double CharWidth(double points) { return points * 12.0; }

    struct State;

  private:
    std::vector<std::string> devices_;
    std::string default_;
    std::shared_ptr<State> state_;
};

}  // namespace prn
