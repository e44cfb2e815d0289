// Laying the game's code points out, as jump stubs or as compiled code, each leading to the simulator's own game
// function behind it.
#pragma once

#include <cstdint>

#include "game_code/code_points.h"

namespace qwsim {

// How the game's code points are laid out: 14-byte jump stubs, or compiled code as an optimising x64 compiler
// lays a function (register saves, stack adjustment, RIP-relative operands in the bytes a hook overwrites).
enum class CodeLayout { Stubs, Compiled };

// The game's own code is compiled code, which only MinHook (the Windows builds' engine) hooks; the Linux builds'
// engine hooks jump stubs.
#if defined(_WIN32)
inline constexpr CodeLayout kDefaultCodeLayout = CodeLayout::Compiled;
#else
inline constexpr CodeLayout kDefaultCodeLayout = CodeLayout::Stubs;
#endif

const char* codeLayoutName(CodeLayout layout);

// The simulator's own game function that the code at the point leads to.
std::uint64_t ownDestination(CodePoint point, CodeLayout layout);

// The code the layout puts around a point.
LaidCode laidCode(CodePoint point, CodeLayout layout);

// Fills the point's page with traps and lays the layout's code there; the page is read+execute afterwards. The
// point's page must be mapped.
void layCodePoint(CodePoint point, CodeLayout layout);
// Lays every code point out afresh, undoing whatever a hook engine did to them.
void layCodePoints(CodeLayout layout);
// Whether the bytes around the point are still exactly those the layout laid there.
bool codePointIntact(CodePoint point, CodeLayout layout);

}  // namespace qwsim
