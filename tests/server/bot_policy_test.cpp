// The bots' judgement on small hands: a declaration is a bet on the first place, so the
// blind one wants a very strong hand and the open one a strong hand; a play kept back
// over a partner's is a yield only when the partner is near going out.
#include <gtest/gtest.h>

#include "rules/notation.h"
#include "server/bot.h"

using namespace server;

namespace {

Cards hand(const char* text) {
    rules::ParsedCards p = rules::parseCards(text);
    EXPECT_TRUE(p.ok()) << text;
    Cards c = p.cards;
    sortHand(c);
    return c;
}

TEST(BotPolicy, DeclaresWithAStrongHandOnly) {
    struct Case {
        const char* hand;
        bool pre, open;
    };
    // Power: a big joker 3, a small joker 2, a two 1.
    const Case cases[] = {
        {"3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS", false, false},          // 0
        {"BJ SJ 2S 2H 5S 6S", false, false},                             // 7
        {"BJ SJ 2S 2H 2C 2D 5S", false, true},                           // 9
        {"BJ BJ SJ 2S 5S 6S", false, true},                              // 9
        {"BJ BJ SJ 2S 2H 5S", false, true},                              // 10
        {"BJ BJ SJ 2S 2H 2C 5S", true, true},                            // 11
        {"BJ BJ BJ SJ 7S", true, true},                                  // 11
        {"SJ SJ SJ SJ 2S 2H 2C 2D 2S 2H 2C 2D 5S", true, true},          // 16
        {"2S 2H 2C 2D 2S 2H 2C 2D 2S 2H 2C 2D 2S 2H 2C 2D", true, true}  // 16 twos
    };
    for (const Case& c : cases) {
        std::unique_ptr<Bot> bot = makeBot(1);
        Cards h = hand(c.hand);
        EXPECT_EQ(bot->wantsToPreDeclare(h), c.pre) << c.hand;
        EXPECT_EQ(bot->wantsToOpenDeclare(h), c.open) << c.hand;
    }
}

TEST(BotPolicy, YieldsOnlyToAPartnerNearGoingOut) {
    struct Case {
        int partnerCards;
        bool yields;
    };
    const Case cases[] = {{1, true}, {6, true}, {7, false}, {20, false}};
    const Cards mine = hand("AS KS 9S 9H 5S");
    const Cards table = hand("8S 8H");
    for (const Case& c : cases) {
        SeatView v;
        v.seat = 0;
        v.hand = mine;
        v.leading = false;
        v.tableClass = rules::PlayClass::kOrdinary;
        v.tableCards = table;
        v.tableOwner = 2;
        v.cardCounts = {5, 10, c.partnerCards, 10, 10, 10};
        v.mode = wire::TurnMode::kYield;
        std::unique_ptr<Bot> bot = makeBot(1);
        EXPECT_FALSE(bot->choosePlay(v)) << "a partner who still plays on is not beaten";
        EXPECT_EQ(bot->yields(v), c.yields) << c.partnerCards << " cards";
    }
}

}  // namespace
