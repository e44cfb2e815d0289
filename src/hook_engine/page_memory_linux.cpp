// The hook engine's platform seam on Linux: /proc/self/maps tells what a page allows, mprotect changes it.
#include <sys/mman.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <string>
#include <system_error>

#include "page_memory.h"

namespace quarrywatch::hook_engine {
namespace {

struct Mapping {
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
  std::string_view permissions;
};

// Parses the leading "begin-end perms" of one line of /proc/self/maps.
std::optional<Mapping> parseMapping(std::string_view line) {
  Mapping mapping;
  const char* const last = line.data() + line.size();
  auto [dash, beginError] = std::from_chars(line.data(), last, mapping.begin, 16);
  if (beginError != std::errc{} || dash == last || *dash != '-') {
    return std::nullopt;
  }
  auto [blank, endError] = std::from_chars(dash + 1, last, mapping.end, 16);
  if (endError != std::errc{} || last - blank < 5 || *blank != ' ') {
    return std::nullopt;
  }
  mapping.permissions = std::string_view(blank + 1, 4);
  return mapping;
}

PageState pageStateFrom(std::string_view permissions) {
  PageState state;
  state.readable = permissions[0] == 'r';
  state.writable = permissions[1] == 'w';
  state.executable = permissions[2] == 'x';
  const int protection =
      (state.readable ? PROT_READ : 0) | (state.writable ? PROT_WRITE : 0) | (state.executable ? PROT_EXEC : 0);
  state.protection = static_cast<std::uint32_t>(protection);
  return state;
}

}  // namespace

std::uintptr_t pageSize() {
  static const auto size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  return size;
}

std::optional<PageState> queryPage(std::uintptr_t address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const std::optional<Mapping> mapping = parseMapping(line);
    if (mapping && mapping->begin <= address && address < mapping->end) {
      return pageStateFrom(mapping->permissions);
    }
  }
  return std::nullopt;
}

std::uint32_t writableProtection(const PageState& state) {
  return state.protection | static_cast<std::uint32_t>(PROT_WRITE);
}

bool protectPage(std::uintptr_t page, std::uint32_t protection) {
  void* const address = reinterpret_cast<void*>(page);
  return mprotect(address, static_cast<std::size_t>(pageSize()), static_cast<int>(protection)) == 0;
}

void flushInstructions(std::uintptr_t /*address*/, std::size_t /*size*/) {
  // x86-64 keeps instruction fetch coherent with stores.
}

}  // namespace quarrywatch::hook_engine
