// Faults at the table: the real client and the real reference server with five bots,
// with a relay of the test's own between them (fault_relay.h) that cuts, stalls and
// half-opens the link, and a hall window of the test's own on the hall bus.
//
// Where the fault ends the client's process the client runs as its own process (the
// built `dravik`, which the test seats by writing its continue request through the
// relay); where it does not, the client runs in this process on the Qt platform, so
// that the test reads its hand and windows, and an end of the process there is a
// failure. Every wait has a deadline; a failing case prints the server's event lines.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/client.h"
#include "fault_relay.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/qt/qt_platform.h"
#include "platform/unix_hall_bus.h"
#include "process_util.h"
#include "reference_server.h"
#include "resources/embedded_resources.h"
#include "rules/notation.h"

namespace {

using faulttest::Clock;
using faulttest::FaultRelay;
using faulttest::waitFor;

constexpr std::uint32_t kSysCommand = 0x0112, kRestore = 0xF120;

double secondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The continue request (16 with byte 15 = 1) of seat 0: what 开始 sends.
std::string continueRequest() {
    std::string p(272, '\0');
    p[3] = 16;
    p[6] = 1;
    p[15] = 1;
    return p;
}

class Faults : public ::testing::Test {
  protected:
    QTemporaryDir bus, home;
    ReferenceServer server;
    std::unique_ptr<FaultRelay> relay;
    std::unique_ptr<platform::UnixHallBus> hall;
    std::vector<std::uint32_t> hallRestores;  // the times the hall was restored, counted
    std::size_t restoresAtMidRound = 0;       // start-up restores it too

    void SetUp() override {
        ASSERT_TRUE(bus.isValid() && home.isValid());
        hall = std::make_unique<platform::UnixHallBus>(bus.path().toStdString());
        ASSERT_TRUE(hall->open(app::kDefaultHallCaption));
        hall->onMessage = [this](std::uint32_t m, std::uint32_t w, std::uint32_t) {
            if (m == kSysCommand && w == kRestore) hallRestores.push_back(m);
        };
    }
    void TearDown() override {
        server.read();
        if (HasFailure()) std::cerr << "server event lines:\n" << server.events() << "\n";
    }

    // The server (turns of `turnSeconds`) and the relay in front of it.
    void startTable(int turnSeconds) {
        const int port = server.start(
            {"--seed", "7", "--turn-seconds", QString::number(turnSeconds), "--relay-port", "0"},
            "faults-" + currentTestName());
        ASSERT_GT(port, 0);
        serverPort = static_cast<std::uint16_t>(port);
        relay = std::make_unique<FaultRelay>(serverPort);
        ASSERT_TRUE(relay->start());
    }
    std::string launchLine() const {
        return "me$key$127.0.0.1$" + std::to_string(relay->port()) + "$本地牌桌$";
    }

    // Runs the event loop (and reads the server and the hall) until done or the
    // time is up.
    bool until(const std::function<bool()>& done, int ms) {
        return waitFor(
            [&] {
                server.read();
                if (hallReads) hall->readPending();
                return done();
            },
            ms);
    }
    bool hallReads = true;  // false: a hall that has stopped reading its messages

    // One message (0, a look-up) to the hall window from a socket of its own; false
    // when the hall's queue takes no more.
    bool hallTakesAMessage() {
        const std::string path = hall->endpointPath(app::kDefaultHallCaption);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const unsigned char msg[12] = {};
        const bool taken = ::sendto(fd, msg, sizeof msg, MSG_DONTWAIT,
                                    reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 12;
        ::close(fd);
        return taken;
    }
    int ownMoves() const { return server.count("seat 0 plays") + server.count("seat 0 passes"); }
    bool roundOver() const { return server.count("round 1 over") > 0; }

    std::uint16_t serverPort = 0;
};

// ---- the client as its own process -------------------------------------------

class FaultsProcess : public Faults {
  protected:
    QProcess client;
    QByteArray err;
    QString out;

    void TearDown() override {
        if (client.state() != QProcess::NotRunning) {
            client.kill();
            client.waitForFinished(3000);
        }
        err += client.readAllStandardError();
        if (HasFailure()) std::cerr << "client said:\n" << err.toStdString() << "\n";
        Faults::TearDown();
    }

    bool ended() {
        err += client.readAllStandardError();
        out += client.readAllStandardOutput();
        return client.state() == QProcess::NotRunning;
    }

    // The client's answer to a command of its automation (standard input).
    QString automate(const QString& command) {
        const qsizetype from = out.size();
        client.write((command + "\n").toUtf8());
        QString answer;
        until(
            [&] {
                if (ended()) return true;
                const qsizetype at = out.indexOf("automation: ", from);
                const qsizetype end = at < 0 ? -1 : out.indexOf('\n', at);
                if (end < 0) return false;
                answer = out.mid(at + 12, end - at - 12);
                return true;
            },
            5000);
        return answer;
    }

    // The client sits down through the relay.
    void startClient() {
        QProcessEnvironment env = testEnvironment(bus.path());
        env.insert("DRAVIK_HOME", home.path());
        env.insert("DRAVIK_SCREEN", "1280x1024");
        env.insert("DRAVIK_CAMERA", "none");
        client.setProcessEnvironment(env);
        client.start(treeBinary("dravik"), {QString::fromStdString(launchLine())});
        ASSERT_TRUE(client.waitForStarted());
        ASSERT_TRUE(until([&] { return server.count("seat 0 human me") > 0 || ended(); }, 20000))
            << "not seated";
        ASSERT_FALSE(ended());
    }

    // The client sits down, is made ready and plays until its first move of the round
    // is in.
    void playUntilMidRound() {
        ASSERT_NO_FATAL_FAILURE(startClient());
        // The player's 开始, written through the relay: there is no mouse here.
        relay->inject(continueRequest());
        ASSERT_TRUE(until([&] { return ownMoves() > 0 || ended(); }, 60000)) << "no own move";
        ASSERT_FALSE(ended()) << err.toStdString();
        ASSERT_FALSE(roundOver());
        restoresAtMidRound = hallRestores.size();
    }

    int boxes() const { return static_cast<int>(err.count("messagebox:")); }
};

// The server process dies in the middle of a round and a new one takes its port at
// once. The client's reconnect reaches the new server, which holds no seat for its
// token and refuses it: the player sees the one refusal, is back at the hall, and
// the client ends; no seat is taken at a new table with the old cards.
TEST_F(FaultsProcess, AServerRestartedMidRoundRefusesTheReconnectAndTheClientEnds) {
    ASSERT_NO_FATAL_FAILURE(startTable(1));
    ASSERT_NO_FATAL_FAILURE(playUntilMidRound());
    const std::size_t linksBefore = relay->linkCount();

    server.process.kill();
    server.process.waitForFinished(5000);
    ReferenceServer restarted;
    ASSERT_EQ(restarted.start({"--port", QString::number(serverPort), "--relay-port", "0"},
                              "faults-" + currentTestName() + "-restarted"),
              serverPort);

    EXPECT_TRUE(until(
        [&] {
            restarted.read();
            return ended();
        },
        30000))
        << "the client did not end";
    restarted.read();
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
    EXPECT_TRUE(err.contains("messagebox: : 重连服务器失败，退出后请重新入座！"))
        << err.toStdString();
    EXPECT_EQ(boxes(), 1) << "one message, no duplicate seat: " << err.toStdString();
    EXPECT_GT(hallRestores.size(), restoresAtMidRound) << "the hall was not restored";
    EXPECT_EQ(restarted.count("reconnect refused me"), 1) << restarted.events();
    EXPECT_EQ(restarted.count("human me"), 0) << "seated at a new table: " << restarted.events();
    const auto links = relay->links();
    ASSERT_GT(links.size(), linksBefore);
    EXPECT_EQ(links.back().firstBytes.size(), 272u);
    EXPECT_EQ(static_cast<int>(links.back().firstBytes[4]), 28) << "not marked as a reconnect";
}

// The server is gone for good: an attempt every 3 s, 21 of them, then the failure
// box, the hall restored and the end. This case takes about 66 s.
TEST_F(FaultsProcess, AServerGoneForGoodGetsTwentyOneAttemptsThreeSecondsApart) {
    ASSERT_NO_FATAL_FAILURE(startTable(1));
    ASSERT_NO_FATAL_FAILURE(playUntilMidRound());
    const std::size_t linksBefore = relay->linkCount();
    const Clock::time_point lost = Clock::now();
    server.process.kill();
    server.process.waitForFinished(5000);

    ASSERT_TRUE(until([&] { return ended(); }, 85000)) << "still running after 85 s";
    const double endedAfter = secondsBetween(lost, Clock::now());
    EXPECT_GT(endedAfter, 60.0);
    EXPECT_LT(endedAfter, 75.0);
    EXPECT_EQ(client.exitCode(), 0);
    EXPECT_TRUE(err.contains("messagebox: : 重连失败，请检查您的网络！")) << err.toStdString();
    EXPECT_EQ(boxes(), 1) << err.toStdString();
    EXPECT_GT(hallRestores.size(), restoresAtMidRound);

    const auto links = relay->links();
    ASSERT_EQ(links.size() - linksBefore, 21u) << "attempts";
    EXPECT_NEAR(secondsBetween(lost, links[linksBefore].accepted), 3.0, 1.0);
    for (std::size_t i = linksBefore + 1; i < links.size(); ++i)
        EXPECT_NEAR(secondsBetween(links[i - 1].accepted, links[i].accepted), 3.0, 0.6)
            << "attempt " << i - linksBefore + 1;
}

// The hall window goes away during the game, then the link drops: with nobody to go
// back to the client ends at once, without a reconnect and without a message.
TEST_F(FaultsProcess, WithTheHallGoneALostLinkEndsTheClient) {
    ASSERT_NO_FATAL_FAILURE(startTable(1));
    ASSERT_NO_FATAL_FAILURE(playUntilMidRound());
    const std::size_t linksBefore = relay->linkCount();
    hall->close();
    relay->cut();
    const Clock::time_point lost = Clock::now();
    ASSERT_TRUE(waitFor([&] { return ended(); }, 10000)) << "still running";
    EXPECT_LT(secondsBetween(lost, Clock::now()), 3.0);
    EXPECT_EQ(client.exitCode(), 0);
    EXPECT_EQ(boxes(), 0) << err.toStdString();
    EXPECT_EQ(relay->linkCount(), linksBefore) << "a reconnect was tried";
}

// The hall stops reading its messages and its queue fills up: it is still there. The
// link lost outside a game and the exit dialog's OK each take the player back to it
// instead of ending the client, which the hall's 22 then seats again.
TEST_F(FaultsProcess, AHallThatStopsReadingIsStillThereForTheLostLinkAndTheLeave) {
    ASSERT_NO_FATAL_FAILURE(startTable(1));
    ASSERT_NO_FATAL_FAILURE(startClient());
    hallReads = false;
    int filled = 0;
    while (filled < 100000 && hallTakesAMessage()) ++filled;
    ASSERT_FALSE(hallTakesAMessage()) << "the hall's queue never filled";

    relay->cut();  // seated, no game: the link watch goes back to the hall
    ASSERT_TRUE(until([&] { return server.count("seat 0 gone") > 0; }, 10000));
    EXPECT_FALSE(until([&] { return ended(); }, 3000)) << err.toStdString();
    EXPECT_EQ(automate("click MainForm AnNiu 2"),
              "cannot click MainForm AnNiu 2: the window is not shown")
        << "the table window went down to the hall";

    platform::UnixHallBus sender(bus.path().toStdString());
    ASSERT_TRUE(sender.send(app::kDefaultTableCaption, 22, 0, 0));  // sit again
    ASSERT_TRUE(until([&] { return server.count("seat 0 human me") > 1 || ended(); }, 20000));
    ASSERT_TRUE(until(
        [&] { return automate("click MainForm AnNiu 8") == "clicked MainForm AnNiu 8"; }, 10000))
        << out.toStdString();
    ASSERT_EQ(automate("click frmExit pbCloseMe"), "clicked frmExit pbCloseMe");
    ASSERT_TRUE(until([&] { return server.count("seat 0 leaves") > 0; }, 10000));
    EXPECT_FALSE(until([&] { return ended(); }, 3000)) << err.toStdString();
    EXPECT_EQ(automate("click MainForm AnNiu 2"),
              "cannot click MainForm AnNiu 2: the window is not shown");
    EXPECT_FALSE(hallTakesAMessage()) << "the hall's queue stayed full throughout";
}

// ---- the client in this process ----------------------------------------------

class FaultsInProcess : public Faults {
  protected:
    std::unique_ptr<platform::QtPlatform> qt;
    std::unique_ptr<app::Client> client;
    int endedWith = -1;
    // The client's hand after every dispatched packet that changes a hand.
    std::vector<std::string> handStates;

    void TearDown() override {
        client.reset();
        qt.reset();
        platform::QtEventLoop::onProcessEnd = nullptr;
        Faults::TearDown();
    }

    void sitDown() {
        qputenv("DRAVIK_HALL_BUS", bus.path().toUtf8());
        qputenv("DRAVIK_HOME", home.path().toUtf8());
        qputenv("DRAVIK_SCREEN", "1280x1024");
        qputenv("DRAVIK_NO_SOUND", "1");
        qputenv("DRAVIK_AUTOMATION", "1");
        qputenv("DRAVIK_CAMERA", "none");
        platform::QtEventLoop::onProcessEnd = [this](int status) {
            endedWith = status;
            ADD_FAILURE() << "the client ended the process with status " << status;
        };
        qt = std::make_unique<platform::QtPlatform>();
        client = std::make_unique<app::Client>(qt->platform(), resources::embeddedStore());
        client->dispatcher.onDispatched = [this](const wire::GamePacket& p) {
            if (p[3] != 1 && p[3] != 4 && p[3] != 6 && p[3] != 8) return;
            const std::string now =
                sortedCards(rules::formatCards(client->state.PlayerRecord[0].cards.codes()));
            if (handStates.empty() || handStates.back() != now) handStates.push_back(now);
        };
        const std::string line = launchLine();
        platform::QtEventLoop::guard([&] { client->start(line); });
    }
    bool live(const std::function<bool()>& done, int ms) {
        return until([&] { return endedWith >= 0 || done(); }, ms) && endedWith < 0;
    }
    ui::Control& ctl(const char* name, int index = -1) { return client->MainForm.at(name, index); }
    bool click(ui::Form& form, const char* name, int index = -1) {
        ui::Control& c = form.at(name, index);
        bool fired = false;
        platform::QtEventLoop::guard(
            [&] { fired = c.visible && form.fire(&c, ui::EventKind::kClick); });
        return fired;
    }

    void playUntilMidRound() {
        sitDown();
        ASSERT_TRUE(live(
            [&] { return client->state.LoginAccepted && client->state.SeatedCount >= 6; }, 20000))
            << "not seated";
        ASSERT_TRUE(click(client->MainForm, "AnNiu", 2));  // 开始
        ASSERT_TRUE(live([&] { return ownMoves() > 0; }, 60000)) << "no own move";
        ASSERT_TRUE(client->state.InGame);
        ASSERT_FALSE(roundOver());
        restoresAtMidRound = hallRestores.size();
    }

    // Three more moves of the client's own (or the round's end), and the client's
    // hand settles on the server's.
    void playOn(int movesBefore) {
        ASSERT_TRUE(live([&] { return ownMoves() >= movesBefore + 3 || roundOver(); }, 60000))
            << "the client did not play on";
        EXPECT_TRUE(live(
            [&] {
                const auto theirs = server.seatZeroHands();
                return roundOver() || (!handStates.empty() && !theirs.empty() &&
                                       handStates.back() == theirs.back());
            },
            5000))
            << "the client's hand is not the server's";
    }

    // Every hand the client held was one the server held for it, in the same order,
    // and the last ones agree: no card lost, none doubled. (While the link was down
    // the client may have missed states.)
    void expectTheHandFollowedTheServer() {
        const std::vector<std::string> theirs = server.seatZeroHands();
        ASSERT_FALSE(handStates.empty());
        std::size_t at = 0;
        for (const std::string& mine : handStates) {
            while (at < theirs.size() && theirs[at] != mine) ++at;
            ASSERT_LT(at, theirs.size()) << "the client held a hand the server never did: " << mine;
        }
        EXPECT_EQ(handStates.back(), theirs.back());
    }
    const std::vector<std::string>& sysmsg(int list) { return ctl("Sysmsg", list).items; }
    bool inList(int list, const std::string& text) {
        const auto& items = sysmsg(list);
        return std::find(items.begin(), items.end(), text) != items.end();
    }
};

// The link drops in the middle of a round: the reconnect login (byte 4 = 28 and the
// last token) reaches the server about 3 s later, the server gives the same seat
// back, and the round plays to its end with the client's hand the server's.
TEST_F(FaultsInProcess, ALinkCutMidRoundIsResumedAtTheSameSeat) {
    ASSERT_NO_FATAL_FAILURE(startTable(1));
    ASSERT_NO_FATAL_FAILURE(playUntilMidRound());
    const std::size_t linksBefore = relay->linkCount();
    const Clock::time_point lost = Clock::now();
    relay->cut();

    ASSERT_TRUE(live([&] { return server.count("seat 0 held") > 0; }, 5000));
    ASSERT_TRUE(live([&] { return server.count("seat 0 resumed") > 0; }, 15000)) << "no resume";
    const auto links = relay->links();
    ASSERT_EQ(links.size(), linksBefore + 1) << "one attempt was enough";
    const FaultRelay::LinkRecord& again = links.back();
    ASSERT_EQ(again.firstBytes.size(), 272u);
    EXPECT_EQ(static_cast<int>(again.firstBytes[3]), 18);
    EXPECT_EQ(static_cast<int>(again.firstBytes[4]), 28) << "the reconnect mark";
    EXPECT_EQ(static_cast<std::uint8_t>(again.firstBytes[261]), client->connection.send.token.b0);
    EXPECT_EQ(static_cast<std::uint8_t>(again.firstBytes[262]), client->connection.send.token.b1);
    const double after = secondsBetween(lost, again.firstPacketAt);
    EXPECT_GT(after, 2.5);
    EXPECT_LT(after, 4.0) << "the first attempt comes 3 s after the loss";

    const int movesBefore = ownMoves();
    const int timeoutsBefore = server.count("seat 0 timed out");
    ASSERT_NO_FATAL_FAILURE(playOn(movesBefore));
    EXPECT_TRUE(client->state.LoginAccepted);
    EXPECT_TRUE(client->state.ResumedGame);
    EXPECT_EQ(server.count("login me"), 1) << "a fresh login instead of the resume";
    EXPECT_EQ(server.count("seat 0 resumed"), 1);
    EXPECT_EQ(server.count("refused"), 0);
    EXPECT_EQ(server.count("seat 0 timed out"), timeoutsBefore) << "the client stopped answering";
    EXPECT_EQ(hallRestores.size(), restoresAtMidRound);
    expectTheHandFollowedTheServer();
}

// A stall shorter than the server's grace after a countdown (2 s with --fast):
// nothing is carried for 1.5 s, then everything that waited. Nobody reconnects,
// the server answers for nobody and the round plays on.
TEST_F(FaultsInProcess, AShortStallIsRiddenOut) {
    ASSERT_NO_FATAL_FAILURE(startTable(1));
    ASSERT_NO_FATAL_FAILURE(playUntilMidRound());
    const int timeoutsBefore = server.count("seat 0 timed out");
    relay->stall();
    const std::uint64_t carried = relay->bytesToClient() + relay->bytesToServer();
    live([] { return false; }, 1500);
    ASSERT_LT(endedWith, 0);
    EXPECT_EQ(relay->bytesToClient() + relay->bytesToServer(), carried);
    EXPECT_TRUE(client->connection.connected());
    relay->resume();
    ASSERT_NO_FATAL_FAILURE(playOn(ownMoves()));
    EXPECT_EQ(server.count("seat 0 timed out"), timeoutsBefore);
    EXPECT_EQ(relay->linkCount(), 1u) << "a reconnect during a stall";
    EXPECT_EQ(server.count("held"), 0);
    EXPECT_EQ(server.count("seat 0 refused play"), 0);
    EXPECT_EQ(client->connection.reconnect.ReconnectAttempts, 0);
    expectTheHandFollowedTheServer();
}

// Links that stay open on the client's side but carry nothing back: a stall, and a
// half-open connection whose server side is gone. The client's writes raise no
// error, it hears nothing, and only the silence watch notices: at its limit the
// table is given up with the message, back to the hall, no reconnect. The limit's
// 500 s are skipped by bringing its deadline near once it is seen to stand.
struct SilentLinkCase {
    const char* name;
    void (FaultRelay::*fault)();
    bool serverHoldsTheSeat;  // the server saw the link close
};
class SilentLinks : public FaultsInProcess, public ::testing::WithParamInterface<SilentLinkCase> {};

TEST_P(SilentLinks, OnlyTheSilenceWatchNoticesAndTheHallReturns) {
    const SilentLinkCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startTable(1));
    ASSERT_NO_FATAL_FAILURE(playUntilMidRound());
    ((*relay).*c.fault)();
    const std::uint64_t swallowed = relay->bytesSwallowed();
    // The deal stopped the keep-alive and the client writes only when it is its
    // turn, so one packet is queued here to show where its writes now go.
    client->connection.keepAliveTick();
    // Longer than a keep-alive period: the client still thinks it is connected.
    live([] { return false; }, 6000);
    ASSERT_LT(endedWith, 0);
    EXPECT_TRUE(client->connection.connected());
    EXPECT_TRUE(client->state.InGame);
    // The silence watch runs, and nothing has moved its deadline for the last 5 s
    // (packets already in the ring when the link went quiet move it at first).
    const std::int64_t now = client->pf.loop.nowMs();
    EXPECT_GT(client->connection.silenceDeadline(), now) << "no silence watch running";
    EXPECT_LE(client->connection.silenceDeadline(), now + 500'000 - 5000)
        << "the silence deadline moved during the stall";
    EXPECT_EQ(relay->linkCount(), 1u);
    if (c.serverHoldsTheSeat) {
        EXPECT_EQ(server.count("seat 0 held"), 1);
        EXPECT_GE(relay->bytesSwallowed(), swallowed + 272) << "a write reached nowhere";
    }

    client->connection.setSilenceDeadline(client->pf.loop.nowMs() + 1000);
    ASSERT_TRUE(live([&] { return !client->state.InGame; }, 5000)) << "the watch never fired";
    EXPECT_TRUE(inList(0, "已经与服务器断开连接，请重新入座！"));
    EXPECT_FALSE(client->connection.connected());
    EXPECT_EQ(hallRestores.size(), restoresAtMidRound + 1);
    EXPECT_EQ(relay->linkCount(), 1u) << "the silence path reconnects nothing";
    EXPECT_EQ(client->connection.reconnect.ReconnectAttempts, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, SilentLinks,
                         ::testing::Values(SilentLinkCase{"Stalled", &FaultRelay::stall, false},
                                           SilentLinkCase{"HalfOpen", &FaultRelay::halfOpen, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The operator closes the table (`close` on the server's standard input) during a
// round: the departure notice shows the operator's text, the leave packet goes out,
// and its OK takes the player back to the hall.
TEST_F(FaultsInProcess, ATableClosedByTheOperatorShowsTheServersText) {
    ASSERT_NO_FATAL_FAILURE(startTable(1));
    ASSERT_NO_FATAL_FAILURE(playUntilMidRound());
    const std::string text = "今晚的牌局到此结束，谢谢光临";
    server.process.write(QByteArray("close all ") + text.c_str() + "\n");
    ui::Form& notice = client->pf.windows.form("frmOtherExit");
    ASSERT_TRUE(live([&] { return notice.visible; }, 10000)) << "no departure notice";
    EXPECT_EQ(notice.at("Label1").caption, text);
    EXPECT_FALSE(client->state.InGame);
    EXPECT_TRUE(client->state.TableBroken);
    EXPECT_EQ(server.count("closed: " + QString::fromStdString(text)), 1);
    EXPECT_EQ(hallRestores.size(), restoresAtMidRound) << "the notice waits for the player";

    ASSERT_TRUE(click(notice, "imgOK"));
    ASSERT_TRUE(live([&] { return hallRestores.size() > restoresAtMidRound; }, 5000))
        << "no return to the hall";
    EXPECT_FALSE(notice.visible);
    EXPECT_FALSE(client->connection.connected());
    EXPECT_EQ(client->state.SeatedCount, 0);
    EXPECT_EQ(relay->linkCount(), 1u);
}

}  // namespace
