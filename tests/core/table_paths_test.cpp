// Paths of the round and the table that matter to a player: what the deal stops
// and presses, the declaration announcements, a work prompt the hand cannot answer,
// the exit button and the speech bubbles, the disconnect reset's seats, the chat
// window during the own turn, the rules page, and the proxy's line and connect-again.
#include "play_fixture.h"

namespace {

struct Paths : PlayTable {};

TEST_F(Paths, TheDealStopsTheContinueCountdownAndTheKeepAliveAndPressesContinue) {
    client->hallButtons.startContinueCountdown();
    client->connection.startKeepAlive();
    client->hallButtons.clearHallButtonPressed(table::kBtnContinue);
    client->shell.toggleExitDialog(true);
    ASSERT_TRUE(fp.windows.form("frmExit").visible);
    ctl("ImgQQ", 4).visible = true;
    hallGot.clear();

    dealHand("AS KD 9S");
    EXPECT_FALSE(client->connection.slots[net::kSlotContinue].flag);
    EXPECT_EQ(client->connection.slots[net::kSlotContinue].counter, 0);
    EXPECT_FALSE(client->connection.TimerKeepAlive.enabled());
    EXPECT_FALSE(fp.windows.form("frmExit").loaded()) << "the exit dialog is unloaded";
    EXPECT_TRUE(client->hallButtons.flow().pressed[table::kBtnContinue]);
    EXPECT_FALSE(ctl("ImgQQ", 4).visible);
    // The continue countdown does not go on to announce readiness.
    ASSERT_TRUE(advance(20000));
    for (const wire::GamePacket& p : takeSentPackets()) EXPECT_NE(p[wire::kCommandByte], 16);
    EXPECT_EQ(hallCount(platform::kHallDealt), 1);
}

TEST_F(Paths, DeclarationAnnouncementsShowTheirLabelAndSound) {
    struct Case {
        wire::DeclareKind kind;
        int slot;
        const char* picture;
        const char* sound;
    } cases[] = {{wire::DeclareKind::kPreDeclare, 3, "636", "/../common/dravik/yudian.wav"},
                 {wire::DeclareKind::kOpen, 5, "637", "/../common/dravik/mingdian.wav"},
                 {wire::DeclareKind::kPreDeclare, 0, "636", "/../common/dravik/yudian.wav"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        ctl("ImgYm", c.slot).visible = false;
        sounds.clear();
        wire::Declaration d{bit(c.slot), c.kind, wire::DeclarationStage::kAnnouncement, 0, {}};
        ASSERT_TRUE(guarded(
            [&] { client->roundStart.HandleDeclaration(wire::Declaration::decode(d.encode())); }));
        EXPECT_TRUE(ctl("ImgYm", c.slot).visible);
        EXPECT_EQ(tagOf("ImgYm", c.slot), c.picture);
        EXPECT_EQ(soundCount(c.sound), 1);
    }
}

TEST_F(Paths, AWorkPromptForAHandThatCannotWorkDeclinesAtOnce) {
    holdOnly("AS KD 9S 9C 7H 4D 4C");  // two fours of two suits: no work
    fp.socket.takeSent();
    client->state.PlayToken = true;
    client->connection.slots[net::kSlotTurnCountdown].flag = true;
    const wire::GamePacket prompt = wire::Work{0, 0, 0, wire::WorkStage::kPrompt}.encode();
    ASSERT_TRUE(guarded([&] { client->roundStart.HandleWork(wire::Work::decode(prompt)); }));
    EXPECT_FALSE(client->buttons.prompt().WorkPending());
    EXPECT_FALSE(client->state.PromptActive);
    EXPECT_FALSE(client->state.PlayToken);
    EXPECT_FALSE(client->connection.slots[net::kSlotTurnCountdown].flag);
    EXPECT_FALSE(ctl("OperationNotP", 0).visible || ctl("OperationNotP", 1).visible);
    auto sent = sentPackets();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][wire::kCommandByte], 3);
    EXPECT_EQ(sent[0][wire::WorkAnswer::kCountByte], 0) << "the decline";

    // Without a link nothing is sent, and the prompt is still put away.
    fp.socket.refuse();
    ASSERT_TRUE(guarded([&] { client->roundStart.HandleWork(wire::Work::decode(prompt)); }));
    EXPECT_FALSE(client->buttons.prompt().WorkPending());
    EXPECT_TRUE(takeSentPackets().empty());
}

TEST_F(Paths, OnlyTheExitButtonUnloadsTheSpeechBubbles) {
    struct Case {
        bool fromExitButton;
        bool bubblesStay;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        client->bubbles.ShowSpeechBubble(2, "hello");
        client->bubbles.ShowSpeechBubble(4, "there");
        client->shell.toggleExitDialog(c.fromExitButton);
        ASSERT_TRUE(fp.windows.form("frmExit").visible);
        int loaded = 0;
        for (ui::Form* f : fp.windows.forms())
            if (f->caption == "speakbox" && f->loaded()) ++loaded;
        EXPECT_EQ(loaded, c.bubblesStay ? 2 : 0) << c.fromExitButton;
        client->shell.toggleExitDialog(c.fromExitButton);  // closed again
    }
    // The hall button is the exit button.
    client->bubbles.ShowSpeechBubble(1, "bye");
    client->hallButtons.AnNiu_Click(table::kBtnExit);
    for (ui::Form* f : fp.windows.forms())
        if (f->caption == "speakbox") EXPECT_FALSE(f->loaded());
}

TEST_F(Paths, TheDisconnectResetClearsEverySeat) {
    ui::Form& score = fp.windows.form("Score");
    ui::Form& hero = fp.windows.form("Hero");
    for (int s = 0; s < 6; ++s) {
        auto& info = client->state.PlayerInfo[static_cast<std::size_t>(s)];
        info.nickname = "p" + std::to_string(s);
        info.gold = 1000;
        info.title = "title";
        client->state.PlayerRecord[static_cast<std::size_t>(s)].seatId = "id";
        client->state.GameScore[static_cast<std::size_t>(s)] = 50;
        for (const char* label : {"Nid", "Cash", "Level"}) ctl(label, s).caption = "x";
        ctl("OK", s).visible = true;
        ctl("Operation", s).visible = true;
        ctl("Tou", s).picture = std::make_shared<ui::Picture>();
        score.at("State", s).items = {"a"};
        score.at("State", s + 6).items = {"b"};
        score.at("ID", s).caption = "c";
        hero.at("Grade", s).items = {"d"};
        hero.at("sunScore", s).caption = "e";
        hero.at("ID", s).caption = "f";
    }
    ctl("name1").caption = ctl("name2").caption = "side";
    client->shell.disconnectReset();
    for (int s = 0; s < 6; ++s) {
        SCOPED_TRACE(s);
        const auto& info = client->state.PlayerInfo[static_cast<std::size_t>(s)];
        EXPECT_EQ(info.nickname, "");
        EXPECT_EQ(info.gold, 0);
        EXPECT_EQ(info.title, "title") << "the title is kept";
        EXPECT_EQ(client->state.PlayerRecord[static_cast<std::size_t>(s)].seatId, "");
        EXPECT_EQ(client->state.PlayerRecord[static_cast<std::size_t>(s)].seatBit, 0);
        EXPECT_EQ(client->state.GameScore[static_cast<std::size_t>(s)], 0);
        for (const char* label : {"Nid", "Cash", "Level"}) EXPECT_EQ(ctl(label, s).caption, "");
        EXPECT_FALSE(ctl("OK", s).visible);
        EXPECT_FALSE(ctl("Operation", s).visible);
        EXPECT_EQ(ctl("Tou", s).picture, nullptr);
        EXPECT_TRUE(score.at("State", s).items.empty());
        EXPECT_TRUE(score.at("State", s + 6).items.empty());
        EXPECT_EQ(score.at("ID", s).caption, "");
        EXPECT_TRUE(hero.at("Grade", s).items.empty());
        EXPECT_EQ(hero.at("sunScore", s).caption, "");
        EXPECT_EQ(hero.at("ID", s).caption, "");
    }
    EXPECT_EQ(ctl("name1").caption, "");
    EXPECT_EQ(ctl("name2").caption, "");
}

// During the own turn or a prompt the chat window keeps clear of the buttons and
// the hand; at other times it stands where the table's fractions put it.
TEST_F(Paths, TheChatWindowMakesRoomForTheOwnTurnAndPrompts) {
    ui::Form& talk = fp.windows.form("Talk");
    client->chat.toggleTalk();
    ASSERT_TRUE(talk.visible);
    const int placed = talk.top;
    const ui::Form& table = client->MainForm;
    const int buttonsTop =
        table.top + static_cast<int>((ctl("Pic1").top + ctl("Operation", 0).top) * 15);
    ASSERT_GT(placed + talk.height, buttonsTop) << "placed over the buttons";

    myTurn(2, "5S");
    EXPECT_LE(talk.top + talk.height, buttonsTop);
    EXPECT_GE(talk.top, table.top);
    const int moved = talk.top;

    // Opened during the turn it goes there at once; after it, at its place.
    client->chat.toggleTalk();
    client->chat.toggleTalk();
    EXPECT_EQ(talk.top, moved);
    client->state.PromptActive = false;  // answered
    client->chat.toggleTalk();
    client->chat.toggleTalk();
    EXPECT_EQ(talk.top, placed);
    // A window the player put clear of the buttons stays there.
    talk.top = table.top;
    myTurn(2, "5S");
    EXPECT_EQ(talk.top, table.top);
    // A prompt's decision buttons stand in the same row.
    client->state.PromptActive = false;
    talk.top = placed;
    client->buttons.ShowDecisionPrompt(10, table::PromptKind::kDeclare);
    EXPECT_EQ(talk.top, moved);
}

TEST(PathsLaunch, TheRulesPageFollowsTheLaunchLinesServer) {
    platform::FakePlatform fp;
    fp.hallWindow.open("Brenmoor");
    app::Client client(fp.platform(), resources::embeddedStore());
    client.start("me$key$10.0.0.7$2000$home$");
    client.hallButtons.AnNiu_Click(table::kBtnRules);
    ASSERT_EQ(fp.shell.opened.size(), 1u);
    EXPECT_EQ(fp.shell.opened[0], "http://10.0.0.7:8880/gameinfo/dravik/index.php");
}

// Through a proxy: the opened tunnel is told in the message line and carries the
// login; the hall's connect-again goes through the proxy once more.
struct ProxyPaths : ClientFixture {
    static constexpr const char* kLine = "me$key$192.168.7.20$2000$home$5$10.1.2.3$1080$$$";
    // The proxy accepts while the handshake waits for it, and opens the tunnel.
    void proxyOpens() {
        fp.socket.accept();
        ASSERT_TRUE(advance(100));
        ASSERT_EQ(fp.socket.takeSent(), (platform::Bytes{5, 2, 0, 2}));  // the greeting
        fp.socket.deliver({5, 0});
        ASSERT_TRUE(advance(100));
        fp.socket.takeSent();  // the connect request
        fp.socket.deliver({5, 0, 0, 1, 127, 0, 0, 1, 0x1F, 0x90});
        ASSERT_TRUE(advance(100));
    }
};

TEST_F(ProxyPaths, TheTunnelIsToldAndCarriesTheLoginAndConnectAgainUsesTheProxy) {
    platform::Timer accepts(fp.loop, 300, [this] { fp.socket.accept(); });
    accepts.setEnabled(true);
    ASSERT_TRUE(start(kLine));
    accepts.setEnabled(false);
    EXPECT_EQ(fp.socket.remoteHost, "10.1.2.3");
    EXPECT_EQ(fp.socket.remotePort, 1080);
    proxyOpens();
    EXPECT_EQ(client->MainForm.at("Sysmsg", 0).items,
              std::vector<std::string>{"连接代理服务器成功！"});
    std::vector<wire::GamePacket> sent = takeSentPackets();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], client->connection.LoginPacket) << "the login goes first";

    // The table is left; the hall seats the same process again.
    ASSERT_TRUE(guarded([&] { client->shell.disconnectReset(); }));
    fp.socket.sent.clear();
    const int before = fp.socket.connectCalls;
    platform::Timer acceptsAgain(fp.loop, 300, [this] { fp.socket.accept(); });
    acceptsAgain.setEnabled(true);
    ASSERT_TRUE(guarded([&] { client->shell.onHallMessage(platform::kHallConnecting, 0, 0); }));
    acceptsAgain.setEnabled(false);
    EXPECT_EQ(fp.socket.connectCalls, before + 1);
    EXPECT_EQ(fp.socket.remoteHost, "10.1.2.3") << "to the proxy, not the game server";
    proxyOpens();
    EXPECT_EQ(client->MainForm.at("Sysmsg", 0).items,
              std::vector<std::string>{"连接代理服务器成功！"});
    sent = takeSentPackets();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], client->connection.LoginPacket);
}

}  // namespace
