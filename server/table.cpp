#include "server/table.h"

#include <algorithm>

#include "rules/tribute_return.h"
#include "server/messages.h"
#include "wire/chat.h"
#include "wire/departure.h"
#include "wire/play.h"
#include "wire/round_start.h"
#include "wire/tribute.h"

namespace server {
namespace {

constexpr std::uint32_t kStake = 100;
constexpr std::uint64_t kMinGold = kStake * 10;  // below this a player cannot go on
constexpr std::uint64_t kBotGold = 100000;
constexpr int kHoldMs = 90000;
// How often a held seat's lead looks again whether the seat is back or gone.
constexpr int kHeldLeadRetryMs = 1000;
constexpr int kClientCardPauseMs = 2000;  // a client's pause over moving cards
constexpr int kClientPacketMs = 100;      // a client dispatches a packet every other 50 ms tick

const char* kBotNames[] = {"小明", "阿强", "老王", "翠花", "大刘",
                           "小芳", "阿杰", "晓雯", "铁柱", "春燕"};
const char* kPlaces[] = {"北京", "上海", "广州", "深圳", "杭州", "成都", "武汉", "南京"};

std::string seatsText(const std::array<int, kSeats>& v) {
    std::string s;
    for (int i = 0; i < kSeats; ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s;
}

}  // namespace

Table::Table(int id, TableContext ctx, std::uint64_t seed, TableSettings settings)
    : id_(id),
      ctx_(ctx),
      settings_(std::move(settings)),
      rng_(seed),
      talk_(seed ^ 0x7A1C5EEDu),
      step_(ctx.loop) {
    noReturn_ = {15, 16, 17};  // twos and jokers are never given back
    const int bots = settings_.name.empty() ? ctx_.options.bots : 0;
    int firstBot = kSeats - bots;
    for (int s = 0; s < kSeats; ++s) {
        seats_[s].brain = makeBot(rng_.next());
        seats_[s].holdAlarm = std::make_unique<Alarm>(ctx_.loop);
        if (s >= firstBot) {
            seats_[s].taken = true;
            seats_[s].botSeat = true;
            seats_[s].ready = true;
            seats_[s].profile = botProfile(s);
        }
    }
    say("open bots " + std::to_string(bots) +
        (settings_.name.empty() ? "" : " name " + settings_.name));
}

Table::~Table() = default;

std::string Table::tag() const { return "table " + std::to_string(id_); }
void Table::say(const std::string& what) { ctx_.log.line(tag() + " " + what); }

// The seat's hand as the table holds it now, written before the packet that tells
// the seat of the change goes out.
void Table::sayHand(int seat) {
    say("seat " + std::to_string(seat) + " hand " + cardsText(hand(seat)));
}

Profile Table::botProfile(int seat) {
    Profile p;
    p.bot = true;
    p.account = "bot" + std::to_string(id_) + "s" + std::to_string(seat);
    if (p.account.size() > 16)
        p.account = "bot" + std::to_string(rng_.below(1000000)) + "s" + std::to_string(seat);
    p.nickname = std::string(kBotNames[rng_.below(10)]) + std::to_string(seat);
    p.sex = rng_.below(2) ? 1 : 0;
    p.avatar = (p.sex ? "m" : "w") + std::to_string(1 + rng_.below(10));
    p.location = kPlaces[rng_.below(8)];
    p.points = rng_.below(5000);
    p.credit = 100;
    p.gold = 20000 + rng_.below(180000);
    p.level = 1 + int(rng_.below(10));
    p.loginCount = 1 + std::uint32_t(rng_.below(500));
    p.title = "机器人";
    return p;
}

Profile Table::humanProfile(const Session& s) {
    Profile p;
    p.account = s.account;
    p.nickname = s.account;
    p.sex = 1;
    p.avatar = "m1";
    p.location = "本地";
    p.gold = 50000;
    p.title = "新手";
    return p;
}

bool Table::hasFreeHumanSeat() const {
    if (phase_ != Phase::kSeating) return false;
    for (const Seat& s : seats_)
        if (!s.taken) return true;
    return false;
}

bool Table::isHuman(int seat) const { return seats_[seat].taken && !seats_[seat].botSeat; }

int Table::humansPresent() const {
    int n = 0;
    for (const Seat& s : seats_)
        if (s.taken && !s.botSeat && !s.departed && (s.session || s.held)) ++n;
    return n;
}

const Cards& Table::hand(int seat) const { return playStarted_ ? play_.hand(seat) : hands_[seat]; }

void Table::sendTo(int seat, const wire::GamePacket& p) {
    if (seat < 0 || seat >= kSeats || !seats_[seat].session) return;
    seats_[seat].session->send(p);
    ++seats_[seat].packetsUnseen;
}

int Table::clientLagMs(int seat) const {
    return seats_[seat].pauseOwedMs + seats_[seat].packetsUnseen * kClientPacketMs;
}

void Table::caughtUp(int seat) {
    seats_[seat].pauseOwedMs = 0;
    seats_[seat].packetsUnseen = 0;
}

void Table::broadcast(const wire::GamePacket& p) {
    for (int s = 0; s < kSeats; ++s) sendTo(s, p);
    tellWatchers(p);
}

// ---------------------------------------------------------------- seating

bool Table::seatHuman(Session& s, int chosen) {
    if (phase_ != Phase::kSeating) return false;
    int k = chosen;
    if (k < 0) {
        k = 0;
        while (k < kSeats && seats_[k].taken) ++k;
    }
    if (k >= kSeats || seats_[k].taken) return false;
    Seat& seat = seats_[k];
    seat = Seat{};
    seat.brain = makeBot(rng_.next());
    seat.holdAlarm = std::make_unique<Alarm>(ctx_.loop);
    seat.taken = true;
    seat.session = &s;
    seat.profile = humanProfile(s);
    s.table = this;
    s.seat = k;
    say("seat " + std::to_string(k) + " human " + s.account);
    // The newcomer learns every seated player, himself included; the others learn him.
    for (int j = 0; j < kSeats; ++j)
        if (seats_[j].taken) s.send(seatPacket(seats_[j].profile, j, k, seats_[j].ready));
    for (int j = 0; j < kSeats; ++j)
        if (j != k && seats_[j].session)
            seats_[j].session->send(seatPacket(seat.profile, k, j, false));
    for (Session* w : watchers_) w->send(seatPacket(seat.profile, k, 0, false));
    ctx_.host.changed(*this);
    checkStart();
    return true;
}

void Table::checkStart() {
    if (phase_ != Phase::kSeating) return;
    if (settings_.botsFill) fillWithBots();
    for (const Seat& s : seats_)
        if (!s.taken || !s.ready) return;
    if (script_) {
        phase_ = Phase::kScripted;
        say("scenario starts");
        script_->tableReady();
        return;
    }
    beginRound();
}

// A bot says a quick reply now and then; every human at the table hears it. A
// scenario's table keeps to its script.
void Table::botSays(int seat, TalkMoment moment) {
    if (script_) return;
    std::optional<int> phrase = talk_.phraseFor(moment);
    if (!phrase) return;
    broadcast(botPhrase(seat, seats_[seat].profile.sex, *phrase));
    say("seat " + std::to_string(seat) + " voice");
}

// ---------------------------------------------------------------- packets in

void Table::receive(Session& sess, const wire::GamePacket& p) {
    if (sess.watching) {
        // A watcher says nothing at the table; his leave ends his watching.
        if (wire::commandOf(p) == wire::Command::kGameOver &&
            wire::LeaveOrContinue::decode(p).which == wire::GameOverCase::kLeave)
            unwatch(sess, false);
        return;
    }
    int seat = sess.seat;
    if (seat < 0 || seat >= kSeats || seats_[seat].session != &sess || phase_ == Phase::kEnded)
        return;
    const wire::Command cmd = wire::commandOf(p);
    if (cmd == wire::Command::kChat) {
        wire::GamePacket relay = chatRelay(p, seat);
        broadcast(relay);
        const bool voice = wire::Chat::decode(relay).kind == wire::ChatKind::kVoice;
        say("seat " + std::to_string(seat) + (voice ? " voice" : " chat"));
        return;
    }
    if (cmd == wire::Command::kGameOver &&
        wire::LeaveOrContinue::decode(p).which == wire::GameOverCase::kLeave) {
        say("seat " + std::to_string(seat) + " leaves");
        depart(seat, true);
        return;
    }
    if (script_ && phase_ == Phase::kScripted && script_->intercept(seat, p)) return;
    switch (cmd) {
        case wire::Command::kGameOver:
            if (wire::LeaveOrContinue::decode(p).which != wire::GameOverCase::kContinue) return;
            if (phase_ == Phase::kSeating && !seats_[seat].ready) {
                seats_[seat].ready = true;
                say("seat " + std::to_string(seat) + " ready");
                broadcast(readyNotice(seats_[seat].profile.account));
                checkStart();
            } else if (phase_ == Phase::kContinue) {
                continueAnswer(seat);
            }
            return;
        case wire::Command::kDeclaration:
        case wire::Command::kWork:
        case wire::Command::kRevolution:
            if (phase_ == Phase::kDeclaring) startAnswer(seat, p);
            return;
        case wire::Command::kTribute: {
            if (phase_ != Phase::kTribute) return;
            const wire::TributeAnswer a = wire::TributeAnswer::decode(p);
            const bool acceptOrDecline = a.choice == wire::TributeChoice::kAccept ||
                                         a.choice == wire::TributeChoice::kDecline;
            if (!tributeAccepted_ && seat == tribute_.receiver && acceptOrDecline)
                tributeAnswer(seat, a.choice == wire::TributeChoice::kAccept);
            else if (tributeAccepted_ && seat == tribute_.receiver &&
                     tribute_.kind == TributeKind::kFall &&
                     a.choice == wire::TributeChoice::kReturn)
                tributeReturn(seat, &a);
            return;
        }
        case wire::Command::kPlay:
            if (phase_ == Phase::kPlaying) play(seat, wire::Play::decode(p));
            return;
        default:
            return;  // keep-alive and anything unknown: nothing to do
    }
}

// ---------------------------------------------------------------- the round

int Table::botDelay() {
    return rng_.between(ctx_.options.botDelayMinMs(), ctx_.options.botDelayMaxMs());
}

void Table::deal(const std::array<Cards, kSeats>* fixed) {
    hands_ = fixed ? *fixed : dealHands(rng_);
    for (int s = 0; s < kSeats; ++s) {
        sortHand(hands_[s]);
        seats_[s].nextCardId = kHandSize;
    }
    play_ = RoundPlay{};
    start_ = RoundStart{};
    playStarted_ = false;
    for (int s = 0; s < kSeats; ++s) {
        sayHand(s);
        sendTo(s, dealPacket(hands_[s]));
    }
    say("round " + std::to_string(roundsPlayed_ + 1) + " deal");
}

void Table::beginRound() {
    if (gameRound_ >= 3) gameRound_ = 0;
    if (gameRound_ == 0) owed_.clear();  // a new game owes nothing
    ++gameRound_;
    for (Seat& s : seats_) s.ready = false;
    deal();
    runRoundFromDeclarations();
    ctx_.host.changed(*this);  // a game is on
}

namespace {

// The event lines name the kind before "tribute"; the fall tribute's lines have no name.
std::string tributeName(TributeKind k) {
    switch (k) {
        case TributeKind::kPoint:
            return "point ";
        case TributeKind::kBurn:
            return "burn ";
        case TributeKind::kStuffy:
            return "stuffy ";
        case TributeKind::kFall:
            break;
    }
    return "";
}

}  // namespace

void Table::nextTributeOrPlay() {
    if (owed_.empty()) {
        startPlayPhase(roundLeader_);
        return;
    }
    tribute_ = owed_.front();
    owed_.erase(owed_.begin());
    beginTribute();
}

// One tribute of `tribute_`: the offer to the receiver, who may decline; accepted, the
// giver pays his best cards, and for the fall tribute the receiver returns as many
// under the return rules.
void Table::beginTribute() {
    phase_ = Phase::kTribute;
    tributeAccepted_ = false;
    int seconds = ctx_.options.turnSeconds;
    const int g = tribute_.giver, r = tribute_.receiver;
    say(tributeName(tribute_.kind) + "tribute offer seat " + std::to_string(g) + " to seat " +
        std::to_string(r));
    broadcast(tributeOffer(r, g, seconds));
    if (decidedHere(r))
        step_.set(botDelay(), [this, r] { tributeAnswer(r, seats_[r].brain->acceptsTribute()); });
    else
        step_.set(seconds * 1000 + ctx_.options.graceMs() + clientLagMs(r), [this, r] {
            say("seat " + std::to_string(r) + " timed out");
            tributeAnswer(r, false);
        });
}

void Table::runTribute(int giver, int receiver) {
    owed_.clear();
    tribute_ = TributeDue{TributeKind::kFall, giver, receiver, 1};
    beginTribute();
}

void Table::tributeAnswer(int seat, bool accept) {
    step_.cancel();
    const int g = tribute_.giver, r = tribute_.receiver;
    const bool fall = tribute_.kind == TributeKind::kFall;
    if (!accept) {
        say("seat " + std::to_string(seat) + " declines the " + tributeName(tribute_.kind) +
            "tribute");
        nextTributeOrPlay();
        return;
    }
    tributeAccepted_ = true;
    // The giver's best cards (hands are sorted high to low).
    Cards& gh = hands_[g];
    const int n =
        std::clamp(tribute_.count, 1, int(fall ? wire::kMaxReturnCards : wire::kMaxTributeCards));
    Cards paid(gh.begin(), gh.begin() + std::min<std::ptrdiff_t>(n, std::ptrdiff_t(gh.size())));
    gh.erase(gh.begin(), gh.begin() + std::ptrdiff_t(paid.size()));
    Cards cards;
    std::vector<std::uint8_t> ids;
    for (CardCode card : paid) {
        ids.push_back(std::uint8_t(rules::cardIdOf(card)));
        cards.push_back(withCardId(card, seats_[r].nextCardId++));
        hands_[r].push_back(cards.back());
    }
    sortHand(hands_[r]);
    tribute_.count = int(cards.size());
    int seconds = ctx_.options.turnSeconds;
    say(tributeName(tribute_.kind) + "tribute seat " + std::to_string(g) + " pays " +
        cardsText(paid) + " to seat " + std::to_string(r));
    sayHand(g);
    sayHand(r);
    seats_[g].pauseOwedMs += kClientCardPauseMs;
    seats_[r].pauseOwedMs += kClientCardPauseMs;
    const std::span<const std::uint8_t> noReturn =
        fall ? std::span<const std::uint8_t>(noReturn_) : std::span<const std::uint8_t>();
    broadcast(tributeMade(r, g, int(tribute_.kind), seconds, cards, ids, noReturn));
    if (!fall) {
        nextTributeOrPlay();
        return;
    }
    if (decidedHere(r))
        step_.set(botDelay(), [this, r] { tributeReturn(r, nullptr); });
    else
        step_.set(seconds * 1000 + ctx_.options.graceMs() + clientLagMs(r),
                  [this, r] { tributeReturn(r, nullptr); });
}

void Table::tributeReturn(int seat, const wire::TributeAnswer* answer) {
    step_.cancel();
    int g = tribute_.giver;
    Cards& rh = hands_[seat];
    const int n = tribute_.count;
    Cards chosen;
    if (answer) {
        // Accepted when the client's own checks allow it: a valid manual choice of as
        // many distinct cards of the hand as were paid, or what its countdown would choose.
        std::vector<int> pos;
        for (int k = 0; k < answer->count && k < int(wire::kMaxReturnCards); ++k) {
            auto it = std::find_if(rh.begin(), rh.end(), [&](CardCode c) {
                return rules::cardIdOf(c) == answer->ids[std::size_t(k)];
            });
            int at = int(it - rh.begin());
            if (it != rh.end() && std::find(pos.begin(), pos.end(), at) == pos.end())
                pos.push_back(at);
        }
        std::sort(pos.begin(), pos.end());
        if (answer->count == n && int(pos.size()) == n) {
            Cards picked;
            for (int at : pos) picked.push_back(rh[std::size_t(at)]);
            bool manual = rules::checkManualReturn(rh, pos, n, noReturn_).ok;
            if (manual || automaticReturn(rh, n, noReturn_) == picked) chosen = picked;
        }
        if (chosen.empty())
            say("seat " + std::to_string(seat) + " return refused, chosen automatically");
    }
    if (chosen.empty()) chosen = automaticReturn(rh, n, noReturn_);
    Cards moved;
    for (CardCode c : chosen) {
        auto it = std::find(rh.begin(), rh.end(), c);
        if (it == rh.end()) continue;
        rh.erase(it);
        CardCode back = withCardId(c, seats_[g].nextCardId++);
        hands_[g].push_back(back);
        moved.push_back(back);
    }
    sortHand(hands_[g]);
    say("tribute seat " + std::to_string(seat) + " returns " + cardsText(moved) + " to seat " +
        std::to_string(g));
    sayHand(seat);
    sayHand(g);
    caughtUp(seat);  // its return came (or its wait for it is over)
    seats_[g].pauseOwedMs += kClientCardPauseMs;
    broadcast(returnMade(g, moved));
    nextTributeOrPlay();
}

// A client shows the next play of a paced seat two seconds late while it has seen one
// to three paced plays this round, and reads no packet meanwhile. It counts only the
// other seats' plays (its own are shown before they are sent), so the table keeps each
// seat's count as its client does and adds the pause to that seat's next wait.
void Table::owePacedPause(const PlayStep& st) {
    if (st.cards.empty()) return;
    for (int s = 0; s < kSeats; ++s) {
        if (s == st.actor) continue;
        Paced& p = paced_[s];
        if (p.run && p.seat == st.actor && p.count >= 1 && p.count <= 3)
            seats_[s].pauseOwedMs += kClientCardPauseMs;
        p.run = st.event == wire::PlayEvent::kPaced;
        if (p.run) {
            p.seat = st.actor;
            ++p.count;
        }
    }
}

void Table::startPlayPhase(int leader) {
    phase_ = Phase::kPlaying;
    paced_.fill({});
    play_.start(hands_, leader, PlayOptions{whole(), start_.revolter()});
    playStarted_ = true;
    leader = play_.current();  // a leader sitting out hands the lead on
    say("play leader seat " + std::to_string(leader));
    PlayedHand h;
    h.actor = leader;
    h.next = leader;
    h.seconds = ctx_.options.turnSeconds;
    h.mode = wire::TurnMode::kLead;
    h.action = wire::PlayedAction::kBegin;
    broadcast(playedHandPacket(h));
    armTurn();
}

SeatView Table::viewFor(int seat) const {
    SeatView v;
    v.seat = seat;
    v.hand = play_.hand(seat);
    v.leading = play_.mode() == wire::TurnMode::kLead;
    v.tableClass = play_.tableClass();
    v.tableCards = play_.tableCards();
    v.tableOwner = play_.tableOwner();
    for (int s = 0; s < kSeats; ++s) v.cardCounts[s] = int(play_.hand(s).size());
    if (play_.sittingOut() >= 0) v.cardCounts[std::size_t(play_.sittingOut())] = 0;
    v.mode = play_.mode();
    return v;
}

void Table::armTurn() {
    if (play_.over()) return;
    int s = play_.current();
    int ms = decidedHere(s)
                 ? botDelay()
                 : ctx_.options.turnSeconds * 1000 + ctx_.options.graceMs() + clientLagMs(s);
    step_.set(ms, [this] { actForCurrent(); });
}

// The seat's policy decides: a bot's move, or the answer for a human whose countdown
// ran out without a word from his client.
void Table::actForCurrent() {
    if (phase_ != Phase::kPlaying || play_.over()) return;
    int s = play_.current();
    if (seats_[s].held) {
        // The held seat's client still shows its hand and plays from it once
        // resumed, and it never hears of cards played for it (a client's own plays
        // do not come back to it). So nothing leaves that hand while the seat is
        // held: it passes where it may, and its lead waits for the resume or for the
        // end of the hold, after which the bot policy plays for the departed seat.
        if (play_.mode() != wire::TurnMode::kLead) {
            if (std::optional<PlayStep> step = play_.pass(s)) {
                apply(*step);
                return;
            }
        }
        step_.set(kHeldLeadRetryMs, [this] { actForCurrent(); });
        return;
    }
    if (!decidedHere(s)) say("seat " + std::to_string(s) + " timed out");
    const SeatView view = viewFor(s);
    std::optional<Cards> choice = seats_[s].brain->choosePlay(view);
    std::optional<PlayStep> step;
    const bool outNow = choice && choice->size() == view.hand.size();
    if (play_.mode() == wire::TurnMode::kTakeLead && !outNow &&
        seats_[s].brain->takesOverLead(view))
        step = play_.takeLead(s);
    if (!step && choice) step = play_.playCards(s, *choice);
    // Holding a play over the partner's and keeping it back may be a yield.
    if (!step && play_.mode() == wire::TurnMode::kYield &&
        !followCandidates(view.hand, view.tableClass, view.tableCards).empty() &&
        seats_[s].brain->yields(view))
        step = play_.yield(s);
    if (!step && play_.mode() != wire::TurnMode::kLead) step = play_.pass(s);
    if (!step && play_.mode() == wire::TurnMode::kLead)
        step = play_.playCards(s, leadProposal(play_.hand(s)));
    if (step) apply(*step);
}

void Table::play(int seat, const wire::Play& a) {
    if (seat != play_.current()) return;
    std::optional<PlayStep> step;
    if (a.action == wire::PlayAction::kPlayCards) {
        step = play_.play(seat, std::span<const std::uint8_t>(a.ids.data(), a.count));
    } else if (a.action == wire::PlayAction::kPass) {
        step = play_.pass(seat);
    } else if (a.action == wire::PlayAction::kYield) {
        step = play_.yield(seat);
    } else if (a.action == wire::PlayAction::kTakeLead) {
        step = play_.takeLead(seat);
    }
    if (!step) {
        say("seat " + std::to_string(seat) + " refused play");
        sendTurnAgain(seat);
        return;
    }
    apply(*step);
}

void Table::apply(const PlayStep& st) {
    step_.cancel();
    caughtUp(st.actor);
    std::string who = "seat " + std::to_string(st.actor);
    if (st.action == wire::PlayedAction::kPass)
        say(who + " passes");
    else if (st.action == wire::PlayedAction::kYield)
        say(who + " yields");
    else if (st.action == wire::PlayedAction::kTakeLead)
        say(who + " takes over the lead");
    else
        say(who + " plays " + cardsText(st.cards) + " class " + std::to_string(int(st.playClass)));
    if (st.action == wire::PlayedAction::kBurn) say(who + " burns");
    if (st.caught >= 0) say(who + " catches the burn of seat " + std::to_string(st.caught));
    // A burn that catches a burn holds every client for two seconds over the catch.
    if (st.caught >= 0 && st.action == wire::PlayedAction::kBurn)
        for (Seat& seat : seats_) seat.pauseOwedMs += kClientCardPauseMs;
    if (st.event == wire::PlayEvent::kLampLit) say("seat " + std::to_string(st.next) + " lamp lit");
    if (st.event == wire::PlayEvent::kPaced) say(who + " paced run");
    owePacedPause(st);
    if (!st.roundOver && st.mode == wire::TurnMode::kLead)
        say("seat " + std::to_string(st.next) + " to lead");
    if (!st.roundOver && st.mode == wire::TurnMode::kTakeLead)
        say("seat " + std::to_string(st.next) + " may take over the lead");
    if (st.action == wire::PlayedAction::kWentOut)
        say(who + " out place " + std::to_string(st.place));
    if (!st.cards.empty()) sayHand(st.actor);
    PlayedHand h;
    h.actor = st.actor;
    h.next = st.roundOver ? st.actor : st.next;
    h.seconds = st.roundOver ? 0 : ctx_.options.turnSeconds;
    h.mode = st.mode;
    h.action = st.action;
    h.event = st.event;
    h.playClass = st.playClass;
    h.cards = st.cards;
    broadcast(playedHandPacket(h));
    if (seats_[st.actor].botSeat && st.action == wire::PlayedAction::kBurn)
        botSays(st.actor, TalkMoment::Burn);
    if (seats_[st.actor].botSeat && st.action == wire::PlayedAction::kWentOut)
        botSays(st.actor, TalkMoment::WentOut);
    if (st.roundOver) {
        // The round's end names the seat that fell, when the round has a fall.
        PlayedHand end;
        end.actor = st.fallen >= 0 ? st.fallen : st.actor;
        end.next = end.actor;
        end.action = wire::PlayedAction::kRoundOver;
        if (st.fallen >= 0) {
            end.event = wire::PlayEvent::kFall;
            say("seat " + std::to_string(st.fallen) + " falls");
        }
        broadcast(playedHandPacket(end));
        scoreRound();
        return;
    }
    armTurn();
}

// The table as it stands, for a client that must see it again: the play to beat and
// whose turn it is, under an action the client shows nothing special for.
wire::GamePacket Table::statePacket() const {
    PlayedHand h;
    h.actor = play_.tableOwner() >= 0 ? play_.tableOwner() : play_.current();
    h.next = play_.current();
    h.seconds = ctx_.options.turnSeconds;
    h.mode = play_.mode();
    h.action = wire::PlayedAction::kBegin;
    if (play_.mode() != wire::TurnMode::kLead) {
        h.playClass = play_.tableClass();
        h.cards = play_.tableCards();
    }
    return playedHandPacket(h);
}

// A refused play: the seat is offered the same turn again. Naming the seat itself as
// the actor shows nothing new at its client.
void Table::sendTurnAgain(int seat) {
    PlayedHand h;
    h.actor = seat;
    h.next = seat;
    h.seconds = ctx_.options.turnSeconds;
    h.mode = play_.mode();
    h.action = wire::PlayedAction::kBegin;
    sendTo(seat, playedHandPacket(h));
}

void Table::scoreRound() {
    RoundFacts f;
    f.places = play_.finalPlaces();
    for (int s = 0; s < kSeats; ++s) {
        f.held[s] = play_.hand(s);
        f.levelsBefore[s] = seats_[s].profile.level;
    }
    f.declarations = declarations_;
    f.stake = kStake;
    f.tributeFollows = gameRound_ < 3;
    f.twoCardFall = whole();
    if (whole()) {
        for (int s = 0; s < kSeats; ++s) {
            f.declared[s] = start_.declared(s);
            f.burnTributeFrom[s] = play_.burnTributeFrom(s);
        }
        f.revolter = start_.revolter();
    }
    RoundResult r = server::scoreRound(f);
    lastPlaces_ = f.places;
    owed_ = tributesOwed(r);
    for (int s = 0; s < kSeats; ++s) {
        Profile& p = seats_[s].profile;
        const SeatResult& sr = r.seats[s];
        if (sr.outcome == 1) {
            p.gold += sr.amount;
            ++p.winCount;
        } else if (sr.outcome == 2) {
            p.gold -= std::min(p.gold, sr.amount);
            if (sr.amount) ++p.lossCount;
        }
        p.level = sr.levelAfter;
        if (sr.place == 1) leader_ = s;
    }
    if (r.sweep) gameRound_ = 3;  // 串三户 ends the game
    ++roundsPlayed_;
    for (const wire::GamePacket& p : resultPackets(r)) broadcast(p);
    std::vector<int> bots;
    for (int s = 0; s < kSeats; ++s)
        if (seats_[s].botSeat) bots.push_back(s);
    if (!bots.empty())
        botSays(bots[std::size_t(talk_.pick(int(bots.size())))], TalkMoment::RoundOver);
    say("round " + std::to_string(roundsPlayed_) + " over places " + seatsText(f.places) +
        " winners " + (r.winningTeam == 0 ? "even" : "odd") + " amount " +
        std::to_string(r.seats[0].amount) + (r.sweep ? " sweep" : ""));
    for (int s = 0; s < kSeats; ++s)
        if (decidedHere(s) && seats_[s].profile.gold < kMinGold) {
            seats_[s].profile.gold = kBotGold;  // the house tops its bots up
            say("seat " + std::to_string(s) + " bot gold topped up");
        }
    if (script_ && phase_ != Phase::kEnded) {
        phase_ = Phase::kScripted;
        script_->roundScored();
        return;
    }
    phase_ = Phase::kContinue;
    for (int s = 0; s < kSeats; ++s) {
        seats_[s].continues = decidedHere(s) && !seats_[s].departed;
        seats_[s].answered = decidedHere(s);
    }
    // A client starts its continue countdown when it shows the result, which may be
    // well after the table sent it.
    int lag = 0;
    for (int s = 0; s < kSeats; ++s)
        if (!decidedHere(s)) lag = std::max(lag, clientLagMs(s));
    step_.set(ctx_.options.continueSeconds() * 1000 + ctx_.options.graceMs() + lag,
              [this] { resolveContinue(); });
    for (const Seat& s : seats_)
        if (!s.answered) return;
    step_.set(0, [this] { resolveContinue(); });
}

void Table::continueAnswer(int seat) {
    if (seats_[seat].answered) return;
    caughtUp(seat);
    seats_[seat].answered = seats_[seat].continues = true;
    say("seat " + std::to_string(seat) + " continues");
    for (const Seat& s : seats_)
        if (!s.answered) return;
    resolveContinue();
}

void Table::resolveContinue() {
    if (phase_ != Phase::kContinue) return;
    step_.cancel();
    if (ctx_.options.rounds > 0 && roundsPlayed_ >= ctx_.options.rounds) {
        close("本桌已打完" + std::to_string(roundsPlayed_) + "回合，谢谢！");
        return;
    }
    std::uint8_t staying = 0, continuing = 0;
    bool shortage = false;
    for (int s = 0; s < kSeats; ++s) {
        if (seats_[s].profile.gold >= kMinGold)
            staying |= wire::seatBit(s);
        else
            shortage = true;
        if (seats_[s].continues) continuing |= wire::seatBit(s);
    }
    if (shortage) {
        say("gold shortage stay " + std::to_string(staying));
        broadcast(goldShortage(staying));
        endTable();
        return;
    }
    broadcast(continueOutcome(continuing));
    if (continuing != 0x3F) {
        say("not all continue " + std::to_string(continuing));
        endTable();
        return;
    }
    say("all continue");
    step_.set(ctx_.options.fast ? 0 : 1000, [this] { beginRound(); });
}

// ---------------------------------------------------------------- departures

void Table::depart(int seat, bool announce) {
    Seat& s = seats_[seat];
    if (!s.taken || s.botSeat || s.departed) return;
    std::string account = s.profile.account;
    if (Session* sess = s.session) {
        s.session = nullptr;
        sess->table = nullptr;
        sess->seat = -1;
        ctx_.host.unseated(*sess, false);
    }
    s.held = false;
    s.holdAlarm->cancel();
    if (announce) broadcast(playerLeft(account));
    if (phase_ == Phase::kSeating) {
        s.taken = false;
        s.ready = false;
        if (humansPresent() == 0) {
            endTable();
            return;
        }
        ctx_.host.changed(*this);
        checkStart();  // the ones still seated may all be ready now
        return;
    }
    s.departed = true;  // the policy plays the seat to the end of the round
    if (humansPresent() == 0) {
        endTable();
        return;
    }
    takeOverDecision(seat);
}

// A seat that has just become the server's to decide: whatever it still owes is
// answered now rather than at the end of a countdown nobody watches.
void Table::takeOverDecision(int seat) {
    Seat& s = seats_[seat];
    switch (phase_) {
        case Phase::kDeclaring:
            if (start_.awaits(seat)) {
                answerStartHere(seat);
                pumpStart();
            }
            break;
        case Phase::kTribute:
            if (seat == tribute_.receiver) {
                if (!tributeAccepted_)
                    step_.set(botDelay(), [this, seat] {
                        tributeAnswer(seat, seats_[seat].brain->acceptsTribute());
                    });
                else
                    step_.set(botDelay(), [this, seat] { tributeReturn(seat, nullptr); });
            }
            break;
        case Phase::kPlaying:
            if (play_.current() == seat) armTurn();
            break;
        case Phase::kContinue:
            s.answered = true;
            s.continues = false;
            resolveContinue();
            break;
        default:
            break;
    }
}

void Table::connectionLost(Session& sess) {
    if (sess.watching) {
        unwatch(sess, false);
        return;
    }
    int seat = sess.seat;
    if (seat < 0 || seat >= kSeats || seats_[seat].session != &sess) return;
    bool inRound = phase_ == Phase::kDeclaring || phase_ == Phase::kTribute ||
                   phase_ == Phase::kPlaying || phase_ == Phase::kScripted;
    if (!inRound) {
        say("seat " + std::to_string(seat) + " gone");
        depart(seat, true);
        return;
    }
    Seat& s = seats_[seat];
    s.session = nullptr;
    s.held = true;
    s.heldToken = sess.token;
    sess.table = nullptr;
    sess.seat = -1;
    ctx_.host.unseated(sess, false);
    say("seat " + std::to_string(seat) + " held");
    s.holdAlarm->set(kHoldMs, [this, seat] {
        Seat& h = seats_[seat];
        if (!h.held) return;
        say("seat " + std::to_string(seat) + " hold expired");
        std::uint16_t token = h.heldToken;
        depart(seat, true);
        ctx_.host.holdExpired(token);
    });
}

bool Table::holds(std::uint16_t token, const std::string& account) const {
    for (const Seat& s : seats_)
        if (s.held && s.heldToken == token && s.profile.account == account) return true;
    return false;
}

bool Table::holdsToken(std::uint16_t token) const {
    for (const Seat& s : seats_)
        if (s.held && s.heldToken == token) return true;
    return false;
}

void Table::resume(Session& sess, std::uint16_t token) {
    for (int k = 0; k < kSeats; ++k) {
        Seat& s = seats_[k];
        if (!s.held || s.heldToken != token) continue;
        s.held = false;
        s.holdAlarm->cancel();
        s.session = &sess;
        sess.token = token;
        sess.table = this;
        sess.seat = k;
        ++s.profile.dropCount;
        say("seat " + std::to_string(k) + " resumed");
        sess.send(resumeResult(true));
        // The client stops its keep-alive on 29; the login result starts it again.
        sess.send(loginResult(1, 3, ctx_.options.turnSeconds));
        if (phase_ == Phase::kPlaying) {
            sess.send(statePacket());
            // A turn that waited for the seat starts again with its whole time.
            if (play_.current() == k) armTurn();
        } else if (phase_ == Phase::kDeclaring && start_.awaits(k)) {
            promptStart(k);
        } else if (phase_ == Phase::kTribute && k == tribute_.receiver && !tributeAccepted_) {
            sess.send(tributeOffer(tribute_.receiver, tribute_.giver, ctx_.options.turnSeconds));
        }
        return;
    }
}

void Table::dropLink(int seat, bool refuse) {
    if (seat < 0 || seat >= kSeats || !seats_[seat].session) return;
    Session* sess = seats_[seat].session;
    std::uint16_t token = sess->token;
    ctx_.host.disconnect(*sess);
    if (refuse && seats_[seat].held) {
        seats_[seat].held = false;
        seats_[seat].holdAlarm->cancel();
        ctx_.host.holdExpired(token);
        say("seat " + std::to_string(seat) + " will be refused");
    }
}

void Table::close(const std::string& message) {
    if (phase_ == Phase::kEnded) return;
    say("closed: " + message);
    broadcast(tableClosed(message));
    endTable();
}

void Table::endTable() {
    if (phase_ == Phase::kEnded) return;
    phase_ = Phase::kEnded;
    step_.cancel();
    for (int k = 0; k < kSeats; ++k) {
        Seat& s = seats_[k];
        s.holdAlarm->cancel();
        if (Session* sess = s.session) {
            s.session = nullptr;
            sess->table = nullptr;
            sess->seat = -1;
            ctx_.host.unseated(*sess, true);
        }
    }
    while (!watchers_.empty()) unwatch(*watchers_.back(), true);
    say("ended after " + std::to_string(roundsPlayed_) + " rounds");
    ctx_.host.tableEnded(*this);
}

}  // namespace server
