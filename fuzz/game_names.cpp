// The fuzzers' name table and display names.
#include "game_names.h"

#include <cstring>
#include <nlohmann/json.hpp>

namespace qwfuzz {

// Writes {"MonsterName":[{"Id":…,"Name":…},…]} in table order, keeping duplicate Ids and the empty
// Id.
std::string configurationFile() {
  nlohmann::json names = nlohmann::json::array();
  for (const NameEntry& entry : kConfiguredNames) {
    names.push_back({{"Id", std::string(entry.id)}, {"Name", std::string(entry.name)}});
  }
  return nlohmann::json{{"MonsterName", names}}.dump();
}

std::string displayNameOfPath(std::string_view identifierPath) {
  // The identifier follows the last backslash at position 1 or later.
  const std::size_t separator = identifierPath.size() < 2 ? std::string_view::npos : identifierPath.rfind('\\');
  if (separator == std::string_view::npos || separator == 0) return "em_error";
  const std::string_view identifier = identifierPath.substr(separator + 1);
  for (const NameEntry& entry : kConfiguredNames) {
    if (entry.id == identifier) return std::string(entry.name);
  }
  return std::string(identifier);
}

std::string displayNameOf(const qwsim::SimMonster& monster) {
  const char* text = monster.pathRecord.identifierPath;
  // strnlen stops at the capacity, so an unterminated record yields at most
  // kIdentifierPathCapacity bytes.
  return displayNameOfPath(std::string_view(text, strnlen(text, qwsim::kIdentifierPathCapacity)));
}

}  // namespace qwfuzz
