// The player's chat commands: "QWATCH:INFO", "QWATCH:OFF", "QWATCH:ON", "QWATCH:MONSTERSTATE".
#pragma once

#include "tracking/tracking_state.h"

namespace quarrywatch {

// Looks at the last typed chat line once per frame, answers a command and marks the line handled.
void HandleChatCommand(TrackingState& state);

}  // namespace quarrywatch
