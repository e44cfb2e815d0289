// The platform seam of the scan stub: two adjacent pages of fresh memory, the first of them made executable.
#pragma once

#include <cstddef>

namespace quarrywatch {

std::size_t stubPageSize();

// Two adjacent read-write pages of the process's own; null when the system has none.
std::byte* allocateStubPages();

// Makes the first page read-execute (the second stays read-write) and its new code visible to instruction fetch;
// false when the system refuses.
bool sealStubCodePage(std::byte* pages);

}  // namespace quarrywatch
