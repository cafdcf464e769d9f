#pragma once
// The Qt back ends. One painter code for every device: the painter works in
// twips (the PDF writer has 1440 units to the inch; a printer's painter is
// scaled to them), fonts are sized in twips so that their size does not
// depend on the device's resolution, text is placed by the top of its line.
//
// Every drawing of a page is also kept in the page's list of drawings, so
// that a picture with colours painted with AND can be combined with what the
// sheet holds under it: the PDF engine ignores raster operations, so that
// part of the sheet is drawn again into a 300-dpi raster, ANDed with the
// picture and painted over it.

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgRenderer>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "device.h"
#include "pdf_file.h"
#include "qt_pictures.h"

namespace prn {

class QtDevice : public Device {
  public:
    explicit QtDevice(std::string name);
    ~QtDevice() override;

    std::string Name() const override { return name_; }
    std::string ObtainedFontName(const FontRequest& font) override;
    double LineHeight(const FontRequest& font) override;
    double TextWidth(const FontRequest& font, std::string_view text) override;

    void BeginDocument(const std::string& title, int orientation) override;
    void BeginPage(int orientation) override;
    void DrawText(const FontRequest& font, bool transparent, double x, double y, std::string_view text) override;
    void LoadPicture(const PictureFile& picture) override;
    void DrawPicture(const PictureFile& picture, std::string_view given, double x, double y,
                     long rasterOp) override;
    void EndDocument() override;
    void AbandonDocument() override;

  protected:
    // The device's part of a document: Open makes the paint device for the
    // first page, NextPage turns the page, Close finishes the output after the
    // painter has ended (raising when it failed), Discard drops a document
    // whose painter could not begin or has ended without it being sent, and
    // Abort stops a document the painter is still drawing, before the
    // painter ends, so that nothing of it is sent.
    virtual QPaintDevice* Open(const std::string& title, int orientation) = 0;
    virtual void NextPage(int orientation) = 0;
    virtual void Close(bool painterEnded) = 0;
    virtual void Discard() {}
    virtual void Abort() {}
    // Device units to the inch.
    virtual double Resolution() const = 0;
    // Ends a painter still at work (a device going away), before the
    // derived device drops what it paints on.
    void EndPainter();

  private:
    struct Font {
        int id = 0;
        QFont font;
        double ascent = 0;
        double height = 0;
    };
    const Font& Resolve(const FontRequest& request);

    struct TextDrawing {
        int fontId;
        QFont font;
        QPointF baseline;
        QString text;
        QRectF background;  // empty when transparent
    };
    struct ImageDrawing {
        QRectF target;
        QImage image;
    };
    struct SvgDrawing {
        QRectF target;
        std::shared_ptr<QSvgRenderer> svg;
    };
    using Drawing = std::variant<TextDrawing, ImageDrawing, SvgDrawing>;
    struct Pen {
        int fontId = -1;
    };
    static void Paint(QPainter& painter, Pen& pen, const Drawing& drawing);
    void Add(Drawing drawing);
    void StartPage();
    // The sheet under `target` ANDed with the picture, as an opaque raster.
    QImage AndOnSheet(const PreparedPicture& picture, const QRectF& target);

    std::string name_;
    std::map<std::pair<std::string, std::pair<double, bool>>, Font> fonts_;
    std::map<std::string, std::string> obtained_;
    const Font* last_ = nullptr;
    FontRequest lastRequest_;

    QPainter painter_;
    Pen pen_;
    std::vector<Drawing> page_;
};

// The PDF printer.
class PdfDevice : public QtDevice {
  public:
    PdfDevice();
    ~PdfDevice() override;
    PageExtent Page(int orientation) override;

  protected:
    QPaintDevice* Open(const std::string& title, int orientation) override;
    void NextPage(int orientation) override;
    void Close(bool painterEnded) override;
    void Discard() override;
    double Resolution() const override { return 1440; }

  private:
    class Stream;
    std::unique_ptr<PdfOutput> output_;
    std::unique_ptr<Stream> stream_;
    std::unique_ptr<QPdfWriter> writer_;
};

// A printer of the system, through QPrinter (CUPS). With an output file the
// same printer writes a PDF at the printer's resolution instead (tests of the
// painter code at a resolution other than twips).
class PrinterDevice : public QtDevice {
  public:
    explicit PrinterDevice(const std::string& deviceName, std::string outputFile = {});
    ~PrinterDevice() override;
    PageExtent Page(int orientation) override;

  protected:
    QPaintDevice* Open(const std::string& title, int orientation) override;
    void NextPage(int orientation) override;
    void Close(bool painterEnded) override;
    void Abort() override;
    double Resolution() const override;

  private:
    std::string outputFile_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace prn
