#pragma once
// The result of a round: who won, by how much, levels, the cards still held and the
// tribute the next round requires. Pure arithmetic; the table applies it to profiles.
#include <array>
#include <cstdint>
#include <vector>

#include "server/deck.h"

namespace server {

inline constexpr int kMaxLevel = 40;

struct SeatResult {
    int place = 0;             // 1..6
    int outcome = 0;           // 1 won, 2 lost, 0 drawn (the game has no draws: place sums are odd)
    std::uint64_t amount = 0;  // gold won or lost
    int levelAfter = 1;
    int fallTributeCards = 0;   // cards this seat receives as fall tribute next round
    int fallTributePayer = -1;  // seat that pays them
    int pointTributeCards = 0;  // cards this seat receives as point tribute from the seat opposite
    int burnTributePayer = -1;  // the seat that pays this seat one burn tribute
    int stuffyTributeReceiver = -1;  // the seat this seat pays one stuffy tribute
    Cards held;                      // cards still in hand
};

struct RoundResult {
    std::array<SeatResult, kSeats> seats;
    std::uint32_t stake = 0;
    bool sweep = false;   // one side took places 1 to 3 (串三户); ends the game
    int winningTeam = 0;  // 0 even seats, 1 odd seats
};

struct RoundFacts {
    std::array<int, kSeats> places{};
    std::array<Cards, kSeats> held;
    std::array<int, kSeats> levelsBefore{};
    int declarations = 0;  // doublings of the round: declarations and a head
    std::uint32_t stake = 100;
    bool tributeFollows = false;  // the next round belongs to the same game
    // The fall tribute is two cards when the first place's side also took place 2
    // (the whole game; the short round always pays one).
    bool twoCardFall = false;
    // The whole round's tributes: how each seat declared (0 not, 1 pre, 2 open), the
    // seat that revolted, and for each seat the seat its first standing burn went over.
    std::array<int, kSeats> declared{};
    int revolter = -1;
    std::array<int, kSeats> burnTributeFrom{-1, -1, -1, -1, -1, -1};
};

RoundResult scoreRound(const RoundFacts& facts);

// The tribute kinds of the tribute command; only the fall tribute asks for a return.
enum class TributeKind { kPoint = 1, kBurn = 2, kStuffy = 3, kFall = 4 };

struct TributeDue {
    TributeKind kind = TributeKind::kFall;
    int giver = -1;
    int receiver = -1;
    int count = 1;
};

// The tributes a round's result requires of the next round, in the order they are
// paid: the fall tribute, then point, burn and stuffy tributes, each in seat order.
std::vector<TributeDue> tributesOwed(const RoundResult& r);

}  // namespace server
