// The pump sleeps while no slot has work and wakes for whatever gives it some, with
// every timing of the table as it was; the link and silence watches need no ticks.
#include <gtest/gtest.h>

#include "client_fixture.h"
#include "table_packets.h"
#include "wire/keep_alive.h"

namespace {

constexpr std::uint8_t kOwnBit = 4;

struct QuietPump : ClientFixture {
    int ticks = 0;
    std::vector<std::int64_t> dispatchTimes;

    // Seated at a table whose login was accepted, the keep-alive running; the pump
    // ticks counted from here on.
    void seated() {
        startConnected();
        ASSERT_TRUE(dispatch(testpk::loginResult(1)));
        testpk::Seat me;
        me.ownSeatByte = me.seatByte = kOwnBit;
        me.account = "me";
        ASSERT_TRUE(dispatch(me.build()));
        auto tick = client->connection.TimerBong.onTick;
        client->connection.TimerBong.onTick = [this, tick] {
            ++ticks;
            tick();
        };
        client->dispatcher.onDispatch = [this](const wire::GamePacket&) {
            dispatchTimes.push_back(fp.loop.nowMs());
        };
        fp.socket.takeSent();
        hallGot.clear();
    }
    bool asleep() const { return !client->connection.TimerBong.enabled(); }
};

TEST_F(QuietPump, AnIdleSeatedTableWakesThePumpOnlyForTheKeepAlive) {
    seated();
    EXPECT_TRUE(asleep());
    const std::int64_t from = fp.loop.nowMs();
    std::vector<std::int64_t> written;
    for (int ms = 0; ms < 60'050; ms += 10) {
        ASSERT_TRUE(advance(10));
        if (fp.socket.sent.size() >= wire::kPacketSize) {
            written.push_back(fp.loop.nowMs() - from);
            fp.socket.takeSent();
        }
    }
    // The keep-alive still leaves every 5 s on the tick after it is queued, and that
    // tick is the only one.
    ASSERT_EQ(written.size(), 12u);
    for (std::size_t k = 0; k < written.size(); ++k)
        EXPECT_EQ(written[k], 5000 * static_cast<std::int64_t>(k + 1) + 50) << k;
    EXPECT_EQ(ticks, 12);
    EXPECT_TRUE(asleep());
}

// From a sleeping pump, each kind of work is done on the tick it always was: a whole
// packet on the second tick after its last piece, a queued packet on the next tick,
// the blink every eighth, the countdowns' first step on the first.
struct WakeCase {
    const char* what;
    void (*give)(QuietPump&);
    bool (*done)(QuietPump&);
    int afterMs;  // -1: never, and no tick at all
};
const WakeCase kWakeCases[] = {
    {"a packet arriving in two pieces",
     [](QuietPump& f) {
         const wire::GamePacket p = wire::makePacket(20);
         f.deliver(p, 0, 100);
         f.fp.loop.drain();
         f.deliver(p, 100);
     },
     [](QuietPump& f) { return !f.dispatchTimes.empty(); }, 100},
    {"271 bytes", [](QuietPump& f) { f.deliver(wire::makePacket(20), 0, 271); },
     [](QuietPump& f) { return !f.dispatchTimes.empty(); }, -1},
    {"a packet queued",
     [](QuietPump& f) {
         wire::GamePacket p = wire::KeepAlive{kOwnBit}.encode();
         f.client->connection.QueuePacket(p);
     },
     [](QuietPump& f) { return !f.fp.socket.sent.empty(); }, 50},
    {"the chat blink", [](QuietPump& f) { f.client->hallButtons.startChatBlink(); },
     [](QuietPump& f) { return f.client->hallButtons.flow().blinkCount < 8; }, 400},
    {"the continue countdown", [](QuietPump& f) { f.client->hallButtons.startContinueCountdown(); },
     [](QuietPump& f) { return f.client->state.CountdownSeconds < 15; }, 50},
    {"the clock at another seat",
     [](QuietPump& f) {
         f.client->state.CountdownSeconds = 9;
         f.client->buttons.startOthersCountdown();
     },
     [](QuietPump& f) { return f.client->state.CountdownSeconds < 9; }, 50},
};
struct Wakes : QuietPump, ::testing::WithParamInterface<WakeCase> {};

TEST_P(Wakes, ThePumpForItsWorkOnTheTickItAlwaysCame) {
    const WakeCase& c = GetParam();
    SCOPED_TRACE(c.what);
    seated();
    ASSERT_TRUE(advance(1234));  // between two ticks of a pump that would run
    ASSERT_TRUE(asleep());
    const int before = ticks;
    const std::int64_t given = fp.loop.nowMs();
    ASSERT_TRUE(guarded([&] { c.give(*this); }));
    std::int64_t doneAt = -1;
    for (int ms = 0; ms < 1000 && doneAt < 0; ++ms) {
        ASSERT_TRUE(advance(1));
        if (c.done(*this)) doneAt = fp.loop.nowMs() - given;
    }
    EXPECT_EQ(doneAt, c.afterMs);
    if (c.afterMs < 0) EXPECT_EQ(ticks, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, Wakes, ::testing::ValuesIn(kWakeCases));

// The socket's events run the link watch at once, with the pump asleep: a close by
// the peer and a link that fails (reset, unreachable) alike.
struct LossEvent {
    const char* what;
    void (*lose)(platform::FakeSocket&);
};
const LossEvent kLossEvents[] = {
    {"closed by the peer", [](platform::FakeSocket& s) { s.peerClose(); }},
    {"failed", [](platform::FakeSocket& s) { s.refuse(); }},
};
struct LinkLossEvents : QuietPump, ::testing::WithParamInterface<LossEvent> {};

TEST_P(LinkLossEvents, AreNoticedAtOnce) {
    const LossEvent& c = GetParam();
    SCOPED_TRACE(c.what);
    seated();
    ASSERT_TRUE(advance(1234));
    ASSERT_TRUE(asleep());
    c.lose(fp.socket);
    ASSERT_TRUE(advance(0));
    EXPECT_EQ(hallCount(platform::SC_RESTORE), 1) << "outside a game: back to the hall";
    EXPECT_EQ(client->MainForm.windowState, ui::WindowState::kMinimized);
    EXPECT_FALSE(client->connection.slots[net::kSlotLinkWatch].flag);
    EXPECT_TRUE(asleep());
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkLossEvents, ::testing::ValuesIn(kLossEvents));

// A server that answers and closes at once (a refused login, a refused resume): its
// answer is dispatched before the loss is acted on, and the loss follows on the tick
// after it.
TEST_F(QuietPump, WhatTheServerWroteBeforeClosingIsDispatchedFirst) {
    seated();
    ASSERT_TRUE(advance(1234));
    std::vector<std::string> order;
    client->dispatcher.onDispatch = [&](const wire::GamePacket&) { order.push_back("packet"); };
    fp.hallWindow.onMessage = [&](std::uint32_t m, std::uint32_t w, std::uint32_t) {
        if (m == platform::WM_SYSCOMMAND && w == platform::SC_RESTORE) order.push_back("hall");
    };
    const wire::GamePacket p = wire::makePacket(20);
    deliver(p);
    deliver(p);
    fp.socket.peerClose();
    ASSERT_TRUE(advance(300));
    EXPECT_EQ(order, (std::vector<std::string>{"packet", "packet", "hall"}));
}

// The silence limit is a deadline that every packet of a game moves on.
TEST_F(QuietPump, EveryPacketOfAGameMovesTheSilenceDeadline) {
    seated();
    client->state.InGame = true;
    client->connection.stopKeepAlive();  // as the deal does
    const wire::GamePacket p = wire::makePacket(20);
    deliver(p);
    ASSERT_TRUE(advance(300'000));
    ASSERT_EQ(dispatchTimes.size(), 1u);
    deliver(p);
    ASSERT_TRUE(advance(300'000));
    ASSERT_EQ(dispatchTimes.size(), 2u);
    EXPECT_TRUE(client->state.InGame) << "500 s after the first packet, not the last";
    EXPECT_EQ(client->connection.silenceDeadline(), dispatchTimes[1] + 500'000);
    ASSERT_TRUE(advance(dispatchTimes[1] + 500'000 - 1 - fp.loop.nowMs()));
    EXPECT_TRUE(client->state.InGame);
    ASSERT_TRUE(advance(1));
    EXPECT_FALSE(client->state.InGame);
    EXPECT_EQ(hallCount(platform::SC_RESTORE), 1);
    // Two ticks for each packet and none else in more than ten minutes.
    EXPECT_EQ(ticks, 4);
}

}  // namespace
