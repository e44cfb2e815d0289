// The game played from fuzzer input: each event is one byte naming it (a letter of kEventLetters, or any byte,
// taken modulo their number) followed by its operands.
//
//   c  create a monster   flags (bits 0-1: path mode; bit 2: placed at once; bit 3: 1000 of 1000 health), then the
//                         path: mode 0 an index into kKnownIdentifiers, mode 1 a length and bytes after "x\",
//                         mode 2 a length and bytes, mode 3 nothing (a null path record)
//   p  place              monster, mode (0: (1,2,3); 1: origin; 2: (-0,0,-0); 3: three floats)
//   h  health             monster, which (0: current; 1: maximum; 2: both), float(s)
//   s  status reading     monster, effect (in the order of qwsim::kStatusEffectNames: stun, paralysis, sleep,
//                         pitfall, shock), field (build-up, its limit, timer, its limit), float
//   m  manager            monster, byte: manager (health first) modulo 6, nulled when bit 7 is set, else restored
//   g  stage              byte: 0-3 below 0xF0, else a 32-bit stage identifier follows
//   t  chat line          byte: one of kTypedLines below 0xC0, else a length and the bytes
//   x  pass the scan-trigger point
//   f  run a frame (the invariants are checked after every frame)
//   l  Load again (twice per input at most)
//   a  the host creates an existing monster again
//   F  pass the scan-trigger point, then run a frame
//   r  rewrite a path     monster, mode (0-2: a new path text as for c; 3: null the path record, or set it again)
//
// A monster operand is an index modulo the monsters created so far (the event is skipped before the first).
// A float operand is one of kInterestingFloats below 0xC0, else 32 bits of pattern follow.
#pragma once

#include <string_view>

#include "fuzz_host.h"
#include "fuzz_input.h"

namespace qwfuzz {

inline constexpr std::string_view kEventLetters = "cphsmgtxflaFr";

// At most this many monsters per input; later creations are skipped (their operands still read).
inline constexpr std::size_t kMaxMonsters = 12;

void playGame(FuzzInput& input, FuzzHost& host);

}  // namespace qwfuzz
