// A hook's way back to the host's own code, typed as the host function it stands in for.
#pragma once

#include <type_traits>

namespace quarrywatch::host {

// The hook engine hands over the trampoline once, when it creates the hook; every call goes through original(),
// already of the host function's type (with its calling convention), so no call site casts.
template <class HostFunction>
requires std::is_pointer_v<HostFunction> && std::is_function_v<std::remove_pointer_t<HostFunction>>
class HostHook {
 public:
  // Keeps the trampoline the engine made; null forgets it (the hook is gone).
  void keepTrampoline(void* trampoline) { original_ = reinterpret_cast<HostFunction>(trampoline); }
  bool hasTrampoline() const { return original_ != nullptr; }
  HostFunction original() const { return original_; }

 private:
  HostFunction original_ = nullptr;
};

}  // namespace quarrywatch::host
