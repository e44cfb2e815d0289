// Laying out and reading the game's code points.
#include "code_points.h"

#include <stdexcept>

#include "compiled_code.h"
#include "fixed_memory.h"
#include "host_code.h"
#include "host_layout.h"
#include "machine_code.h"
#include "platform/platform.h"
#include "scan_path.h"

namespace qwsim {

namespace {

template <class Function>
std::uint64_t addressOf(Function* function) {
  // The function's address in this process is the target that a stub or a tail call jumps to.
  return reinterpret_cast<std::uint64_t>(function);
}

// Clears the low bits, assuming a power-of-two page size: with 0x1000, address 0x140012345 gives
// page 0x140012000.
constexpr std::uint64_t pageOf(std::uint64_t address) { return address & ~std::uint64_t{platform::kPageSize - 1}; }

// The size check protects the fixed 14-byte shape that stubDestination and the hook engine read at
// set offsets.
LaidCode stub(CodePoint point, std::uint64_t destination) {
  MachineCode code(codePointAddress(point));
  code.jumpThrough(destination);
  if (code.getSize() != kStubSize) throw std::logic_error("a jump stub is not the size the hook engine expects");
  return {code.start(), code.bytes()};
}

// A page of breakpoints: a pass through a code page anywhere but the laid code traps at once.
std::vector<std::uint8_t> trapPage(std::uint64_t page) {
  // int3 is one byte, so appending it until getSize reaches the page size fills the page exactly.
  MachineCode code(page, platform::kPageSize);
  while (code.getSize() < platform::kPageSize) code.int3();
  return code.bytes();
}

// Each point's code lies within the point's own page, so one page's protection covers it.
bool withinItsPage(CodePoint point, const LaidCode& code) {
  const std::uint64_t page = pageOf(codePointAddress(point));
  // For a point at page+0x10 with 14 bytes, the span ends at page+0x1E, inside the page.
  return code.start >= page && code.start + code.bytes.size() <= page + platform::kPageSize;
}

}  // namespace

// Any value other than Stubs is named "compiled".
const char* codeLayoutName(CodeLayout layout) { return layout == CodeLayout::Stubs ? "stubs" : "compiled"; }

std::uint64_t codePointAddress(CodePoint point) {
  switch (point) {
    case CodePoint::MonsterCreate:
      return kHostMonsterCreate;
    case CodePoint::FrameUpdate:
      return kHostFrameUpdate;
    case CodePoint::ScanTrigger:
      return kHostScanTrigger;
    case CodePoint::ChatPrint:
      return kHostChatPrint;
  }
  // Reached only for a value outside the four enumerators, which gets address 0.
  return 0;
}

const char* codePointName(CodePoint point) {
  switch (point) {
    case CodePoint::MonsterCreate:
      return "hostMonsterCreate";
    case CodePoint::FrameUpdate:
      return "hostFrameUpdate";
    case CodePoint::ScanTrigger:
      return "hostScanTrigger";
    case CodePoint::ChatPrint:
      return "hostChatPrint";
  }
  return "";
}

// Under Stubs, MonsterCreate and FrameUpdate lead to the plain game functions; under Compiled they
// lead to the checked ones. ScanTrigger and ChatPrint have one destination for both layouts.
std::uint64_t ownDestination(CodePoint point, CodeLayout layout) {
  switch (point) {
    case CodePoint::MonsterCreate:
      return layout == CodeLayout::Stubs ? addressOf(&hostMonsterCreateCode) : addressOf(&hostMonsterCreateCheckedCode);
    case CodePoint::FrameUpdate:
      return layout == CodeLayout::Stubs ? addressOf(&hostFrameUpdateCode) : addressOf(&hostFrameUpdateCheckedCode);
    case CodePoint::ScanTrigger:
      return scanTriggerCodeAddress();
    case CodePoint::ChatPrint:
      return addressOf(&hostChatPrintCode);
  }
  return 0;
}

// The bytes are rebuilt on each call, so layCodePoint and codePointIntact work from the same
// encoding.
LaidCode laidCode(CodePoint point, CodeLayout layout) {
  const std::uint64_t destination = ownDestination(point, layout);
  return layout == CodeLayout::Stubs ? stub(point, destination) : compiledCode(point, destination);
}

void layCodePoint(CodePoint point, CodeLayout layout) {
  const LaidCode code = laidCode(point, layout);
  // This check runs before the page is touched, so code that would spill past its page leaves
  // memory unchanged.
  if (!withinItsPage(point, code)) throw std::logic_error("laid code leaves its page");
  const std::uint64_t page = pageOf(codePointAddress(point));
  // The page must be writable first. The traps go down before the code, so the code replaces them
  // only where it lies, and read+execute is restored last.
  platform::protect(page, platform::kPageSize, platform::PageAccess::ReadWrite);
  const std::vector<std::uint8_t> traps = trapPage(page);
  writeFixedBytes(page, traps.data(), traps.size());
  writeFixedBytes(code.start, code.bytes.data(), code.bytes.size());
  platform::protect(page, platform::kPageSize, platform::PageAccess::ReadExecute);
}

// Only the laid span is read back; the trap bytes around it are not compared.
bool codePointIntact(CodePoint point, CodeLayout layout) {
  const LaidCode code = laidCode(point, layout);
  std::vector<std::uint8_t> now(code.bytes.size());
  readFixedBytes(code.start, now.data(), now.size());
  return now == code.bytes;
}

// Only the stub's own bytes are rewritten and the surrounding traps stay; this expects the point
// to hold a stub already.
void writeStub(CodePoint point, std::uint64_t destination) {
  const LaidCode code = stub(point, destination);
  const std::uint64_t page = pageOf(code.start);
  platform::protect(page, platform::kPageSize, platform::PageAccess::ReadWrite);
  writeFixedBytes(code.start, code.bytes.data(), code.bytes.size());
  platform::protect(page, platform::kPageSize, platform::PageAccess::ReadExecute);
}

// Reads the 64-bit target stored after jmp [rip+0]'s six instruction bytes, which means something
// only when the point holds a stub.
std::uint64_t stubDestination(CodePoint point) {
  return readFixedU64(codePointAddress(point) + kStubDestinationOffset);
}

}  // namespace qwsim
