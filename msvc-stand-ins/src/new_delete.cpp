// The replaceable global operator new and delete, over the C runtime's heap: new calls the installed new handler until
// it gives up, then throws std::bad_alloc.
#include <malloc.h>
#include <stdlib.h>

#include <new>

// _callnewh runs the installed new handler; a return of 0 means no handler could help, and
// allocation gives up.
extern "C" __declspec(dllimport) int __cdecl _callnewh(size_t size);

namespace {
void* allocate(size_t size) {
  for (;;) {
    // A zero-byte request asks malloc for one byte, because new must return a distinct non-null
    // pointer even for size 0.
    if (void* block = malloc(size == 0 ? 1 : size)) return block;
    // After each failed malloc the handler can release memory and the loop retries; bad_alloc
    // escapes only once the handler returns 0.
    if (_callnewh(size) == 0) throw std::bad_alloc();
  }
}

void* allocateAligned(size_t size, std::align_val_t alignment) {
  for (;;) {
    // The alignment passes to _aligned_malloc as a plain byte count; a failure goes through the
    // same handler loop as plain allocation.
    if (void* block = _aligned_malloc(size == 0 ? 1 : size, static_cast<size_t>(alignment))) return block;
    if (_callnewh(size) == 0) throw std::bad_alloc();
  }
}
}  // namespace

void* __cdecl operator new(size_t size) { return allocate(size); }
void* __cdecl operator new[](size_t size) { return allocate(size); }
// The nothrow form reuses the throwing path and turns the exception into null, so the new handler
// still gets its retries before null comes back.
void* __cdecl operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
// The array form forwards to the scalar nothrow form with the same tag.
void* __cdecl operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void __cdecl operator delete(void* block) noexcept { free(block); }
void __cdecl operator delete[](void* block) noexcept { free(block); }
void __cdecl operator delete(void* block, const std::nothrow_t&) noexcept { free(block); }
void __cdecl operator delete[](void* block, const std::nothrow_t&) noexcept { free(block); }
// The size goes unused because free finds the block's extent itself.
void __cdecl operator delete(void* block, size_t) noexcept { free(block); }
void __cdecl operator delete[](void* block, size_t) noexcept { free(block); }

void* __cdecl operator new(size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* __cdecl operator new[](size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* __cdecl operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return allocateAligned(size, alignment);
  } catch (...) {
    return nullptr;
  }
}
void* __cdecl operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return operator new(size, alignment, tag);
}
// Blocks from the aligned news came from _aligned_malloc, so every aligned delete returns them
// through _aligned_free rather than free.
void __cdecl operator delete(void* block, std::align_val_t) noexcept { _aligned_free(block); }
void __cdecl operator delete[](void* block, std::align_val_t) noexcept { _aligned_free(block); }
void __cdecl operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { _aligned_free(block); }
void __cdecl operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { _aligned_free(block); }
void __cdecl operator delete(void* block, size_t, std::align_val_t) noexcept { _aligned_free(block); }
void __cdecl operator delete[](void* block, size_t, std::align_val_t) noexcept { _aligned_free(block); }
