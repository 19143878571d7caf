// The table surface's keys and mouse: the boss key, the chat window's shortcut
// from the surface, the chat input and the chat window, typing on the surface, Pic2,
// and a click on the table that puts the side windows away. Keys go as the window
// system sends them: the form sees each first, then the control with the focus;
// the key press follows the key down.
#include "play_fixture.h"

namespace {

struct Keys : PlayTable {
    ui::Form& talk() { return fp.windows.form("Talk"); }
    ui::Control& input() { return ctl("Chat"); }
    // One key as the adapter delivers it; returns whether the press reached the target.
    bool key(int keyCode, int ascii = 0) {
        bool typed = false;
        EXPECT_TRUE(guarded([&] {
            ui::Form& f = client->MainForm;
            ui::Event down;
            down.kind = ui::EventKind::kKeyDown;
            down.keyCode = keyCode;
            f.fire(nullptr, down);
            if (f.focus) f.fire(f.focus, down);
            if (!ascii) return;
            ui::Event press;
            press.kind = ui::EventKind::kKeyPress;
            press.keyAscii = ascii;
            f.fire(nullptr, press);
            if (press.keyAscii && f.focus) {
                f.fire(f.focus, press);
                typed = true;
            }
        }));
        return typed;
    }
    void focus(const char* name) { client->MainForm.setFocus(name ? &ctl(name) : nullptr); }
};

constexpr int kAlt = 18, kC = 'C', kX = 'X';

TEST_F(Keys, TheShortcutOpensTheChatWindowInEitherOrderWhereverTheFocusIs) {
    struct Case {
        const char* focus;  // null: the surface
        std::vector<int> keys;
        bool opens;
    } cases[] = {
        {nullptr, {kAlt, kC}, true},      {nullptr, {kC, kAlt}, true},
        {nullptr, {kAlt, kX, kC}, false}, {nullptr, {kC, kC}, false},
        {"Pic1", {kAlt, kAlt, kC}, true}, {"Chat", {kAlt, kC}, true},
        {"Chat", {kC, kAlt}, true},       {"Chat", {kAlt, kX, kC}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus ? c.focus : "surface") + " " +
                     std::to_string(c.keys.size()) + " keys");
        talk().hide();
        talk().topmost = false;
        key(kX);  // no flag left from the case before
        focus(c.focus);
        for (int k : c.keys) key(k);
        EXPECT_EQ(talk().visible, c.opens);
        EXPECT_EQ(talk().topmost, c.opens);
        if (c.opens) EXPECT_FALSE(client->state.TalkKeyAlt || client->state.TalkKeyC);
    }
}

TEST_F(Keys, TheCThatOpensTheChatWindowFromTheInputIsNotTyped) {
    focus("Chat");
    input().caption = "hi";
    key(kAlt);
    EXPECT_FALSE(key(kC, 'c')) << "the press does not reach the input";
    EXPECT_TRUE(talk().visible);
    EXPECT_EQ(input().caption, "hi");
    // The next letter is typed again.
    EXPECT_TRUE(key(kX, 'x'));
}

TEST_F(Keys, TheChatWindowClosesWithTheSameSharedFlags) {
    key(kAlt);
    key(kC);
    ASSERT_TRUE(talk().visible);
    // Alt on the table, C in the chat window's list: the pair is one.
    key(kAlt);
    ui::Event c;
    c.kind = ui::EventKind::kKeyDown;
    c.keyCode = kC;
    talk().fire(&talk().at("Text1"), c);
    EXPECT_FALSE(talk().visible);
}

// The shortcut's place at each scale: 0.3 and 0.66 of the surface, or 0.27 and 0.6
// of the table window at the small scale (in twips).
TEST(KeysAtBothScales, TheShortcutPlacesTheChatWindow) {
    struct Case {
        int w, h;
        int left, top;
    } cases[] = {
        // Framed: Pic1 at (8, 20), 1024 x 768 in a window 15600 x 11940.
        {1280, 1024, 120 + static_cast<int>(0.3 * 1024 * 15),
         300 + static_cast<int>(0.66 * 768 * 15)},
        {800, 600, static_cast<int>(0.27 * 800 * 15), static_cast<int>(0.6 * 600 * 15)},
    };
    for (const Case& c : cases) {
        platform::FakePlatform fp;
        fp.hallWindow.open("Brenmoor");
        fp.shell.screen = {c.w, c.h};
        app::Client client(fp.platform(), resources::embeddedStore());
        client.start("me$key$127.0.0.1$2000$home$");
        for (int k : {kAlt, kC}) {
            ui::Event e;
            e.kind = ui::EventKind::kKeyDown;
            e.keyCode = k;
            client.MainForm.fire(nullptr, e);
        }
        ui::Form& talk = fp.windows.form("Talk");
        ASSERT_TRUE(talk.visible) << c.w;
        EXPECT_NEAR(talk.left, c.left, 1) << c.w;
        EXPECT_NEAR(talk.top, c.top, 1) << c.w;
    }
}

TEST_F(Keys, F1OnTheSurfaceIsTheBossKey) {
    for (const char* name : {"Information", "frmExit", "ChuPai", "frmTishi", "VosSet"})
        fp.windows.form(name).show();
    for (const char* name : {"Talk", "huifu", "Hero", "Score"}) fp.windows.form(name).show();
    client->bubbles.ShowSpeechBubble(2, "hello");
    hallGot.clear();
    key(ui::VK_F1);
    for (const char* name : {"Information", "frmExit", "ChuPai", "frmTishi", "VosSet"}) {
        EXPECT_FALSE(fp.windows.form(name).loaded()) << name << " is closed";
        EXPECT_FALSE(fp.windows.form(name).visible) << name;
    }
    for (const char* name : {"Talk", "huifu", "Hero", "Score"})
        EXPECT_FALSE(fp.windows.form(name).visible) << name;
    for (ui::Form* f : fp.windows.forms())
        if (f->caption == "speakbox") EXPECT_FALSE(f->visible);
    EXPECT_TRUE(client->state.AutoPlay);
    EXPECT_TRUE(client->state.Away);
    EXPECT_EQ(client->state.TurnSeconds, 0);
    EXPECT_EQ(client->MainForm.windowState, ui::WindowState::kMinimized);
    EXPECT_EQ(hallCount(platform::SC_MINIMIZE), 1);
}

TEST_F(Keys, TypingOnTheSurfaceGoesToTheChatInput) {
    struct Case {
        int ascii;
        bool minimised;
        bool movesFocus;
    } cases[] = {{'a', false, true}, {ui::VK_ESCAPE, false, false}, {'a', true, false}};
    for (const Case& c : cases) {
        focus(nullptr);
        input().caption = "你好";
        input().selStart = 0;
        client->MainForm.windowState =
            c.minimised ? ui::WindowState::kMinimized : ui::WindowState::kNormal;
        key(c.ascii == ui::VK_ESCAPE ? ui::VK_ESCAPE : 'A', c.ascii);
        EXPECT_EQ(client->MainForm.focus == &input(), c.movesFocus) << c.ascii << c.minimised;
        if (c.movesFocus) EXPECT_EQ(input().selStart, 2) << "the caret at the end";
    }
}

TEST_F(Keys, Pic2IsOnTheTableAndPlaysTheRaisedCardsOnARightClick) {
    ui::Control& pic2 = ctl("Pic2");
    EXPECT_TRUE(client->MainForm.effectivelyVisible(pic2));
    EXPECT_EQ(pic2.container, &ctl("Pic1"));
    EXPECT_TRUE(pic2.transparent);
    EXPECT_EQ(pic2.picture, nullptr) << "the band draws nothing over the table";
    // A point of the band where no card lies hits Pic2.
    double x = 0, y = 0;
    client->MainForm.absolutePosition(pic2, x, y);
    ui::Control* hit = client->MainForm.hitTest(x + pic2.width - 2, y + 2);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "Pic2");

    auto rightClick = [&] {
        ui::Event e;
        e.kind = ui::EventKind::kMouseDown;
        e.button = ui::kRightButton;
        EXPECT_TRUE(guarded([&] { client->MainForm.fire(&pic2, e); }));
    };
    holdOnly("AS KD 9S");
    myTurn(2, "5S");
    raise(0);  // the ace
    client->state.PlayToken = false;
    rightClick();
    EXPECT_TRUE(sentPackets().empty()) << "no play without the token";
    client->state.PlayToken = true;
    rightClick();
    auto sent = sentPackets();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][wire::kCommandByte], 7);
}

TEST_F(Keys, Pic2sKeysEndWithTheChatInputFocused) {
    ui::Control& pic2 = ctl("Pic2");
    ui::Event click;
    click.kind = ui::EventKind::kMouseDown;
    client->MainForm.fire(&pic2, click);
    ASSERT_EQ(client->MainForm.focus, &pic2);
    key(kX);
    EXPECT_EQ(client->MainForm.focus, &input());

    // F1 on Pic2: the boss key, the settings window only hidden.
    fp.windows.form("VosSet").show();
    client->MainForm.fire(&pic2, click);
    key(ui::VK_F1);
    EXPECT_EQ(client->MainForm.windowState, ui::WindowState::kMinimized);
    EXPECT_TRUE(client->state.Away);
    EXPECT_FALSE(fp.windows.form("VosSet").visible);
    EXPECT_EQ(client->MainForm.focus, &input());
}

TEST_F(Keys, AMouseDownOnTheTablePutsTheSideWindowsAway) {
    for (const char* name : {"Score", "Hero", "Talk"}) {
        fp.windows.form(name).show();
        fp.windows.form(name).topmost = true;
    }
    fp.windows.form("ChuPai").show();
    focus(nullptr);
    ASSERT_TRUE(fire("Pic1", -1, ui::EventKind::kMouseDown));
    for (const char* name : {"Score", "Hero", "Talk"}) {
        EXPECT_FALSE(fp.windows.form(name).visible) << name;
        EXPECT_FALSE(fp.windows.form(name).topmost) << name << " is behind the table";
    }
    EXPECT_FALSE(fp.windows.form("ChuPai").loaded());
    EXPECT_EQ(client->MainForm.focus, &input());
}

}  // namespace
