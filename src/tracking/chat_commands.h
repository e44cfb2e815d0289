// The player's chat commands: "QWATCH:INFO", "QWATCH:OFF", "QWATCH:ON", "QWATCH:MONSTERSTATE".
#pragma once

#include <string_view>

#include "host/host_interface.h"
#include "tracking/tracking_state.h"

namespace quarrywatch {

inline constexpr std::string_view kCommandPrefix = "QWATCH";

// The test of every frame: only a line that begins with the prefix can be a command.
inline bool mayHoldCommand() { return host::chatInputBeginsWith(kCommandPrefix); }

// Looks at the last typed chat line once per frame, answers a command and marks the line handled.
void HandleChatCommand(TrackingState& state);

}  // namespace quarrywatch
