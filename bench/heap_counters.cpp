// Replaces every form of the global operator new and delete with ones that count allocations and the bytes held.
#include "heap_counters.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace qwbench {
namespace {

// One thread measures at a time: plain counters are enough.
std::uint64_t allocations = 0;
// Sum of malloc_usable_size over the live blocks, which can be more than the sizes asked for;
// release subtracts the same measure, so freeing every block brings it back to where it was.
std::size_t held = 0;
std::size_t peak = 0;

// Turns a null result into std::bad_alloc, so only successful allocations are counted and added to
// held; the nothrow forms rely on this throw to return null.
void* counted(void* memory) {
  if (memory == nullptr) throw std::bad_alloc();
  ++allocations;
  held += malloc_usable_size(memory);
  if (held > peak) peak = held;
  return memory;
}

// A zero-byte request becomes one byte, because operator new must return a distinct non-null
// pointer and malloc(0) may return null, which counted would then report as bad_alloc.
void* allocate(std::size_t size) { return counted(std::malloc(size == 0 ? 1 : size)); }

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  // The size is rounded up to a multiple of the alignment, and a zero size becomes one full
  // alignment: size 10 at 16 gives (10+15)/16*16 = 16, size 0 gives 0 + 16 = 16, size 32 stays 32.
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return counted(std::aligned_alloc(align, (size + align - 1) / align * align + (size == 0 ? align : 0)));
}

// Deleting null is a no-op; the usable size is read before free because it cannot be read
// afterwards.
void release(void* memory) noexcept {
  if (memory == nullptr) return;
  held -= malloc_usable_size(memory);
  std::free(memory);
}

}  // namespace

std::uint64_t allocationCount() { return allocations; }
// The new peak starts at what is held now, so a later peakMemoryBytes is never below the memory
// already live at the reset.
void resetPeakMemory() { peak = held; }
std::size_t peakMemoryBytes() { return peak; }

}  // namespace qwbench

// The throwing forms pass bad_alloc from counted straight to the caller.
void* operator new(std::size_t size) { return qwbench::allocate(size); }
void* operator new[](std::size_t size) { return qwbench::allocate(size); }
// The nothrow forms catch the bad_alloc raised by counted and return null instead.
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
void* operator new(std::size_t size, std::align_val_t alignment) { return qwbench::allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return qwbench::allocateAligned(size, alignment); }

// Every delete form ignores the size and alignment and calls free through release, since blocks
// from both malloc and aligned_alloc are given back with free.
void operator delete(void* memory) noexcept { qwbench::release(memory); }
void operator delete[](void* memory) noexcept { qwbench::release(memory); }
void operator delete(void* memory, std::size_t) noexcept { qwbench::release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { qwbench::release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { qwbench::release(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { qwbench::release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { qwbench::release(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { qwbench::release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { qwbench::release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { qwbench::release(memory); }
