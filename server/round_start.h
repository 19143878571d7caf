#pragma once
// The round-start stages of one deal as pure state: the pre-declaration, the open
// declaration, buying a three, work, the revolution and the head choice (docs/RULES.md).
// It decides who is offered each stage, checks every answer (a seat not offered, a
// second answer or a malformed one is ignored) and keeps the hands as the exchanges
// leave them. It knows nothing of packets or time: what happened is read back as notes.
#include <array>
#include <cstdint>
#include <vector>

#include "server/deck.h"

namespace server {

enum class StartStage { kPreDeclare, kOpenDeclare, kWork, kRevolution, kHead, kDone };

struct StartNote {
    enum class Kind {
        kOffer,         // `stage` opened for the seats in `offered`
        kPreDeclared,   // seat
        kOpenDeclared,  // seat
        kExchange,      // seat bought `card` (with its CardId) from `other`, who got `paid`
        kWorked,        // seat works with `count` fours, `card` one of them
        kRevolted,      // seat
        kVoid,          // two or more revolted: the cards are dealt again
        kHead,          // seat chose a head
        kNoHead,        // seat chose no head
    };
    Kind kind = Kind::kOffer;
    StartStage stage = StartStage::kPreDeclare;
    std::vector<int> offered;
    int seat = -1;
    int other = -1;
    CardCode card = 0;
    CardCode paid = 0;
    int count = 0;
};

class RoundStart {
  public:
    // `whole`: every stage; otherwise the pre-declaration only (the short round).
    // `revolutionOffered`: false after too many void deals in a row.
    void begin(std::array<Cards, kSeats> hands, bool whole, bool revolutionOffered);

    StartStage stage() const { return stage_; }
    bool done() const { return stage_ == StartStage::kDone; }
    bool voided() const { return voided_; }
    // The seat was offered the current stage and has not answered yet.
    bool awaits(int seat) const { return seat >= 0 && seat < kSeats && awaiting_[seat]; }
    const std::vector<int>& offered() const { return offered_; }

    // Answers; false when ignored. Declare: the current declaration stage.
    bool declare(int seat, bool yes);
    // Work: `count` 0 declines; otherwise `cardId` must name a four of the seat's best
    // suit and `count` be the number of fours of that suit.
    bool work(int seat, int cardId, int count);
    bool revolt(int seat, bool yes);
    bool head(int seat, bool yes);

    std::vector<StartNote> takeNotes();

    const std::array<Cards, kSeats>& hands() const { return hands_; }
    int doublings() const { return doublings_; }  // declarations and a head
    // How the seat declared: 0 not, 1 pre-declared (预点), 2 declared openly (明点).
    int declared(int seat) const { return declared_[seat]; }
    int worker() const { return worker_; }
    int revolter() const { return revolter_; }  // the one seat sitting out, or -1
    int headSeat() const { return headSeat_; }  // the seat that chose a head, or -1
    // The seat that leads the first trick instead of the usual leader, or -1.
    int firstLeader() const { return headSeat_ >= 0 ? headSeat_ : worker_; }

  private:
    void open(StartStage s);
    void advanceIfAnswered();
    void exchangeThrees();
    bool answer(int seat, StartStage s);

    std::array<Cards, kSeats> hands_{};
    StartStage stage_ = StartStage::kDone;
    bool whole_ = false;
    bool revolutionOffered_ = true;
    std::array<bool, kSeats> awaiting_{};
    std::array<int, kSeats> declared_{};
    std::vector<int> offered_;
    std::vector<int> revolted_;
    std::vector<StartNote> notes_;
    int doublings_ = 0;
    int worker_ = -1, workCount_ = 0;
    int revolter_ = -1;
    int headSeat_ = -1;
    bool voided_ = false;
};

// Counts used by the stages and the bots.
int jokersIn(std::span<const CardCode> hand);
int rankCount(std::span<const CardCode> hand, int rank);

}  // namespace server
