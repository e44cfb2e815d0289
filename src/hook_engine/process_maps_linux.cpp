// Reading /proc/self/maps.
#include <charconv>
#include <fstream>
#include <system_error>

#include "process_maps.h"

namespace quarrywatch::hook_engine {

// Addresses are hexadecimal. Example: "7f00a000-7f00c000 r-xp ..." gives begin 0x7f00a000, end
// 0x7f00c000 (exclusive) and permissions "r-xp".
std::optional<Mapping> parseMapsLine(std::string_view line) {
  Mapping mapping;
  const char* const last = line.data() + line.size();
  auto [dash, beginError] = std::from_chars(line.data(), last, mapping.begin, 16);
  if (beginError != std::errc{} || dash == last || *dash != '-') {
    return std::nullopt;
  }
  auto [blank, endError] = std::from_chars(dash + 1, last, mapping.end, 16);
  // At least five characters must follow the end address (the blank and four permission letters),
  // so the four-byte copy below stays inside the line.
  if (endError != std::errc{} || last - blank < 5 || *blank != ' ') {
    return std::nullopt;
  }
  mapping.permissions = std::string(blank + 1, 4);
  return mapping;
}

std::optional<Mapping> mappingAt(std::uintptr_t address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  // The file is read again on every lookup, so the result reflects protection changes made since.
  // The first line whose range holds the address is returned.
  while (std::getline(maps, line)) {
    std::optional<Mapping> mapping = parseMapsLine(line);
    if (mapping && mapping->begin <= address && address < mapping->end) {
      return mapping;
    }
  }
  return std::nullopt;
}

}  // namespace quarrywatch::hook_engine
