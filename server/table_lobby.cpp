// The table's side of the lobby: watchers and the bots that fill a table whose
// people are ready.
#include <algorithm>

#include "server/messages.h"
#include "server/table.h"
#include "server/watcher_view.h"

namespace server {

// A watcher sees the table from seat 0's side: its client takes the first seat
// packet's receiving seat as its own, and seat 0 is always there to be seen from.
constexpr int kWatchedFrom = 0;

bool Table::watch(Session& s) {
    if (ended()) return false;
    watchers_.push_back(&s);
    s.table = this;
    s.seat = -1;
    s.watching = true;
    say("watched by " + s.account);
    for (int j = 0; j < kSeats; ++j)
        if (seats_[j].taken)
            s.send(seatPacket(seats_[j].profile, j, kWatchedFrom, seats_[j].ready));
    ctx_.host.changed(*this);
    return true;
}

void Table::unwatch(Session& s, bool tableEnded) {
    auto it = std::find(watchers_.begin(), watchers_.end(), &s);
    if (it == watchers_.end()) return;
    watchers_.erase(it);
    s.table = nullptr;
    s.watching = false;
    say("no longer watched by " + s.account);
    ctx_.host.unseated(s, tableEnded);
    if (!tableEnded) ctx_.host.changed(*this);
}

void Table::tellWatchers(const wire::GamePacket& p) {
    if (watchers_.empty()) return;
    if (auto seen = watcherView(p))
        for (Session* w : watchers_) w->send(*seen);
}

void Table::fillWithBots() {
    bool anyone = false;
    for (const Seat& s : seats_) {
        if (s.taken && !s.ready) return;  // someone seated has not pressed 开始
        anyone = anyone || (s.taken && !s.botSeat);
    }
    if (!anyone) return;
    bool filled = false;
    for (int k = 0; k < kSeats; ++k) {
        Seat& seat = seats_[k];
        if (seat.taken) continue;
        seat.taken = seat.botSeat = seat.ready = true;
        seat.session = nullptr;
        seat.profile = botProfile(k);
        say("seat " + std::to_string(k) + " bot");
        for (int j = 0; j < kSeats; ++j)
            if (seats_[j].session) seats_[j].session->send(seatPacket(seat.profile, k, j, true));
        for (Session* w : watchers_) w->send(seatPacket(seat.profile, k, kWatchedFrom, true));
        filled = true;
    }
    if (filled) ctx_.host.changed(*this);
}

}  // namespace server
