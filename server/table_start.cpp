// The table's side of the round-start stages: RoundStart decides who is offered what
// and checks the answers; the table sends the prompts and announcements, answers for
// its bots (and, at the deadline, for silent humans) and goes on to the tribute or
// the play when the stages are done, or deals again after a double revolution.
#include <algorithm>

#include "server/messages.h"
#include "server/table.h"
#include "wire/round_start.h"

namespace server {
namespace {

constexpr int kMaxVoidDeals = 3;          // then a deal offers no revolution
constexpr int kClientCardPauseMs = 2000;  // a client's pause over an exchanged card

std::string seatList(const std::vector<int>& seats) {
    std::string s;
    for (int k : seats) s += (s.empty() ? "" : ",") + std::to_string(k);
    return s;
}

const char* stageName(StartStage s) {
    switch (s) {
        case StartStage::kPreDeclare:
            return "pre-declaration";
        case StartStage::kOpenDeclare:
            return "open declaration";
        case StartStage::kWork:
            return "work";
        case StartStage::kRevolution:
            return "revolution";
        case StartStage::kHead:
            return "head";
        case StartStage::kDone:
            break;
    }
    return "done";
}

}  // namespace

void Table::runRoundFromDeclarations() {
    phase_ = Phase::kDeclaring;
    declarations_ = 0;
    start_.begin(hands_, whole(), redeals_ < kMaxVoidDeals);
    pumpStart();
}

// Tells what happened, lets the seats decided here answer what they are offered, and
// goes on when the stages are done.
void Table::pumpStart() {
    for (;;) {
        for (const StartNote& n : start_.takeNotes()) tellStart(n);
        int s = 0;
        while (s < kSeats && !(decidedHere(s) && start_.awaits(s))) ++s;
        if (s == kSeats) break;
        answerStartHere(s);
    }
    if (start_.done() && phase_ == Phase::kDeclaring) finishStart();
}

// A human's answer to the stage that is open; anything that does not answer it is
// ignored and the stage waits on.
void Table::startAnswer(int seat, const wire::GamePacket& p) {
    caughtUp(seat);  // its client has shown the prompt it answers
    bool taken = false;
    switch (wire::commandOf(p)) {
        case wire::Command::kDeclaration: {
            const wire::DeclareKind k = wire::DeclarationAnswer::decode(p).kind;
            if (start_.stage() == StartStage::kPreDeclare)
                taken = start_.declare(seat, k == wire::DeclareKind::kPreDeclare);
            else if (start_.stage() == StartStage::kOpenDeclare &&
                     (k == wire::DeclareKind::kOpen || k == wire::DeclareKind::kDecline))
                taken = start_.declare(seat, k == wire::DeclareKind::kOpen);
            break;
        }
        case wire::Command::kWork: {
            const wire::WorkAnswer a = wire::WorkAnswer::decode(p);
            taken = start_.work(seat, a.cardId, a.count);
            break;
        }
        case wire::Command::kRevolution: {
            const wire::RevolutionChoice c = wire::RevolutionAnswer::decode(p).choice;
            if (c == wire::RevolutionChoice::kRevolt || c == wire::RevolutionChoice::kDecline)
                taken = start_.revolt(seat, c == wire::RevolutionChoice::kRevolt);
            else if (c == wire::RevolutionChoice::kHead || c == wire::RevolutionChoice::kNoHead)
                taken = start_.head(seat, c == wire::RevolutionChoice::kHead);
            break;
        }
        default:
            return;
    }
    if (!taken) {
        say("seat " + std::to_string(seat) + " answer ignored");
        return;
    }
    pumpStart();
}

void Table::answerStartHere(int seat) {
    const Cards& h = start_.hands()[seat];
    Bot& b = *seats_[seat].brain;
    switch (start_.stage()) {
        case StartStage::kPreDeclare:
            start_.declare(seat, b.wantsToPreDeclare(h));
            break;
        case StartStage::kOpenDeclare:
            start_.declare(seat, b.wantsToOpenDeclare(h));
            break;
        case StartStage::kWork: {
            std::optional<WorkShow> w = b.goesToWork(h);
            start_.work(seat, w ? w->cardId : 0, w ? w->count : 0);
            break;
        }
        case StartStage::kRevolution:
            start_.revolt(seat, b.wantsToRevolt(h));
            break;
        case StartStage::kHead:
            start_.head(seat, b.wantsHead(h));
            break;
        case StartStage::kDone:
            break;
    }
}

// The countdown and the grace are over: whoever is silent is answered for — a
// pre-declaration declined, as the client's countdown does; any other stage by the
// bot policy.
void Table::startTimedOut() {
    const StartStage stage = start_.stage();
    for (int s = 0; s < kSeats && start_.stage() == stage; ++s) {
        if (!start_.awaits(s)) continue;
        say("seat " + std::to_string(s) + " timed out");
        if (stage == StartStage::kPreDeclare)
            start_.declare(s, false);
        else
            answerStartHere(s);
    }
    pumpStart();
}

// The prompt of the open stage for one human (a stage opening, or a resumed seat).
void Table::promptStart(int seat) {
    const int seconds = ctx_.options.turnSeconds;
    switch (start_.stage()) {
        case StartStage::kPreDeclare:
            sendTo(seat, declarePrompt(1, seconds));
            break;
        case StartStage::kOpenDeclare:
            sendTo(seat, declarePrompt(2, seconds, start_.offered()));
            break;
        case StartStage::kWork:
            sendTo(seat, workPrompt());
            break;
        case StartStage::kRevolution:
            sendTo(seat, revolutionPrompt(start_.offered(), seconds));
            break;
        case StartStage::kHead:
            sendTo(seat, headPrompt(start_.offered().front(), seconds));
            break;
        case StartStage::kDone:
            break;
    }
}

void Table::offerStart(const StartNote& n) {
    if (n.stage != StartStage::kPreDeclare)
        say(std::string(stageName(n.stage)) + " offered seats " + seatList(n.offered));
    int pauseMs = 0;
    bool humanAsked = false;
    for (int s : n.offered)
        if (!decidedHere(s)) {
            promptStart(s);
            humanAsked = true;
            pauseMs = std::max(pauseMs, clientLagMs(s));
        }
    if (humanAsked)
        step_.set(ctx_.options.turnSeconds * 1000 + ctx_.options.graceMs() + pauseMs,
                  [this] { startTimedOut(); });
}

void Table::tellStart(const StartNote& n) {
    const std::string who = "seat " + std::to_string(n.seat);
    switch (n.kind) {
        case StartNote::Kind::kOffer:
            offerStart(n);
            break;
        case StartNote::Kind::kPreDeclared:
            say(who + " pre-declares");
            broadcast(declareAnnouncement(n.seat, 1));
            break;
        case StartNote::Kind::kOpenDeclared:
            say(who + " declares openly");
            broadcast(declareAnnouncement(n.seat, 2));
            break;
        case StartNote::Kind::kExchange:
            hands_ = start_.hands();
            say(who + " buys a three " + cardText(n.card) + " from seat " +
                std::to_string(n.other) + " for " + cardText(n.paid));
            sayHand(n.seat);
            sayHand(n.other);
            seats_[n.seat].pauseOwedMs += kClientCardPauseMs;
            seats_[n.other].pauseOwedMs += kClientCardPauseMs;
            broadcast(threeBought(n.seat, n.card));
            broadcast(threeSold(n.other, n.paid));
            break;
        case StartNote::Kind::kWorked:
            say(who + " works with " + std::to_string(n.count) + " fours " + cardText(n.card));
            broadcast(workAnnouncement(n.seat, n.card, n.count));
            break;
        case StartNote::Kind::kRevolted:
            say(who + " revolts");
            broadcast(revolutionNews(wire::RevolutionStage::kRevolted, n.seat));
            break;
        case StartNote::Kind::kVoid:
            say("double revolution: the cards are dealt again");
            broadcast(revolutionNews(wire::RevolutionStage::kDoubleRevolution, -1));
            break;
        case StartNote::Kind::kHead:
            say(who + " head");
            broadcast(revolutionNews(wire::RevolutionStage::kHead, n.seat));
            break;
        case StartNote::Kind::kNoHead:
            say(who + " no head");
            broadcast(revolutionNews(wire::RevolutionStage::kNoHead, n.seat));
            break;
    }
}

void Table::finishStart() {
    step_.cancel();
    if (start_.voided()) {
        ++redeals_;
        // The void deal counts as one of the game's rounds, as the client counts deals.
        step_.set(ctx_.options.fast ? 0 : 2000, [this] { beginRound(); });
        return;
    }
    redeals_ = 0;
    hands_ = start_.hands();
    declarations_ = start_.doublings();
    roundLeader_ = start_.firstLeader() >= 0 ? start_.firstLeader() : leader_;
    if (start_.revolter() >= 0)
        say("seat " + std::to_string(start_.revolter()) + " sits out place 4");
    nextTributeOrPlay();
}

}  // namespace server
