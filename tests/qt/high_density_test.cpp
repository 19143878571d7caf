// On a screen of two device pixels to the design pixel the adapter paints the
// pictures drawn at twice the size, pixel for pixel, where the model puts the
// designed ones; at one device pixel it paints those as before.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <functional>

#include "platform/qt/qt_picture.h"
#include "platform/qt/qt_render.h"
#include "ui/window_system.h"

namespace {

std::vector<std::uint8_t> png(const QImage& img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "png");
    return {bytes.begin(), bytes.end()};
}

// A picture whose every pixel tells where it is: red = x, green = y, blue = what.
QImage located(int w, int h, int what) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x, y, what));
    return img;
}

// The form painted on a device of `ratio` device pixels to the design pixel.
QImage paint(ui::Form& f, qreal ratio, const QRect& area = {}) {
    QImage out(int(f.pixelWidth() * ratio), int(f.pixelHeight() * ratio),
               QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::black);
    QPainter p(&out);
    platform::paintForm(p, f, false, area);
    return out;
}

struct HighDensity : ::testing::Test {
    platform::QtPictureDecoder decoder;
    ui::WindowSystem ws;
    ui::Form& f = ws.form("MainForm");
    void SetUp() override {
        f.width = 60 * 15;
        f.height = 40 * 15;
        f.backColor = 0x000000;
    }
    // A picture of w x h design pixels (blue 1) with its doubled file (blue 2).
    ui::PicturePtr picture(int w, int h, int doubledW, int doubledH) {
        return decoder.decode(png(located(w, h, 1)), "test", png(located(doubledW, doubledH, 2)));
    }
};

TEST_F(HighDensity, AnImageShowsItsDoubledPicturePixelForPixelInTheSameDesignPixels) {
    ui::Control& img = f.add("img", ui::ControlKind::kImage);
    img.setPicture(picture(5, 4, 10, 8));
    img.move(10, 6);
    EXPECT_EQ(img.width, 5);  // the model keeps the designed size
    EXPECT_EQ(img.height, 4);

    const QImage sharp = paint(f, 2);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(sharp.pixel(20 + x, 12 + y), qRgb(x, y, 2)) << x << "," << y;
    EXPECT_EQ(sharp.pixel(19, 12), qRgb(0, 0, 0));
    EXPECT_EQ(sharp.pixel(30, 12), qRgb(0, 0, 0));
    EXPECT_EQ(sharp.pixel(20, 20), qRgb(0, 0, 0));

    const QImage plain = paint(f, 1);
    EXPECT_EQ(plain.pixel(10 + 3, 6 + 2), qRgb(3, 2, 1));
}

// A doubled file that is not exactly twice the size would land elsewhere than the
// designed picture: it is not used, and the designed picture is scaled up instead.
TEST_F(HighDensity, ADoubledFileOfTheWrongSizeIsLeftAside) {
    ui::Control& img = f.add("img", ui::ControlKind::kImage);
    img.setPicture(picture(5, 4, 11, 8));
    img.move(10, 6);
    const QImage out = paint(f, 2);
    EXPECT_EQ(qBlue(out.pixel(20, 12)), 1);
    EXPECT_EQ(qBlue(out.pixel(29, 19)), 1);
}

// The window's own picture is painted by the part of it a repaint covers, and the
// frame's pieces by rectangles of their pictures: on the doubled picture those are
// twice as far in and twice as large.
TEST_F(HighDensity, PartsOfPicturesComeFromTheSamePlaceInTheDoubledPicture) {
    f.picture = picture(60, 40, 120, 80);
    const QImage part = paint(f, 2, QRect(20, 10, 8, 6));
    EXPECT_EQ(part.pixel(40, 20), qRgb(40, 20, 2));
    EXPECT_EQ(part.pixel(55, 31), qRgb(55, 31, 2));
    EXPECT_EQ(part.pixel(39, 20), qRgb(0, 0, 0)) << "outside the repainted part";

    f.picture = nullptr;
    f.painted.push_back({picture(20, 20, 40, 40), {4, 6, 5, 3}, {30, 30, 5, 3}});
    const QImage piece = paint(f, 2);
    EXPECT_EQ(piece.pixel(60, 60), qRgb(8, 12, 2));
    EXPECT_EQ(piece.pixel(69, 65), qRgb(17, 17, 2));
}

}  // namespace
