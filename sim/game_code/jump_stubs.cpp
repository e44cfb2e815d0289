// Writing and reading jump stubs.
#include "game_code/jump_stubs.h"

#include <stdexcept>

#include "game_code/machine_code.h"
#include "memory/fixed_memory.h"
#include "memory/host_pages.h"
#include "platform/platform.h"

namespace qwsim {

// Assembled at the point's own address: the jmp [rip+0] takes six bytes and the destination eight,
// which is why the destination sits at offset 6 and the check expects 14.
LaidCode jumpStub(CodePoint point, std::uint64_t destination) {
  MachineCode code(codePointAddress(point));
  code.jumpThrough(destination);
  if (code.getSize() != kStubSize) throw std::logic_error("a jump stub is not the size the hook engine expects");
  return {code.start(), code.bytes()};
}

void writeStub(CodePoint point, std::uint64_t destination) {
  const LaidCode code = jumpStub(point, destination);
  const std::uint64_t page = pageOf(code.start);
  // Only the page holding the stub's first byte is made writable, so the 14 bytes are expected to
  // lie within that page; it returns to read+execute straight after the copy.
  platform::protect(page, platform::kPageSize, platform::PageAccess::ReadWrite);
  writeFixedBytes(code.start, code.bytes.data(), code.bytes.size());
  platform::protect(page, platform::kPageSize, platform::PageAccess::ReadExecute);
}

std::uint64_t stubDestination(CodePoint point) {
  // Reads the eight bytes after the jmp, whatever a hook engine has since written there.
  return readFixedU64(codePointAddress(point) + kStubDestinationOffset);
}

}  // namespace qwsim
