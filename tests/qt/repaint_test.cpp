// The window repaints what the model changed: nothing after a callback that changed
// nothing, only the changed control's rectangle after one that did, and what it
// paints there is the new look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_windows.h"
#include "spin.h"

namespace {

// Counts the paint events of a window and gathers the area they painted, and counts
// the times it was hidden.
struct PaintWatch : QObject {
    int paints = 0;
    int hides = 0;
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        if (e->type() == QEvent::Hide) ++hides;
        return false;
    }
    void reset() {
        paints = 0;
        hides = 0;
        painted = QRegion();
    }
};

// Shows the form and waits out its first paint, then resets the watch and runs ten
// callbacks that change nothing, as the pump's ticks do between packets.
platform::FormWidget* showAndIdle(ui::Form& f, platform::QtWindows& adapter, PaintWatch& watch) {
    platform::QtEventLoop::guard([&] { f.show(); });
    platform::FormWidget* w = adapter.widget(f.name());
    if (!w) return nullptr;
    w->installEventFilter(&watch);
    if (!spinUntil([&] { return watch.paints > 0; }, 5000)) return nullptr;
    spin(100);
    watch.reset();
    for (int i = 0; i < 10; ++i) {
        platform::QtEventLoop::guard([] {});
        spin(10);
    }
    return w;
}

TEST(QtRepaint, OnlyWhatChangedIsPaintedAndNothingWhenNothingDid) {
    platform::QtEventLoop loop;
    ui::WindowSystem ws;
    platform::QtWindows adapter(ws);
    ui::Form& f = ws.form("MainForm");
    f.width = 200 * ui::kTwipsPerPixel;
    f.height = 100 * ui::kTwipsPerPixel;
    f.backColor = 0x000033;
    ui::Control& left = f.add("Label1", ui::ControlKind::kLabel);
    left.move(10, 10, 40, 30);
    left.backColor = 0xFF0000;
    ui::Control& right = f.add("Label2", ui::ControlKind::kLabel);
    right.move(120, 10, 40, 30);
    right.backColor = 0x00FF00;
    PaintWatch watch;
    platform::FormWidget* w = showAndIdle(f, adapter, watch);
    ASSERT_TRUE(w) << "the window is painted";
    EXPECT_EQ(watch.paints, 0);

    platform::QtEventLoop::guard([&] { right.backColor = 0x0000FF; });
    ASSERT_TRUE(spinUntil([&] { return watch.paints > 0; }, 5000));
    spin(50);
    EXPECT_EQ(watch.painted, QRegion(120, 10, 40, 30));
    const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
    ASSERT_GT(shot.width(), 150);
    EXPECT_EQ(QColor(shot.pixel(130, 20)), QColor(0, 0, 255)) << "the new look is shown";
    EXPECT_EQ(QColor(shot.pixel(20, 20)), QColor(255, 0, 0)) << "the rest is as it was";
}

// A framed window (the chat window) is left alone by callbacks that change nothing,
// and the keyboard moving to the window or away from it repaints nothing: the forms
// draw no focus. Both once repainted the whole window (the first also hid it and
// showed it again) at every tick or press.
TEST(QtRepaint, AFramedWindowAndTheKeyboardMovingPaintNothing) {
    platform::QtEventLoop loop;
    ui::WindowSystem ws;
    platform::QtWindows adapter(ws);
    ui::Form& f = ws.form("Talk");
    f.framed = true;
    f.width = 200 * ui::kTwipsPerPixel;
    f.height = 100 * ui::kTwipsPerPixel;
    f.add("Label1", ui::ControlKind::kLabel).move(10, 10, 40, 30);
    PaintWatch watch;
    platform::FormWidget* w = showAndIdle(f, adapter, watch);
    ASSERT_TRUE(w) << "the window is painted";
    EXPECT_EQ(watch.hides, 0);
    EXPECT_EQ(watch.paints, 0) << "callbacks that changed nothing";

    watch.reset();
    for (QEvent::Type type : {QEvent::FocusIn, QEvent::FocusOut}) {
        QFocusEvent focus(type, Qt::MouseFocusReason);
        QApplication::sendEvent(w, &focus);
    }
    spin(100);
    EXPECT_EQ(watch.paints, 0) << "the keyboard came and went";
}

}  // namespace
