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

}  // namespace

void prepareHostPages(CodeLayout layout) {
  mapAllPagesOnce();
  layCodePoints(layout);
  clearGlobals();
}

void layCodePoints(CodeLayout layout) {
  for (CodePoint point : kCodePoints) layCodePoint(point, layout);
}

void clearGlobals() {
  for (std::uint64_t page : kGlobalPages) fillFixedBytes(page, 0, platform::kPageSize);
}

}  // namespace qwsim
