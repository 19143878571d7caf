// A press that asks for a move of its window moves the real window with the mouse
// (here, offscreen, where the window system offers no move of its own, by the
// mouse's travel), the model learns the new place, and the release ends the move.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>

#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_windows.h"
#include "spin.h"

namespace {

void send(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    QPoint global = w->mapToGlobal(local);
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(QtWindowMove, ThePressedDragLabelMovesTheWindowUntilTheRelease) {
    platform::QtEventLoop loop;
    ui::WindowSystem ws;
    platform::QtWindows adapter(ws);
    ui::Form& f = ws.form("MainForm");
    f.width = 300 * 15;
    f.height = 200 * 15;
    f.left = 100 * 15;
    f.top = 80 * 15;
    ui::Control& grip = f.add("LbMove", ui::ControlKind::kLabel);
    grip.move(20, 0, 200, 20);
    grip.transparent = true;
    int released = 0;
    f.on("LbMove", ui::EventKind::kMouseDown,
         [&](ui::Control*, ui::Event&) { f.systemMove = true; });
    f.on("LbMove", ui::EventKind::kMouseUp, [&](ui::Control*, ui::Event&) { ++released; });
    platform::QtEventLoop::guard([&] { f.show(); });
    platform::FormWidget* w = adapter.widget("MainForm");
    ASSERT_TRUE(w);
    ASSERT_TRUE(spinUntil([&] { return w->isVisible(); }, 2000));
    const QPoint start = w->pos();

    send(w, QEvent::MouseButtonPress, {50, 10}, Qt::LeftButton);
    EXPECT_FALSE(f.systemMove) << "the adapter took the move over";
    // The window follows the mouse: each move event is in the window's new place.
    send(w, QEvent::MouseMove, {50 + 30, 10 + 25}, Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return w->pos() == start + QPoint(30, 25); }, 2000));
    send(w, QEvent::MouseMove, {50 + 10, 10 - 5}, Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return w->pos() == start + QPoint(40, 20); }, 2000));
    EXPECT_TRUE(
        spinUntil([&] { return f.left == (100 + 40) * 15 && f.top == (80 + 20) * 15; }, 2000));
    send(w, QEvent::MouseButtonRelease, {50, 10}, Qt::NoButton);
    EXPECT_EQ(released, 0) << "the release ends the move, it reaches no control";
    // Moving without the button does not drag any more.
    send(w, QEvent::MouseMove, {90, 60}, Qt::NoButton);
    spinUntil([] { return false; }, 50);
    EXPECT_EQ(w->pos(), start + QPoint(40, 20));
    // The model's place survives the next sync.
    platform::QtEventLoop::guard([] {});
    EXPECT_EQ(w->pos(), start + QPoint(40, 20));
}

}  // namespace
