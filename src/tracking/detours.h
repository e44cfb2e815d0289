// The three detours the host's code runs through, and the trampolines back to the host's own code.
#pragma once

#include <cstdint>

#include "host/host_abi.h"
#include "host/host_interface.h"

extern "C" {
// Stores 1 into scanPending and jumps on through scanTriggerTrampoline, touching no register, flag or stack slot.
void ScanTriggerDetour();
extern void* scanTriggerTrampoline;
// The flag ScanTriggerDetour raises; start-up points the tracking state at it.
extern std::uint8_t scanPending;
}

namespace quarrywatch {

// Filled by the hook engine when the hooks are created; called as the host's function types.
extern void* monsterCreateTrampoline;
extern void* frameUpdateTrampoline;

std::uint64_t QW_HOST_CALL MonsterCreateDetour(host::Address monster, std::int32_t a, std::int32_t b);
std::uint64_t QW_HOST_CALL FrameDetour(host::Address a, std::int32_t b);

}  // namespace quarrywatch
