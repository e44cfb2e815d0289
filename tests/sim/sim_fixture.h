// What the simulator's tests share: a simulator without a plug-in, and raw reads of game memory by offset.
#pragma once

#include <cstdint>
#include <cstring>

#include "host_sim.h"

namespace qwsim::test {

// Reads a field the way the plug-in would: from a raw address plus the game's offset.
template <class T>
T readAt(std::uint64_t address, std::uint64_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address + offset)), sizeof value);
  return value;
}

}  // namespace qwsim::test
