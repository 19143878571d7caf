// Play with people, with real processes on loopback: dravik-halls find one named table
// in the server's lobby and seat their clients in the seats they asked for (two
// partners and an opponent); once the three have pressed 开始 bots take the other three
// seats and a round is played. A fourth hall watches through a relay of the test's,
// which sees every byte the server sends to the watcher's client: the plays arrive and
// no packet carries a hidden card. A wrong password is refused at a private table, and
// the lobby's list follows people sitting and leaving.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "fault_relay.h"
#include "hall_driver.h"
#include "process_util.h"
#include "reference_server.h"
#include "wire/commands.h"
#include "wire/lobby.h"
#include "wire/play.h"

namespace {

struct Person {
    QString name;
    QTemporaryDir bus, home;
    std::unique_ptr<HallDriver> hall;
};

class LobbyLive : public ::testing::Test {
  protected:
    ReferenceServer server;
    std::vector<std::unique_ptr<Person>> people;

    void TearDown() override {
        for (auto& p : people)
            if (HasFailure()) p->hall->report(currentTestName() + "-" + p->name);
        for (auto& p : people) p->hall->stop();
    }

    Person& start(const QString& name, const QStringList& args) {
        auto p = std::make_unique<Person>();
        p->name = name;
        p->hall = std::make_unique<HallDriver>(server);
        QProcessEnvironment env = testEnvironment(p->bus.path());
        env.insert("DRAVIK_HOME", p->home.path());
        env.insert("DRAVIK_SCREEN", "1024x768");
        env.insert("DRAVIK_CAMERA", "none");
        env.insert("DRAVIK_RELAY_PORT", "1");  // no video relay: nothing listens there
        p->hall->start(env, QStringList{"--user", name} + args);
        EXPECT_TRUE(p->hall->hall.waitForStarted());
        people.push_back(std::move(p));
        return *people.back();
    }

    // Reads the server and every hall (each hall's pipe must keep flowing) until `done`.
    bool waitFor(const std::function<bool()>& done, int ms,
                 const std::function<void()>& step = {}) {
        QElapsedTimer t, sinceStep;
        t.start();
        sinceStep.start();
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            server.read();
            for (auto& p : people) p->hall->read();
            if (done()) return true;
            if (t.elapsed() > ms) return false;
            if (step && sinceStep.elapsed() >= 300) {
                step();
                sinceStep.restart();
            }
            server.process.waitForReadyRead(30);
        }
    }
    bool logged(const QString& what) const { return server.count(what) > 0; }
    // The hall's latest line about table 1 ("lobby table 1 seats ...").
    static QString lastTableLine(const Person& p) {
        const qsizetype at = p.hall->out.lastIndexOf("lobby table 1 seats ");
        return at < 0 ? QString() : p.hall->out.mid(at, p.hall->out.indexOf('\n', at) - at);
    }
};

std::vector<wire::GamePacket> packetsOf(const std::string& bytes) {
    std::vector<wire::GamePacket> out;
    for (std::size_t at = 0; at + wire::kPacketSize <= bytes.size(); at += wire::kPacketSize) {
        wire::GamePacket p;
        std::copy_n(bytes.data() + at, wire::kPacketSize, p.begin());
        out.push_back(p);
    }
    return out;
}

TEST_F(LobbyLive, ThreeFriendsChooseSeatsPlayWithBotsAndAWatcherSeesNoHiddenCard) {
    const int port = server.start({"--seed", "7", "--simple"}, currentTestName());
    ASSERT_GT(port, 0);
    const QString address = QString("127.0.0.1:%1").arg(port);
    faulttest::FaultRelay relay(static_cast<std::uint16_t>(port));
    ASSERT_TRUE(relay.start());

    // ann opens the table in seat 1; bea takes seat 3 (her partner), cal seat 2 (an
    // opponent). Seats are 1..6 in the hall, 0..5 on the server.
    const struct {
        const char* name;
        int seat;
    } friends[] = {{"ann", 1}, {"bea", 3}, {"cal", 2}};
    for (const auto& f : friends) {
        Person& p = start(f.name, {"--server", address, "--table", "Friday", "--seat",
                                   QString::number(f.seat), "--sit"});
        const QString line = QString("table 1 seat %1 human %2").arg(f.seat - 1).arg(f.name);
        ASSERT_TRUE(waitFor([&] { return logged(line); }, 30000)) << line.toStdString();
        ASSERT_TRUE(waitFor([&] { return p.hall->out.contains("recv 771"); }, 15000))
            << f.name << " was not logged in";
    }
    EXPECT_TRUE(logged("table 1 open bots 0 name Friday"));
    Person& ann = *people[0];
    Person& bea = *people[1];
    ASSERT_TRUE(waitFor(
        [&] { return lastTableLine(ann).startsWith("lobby table 1 seats ann cal bea - - -"); },
        5000))
        << lastTableLine(ann).toStdString();

    // bea leaves by her exit dialog: the list shows her seat free; her 入座 seats her
    // client there again (a reservation, then the hall's 22).
    ASSERT_TRUE(bea.hall->click("MainForm AnNiu 8"));
    ASSERT_TRUE(bea.hall->click("frmExit pbCloseMe"));
    ASSERT_TRUE(waitFor(
        [&] { return lastTableLine(ann).startsWith("lobby table 1 seats ann cal - - - -"); },
        15000))
        << lastTableLine(ann).toStdString();
    bea.hall->write("sit");
    ASSERT_TRUE(waitFor([&] { return server.count("table 1 seat 2 human bea") == 2; }, 20000));
    ASSERT_TRUE(waitFor(
        [&] { return lastTableLine(ann).startsWith("lobby table 1 seats ann cal bea - - -"); },
        5000));

    // The watcher's hall and client reach the server through the relay.
    Person& wes = start("wes", {"--server", QString("127.0.0.1:%1").arg(relay.port()), "--table",
                                "Friday", "--watch", "--sit"});
    ASSERT_TRUE(waitFor([&] { return logged("table 1 watched by wes"); }, 30000));
    ASSERT_TRUE(waitFor([&] { return lastTableLine(ann).contains("watchers 1"); }, 5000));

    // A private table refuses a wrong password: no reservation, no client.
    {
        QTcpSocket s;
        s.connectToHost("127.0.0.1", quint16(port));
        ASSERT_TRUE(s.waitForConnected(5000));
        wire::lobby::Request hello;
        hello.code = wire::lobby::Code::kHello;
        hello.account = "host";
        wire::lobby::Request create;
        create.code = wire::lobby::Code::kCreate;
        create.name = "Secret";
        create.password = "right";
        for (const auto& r : {hello, create})
            s.write(reinterpret_cast<const char*>(r.encode().data()), wire::kPacketSize);
        ASSERT_TRUE(s.waitForBytesWritten(5000));
        ASSERT_TRUE(waitFor([&] { return logged("name Secret"); }, 5000));
        Person& eve = start("eve", {"--server", address, "--table", "Secret", "--password", "wrong",
                                    "--seat", "1", "--sit"});
        ASSERT_TRUE(waitFor([&] { return eve.hall->out.contains("lobby answer 102 3"); }, 15000));
        EXPECT_TRUE(eve.hall->out.contains(QString::fromUtf8("密码错误")));
        EXPECT_FALSE(eve.hall->out.contains(QString::fromUtf8("启动客户端")));
        EXPECT_FALSE(logged("human eve"));
    }

    // bea's table window came back up although her table is not full: her hall
    // restored it when she was logged in.
    ASSERT_TRUE(waitFor(
        [&] { return bea.hall->command("check MainForm AnNiu 2").startsWith("could click"); },
        10000))
        << "bea's table window stayed down";
    // The three press 开始; the bots take seats 4, 5 and 6 and the round is dealt.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(people[std::size_t(i)]->hall->click("MainForm AnNiu 2"));
    ASSERT_TRUE(waitFor([&] { return logged("table 1 round 1 deal"); }, 20000));
    for (int k : {3, 4, 5}) EXPECT_TRUE(logged(QString("table 1 seat %1 bot").arg(k)));
    ASSERT_TRUE(waitFor([&] { return lastTableLine(ann).contains("playing"); }, 5000));

    // Each player at the mouse: 不叫 to a decision, 提示 and 出牌 on his turn.
    const auto play = [&] {
        for (int i = 0; i < 3; ++i)
            people[std::size_t(i)]->hall->write(
                "client click MainForm OperationNotP 1\n"
                "client click MainForm Operation 1\n"
                "client click MainForm Operation 0");
    };
    ASSERT_TRUE(waitFor([&] { return logged("table 1 round 1 over"); }, 240000, play))
        << "the round did not end";
    for (int seat : {0, 1, 2}) {
        EXPECT_TRUE(logged(QString("table 1 seat %1 plays").arg(seat))) << seat;
        EXPECT_FALSE(logged(QString("table 1 seat %1 refused play").arg(seat))) << seat;
    }
    waitFor([] { return false; }, 1500);  // the result reaches the watcher

    // What reached the watcher's client: its link is the one that logged in.
    std::string watched;
    for (const auto& link : relay.links())
        if (link.firstBytes.size() > 3 && std::uint8_t(link.firstBytes[3]) == 18)
            watched = link.towardsClient;
    const auto packets = packetsOf(watched);
    ASSERT_FALSE(packets.empty());
    std::map<int, int> byCommand;
    int playsWithCards = 0;
    for (const auto& p : packets) {
        ++byCommand[p[3]];
        if (wire::commandOf(p) == wire::Command::kPlayedHand &&
            wire::PlayedHand::decode(p).count > 0)
            ++playsWithCards;
    }
    for (auto hidden : {wire::Command::kDeal, wire::Command::kWork, wire::Command::kExchange,
                        wire::Command::kTribute})
        EXPECT_EQ(byCommand[int(hidden)], 0) << "command " << int(hidden) << " reached the watcher";
    EXPECT_EQ(byCommand[int(wire::Command::kSeat)], 6);
    EXPECT_EQ(byCommand[int(wire::Command::kResult)], 3);
    EXPECT_GT(playsWithCards, 10) << "the watcher saw too few plays";
    // The players' clients were dealt their hands (the server did send hidden cards, to them).
    EXPECT_GE(server.count("seat 0 hand"), 1);
    EXPECT_TRUE(wes.hall->out.contains(QString::fromUtf8("启动客户端")));
}

}  // namespace
