#include "server/scoring.h"

#include <algorithm>

namespace server {

RoundResult scoreRound(const RoundFacts& f) {
    RoundResult r;
    r.stake = f.stake;
    int sum[2] = {0, 0};
    for (int s = 0; s < kSeats; ++s) sum[s % 2] += f.places[s];
    r.winningTeam = sum[0] < sum[1] ? 0 : 1;
    int diff = std::abs(sum[0] - sum[1]);
    // 串三户: the winners hold places 1, 2 and 3 (sum 6).
    r.sweep = sum[r.winningTeam] == 6;
    std::uint64_t multiplier = 1u << std::min(f.declarations, 3);
    if (r.sweep) multiplier *= 2;
    std::uint64_t amount = std::uint64_t(f.stake) * std::uint64_t(diff) * multiplier;

    int first = -1, second = -1, last = -1;
    for (int s = 0; s < kSeats; ++s) {
        SeatResult& sr = r.seats[s];
        sr.place = f.places[s];
        bool won = s % 2 == r.winningTeam;
        sr.outcome = won ? 1 : 2;
        sr.amount = amount;
        sr.levelAfter = std::clamp(f.levelsBefore[s] + (won ? (r.sweep ? 2 : 1) : 0), 1, kMaxLevel);
        sr.held = f.held[s];
        if (sr.place == 1) first = s;
        if (sr.place == 2) second = s;
        if (sr.place == kSeats) last = s;
    }
    // Fall tribute: within a game, the last place pays the first place when they sit on
    // different sides.
    if (f.tributeFollows && !r.sweep && first >= 0 && last >= 0 && first % 2 != last % 2) {
        r.seats[first].fallTributeCards = f.twoCardFall && second % 2 == first % 2 ? 2 : 1;
        r.seats[first].fallTributePayer = last;
    }
    if (!f.tributeFollows || r.sweep) return r;
    // Point tribute: a declaration bets on the first place against the seat opposite.
    // Won, that seat pays the declarer; lost, the declarer pays it: two cards for a
    // pre-declaration, one for an open one. Two bets across one pair are set off.
    std::array<int, kSeats> pointOwed{};  // cards the seat gets from the seat opposite
    for (int s = 0; s < kSeats; ++s) {
        if (f.declared[s] == 0) continue;
        const int cards = f.declared[s] == 1 ? 2 : 1;
        pointOwed[std::size_t(r.seats[s].place == 1 ? s : (s + 3) % kSeats)] += cards;
    }
    for (int s = 0; s < 3; ++s) {
        const int net = pointOwed[s] - pointOwed[s + 3];
        if (net != 0) r.seats[net > 0 ? s : s + 3].pointTributeCards = std::abs(net);
    }
    // Burn tribute: the seat burnt by a burn that won its trick pays the burner.
    for (int s = 0; s < kSeats; ++s) r.seats[s].burnTributePayer = f.burnTributeFrom[s];
    // Stuffy tribute: the revolter gave up an unplayed hand; it pays the seat opposite.
    if (f.revolter >= 0 && f.revolter < kSeats)
        r.seats[f.revolter].stuffyTributeReceiver = (f.revolter + 3) % kSeats;
    return r;
}

std::vector<TributeDue> tributesOwed(const RoundResult& r) {
    std::vector<TributeDue> out;
    for (int s = 0; s < kSeats; ++s)
        if (r.seats[s].fallTributeCards > 0)
            out.push_back(
                {TributeKind::kFall, r.seats[s].fallTributePayer, s, r.seats[s].fallTributeCards});
    for (int s = 0; s < kSeats; ++s)
        if (r.seats[s].pointTributeCards > 0)
            out.push_back({TributeKind::kPoint, (s + 3) % kSeats, s, r.seats[s].pointTributeCards});
    for (int s = 0; s < kSeats; ++s)
        if (r.seats[s].burnTributePayer >= 0)
            out.push_back({TributeKind::kBurn, r.seats[s].burnTributePayer, s, 1});
    for (int s = 0; s < kSeats; ++s)
        if (r.seats[s].stuffyTributeReceiver >= 0)
            out.push_back({TributeKind::kStuffy, s, r.seats[s].stuffyTributeReceiver, 1});
    return out;
}

}  // namespace server
