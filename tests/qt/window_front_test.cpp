// A window the model asks to bring to the front is raised and given the keyboard by
// the adapter, even when another window of the program has it.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_windows.h"
#include "spin.h"

namespace {

TEST(WindowFront, TheModelsRequestRaisesAndActivatesTheWindow) {
    platform::QtEventLoop loop;
    ui::WindowSystem ws;
    platform::QtWindows adapter(ws);
    ui::Form& table = ws.form("MainForm");
    ui::Form& other = ws.form("Other");
    for (ui::Form* f : {&table, &other}) {
        f->width = 200 * 15;
        f->height = 150 * 15;
    }
    other.left = 50 * 15;
    platform::QtEventLoop::guard([&] {
        table.show();
        other.show();
    });
    QWidget* tableWidget = adapter.widget("MainForm");
    QWidget* otherWidget = adapter.widget("Other");
    ASSERT_TRUE(
        spinUntil([&] { return tableWidget->isVisible() && otherWidget->isVisible(); }, 2000));
    otherWidget->activateWindow();
    ASSERT_TRUE(spinUntil([&] { return QApplication::activeWindow() == otherWidget; }, 2000));

    // Topmost set and cleared in one handler leaves the window where it was.
    platform::QtEventLoop::guard([&] {
        table.topmost = true;
        table.topmost = false;
    });
    EXPECT_FALSE(spinUntil([&] { return QApplication::activeWindow() == tableWidget; }, 300));

    platform::QtEventLoop::guard([&] { table.bringWindowToFront(); });
    EXPECT_TRUE(spinUntil([&] { return QApplication::activeWindow() == tableWidget; }, 2000));
}

}  // namespace
