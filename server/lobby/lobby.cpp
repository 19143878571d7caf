#include "server/lobby/lobby.h"

namespace server::lobby {

using wire::lobby::Answer;
using wire::lobby::Code;
using wire::lobby::Request;
using wire::lobby::Result;
using wire::lobby::SeatKind;
using wire::lobby::TableEntry;

Lobby::Lobby(platform::EventLoop& loop, Hub& hub, EventLog& log)
    : loop_(loop), hub_(hub), log_(log) {
    hub_.lobbyPacket = [this](Session& s, const wire::GamePacket& p) { packet(s, p); };
    hub_.placementFor = [this](const std::string& a) { return placementFor(a); };
    hub_.onTableChanged = [this](Table& t) { tell(entry(t).encode()); };
    hub_.onTableGone = [this](int id) {
        for (auto it = reservations_.begin(); it != reservations_.end();)
            it = it->second.table == id ? reservations_.erase(it) : std::next(it);
        tell(wire::lobby::tableGone(std::uint32_t(id)));
    };
    hub_.onSessionGone = [this](std::uint64_t id) { listeners_.erase(id); };
}

void Lobby::packet(Session& s, const wire::GamePacket& p) {
    const auto r = Request::decode(p);
    if (!r) {
        // A connection that is no lobby's yet and sends nothing a lobby knows is
        // neither a player nor a lobby client: as before a login, it is ignored.
        if (!s.lobby) return;
        const std::uint8_t code = p[wire::kCommandByte];
        if (code >= 101 && code <= 103) s.send(Answer{Code(code), Result::kBadRequest}.encode());
        return;
    }
    if (r->code == Code::kHello) {
        if (!s.lobby) hello(s, r->account);
        return;
    }
    Answer a{r->code, Result::kNoHello};
    if (s.lobby) {
        const std::string& account = listeners_[s.id];
        if (r->code == Code::kCreate) {
            a.result = create(*r, a.table);
        } else {
            a.table = r->table;
            a.seat = r->code == Code::kSit ? std::uint8_t(r->seat) : wire::lobby::kWatchSeat;
            a.result = reserve(account, *r);
        }
    }
    s.send(a.encode());
}

void Lobby::hello(Session& s, const std::string& account) {
    s.lobby = true;
    listeners_[s.id] = account;
    log_.line("lobby " + account);
    for (const auto& [id, t] : hub_.tables())
        if (!t->ended()) s.send(entry(*t).encode());
    s.send(wire::lobby::listed());
}

Result Lobby::create(const Request& r, std::uint32_t& id) {
    std::size_t open = 0;
    for (const auto& [tid, t] : hub_.tables()) {
        if (t->ended()) continue;
        ++open;
        if (t->settings().name == r.name) return Result::kNameTaken;
    }
    if (open >= kMaxTables) return Result::kTooMany;
    Table& t = hub_.openTable({r.name, r.password, r.botsFill});
    id = std::uint32_t(t.id());
    return Result::kOk;
}

Result Lobby::reserve(const std::string& account, const Request& r) {
    Table* t = r.table <= 0x7FFFFFFF ? hub_.table(int(r.table)) : nullptr;
    if (!t) return Result::kNoTable;
    if (t->settings().password != r.password) return Result::kWrongPassword;
    for (const auto& [tid, other] : hub_.tables())
        for (int k = 0; k < kSeats; ++k)
            if (!other->ended() && other->isHuman(k) && other->profile(k).account == account)
                return Result::kBusy;
    if (r.code == Code::kSit) {
        if (!t->hasFreeHumanSeat() || t->seatTaken(r.seat)) return Result::kSeatTaken;
        for (const auto& [who, res] : reservations_)
            if (who != account && res.table == t->id() && res.seat == r.seat && live(who))
                return Result::kSeatTaken;
    }
    // A new reservation replaces the account's earlier one.
    reservations_[account] = {t->id(), r.code == Code::kSit ? r.seat : -1,
                              loop_.nowMs() + kReservationMs};
    log_.line("lobby " + account +
              (r.code == Code::kSit ? " reserves seat " + std::to_string(r.seat)
                                    : std::string(" reserves watching")) +
              " at table " + std::to_string(t->id()));
    tell(entry(*t).encode());
    return Result::kOk;
}

const Lobby::Reservation* Lobby::live(const std::string& account) const {
    auto it = reservations_.find(account);
    if (it == reservations_.end() || it->second.untilMs < loop_.nowMs()) return nullptr;
    return &it->second;
}

std::optional<Hub::Placement> Lobby::placementFor(const std::string& account) {
    const Reservation* r = live(account);
    std::optional<Hub::Placement> place;
    if (r) place = Hub::Placement{r->table, r->seat};
    reservations_.erase(account);  // taken up, or gone stale
    return place;
}

TableEntry Lobby::entry(const Table& t) const {
    TableEntry e;
    e.id = std::uint32_t(t.id());
    e.name = t.settings().name;
    e.isPrivate = !t.settings().password.empty();
    e.botsFill = t.settings().botsFill;
    e.gameOn = t.phase() != Table::Phase::kSeating;
    e.watchers = int(t.watcherCount());
    for (int k = 0; k < kSeats; ++k) {
        if (t.seatTaken(k)) {
            e.seats[k] = t.isHuman(k) ? SeatKind::kPerson : SeatKind::kBot;
            e.accounts[k] = t.profile(k).account;
        }
    }
    for (const auto& [who, res] : reservations_)
        if (res.table == t.id() && res.seat >= 0 && !t.seatTaken(res.seat) && live(who)) {
            e.seats[res.seat] = SeatKind::kReserved;
            e.accounts[res.seat] = who;
        }
    return e;
}

void Lobby::tell(const wire::GamePacket& p) {
    for (const auto& [id, account] : listeners_)
        if (Session* s = hub_.session(id)) s->send(p);
}

}  // namespace server::lobby
