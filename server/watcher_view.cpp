#include "server/watcher_view.h"

#include "wire/commands.h"

namespace server {

std::optional<wire::GamePacket> watcherView(const wire::GamePacket& p) {
    using wire::Command;
    // Only what carries no card, or only cards laid open to everyone (the played hands
    // and the result's remainders), passes: a new command is kept from watchers until
    // someone decides it may go.
    switch (wire::commandOf(p)) {
        case Command::kDeclaration:
        case Command::kRevolution:
        case Command::kPlayedHand:
        case Command::kResult:
        case Command::kGameOver:
        case Command::kChat:
        case Command::kSeat:
        case Command::kPlayerLeft:
        case Command::kTableClosed:
        case Command::kReady:
            return p;
        default:
            return std::nullopt;
    }
}

}  // namespace server
