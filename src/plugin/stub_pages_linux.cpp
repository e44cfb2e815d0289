// Stub pages on Linux: mmap and mprotect.
#include <sys/mman.h>
#include <unistd.h>

#include "plugin/stub_pages.h"

namespace quarrywatch {

std::size_t stubPageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

std::byte* allocateStubPages() {
  void* pages = mmap(nullptr, 2 * stubPageSize(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pages == MAP_FAILED ? nullptr : static_cast<std::byte*>(pages);
}

// x86-64 keeps instruction fetch coherent with the writes before it.
bool sealStubCodePage(std::byte* pages) { return mprotect(pages, stubPageSize(), PROT_READ | PROT_EXEC) == 0; }

}  // namespace quarrywatch
