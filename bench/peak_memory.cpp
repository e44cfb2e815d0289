// Replaces the global operator new and delete with ones that count the bytes held, by malloc's own sizes.
#include "peak_memory.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace qwbench {
namespace {

// One thread measures: plain counters are enough.
std::size_t held = 0;
// The highest value held reached since the last resetPeakMemory.
std::size_t peak = 0;

// Zero-byte requests become one byte so a non-null distinct pointer comes back; a null from malloc
// becomes bad_alloc, which the nothrow forms turn back into null.
void* allocate(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  held += malloc_usable_size(memory);
  if (held > peak) peak = held;
  return memory;
}

// Null is ignored; the usable size is subtracted before free, while it can still be read, matching
// what allocate added.
void release(void* memory) noexcept {
  if (memory == nullptr) return;
  held -= malloc_usable_size(memory);
  std::free(memory);
}

}  // namespace

// The peak restarts from the current held value, not from zero.
void resetPeakMemory() { peak = held; }
std::size_t peakMemoryBytes() { return peak; }

}  // namespace qwbench

void* operator new(std::size_t size) { return qwbench::allocate(size); }
void* operator new[](std::size_t size) { return qwbench::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return qwbench::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return qwbench::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* memory) noexcept { qwbench::release(memory); }
void operator delete[](void* memory) noexcept { qwbench::release(memory); }
// The size argument is ignored: held uses malloc's own usable size, the same measure allocate
// added.
void operator delete(void* memory, std::size_t) noexcept { qwbench::release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { qwbench::release(memory); }
