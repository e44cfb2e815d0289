// The process's own mappings as Linux lists them in /proc/self/maps: the one reader of that file, for the hook
// engine, the simulator and the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarrywatch::hook_engine {

struct Mapping {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
  // As the file writes them: read, write, execute, then private or shared ("r-xp", "rw-p", "---p", "r--s").
  std::string permissions;
};

// One line of the file, up to its permissions; nothing when the line does not begin "begin-end perms".
std::optional<Mapping> parseMapsLine(std::string_view line);

// The mapping that holds `address`; nothing when none does or the file cannot be read.
std::optional<Mapping> mappingAt(std::uintptr_t address);

}  // namespace quarrywatch::hook_engine
