#include "server/play_rules.h"

#include <algorithm>
#include <array>

#include "rules/hand.h"
#include "rules/hint.h"
#include "rules/validation.h"

namespace server {

rules::PlayClass checkPlay(std::span<const CardCode> selected, int handCount,
                           rules::PlayClass tableClass, std::span<const CardCode> tableCards) {
    rules::PlayVerdict v = rules::validateSelection(selected, handCount, tableClass, tableCards);
    return v.play ? v.playClass : rules::PlayClass::kNone;
}

std::vector<Cards> followCandidates(std::span<const CardCode> hand, rules::PlayClass tableClass,
                                    std::span<const CardCode> tableCards) {
    std::vector<Cards> out;
    for (const auto& cand : rules::FollowHint(hand, tableCards)) {
        Cards c;
        for (int pos : cand)
            if (pos >= 0 && pos < int(hand.size())) c.push_back(hand[pos]);
        if (checkPlay(c, int(hand.size()), tableClass, tableCards) != rules::PlayClass::kNone)
            out.push_back(std::move(c));
    }
    return out;
}

bool anyPlayBeats(std::span<const CardCode> hand, rules::PlayClass tableClass,
                  std::span<const CardCode> tableCards) {
    // The hint finds most answers at once; only a hand it finds nothing in is searched.
    if (!followCandidates(hand, tableClass, tableCards).empty()) return true;
    std::array<std::vector<std::size_t>, rules::kHighestRank + 1> at;  // positions by rank
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const int r = rules::rankOf(hand[i]);
        if (r >= rules::kLowestRank && r <= rules::kHighestRank) at[std::size_t(r)].push_back(i);
    }
    const auto& twos = at[rules::kRankTwo];
    const auto& small = at[rules::kRankSmallJoker];
    const auto& big = at[rules::kRankBigJoker];
    const int handCount = int(hand.size());
    std::vector<std::size_t> pick;
    Cards cards;
    auto tryShape = [&](int rank, std::size_t n, std::size_t t, std::size_t s, std::size_t b) {
        pick.clear();
        if (rank)
            pick.insert(pick.end(), at[std::size_t(rank)].begin(),
                        at[std::size_t(rank)].begin() + std::ptrdiff_t(n));
        pick.insert(pick.end(), twos.begin(), twos.begin() + std::ptrdiff_t(t));
        pick.insert(pick.end(), small.begin(), small.begin() + std::ptrdiff_t(s));
        pick.insert(pick.end(), big.begin(), big.begin() + std::ptrdiff_t(b));
        if (pick.empty() || pick.size() > std::size_t(rules::kMaxPlayCards)) return false;
        std::sort(pick.begin(), pick.end());  // in hand order, as the client lists them
        cards.clear();
        for (std::size_t i : pick) cards.push_back(hand[i]);
        return checkPlay(cards, handCount, tableClass, tableCards) != rules::PlayClass::kNone;
    };
    for (int rank = 0; rank <= rules::kRankAce; ++rank) {
        if (rank != 0 && (rank < rules::kLowestRank || at[std::size_t(rank)].empty())) continue;
        const std::size_t from = rank ? 1 : 0, to = rank ? at[std::size_t(rank)].size() : 0;
        for (std::size_t n = from; n <= to; ++n)
            for (std::size_t t = 0; t <= twos.size(); ++t)
                for (std::size_t s = 0; s <= small.size(); ++s)
                    for (std::size_t b = 0; b <= big.size(); ++b)
                        if (tryShape(rank, n, t, s, b)) return true;
    }
    return false;
}

Cards leadProposal(std::span<const CardCode> hand) {
    Cards c;
    for (int pos : rules::LeadHint(hand, false))
        if (pos >= 0 && pos < int(hand.size())) c.push_back(hand[pos]);
    return c;
}

void sortHand(Cards& hand) { rules::sortCards(hand); }

}  // namespace server
