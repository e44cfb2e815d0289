// Placing and reading the jump stubs at the game's code points.
#include "code_points.h"

#include "fixed_memory.h"
#include "host_code.h"
#include "host_layout.h"
#include "platform/platform.h"
#include "scan_path.h"

namespace qwsim {

namespace {

constexpr std::array<std::uint8_t, kStubDestinationOffset> kJumpOpcode = {0xFF, 0x25, 0x00, 0x00, 0x00, 0x00};

template <class Function>
std::uint64_t addressOf(Function* function) {
  return reinterpret_cast<std::uint64_t>(function);
}

constexpr std::uint64_t pageOf(std::uint64_t address) { return address & ~std::uint64_t{platform::kPageSize - 1}; }

// Each stub lies within one page, so one page's protection covers it.
constexpr bool withinOnePage(std::uint64_t address) { return pageOf(address) == pageOf(address + kStubSize - 1); }
static_assert(withinOnePage(kHostMonsterCreate) && withinOnePage(kHostFrameUpdate) && withinOnePage(kHostScanTrigger) &&
              withinOnePage(kHostChatPrint));

}  // namespace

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

std::uint64_t ownDestination(CodePoint point) {
  switch (point) {
    case CodePoint::MonsterCreate:
      return addressOf(&hostMonsterCreateCode);
    case CodePoint::FrameUpdate:
      return addressOf(&hostFrameUpdateCode);
    case CodePoint::ScanTrigger:
      return addressOf(&qwSimScanTriggerCode);
    case CodePoint::ChatPrint:
      return addressOf(&hostChatPrintCode);
  }
  return 0;
}

void writeStub(CodePoint point, std::uint64_t destination) {
  const std::uint64_t address = codePointAddress(point);
  const std::uint64_t page = pageOf(address);
  platform::protect(page, platform::kPageSize, platform::PageAccess::ReadWrite);
  writeFixedBytes(address, kJumpOpcode.data(), kJumpOpcode.size());
  writeFixedU64(address + kStubDestinationOffset, destination);
  platform::protect(page, platform::kPageSize, platform::PageAccess::ReadExecute);
}

std::uint64_t stubDestination(CodePoint point) {
  return readFixedU64(codePointAddress(point) + kStubDestinationOffset);
}

bool stubIsJump(CodePoint point) {
  std::array<std::uint8_t, kStubDestinationOffset> bytes{};
  readFixedBytes(codePointAddress(point), bytes.data(), bytes.size());
  return bytes == kJumpOpcode;
}

}  // namespace qwsim
