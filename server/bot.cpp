#include "server/bot.h"

#include <algorithm>

#include "rules/tribute_return.h"
#include "rules/work.h"
#include "server/round_start.h"

namespace server {
namespace {

bool isHigh(CardCode c) { return rules::rankOf(c) >= rules::kRankTwo; }

bool usesHighCards(const Cards& c) { return std::any_of(c.begin(), c.end(), isHigh); }

int countRank(std::span<const CardCode> hand, int rank) {
    return int(std::count_if(hand.begin(), hand.end(),
                             [&](CardCode c) { return rules::rankOf(c) == rank; }));
}

// Natural cards of the candidate's rank left behind in the hand: breaking a group.
bool breaksGroup(std::span<const CardCode> hand, const Cards& cand) {
    for (CardCode c : cand) {
        int r = rules::rankOf(c);
        if (rules::isNatural(r)) {
            int used = countRank(cand, r);
            return countRank(hand, r) > used;
        }
    }
    return false;
}

// The cards that win tricks late: a big joker counts 3, a small one 2, a two 1. A
// dealt hand averages 6; one in five hands reaches 9, one in fourteen 11.
int handPower(std::span<const CardCode> hand) {
    return 3 * rankCount(hand, rules::kRankBigJoker) + 2 * rankCount(hand, rules::kRankSmallJoker) +
           rankCount(hand, rules::kRankTwo);
}
constexpr int kPreDeclarePower = 11;
constexpr int kOpenDeclarePower = 9;
constexpr int kPartnerNearOut = 6;  // cards

class HouseBot : public Bot {
  public:
    explicit HouseBot(std::uint64_t seed) : rng_(seed) {}

    std::optional<Cards> choosePlay(const SeatView& v) override {
        if (v.leading) return leadProposal(v.hand);
        auto cands = followCandidates(v.hand, v.tableClass, v.tableCards);
        if (cands.empty()) return std::nullopt;
        bool partner =
            v.tableOwner >= 0 && v.tableOwner % 2 == v.seat % 2 && v.tableOwner != v.seat;
        bool ownerHolds = v.tableOwner >= 0 && v.cardCounts[v.tableOwner] > 0;
        int handSize = int(v.hand.size());
        // Going out ends every worry.
        for (const auto& c : cands)
            if (int(c.size()) == handSize) return c;
        // Do not beat a partner who still plays on.
        if (partner && ownerHolds) return std::nullopt;
        bool danger = v.tableOwner >= 0 && v.cardCounts[v.tableOwner] <= 6;
        bool endgame = handSize <= 8;
        const Cards* pick = nullptr;
        // First choice: natural cards of an exact group; then a natural group broken,
        // unless a pair would be broken for a single; twos and jokers only when they matter.
        for (const auto& c : cands)
            if (!usesHighCards(c) && !breaksGroup(v.hand, c)) {
                pick = &c;
                break;
            }
        if (!pick)
            for (const auto& c : cands)
                if (!usesHighCards(c) && (c.size() > 1 || danger || endgame)) {
                    pick = &c;
                    break;
                }
        if (!pick && (danger || endgame || rng_.below(4) == 0)) pick = &cands.front();
        if (!pick) return std::nullopt;
        // Now and then hold back an early, cheap follow to keep the play varied.
        if (!danger && !endgame && rng_.below(10) == 0) return std::nullopt;
        return *pick;
    }

    // A declaration bets on the first place (a point tribute either way): the blind
    // bet wants a very strong hand, the open one a strong hand.
    bool wantsToPreDeclare(std::span<const CardCode> hand) override {
        return handPower(hand) >= kPreDeclarePower;
    }

    bool wantsToOpenDeclare(std::span<const CardCode> hand) override {
        return handPower(hand) >= kOpenDeclarePower;
    }

    // Work pays with many fours, or with a joker to hold the first lead.
    std::optional<WorkShow> goesToWork(std::span<const CardCode> hand) override {
        rules::WorkEligibility e = rules::CheckWorkEligibility(hand);
        if (!e.eligible || e.raise.empty()) return std::nullopt;
        if (e.bestSameSuitCount < 3 && jokersIn(hand) == 0) return std::nullopt;
        return WorkShow{rules::cardIdOf(hand[std::size_t(e.raise[0])]), e.bestSameSuitCount};
    }

    // No joker and few twos: the hand is not worth playing.
    bool wantsToRevolt(std::span<const CardCode> hand) override {
        return jokersIn(hand) == 0 && rankCount(hand, rules::kRankTwo) <= 2;
    }

    bool wantsHead(std::span<const CardCode> hand) override {
        return jokersIn(hand) >= 2 || rankCount(hand, rules::kRankTwo) >= 4;
    }

    // The partner near going out keeps his lead: the yield says so. Otherwise a play
    // kept back is a plain pass.
    bool yields(const SeatView& v) override {
        return v.tableOwner >= 0 && v.cardCounts[std::size_t(v.tableOwner)] <= kPartnerNearOut;
    }

    bool takesOverLead(const SeatView&) override { return true; }

    bool acceptsTribute() override { return true; }

    Cards chooseReturn(std::span<const CardCode> hand, int count,
                       std::span<const std::uint8_t> noReturn) override {
        return automaticReturn(hand, count, noReturn);
    }

  private:
    Rng rng_;
};

}  // namespace

Cards automaticReturn(std::span<const CardCode> hand, int count,
                      std::span<const std::uint8_t> noReturn) {
    Cards out;
    rules::ReturnDecision d = rules::chooseAutomaticReturn(hand, count, noReturn);
    if (!d.ok) return out;
    for (int pos : d.chosen)
        if (pos >= 0 && pos < int(hand.size())) out.push_back(hand[pos]);
    return out;
}

std::unique_ptr<Bot> makeBot(std::uint64_t seed) { return std::make_unique<HouseBot>(seed); }

}  // namespace server
