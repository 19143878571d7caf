// The lobby on the game port: the list and its updates, named tables with chosen
// seats and passwords, bots filling a ready table, reservations that place the next
// login, and watchers who are told the table without a hidden card.
#include "server/lobby/lobby.h"

#include <gtest/gtest.h>

#include <set>

#include "hub_fixture.h"
#include "server/addresses.h"
#include "server/options.h"
#include "server/watcher_view.h"
#include "wire/lobby.h"

using namespace server;
using servertest::FakeHuman;
using servertest::HubFixture;
namespace lb = wire::lobby;

namespace {

lb::Request request(lb::Code code, const std::string& account = "") {
    lb::Request r;
    r.code = code;
    r.account = account;
    return r;
}

struct LobbyClient {
    FakeHuman conn;
    LobbyClient(Hub& hub, const std::string& account) : conn(hub, account) {
        conn.hub.receive(conn.id, request(lb::Code::kHello, account).encode());
    }
    lb::Answer ask(const lb::Request& r) {
        conn.hub.receive(conn.id, r.encode());
        EXPECT_FALSE(conn.link.got.empty());
        auto a = lb::Answer::decode(conn.link.got.back());
        EXPECT_TRUE(a.has_value());
        return a.value_or(lb::Answer{});
    }
    lb::Answer create(const std::string& name, const std::string& password = "", bool bots = true) {
        lb::Request r;
        r.code = lb::Code::kCreate;
        r.name = name;
        r.password = password;
        r.botsFill = bots;
        return ask(r);
    }
    lb::Answer sit(std::uint32_t table, int seat, const std::string& password = "") {
        lb::Request r;
        r.code = lb::Code::kSit;
        r.table = table;
        r.seat = seat;
        r.password = password;
        return ask(r);
    }
    lb::Answer watch(std::uint32_t table, const std::string& password = "") {
        lb::Request r;
        r.code = lb::Code::kWatch;
        r.table = table;
        r.password = password;
        return ask(r);
    }
    // The latest word on a table: its entry, or nothing once it is gone.
    std::optional<lb::TableEntry> table(std::uint32_t id) const {
        for (auto it = conn.link.got.rbegin(); it != conn.link.got.rend(); ++it) {
            if (auto e = lb::TableEntry::decode(*it); e && e->id == id) return e;
            if ((*it)[3] == std::uint8_t(lb::Code::kTableGone) && wire::getLe32(*it, 8) == id)
                return std::nullopt;
        }
        return std::nullopt;
    }
};

struct Lobby : HubFixture {
    std::unique_ptr<lobby::Lobby> lobby;
    void open() {
        start(0);
        options.simple = true;
        lobby = std::make_unique<lobby::Lobby>(loop, *hub, log);
    }
};

TEST_F(Lobby, TheListFollowsPeopleSittingAndLeaving) {
    open();
    LobbyClient watcher(*hub, "wendy");
    ASSERT_EQ(watcher.conn.link.got.size(), 1u);
    EXPECT_EQ(watcher.conn.link.got[0][3], std::uint8_t(lb::Code::kListed));

    LobbyClient ann(*hub, "ann");
    const lb::Answer made = ann.create("Friday night");
    ASSERT_EQ(made.result, lb::Result::kOk);
    EXPECT_TRUE(logged("table 1 open bots 0 name Friday night"));
    auto e = watcher.table(made.table);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, "Friday night");
    EXPECT_TRUE(e->botsFill);
    for (lb::SeatKind k : e->seats) EXPECT_EQ(k, lb::SeatKind::kFree);

    // A reservation shows before the login takes it up; the login lands in that seat.
    ASSERT_EQ(ann.sit(made.table, 4).result, lb::Result::kOk);
    EXPECT_EQ(watcher.table(made.table)->seats[4], lb::SeatKind::kReserved);
    auto annPlays = human("ann");
    annPlays->login();
    EXPECT_EQ(annPlays->seat(), 4);
    EXPECT_TRUE(logged("table 1 seat 4 human ann"));
    e = watcher.table(made.table);
    EXPECT_EQ(e->seats[4], lb::SeatKind::kPerson);
    EXPECT_EQ(e->accounts[4], "ann");

    LobbyClient bob(*hub, "bob");
    ASSERT_EQ(bob.sit(made.table, 1).result, lb::Result::kOk);
    auto bobPlays = human("bob");
    bobPlays->login();
    EXPECT_EQ(bobPlays->seat(), 1);
    EXPECT_EQ(watcher.table(made.table)->seats[1], lb::SeatKind::kPerson);

    // bob leaves: his seat is free again; ann leaves too: the table is gone.
    bobPlays->send(wire::LeaveOrContinue{0, wire::GameOverCase::kLeave}.encode());
    EXPECT_EQ(watcher.table(made.table)->seats[1], lb::SeatKind::kFree);
    EXPECT_EQ(watcher.table(made.table)->seats[4], lb::SeatKind::kPerson);
    annPlays->send(wire::LeaveOrContinue{0, wire::GameOverCase::kLeave}.encode());
    EXPECT_FALSE(watcher.table(made.table));

    // A lobby connection that joins later is told the tables as they stand.
    LobbyClient late(*hub, "late");
    EXPECT_EQ(late.conn.link.got.back()[3], std::uint8_t(lb::Code::kListed));
}

TEST_F(Lobby, RequestsThatCannotBeGrantedAreRefusedWithTheirReason) {
    open();
    LobbyClient ann(*hub, "ann");
    const std::uint32_t open = ann.create("open").table;
    const std::uint32_t secret = ann.create("secret", "pw1").table;
    ASSERT_EQ(ann.sit(open, 0).result, lb::Result::kOk);
    auto annPlays = human("ann");
    annPlays->login();
    ASSERT_EQ(annPlays->seat(), 0);

    LobbyClient bob(*hub, "bob");
    struct Case {
        const char* what;
        lb::Answer got;
        lb::Result want;
    } cases[] = {
        {"wrong password to sit", bob.sit(secret, 2, "pw2"), lb::Result::kWrongPassword},
        {"no password to watch", bob.watch(secret), lb::Result::kWrongPassword},
        {"right password", bob.sit(secret, 2, "pw1"), lb::Result::kOk},
        {"a seat taken by a person", bob.sit(open, 0), lb::Result::kSeatTaken},
        {"no such table", bob.sit(99, 1), lb::Result::kNoTable},
        {"a name in use", bob.create("open"), lb::Result::kNameTaken},
        {"ann sits already", ann.sit(secret, 3, "pw1"), lb::Result::kBusy},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got.result, c.want) << c.what;

    // Somebody else's reservation holds the seat against a third.
    LobbyClient cid(*hub, "cid");
    EXPECT_EQ(cid.sit(secret, 2, "pw1").result, lb::Result::kSeatTaken);

    // Before a hello, and with fields that break their rules.
    FakeHuman stranger(*hub, "x");
    lb::Request create = request(lb::Code::kCreate);
    create.name = "t";
    hub->receive(stranger.id, create.encode());
    ASSERT_EQ(stranger.link.got.size(), 1u);
    EXPECT_EQ(lb::Answer::decode(stranger.link.got[0])->result, lb::Result::kNoHello);
    auto raw = request(lb::Code::kSit).encode();
    raw[lb::kSeatFieldByte] = 6;
    EXPECT_EQ(lb::Answer::decode((bob.conn.hub.receive(bob.conn.id, raw), bob.conn.link.got.back()))
                  ->result,
              lb::Result::kBadRequest);
}

TEST_F(Lobby, RequestFieldsAreValidated) {
    struct Case {
        const char* what;
        std::size_t at;
        std::string bytes;
        bool ok;
    } cases[] = {
        {"plain", lb::kNameByte, "Table", true},
        {"chinese", lb::kNameByte, "周五牌局", true},
        {"control", lb::kNameByte, "a\tb", false},
        {"broken utf-8", lb::kNameByte, "\xE5\x91", false},
        {"overlong", lb::kNameByte, "\xC0\xAF", false},
        {"surrogate", lb::kNameByte, "\xED\xA0\x80", false},
        {"bytes after the end", lb::kNameByte, std::string("ab\0c", 4), false},
        {"blank in password", lb::kPasswordByte, "a b", false},
    };
    for (const Case& c : cases) {
        lb::Request r;
        r.code = lb::Code::kCreate;
        r.name = "x";
        auto p = r.encode();
        for (std::size_t i = 0; i < 16; ++i) p[c.at + i] = 0;
        for (std::size_t i = 0; i < c.bytes.size(); ++i) p[c.at + i] = std::uint8_t(c.bytes[i]);
        EXPECT_EQ(lb::Request::decode(p).has_value(), c.ok) << c.what;
    }
    // A name of the full 64 bytes fills its field; the password field follows at once.
    lb::Request r;
    r.code = lb::Code::kCreate;
    r.name = std::string(64, 'n');
    r.password = std::string(16, 'p');
    auto back = lb::Request::decode(r.encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, r.name);
    EXPECT_EQ(back->password, r.password);
}

// Three people choose their seats (two partners and an opponent), the bots fill the
// other three once all three are ready, and a round is dealt.
TEST_F(Lobby, ChosenSeatsThenBotsFillWhenEveryoneSeatedIsReady) {
    open();
    LobbyClient ann(*hub, "ann");
    const std::uint32_t t = ann.create("three").table;
    std::vector<std::unique_ptr<FakeHuman>> players;
    std::vector<std::unique_ptr<LobbyClient>> lobbies;
    for (auto [name, seat] : {std::pair{"ann", 0}, {"bea", 2}, {"cal", 1}}) {
        lobbies.push_back(std::make_unique<LobbyClient>(*hub, name));
        ASSERT_EQ(lobbies.back()->sit(t, seat).result, lb::Result::kOk) << name;
        players.push_back(human(name));
        players.back()->login();
        EXPECT_EQ(players.back()->seat(), seat) << name;
    }
    players[0]->ready();
    players[1]->ready();
    EXPECT_FALSE(logged("seat 3 bot")) << "cal is not ready yet";
    players[2]->ready();
    for (int k : {3, 4, 5}) EXPECT_TRUE(logged("table 1 seat " + std::to_string(k) + " bot"));
    EXPECT_TRUE(logged("table 1 round 1 deal"));
    for (auto& p : players) EXPECT_EQ(p->count(wire::Command::kSeat), 6);
    EXPECT_TRUE(ann.table(t)->gameOn);
    // A table whose game is on takes nobody else.
    LobbyClient late(*hub, "dan");
    EXPECT_EQ(late.sit(t, 3).result, lb::Result::kSeatTaken);
}

TEST_F(Lobby, AReservationNotTakenUpLapses) {
    open();
    LobbyClient ann(*hub, "ann");
    const std::uint32_t t = ann.create("lapse").table;
    ASSERT_EQ(ann.sit(t, 3).result, lb::Result::kOk);
    pass(lobby::Lobby::kReservationMs + 1000);
    EXPECT_EQ(ann.table(t)->seats[3], lb::SeatKind::kReserved) << "until something changes";
    auto plays = human("ann");
    plays->login();
    EXPECT_TRUE(logged("table 2 seat 0 human ann")) << "a plain login: the server's own table";
}

TEST(WatcherView, OnlyPacketsWithoutHiddenCardsReachAWatcher) {
    struct Case {
        wire::Command cmd;
        bool passes;
    } cases[] = {
        {wire::Command::kDeal, false},      {wire::Command::kDeclaration, true},
        {wire::Command::kWork, false},      {wire::Command::kExchange, false},
        {wire::Command::kRevolution, true}, {wire::Command::kPlayedHand, true},
        {wire::Command::kTribute, false},   {wire::Command::kResult, true},
        {wire::Command::kGameOver, true},   {wire::Command::kLogin, false},
        {wire::Command::kChat, true},       {wire::Command::kSeat, true},
        {wire::Command::kPlayerLeft, true}, {wire::Command::kTableClosed, true},
        {wire::Command::kReady, true},      {wire::Command::kResume, false},
        {wire::Command(77), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(watcherView(wire::makePacket(c.cmd)).has_value(), c.passes) << int(c.cmd);
}

// A watcher at a table of one person and five bots through whole games of the whole
// round: he is told the seats, the plays and the results, and gets no packet that a
// hidden card travels in, while the person at the table gets all of them.
TEST_F(Lobby, AWatcherSeesThePlaysAndNoHiddenCard) {
    open();
    options.simple = false;
    LobbyClient ann(*hub, "ann");
    const std::uint32_t t = ann.create("watched", "pw").table;
    ASSERT_EQ(ann.sit(t, 0, "pw").result, lb::Result::kOk);
    auto player = human("ann");
    player->login();
    LobbyClient wlobby(*hub, "wes");
    ASSERT_EQ(wlobby.watch(t, "pw").result, lb::Result::kOk);
    auto watcher = human("wes");
    watcher->login();
    EXPECT_TRUE(logged("table 1 watched by wes"));
    EXPECT_EQ(ann.table(t)->watchers, 1);
    player->ready();
    // The player lets his countdowns answer and continues after each round.
    for (int round = 1; round <= 4; ++round) {
        ASSERT_TRUE(passUntil([&] { return player->count(wire::Command::kResult) >= 3 * round; }));
        player->ready();
    }
    std::set<std::uint8_t> got;
    for (const auto& p : watcher->link.got) got.insert(p[3]);
    for (auto hidden : {wire::Command::kDeal, wire::Command::kWork, wire::Command::kExchange,
                        wire::Command::kTribute})
        EXPECT_EQ(got.count(std::uint8_t(hidden)), 0u) << int(hidden);
    EXPECT_GT(player->count(wire::Command::kDeal), 0);
    EXPECT_GT(player->count(wire::Command::kTribute), 0) << "the games held no tribute to hide";
    EXPECT_EQ(watcher->count(wire::Command::kSeat), 6);
    EXPECT_EQ(watcher->count(wire::Command::kResult), player->count(wire::Command::kResult));
    // Every played hand the watcher saw is one the player saw (the same public step).
    auto plays = watcher->of(wire::Command::kPlayedHand);
    EXPECT_GT(plays.size(), 20u);
    auto theirs = player->of(wire::Command::kPlayedHand);
    std::set<std::vector<std::uint8_t>> seen;
    for (auto p : theirs) seen.insert(std::vector<std::uint8_t>(p.begin(), p.begin() + 256));
    for (auto p : plays)
        EXPECT_TRUE(seen.count(std::vector<std::uint8_t>(p.begin(), p.begin() + 256)));
    // The watcher's leave ends his watching; the table plays on.
    watcher->send(wire::LeaveOrContinue{0, wire::GameOverCase::kLeave}.encode());
    EXPECT_EQ(ann.table(t)->watchers, 0);
}

}  // namespace

namespace {

// A guest needs an address of the host's machine: `--host all` listens on every one
// and names them, loopback last; a given address is named as it is.
TEST(HostAddresses, AllListensEverywhereAndNamesTheMachinesAddresses) {
    std::string error;
    auto o = server::parseOptions({"--host", "all"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->host, "0.0.0.0");
    const auto all = server::reachableAddresses(o->host);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), "127.0.0.1");
    for (const std::string& a : all) EXPECT_NE(a, "0.0.0.0");
    EXPECT_EQ(server::reachableAddresses("192.168.7.20"), std::vector<std::string>{"192.168.7.20"});
}

}  // namespace
