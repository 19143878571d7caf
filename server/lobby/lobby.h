#pragma once
// The lobby on the game port (docs/LOBBY.md): connections that greet it with a hello
// instead of a login are told every table and every change to one, create tables and
// reserve a seat or a watching place for their account; the account's next login
// (the client started from the hall) is placed there. The lobby owns the reservations
// and the list of lobby connections; the tables stay the hub's.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/event_loop.h"
#include "server/event_log.h"
#include "server/hub.h"
#include "wire/lobby.h"

namespace server::lobby {

class Lobby {
  public:
    // Wires itself into the hub's hooks.
    Lobby(platform::EventLoop& loop, Hub& hub, EventLog& log);

    // A reservation not taken up by a login within this long is given up.
    static constexpr int kReservationMs = 60000;
    // No more tables than this at once: a lobby client cannot fill the server's memory.
    static constexpr std::size_t kMaxTables = 200;

    wire::lobby::TableEntry entry(const Table& t) const;

  private:
    struct Reservation {
        int table = 0;
        int seat = -1;  // -1: watching
        std::int64_t untilMs = 0;
    };

    void packet(Session& s, const wire::GamePacket& p);
    void hello(Session& s, const std::string& account);
    wire::lobby::Result create(const wire::lobby::Request& r, std::uint32_t& id);
    wire::lobby::Result reserve(const std::string& account, const wire::lobby::Request& r);
    std::optional<Hub::Placement> placementFor(const std::string& account);
    // The reservation of `account` if it is still good.
    const Reservation* live(const std::string& account) const;
    void tell(const wire::GamePacket& p);

    platform::EventLoop& loop_;
    Hub& hub_;
    EventLog& log_;
    std::map<std::uint64_t, std::string> listeners_;  // session -> its hello's account
    std::map<std::string, Reservation> reservations_;
};

}  // namespace server::lobby
