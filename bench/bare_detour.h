// A frame stub of the benchmark's own, hooked by a detour that only calls on: the least a detour can cost.
#pragma once

#include <cstdint>

#include "host/host_abi.h"

namespace qwbench {

using FrameFn = std::uint64_t(QW_HOST_CALL*)(std::uint64_t address, std::int32_t value);

// A jump stub of the game's kind leading to the simulator's own frame code, hooked by the same engine the plug-in
// uses with a pass-through detour. Made once per process; null when the stub or the hook cannot be made.
FrameFn bareDetourFrame();

}  // namespace qwbench
