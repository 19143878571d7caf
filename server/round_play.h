#pragma once
// The play phase of one round as pure state: whose turn it is and with which choices,
// the play to beat, the passes of the trick, burns and catches, take-overs, lamps, who
// has gone out and in which place (docs/RULES.md). It checks every play with the rules
// exactly as the client does and knows nothing of packets or time.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "server/deck.h"
#include "wire/commands.h"

namespace server {

// The turn modes and actions are the played-hand command's (wire/commands.h).
using wire::PlayedAction;
using wire::TurnMode;

// What one accepted step did, in the terms of the played-hand command.
struct PlayStep {
    int actor = -1;
    PlayedAction action = PlayedAction::kPass;
    Cards cards;  // what was played (with the actor's CardIds)
    rules::PlayClass playClass = rules::PlayClass::kNone;
    int next = -1;  // the seat to act next; -1 when the round is over
    TurnMode mode = TurnMode::kNone;
    // kLampLit: the next seat's lamp; kPaced: nobody can beat the play, its seat leads again
    wire::PlayEvent event = wire::PlayEvent::kNone;
    int place = 0;    // the actor's finishing place when he went out
    int caught = -1;  // the burner whose burn this play caught
    int fallen = -1;  // round over: the seat that took the last place
    bool roundOver = false;
};

inline constexpr std::size_t kLampCards = 5;  // a lamp is lit at five cards or fewer

struct PlayOptions {
    // Burns, yields, take-overs, lamps and the fall; off: the short round's play.
    bool events = false;
    // A seat that revolted: it holds its cards, plays none and has place 4.
    int sittingOut = -1;
};

class RoundPlay {
  public:
    void start(std::array<Cards, kSeats> hands, int leader, PlayOptions options = {});

    bool over() const { return over_; }
    int current() const { return current_; }
    TurnMode mode() const { return mode_; }
    rules::PlayClass tableClass() const { return tableClass_; }
    const Cards& tableCards() const { return tableCards_; }
    int tableOwner() const { return owner_; }
    const Cards& hand(int seat) const { return hands_[seat]; }
    int place(int seat) const { return places_[seat]; }
    int outCount() const { return outCount_; }

    // A play by CardIds. Refused (nothing returned) when it is not the seat's turn, an
    // id is repeated or not in the hand, or the rules refuse the cards.
    std::optional<PlayStep> play(int seat, std::span<const std::uint8_t> ids);
    // The same by cards of the hand (bots).
    std::optional<PlayStep> playCards(int seat, std::span<const CardCode> cards);
    // A pass; refused while the seat leads. Passing on a take-over declines it.
    std::optional<PlayStep> pass(int seat);
    // A yield (a pass that leaves the trick to the partner); only when offered.
    std::optional<PlayStep> yield(int seat);
    // Taking over the lead of a partner who went out; only when offered.
    std::optional<PlayStep> takeLead(int seat);
    int burner() const { return burner_; }
    // The seat whose Dravik play `seat`'s first standing burn of the round went over (a
    // burn nobody caught that won its trick), or -1: it owes `seat` a burn tribute.
    int burnTributeFrom(int seat) const { return burnTributeFrom_[seat]; }
    int sittingOut() const { return sittingOut_; }

    // After the round: every seat's place, the seats that did not go out ranked after
    // the others by fewer cards held, then by seat order from the last one out.
    std::array<int, kSeats> finalPlaces() const;

  private:
    bool inPlay(int seat) const { return seat != sittingOut_ && !hands_[seat].empty(); }
    int nextWithCards(int from) const;
    bool roundEnds() const;
    int seatsWithCards() const;
    int nextFreePlace() const;
    wire::TurnMode followMode(int next) const;
    void endTrick(int leader);
    // Everyone else passed on the play on the table (or nobody could beat it).
    void trickWon();
    // No seat still in play but the owner holds a play over the table.
    bool unbeatable() const;
    bool lampDue(int seat) const { return !lamp_[seat] && hands_[seat].size() <= kLampCards; }
    // Fills the step's next seat, mode and lamp from the state now.
    void finishStep(PlayStep& step);

    std::array<Cards, kSeats> hands_{};
    std::array<int, kSeats> places_{};
    int outCount_ = 0;
    int lastOut_ = 0;
    int current_ = 0;
    TurnMode mode_ = TurnMode::kLead;
    rules::PlayClass tableClass_ = rules::PlayClass::kNone;
    Cards tableCards_;
    int owner_ = -1;
    int passes_ = 0;
    int sittingOut_ = -1;
    bool events_ = false;
    int burner_ = -1;
    int burnVictim_ = -1;  // the table play is a burn over this seat's play
    std::array<int, kSeats> burnTributeFrom_{};
    std::array<bool, kSeats> lamp_{};
    bool over_ = true;
};

}  // namespace server
