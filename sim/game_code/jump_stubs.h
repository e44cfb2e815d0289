// The jump-stub layout of a code point: jmp [rip+0] through the 64-bit destination that follows it, the code that
// both hook engines hook (the Linux builds' engine hooks nothing else).
#pragma once

#include <cstddef>
#include <cstdint>

#include "game_code/code_points.h"

namespace qwsim {

inline constexpr std::size_t kStubSize = 14;
inline constexpr std::size_t kStubDestinationOffset = 6;

// A stub at the point leading to `destination`.
LaidCode jumpStub(CodePoint point, std::uint64_t destination);

// Writes a whole stub leading to `destination` over the point (its page is read+execute again afterwards), and
// reads a stub's destination back.
void writeStub(CodePoint point, std::uint64_t destination);
std::uint64_t stubDestination(CodePoint point);

}  // namespace qwsim
