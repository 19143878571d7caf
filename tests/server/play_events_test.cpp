// The play events of the whole round as pure state: the choices each turn offers
// (burn after an opponent's Dravik play, yield over a partner's play, take-over after a
// partner went out), burns and catches, lamps, a seat sitting out with place 4, the
// fall at the end, paced runs and the standing burns that earn a burn tribute. Small
// hands show each.
#include <gtest/gtest.h>

#include "server/round_play.h"

using namespace server;
using wire::PlayedAction;
using wire::TurnMode;

namespace {

Cards cards(std::initializer_list<int> ranks) {
    Cards c;
    int id = 0;
    for (int r : ranks) c.push_back(rules::composeCard(r, 4, 0, id++));
    return c;
}

std::vector<std::uint8_t> ids(std::initializer_list<int> v) { return {v.begin(), v.end()}; }

RoundPlay whole(std::array<Cards, kSeats> hands, int leader = 0, int sittingOut = -1) {
    RoundPlay rp;
    rp.start(std::move(hands), leader, PlayOptions{true, sittingOut});
    return rp;
}

TEST(PlayEvents, BurnsAreOfferedOverAnOpponentsDravikPlayAndCaughtByTheNextOne) {
    const Cards weak = cards({8, 9, 10, 6, 6, 6});
    // Seat 5's two small jokers could beat every burn, so no play here is unbeatable.
    RoundPlay rp = whole({cards({13, 13, 5}), cards({14, 14, 6}), cards({15, 15, 7}), weak, weak,
                          cards({16, 16, 9, 10, 6, 6})});
    auto lead = rp.play(0, ids({0, 1}));  // K K: a Dravik play
    ASSERT_TRUE(lead);
    EXPECT_EQ(lead->action, PlayedAction::kOpening);
    EXPECT_EQ(lead->mode, TurnMode::kBurn) << "seat 1 faces an opponent's Dravik play";
    auto burn = rp.play(1, ids({0, 1}));
    ASSERT_TRUE(burn);
    EXPECT_EQ(burn->action, PlayedAction::kBurn);
    EXPECT_EQ(burn->caught, -1);
    EXPECT_EQ(rp.burner(), 1);
    auto catchIt = rp.play(2, ids({0, 1}));
    ASSERT_TRUE(catchIt);
    EXPECT_EQ(catchIt->action, PlayedAction::kBurn);
    EXPECT_EQ(catchIt->caught, 1) << "another seat's play over a standing burn catches it";
    EXPECT_EQ(rp.burner(), 2);
    EXPECT_EQ(catchIt->mode, TurnMode::kBurn);
    auto pass = rp.pass(3);
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->mode, TurnMode::kYield) << "seat 4 faces its partner's play";
    EXPECT_FALSE(rp.takeLead(4)) << "no take-over offered";
    auto y = rp.yield(4);
    ASSERT_TRUE(y);
    EXPECT_EQ(y->action, PlayedAction::kYield);
    EXPECT_EQ(y->mode, TurnMode::kBurn);
    EXPECT_FALSE(rp.yield(5)) << "no yield over an opponent's play";
}

TEST(PlayEvents, APartnerMayTakeOverTheLeadOfASeatThatWentOut) {
    for (bool takes : {true, false}) {
        const Cards rest = cards({5, 6});
        RoundPlay rp = whole({cards({14}), rest, rest, rest, rest, rest});
        auto out = rp.play(0, ids({0}));
        ASSERT_TRUE(out);
        EXPECT_EQ(out->action, PlayedAction::kWentOut);
        for (int s = 1; s <= 4; ++s) ASSERT_TRUE(rp.pass(s));
        auto last = rp.pass(5);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->next, 2) << "the first partner still in play";
        EXPECT_EQ(last->mode, TurnMode::kTakeLead);
        auto answer = takes ? rp.takeLead(2) : rp.pass(2);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->action, takes ? PlayedAction::kTakeLead : PlayedAction::kPass);
        EXPECT_EQ(answer->next, takes ? 2 : 1) << "declined, the seat after the one out leads";
        EXPECT_EQ(answer->mode, TurnMode::kLead);
    }
}

TEST(PlayEvents, ARevolterSitsOutWithPlaceFourLampsLightAndTheLastPlaceFalls) {
    // Seat 1 revolted; seats 0, 2, 3 hold one card each and go out in turn; the round
    // ends when the even side is out.
    RoundPlay rp =
        whole({cards({7}), cards({14, 14}), cards({8}), cards({9}), cards({10}), cards({11, 3, 3})},
              1, 1);
    EXPECT_EQ(rp.current(), 2) << "the leader sits out: the next seat in play leads";
    EXPECT_EQ(rp.place(1), 4);
    auto a = rp.play(2, ids({0}));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->place, 1);
    EXPECT_EQ(a->next, 3);
    EXPECT_EQ(a->event, wire::PlayEvent::kLampLit) << "seat 3 holds one card";
    auto b = rp.play(3, ids({0}));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->place, 2);
    auto c = rp.play(4, ids({0}));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->place, 3);
    ASSERT_TRUE(rp.pass(5));
    auto d = rp.play(0, ids({0}));  // leads his 7 after the trick: the 7 beats nothing
    ASSERT_FALSE(d) << "a 7 does not beat the 10";
    ASSERT_TRUE(rp.pass(0));
    // Seat 4 went out with the trick's last cards; seat 0 (its partner) may take over.
    ASSERT_EQ(rp.current(), 0);
    ASSERT_EQ(rp.mode(), TurnMode::kTakeLead);
    ASSERT_TRUE(rp.takeLead(0));
    auto e = rp.play(0, ids({0}));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->place, 5) << "the fourth seat out takes 5 in a round with a revolution";
    EXPECT_TRUE(e->roundOver) << "the even side is out";
    EXPECT_EQ(e->fallen, 5);
    EXPECT_EQ(rp.finalPlaces(), (std::array<int, kSeats>{5, 4, 1, 2, 3, 6}));
}

// A play no seat still in play can beat wins its trick at once: its seat leads again
// and the packet tells the clients to pace its next plays. Not when the play goes out,
// not when its seat's lamp is due (the event byte lights the lamp), not in the short round.
TEST(PlayEvents, AnUnbeatablePlayMakesAPacedRun) {
    const Cards low = cards({4, 5, 6, 7, 8, 9, 10});
    struct Case {
        const char* what;
        Cards leader;
        bool events;
        PlayedAction action;
        wire::PlayEvent event;
        int next;
        TurnMode mode;
    };
    const Case cases[] = {
        {"unbeatable, cards left", cards({17, 17, 11, 11, 12, 12, 13, 13}), true,
         PlayedAction::kOpening, wire::PlayEvent::kPaced, 0, TurnMode::kLead},
        {"unbeatable, the lamp due", cards({17, 17, 11, 11, 12, 12, 13}), true,
         PlayedAction::kOpening, wire::PlayEvent::kNone, 1, TurnMode::kBurn},
        {"unbeatable, going out", cards({17, 17}), true, PlayedAction::kWentOut,
         wire::PlayEvent::kNone, 1, TurnMode::kBurn},
        {"the short round", cards({17, 17, 11, 11, 12, 12, 13}), false, PlayedAction::kOpening,
         wire::PlayEvent::kNone, 1, TurnMode::kFollow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundPlay rp;
        rp.start({c.leader, low, low, low, low, low}, 0, PlayOptions{c.events, -1});
        auto step = rp.play(0, ids({0, 1}));  // the two big jokers
        ASSERT_TRUE(step);
        EXPECT_EQ(step->action, c.action);
        EXPECT_EQ(step->next, c.next);
        EXPECT_EQ(step->mode, c.mode);
        EXPECT_EQ(step->event, c.event);
    }
    // A play one seat could beat goes round as usual.
    RoundPlay rp = whole(
        {cards({16, 16, 11, 11, 12, 12, 13}), low, low, low, low, cards({17, 17, 4, 5, 6, 7, 8})});
    auto step = rp.play(0, ids({0, 1}));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->event, wire::PlayEvent::kNone);
    EXPECT_EQ(step->next, 1);
}

// A burn that wins its trick earns the burner a burn tribute from the seat it burnt;
// a caught burn earns nothing; only a seat's first standing burn counts.
TEST(PlayEvents, AStandingBurnOwesTheBurnerATributeFromTheSeatItBurnt) {
    const Cards weak = cards({4, 5, 6, 7, 8, 9, 10});
    // Seat 0 leads K K twice; seat 1 burns with A A each time and nobody goes over it,
    // the second time after seat 2 burnt back (caught) and seat 3 caught that.
    RoundPlay rp = whole({cards({13, 13, 13, 13, 5, 5, 5}), cards({14, 14, 14, 14, 4, 4, 4}),
                          cards({15, 15, 4, 4, 4, 4, 4}), weak, weak, weak});
    ASSERT_TRUE(rp.play(0, ids({0, 1})));
    auto burn = rp.play(1, ids({0, 1}));
    ASSERT_TRUE(burn);
    ASSERT_EQ(burn->action, PlayedAction::kBurn);
    EXPECT_EQ(rp.burnTributeFrom(1), -1) << "not before the trick is won";
    auto caught = rp.play(2, ids({0, 1}));  // 2 2 over A A: a burn that catches
    ASSERT_TRUE(caught);
    ASSERT_EQ(caught->caught, 1);
    for (int s : {3, 4, 5, 0, 1}) ASSERT_TRUE(rp.pass(s)) << s;
    EXPECT_EQ(rp.burnTributeFrom(1), -1) << "seat 1's burn was caught";
    EXPECT_EQ(rp.burnTributeFrom(2), 1) << "seat 2's burn stood over seat 1's";
    EXPECT_EQ(rp.current(), 2);
}

// The search for a play over the table, held against every subset of small hands: it
// finds a play exactly when some selection of the hand passes the client's check.
TEST(PlayRules, AnyPlayBeatsFindsAPlayExactlyWhenOneExists) {
    Rng rng(5);
    const int ranks[] = {4, 5, 9, 10, 11, 12, 13, 14, 15, 15, 16, 17};
    int found = 0;
    for (int round = 0; round < 400; ++round) {
        Cards hand, table;
        const int n = 3 + int(rng.below(7));
        for (int i = 0; i < n; ++i)
            hand.push_back(rules::composeCard(ranks[rng.below(12)], 4, 0, i));
        sortHand(hand);
        const int t = 1 + int(rng.below(3));
        const int natural = ranks[rng.below(8)];
        for (int i = 0; i < t; ++i)
            table.push_back(
                rules::composeCard(rng.below(4) ? natural : ranks[8 + rng.below(4)], 4, 0, 0));
        sortHand(table);
        const rules::PlayClass cls = checkPlay(table, t, rules::PlayClass::kNone, {});
        if (cls == rules::PlayClass::kNone) continue;
        bool any = false;
        for (unsigned mask = 1; mask < (1u << n) && !any; ++mask) {
            Cards sel;
            for (int i = 0; i < n; ++i)
                if (mask & (1u << i)) sel.push_back(hand[std::size_t(i)]);
            any = checkPlay(sel, n, cls, table) != rules::PlayClass::kNone;
        }
        EXPECT_EQ(anyPlayBeats(hand, cls, table), any)
            << cardsText(hand) << " against " << cardsText(table);
        found += any ? 1 : 0;
    }
    EXPECT_GT(found, 50);
}

}  // namespace
