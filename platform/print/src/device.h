#pragma once
// What a back end does for the printer object: it knows its fonts and
// metrics and draws what the printer object asks, in twips. The printer
// object keeps the state (font settings, position, the lazy document and
// page logic); a device only begins, draws and ends.

#include <string>
#include <string_view>

#include "picture_file.h"

namespace prn {

struct FontRequest {
    std::string name;  // as asked for
    double size = 8;   // points
    bool bold = false;

    bool operator==(const FontRequest&) const = default;
};

struct PageExtent {
    double width = 0;  // twips of the printable area
    double height = 0;
};

class Device {
  public:
    virtual ~Device() = default;
    virtual std::string Name() const = 0;

    // The name of the font obtained for the request (see Printer::FontName).
    virtual std::string ObtainedFontName(const FontRequest& font) = 0;
    // Height and width of one line of the text, twips.
    virtual double LineHeight(const FontRequest& font) = 0;
    virtual double TextWidth(const FontRequest& font, std::string_view text) = 0;
    // The printable area of a page in that orientation.
    virtual PageExtent Page(int orientation) = 0;

    // A document and its first page; the title is the job's name. A device
    // that raises here has dropped what it began.
    virtual void BeginDocument(const std::string& title, int orientation) = 0;
    // The next page of the document.
    virtual void BeginPage(int orientation) = 0;
    // One line of text with its top left corner at (x, y).
    virtual void DrawText(const FontRequest& font, bool transparent, double x, double y,
                          std::string_view text) = 0;
    // Reads the picture so that it can be drawn; raises 481 for a damaged
    // one. Called before anything is begun for it.
    virtual void LoadPicture(const PictureFile& picture) = 0;
    // A picture at its natural size with its top left corner at (x, y);
    // rasterOp is kSrcCopy or kSrcAnd. `given` is the path the caller wrote.
    virtual void DrawPicture(const PictureFile& picture, std::string_view given, double x, double y,
                             long rasterOp) = 0;
    // Ends the document; raises when it could not be written out. The device
    // is ready for a new document afterwards, whatever happened.
    virtual void EndDocument() = 0;
    // Drops the document begun: nothing of it is sent or kept. The device is
    // ready for a new document afterwards.
    virtual void AbandonDocument() = 0;
    // A call of the printer object that reaches no drawing ("newpage",
    // "enddoc" without a document): for the recording device's log.
    virtual void Note(std::string_view call) {}
};

}  // namespace prn
