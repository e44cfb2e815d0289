// Mapping and resetting the game's fixed-address pages.
#include "host_pages.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "code_points.h"
#include "fixed_memory.h"
#include "host_layout.h"
#include "platform/platform.h"

namespace qwsim {

namespace {

constexpr std::uint64_t pageOf(std::uint64_t address) { return address & ~std::uint64_t{platform::kPageSize - 1}; }

constexpr std::array<std::uint64_t, 3> kGlobalPages = {pageOf(kChatOutputObjectGlobal), pageOf(kStageOwnerGlobal),
                                                       pageOf(kChatInputObjectGlobal)};

// A pass through a stub's page anywhere but the stub itself traps at once.
constexpr std::uint8_t kTrapByte = 0xCC;

// Kept per page, so a failed attempt can be retried without tripping over the pages it did map.
void mapAllPagesOnce() {
  static std::array<bool, kGlobalPages.size() + kCodePoints.size()> mapped{};
  std::size_t next = 0;
  auto mapPage = [&](std::uint64_t page) {
    if (!mapped[next]) platform::mapFixed(page, platform::kPageSize);
    mapped[next++] = true;
  };
  for (std::uint64_t page : kGlobalPages) mapPage(page);
  for (CodePoint point : kCodePoints) mapPage(pageOf(codePointAddress(point)));
}

void fillCodePagesWithTraps() {
  for (CodePoint point : kCodePoints) {
    const std::uint64_t page = pageOf(codePointAddress(point));
    platform::protect(page, platform::kPageSize, platform::PageAccess::ReadWrite);
    fillFixedBytes(page, kTrapByte, platform::kPageSize);
    platform::protect(page, platform::kPageSize, platform::PageAccess::ReadExecute);
  }
}

}  // namespace

void prepareHostPages() {
  mapAllPagesOnce();
  fillCodePagesWithTraps();
  restoreStubs();
  clearGlobals();
}

void restoreStubs() {
  for (CodePoint point : kCodePoints) writeStub(point, ownDestination(point));
}

void clearGlobals() {
  for (std::uint64_t page : kGlobalPages) fillFixedBytes(page, 0, platform::kPageSize);
}

}  // namespace qwsim
