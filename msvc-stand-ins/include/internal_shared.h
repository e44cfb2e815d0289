// Stands in for the Visual C++ runtime's internal_shared.h, as far as the standard library's import-library sources
// use it: the runtime's heap calls and an owning pointer to a block from them.
#pragma once
#include <malloc.h>
#include <stdlib.h>

#include <utility>

#define _malloc_crt malloc
#define _calloc_crt calloc
#define _realloc_crt realloc
#define _free_crt free

template <class T>
class __crt_unique_heap_ptr {
 public:
  __crt_unique_heap_ptr() noexcept = default;
  explicit __crt_unique_heap_ptr(T* pointer) noexcept : pointer_(pointer) {}
  __crt_unique_heap_ptr(__crt_unique_heap_ptr&& other) noexcept : pointer_(other.detach()) {}
  __crt_unique_heap_ptr& operator=(__crt_unique_heap_ptr&& other) noexcept {
    attach(other.detach());
    return *this;
  }
  __crt_unique_heap_ptr(const __crt_unique_heap_ptr&) = delete;
  __crt_unique_heap_ptr& operator=(const __crt_unique_heap_ptr&) = delete;
  ~__crt_unique_heap_ptr() { _free_crt(pointer_); }

  explicit operator bool() const noexcept { return pointer_ != nullptr; }
  bool is_valid() const noexcept { return pointer_ != nullptr; }
  T* get() const noexcept { return pointer_; }
  T* detach() noexcept { return std::exchange(pointer_, nullptr); }
  void attach(T* pointer) noexcept { _free_crt(std::exchange(pointer_, pointer)); }
  T* release() noexcept { return detach(); }

 private:
  T* pointer_ = nullptr;
};

#define _malloc_crt_t(T, count) (__crt_unique_heap_ptr<T>(static_cast<T*>(_malloc_crt(sizeof(T) * (count)))))
#define _calloc_crt_t(T, count) (__crt_unique_heap_ptr<T>(static_cast<T*>(_calloc_crt((count), sizeof(T)))))
