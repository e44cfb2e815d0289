// Heap allocations made in this process, counted by the benchmark program's own global operator new.
#pragma once

#include <cstdint>

namespace qwbench {

// Every operator new of the process goes through the benchmark program's replacement: the plug-in loaded at run
// time binds to it too, since the program exports it.
std::uint64_t allocationCount();

}  // namespace qwbench
