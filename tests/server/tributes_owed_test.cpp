// The tributes a round leaves to the next one: the fall tribute, the point tribute of
// the declarations' bets, the burn tribute of standing burns and the stuffy tribute of
// a revolter, as the result computes them, in the order they are paid, and in the
// result packets' columns as the client reads them.
#include <gtest/gtest.h>

#include "server/messages.h"
#include "server/scoring.h"
#include "wire/result.h"

using namespace server;

namespace {

struct Case {
    const char* what;
    std::array<int, kSeats> places;
    std::array<int, kSeats> declared;
    int revolter;
    std::array<int, kSeats> burnFrom;
    bool follows;
    // Expected point cards per seat, burn payer per seat, stuffy receiver per seat.
    std::array<int, kSeats> point;
    std::array<int, kSeats> burnPayer;
    std::array<int, kSeats> stuffyTo;
};

constexpr std::array<int, kSeats> kNone{-1, -1, -1, -1, -1, -1};
constexpr std::array<int, kSeats> kZero{};

const Case kCases[] = {
    {"nothing declared, burnt or revolted",
     {1, 2, 3, 4, 5, 6},
     kZero,
     -1,
     kNone,
     true,
     kZero,
     kNone,
     kNone},
    {"a pre-declarer takes place 1: two cards from the seat opposite",
     {1, 2, 3, 4, 5, 6},
     {1, 0, 0, 0, 0, 0},
     -1,
     kNone,
     true,
     {2, 0, 0, 0, 0, 0},
     kNone,
     kNone},
    {"an open declarer misses place 1: it pays the seat opposite one card",
     {2, 1, 3, 4, 5, 6},
     {0, 0, 0, 0, 2, 0},
     -1,
     kNone,
     true,
     {0, 1, 0, 0, 0, 0},
     kNone,
     kNone},
    {"a won open bet and a lost pre-declaration across one pair add up",
     {1, 2, 3, 4, 5, 6},
     {2, 0, 0, 1, 0, 0},
     -1,
     kNone,
     true,
     {3, 0, 0, 0, 0, 0},
     kNone,
     kNone},
    {"both lost across one pair: set off",
     {3, 1, 2, 4, 5, 6},
     {0, 0, 2, 0, 0, 2},
     -1,
     kNone,
     true,
     kZero,
     kNone,
     kNone},
    {"standing burns and a revolter",
     {1, 2, 3, 4, 5, 6},
     kZero,
     3,
     {-1, 2, -1, -1, 5, -1},
     true,
     kZero,
     {-1, 2, -1, -1, 5, -1},
     {-1, -1, -1, 0, -1, -1}},
    {"the game's last round owes nothing",
     {1, 2, 3, 4, 5, 6},
     {1, 0, 0, 0, 0, 0},
     3,
     {-1, 2, -1, -1, -1, -1},
     false,
     kZero,
     kNone,
     kNone},
    {"串三户 ends the game and owes nothing",
     {1, 4, 2, 5, 3, 6},
     {1, 0, 0, 0, 0, 0},
     3,
     {-1, 2, -1, -1, -1, -1},
     true,
     kZero,
     kNone,
     kNone},
};

TEST(TributesOwed, EachKindFollowsItsRuleAndFillsItsColumns) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        RoundFacts f;
        f.places = c.places;
        f.levelsBefore.fill(1);
        f.tributeFollows = c.follows;
        f.twoCardFall = true;
        f.declared = c.declared;
        f.revolter = c.revolter;
        f.burnTributeFrom = c.burnFrom;
        const RoundResult r = scoreRound(f);
        std::array<wire::ResultRecord, kSeats> rec{};
        for (const wire::GamePacket& p : resultPackets(r))
            for (const wire::ResultRecord& one : wire::RoundResult::decode(p).records)
                rec[std::size_t(wire::seatOfBit(one.seat))] = one;
        for (int s = 0; s < kSeats; ++s) {
            SCOPED_TRACE("seat " + std::to_string(s));
            EXPECT_EQ(r.seats[s].pointTributeCards, c.point[s]);
            EXPECT_EQ(r.seats[s].burnTributePayer, c.burnPayer[s]);
            EXPECT_EQ(r.seats[s].stuffyTributeReceiver, c.stuffyTo[s]);
            EXPECT_EQ(rec[s].pointCards, c.point[s]);
            EXPECT_EQ(rec[s].burnReceives, c.burnPayer[s] >= 0 ? 1 : 0);
            EXPECT_EQ(rec[s].burnPayer, c.burnPayer[s] >= 0 ? wire::seatBit(c.burnPayer[s]) : 0);
            EXPECT_EQ(rec[s].stuffyPays, c.stuffyTo[s] >= 0 ? 1 : 0);
            EXPECT_EQ(rec[s].stuffyReceiver, c.stuffyTo[s] >= 0 ? wire::seatBit(c.stuffyTo[s]) : 0);
        }
    }
}

TEST(TributesOwed, TheFallTributeIsPaidFirstThenPointBurnAndStuffy) {
    RoundFacts f;
    f.places = {1, 6, 2, 4, 5, 3};
    f.levelsBefore.fill(1);
    f.tributeFollows = true;
    f.twoCardFall = true;
    f.declared = {0, 1, 0, 0, 0, 0};  // seat 1 pre-declared and missed: pays seat 4
    f.revolter = 3;
    f.burnTributeFrom = {-1, -1, -1, -1, 3, -1};
    std::vector<TributeDue> owed = tributesOwed(scoreRound(f));
    ASSERT_EQ(owed.size(), 4u);
    EXPECT_EQ(owed[0].kind, TributeKind::kFall);
    EXPECT_EQ(owed[0].giver, 1);
    EXPECT_EQ(owed[0].receiver, 0);
    EXPECT_EQ(owed[0].count, 2) << "the first place's side also took place 2";
    EXPECT_EQ(owed[1].kind, TributeKind::kPoint);
    EXPECT_EQ(owed[1].giver, 1);
    EXPECT_EQ(owed[1].receiver, 4);
    EXPECT_EQ(owed[1].count, 2);
    EXPECT_EQ(owed[2].kind, TributeKind::kBurn);
    EXPECT_EQ(owed[2].giver, 3);
    EXPECT_EQ(owed[2].receiver, 4);
    EXPECT_EQ(owed[3].kind, TributeKind::kStuffy);
    EXPECT_EQ(owed[3].giver, 3);
    EXPECT_EQ(owed[3].receiver, 0);
}

}  // namespace
