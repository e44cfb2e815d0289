// Mapping and resetting the game's fixed-address pages.
#include "memory/host_pages.h"

#include <array>
#include <cstddef>

#include "memory/fixed_memory.h"
#include "memory/host_layout.h"

namespace qwsim {

namespace {

constexpr std::array<std::uint64_t, 3> kGlobalPages = {pageOf(kChatOutputObjectGlobal), pageOf(kStageOwnerGlobal),
                                                       pageOf(kChatInputObjectGlobal)};
constexpr std::array<std::uint64_t, 4> kCodePages = {pageOf(kHostMonsterCreate), pageOf(kHostFrameUpdate),
                                                     pageOf(kHostScanTrigger), pageOf(kHostChatPrint)};

}  // namespace

void mapHostPages() {
  // Kept per page, so a failed attempt can be retried without tripping over the pages it did map.
  static std::array<bool, kGlobalPages.size() + kCodePages.size()> mapped{};
  std::size_t next = 0;
  auto mapPage = [&](std::uint64_t page) {
    if (!mapped[next]) platform::mapFixed(page, platform::kPageSize);
    mapped[next++] = true;
  };
  for (std::uint64_t page : kGlobalPages) mapPage(page);
  for (std::uint64_t page : kCodePages) mapPage(page);
}

void clearGlobals() {
  for (std::uint64_t page : kGlobalPages) fillFixedBytes(page, 0, platform::kPageSize);
}

}  // namespace qwsim
