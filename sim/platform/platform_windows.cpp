// The simulator's operating-system seam on Windows: VirtualAlloc/VirtualProtect and LoadLibrary.
#include "windows_api.h"

#include <sstream>
#include <stdexcept>

#include "platform/platform.h"

namespace qwsim::platform {

namespace {

std::string hex(std::uint64_t value) {
  std::ostringstream text;
  text << "0x" << std::hex << value;
  return text.str();
}

void* pointerTo(std::uint64_t address) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)); }

// Only the numeric code from GetLastError, with no message text.
std::string lastErrorText() { return "error " + std::to_string(GetLastError()); }

}  // namespace

void mapFixed(std::uint64_t address, std::size_t size) {
  // Reservations start on the allocation granularity; VirtualAlloc fails rather than replace anything there.
  constexpr std::uint64_t kGranularity = 0x10000;
  // Rounds down to the 64 KiB granule. For example, the page 0x144F4D000 gives base 0x144F40000
  // and reserved 0xD000 + 0x1000 = 0xE000.
  const std::uint64_t base = address & ~(kGranularity - 1);
  const std::size_t reserved = static_cast<std::size_t>(address - base) + size;
  // Reserves and commits the whole span from base, so the pages below address in the same granule
  // become read-write as well.
  void* mapped = VirtualAlloc(pointerTo(base), reserved, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (mapped == nullptr) throw std::runtime_error("cannot map host memory at " + hex(address) + ": " + lastErrorText());
  if (mapped != pointerTo(base)) {
    // With size 0, MEM_RELEASE frees the whole reservation that starts at mapped.
    VirtualFree(mapped, 0, MEM_RELEASE);
    throw std::runtime_error("cannot map host memory at " + hex(address) + ": placed elsewhere");
  }
}

void protect(std::uint64_t address, std::size_t size, PageAccess access) {
  const DWORD protection = access == PageAccess::ReadWrite ? PAGE_READWRITE : PAGE_EXECUTE_READ;
  // VirtualProtect requires somewhere to store the old protection, though it is not used.
  DWORD previous = 0;
  if (!VirtualProtect(pointerTo(address), size, protection, &previous)) {
    throw std::runtime_error("cannot change protection at " + hex(address) + ": " + lastErrorText());
  }
  // Makes the processor see any code written into these pages once they become executable.
  FlushInstructionCache(GetCurrentProcess(), pointerTo(address), size);
}

std::string pageAccess(std::uint64_t address) {
  MEMORY_BASIC_INFORMATION info{};
  // Reserved or free regions report "", the same as an unmapped page on Linux.
  if (VirtualQuery(pointerTo(address), &info, sizeof info) == 0 || info.State != MEM_COMMIT) return "";
  switch (info.Protect) {
    case PAGE_EXECUTE_READ:
      return "r-xp";
    case PAGE_READWRITE:
      return "rw-p";
    case PAGE_NOACCESS:
      return "---p";
    default:
      // Any other protection, such as write-copy or guard pages, matches none of the Linux
      // strings.
      return "other";
  }
}

OpenedLibrary openLibrary(const std::filesystem::path& path) {
  OpenedLibrary opened;
  // What the library imports (loader.dll) is looked for in its own folder first.
  opened.handle = path.is_absolute() ? LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)
                                     : LoadLibraryW(path.c_str());
  if (opened.handle == nullptr) {
    const DWORD error = GetLastError();
    // LoadLibrary reports ERROR_DLL_INIT_FAILED when the DLL's entry returns FALSE, which here
    // means Load refused.
    opened.entryRefused = error == ERROR_DLL_INIT_FAILED;
    opened.error = "error " + std::to_string(error);
  }
  return opened;
}

LoadFunction findLoad(void* library) {
#if defined(_MSC_VER)
  // MSVC's decoration of bool Load(void). Other compilers on Windows use the Itanium name.
  const char* decorated = "?Load@@YA_NXZ";
#else
  const char* decorated = "_Z4Loadv";
#endif
  FARPROC symbol = GetProcAddress(static_cast<HMODULE>(library), decorated);
  return reinterpret_cast<LoadFunction>(reinterpret_cast<void*>(symbol));
}

void closeLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

// GetModuleHandleW adds no reference, so there is nothing to release afterwards.
bool isLibraryLoaded(const std::filesystem::path& path) { return GetModuleHandleW(path.c_str()) != nullptr; }

}  // namespace qwsim::platform
