// The Qt adapter paints controls where the model puts them, in z-order.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "platform/qt/qt_picture.h"
#include "platform/qt/qt_render.h"
#include "ui/window_system.h"

namespace {

ui::PicturePtr solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return platform::makePicture(img, "test");
}

TEST(QtRender, ImagesAndLabelsAppearWhereTheModelPutsThem) {
    ui::WindowSystem ws;
    ui::Form& f = ws.form("MainForm");
    f.width = 400 * 15;
    f.height = 300 * 15;
    f.backColor = 0x000000;
    ui::Control& pic1 = f.add("Pic1", ui::ControlKind::kPictureBox);
    pic1.move(10, 20, 380, 260);
    pic1.backColor = 0x003300;
    ui::Control& red = f.add("red", ui::ControlKind::kImage, -1, &pic1);
    red.setPicture(solid(30, 40, Qt::red));
    red.move(50, 60);
    EXPECT_EQ(red.width, 30);  // an image takes its picture's size
    ui::Control& blue = f.add("blue", ui::ControlKind::kImage, -1, &pic1);
    blue.stretch = true;
    blue.setPicture(solid(2, 2, Qt::blue));
    blue.move(70, 70, 40, 40);  // overlaps red and lies above it
    ui::Control& label = f.add("label", ui::ControlKind::kLabel, -1, &pic1);
    label.move(200, 100, 120, 30);
    label.transparent = false;
    label.backColor = 0xFFFF00;
    label.foreColor = 0x000000;
    label.caption = "头科";
    label.font.size = 14;

    QImage img = platform::renderForm(f);
    auto at = [&](int x, int y) { return QColor(img.pixel(x, y)); };
    EXPECT_EQ(at(10 + 55, 20 + 65), QColor(Qt::red));
    EXPECT_EQ(at(10 + 100, 20 + 100), QColor(Qt::blue));  // stretched, on top
    EXPECT_EQ(at(10 + 75, 20 + 75), QColor(Qt::blue));
    EXPECT_EQ(at(5, 5), QColor(Qt::black));                 // outside Pic1
    EXPECT_EQ(at(10 + 300, 20 + 200), QColor(0, 0x33, 0));  // Pic1's own colour
    // The label's box is yellow with dark glyph pixels inside it.
    EXPECT_EQ(at(10 + 318, 20 + 127), QColor(Qt::yellow));
    int dark = 0;
    for (int y = 20 + 100; y < 20 + 130; ++y)
        for (int x = 10 + 200; x < 10 + 260; ++x)
            if (QColor(img.pixel(x, y)).lightness() < 80) ++dark;
    EXPECT_GT(dark, 30) << "the CJK caption was drawn";

    f.bringToFront(red);
    img = platform::renderForm(f);
    EXPECT_EQ(QColor(img.pixel(10 + 75, 20 + 75)), QColor(Qt::red));
    red.visible = false;
    img = platform::renderForm(f);
    EXPECT_EQ(QColor(img.pixel(10 + 55, 20 + 65)), QColor(0, 0x33, 0));
}

}  // namespace

namespace {

// The columns between x0 and x1 of a row band that hold dark ink on white.
int inkRight(const QImage& img, int x0, int x1, int y0, int y1) {
    int right = -1;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (QColor(img.pixel(x, y)).lightness() < 128) right = x;
    return right;
}

// A list line wider than its list (the score board's "房间条数：100金币" in its 113-pixel
// column, the message lines at the small scale) is drawn condensed to fit, whole;
// a line that fits is drawn as it is; a list lower than a row keeps its line whole.
TEST(QtRender, AListLineWiderThanItsListIsCondensedToFit) {
    ui::WindowSystem ws;
    ui::Form& f = ws.form("Score");
    f.width = 600 * 15;
    f.height = 100 * 15;
    f.backColor = 0xFFFFFF;
    auto list = [&](const char* name, double width, double height) -> ui::Control& {
        ui::Control& l = f.add(name, ui::ControlKind::kListBox);
        l.backColor = 0xFFFFFF;
        l.foreColor = 0x000000;
        l.font.size = 10.5;
        l.font.bold = true;
        l.items = {"房间条数：100金币"};
        l.move(0, 0, width, height);
        return l;
    };
    ui::Control& wide = list("wide", 400, 30);
    ui::Control& narrow = list("narrow", 113, 30);
    narrow.top = 40;
    QImage img = platform::renderForm(f);
    const int natural = inkRight(img, 0, 400, 0, 30);
    ASSERT_GT(natural, 113) << "the line is wider than the column";
    const int fitted = inkRight(img, 0, 113, 40, 70);
    EXPECT_LT(fitted, 113 - 1) << "its end is drawn inside the column";
    EXPECT_GT(fitted, 113 * 0.8);
    // A short line is not stretched or squeezed.
    narrow.items = {"总分"};
    wide.items = {"总分"};
    img = platform::renderForm(f);
    EXPECT_EQ(inkRight(img, 0, 113, 40, 70), inkRight(img, 0, 400, 0, 30));
}

}  // namespace
