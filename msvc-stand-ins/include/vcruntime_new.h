// Stands in for the Visual C++ runtime's <vcruntime_new.h>: the global operator new and delete (defined in
// src/new_delete.cpp), std::nothrow_t and std::align_val_t.
#pragma once
#include <vcruntime.h>
#pragma pack(push, _CRT_PACKING)
extern "C++" {
namespace std {
// The explicit default constructor stops {} from converting to nothrow_t, so a braced argument
// cannot select a nothrow overload; std::nothrow is the object callers pass.
struct nothrow_t {
  explicit nothrow_t() = default;
};
extern const nothrow_t nothrow;
// A scoped enum over size_t with no enumerators: only an explicit cast makes an alignment, so the
// aligned overloads are chosen only when a caller passes one.
enum class align_val_t : size_t {};
}  // namespace std

// The plain and array forms throw on failure, while the nothrow_t forms are noexcept and return
// null instead; new_delete.cpp defines them over the C runtime's heap.
[[nodiscard]] __declspec(allocator) void* __cdecl operator new(size_t size);
[[nodiscard]] __declspec(allocator) void* __cdecl operator new(size_t size, const std::nothrow_t&) noexcept;
[[nodiscard]] __declspec(allocator) void* __cdecl operator new[](size_t size);
[[nodiscard]] __declspec(allocator) void* __cdecl operator new[](size_t size, const std::nothrow_t&) noexcept;
void __cdecl operator delete(void* block) noexcept;
void __cdecl operator delete(void* block, const std::nothrow_t&) noexcept;
void __cdecl operator delete[](void* block) noexcept;
void __cdecl operator delete[](void* block, const std::nothrow_t&) noexcept;
// new_delete.cpp ignores the size in the sized deletes and frees the block.
void __cdecl operator delete(void* block, size_t size) noexcept;
void __cdecl operator delete[](void* block, size_t size) noexcept;

// Memory from any aligned new must go back through an aligned delete, because new_delete.cpp takes
// it from _aligned_malloc and returns it with _aligned_free.
[[nodiscard]] __declspec(allocator) void* __cdecl operator new(size_t size, std::align_val_t alignment);
[[nodiscard]] __declspec(allocator) void* __cdecl operator new(size_t size, std::align_val_t alignment,
                                                               const std::nothrow_t&) noexcept;
[[nodiscard]] __declspec(allocator) void* __cdecl operator new[](size_t size, std::align_val_t alignment);
[[nodiscard]] __declspec(allocator) void* __cdecl operator new[](size_t size, std::align_val_t alignment,
                                                                 const std::nothrow_t&) noexcept;
void __cdecl operator delete(void* block, std::align_val_t alignment) noexcept;
void __cdecl operator delete(void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept;
void __cdecl operator delete[](void* block, std::align_val_t alignment) noexcept;
void __cdecl operator delete[](void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept;
void __cdecl operator delete(void* block, size_t size, std::align_val_t alignment) noexcept;
void __cdecl operator delete[](void* block, size_t size, std::align_val_t alignment) noexcept;

#ifndef __PLACEMENT_NEW_INLINE
#define __PLACEMENT_NEW_INLINE
// Placement new hands back the address it was given and allocates nothing, and its delete does
// nothing; the guard macro keeps a second header from defining them again.
[[nodiscard]] inline void* __cdecl operator new(size_t, void* where) noexcept { return where; }
inline void __cdecl operator delete(void*, void*) noexcept {}
#endif
#ifndef __PLACEMENT_VEC_NEW_INLINE
#define __PLACEMENT_VEC_NEW_INLINE
[[nodiscard]] inline void* __cdecl operator new[](size_t, void* where) noexcept { return where; }
inline void __cdecl operator delete[](void*, void*) noexcept {}
#endif
}
#pragma pack(pop)
