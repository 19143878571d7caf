// The round-start stages as pure state: who is offered each stage, what an answer
// does, and every answer that must be ignored (a seat not offered, a second answer, a
// work answer that names no four of the best suit), with small hands that show it.
#include "server/round_start.h"

#include <gtest/gtest.h>

#include "rules/notation.h"

using namespace server;
using Kind = StartNote::Kind;

namespace {

Cards hand(const char* text) { return rules::parseCards(text).cards; }

// Seat 0: two jokers and three fours of diamonds. Seat 1: no joker, no three. Seat 2:
// the most threes. Seat 5: two fours of spades and a joker.
std::array<Cards, kSeats> table() {
    return {hand("BJ SJ 4D 4D 4D 9S 3S"),
            hand("AS KS 5H 5C"),
            hand("BJ 3H 3C 3D 7S"),
            hand("BJ 8S 3S"),
            hand("SJ 8H 3H"),
            hand("SJ 6D 3D 4S 4S")};
}

int idOf(const Cards& h, const char* card) {
    CardCode want = *rules::parseCard(card);
    for (CardCode c : h)
        if (rules::tableCodeOf(c) == rules::tableCodeOf(want)) return rules::cardIdOf(c);
    return -1;
}

std::vector<Kind> kinds(const std::vector<StartNote>& notes) {
    std::vector<Kind> k;
    for (const StartNote& n : notes) k.push_back(n.kind);
    return k;
}

// Everyone declines the pre-declaration.
RoundStart pastPreDeclaration() {
    RoundStart rs;
    rs.begin(table(), true, true);
    for (int s = 0; s < kSeats; ++s) rs.declare(s, false);
    return rs;
}

TEST(RoundStart, EachStageIsOfferedToTheSeatsTheRulesName) {
    RoundStart rs = pastPreDeclaration();
    ASSERT_EQ(rs.stage(), StartStage::kOpenDeclare);
    EXPECT_EQ(rs.offered(), std::vector<int>{0}) << "two jokers and no pre-declaration";
    rs.takeNotes();
    ASSERT_TRUE(rs.declare(0, true));
    auto notes = rs.takeNotes();
    // The open declaration, then the exchange (seat 1 buys from seat 2), then work opens.
    ASSERT_EQ(kinds(notes),
              (std::vector<Kind>{Kind::kOpenDeclared, Kind::kExchange, Kind::kOffer}));
    const StartNote& ex = notes[1];
    EXPECT_EQ(ex.seat, 1);
    EXPECT_EQ(ex.other, 2);
    EXPECT_EQ(rules::formatCard(ex.card), "3D") << "the seller's lowest three";
    EXPECT_EQ(rules::formatCard(ex.paid), "5C") << "the buyer's lowest card";
    EXPECT_EQ(rules::cardIdOf(ex.card), idOf(table()[1], "5C"))
        << "the three takes the paid card's id";
    EXPECT_EQ(rules::cardIdOf(ex.paid), idOf(table()[2], "3D"));
    EXPECT_EQ(rs.hands()[1].size(), 4u);
    EXPECT_EQ(rs.stage(), StartStage::kWork);
    EXPECT_EQ(rs.offered(), (std::vector<int>{0, 5}));
    EXPECT_EQ(rs.doublings(), 1);
}

TEST(RoundStart, TheMostFoursWorkAndAnEqualOrSmallerShowingLapses) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> answers;  // seat, count (the seat's own fours)
        int worker;
        int announced;
    };
    for (const Case& c : {Case{"more fours later", {{5, 2}, {0, 3}}, 0, 2},
                          Case{"fewer fours later", {{0, 3}, {5, 2}}, 0, 1},
                          Case{"one declines", {{0, 0}, {5, 2}}, 5, 1}}) {
        RoundStart rs = pastPreDeclaration();
        rs.declare(0, false);
        rs.takeNotes();
        int announced = 0;
        for (auto [seat, count] : c.answers) {
            int id = idOf(rs.hands()[std::size_t(seat)], seat == 0 ? "4D" : "4S");
            ASSERT_TRUE(rs.work(seat, id, count)) << c.what;
            for (const StartNote& n : rs.takeNotes()) announced += n.kind == Kind::kWorked;
        }
        EXPECT_EQ(rs.worker(), c.worker) << c.what;
        EXPECT_EQ(rs.firstLeader(), c.worker) << c.what;
        EXPECT_EQ(announced, c.announced) << c.what;
    }
}

TEST(RoundStart, AnswersThatDoNotAnswerTheOpenStageAreIgnored) {
    RoundStart rs = pastPreDeclaration();
    rs.declare(0, false);
    ASSERT_EQ(rs.stage(), StartStage::kWork);
    const Cards& h0 = rs.hands()[0];
    struct Case {
        const char* what;
        bool (*answer)(RoundStart&, const Cards&);
    };
    for (const Case& c : {
             Case{"a declaration in the work stage",
                  [](RoundStart&r, const Cards&) { return r.declare(0, true); }},
             Case{"a revolt in the work stage",
                  [](RoundStart&r, const Cards&) { return r.revolt(1, true); }},
             Case{"work from a seat not offered",
                  [](RoundStart&r, const Cards&) { return r.work(3, 0, 2); }},
             Case{"work naming no four",
                  [](RoundStart&r, const Cards&h) { return r.work(0, idOf(h, "9S"), 3); }},
             Case{"work naming a card not in the hand",
                  [](RoundStart&r, const Cards&) { return r.work(0, 99, 3); }},
             Case{"work with another count than the best",
                  [](RoundStart&r, const Cards&h) { return r.work(0, idOf(h, "4D"), 2); }},
         }) {
        EXPECT_FALSE(c.answer(rs, h0)) << c.what;
        EXPECT_EQ(rs.stage(), StartStage::kWork) << c.what;
        EXPECT_TRUE(rs.awaits(0)) << c.what;
    }
    ASSERT_TRUE(rs.work(0, idOf(h0, "4D"), 3));
    EXPECT_FALSE(rs.work(0, idOf(rs.hands()[0], "4D"), 3)) << "a second answer";
    ASSERT_TRUE(rs.work(5, 0, 0));
    ASSERT_EQ(rs.stage(), StartStage::kRevolution);
    EXPECT_EQ(rs.offered(), std::vector<int>{1}) << "the one seat without a joker";
    EXPECT_FALSE(rs.revolt(0, true)) << "a revolt from a seat not offered one";
    EXPECT_FALSE(rs.head(4, true)) << "a head before a revolution";
    ASSERT_TRUE(rs.revolt(1, true));
    ASSERT_EQ(rs.stage(), StartStage::kHead);
    EXPECT_EQ(rs.offered(), std::vector<int>{4}) << "the seat opposite the revolter";
    EXPECT_FALSE(rs.head(1, true));
    ASSERT_TRUE(rs.head(4, true));
    EXPECT_TRUE(rs.done());
    EXPECT_FALSE(rs.voided());
    EXPECT_EQ(rs.revolter(), 1);
    EXPECT_EQ(rs.headSeat(), 4);
    EXPECT_EQ(rs.firstLeader(), 4) << "a head leads before the worker";
    EXPECT_EQ(rs.doublings(), 1);
}

TEST(RoundStart, TwoRevoltsVoidTheDealAndTheShortRoundHasOnlyThePreDeclaration) {
    auto hands = table();
    hands[3] = hand("8S 3S");  // a second seat without a joker
    RoundStart rs;
    rs.begin(hands, true, true);
    for (int s = 0; s < kSeats; ++s) rs.declare(s, false);
    rs.declare(0, false);
    rs.work(0, 0, 0);
    rs.work(5, 0, 0);
    ASSERT_EQ(rs.offered(), (std::vector<int>{1, 3}));
    rs.takeNotes();
    rs.revolt(1, true);
    rs.revolt(3, true);
    EXPECT_EQ(kinds(rs.takeNotes()),
              (std::vector<Kind>{Kind::kRevolted, Kind::kRevolted, Kind::kVoid}));
    EXPECT_TRUE(rs.done());
    EXPECT_TRUE(rs.voided());

    RoundStart noRevolution;
    noRevolution.begin(hands, true, false);
    for (int s = 0; s < kSeats; ++s) noRevolution.declare(s, false);
    noRevolution.declare(0, false);
    noRevolution.work(0, 0, 0);
    noRevolution.work(5, 0, 0);
    EXPECT_TRUE(noRevolution.done()) << "after too many void deals no revolution is offered";

    RoundStart simple;
    simple.begin(table(), false, true);
    for (int s = 0; s < kSeats; ++s) simple.declare(s, true);
    EXPECT_TRUE(simple.done());
    EXPECT_EQ(simple.hands()[1].size(), 4u);
    EXPECT_EQ(simple.worker(), -1);
}

}  // namespace
