// The hook engine's platform seam on Linux: /proc/self/maps tells what a page allows, mprotect changes it.
#include <sys/mman.h>
#include <unistd.h>

#include "page_memory.h"
#include "process_maps.h"

namespace quarrywatch::hook_engine {
namespace {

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
  const std::optional<Mapping> mapping = mappingAt(address);
  if (!mapping) {
    return std::nullopt;
  }
  return pageStateFrom(mapping->permissions);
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
