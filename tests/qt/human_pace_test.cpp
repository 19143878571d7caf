// An evening at a person's pace, between real processes: the reference server at its
// own pace (15-second turns, bots that think), the hall stand-in and the client it
// starts (on the X display when there is one), the client's link through a relay the
// test can cut. The player is driven through the automation as a person plays: he
// answers prompts after several seconds, lets some countdowns run out, plays other
// turns after a while, sits quiet while the others play, leaves the score board and
// the history open into the next deal, survives a cut link, leaves by 退出 and is
// seated again by the hall's 入座 (22), and plays another round there.
//
// The server's event log must show no seat dropped for silence and no answer of his
// lost: a seat of his is answered for ("timed out") only while its link was down.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>

#include "fault_relay.h"
#include "hall_driver.h"
#include "process_util.h"
#include "reference_server.h"

namespace {

constexpr int kTurnSeconds = 15;
constexpr qint64 kQuietGoalMs = 40'000;

// How long a person takes: for the n-th prompt and the n-th turn of the evening, the
// seconds before he answers, 0 for one he lets run out (never two in a row, so the
// table does not count him as away).
int promptDelayMs(int n) {
    static constexpr int kDelays[] = {6000, 3000, 0, 9000, 4000};
    return kDelays[n % 5];
}
int turnDelayMs(int n) {
    static constexpr int kDelays[] = {2000, 5000, 3000, 0, 8000, 2500, 4000};
    return kDelays[n % 7];
}

class HumanPace : public ::testing::Test {
  protected:
    QTemporaryDir bus, home;
    ReferenceServer server;
    HallDriver driver{server};
    std::unique_ptr<faulttest::FaultRelay> relay;

    // The player at the table: what is up and when he means to answer it.
    enum class Up { kNothing, kPrompt, kTurn };
    Up up = Up::kNothing;
    int prompts = 0, turns = 0;  // met so far
    int answered = 0, letRunOut = 0;
    int revolted = 0;  // revolutions offered to him so far
    bool revolting = false;
    qint64 answerAtMs = -1;  // -1: he lets this one run out
    QElapsedTimer clock, sinceProbe;
    // The longest the client wrote nothing to the server while a game was on.
    std::uint64_t lastBytesToServer = 0;
    qint64 lastWriteMs = 0, quietestMs = 0;
    bool measuring = false;

    void TearDown() override {
        if (HasFailure()) driver.report(currentTestName());
        driver.stop();
    }

    // One look at the table and, when the time has come, one answer; run every
    // 150 ms while the test waits for the table.
    void playAsAPerson() {
        measureQuiet();
        const qint64 now = clock.elapsed();
        if (up != Up::kNothing && answerAtMs >= 0 && now >= answerAtMs) {
            if (up == Up::kPrompt) {
                const QString button = revolting ? "OperationNotP 0" : "OperationNotP 1";
                answered += driver.command("click MainForm " + button).startsWith("clicked");
            } else {
                // 提示 raises the cheapest answer (a pass where nothing beats the
                // table), then 出牌; with 让牌 in 提示's place the first click answers.
                bool clicked = driver.command("click MainForm Operation 1").startsWith("clicked");
                driver.pause(700);
                clicked |= driver.command("click MainForm Operation 0").startsWith("clicked");
                answered += clicked;
            }
            answerAtMs = -1;
            up = Up::kNothing;  // whatever shows next is new
            return;
        }
        if (sinceProbe.elapsed() < 500) return;
        sinceProbe.restart();
        const bool prompt = isUp("MainForm OperationNotP 1");
        const bool turn = !prompt && isUp("MainForm Operation 0");
        const Up seen = prompt ? Up::kPrompt : turn ? Up::kTurn : Up::kNothing;
        if (seen == up) return;
        up = seen;
        if (up == Up::kNothing) return;
        // He declines what he is offered, except the revolution: he revolts, and sits
        // out the play, quiet while the five others play it.
        const int revolutions = server.count("revolution offered seats 0");
        revolting = up == Up::kPrompt && revolutions > revolted;
        if (revolting) revolted = revolutions;
        const int delay = revolting           ? 5000
                          : up == Up::kPrompt ? promptDelayMs(prompts++)
                                              : turnDelayMs(turns++);
        answerAtMs = delay > 0 ? now + delay : -1;
        if (delay == 0) ++letRunOut;
    }

    bool isUp(const QString& control) {
        const QString answer = driver.command("check " + control);
        EXPECT_FALSE(answer.contains("covered by the window"))
            << answer.toStdString() << ": a prompt or the turn under a window";
        return answer.startsWith("could click");
    }

    void measureQuiet() {
        const qint64 now = clock.elapsed();
        const std::uint64_t sent = relay->bytesToServer();
        if (sent != lastBytesToServer || !measuring) {
            lastBytesToServer = sent;
            lastWriteMs = now;
            return;
        }
        quietestMs = std::max(quietestMs, now - lastWriteMs);
    }

    // Waits for the server's event line, the player playing meanwhile.
    bool playUntil(const QString& line, int ms) {
        return driver.waitFor([&] { return server.count(line) > 0; }, ms,
                              [this] { playAsAPerson(); });
    }
};

TEST_F(HumanPace, AnEveningAtFifteenSecondTurns) {
    // The seed deals him a hand without a joker in the first round: he is offered
    // the revolution, alone.
    const int port = server.start({"--seed", "7", "--turn-seconds", QString::number(kTurnSeconds)},
                                  currentTestName(), false);
    ASSERT_GT(port, 0);
    relay = std::make_unique<faulttest::FaultRelay>(static_cast<std::uint16_t>(port));
    ASSERT_TRUE(relay->start());
    QProcessEnvironment env = testEnvironment(bus.path());
    // The real client on the X display when there is one.
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DRAVIK_HOME", home.path());
    env.insert("DRAVIK_SCREEN", "1024x768");
    env.insert("DRAVIK_CAMERA", "none");
    driver.start(env, {"--server", QString("127.0.0.1:%1").arg(relay->port()), "--user", "me"});
    ASSERT_TRUE(driver.hall.waitForStarted());
    clock.start();
    sinceProbe.start();

    // 入座, and 开始 a few seconds later.
    driver.write("sit");
    ASSERT_TRUE(driver.waitFor([&] { return server.count("table 1 seat 0 human me") > 0; }, 20000))
        << "not seated";
    driver.pause(3000);
    ASSERT_TRUE(driver.click("MainForm AnNiu 2"));
    ASSERT_TRUE(driver.waitFor([&] { return server.count("table 1 round 1 deal") > 0; }, 20000));
    measuring = true;

    // Round 1, to its end; then the score board and the history, left open.
    ASSERT_TRUE(playUntil("table 1 round 1 over", 15 * 60'000)) << "round 1 did not end";
    EXPECT_EQ(server.count("table 1 seat 0 revolts"), 1);
    driver.pause(3000);
    ASSERT_TRUE(driver.click("MainForm AnNiu 5"));  // 战绩
    ASSERT_TRUE(driver.click("MainForm AnNiu 6"));  // 历史
    // The continue countdown runs out by itself; the next deal's prompts must be
    // answerable (the probe fails the test on a prompt under a window).
    ASSERT_TRUE(playUntil("table 1 round 2 deal", 60'000)) << "no second round";

    // Round 2: after a few of his turns the link is cut; the client resumes the seat.
    const int turnsBefore = turns;
    ASSERT_TRUE(driver.waitFor([&] { return turns >= turnsBefore + 4; }, 10 * 60'000,
                               [this] { playAsAPerson(); }));
    relay->cut();
    ASSERT_TRUE(playUntil("table 1 seat 0 resumed", 90'000)) << "the seat was not resumed";
    ASSERT_TRUE(playUntil("table 1 round 2 over", 15 * 60'000)) << "round 2 did not end";
    measuring = false;

    // 退出 and its dialog's OK: back in the hall. Then 入座 again: the hall's 22 to the
    // same client, a fresh login, a new table, and another round there.
    driver.pause(4000);
    ASSERT_TRUE(driver.click("MainForm AnNiu 8"));
    ASSERT_TRUE(driver.click("frmExit pbCloseMe"));
    ASSERT_TRUE(driver.waitFor([&] { return server.count("table 1 seat 0 leaves") > 0; }, 10000));
    driver.pause(5000);
    driver.write("sit");
    ASSERT_TRUE(driver.waitFor([&] { return server.count("table 2 seat 0 human me") > 0; }, 30000))
        << "not seated again after 22";
    driver.pause(2000);
    ASSERT_TRUE(driver.click("MainForm AnNiu 2"));
    measuring = true;
    ASSERT_TRUE(playUntil("table 2 round 1 over", 15 * 60'000)) << "the new table's round";

    // Nobody dropped for silence, and every answer of his arrived: the server answered
    // for his seat only while its link was down.
    EXPECT_EQ(server.count(" silent"), 0);
    EXPECT_EQ(server.count("seat 0 held"), 1);
    EXPECT_EQ(server.count("refused"), 0);
    bool held = false;
    for (const QString& l : server.log) {
        if (l.contains("seat 0 held")) held = true;
        if (l.contains("seat 0 resumed")) held = false;
        if (l.contains("seat 0 timed out")) {
            EXPECT_TRUE(held) << l.toStdString();
        }
    }
    EXPECT_EQ(server.count("login me from"), 2) << "at the start and after the hall's 22";
    EXPECT_GT(answered, 10);
    EXPECT_GT(letRunOut, 2);
    EXPECT_GT(quietestMs, kQuietGoalMs) << "the player was never quiet for long";
    std::printf(
        "human pace: %d prompts, %d turns, %d answered, %d left to run out, "
        "quietest %lld ms\n",
        prompts, turns, answered, letRunOut, static_cast<long long>(quietestMs));
}

}  // namespace
