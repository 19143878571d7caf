// Scripted humans over loopback TCP: two robot clients sit with four bots and play
// whole games of the whole round, answering every prompt, turn and tribute as a
// client's buttons would. The script cuts one link in the second round (the seat is
// held and resumed), and ends each table another way: the operator's round limit, a
// player whose link drops after the last round and whose reconnect is refused, a
// player out of gold. Before the game a second login with a seated account and one
// with a bad account are refused. Over a handful of seeded tables every command and
// sub-code of the inbound catalogue reaches a scripted human, every tribute kind among
// them, every move of theirs is taken, and each one's hand at every round's end is the
// hand the result shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "catalogue.h"
#include "loopback_fixture.h"
#include "wire/result.h"

using namespace server;
using servertest::Loopback;

namespace {

enum class Ending { kRoundLimit, kRefusedReconnect, kGold };

struct TableRun {
    std::set<std::string> seen;
    std::vector<std::string> faults;
    bool done = false;
};

// The result records of a round against what the robot holds: the same cards.
void checkHand(const RobotClient& c, const wire::GamePacket& p, std::vector<std::string>& faults) {
    for (const wire::ResultRecord& r : wire::RoundResult::decode(p).records) {
        if (wire::seatOfBit(r.seat) != c.seat()) continue;
        std::vector<std::uint32_t> shown, held;
        for (std::size_t k = 0; k < r.cardCount; ++k)
            shown.push_back(wire::revealedCard(r.cards[k]));
        for (CardCode card : c.hand())
            held.push_back(wire::revealedCard(wire::resultCardByte(std::uint32_t(card))));
        std::sort(shown.begin(), shown.end());
        std::sort(held.begin(), held.end());
        if (shown != held) faults.push_back("seat " + std::to_string(c.seat()) + "'s hand");
    }
}

TableRun playTable(std::uint64_t seed, Ending ending) {
    TableRun run;
    servertest::Loopback lb(servertest::fastOptions(4, seed));
    if (ending == Ending::kRoundLimit) lb.options.rounds = 3;
    Table* table = nullptr;
    lb.hub.onFirstTable = [&](Table& t) { table = &t; };
    auto note = [&](const wire::GamePacket& p) {
        for (const std::string& k : servertest::catalogueKeys(p)) run.seen.insert(k);
    };
    auto a = lb.client("alice", seed);
    auto b = lb.client("bert", seed + 100);
    a->reconnectOnLoss = b->reconnectOnLoss = true;
    int resultsA = 0, resultsB = 0;
    bool cut = false;
    a->onPacket = [&](const wire::GamePacket& p) {
        note(p);
        const wire::Command cmd = wire::commandOf(p);
        if (cmd == wire::Command::kResult) {
            ++resultsA;
            checkHand(*a, p, run.faults);
            if (ending == Ending::kGold && resultsA == 9 && table)
                table->profile(a->seat()).gold = 1;
        }
        // The second round's pre-declaration: the link drops, the seat is held and
        // resumed, and the prompt comes again. (Nothing else waits on the seat then, so
        // no move of it is lost on the way.)
        if (cmd == wire::Command::kDeclaration && p[11] == 0 && resultsA == 3 && !cut && table) {
            cut = true;
            table->dropLink(a->seat(), false);
        }
    };
    b->onPacket = [&](const wire::GamePacket& p) {
        note(p);
        if (wire::commandOf(p) != wire::Command::kResult) return;
        ++resultsB;
        checkHand(*b, p, run.faults);
        // After the last round, outside a round: the seat is given up at once and the
        // reconnect that follows is refused.
        if (ending == Ending::kRefusedReconnect && resultsB == 9 && table)
            table->dropLink(b->seat(), false);
    };
    // Refused logins: an account already seated, and one that is not printable.
    std::shared_ptr<RobotClient> again, bad;
    EXPECT_TRUE(lb.run([&] { return a->seat() >= 0 || a->closed(); }));
    again = lb.client("alice", 1);
    bad = lb.client("\x01", 1);
    again->onPacket = bad->onPacket = note;
    run.done = lb.run([&] { return (a->ended() || a->closed()) && (b->ended() || b->closed()); },
                      50'000'000);
    for (int i = 0; i < 200; ++i) lb.io.poll();
    for (const std::string& l : lb.lines) {
        for (const char* fault :
             {" refused play", " timed out", "return refused", "answer ignored"})
            if ((l.find("seat 0") != l.npos || l.find("seat 1") != l.npos) &&
                l.find(fault) != l.npos)
                run.faults.push_back(l);
    }
    EXPECT_EQ(a->reconnects(), 1) << "seed " << seed;
    return run;
}

TEST(ScriptedHuman, WholeGamesBringEveryCommandOfTheCatalogueToAClient) {
    std::vector<std::string> wanted = servertest::inboundCatalogue();
    for (const char* kind : {"8/2k1", "8/2k2", "8/2k3"}) wanted.push_back(kind);
    std::set<std::string> seen;
    const Ending endings[] = {Ending::kRoundLimit, Ending::kRefusedReconnect, Ending::kGold};
    int tables = 0;
    auto missing = [&] {
        std::string m;
        for (const std::string& w : wanted)
            if (!seen.count(w)) m += w + " ";
        return m;
    };
    for (std::uint64_t seed = 1; seed <= 16 && (tables < 3 || !missing().empty()); ++seed) {
        TableRun r = playTable(seed, endings[tables % 3]);
        ++tables;
        EXPECT_TRUE(r.done) << "seed " << seed;
        for (const std::string& f : r.faults) ADD_FAILURE() << "seed " << seed << ": " << f;
        seen.insert(r.seen.begin(), r.seen.end());
    }
    EXPECT_EQ(missing(), "") << "never reached a scripted human in " << tables << " tables";
    std::printf("the catalogue in %d tables\n", tables);
}

}  // namespace
