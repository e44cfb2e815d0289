// The operating-system seam of the simulator: pages at the game's fixed addresses, and the plug-in library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qwsim::platform {

// The page size the game's layout is planned with (x86-64 pages on both systems).
inline constexpr std::size_t kPageSize = 0x1000;

enum class PageAccess { ReadWrite, ReadExecute };

// Makes the page-aligned range usable read-write memory at exactly that address. Never replaces another mapping
// (except, under AddressSanitizer, its own inaccessible reservation there); throws std::runtime_error when it cannot.
void mapFixed(std::uint64_t address, std::size_t size);

// Throws std::runtime_error when the protection cannot be changed.
void protect(std::uint64_t address, std::size_t size, PageAccess access);

// The access of the page holding the address in the form of /proc/self/maps ("r-xp", "rw-p", "---p"), or "" where
// nothing is mapped.
std::string pageAccess(std::uint64_t address);

using LoadFunction = bool (*)();

struct OpenedLibrary {
  void* handle = nullptr;
  // Set when opening failed because the library's entry refused (its Load returned false).
  bool entryRefused = false;
  std::string error;
};

// Opening a DLL runs its entry, which runs Load; a shared object's Load waits for the host to call it.
#if defined(_WIN32)
inline constexpr bool kOpeningRunsLoad = true;
#else
inline constexpr bool kOpeningRunsLoad = false;
#endif

OpenedLibrary openLibrary(const std::filesystem::path& path);
// Load by its decorated name; null when the library does not export it.
LoadFunction findLoad(void* library);
void closeLibrary(void* library);
// Whether the library at this path is still mapped in the process (without loading it).
bool isLibraryLoaded(const std::filesystem::path& path);

}  // namespace qwsim::platform
