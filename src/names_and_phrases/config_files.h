// Reading the configuration file (monster names) and the language file (phrases).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "language_phrases.h"
#include "monster_names.h"

namespace quarrywatch {

inline constexpr std::string_view kConfigPath = "nativePC/plugins/Quarrywatch.json";
inline constexpr std::string_view kLanguagePath = "nativePC/plugins/QuarrywatchLanguage.json";

// Parses the first JSON value of a file named in UTF-8 (a leading UTF-8 byte-order mark is skipped).
// No value when the file cannot be opened; the JSON library's exceptions on malformed text.
std::optional<nlohmann::json> readJsonFile(std::string_view path);

// Appends one entry per element of "MonsterName", each at once, so entries before an error stay.
// Throws the JSON library's type errors 302 and 305 for wrongly shaped documents.
void readMonsterNames(nlohmann::json& document, MonsterNameTable& table);

// Replaces the phrases in key order, each at once, so phrases before an error stay replaced.
// Throws the JSON library's type errors 302 and 305 for wrongly shaped documents.
void readLanguagePhrases(nlohmann::json& document, LanguagePhrases& phrases);

}  // namespace quarrywatch
