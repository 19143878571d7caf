#include "server/round_play.h"

#include <algorithm>
#include <optional>

namespace server {
namespace {

constexpr int kRevolterPlace = 4;

}  // namespace

void RoundPlay::start(std::array<Cards, kSeats> hands, int leader, PlayOptions options) {
    const int sittingOut = options.sittingOut;
    events_ = options.events;
    hands_ = std::move(hands);
    for (auto& h : hands_) sortHand(h);
    places_.fill(0);
    lamp_.fill(false);
    sittingOut_ = sittingOut >= 0 && sittingOut < kSeats ? sittingOut : -1;
    outCount_ = 0;
    if (sittingOut_ >= 0) {
        places_[sittingOut_] = kRevolterPlace;
        outCount_ = 1;
        lamp_[(sittingOut_ + 3) % kSeats] = true;  // lit by the revolution itself
    }
    over_ = false;
    current_ = inPlay(leader) ? leader : nextWithCards(leader);
    lastOut_ = current_;
    mode_ = wire::TurnMode::kLead;
    tableClass_ = rules::PlayClass::kNone;
    tableCards_.clear();
    owner_ = -1;
    passes_ = 0;
    burner_ = -1;
    burnVictim_ = -1;
    burnTributeFrom_.fill(-1);
}

int RoundPlay::nextWithCards(int from) const {
    for (int i = 1; i <= kSeats; ++i) {
        int s = (from + i) % kSeats;
        if (inPlay(s)) return s;
    }
    return -1;
}

int RoundPlay::seatsWithCards() const {
    int n = 0;
    for (int s = 0; s < kSeats; ++s) n += inPlay(s) ? 1 : 0;
    return n;
}

int RoundPlay::nextFreePlace() const {
    for (int p = 1; p <= kSeats; ++p)
        if (std::find(places_.begin(), places_.end(), p) == places_.end()) return p;
    return kSeats;
}

// One team without a seat in play (a seat sitting out counts as out), or five seats
// with a place.
bool RoundPlay::roundEnds() const {
    if (outCount_ >= 5) return true;
    for (int team = 0; team < 2; ++team) {
        bool allOut = true;
        for (int s = team; s < kSeats; s += 2) allOut = allOut && places_[s] != 0;
        if (allOut) return true;
    }
    return false;
}

// A partner's play still standing may be yielded to; an opponent's Dravik play may be
// burnt; anything else is followed.
wire::TurnMode RoundPlay::followMode(int next) const {
    if (!events_ || owner_ < 0 || owner_ == next) return wire::TurnMode::kFollow;
    if (owner_ % 2 == next % 2)
        return inPlay(owner_) ? wire::TurnMode::kYield : wire::TurnMode::kFollow;
    return tableClass_ == rules::PlayClass::kDravik ? wire::TurnMode::kBurn
                                                    : wire::TurnMode::kFollow;
}

void RoundPlay::endTrick(int leader) {
    current_ = leader;
    mode_ = wire::TurnMode::kLead;
    tableClass_ = rules::PlayClass::kNone;
    tableCards_.clear();
    passes_ = 0;
}

void RoundPlay::trickWon() {
    if (burnVictim_ >= 0 && owner_ >= 0 && burnTributeFrom_[owner_] < 0)
        burnTributeFrom_[owner_] = burnVictim_;
    burnVictim_ = -1;
}

bool RoundPlay::unbeatable() const {
    Cards tableCodes;
    for (CardCode c : tableCards_) tableCodes.push_back(rules::tableCodeOf(c));
    for (int s = 0; s < kSeats; ++s)
        if (s != owner_ && inPlay(s) && anyPlayBeats(hands_[s], tableClass_, tableCodes))
            return false;
    return true;
}

void RoundPlay::finishStep(PlayStep& step) {
    step.next = current_;
    step.mode = mode_;
    if (events_ && current_ >= 0 && lampDue(current_)) {
        lamp_[current_] = true;
        step.event = wire::PlayEvent::kLampLit;
    }
}

std::optional<PlayStep> RoundPlay::play(int seat, std::span<const std::uint8_t> ids) {
    if (over_ || seat != current_ || ids.empty() || ids.size() > std::size_t(rules::kMaxPlayCards))
        return std::nullopt;
    const Cards& h = hands_[seat];
    Cards chosen;
    std::array<bool, 256> seen{};
    for (std::uint8_t id : ids) {
        if (seen[id]) return std::nullopt;
        seen[id] = true;
        auto it =
            std::find_if(h.begin(), h.end(), [&](CardCode c) { return rules::cardIdOf(c) == id; });
        if (it == h.end()) return std::nullopt;
        chosen.push_back(*it);
    }
    return playCards(seat, chosen);
}

std::optional<PlayStep> RoundPlay::playCards(int seat, std::span<const CardCode> cardsIn) {
    if (over_ || seat != current_ || cardsIn.empty()) return std::nullopt;
    Cards& h = hands_[seat];
    // Every card must be a distinct entry of the hand; take them in hand order, as the
    // client lists its selection.
    Cards cards;
    std::vector<bool> taken(h.size(), false);
    for (CardCode c : cardsIn) {
        bool found = false;
        for (std::size_t i = 0; i < h.size(); ++i)
            if (!taken[i] && h[i] == c) {
                taken[i] = found = true;
                break;
            }
        if (!found) return std::nullopt;
    }
    for (std::size_t i = 0; i < h.size(); ++i)
        if (taken[i]) cards.push_back(h[i]);

    rules::PlayClass table = mode_ == wire::TurnMode::kLead ? rules::PlayClass::kNone : tableClass_;
    Cards tableCodes;
    for (CardCode c : tableCards_) tableCodes.push_back(rules::tableCodeOf(c));
    rules::PlayClass cls = checkPlay(cards, int(h.size()), table, tableCodes);
    if (cls == rules::PlayClass::kNone) return std::nullopt;

    PlayStep step;
    step.actor = seat;
    step.cards = cards;
    step.playClass = cls;
    step.action = mode_ == wire::TurnMode::kLead   ? wire::PlayedAction::kOpening
                  : mode_ == wire::TurnMode::kBurn ? wire::PlayedAction::kBurn
                                                   : wire::PlayedAction::kPlayed;

    Cards rest;
    for (std::size_t i = 0; i < h.size(); ++i)
        if (!taken[i]) rest.push_back(h[i]);
    h = std::move(rest);
    burnVictim_ = step.action == wire::PlayedAction::kBurn ? owner_ : -1;
    tableClass_ = cls;
    tableCards_ = cards;
    owner_ = seat;
    passes_ = 0;

    if (h.empty()) step.action = wire::PlayedAction::kWentOut;
    // The client catches a standing burn on a play or a burn by another seat; the
    // burner going out ends his burn.
    const bool catches =
        step.action == wire::PlayedAction::kPlayed || step.action == wire::PlayedAction::kBurn;
    if (burner_ >= 0 && burner_ != seat && catches) {
        step.caught = burner_;
        burner_ = -1;
    }
    if (step.action == wire::PlayedAction::kBurn) burner_ = seat;
    if (h.empty()) {
        if (burner_ == seat) burner_ = -1;
        places_[seat] = nextFreePlace();
        ++outCount_;
        lastOut_ = seat;
        step.place = places_[seat];
        if (roundEnds()) {
            over_ = true;
            step.roundOver = true;
            step.next = -1;
            step.mode = wire::TurnMode::kNone;
            auto fp = finalPlaces();
            for (int s = 0; s < kSeats && events_; ++s)
                if (fp[s] == kSeats) step.fallen = s;
            return step;
        }
    }
    // A paced run: a play nobody still in play can beat wins its trick at once and its
    // seat leads again, unless its lamp is due (the event byte tells the lamp then, and
    // the others pass as usual).
    if (events_ && !h.empty() && !lampDue(seat) && unbeatable()) {
        trickWon();
        endTrick(seat);
        finishStep(step);
        step.event = wire::PlayEvent::kPaced;
        return step;
    }
    current_ = nextWithCards(seat);
    mode_ = followMode(current_);
    finishStep(step);
    return step;
}

std::optional<PlayStep> RoundPlay::pass(int seat) {
    if (over_ || seat != current_ || mode_ == wire::TurnMode::kLead) return std::nullopt;
    PlayStep step;
    step.actor = seat;
    step.action = wire::PlayedAction::kPass;
    if (mode_ == wire::TurnMode::kTakeLead) {
        // The take-over declined: the lead goes on as if nobody had been asked.
        endTrick(nextWithCards(owner_));
        finishStep(step);
        return step;
    }
    ++passes_;
    bool ownerHolds = owner_ >= 0 && inPlay(owner_);
    int needed = seatsWithCards() - (ownerHolds ? 1 : 0);
    if (passes_ >= needed) {
        trickWon();
        // Everyone else passed: the trick is over. Its last player leads again. When he
        // has gone out, his first partner still in play may take the lead over; else
        // the next seat after him that still holds cards leads.
        int after = nextWithCards(owner_);
        int partner = -1;
        if (!ownerHolds && events_)
            for (int i = 2; i < kSeats && partner < 0; i += 2)
                if (inPlay((owner_ + i) % kSeats)) partner = (owner_ + i) % kSeats;
        if (ownerHolds) {
            endTrick(owner_);
        } else if (partner >= 0 && partner != after) {
            current_ = partner;
            mode_ = wire::TurnMode::kTakeLead;
            passes_ = 0;
        } else {
            endTrick(after);
        }
    } else {
        current_ = nextWithCards(seat);
        mode_ = followMode(current_);
    }
    finishStep(step);
    return step;
}

std::optional<PlayStep> RoundPlay::yield(int seat) {
    if (over_ || seat != current_ || mode_ != wire::TurnMode::kYield) return std::nullopt;
    std::optional<PlayStep> step = pass(seat);
    if (step) step->action = wire::PlayedAction::kYield;
    return step;
}

std::optional<PlayStep> RoundPlay::takeLead(int seat) {
    if (over_ || seat != current_ || mode_ != wire::TurnMode::kTakeLead) return std::nullopt;
    PlayStep step;
    step.actor = seat;
    step.action = wire::PlayedAction::kTakeLead;
    endTrick(seat);
    finishStep(step);
    return step;
}

std::array<int, kSeats> RoundPlay::finalPlaces() const {
    std::array<int, kSeats> out = places_;
    std::vector<int> rest;
    for (int i = 1; i <= kSeats; ++i) {
        int s = (lastOut_ + i) % kSeats;
        if (out[s] == 0) rest.push_back(s);
    }
    std::stable_sort(rest.begin(), rest.end(),
                     [&](int a, int b) { return hands_[a].size() < hands_[b].size(); });
    for (int s : rest) {
        int p = 1;
        while (std::find(out.begin(), out.end(), p) != out.end()) ++p;
        out[s] = p;
    }
    return out;
}

}  // namespace server
