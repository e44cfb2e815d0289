// The game's fixed-address pages: mapped once per process, laid out afresh for each simulator.
#pragma once

#include "code_points.h"

namespace qwsim {

// Maps the pages of the three globals and four code points (first call only), zeroes the globals and lays every
// code point out in `layout`, leading to the simulator's own code. Throws std::runtime_error when a page cannot be
// had.
void prepareHostPages(CodeLayout layout);

// Lays every code point out afresh, undoing whatever a hook engine did to them.
void layCodePoints(CodeLayout layout);

void clearGlobals();

}  // namespace qwsim
