/*
 * Stands in for real printers by writing each call as a line of text in a log, with fixed font
 * metrics and an A4 page. The system and the devices it opens share one State, so the log, the
 * font list and a failure asked for reach every device. A failure is set with FailNext and raised
 * once, by the next call of that name.
 */
#include "print/recording.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "device.h"
#include "errors.h"
#include "font_map.h"
#include "rt/strings.h"
#include "rt/text.h"

namespace prn {

// Held by shared_ptr in the system and in each device, so the log can still be read after a
// printer is gone.
struct RecordingPrinterSystem::State {
    std::vector<std::string> log;
    std::vector<std::string> fonts = MappedFontNames();
    std::string failingCall;
    // Zero means that no failure is waiting.
    int failure = 0;
};

namespace {

std::string Number(double v) {
    char s[32];
    // Whole numbers are written without a fraction or exponent, 16838 as "16838" and 12.5 as
    // "12.5". From 1e15 on, the second form applies and gives "1e+15".
    if (std::floor(v) == v && std::fabs(v) < 1e15) {
        std::snprintf(s, sizeof s, "%.0f", v);
    } else {
        std::snprintf(s, sizeof s, "%.10g", v);
    }
    return s;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

class RecordingDevice : public Device {
  public:
    RecordingDevice(std::string name, std::shared_ptr<RecordingPrinterSystem::State> state)
        : name_(std::move(name)), state_(std::move(state)) {}

    std::string Name() const override { return name_; }

    // Compares without regard to case or outer spaces, yet returns the name just as it was asked
    // for; a font not in the list gives the substitute's name.
    std::string ObtainedFontName(const FontRequest& font) override {
        for (const std::string& f : state_->fonts)
            if (rt::EqualsNoCase(f, rt::Trim(font.name))) return font.name;
        return RecordingPrinterSystem::kSubstituteFont;
    }
    double LineHeight(const FontRequest& font) override { return RecordingPrinterSystem::LineHeight(font.size); }
    double TextWidth(const FontRequest& font, std::string_view text) override {
        // All characters of a size are equally wide, so expected positions can be worked out by
        // hand.
        return static_cast<double>(rt::CharCount(text)) * RecordingPrinterSystem::CharWidth(font.size);
    }
    PageExtent Page(int orientation) override {
        return orientation == kLandscape ? PageExtent{16838, 11906} : PageExtent{11906, 16838};
    }

    void BeginDocument(const std::string& title, int orientation) override {
        // Comes before any change, so a document that fails to start leaves no line and no new
        // page count.
        FailIfAsked("doc");
        documentOrientation_ = orientation;
        pages_ = 1;
        // Makes the first text of a document log its font again, even if the last document ended
        // with the same one.
        lastFont_.reset();
        Log("doc device=" + Quoted(name_) + " title=" + Quoted(title) + " orientation=" + Number(orientation));
        Log("page 1");
    }
    void BeginPage(int orientation) override {
        FailIfAsked("page");
        ++pages_;
        std::string line = "page " + Number(pages_);
        // Written only when the page differs from the orientation the document began with, not
        // from the page before.
        if (orientation != documentOrientation_) line += " orientation=" + Number(orientation);
        Log(line);
    }
    void DrawText(const FontRequest& font, bool transparent, double x, double y, std::string_view text) override {
        // A font line appears only on a change, and the font carries over from one page to the
        // next. A text then reads like: text at 1440,720 "Hi", followed by opaque if it is not
        // transparent.
        if (!lastFont_ || !(*lastFont_ == font)) {
            Log("font " + Quoted(font.name) + " " + Number(font.size) + " bold=" + (font.bold ? "1" : "0") +
                " -> " + Quoted(ObtainedFontName(font)));
            lastFont_ = font;
        }
        std::string line = "text at " + Number(x) + "," + Number(y) + " " + Quoted(text);
        if (!transparent) line += " opaque";
        Log(line);
    }
    void LoadPicture(const PictureFile&) override {}
    // Logs the name as the caller gave it, not the file found for it, and shows every operation
    // other than AND as COPY.
    void DrawPicture(const PictureFile&, std::string_view given, double x, double y, long rasterOp) override {
        Log("picture " + Quoted(given) + " at " + Number(x) + "," + Number(y) +
            " op=" + (rasterOp == kSrcAnd ? "AND" : "COPY"));
    }
    void EndDocument() override {
        FailIfAsked("enddoc");
        Log("enddoc pages=" + Number(pages_));
    }
    void AbandonDocument() override { Log("abandondoc pages=" + Number(pages_)); }
    void Note(std::string_view call) override { Log(std::string(call)); }

  private:
    void Log(std::string line) { state_->log.push_back(std::move(line)); }
    // The names that can fail are "doc", "page" and "enddoc", as only those calls ask.
    void FailIfAsked(std::string_view call) {
        if (state_->failure == 0 || state_->failingCall != call) return;
        // The exchange clears the failure before raising, so the same call succeeds when tried
        // again.
        RaiseError(std::exchange(state_->failure, 0));
    }

    std::string name_;
    std::shared_ptr<RecordingPrinterSystem::State> state_;
    int documentOrientation_ = kPortrait;
    int pages_ = 0;
    std::optional<FontRequest> lastFont_;
};

}  // namespace

RecordingPrinterSystem::RecordingPrinterSystem(std::vector<std::string> devices, std::string defaultDevice)
    : devices_(std::move(devices)), default_(std::move(defaultDevice)), state_(std::make_shared<State>()) {
    // Tests the members, since the parameters have been moved from. Without devices the default
    // stays empty.
    if (default_.empty() && !devices_.empty()) default_ = devices_.front();
}

std::vector<std::string> RecordingPrinterSystem::DeviceNames() {
    return devices_;
}

std::string RecordingPrinterSystem::DefaultDeviceName() {
    return default_;
}

// Any name is accepted, listed or not, and each call gives a new device writing to the same log.
std::unique_ptr<Printer> RecordingPrinterSystem::Open(const std::string& deviceName) {
    return std::make_unique<Printer>(std::make_unique<RecordingDevice>(deviceName, state_));
}

// Refers to the live log, so lines added later show up in it and ClearLog empties it.
const std::vector<std::string>& RecordingPrinterSystem::Log() const {
    return state_->log;
}

void RecordingPrinterSystem::ClearLog() {
    state_->log.clear();
}

// Holds one failure at a time: a second request replaces the first, and a number of 0 cancels it.
void RecordingPrinterSystem::FailNext(std::string call, int number) {
    state_->failingCall = std::move(call);
    state_->failure = number;
}

// Replaces the whole list, including the mapped names it starts with; devices already open see the
// change at their next question.
void RecordingPrinterSystem::SetFonts(std::vector<std::string> names) {
    state_->fonts = std::move(names);
}

}  // namespace prn
