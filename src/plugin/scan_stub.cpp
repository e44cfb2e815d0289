// Writing the scan-trigger stub with Xbyak, as the assembly it is.
#include "plugin/scan_stub.h"

#include <xbyak/xbyak.h>

#include <cstddef>
#include <new>

#include "plugin/stub_pages.h"

namespace quarrywatch {
namespace {

// The flag and the slot at the start of the data page; the slot aligned, as the engine writes it whole.
struct StubData {
  void* trampolineSlot;
  std::uint8_t flag;
};

class ScanStubCode : public Xbyak::CodeGenerator {
 public:
  // Assembles straight into `code` (writable for now), so the RIP-relative operands count from where they run.
  ScanStubCode(std::byte* code, std::size_t size, const StubData& data) : Xbyak::CodeGenerator(size, code) {
    mov(byte[rip + &data.flag], 1);
    jmp(qword[rip + &data.trampolineSlot]);
  }
};

bool writeScanStub(ScanStub& stub) {
  std::byte* const pages = allocateStubPages();
  if (pages == nullptr) return false;
  auto* data = new (pages + stubPageSize()) StubData{nullptr, 0};
  const ScanStubCode code(pages, stubPageSize(), *data);
  if (!sealStubCodePage(pages)) return false;
  stub = ScanStub{pages, &data->flag, &data->trampolineSlot};
  return true;
}

}  // namespace

const ScanStub* scanStub() {
  static ScanStub stub;
  static bool written = false;
  if (!written) written = writeScanStub(stub);
  return written ? &stub : nullptr;
}

}  // namespace quarrywatch
