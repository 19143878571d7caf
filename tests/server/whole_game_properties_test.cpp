// Whole games of six bots on the virtual-time loop, read from the table's event lines:
// every accepted play is one the client would accept, every hand change keeps the 216
// cards together, places are 1..6 once each (a revolter's 4, the fallen seat's 6), a
// double revolution deals again without a play in between, every fall tribute gets as
// many cards back, every tribute keeps to its rule and moves exactly its cards, no seat
// could have beaten a paced play, and every stage and play event of the rules comes up
// in every block of 50 games. The short round (--simple) shows none of the whole round's stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "platform/fake/fake_event_loop.h"
#include "rules/notation.h"
#include "rules/validation.h"
#include "server/event_log.h"
#include "server/table.h"

using namespace server;

namespace {

struct NoHost : TableHost {
    bool ended = false;
    void unseated(Session&, bool) override {}
    void holdExpired(std::uint16_t) override {}
    void tableEnded(Table&) override { ended = true; }
    void disconnect(Session&) override {}
};

using Tally = std::map<CardCode, int>;

void add(Tally& t, std::span<const CardCode> cards, int sign = 1) {
    for (CardCode c : cards) t[rules::tableCodeOf(c)] += sign;
    std::erase_if(t, [](const auto& kv) { return kv.second == 0; });
}

Tally fullDeck() {
    Tally t;
    for (int rank = 3; rank <= 15; ++rank)
        for (int suit : {1, 2, 4, 8})
            t[rules::tableCodeOf(rules::composeCard(rank, suit, 0, 0))] = 4;
    for (int rank : {16, 17}) t[rules::tableCodeOf(rules::composeCard(rank, 1, 0, 0))] = 4;
    return t;
}

Cards parse(std::string_view text) {
    rules::ParsedCards p = rules::parseCards(text);
    EXPECT_TRUE(p.ok()) << text;
    return p.cards;
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The stages and events the rules name, by the event line that tells each.
struct EventKind {
    const char* name;
    bool (*seen)(std::string_view line);
};
const EventKind kEvents[] = {
    {"pre-declaration", [](std::string_view l) { return endsWith(l, " pre-declares"); }},
    {"open declaration", [](std::string_view l) { return endsWith(l, " declares openly"); }},
    {"three bought", [](std::string_view l) { return l.find(" buys a three ") != l.npos; }},
    {"work", [](std::string_view l) { return l.find(" works with ") != l.npos; }},
    {"revolution", [](std::string_view l) { return endsWith(l, " revolts"); }},
    {"double revolution", [](std::string_view l) { return l.starts_with("double revolution"); }},
    {"head", [](std::string_view l) { return endsWith(l, " head") && !endsWith(l, " no head"); }},
    {"no head", [](std::string_view l) { return endsWith(l, " no head"); }},
    {"fall tribute", [](std::string_view l) { return l.find(" returns ") != l.npos; }},
    {"two-card fall tribute",
     [](std::string_view l) {
         auto at = l.find(" returns ");
         return at != l.npos && std::count(l.begin() + long(at) + 9, l.end(), ' ') == 4;
     }},
    {"point tribute",
     [](std::string_view l) {
         return l.starts_with("point tribute seat ") && l.find(" pays ") != l.npos;
     }},
    {"burn tribute",
     [](std::string_view l) {
         return l.starts_with("burn tribute seat ") && l.find(" pays ") != l.npos;
     }},
    {"stuffy tribute",
     [](std::string_view l) {
         return l.starts_with("stuffy tribute seat ") && l.find(" pays ") != l.npos;
     }},
    {"burn", [](std::string_view l) { return endsWith(l, " burns"); }},
    {"catch", [](std::string_view l) { return l.find(" catches the burn ") != l.npos; }},
    {"yield", [](std::string_view l) { return endsWith(l, " yields"); }},
    {"take-over", [](std::string_view l) { return endsWith(l, " takes over the lead"); }},
    {"lamp", [](std::string_view l) { return endsWith(l, " lamp lit"); }},
    {"paced run", [](std::string_view l) { return endsWith(l, " paced run"); }},
    {"fall", [](std::string_view l) { return endsWith(l, " falls"); }},
};

int seatAfter(std::string_view line, std::string_view word) {
    auto at = line.find(word);
    return at == line.npos ? -1 : line[at + word.size()] - '0';
}

// Reads one table's event lines (without the "table N " in front) and notes every
// line that breaks a rule.
class Story {
  public:
    std::map<std::string, int> events;
    std::vector<std::string> faults;
    int deals = 0, rounds = 0;

    void line(std::string_view l) {
        recent_.emplace_back(l);
        if (recent_.size() > 12) recent_.erase(recent_.begin());
        for (const EventKind& k : kEvents)
            if (k.seen(l)) ++events[k.name];
        if (l.starts_with("seat ") && l.find(" hand ") == 6) return hand(l[5] - '0', l.substr(12));
        if (l.starts_with("seat ") && l.find(" plays ") == 6) return play(l[5] - '0', l.substr(13));
        if (l.starts_with("round ") && endsWith(l, " deal")) return deal();
        if (l.starts_with("round ") && l.find(" over places ") != l.npos) return over(l);
        if (l.starts_with("play leader") || endsWith(l, " to lead")) free_ = true;
        if (l.starts_with("double revolution")) voided_ = true;
        if (endsWith(l, " sits out place 4")) revolter_ = l[5] - '0';
        if (endsWith(l, " falls")) fallen_ = l[5] - '0';
        if (endsWith(l, " paced run")) return paced(l[5] - '0');
        if (l.find("tribute seat ") != l.npos && l.find(" pays ") != l.npos) return tribute(l);
        if (l.starts_with("tribute seat ") && l.find(" returns ") != l.npos) {
            auto from = l.find(" returns ") + 9;
            Cards back = parse(l.substr(from, l.find(" to seat") - from));
            if (int(back.size()) != paid_)
                fault("paid " + std::to_string(paid_) + ", returned " +
                      std::to_string(back.size()));
            moves(l[13] - '0', seatAfter(l, " to seat "), back);
        }
    }

  private:
    // Cards go from one hand to another: the next hand line of each must show it.
    void moves(int from, int to, const Cards& cards) {
        Tally giver, taker;
        add(giver, hands_[from]);
        add(giver, cards, -1);
        add(taker, hands_[to]);
        add(taker, cards);
        expectPlay_[from] = giver;
        expectPlay_[to] = taker;
    }

    // "[point |burn |stuffy ]tribute seat G pays CARDS to seat R": the fall tribute one
    // or two cards from the last place to the first; a point tribute one to four cards
    // (two bets of two and one) across the table; a burn tribute one card between opponents; a
    // stuffy tribute one card from the previous round's revolter to the seat opposite it.
    void tribute(std::string_view l) {
        const std::string kind(l.substr(0, l.find("tribute seat ")));
        const int g = seatAfter(l, "tribute seat "), r = seatAfter(l, " to seat ");
        auto from = l.find(" pays ") + 6;
        Cards cards = parse(l.substr(from, l.find(" to seat") - from));
        const int n = int(cards.size());
        const bool opposite = g == (r + 3) % kSeats, opponents = g % 2 != r % 2;
        bool fits = opponents;
        if (kind.empty()) fits = fits && n >= 1 && n <= 2;
        if (kind == "point ") fits = fits && opposite && n >= 1 && n <= 4;
        if (kind == "burn ") fits = fits && n == 1;
        if (kind == "stuffy ") fits = fits && opposite && n == 1 && g == lastRevolter_;
        if (!fits) fault("a tribute that breaks its rule: " + std::string(l));
        if (kind.empty()) paid_ = n;
        moves(g, r, cards);
    }

    // No other seat still in play holds a play over the paced one, and its seat leads.
    void paced(int seat) {
        for (int s = 0; s < kSeats; ++s)
            if (s != seat && s != revolter_ && !hands_[s].empty() &&
                anyPlayBeats(hands_[s], tableClass_, table_))
                fault("seat " + std::to_string(s) + " could beat the paced play of seat " +
                      std::to_string(seat));
    }

    // The first fault carries the lines that led to it.
    void fault(const std::string& what) {
        std::string context;
        if (faults.empty())
            for (const std::string& r : recent_) context += "\n    " + r;
        faults.push_back(what + context);
    }

    void hand(int seat, std::string_view text) {
        Cards h = parse(text);
        if (expectPlay_[seat]) {
            Tally now, want = *expectPlay_[seat];
            add(now, h);
            if (now != want) fault("seat " + std::to_string(seat) + "'s hand after a play");
            expectPlay_[seat].reset();
        }
        hands_[seat] = h;
    }

    void deal() {
        ++deals;
        Tally all;
        for (const Cards& h : hands_) {
            if (h.size() != 36) fault("a hand of " + std::to_string(h.size()) + " dealt");
            add(all, h);
        }
        if (all != fullDeck()) fault("the deal is not four packs");
        played_.clear();
        if (!voided_) lastRevolter_ = revolter_;  // a void deal owes what the round before did
        voided_ = false;
        free_ = true;
        revolter_ = fallen_ = -1;
    }

    void play(int seat, std::string_view rest) {
        if (voided_) fault("a play after a double revolution");
        auto cls = rest.rfind(" class ");
        Cards cards = parse(rest.substr(0, cls));
        int playClass = std::stoi(std::string(rest.substr(cls + 7)));
        Tally held, sel;
        add(held, hands_[seat]);
        add(sel, cards);
        for (auto [c, n] : sel)
            if (held[c] < n) fault("seat " + std::to_string(seat) + " plays a card it lacks");
        Cards tableCodes;
        for (CardCode c : table_) tableCodes.push_back(rules::tableCodeOf(c));
        rules::PlayVerdict v =
            rules::validateSelection(cards, int(hands_[seat].size()),
                                     free_ ? rules::PlayClass::kNone : tableClass_, tableCodes);
        if (!v.play || int(v.playClass) != playClass)
            fault("seat " + std::to_string(seat) +
                  " made a play the client refuses: " + std::string(rest));
        add(held, cards, -1);
        expectPlay_[seat] = held;
        add(played_, cards);
        table_ = cards;
        tableClass_ = rules::PlayClass(playClass);
        free_ = false;
    }

    void over(std::string_view l) {
        ++rounds;
        auto from = l.find(" over places ") + 13;
        std::array<int, kSeats> places{};
        for (int s = 0; s < kSeats; ++s) places[s] = l[from + 2 * s] - '0';
        std::array<int, kSeats> sorted = places;
        std::sort(sorted.begin(), sorted.end());
        if (sorted != std::array<int, kSeats>{1, 2, 3, 4, 5, 6}) fault("places " + std::string(l));
        if (revolter_ >= 0 && places[revolter_] != 4) fault("the revolter is not fourth");
        if (fallen_ >= 0 && places[fallen_] != 6) fault("the fallen seat is not last");
        Tally all = played_;
        for (const Cards& h : hands_) add(all, h);
        if (all != fullDeck()) fault("cards lost or made in the round");
    }

    std::vector<std::string> recent_;
    std::array<Cards, kSeats> hands_;
    std::array<std::optional<Tally>, kSeats> expectPlay_;
    Tally played_;
    Cards table_;
    rules::PlayClass tableClass_ = rules::PlayClass::kNone;
    bool free_ = true, voided_ = false;
    int revolter_ = -1, fallen_ = -1, paid_ = 0, lastRevolter_ = -1;
};

// One table of six bots for three rounds.
Story playTable(std::uint64_t seed, bool simple) {
    platform::FakeEventLoop loop;
    Options o;
    o.bots = 6;
    o.fast = true;
    o.turnSeconds = 3;
    o.rounds = 3;
    o.seed = seed;
    o.simple = simple;
    EventLog log(nullptr);
    Story story;
    log.tap = [&](const std::string& l) {
        auto at = l.find(' ', 6);  // "table 1 ..."
        story.line(std::string_view(l).substr(at + 1));
    };
    NoHost host;
    Table t(1, TableContext{loop, o, log, host}, seed);
    t.startIfReady();
    for (int i = 0; i < 100000 && !host.ended; ++i) loop.advance(1000);
    EXPECT_TRUE(host.ended) << "seed " << seed << " never ends";
    return story;
}

TEST(WholeGameProperties, FiveHundredSeededGamesKeepTheRulesAndShowEveryStageAndEvent) {
    constexpr int kGames = 500, kBlock = 50;
    std::map<std::string, int> total, block;
    for (int g = 1; g <= kGames; ++g) {
        Story s = playTable(std::uint64_t(g), false);
        for (const std::string& f : s.faults) ADD_FAILURE() << "seed " << g << ": " << f;
        ASSERT_EQ(s.rounds, 3) << "seed " << g;
        ASSERT_GE(s.deals, 3) << "seed " << g;
        for (auto& [k, n] : s.events) total[k] += n, block[k] += n;
        if (g % kBlock == 0) {
            for (const EventKind& k : kEvents)
                EXPECT_GT(block[k.name], 0)
                    << k.name << " never came up in games " << g - kBlock + 1 << ".." << g;
            block.clear();
        }
    }
    std::string freq;
    for (const EventKind& k : kEvents)
        freq += std::string(k.name) + " " + std::to_string(total[k.name]) + "; ";
    std::printf("in %d games: %s\n", kGames, freq.c_str());
}

TEST(WholeGameProperties, TheShortRoundHasNoneOfTheWholeRoundsStages) {
    for (int g = 1; g <= 30; ++g) {
        Story s = playTable(std::uint64_t(g), true);
        for (const std::string& f : s.faults) ADD_FAILURE() << "seed " << g << ": " << f;
        for (const char* absent :
             {"open declaration", "three bought", "work", "revolution", "double revolution", "head",
              "no head", "point tribute", "burn tribute", "stuffy tribute", "burn", "yield",
              "take-over", "lamp", "paced run", "fall"})
            EXPECT_EQ(s.events[absent], 0) << absent << " in the short round, seed " << g;
        EXPECT_EQ(s.deals, 3);
    }
}

}  // namespace
