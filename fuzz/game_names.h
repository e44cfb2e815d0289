// The monster names the fuzzers' game is configured with, and the display name a monster gets from them,
// worked out here on its own so the plug-in's lookup is checked against it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/sim_monster.h"

namespace qwfuzz {

struct NameEntry {
  std::string_view id;
  std::string_view name;
};

// In file order. Names that are filtered (em, gm), pass (Em, one byte), repeat, carry markup or are not ASCII;
// an empty Id for paths that end in a backslash; a second entry of an Id that must never be reached.
inline constexpr std::array<NameEntry, 10> kConfiguredNames{{
    {"em001_00", "Rathalos"},
    {"em002_00", "火竜"},
    {"em003_00", "gmHidden"},
    {"em004_00", "emHidden"},
    {"em005_00", "Z"},
    {"em006_00", "Rathalos"},
    {"em007_00", "<STYL MOJI_RED_DEFAULT>x"},
    {"gm001_00", "Em"},
    {"", "Blank"},
    {"em001_00", "Shadowed"},
}};

// Identifiers a created monster may be given by index: the configured ones and some the table does not know.
inline constexpr std::array<std::string_view, 12> kKnownIdentifiers{
    "em001_00", "em002_00", "em003_00", "em004_00", "em005_00", "em006_00",
    "em007_00", "gm001_00", "em099_00", "ot001_00", "g",        "",
};

// The configuration file, as JSON text.
std::string configurationFile();

// What the game's path text yields: the configured name of its identifier, the identifier, or "em_error".
std::string displayNameOfPath(std::string_view identifierPath);

// The same for the text in a monster's own path record (up to its first NUL), whether or not the monster's field
// points at the record just now: a tracked monster's reports keep reading the record they were given.
std::string displayNameOf(const qwsim::SimMonster& monster);

}  // namespace qwfuzz
