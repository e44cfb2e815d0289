// The lines the plug-in may print about a monster, built here from the game's readings with the built-in phrases,
// written out apart from the plug-in's own code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/sim_monster.h"

namespace qwfuzz {

inline constexpr std::string_view kNewMonsterPhrase = "发现新的怪物出现:";

std::string newMonsterLine(std::string_view name);

// The health line for these readings, when any threshold (0.9 or below) could let one through.
std::optional<std::string> healthLine(std::string_view name, float maxHealth, float currentHealth);

// Every build-up and recovery line that some last-reported value could let through at the managers' readings.
std::vector<std::string> statusLines(std::string_view name, const qwsim::SimMonster& monster);

// A reading as the lines show it: truncated toward zero; beyond the 32-bit range the system saturates, and a
// NaN shows as 0.
std::string wholeNumberText(float reading);

}  // namespace qwfuzz
