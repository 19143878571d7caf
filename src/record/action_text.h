#pragma once
// What a packet the player sent says, in the words of the replay's side panel.
#include <string>

#include "wire/frame.h"

namespace record {

// "" for packets the player did not send himself (the keep-alive). The continue
// request is the button the player pressed: 开始 before the table's first game
// (`started` false), 继续 after it.
std::string actionText(const wire::GamePacket& p, bool started);

}  // namespace record
