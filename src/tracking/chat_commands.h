// The player's chat commands: "QWATCH:INFO", "QWATCH:OFF", "QWATCH:ON", "QWATCH:MONSTERSTATE".
#pragma once

namespace quarrywatch {

// Looks at the last typed chat line once per frame, answers a command and marks the line handled.
void HandleChatCommand();

}  // namespace quarrywatch
