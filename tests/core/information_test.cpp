// The player information window: what hovering an avatar or a remote video display
// shows in its nine rows, where it stands at both scales, and the mouse moves that
// hide it.
#include <gtest/gtest.h>

#include "client_fixture.h"

namespace {

struct Information : ClientFixture {
    ui::Form& info() { return fp.windows.form("Information"); }
    std::string value(int row) { return info().at("Inf", row).caption; }
    std::string caption(int row) { return info().at("Label" + std::to_string(row + 1)).caption; }
    void over(const char* name, int index = -1) {
        client->MainForm.fire(&client->MainForm.at(name, index), ui::EventKind::kMouseMove);
    }
    state::PlayerInfoEntry& player(int slot) {
        return client->state.PlayerInfo[static_cast<std::size_t>(slot)];
    }
    // A full profile in the slot.
    void seatPlayer(int slot, const std::string& nickname) {
        state::PlayerInfoEntry& p = player(slot);
        p.nickname = nickname;
        p.sex = 1;
        p.location = "杭州";
        p.points = 1234.5;
        p.credit = 98;
        p.gold = 20000;
        p.levelText = "第三级";
        p.title = "牌王";
        p.loginCount = 41;
        p.dropCount = 2;
        p.winCount = 30;
        p.lossCount = -1;
        client->state.PlayerRecord[static_cast<std::size_t>(slot)].seatId = nickname;
    }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int r = 0; r < 9; ++r) out.push_back(caption(r) + "=" + value(r));
        return out;
    }
};

using Rows = std::vector<std::string>;

TEST_F(Information, EachSlotShowsItsRowsUnderItsCaptions) {
    ASSERT_TRUE(start("me$key$127.0.0.1$2000$home$"));
    for (int s = 0; s < 6; ++s) seatPlayer(s, "p" + std::to_string(s));
    const Rows sexAndCredit = {"玩家昵称=",       "性    别=男", "所 在 地=杭州",
                               "积    分=1234.5", "信 用 度=98", "登录次数=41",
                               "掉线次数=2",      "胜场次数=30", "败场次数=-1"};
    const Rows titleAndCash = {"玩家昵称=",       "头    衔=牌王",   "当前现金=20000",
                               "积    分=1234.5", "当前级别=第三级", "登录次数=41",
                               "掉线次数=2",      "胜场次数=30",     "败场次数=-1"};
    const Rows videoCredit = sexAndCredit;
    Rows videoGold = sexAndCredit;
    videoGold[4] = "金    币=20000金币";
    struct Case {
        bool video;
        int slot;
        const Rows& rows;
    } cases[] = {
        {false, 0, sexAndCredit}, {false, 1, titleAndCash}, {false, 2, sexAndCredit},
        {false, 3, sexAndCredit}, {false, 4, sexAndCredit}, {false, 5, titleAndCash},
        {true, 1, videoGold},     {true, 2, videoCredit},   {true, 3, videoCredit},
        {true, 4, videoGold},     {true, 5, videoGold},     {true, 0, videoCredit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.video ? "video " : "avatar ") + std::to_string(c.slot));
        if (c.video)
            client->information.ShowVideoInformation(c.slot);
        else
            over("Tou", c.slot);
        ASSERT_TRUE(info().visible);
        Rows want = c.rows;
        want[0] += "p" + std::to_string(c.slot);
        EXPECT_EQ(rows(), want);
        over("Pic1");
        EXPECT_FALSE(info().visible);
    }
}

TEST_F(Information, EmptySeatsVisibleWindowsAndSexCodes) {
    ASSERT_TRUE(start("me$key$127.0.0.1$2000$home$"));
    // An empty seat shows nothing, by avatar or video.
    over("Tou", 3);
    client->information.ShowVideoInformation(3);
    EXPECT_FALSE(info().visible);
    // From one avatar straight to the next: the first player's data stays.
    seatPlayer(2, "first");
    seatPlayer(4, "second");
    over("Tou", 2);
    over("Tou", 4);
    EXPECT_EQ(value(0), "first");
    client->information.ShowVideoInformation(4);
    EXPECT_EQ(value(0), "first");
    // sex 0 is 女, anything else 男.
    const struct {
        std::uint8_t sex;
        const char* shown;
    } sexes[] = {{0, "女"}, {1, "男"}, {2, "男"}, {255, "男"}};
    for (auto [sex, shown] : sexes) {
        over("Pic1");
        player(2).sex = sex;
        over("Tou", 2);
        EXPECT_EQ(value(1), shown) << int(sex);
    }
    // The captions of rows 1, 2 and 4 stay from the last filling.
    over("Pic1");
    seatPlayer(1, "side");
    over("Tou", 1);
    over("Pic1");
    EXPECT_EQ(caption(1), "头    衔");
    EXPECT_EQ(caption(4), "当前级别");
}

TEST_F(Information, NumbersAreShownInTheirPlainShortestForm) {
    ASSERT_TRUE(start("me$key$127.0.0.1$2000$home$"));
    seatPlayer(1, "n");
    const struct {
        double points, gold;
        const char* pointsText;
        const char* goldText;
    } cases[] = {
        {0, 0, "0", "0"},
        {-250, 1e6, "-250", "1000000"},
        {0.1, 123456789, "0.1", "123456789"},
        {99.75, 20000.5, "99.75", "20000.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointsText);
        player(1).points = c.points;
        player(1).gold = c.gold;
        over("Pic1");
        over("Tou", 1);
        EXPECT_EQ(value(3), c.pointsText);
        EXPECT_EQ(value(2), c.goldText);
        over("Pic1");
        client->information.ShowVideoInformation(1);
        EXPECT_EQ(value(4), std::string(c.goldText) + "金币");
    }
}

TEST_F(Information, OnlyTheSurfaceAndItsRailsHideTheWindow) {
    ASSERT_TRUE(start("me$key$127.0.0.1$2000$home$"));
    seatPlayer(3, "x");
    const struct {
        const char* name;
        int index;
        bool hides;
    } cases[] = {{"Pic1", -1, true},  {"imgDilan", -1, true}, {"imgDinglan", -1, true},
                 {"AnNiu", 2, false}, {"Tou", 0, false},      {"ImageML", -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        over("Pic1");
        over("Tou", 3);
        ASSERT_TRUE(info().visible);
        over(c.name, c.index);
        EXPECT_EQ(info().visible, !c.hides);
    }
}

TEST_F(Information, HoveringARemoteDisplayShowsTheVideoRows) {
    startConnected();
    seatPlayer(4, "cam");
    client->MainForm.fire(&client->MainForm.at("vshow1", 4), ui::EventKind::kMouseMove);
    ASSERT_TRUE(info().visible);
    EXPECT_EQ(caption(4), "金    币");
    EXPECT_EQ(value(0), "cam");
}

// Placements in twips of the screen. The framed table at scale 1 has Pic1 at
// (8, 20), 1024 x 768 pixels, in a window 11940 twips high; at 800 x 600 the table
// fills the screen; at 1280 x 700 the scale is small but the width is framed.
struct Place {
    bool video;
    int slot, left, top;
};

void expectPlaces(Information& t, const std::vector<Place>& places) {
    ui::Form& info = t.info();
    for (const Place& p : places) {
        SCOPED_TRACE((p.video ? "video " : "avatar ") + std::to_string(p.slot));
        t.over("Pic1");
        if (p.video)
            t.client->information.ShowVideoInformation(p.slot);
        else
            t.over("Tou", p.slot);
        ASSERT_TRUE(info.visible);
        EXPECT_EQ(info.left, p.left);
        EXPECT_EQ(info.top, p.top);
    }
}

TEST_F(Information, PlacesAtFullScale) {
    ASSERT_TRUE(start("me$key$127.0.0.1$2000$home$"));
    for (int s = 0; s < 6; ++s) seatPlayer(s, "p");
    expectPlaces(*this, {
                            {false, 0, 120, 5138},
                            {false, 1, 1395, 4793},
                            {false, 2, 120, 1567},
                            {false, 3, 5240, 1567},
                            {false, 4, 10360, 1567},
                            {false, 5, 10872, 4793},
                            {true, 0, 120, 5315},
                            {true, 1, 120, 6081},
                            {true, 2, 120, 1663},
                            {true, 3, 6150, 1663},
                            {true, 4, 12180, 1663},
                            {true, 5, 12180, 6081},
                        });
    // The table window moved: everything moves with it.
    client->MainForm.left = 1500;
    client->MainForm.top = 750;
    expectPlaces(*this, {{false, 3, 6740, 2317}, {true, 5, 13680, 6831}});
}

TEST_F(Information, PlacesAtTheSmallScale) {
    fp.shell.screen = {800, 600};
    ASSERT_TRUE(start("me$key$127.0.0.1$2000$home$"));
    for (int s = 0; s < 6; ++s) seatPlayer(s, "p");
    expectPlaces(*this, {
                            {false, 0, 0, 2700},
                            {false, 1, 996, 3510},
                            {false, 2, 0, 990},
                            {false, 3, 4000, 990},
                            {false, 4, 8000, 990},
                            {false, 5, 7680, 3510},
                            {true, 0, 0, 2700},
                            // 0.48 of the height and 50 below would put the window's
                            // bottom 309 twips below the screen: it rests on the edge.
                            {true, 1, 0, 9000 - 4950},
                            {true, 2, 0, 1029},
                            {true, 3, 4350, 1029},
                            {true, 4, 8700, 1029},
                            {true, 5, 8700, 9000 - 4950},
                        });
    // Every place keeps the whole window on the screen.
    ui::Form& f = info();
    for (int s = 0; s < 6; ++s)
        for (bool video : {false, true}) {
            over("Pic1");
            if (video)
                client->information.ShowVideoInformation(s);
            else
                over("Tou", s);
            EXPECT_GE(f.left, 0) << s;
            EXPECT_GE(f.top, 0) << s;
            EXPECT_LE(f.left + f.width, 800 * 15) << s;
            EXPECT_LE(f.top + f.height, 600 * 15) << s;
        }
}

TEST_F(Information, AtTheSmallScaleTheOwnVideoWindowFollowsAMovedTable) {
    fp.shell.screen = {1280, 700};  // small scale, framed across
    ASSERT_TRUE(start("me$key$127.0.0.1$2000$home$"));
    seatPlayer(0, "me");
    client->MainForm.left = 900;
    client->MainForm.top = 1500;
    // 0.3 of the window's 10500 twips below the table's top, not the screen's.
    expectPlaces(*this, {{true, 0, 900 + 120, 1500 + 3150}, {false, 0, 900 + 120, 1500 + 3150}});
}

}  // namespace
