// The plug-in's one way to tell the player something outside the game: a level-3 line in the loader's log.
#pragma once

#include <string_view>

namespace quarrywatch {

// Writes "Quarrywatch : " followed by message, subject to the loader's minimum level.
void logError(std::string_view message);

}  // namespace quarrywatch
