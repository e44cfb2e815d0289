// The most heap memory the process held at once since the last reset, kept by the program's own operator new.
#pragma once

#include <cstddef>

namespace qwbench {

// Starts a new peak from what is held now.
void resetPeakMemory();
std::size_t peakMemoryBytes();

}  // namespace qwbench
