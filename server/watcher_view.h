#pragma once
// What of a packet broadcast to a table's players a watcher may be sent. A watcher
// is told the seats, the stages' announcements, every played hand, the results and
// the chat; never a card still hidden in a hand: not the deal, not a card of the
// three exchange or a tribute, not the fours a worker shows, nothing a hand holds
// before the result shows what is left.
#include <optional>

#include "wire/frame.h"

namespace server {

// The packet as a watcher gets it, or nothing when he gets none of it.
std::optional<wire::GamePacket> watcherView(const wire::GamePacket& p);

}  // namespace server
