// The game's fixed-address pages: mapped once per process, laid out afresh for each simulator.
#pragma once

namespace qwsim {

// Maps the pages of the three globals and four code points (first call only), zeroes the globals and writes every
// stub leading to the simulator's own code. Throws std::runtime_error when a page cannot be had.
void prepareHostPages();

// Points every stub back at the simulator's own code.
void restoreStubs();

void clearGlobals();

}  // namespace qwsim
