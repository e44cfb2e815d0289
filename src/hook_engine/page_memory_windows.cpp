// The hook engine's platform seam on Windows: VirtualQuery tells what a page allows, VirtualProtect changes it.
#include "page_memory.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace quarrywatch::hook_engine {
namespace {

// A page counts as executable, writable or readable when its Protect value has any bit of the
// matching mask.
constexpr DWORD kExecutable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | kExecutable;
// A page with either of these bits is reported as mapped but with every access flag false, so
// checkExecutable rejects it.
constexpr DWORD kInaccessible = PAGE_NOACCESS | PAGE_GUARD;

}  // namespace

// Asks the system on every call rather than caching the answer.
std::uintptr_t pageSize() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
}

std::optional<PageState> queryPage(std::uintptr_t address) {
  MEMORY_BASIC_INFORMATION info;
  // Reserved and free regions count as unmapped; only committed memory yields a state.
  if (VirtualQuery(reinterpret_cast<LPCVOID>(address), &info, sizeof info) == 0 || info.State != MEM_COMMIT) {
    return std::nullopt;
  }
  PageState state;
  // The raw Protect value, modifier bits included, is what protectPage later hands back to restore
  // the page.
  state.protection = info.Protect;
  if ((info.Protect & kInaccessible) == 0) {
    // As MinHook does, an execute-only page counts as readable: x64 hardware cannot forbid reading it.
    state.readable = (info.Protect & kReadable) != 0;
    state.writable = (info.Protect & kWritable) != 0;
    state.executable = (info.Protect & kExecutable) != 0;
  }
  return state;
}

std::uint32_t writableProtection(const PageState& state) {
  // Any other bits of the old protection are dropped here; the exact old value is restored
  // afterwards from PageState::protection.
  return state.executable ? PAGE_EXECUTE_READWRITE : PAGE_READWRITE;
}

bool protectPage(std::uintptr_t page, std::uint32_t protection) {
  DWORD previous = 0;
  return VirtualProtect(reinterpret_cast<LPVOID>(page), static_cast<SIZE_T>(pageSize()), protection, &previous) != 0;
}

void flushInstructions(std::uintptr_t address, std::size_t size) {
  // Called after each stub write, covering the whole 14-byte stub.
  FlushInstructionCache(GetCurrentProcess(), reinterpret_cast<LPCVOID>(address), size);
}

}  // namespace quarrywatch::hook_engine
