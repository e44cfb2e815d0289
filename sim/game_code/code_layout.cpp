// Laying out the game's code points and checking them.
#include "game_code/code_layout.h"

#include <stdexcept>
#include <vector>

#include "game_code/compiled_code.h"
#include "game_code/host_code.h"
#include "game_code/jump_stubs.h"
#include "game_code/machine_code.h"
#include "game_code/scan_path.h"
#include "memory/fixed_memory.h"
#include "memory/host_pages.h"
#include "platform/platform.h"

namespace qwsim {

namespace {

template <class Function>
std::uint64_t addressOf(Function* function) {
  // The function's own address as a 64-bit value, for use as a jump destination.
  return reinterpret_cast<std::uint64_t>(function);
}

// A page of breakpoints: a pass through a code page anywhere but the laid code traps at once.
std::vector<std::uint8_t> trapPage(std::uint64_t page) {
  // int3 is one byte, so the loop ends with exactly one page of traps assembled for that address.
  MachineCode code(page, platform::kPageSize);
  while (code.getSize() < platform::kPageSize) code.int3();
  return code.bytes();
}

// Each point's code lies within the point's own page, so one page's protection covers it.
bool withinItsPage(CodePoint point, const LaidCode& code) {
  const std::uint64_t page = pageOf(codePointAddress(point));
  // For example, the scan trigger's code starts before its point. That start must still lie in the
  // page, and its last byte must not pass the page's end.
  return code.start >= page && code.start + code.bytes.size() <= page + platform::kPageSize;
}

}  // namespace

// Any layout other than Stubs is named "compiled".
const char* codeLayoutName(CodeLayout layout) { return layout == CodeLayout::Stubs ? "stubs" : "compiled"; }

std::uint64_t ownDestination(CodePoint point, CodeLayout layout) {
  switch (point) {
    case CodePoint::MonsterCreate:
      // The compiled layout leads to checked variants of the creation and frame functions. The
      // scan trigger and chat print use one destination for both layouts.
      return layout == CodeLayout::Stubs ? addressOf(&hostMonsterCreateCode) : addressOf(&hostMonsterCreateCheckedCode);
    case CodePoint::FrameUpdate:
      return layout == CodeLayout::Stubs ? addressOf(&hostFrameUpdateCode) : addressOf(&hostFrameUpdateCheckedCode);
    case CodePoint::ScanTrigger:
      return scanTriggerCodeAddress();
    case CodePoint::ChatPrint:
      return addressOf(&hostChatPrintCode);
  }
  // Reached only for a value outside the enum.
  return 0;
}

LaidCode laidCode(CodePoint point, CodeLayout layout) {
  const std::uint64_t destination = ownDestination(point, layout);
  return layout == CodeLayout::Stubs ? jumpStub(point, destination) : compiledCode(point, destination);
}

void layCodePoint(CodePoint point, CodeLayout layout) {
  const LaidCode code = laidCode(point, layout);
  // The check runs before the page is touched, so a failure leaves the page's current contents and
  // protection as they were.
  if (!withinItsPage(point, code)) throw std::logic_error("laid code leaves its page");
  const std::uint64_t page = pageOf(codePointAddress(point));
  // The whole page is rewritten with traps first, wiping any bytes a hook engine left outside the
  // laid code.
  const std::vector<std::uint8_t> traps = trapPage(page);
  // The page is made writable only for the two writes, then returned to read+execute.
  platform::protect(page, platform::kPageSize, platform::PageAccess::ReadWrite);
  writeFixedBytes(page, traps.data(), traps.size());
  writeFixedBytes(code.start, code.bytes.data(), code.bytes.size());
  platform::protect(page, platform::kPageSize, platform::PageAccess::ReadExecute);
}

void layCodePoints(CodeLayout layout) {
  for (CodePoint point : kCodePoints) layCodePoint(point, layout);
}

bool codePointIntact(CodePoint point, CodeLayout layout) {
  const LaidCode code = laidCode(point, layout);
  // Only the laid range is compared. Changes to trap bytes elsewhere on the page do not count.
  std::vector<std::uint8_t> now(code.bytes.size());
  readFixedBytes(code.start, now.data(), now.size());
  return now == code.bytes;
}

}  // namespace qwsim
