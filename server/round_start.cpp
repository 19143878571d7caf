#include "server/round_start.h"

#include <algorithm>

#include "rules/work.h"

namespace server {

int jokersIn(std::span<const CardCode> hand) {
    return int(std::count_if(hand.begin(), hand.end(), [](CardCode c) {
        return rules::rankOf(c) >= rules::kRankSmallJoker;
    }));
}

int rankCount(std::span<const CardCode> hand, int rank) {
    return int(std::count_if(hand.begin(), hand.end(),
                             [&](CardCode c) { return rules::rankOf(c) == rank; }));
}

void RoundStart::begin(std::array<Cards, kSeats> hands, bool whole, bool revolutionOffered) {
    *this = RoundStart{};
    hands_ = std::move(hands);
    for (Cards& h : hands_) sortHand(h);
    whole_ = whole;
    revolutionOffered_ = revolutionOffered;
    open(StartStage::kPreDeclare);
}

// Opens a stage for the seats it is offered to; a stage offered to nobody is passed
// over, as are its consequences' stages.
void RoundStart::open(StartStage s) {
    for (;;) {
        stage_ = s;
        awaiting_.fill(false);
        offered_.clear();
        if (s == StartStage::kDone) return;
        for (int seat = 0; seat < kSeats; ++seat) {
            const Cards& h = hands_[seat];
            bool offer = false;
            switch (s) {
                case StartStage::kPreDeclare:
                    offer = true;
                    break;
                case StartStage::kOpenDeclare:
                    offer = declared_[seat] == 0 && jokersIn(h) >= 2;
                    break;
                case StartStage::kWork:
                    offer = rules::CheckWorkEligibility(h).eligible;
                    break;
                case StartStage::kRevolution:
                    offer = revolutionOffered_ && jokersIn(h) == 0;
                    break;
                case StartStage::kHead:
                    offer = seat == (revolter_ + 3) % kSeats;
                    break;
                case StartStage::kDone:
                    break;
            }
            if (offer) {
                offered_.push_back(seat);
                awaiting_[seat] = true;
            }
        }
        if (!offered_.empty()) {
            StartNote n;
            n.kind = StartNote::Kind::kOffer;
            n.stage = s;
            n.offered = offered_;
            notes_.push_back(n);
            return;
        }
        // Nobody to ask: what follows the stage happens now.
        switch (s) {
            case StartStage::kPreDeclare:
                s = whole_ ? StartStage::kOpenDeclare : StartStage::kDone;
                break;
            case StartStage::kOpenDeclare:
                exchangeThrees();
                s = StartStage::kWork;
                break;
            case StartStage::kWork:
                s = StartStage::kRevolution;
                break;
            default:
                s = StartStage::kDone;
                break;
        }
    }
}

bool RoundStart::answer(int seat, StartStage s) {
    if (stage_ != s || !awaits(seat)) return false;
    awaiting_[seat] = false;
    return true;
}

void RoundStart::advanceIfAnswered() {
    for (bool a : awaiting_)
        if (a) return;
    switch (stage_) {
        case StartStage::kPreDeclare:
            open(whole_ ? StartStage::kOpenDeclare : StartStage::kDone);
            break;
        case StartStage::kOpenDeclare:
            exchangeThrees();
            open(StartStage::kWork);
            break;
        case StartStage::kWork:
            open(StartStage::kRevolution);
            break;
        case StartStage::kRevolution:
            if (revolted_.size() >= 2) {
                voided_ = true;
                StartNote n;
                n.kind = StartNote::Kind::kVoid;
                notes_.push_back(n);
                open(StartStage::kDone);
            } else if (revolted_.size() == 1) {
                revolter_ = revolted_[0];
                open(StartStage::kHead);
            } else {
                open(StartStage::kDone);
            }
            break;
        default:
            open(StartStage::kDone);
            break;
    }
}

bool RoundStart::declare(int seat, bool yes) {
    StartStage s = stage_;
    if ((s != StartStage::kPreDeclare && s != StartStage::kOpenDeclare) || !answer(seat, s))
        return false;
    if (yes) {
        ++doublings_;
        StartNote n;
        n.kind = s == StartStage::kPreDeclare ? StartNote::Kind::kPreDeclared
                                              : StartNote::Kind::kOpenDeclared;
        n.seat = seat;
        notes_.push_back(n);
        declared_[seat] = s == StartStage::kPreDeclare ? 1 : 2;
    }
    advanceIfAnswered();
    return true;
}

bool RoundStart::work(int seat, int cardId, int count) {
    if (stage_ != StartStage::kWork || !awaits(seat)) return false;
    const Cards& h = hands_[seat];
    CardCode shown = 0;
    if (count != 0) {
        rules::WorkEligibility e = rules::CheckWorkEligibility(h);
        auto it = std::find_if(h.begin(), h.end(),
                               [&](CardCode c) { return rules::cardIdOf(c) == cardId; });
        if (!e.eligible || count != e.bestSameSuitCount || it == h.end() ||
            rules::rankOf(*it) != 4 || rules::suitBitOf(*it) != e.suitBit)
            return false;
        shown = *it;
    }
    answer(seat, StartStage::kWork);
    // Only more fours than any shown so far: an equal or smaller showing lapses.
    if (count > workCount_) {
        worker_ = seat;
        workCount_ = count;
        StartNote n;
        n.kind = StartNote::Kind::kWorked;
        n.seat = seat;
        n.card = shown;
        n.count = count;
        notes_.push_back(n);
    }
    advanceIfAnswered();
    return true;
}

bool RoundStart::revolt(int seat, bool yes) {
    if (!answer(seat, StartStage::kRevolution)) return false;
    if (yes) {
        revolted_.push_back(seat);
        StartNote n;
        n.kind = StartNote::Kind::kRevolted;
        n.seat = seat;
        notes_.push_back(n);
    }
    advanceIfAnswered();
    return true;
}

bool RoundStart::head(int seat, bool yes) {
    if (!answer(seat, StartStage::kHead)) return false;
    StartNote n;
    n.kind = yes ? StartNote::Kind::kHead : StartNote::Kind::kNoHead;
    n.seat = seat;
    notes_.push_back(n);
    if (yes) {
        headSeat_ = seat;
        ++doublings_;
    }
    advanceIfAnswered();
    return true;
}

// Every seat dealt no three buys one, in seat order, from the seat holding the most
// threes (two at least; the first after the buyer on equal counts), paying with its
// lowest card. Each card takes the CardId of the card it replaces.
void RoundStart::exchangeThrees() {
    for (int buyer = 0; buyer < kSeats; ++buyer) {
        if (rankCount(hands_[buyer], rules::kRankThree) > 0) continue;
        int seller = -1, most = 1;
        for (int i = 1; i < kSeats; ++i) {
            int s = (buyer + i) % kSeats;
            int n = rankCount(hands_[s], rules::kRankThree);
            if (n > most) seller = s, most = n;
        }
        if (seller < 0 || hands_[buyer].empty()) continue;
        Cards& b = hands_[buyer];
        Cards& s = hands_[seller];
        CardCode paid = b.back();  // hands are sorted high to low
        CardCode three = s.back();
        CardCode bought = withCardId(three, rules::cardIdOf(paid));
        CardCode got = withCardId(paid, rules::cardIdOf(three));
        b.back() = bought;
        s.back() = got;
        sortHand(b);
        sortHand(s);
        StartNote n;
        n.kind = StartNote::Kind::kExchange;
        n.seat = buyer;
        n.other = seller;
        n.card = bought;
        n.paid = got;
        notes_.push_back(n);
    }
}

std::vector<StartNote> RoundStart::takeNotes() {
    std::vector<StartNote> out;
    out.swap(notes_);
    return out;
}

}  // namespace server
