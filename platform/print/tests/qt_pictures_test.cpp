// Pictures made ready for the PDF engine: 1-bit pictures black first, the
// image that stands for AND.

#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "picture_file.h"
#include "qt_pictures.h"
#include "test_support.h"

namespace {

constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kWhite = 0xffffffffu;

// A 1-bit image of 3 x 1 pixels: black, white, black, in the given table.
QImage Mono(QImage::Format format, QRgb index0, QRgb index1) {
    QImage im(3, 1, format);
    im.setColorTable({index0, index1});
    const int black = qGray(index0) < 128 ? 0 : 1;
    im.setPixel(0, 0, black);
    im.setPixel(1, 0, 1 - black);
    im.setPixel(2, 0, black);
    return im;
}

TEST(QtPictures, OneBitPicturesComeBlackFirstWithTheirPixels) {
    struct Case {
        const char* what;
        QImage image;
    } cases[] = {
        {"black first", Mono(QImage::Format_Mono, kBlack, kWhite)},
        {"white first (as BMP files are read back)", Mono(QImage::Format_Mono, kWhite, kBlack)},
        {"least significant bit first", Mono(QImage::Format_MonoLSB, kWhite, kBlack)},
        {"dark blue on cream", Mono(QImage::Format_Mono, qRgb(250, 240, 200), qRgb(0, 0, 90))},
    };
    for (const Case& c : cases) {
        const QImage out = prn::BlackFirstMono(c.image);
        EXPECT_EQ(out.format(), QImage::Format_Mono) << c.what;
        EXPECT_EQ(out.colorTable(), (QList<QRgb>{kBlack, kWhite})) << c.what;
        EXPECT_EQ(out.pixel(0, 0), kBlack) << c.what;
        EXPECT_EQ(out.pixel(1, 0), kWhite) << c.what;
        EXPECT_EQ(out.pixel(2, 0), kBlack) << c.what;
    }
}

TEST(QtPictures, AndOfABlackAndWhitePictureIsItsBlackOnly) {
    QImage im(2, 1, QImage::Format_RGB32);
    im.setPixel(0, 0, kBlack);
    im.setPixel(1, 0, kWhite);
    ASSERT_TRUE(prn::IsBlackAndWhite(im));
    const QImage mask = prn::AndMask(im);
    EXPECT_EQ(mask.pixel(0, 0), kBlack);
    EXPECT_EQ(qAlpha(mask.pixel(1, 0)), 0);

    im.setPixel(1, 0, qRgb(254, 255, 255));
    EXPECT_FALSE(prn::IsBlackAndWhite(im));
    EXPECT_TRUE(prn::IsBlackAndWhite(Mono(QImage::Format_Mono, kWhite, kBlack)));
    EXPECT_FALSE(prn::IsBlackAndWhite(Mono(QImage::Format_Mono, qRgb(0, 0, 90), kWhite)));
}

// A run prints its sheets again and again and each barcode file once: the
// barcodes passing through must not push the sheets out of the store.
TEST(QtPictures, APictureAskedForAgainAndAgainStaysPreparedWhileOthersPassThrough) {
    dpx::test::TempDir dir;
    auto picture = [&](const std::string& name) {
        QImage im(4, 4, QImage::Format_RGB32);
        im.fill(kWhite);
        EXPECT_TRUE(im.save(QString::fromStdString(dir.file(name)), "BMP"));
        return prn::OpenPictureFile(dir.file(name));
    };
    prn::ForgetPictures();
    const prn::PictureFile sheet = picture("SHEET.BMP");
    const qint64 prepared = prn::PreparePicture(sheet).image.cacheKey();
    for (int i = 0; i < 100; ++i) {
        prn::PreparePicture(picture("BARCODE" + std::to_string(i) + ".BMP"));
        ASSERT_EQ(prn::PreparePicture(sheet).image.cacheKey(), prepared) << "after barcode " << i;
    }
    prn::ForgetPictures();
}

}  // namespace
