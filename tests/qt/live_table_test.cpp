// The client at a live table: the reference server with five bots in a child
// process, the client in this process on the real platform (Qt event loop, TCP
// socket, hall bus, windows), talking over a loopback socket. The server's event
// lines tell what it accepted; the client's control model tells what a player saw.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <vector>

#include "app/client.h"
#include "app/replay_session.h"
#include "platform/fake/fake_platform.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_render.h"
#include "platform/unix_hall_bus.h"
#include "process_util.h"
#include "record/record_folder.h"
#include "reference_server.h"
#include "resources/embedded_resources.h"
#include "rules/notation.h"

namespace {

// What a form's labels and lists say, control by control (those with nothing to
// say left out).
void labelsAndLists(const ui::Control& c, std::string& out) {
    if ((c.kind == ui::ControlKind::kLabel || c.kind == ui::ControlKind::kListBox) &&
        (!c.caption.empty() || !c.items.empty())) {
        out += c.name + "[" + std::to_string(c.index) + "] " + c.caption;
        for (const auto& item : c.items) out += " |" + item;
        out += "\n";
    }
    for (const ui::Control* child : c.children) labelsAndLists(*child, out);
}
std::string labelsAndLists(ui::Form& f) {
    std::string out;
    for (const ui::Control* c : f.topLevel()) labelsAndLists(*c, out);
    return out;
}

class LiveTable : public ::testing::Test {
  protected:
    QTemporaryDir bus, home;
    ReferenceServer server;
    std::unique_ptr<platform::UnixHallBus> hall;
    std::unique_ptr<platform::QtPlatform> qt;
    std::unique_ptr<app::Client> client;

    void TearDown() override {
        server.read();
        client.reset();
        qt.reset();
    }

    int startServer(const QStringList& extra) { return server.start(extra, currentTestName()); }

    // The hall stand-in's window exists (the client returns to it), then the
    // client sits down at the table the server gives it.
    void sitDown(int port, const char* screen) {
        qputenv("DRAVIK_HALL_BUS", bus.path().toUtf8());
        qputenv("DRAVIK_HOME", home.path().toUtf8());
        qputenv("DRAVIK_SCREEN", screen);
        qputenv("DRAVIK_NO_SOUND", "1");
        qputenv("DRAVIK_AUTOMATION", "1");
        hall = std::make_unique<platform::UnixHallBus>(bus.path().toStdString());
        ASSERT_TRUE(hall->open(app::kDefaultHallCaption));
        qt = std::make_unique<platform::QtPlatform>();
        client = std::make_unique<app::Client>(qt->platform(), resources::embeddedStore());
        std::string line = "me$key$127.0.0.1$" + std::to_string(port) + "$本地牌桌$";
        platform::QtEventLoop::guard([&] { client->start(line); });
    }

    // Runs the event loop, with `step` every 50 ms, until `done` or the time is up.
    bool runUntil(const std::function<bool()>& done, int ms,
                  const std::function<void()>& step = {}) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            server.read();
            if (done()) return true;
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
            if (step) platform::QtEventLoop::guard(step);
        }
        server.read();
        return done();
    }

    ui::Control& ctl(const char* name, int index = -1) { return client->MainForm.at(name, index); }
    bool click(const char* name, int index) {
        ui::Control& c = ctl(name, index);
        return c.visible && client->MainForm.fire(&c, ui::EventKind::kClick);
    }
    int handOnScreen() {
        int n = 0;
        for (int i = 0; i < 56; ++i) n += ctl("cardImage0", i).visible ? 1 : 0;
        return n;
    }
    void snapshot(ui::Form& form, const std::string& png) {
        QDir().mkpath(QString(DRAVIK_BINARY_DIR) + "/snapshots");
        EXPECT_TRUE(
            platform::saveFormPng(form, std::string(DRAVIK_BINARY_DIR) + "/snapshots/" + png));
    }
    // The table as the player sees it, held against what must be true after every
    // packet the client dispatches: each card of the hand shows its picture at the
    // picture's size where the hand layout puts it, no two cards share a picture,
    // and the hand goes through the same states as the server's hand for seat 0.
    struct TableWatch {
        std::vector<std::string> broken;      // the first invariants broken, described
        std::vector<std::string> handStates;  // the client's hand after each change
        bool dealt = false;
        bool shot = false;  // the third round of a game, after its tribute
        int packets = 0;
        std::set<int> commands;
    };
    TableWatch watch;

    void broke(const std::string& what) {
        if (watch.broken.size() < 20)
            watch.broken.push_back("round " + std::to_string(client->state.RoundNumber + 1) + ": " +
                                   what);
    }
    void checkTable(const wire::GamePacket& p) {
        ++watch.packets;
        watch.commands.insert(p[3]);
        if (p[3] == 1) watch.dealt = true;
        if (!watch.dealt) return;
        const auto& st = client->state;
        const rules::Hand& hand = st.PlayerRecord[0].cards;
        const double s = st.Scale.x;
        const int n = hand.count();
        std::set<int> items;
        for (int i = 0; i < n; ++i) {
            const int item = hand.imageIndex(i);
            if (!items.insert(item).second)
                broke("two hand entries share picture item " + std::to_string(item));
            if (item < 0 || item >= 56) {
                broke("a hand entry without a picture item");
                continue;
            }
            const ui::Control& c = client->hand.cardImage(0, item);
            if (!c.visible) continue;
            if (!c.picture) {
                broke("a visible card without a picture");
                continue;
            }
            if (c.width != c.picture->width || c.height != c.picture->height)
                broke("card " + std::to_string(i) + " drawn " + std::to_string(int(c.width)) + "x" +
                      std::to_string(int(c.height)) + " instead of its picture's size");
            const ui::Control& tou = ctl("Tou", 0);
            const double start = st.PlayerRecord[0].handLeft - (n * 0.11 + 0.39) * 90 * s;
            const double base = std::max(tou.left + tou.width + 15 * s, start);
            const double left = base + i * (s == 1.0 ? 0.26 : 0.23) * c.width;
            if (std::abs(c.left - left) > 0.01)
                broke("card " + std::to_string(i) + " at " + std::to_string(c.left) +
                      " instead of " + std::to_string(left));
        }
        if (p[3] == 8 && p[11] == 3 && st.RoundInGame == 2 && !watch.shot) {
            snapshot(
                client->MainForm,
                "live-round3-tribute-" + currentTestName().section('/', 1).toStdString() + ".png");
            watch.shot = true;
        }
        // The commands that change a hand or show a play; between rounds the client
        // empties its records while the server still holds what was left.
        if (p[3] != 1 && p[3] != 4 && p[3] != 6 && p[3] != 8) return;
        const std::string now = sortedCards(rules::formatCards(hand.codes()));
        if (watch.handStates.empty() || watch.handStates.back() != now)
            watch.handStates.push_back(now);
    }
    void watchEveryPacket() {
        client->dispatcher.onDispatched = [this](const wire::GamePacket& p) { checkTable(p); };
    }
    void expectTheTableHeldEverywhere() {
        EXPECT_TRUE(watch.broken.empty()) << [&] {
            std::string all;
            for (const std::string& b : watch.broken) all += b + "\n";
            return all;
        }();
        EXPECT_EQ(watch.handStates, server.seatZeroHands())
            << "the client's hand went other ways than the server's";
    }
    // Every play, pass and answer of seat 0 came from the client, and the server
    // took each one.
    void expectEveryMoveAccepted() {
        EXPECT_EQ(server.count("seat 0 refused play"), 0) << server.events();
        EXPECT_EQ(server.count("seat 0 timed out"), 0) << server.events();
        EXPECT_EQ(server.count("return refused"), 0);
    }
};

// Nobody at the mouse after the first 开始: the countdown answers the declaration,
// leads and passes until the round is over, and continues into the next round.
// After three turns in a row that ran out the player counts as away.
TEST_F(LiveTable, TheCountdownPlaysARoundOnItsOwn) {
    // The short round: seat 0 leads its first trick there, so the countdown both leads
    // and passes. Two-second prompts: the clock acts on the tick it reaches 0, and the
    // first tick of a prompt comes at once, so a one-second prompt is answered within a
    // pump tick, before a look at the table could see it.
    int port = startServer({"--seed", "7", "--turn-seconds", "2", "--simple"});
    ASSERT_GT(port, 0);
    sitDown(port, "800x600");
    ASSERT_TRUE(runUntil(
        [&] { return client->state.LoginAccepted && client->state.SeatedCount >= 6; }, 15000));
    ASSERT_TRUE(click("AnNiu", 2));  // 开始
    ASSERT_TRUE(runUntil([&] { return handOnScreen() == 36; }, 15000)) << "no deal";
    EXPECT_EQ(client->state.PlayerRecord[0].cards.count(), 36);
    // The pre-declaration prompt: its two buttons and the clock at the own seat.
    ASSERT_TRUE(
        runUntil([&] { return ctl("OperationNotP", 0).visible && ctl("Number").visible; }, 10000));
    snapshot(client->MainForm, "live-table-after-deal-800x600.png");

    ASSERT_TRUE(runUntil(
        [&] { return client->state.RoundNumber == 1 && client->pf.windows.form("Score").visible; },
        240000));
    expectEveryMoveAccepted();
    EXPECT_GT(server.count("seat 0 plays"), 0);
    EXPECT_GT(server.count("seat 0 passes"), 0);
    EXPECT_TRUE(client->state.Away);
    ASSERT_TRUE(
        runUntil([&] { return server.count("round 2 deal") > 0 && handOnScreen() > 30; }, 30000));
    EXPECT_EQ(server.count("seat 0 continues"), 1);
}

// A player at the mouse for one game of three rounds, at the full screen size:
// 开始, every decision declined with its button, every turn answered with 提示 and
// then 出牌 (the hint passes where nothing beats the table); 继续 after the first
// round, the countdown continues after the second. The record file keeps the
// three rounds.
TEST_F(LiveTable, APlayerClicksThroughAGameWithTheButtons) {
    int port = startServer({"--seed", "11", "--turn-seconds", "8"});
    ASSERT_GT(port, 0);
    sitDown(port, "1280x1024");
    ASSERT_TRUE(runUntil(
        [&] { return client->state.LoginAccepted && client->state.SeatedCount >= 6; }, 15000));
    ASSERT_TRUE(click("AnNiu", 2));
    ASSERT_TRUE(runUntil([&] { return handOnScreen() == 36; }, 15000)) << "no deal";
    ASSERT_TRUE(
        runUntil([&] { return ctl("OperationNotP", 0).visible && ctl("Number").visible; }, 10000));
    snapshot(client->MainForm, "live-table-after-deal.png");

    int hints = 0, plays = 0;
    auto player = [&] {
        if (click("OperationNotP", 1)) return;  // 不叫, 不要, ...
        if (!client->state.MyTurn || !client->state.PlayToken) return;
        if (!ctl("Operation", 1).visible) return;
        click("Operation", 1);  // 提示
        ++hints;
        if (client->state.PlayToken && click("Operation", 0)) ++plays;  // 出牌
    };
    auto roundOver = [&](int n) {
        return client->state.RoundNumber >= n && client->pf.windows.form("Score").visible;
    };
    ASSERT_TRUE(runUntil([&] { return roundOver(1); }, 240000, player));
    EXPECT_GT(plays, 0);
    EXPECT_GE(hints, plays);
    // 提示 answers the turn with a play or a pass; in the yield mode its place holds 让牌.
    EXPECT_EQ(server.count("seat 0 plays") + server.count("seat 0 passes") +
                  server.count("seat 0 yields"),
              hints);
    EXPECT_TRUE(client->pf.windows.form("Hero").visible);
    ASSERT_TRUE(click("AnNiu", 2));  // 继续
    ASSERT_TRUE(runUntil([&] { return roundOver(2); }, 240000, player));
    ASSERT_TRUE(runUntil([&] { return roundOver(3); }, 240000, player));
    expectEveryMoveAccepted();
    EXPECT_EQ(server.count("seat 0 continues"), 2);
    EXPECT_EQ(client->state.RoundNumber, 3);
    snapshot(client->pf.windows.form("Score"), "live-score-round3.png");
    snapshot(client->pf.windows.form("Hero"), "live-history-round3.png");

    QFile record(home.path() + "/info.qv");
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    QByteArray text = record.readAll();
    for (const char* section : {"[juNum:1]", "[juNum:2]", "[juNum:3]"})
        EXPECT_TRUE(text.contains(section)) << section;
}

// The round the countdown played, recorded and replayed (on the fake platform, eight
// times as fast): the replay ends with the same hand history, score window and
// round count the player saw.
TEST_F(LiveTable, TheRecordOfARoundReplaysToTheSameResult) {
    int port = startServer({"--seed", "7", "--turn-seconds", "1"});
    ASSERT_GT(port, 0);
    sitDown(port, "1024x768");
    ASSERT_TRUE(runUntil(
        [&] { return client->state.LoginAccepted && client->state.SeatedCount >= 6; }, 15000));
    ASSERT_TRUE(click("AnNiu", 2));  // 开始
    ASSERT_TRUE(runUntil(
        [&] { return client->state.RoundNumber == 1 && client->pf.windows.form("Score").visible; },
        240000));
    runUntil([] { return false; }, 500);
    const auto files = record::listRecords((home.path() + "/records").toStdString());
    ASSERT_EQ(files.size(), 1u);
    const record::RecordFile file = record::readRecordFile(files[0]);
    ASSERT_EQ(file.status, record::ReadStatus::Complete);
    EXPECT_GT(file.inboundCount(), 50u);

    platform::FakePlatform fake;
    QTemporaryDir replayHome;
    fake.shell.folder = replayHome.path().toStdString();
    app::ReplaySession replay(fake.platform(), resources::embeddedStore(), file, {"", 8.0, 0},
                              false);
    try {
        replay.start();
        fake.loop.advance(file.entries.back().ms / 8 + 1000);
    } catch (const platform::ProcessEnd& e) {
        FAIL() << "the replay ended the process with " << e.status;
    }
    EXPECT_TRUE(replay.replay().done());
    EXPECT_EQ(replay.replay().position(), file.inboundCount());
    EXPECT_EQ(replay.client().state.RoundNumber, client->state.RoundNumber);
    EXPECT_TRUE(fake.windows.form("Score").visible);
    for (const char* form : {"Score", "Hero"}) {
        const std::string live = labelsAndLists(client->pf.windows.form(form));
        EXPECT_NE(live, "") << form;
        EXPECT_EQ(labelsAndLists(fake.windows.form(form)), live) << form;
    }
    EXPECT_EQ(rules::formatCards(replay.client().state.PlayerRecord[0].cards.codes()),
              rules::formatCards(client->state.PlayerRecord[0].cards.codes()));
}

// One client process serves three tables in a row: seated, the game starts and the
// hand is dealt, the player leaves with the exit dialog and is back at the hall, and
// the hall's connect-again (22) seats him at the next table.
TEST_F(LiveTable, OneProcessSitsAtThreeTablesInARowFromTheHall) {
    int port = startServer({"--seed", "5", "--turn-seconds", "1"});
    ASSERT_GT(port, 0);
    sitDown(port, "1024x768");
    std::vector<std::uint32_t> hallGot;
    hall->onMessage = [&](std::uint32_t m, std::uint32_t w, std::uint32_t) {
        if (m != 0) hallGot.push_back(m == platform::WM_SYSCOMMAND ? w : m);
    };
    auto heard = [&](std::uint32_t m) {
        hall->readPending();
        return std::find(hallGot.begin(), hallGot.end(), m) != hallGot.end();
    };
    for (int table = 1; table <= 3; ++table) {
        SCOPED_TRACE(testing::Message() << "table " << table);
        if (table > 1) {
            ASSERT_TRUE(hall->send(app::kDefaultTableCaption, platform::kHallConnecting, 0, 0));
        }
        ASSERT_TRUE(runUntil(
            [&] { return client->state.LoginAccepted && client->state.SeatedCount >= 6; }, 15000));
        ASSERT_TRUE(click("AnNiu", 2));  // 开始
        ASSERT_TRUE(runUntil([&] { return handOnScreen() == 36; }, 30000));
        hallGot.clear();
        ASSERT_TRUE(click("AnNiu", 8));  // 退出
        ui::Form* exitDialog = client->pf.windows.find("frmExit");
        ASSERT_TRUE(exitDialog && exitDialog->visible);
        ASSERT_TRUE(exitDialog->fire(&exitDialog->at("pbCloseMe"), ui::EventKind::kClick));
        ASSERT_TRUE(runUntil([&] { return server.count("seat 0 leaves") >= table; }, 10000))
            << server.events();
        EXPECT_EQ(client->MainForm.windowState, ui::WindowState::kMinimized);
        EXPECT_EQ(handOnScreen(), 0);
        EXPECT_TRUE(heard(platform::SC_RESTORE)) << "the hall is back";
        // The hall asks: no game is on.
        hallGot.clear();
        ASSERT_TRUE(hall->send(app::kDefaultTableCaption, platform::kHallMsg1125, 0, 0));
        ASSERT_TRUE(runUntil([&] { return heard(platform::kHallMsg1024); }, 3000));
    }
    // Three logins of the game (the video relay's logins are lines of their own).
    EXPECT_EQ(server.count("login me") - server.count("relay login me"), 3) << server.events();
}

// The burns scenario: seat 4's burn keeps its flames burning while the human's
// countdown answers the burn turn, and seat 1's fall plays its flames once, after
// which they are gone. Successive snapshots of both land in build/snapshots/.
TEST_F(LiveTable, BurningFlamesAndAFallThatPlaysOnce) {
    int port = startServer({"--seed", "7", "--scenario", treeBinary("scenarios/burns.txt")});
    ASSERT_GT(port, 0);
    sitDown(port, "1024x768");
    ASSERT_TRUE(runUntil(
        [&] { return client->state.LoginAccepted && client->state.SeatedCount >= 6; }, 15000));
    ASSERT_TRUE(click("AnNiu", 2));  // 开始
    gif::ucAniGIF& flames = client->ShaoPaiPlayer;
    ui::Control& shao = ctl("ShaoPaiPlayer");

    ASSERT_TRUE(runUntil(
        [&] {
            return client->playedHand.play().BurnActive && client->playedHand.play().BurnSlot == 4;
        },
        60000))
        << "no burn of seat 4";
    std::set<int> burnFrames;
    auto watchBurn = [&] { burnFrames.insert(flames.currentFrame()); };
    for (int k = 1; k <= 3; ++k) {
        runUntil([] { return false; }, 700, watchBurn);
        ASSERT_TRUE(client->playedHand.play().BurnActive);
        EXPECT_TRUE(shao.visible && shao.picture);
        EXPECT_EQ(flames.Action(), gif::kPlaying);
        snapshot(client->MainForm, "live-burn-" + std::to_string(k) + ".png");
    }
    std::set<int> all;
    for (int f = 1; f <= flames.FrameCount(); ++f) all.insert(f);
    EXPECT_EQ(burnFrames, all) << "every frame of the burn came round";

    // The fall arrives among paced plays whose pauses hold the event loop inside the
    // client, so a timer of its own watches the flames and takes the snapshots.
    std::vector<int> fallFrames;
    int shots = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (fallFrames.empty() && client->playedHand.play().FallSlot != 1) return;
        const int frame = flames.currentFrame();
        if (!fallFrames.empty() && frame == fallFrames.back()) return;
        if (fallFrames.empty()) {
            EXPECT_EQ(flames.loops(), 1);
        }
        fallFrames.push_back(frame);
        if ((shots == 0 && frame >= 3) || (shots == 1 && frame >= 6)) {
            EXPECT_TRUE(shao.visible && shao.picture);
            snapshot(client->MainForm, "live-fall-" + std::to_string(++shots) + ".png");
        }
    });
    watch.start(20);
    ASSERT_TRUE(runUntil([&] { return !fallFrames.empty() && fallFrames.back() == 0; }, 60000))
        << "no fall of seat 1 whose flames ended";
    runUntil([] { return false; }, 1000);
    watch.stop();
    snapshot(client->MainForm, "live-fall-gone.png");
    EXPECT_EQ(shots, 2);
    EXPECT_FALSE(shao.picture);
    EXPECT_EQ(flames.Action(), gif::kStopped);
    // Once through, forwards, then nothing.
    ASSERT_GE(fallFrames.size(), 3u);
    EXPECT_EQ(fallFrames.back(), 0);
    for (std::size_t i = 1; i + 1 < fallFrames.size(); ++i)
        EXPECT_GT(fallFrames[i], fallFrames[i - 1]);

    EXPECT_TRUE(runUntil([&] { return server.count("scenario passed") > 0; }, 120000))
        << server.events();
}

// Three whole games in one process, once answered by the countdown alone and once by
// clicking the control model's buttons and cards. After every packet the table must
// be as a player expects it (see TableWatch); no move of the client's seat may be
// refused or answered by the server's timeout. A snapshot of the third round of a
// game after its tribute shows the hand row.
struct SoakCase {
    const char* name;
    bool clicking;
    const char* seed;
    const char* screen;
};
class LiveSoak : public LiveTable, public ::testing::WithParamInterface<SoakCase> {};

TEST_P(LiveSoak, ThreeWholeGamesKeepTheTableRight) {
    const SoakCase& c = GetParam();
    // The shortest turn: the server adds the client's tribute pauses to its wait.
    int port = startServer({"--seed", c.seed, "--turn-seconds", c.clicking ? "8" : "1"});
    ASSERT_GT(port, 0);
    sitDown(port, c.screen);
    watchEveryPacket();
    ASSERT_TRUE(runUntil(
        [&] { return client->state.LoginAccepted && client->state.SeatedCount >= 6; }, 15000));
    ASSERT_TRUE(click("AnNiu", 2));  // 开始
    int continued = 0;
    auto roundsDone = [&] { return client->state.RoundNumber; };
    auto step = [&] {
        const auto& st = client->state;
        if (!c.clicking) return;
        // Between rounds: 继续 once the score of the round is up.
        if (client->pf.windows.form("Score").visible && continued < roundsDone() &&
            roundsDone() < 9 && click("AnNiu", 2)) {
            continued = roundsDone();
            return;
        }
        const table::Prompt& prompt = client->buttons.prompt();
        if (prompt.ReturnPending()) {
            // The lowest cards that may go back (one, or two after a tribute of two),
            // raised by clicks, then 还贡.
            const rules::Hand& hand = st.PlayerRecord[0].cards;
            const auto& banned = client->buttons.decisions().NoReturnRanks;
            int wanted = client->buttons.decisions().ReturnCount;
            client->hand.lowerRaisedCards();
            for (int i = hand.count() - 1; i >= 0 && wanted > 0; --i) {
                const int rank = rules::rankOf(hand.code(i));
                if (rank == rules::kRankThree ||
                    std::find(banned.begin(), banned.end(), rank) != banned.end())
                    continue;
                ui::Event e;
                e.kind = ui::EventKind::kMouseDown;
                e.button = ui::kLeftButton;
                client->MainForm.fire(&client->hand.cardImage(0, hand.imageIndex(i)), e);
                --wanted;
            }
            click("OperationNotP", 0);
            return;
        }
        if (prompt.AcceptTributePending() && click("OperationNotP", 0)) return;  // 吃贡
        if (click("OperationNotP", 1)) return;                                   // 过, ...
        if (!st.MyTurn || !st.PlayToken || !ctl("Operation", 1).visible) return;
        click("Operation", 1);                    // 提示
        if (st.PlayToken) click("Operation", 0);  // 出牌
    };
    ASSERT_TRUE(
        runUntil([&] { return client->state.GamesPlayed >= 3 && client->state.RoundNumber >= 9; },
                 2700000, step))
        << "games " << client->state.GamesPlayed << ", rounds " << client->state.RoundNumber;
    expectEveryMoveAccepted();
    expectTheTableHeldEverywhere();
    // Every turn was answered from the client: each lead with cards. The countdown
    // passes whenever it follows, so it leads only when the lead falls to it (a seat
    // that never beats a play may go a whole game without); the clicking player plays.
    const int leads = server.count("seat 0 to lead") + server.count("play leader seat 0");
    EXPECT_GE(server.count("seat 0 plays"), leads);
    EXPECT_GT(server.count("seat 0 plays") + server.count("seat 0 passes"), 0);
    if (c.clicking) {
        EXPECT_GT(server.count("seat 0 plays"), 0);
    }
    EXPECT_GT(watch.packets, 100);
    if (!watch.shot) std::cerr << "no third round with a tribute in this run\n";
}
// The countdown's pace is the turn's second and the continue countdown's fifteen, so
// its nine rounds take about a quarter of an hour; the test command runs it beside
// the rest of the suite.
const SoakCase kSoaks[] = {{"ByClicking", true, "11", "1024x768"},
                           {"ByTheCountdown", false, "5", "800x600"}};
INSTANTIATE_TEST_SUITE_P(Soak, LiveSoak, ::testing::ValuesIn(kSoaks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
