// Replaces every form of the global operator new with a counting one; delete goes back to free.
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace qwbench {
namespace {

// One game thread: a plain counter is enough.
std::uint64_t allocations = 0;

// Counts each request before trying it, so a failed request is counted too. A size of zero asks
// malloc for one byte so that a usable pointer still comes back. A null from malloc becomes
// std::bad_alloc, as the throwing forms of operator new require.
void* allocate(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  ++allocations;
  // The size is rounded up to the next multiple of the alignment, and zero becomes one whole unit.
  // For example, size 10 with alignment 16 becomes (10+15)/16*16 = 16, and size 0 also becomes 16.
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align + (size == 0 ? align : 0))) {
    return memory;
  }
  throw std::bad_alloc();
}

}  // namespace

// A plain read of the running total; callers take the difference between two reads.
std::uint64_t allocationCount() { return allocations; }

}  // namespace qwbench

void* operator new(std::size_t size) { return qwbench::allocate(size); }
void* operator new[](std::size_t size) { return qwbench::allocate(size); }
// The nothrow forms reuse the counting path and turn its exception into a null return.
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
// Aligned requests are counted in the same total as the plain ones.
void* operator new(std::size_t size, std::align_val_t alignment) { return qwbench::allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return qwbench::allocateAligned(size, alignment); }

// Each delete form here goes to free, which releases memory from both malloc and aligned_alloc;
// the size and alignment arguments are not used.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
