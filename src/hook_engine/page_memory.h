// The platform seam of the hook engine: what a page of the process allows, and changing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quarrywatch::hook_engine {

// A mapped page as the system describes it. `protection` holds its PROT_* bits, handed back unchanged to
// restore the page.
struct PageState {
  bool readable = false;
  bool writable = false;
  bool executable = false;
  std::uint32_t protection = 0;
};

std::uintptr_t pageSize();

// The state of the page holding `address`, or nothing when that address is not mapped (committed) at all.
std::optional<PageState> queryPage(std::uintptr_t address);

// The protection that adds writing to `state` (for executable pages, keeps execution).
std::uint32_t writableProtection(const PageState& state);

// Sets the protection of the one page starting at `page`; false when the platform refuses.
bool protectPage(std::uintptr_t page, std::uint32_t protection);

// Makes freshly written bytes visible to instruction fetch (a no-op where the hardware keeps them coherent).
void flushInstructions(std::uintptr_t address, std::size_t size);

}  // namespace quarrywatch::hook_engine
