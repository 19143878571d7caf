// The client's automation: a click reaches the control in front at the middle of the
// named one, through the window's own mouse handling, and a command that cannot be
// carried out says why instead of clicking something else.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/qt/qt_automation.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_windows.h"
#include "spin.h"

namespace {

TEST(QtAutomation, ClicksWhatIsInFrontAndSaysWhyItCannot) {
    platform::QtEventLoop loop;
    ui::WindowSystem ws;
    platform::QtWindows adapter(ws);
    platform::QtAutomation automation(ws, adapter);
    ui::Form& f = ws.form("MainForm");
    f.width = 300 * 15;
    f.height = 200 * 15;
    ui::Control& surface = f.add("Pic1", ui::ControlKind::kPictureBox);
    surface.move(10, 10, 280, 180);
    // Button items inside the surface; item 2 lies under a notice, item 3 is hidden.
    for (int i = 0; i < 4; ++i) f.add("AnNiu", ui::ControlKind::kImage, i, &surface);
    f.at("AnNiu", 0).move(0, 0, 40, 20);
    f.at("AnNiu", 1).move(50, 0, 40, 20);
    f.at("AnNiu", 2).move(100, 0, 40, 20);
    f.at("AnNiu", 3).move(150, 0, 40, 20);
    f.at("AnNiu", 3).visible = false;
    f.add("Notice", ui::ControlKind::kLabel, -1, &surface).move(95, 0, 60, 30);
    std::map<int, int> clicks;
    f.on("AnNiu", ui::EventKind::kClick, [&](ui::Control* c, ui::Event&) { ++clicks[c->index]; });
    ws.form("frmExit");  // never shown
    // A side window over item 0 (its middle at 30, 20 of the window).
    ui::Form& score = ws.form("Score");
    score.left = 20 * 15;
    score.top = 15 * 15;
    score.width = 30 * 15;
    score.height = 20 * 15;
    platform::QtEventLoop::guard([&] {
        f.show();
        score.show();
    });
    ASSERT_TRUE(spinUntil([&] { return adapter.widget("MainForm")->isVisible(); }, 2000));
    ASSERT_TRUE(spinUntil([&] { return adapter.widget("Score")->isVisible(); }, 2000));

    const struct {
        const char* command;
        const char* answer;
    } cases[] = {
        {"check MainForm AnNiu 1", "could click MainForm AnNiu 1"},
        {"check MainForm AnNiu 2", "cannot click MainForm AnNiu 2: covered by Notice"},
        {"click MainForm AnNiu 1", "clicked MainForm AnNiu 1"},
        {"click MainForm AnNiu 0", "cannot click MainForm AnNiu 0: covered by the window Score"},
        {"click MainForm AnNiu 2", "cannot click MainForm AnNiu 2: covered by Notice"},
        {"click MainForm AnNiu 3", "cannot click MainForm AnNiu 3: not shown"},
        {"click MainForm AnNiu 7", "cannot click MainForm AnNiu 7: no such control"},
        {"click frmExit pbCloseMe", "cannot click frmExit pbCloseMe: the window is not shown"},
        {"press MainForm AnNiu 1", "unknown command: press MainForm AnNiu 1"},
    };
    for (const auto& c : cases) EXPECT_EQ(automation.run(c.command), c.answer) << c.command;
    EXPECT_EQ(clicks, (std::map<int, int>{{1, 1}})) << "one click, on item 1 only";
    platform::QtEventLoop::guard([&] { score.hide(); });

    // Minimised, the window takes no clicks until the task bar brings it back; the
    // model hears of that as of any restore (and of its own minimise as well).
    int resized = 0;
    f.onForm(ui::EventKind::kResize, [&](ui::Control*, ui::Event&) { ++resized; });
    platform::QtEventLoop::guard([&] { f.windowState = ui::WindowState::kMinimized; });
    EXPECT_EQ(automation.run("click MainForm AnNiu 0"),
              "cannot click MainForm AnNiu 0: the window is not shown");
    EXPECT_EQ(automation.run("restore MainForm"), "restored MainForm");
    EXPECT_TRUE(spinUntil([&] { return f.windowState == ui::WindowState::kNormal; }, 2000));
    EXPECT_EQ(resized, 2) << "the minimise and the restore, once each";
    EXPECT_EQ(automation.run("click MainForm AnNiu 0"), "clicked MainForm AnNiu 0");
    EXPECT_EQ(clicks[0], 1);
}

}  // namespace
