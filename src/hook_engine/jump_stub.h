// The hookable points the engine understands: 14-byte jump stubs, and access to the memory holding them.
#pragma once

#include <MinHook.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quarrywatch::hook_engine {

// jmp qword [rip+0] (6 bytes) followed by the 64-bit little-endian destination it jumps to.
inline constexpr std::size_t kStubSize = 14;
inline constexpr std::size_t kDestinationOffset = 6;
inline constexpr std::size_t kDestinationSize = 8;

// MH_OK when every page of [address, address + size) is mapped executable (and, if asked, readable);
// otherwise MH_ERROR_NOT_EXECUTABLE, or MH_ERROR_MEMORY_PROTECT for an executable page that cannot be read.
MH_STATUS checkExecutable(std::uintptr_t address, std::size_t size, bool mustRead);

// The destination of the stub at `target` (which checkExecutable has accepted), or nothing when other bytes
// are there.
std::optional<std::uint64_t> readStubDestination(std::uintptr_t target);

// Writes `destination` over the stub's destination, each page concerned made writable only for the write
// and then given back its previous protection. False when a page cannot be made writable (nothing written).
bool writeStubDestination(std::uintptr_t target, std::uint64_t destination);

}  // namespace quarrywatch::hook_engine
