// Heap allocations and the heap memory held, counted by the benchmark program's own global operator new and delete.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qwbench {

// Every operator new of the process goes through the benchmark program's replacement: the plug-in loaded at run
// time binds to it too, since the program exports it.
std::uint64_t allocationCount();

// The most heap memory the process held at once since the last reset, by malloc's own sizes; a reset starts a new
// peak from what is held now.
void resetPeakMemory();
std::size_t peakMemoryBytes();

}  // namespace qwbench
