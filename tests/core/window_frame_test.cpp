// The table window's own frame and title bar: the skin painted in eight pieces
// that meet the table surface, the buttons, labels and icon in the title strip, the
// buttons' hover and pressed looks, close, minimise and the drag; and the
// advertisement panel over the corner emblem.
#include <gtest/gtest.h>

#include "client_fixture.h"
#include "table_packets.h"

namespace {

constexpr double tw = ui::kTwipsPerPixel;

struct WindowFrame : ClientFixture {
    ui::Form& table() { return client->MainForm; }
    ui::Control& at(const char* name, int index = -1) { return table().at(name, index); }
    void fire(ui::Control* c, ui::EventKind kind, int button = ui::kLeftButton) {
        ui::Event e;
        e.kind = kind;
        e.button = button;
        table().fire(c, e);
    }
    std::string shown(const char* name) {
        const ui::PicturePtr& p = at(name, 0).picture;
        return p ? p->key : "";
    }
};

void expectRect(const ui::Rect& r, ui::Rect want) {
    EXPECT_EQ(r.left, want.left);
    EXPECT_EQ(r.top, want.top);
    EXPECT_EQ(r.width, want.width);
    EXPECT_EQ(r.height, want.height);
}

TEST_F(WindowFrame, TheSkinIsPaintedInEightPiecesThatMeetTheTableSurface) {
    fp.shell.screen = {1280, 1024};
    ASSERT_TRUE(start("me$key$127.0.0.1$2000$home$"));
    // The window is 1040 x 796 pixels; the skin 46 x 220 with 8-pixel corners and
    // a 20-pixel title strip.
    const struct {
        ui::Rect source, target;
    } want[] = {
        {{0, 0, 8, 20}, {0, 0, 8, 20}},         {{8, 0, 8, 20}, {8, 0, 1024, 20}},
        {{38, 0, 8, 20}, {1032, 0, 8, 20}},     {{0, 20, 8, 192}, {0, 20, 8, 768}},
        {{38, 20, 8, 192}, {1032, 20, 8, 768}}, {{0, 212, 8, 8}, {0, 788, 8, 8}},
        {{8, 212, 8, 8}, {8, 788, 1024, 8}},    {{38, 212, 8, 8}, {1032, 788, 8, 8}},
    };
    const auto& painted = table().painted;
    ASSERT_EQ(painted.size(), std::size(want));
    long area = 0;
    for (std::size_t i = 0; i < painted.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(painted[i].picture);
        EXPECT_EQ(painted[i].picture->key, "design:Skin");
        expectRect(painted[i].source, want[i].source);
        expectRect(painted[i].target, want[i].target);
        area += static_cast<long>(painted[i].target.width) * painted[i].target.height;
    }
    // The pieces cover exactly the window around the table surface.
    EXPECT_EQ(area, 1040L * 796 - static_cast<long>(client->Pic1.width * client->Pic1.height));
    EXPECT_EQ(client->Pic1.left, 8);
    EXPECT_EQ(client->Pic1.top, 20);
}

TEST(WindowFrameScreens, TheTitleStripIsShownOnlyAroundATableSmallerThanTheScreen) {
    struct Case {
        int w, h;
        bool framed;
    } cases[] = {{1280, 1024, true}, {1280, 700, true}, {1024, 768, false}, {800, 600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        platform::FakePlatform local;
        local.shell.screen = {c.w, c.h};
        app::Client cl(local.platform(), resources::embeddedStore());
        cl.start("me$key$127.0.0.1$2000$home$");
        EXPECT_EQ(cl.MainForm.painted.size(), c.framed ? 8u : 0u);
        const std::pair<const char*, int> controls[] = {
            {"ImgClose", 0}, {"ImgMin", 0}, {"lcaption", -1}, {"LbMove", -1}, {"ImgIcon", -1}};
        for (auto [name, item] : controls)
            EXPECT_EQ(cl.MainForm.at(name, item).visible, c.framed) << name;
        // The pictures of items 1..3 are held, never shown.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_FALSE(cl.MainForm.at("ImgClose", i).visible);
            EXPECT_EQ(cl.MainForm.at("ImgClose", i).picture->key,
                      "design:ImgClose" + std::to_string(i));
            EXPECT_EQ(cl.MainForm.at("ImgMin", i).picture->key,
                      "design:ImgMin" + std::to_string(i));
        }
    }
}

TEST_F(WindowFrame, TheTitleStripPlacesIconButtonsAndLabels) {
    ASSERT_TRUE(start("me$key$127.0.0.1$2000$home$"));
    // The places in the 1040-pixel title strip, twips on whole pixels: 25 twips
    // are 2 pixels, 30 and 50 are 2 and 3, 70 is 5, 290 and 300 are 19 and 20.
    ui::Control& close = at("ImgClose", 0);
    ui::Control& min = at("ImgMin", 0);
    EXPECT_EQ(shown("ImgClose"), "design:ImgClose1");
    EXPECT_EQ(shown("ImgMin"), "design:ImgMin1");
    EXPECT_DOUBLE_EQ(close.left, 1040 - close.width - 5);
    EXPECT_DOUBLE_EQ(close.top, 2);
    EXPECT_DOUBLE_EQ(min.left, close.left - min.width - 2);
    EXPECT_DOUBLE_EQ(min.top, 2);
    ui::Control& move = at("LbMove");
    EXPECT_DOUBLE_EQ(move.left, 19);
    EXPECT_DOUBLE_EQ(move.top, 0);
    EXPECT_DOUBLE_EQ(move.left + move.width, min.left);
    EXPECT_DOUBLE_EQ(move.height, close.height + 3);
    ui::Control& icon = at("ImgIcon");
    EXPECT_EQ(icon.picture, table().icon);
    EXPECT_EQ(icon.picture->key, "design:Icon");
    EXPECT_DOUBLE_EQ(icon.left, 3);
    EXPECT_DOUBLE_EQ(icon.width, 16);
    ui::Control& caption = at("lcaption");
    EXPECT_DOUBLE_EQ(caption.left, 20);
    EXPECT_EQ(caption.foreColor, 0xFFFFFFu);
    EXPECT_EQ(caption.caption, "dravik");
    // The buttons and the drag label are in front of the table surface: the
    // pointer finds them.
    EXPECT_EQ(table().hitTest(close.left + 2, close.top + 2), &close);
    EXPECT_EQ(table().hitTest(min.left + 2, min.top + 2), &min);
    EXPECT_EQ(table().hitTest(caption.left + 2, caption.top + 2), &move);
}

TEST_F(WindowFrame, TheCaptionLabelShowsTheTableCaptionTheHallGave) {
    fp.hallWindow.open("MyHall");
    ASSERT_TRUE(start("me$key$127.0.0.1$2000$home$0$$0$$$1$MyHall$第三桌$"));
    EXPECT_EQ(at("lcaption").caption, "第三桌");
}

TEST_F(WindowFrame, ButtonsShowHoverAndPressedLooksByTheSharedHoverFlag) {
    ASSERT_TRUE(start("me$key$127.0.0.1$2000$home$"));
    using K = ui::EventKind;
    ui::Control* close = &at("ImgClose", 0);
    ui::Control* min = &at("ImgMin", 0);
    ui::Control* move = &at("LbMove");
    struct Step {
        ui::Control* target;  // null: the bare window
        K kind;
        const char* close;
        const char* min;
        bool normal;  // the hover flag afterwards
    } steps[] = {
        {close, K::kMouseMove, "design:ImgClose2", "design:ImgMin1", false},
        // Straight on to the other button: the flag is cleared, nothing changes.
        {min, K::kMouseMove, "design:ImgClose2", "design:ImgMin1", false},
        {move, K::kMouseMove, "design:ImgClose1", "design:ImgMin1", true},
        {min, K::kMouseMove, "design:ImgClose1", "design:ImgMin2", false},
        {nullptr, K::kMouseMove, "design:ImgClose1", "design:ImgMin1", true},
        {nullptr, K::kMouseMove, "design:ImgClose1", "design:ImgMin1", true},
        {min, K::kMouseDown, "design:ImgClose1", "design:ImgMin3", true},
        {min, K::kMouseUp, "design:ImgClose1", "design:ImgMin2", true},
        {close, K::kMouseDown, "design:ImgClose3", "design:ImgMin2", true},
        {close, K::kMouseUp, "design:ImgClose2", "design:ImgMin2", true},
        // The held pictures are not buttons.
        {&at("ImgClose", 2), K::kMouseMove, "design:ImgClose2", "design:ImgMin2", true},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        fire(s.target, s.kind);
        EXPECT_EQ(shown("ImgClose"), s.close);
        EXPECT_EQ(shown("ImgMin"), s.min);
        EXPECT_EQ(client->windowFrame.hoverNormal(), s.normal);
    }
    // Leaving a hovered button gives the drag label the arrow back after a drag;
    // with no button hovered the pointer stays as it is.
    move->mousePointer = ui::kSizeAllPointer;
    fire(nullptr, K::kMouseMove);
    EXPECT_EQ(move->mousePointer, ui::kSizeAllPointer);
    fire(close, K::kMouseMove);
    fire(move, K::kMouseMove);
    EXPECT_EQ(move->mousePointer, ui::kArrowPointer);
}

TEST_F(WindowFrame, CloseOpensAndClosesTheExitDialogAsTheExitButtonDoes) {
    startConnected();
    ui::Form& dialog = fp.windows.form("frmExit");
    fire(&at("ImgClose", 0), ui::EventKind::kClick);
    EXPECT_TRUE(dialog.visible);
    fire(&at("ImgClose", 0), ui::EventKind::kClick);
    EXPECT_FALSE(dialog.visible);
    fire(&at("ImgClose", 1), ui::EventKind::kClick);  // a held picture
    EXPECT_FALSE(dialog.visible);
}

TEST_F(WindowFrame, MinimiseTakesTheSideWindowsDownWithTheTable) {
    startConnected();
    for (const char* name : {"Talk", "Score", "Hero", "VosSet"}) fp.windows.form(name).show();
    hallGot.clear();  // the start-up's show took the hall down
    fire(&at("ImgMin", 0), ui::EventKind::kClick);
    EXPECT_EQ(table().windowState, ui::WindowState::kMinimized);
    for (const char* name : {"Talk", "Score", "Hero", "VosSet"})
        EXPECT_FALSE(fp.windows.form(name).visible) << name;
    EXPECT_EQ(hallCount(platform::SC_MINIMIZE), 0);  // the hall stays as it is
}

TEST_F(WindowFrame, TheLeftButtonOnTheDragLabelStartsAMoveOfTheWindow) {
    ASSERT_TRUE(start("me$key$127.0.0.1$2000$home$"));
    ui::Form& talk = fp.windows.form("Talk");
    talk.show();
    fire(&at("LbMove"), ui::EventKind::kMouseDown, ui::kRightButton);
    EXPECT_FALSE(table().systemMove);
    EXPECT_TRUE(talk.visible);
    fire(&at("LbMove"), ui::EventKind::kMouseDown, ui::kLeftButton);
    EXPECT_TRUE(table().systemMove);
    EXPECT_FALSE(talk.visible);
    EXPECT_EQ(at("LbMove").mousePointer, ui::kSizeAllPointer);
}

struct AdPanel : WindowFrame {
    void login(const std::string& url) {
        ASSERT_TRUE(dispatch(testpk::loginResult(1, 15, 3, url)));
    }
    bool answer(std::size_t i, bool ok, const std::string& page = "") {
        fp.fetch.answer(i, ok, std::vector<std::uint8_t>(page.begin(), page.end()));
        return advance(10);
    }
    ui::Control& browser() { return at("WebBrowser1"); }
    // A later login names a page again: whether it is fetched or not, it is never
    // shown, and the emblem stays.
    void expectNeverShownAgain(std::size_t next) {
        login("http://ad.example/3");
        if (fp.fetch.requests.size() > next) ASSERT_TRUE(answer(next, true, "<p>three</p>"));
        EXPECT_FALSE(browser().visible);
        EXPECT_TRUE(at("Bird").visible);
    }
};

TEST_F(AdPanel, ThePageIsShownOverTheEmblemOnceItHasLoaded) {
    startConnected();
    ui::Control& bird = at("Bird");
    ASSERT_TRUE(bird.picture);
    EXPECT_EQ(bird.picture->key, "design:Bird");
    EXPECT_TRUE(bird.visible);
    EXPECT_FALSE(browser().visible);
    login("http://ad.example/a.html");
    ASSERT_EQ(fp.fetch.requests.size(), 1u);
    EXPECT_EQ(fp.fetch.requests[0]->address, "http://ad.example/a.html");
    EXPECT_FALSE(browser().visible);  // not before the page is there
    ASSERT_TRUE(answer(0, true, "<b>今晚</b>"));
    EXPECT_TRUE(browser().visible);
    EXPECT_TRUE(browser().richText);
    EXPECT_EQ(browser().caption, "<b>今晚</b>");
    EXPECT_EQ(browser().container, bird.container);
    EXPECT_DOUBLE_EQ(browser().left, bird.left + 2 / tw);
    EXPECT_DOUBLE_EQ(browser().top, bird.top + 2 / tw);
    EXPECT_EQ(client->Pic1.children.back(), &browser());
}

TEST_F(AdPanel, AfterAFailedFirstPageNoPageIsEverShown) {
    startConnected();
    login("http://ad.example/1");
    ASSERT_TRUE(answer(0, false));
    EXPECT_FALSE(browser().visible);
    EXPECT_TRUE(client->adBrowser.loadError());
    expectNeverShownAgain(1);
}

TEST_F(AdPanel, AFailureAfterAShownPageHidesThePanelForGood) {
    startConnected();
    login("http://ad.example/1");
    ASSERT_TRUE(answer(0, true, "<p>one</p>"));
    EXPECT_TRUE(browser().visible);
    login("http://ad.example/2");
    ASSERT_TRUE(answer(1, false));
    EXPECT_FALSE(browser().visible);
    expectNeverShownAgain(2);
}

TEST_F(AdPanel, ALoginWithoutAnAddressLoadsNothing) {
    startConnected();
    login("");
    EXPECT_TRUE(fp.fetch.requests.empty());
    EXPECT_FALSE(browser().visible);
}

}  // namespace
