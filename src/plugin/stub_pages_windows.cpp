// Stub pages on Windows: VirtualAlloc and VirtualProtect.
#include "windows_api.h"

#include "plugin/stub_pages.h"

namespace quarrywatch {

std::size_t stubPageSize() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return info.dwPageSize;
}

std::byte* allocateStubPages() {
  // Reserving and committing together makes both pages usable at once; on failure VirtualAlloc's
  // null passes straight through as the caller's null.
  return static_cast<std::byte*>(VirtualAlloc(nullptr, 2 * stubPageSize(), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}

bool sealStubCodePage(std::byte* pages) {
  DWORD previous = 0;
  // VirtualProtect fails without somewhere to store the old protection, hence previous, which is
  // not read afterwards.
  if (!VirtualProtect(pages, stubPageSize(), PAGE_EXECUTE_READ, &previous)) return false;
  // A zero from the flush counts as refusal, like a failed protection change.
  return FlushInstructionCache(GetCurrentProcess(), pages, stubPageSize()) != 0;
}

}  // namespace quarrywatch
