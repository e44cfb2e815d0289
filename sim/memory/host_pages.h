// The game's fixed-address pages: mapped once per process, their globals cleared for each simulator.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace qwsim {

// The page holding an address.
constexpr std::uint64_t pageOf(std::uint64_t address) { return address & ~std::uint64_t{platform::kPageSize - 1}; }

// Maps the pages of the three globals and the four code points, read-write (first call only; a failed call leaves
// the next one to map what is still missing). Throws std::runtime_error when a page cannot be had.
void mapHostPages();

// Zeroes the globals' pages.
void clearGlobals();

}  // namespace qwsim
