#pragma once
// Pictures made ready for drawing with Qt, kept while their files do not
// change (path, modification time and size), so that a picture drawn on every
// sheet is read once and, being the same image, embedded once in a PDF
// document.
//
// What the PDF engine of Qt needs (measured with Qt 6.4):
// - a 1-bit image goes in as a lossless 1-bit image only as Format_Mono with
//   its colour table black first; any other 1-bit form goes in as a colour
//   JPEG, which ruins a barcode. Every 1-bit picture is brought to that form.
// - composition modes and raster operations are ignored, so AND is drawn as
//   an image that is black where the picture is black and transparent where
//   it is white (exactly AND for a black-and-white picture).
// - an SVG with text drawn as vectors costs much time and space on every
//   sheet; such a picture is turned once into a 300-dpi 1-bit raster. An SVG
//   without text is drawn as vectors.

#include <QImage>
#include <QSizeF>
#include <QSvgRenderer>

#include <memory>

#include "picture_file.h"

namespace prn {

inline constexpr double kRasterDpi = 300;

struct PreparedPicture {
    PictureFile file;
    QSizeF twips;  // natural size
    // The raster to draw: the picture itself, or the SVG with text as a
    // 300-dpi 1-bit raster. Null for an SVG drawn as vectors.
    QImage image;
    std::shared_ptr<QSvgRenderer> svg;  // SVG only
    // Only black and white in it (AND is then the black image below).
    bool blackAndWhite = false;
    // Black where the picture is black, transparent elsewhere; made on the
    // first AND painting of a black-and-white picture.
    QImage andMask;

    // The picture as RGB pixels of w x h (for an AND on what the sheet holds).
    QImage RgbPixels(int w, int h) const;
};

// The picture of the file, read, decoded and prepared on first use; raises
// 481 when it cannot be decoded.
PreparedPicture& PreparePicture(const PictureFile& file);
// Forgets every prepared picture.
void ForgetPictures();

// A 1-bit image as Format_Mono with the colour table {black, white}: index 0
// black. The dark entry of the old table becomes black, the light one white.
QImage BlackFirstMono(const QImage& image);
// True when every pixel is pure black or pure white, fully opaque.
bool IsBlackAndWhite(const QImage& image);
// Black (opaque) where the image is black, transparent where it is white.
QImage AndMask(const QImage& blackAndWhite);

}  // namespace prn
