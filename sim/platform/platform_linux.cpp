// The simulator's operating-system seam on Linux: mmap/mprotect and dlopen.
#include <dlfcn.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "platform/platform.h"
#include "process_maps.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer through __SANITIZE_ADDRESS__, and Clang through
// __has_feature(address_sanitizer). The second test sits inside its own #if so that compilers
// without __has_feature still parse it.
#define QW_SIM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QW_SIM_UNDER_ASAN 1
#endif
#endif

namespace qwsim::platform {

namespace {

// Formats addresses for the error messages below.
std::string hex(std::uint64_t value) {
  std::ostringstream text;
  text << "0x" << std::hex << value;
  return text.str();
}

void* pointerTo(std::uint64_t address) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)); }

[[noreturn]] void failMapping(std::uint64_t address, const std::string& why) {
  throw std::runtime_error("cannot map host memory at " + hex(address) + ": " + why);
}

#if defined(QW_SIM_UNDER_ASAN)
// AddressSanitizer reserves this range as inaccessible (---p); anything else there belongs to someone.
bool onlyInaccessibleReservation(std::uint64_t address, std::size_t size) {
  // Checks page by page. An unmapped page (empty access) or a "---p" page passes, and any other
  // permission rejects the whole range.
  for (std::uint64_t page = address; page < address + size; page += kPageSize) {
    const std::string access = pageAccess(page);
    if (!access.empty() && access != "---p") return false;
  }
  return true;
}
#endif

}  // namespace

void mapFixed(std::uint64_t address, std::size_t size) {
#if defined(QW_SIM_UNDER_ASAN)
  if (!onlyInaccessibleReservation(address, size)) failMapping(address, "the range is already in use");
  // MAP_FIXED is needed here because the sanitizer's reservation already covers the range, and
  // MAP_FIXED_NOREPLACE would refuse it. The check above is what stops MAP_FIXED from replacing
  // anything else.
  const int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED;
#else
  // MAP_FIXED_NOREPLACE makes mmap fail instead of replacing an existing mapping.
  const int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE;
#endif
  void* mapped = mmap(pointerTo(address), size, PROT_READ | PROT_WRITE, flags, -1, 0);
  if (mapped == MAP_FAILED) failMapping(address, std::strerror(errno));
  if (mapped != pointerTo(address)) {
    // A kernel without MAP_FIXED_NOREPLACE takes the address as a hint only.
    munmap(mapped, size);
    failMapping(address, "the system placed the mapping elsewhere");
  }
}

void protect(std::uint64_t address, std::size_t size, PageAccess access) {
  // ReadExecute drops write access.
  const int protection = access == PageAccess::ReadWrite ? PROT_READ | PROT_WRITE : PROT_READ | PROT_EXEC;
  if (mprotect(pointerTo(address), size, protection) != 0) {
    throw std::runtime_error("cannot change protection at " + hex(address) + ": " + std::strerror(errno));
  }
}

std::string pageAccess(std::uint64_t address) {
  // Gives the permission string of the mapping that holds the address, or "" when no mapping does.
  const auto mapping = quarrywatch::hook_engine::mappingAt(static_cast<std::uintptr_t>(address));
  return mapping ? mapping->permissions : "";
}

OpenedLibrary openLibrary(const std::filesystem::path& path) {
  OpenedLibrary opened;
  // RTLD_NOW resolves every symbol at open, so an unresolved import fails here rather than at
  // first call. Opening does not run Load on this system, so entryRefused stays false.
  opened.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (opened.handle == nullptr) {
    const char* error = dlerror();
    opened.error = error != nullptr ? error : "unknown error";
  }
  return opened;
}

LoadFunction findLoad(void* library) {
  // The Itanium-mangled name of a free function Load taking no arguments. dlsym yields null when
  // it is not exported.
  void* symbol = dlsym(library, "_Z4Loadv");
  return reinterpret_cast<LoadFunction>(symbol);
}

void closeLibrary(void* library) { dlclose(library); }

bool isLibraryLoaded(const std::filesystem::path& path) {
  // RTLD_NOLOAD yields a handle only for a library that is already loaded, and never loads it.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);  // RTLD_NOLOAD still counts a reference
  return true;
}

}  // namespace qwsim::platform
