// The game's code points as an optimising x64 compiler lays them out: function starts with register saves and stack
// adjustment, and a point inside a function. Each reads a game global through a RIP-relative operand that a hook
// engine must relocate, undoes its stack changes and continues into the simulator's game function.
#pragma once

#include <cstdint>

#include "game_code/code_points.h"
#include "memory/host_layout.h"

namespace qwsim {

// The global the code at the scan-trigger point loads into rax: the one change the point makes to the registers.
inline constexpr std::uint64_t kScanPointLoadedGlobal = kChatInputObjectGlobal;
// The global the creation and frame functions read and hand on to the simulator's game function, which checks it.
inline constexpr std::uint64_t kFunctionStartLoadedGlobal = kStageOwnerGlobal;

// `destination` is the simulator's game function the code continues into.
LaidCode compiledCode(CodePoint point, std::uint64_t destination);

}  // namespace qwsim
