// The creation and frame detours, and the trampolines back to the host's own code. (The scan-trigger detour is
// machine code start-up writes: plugin/scan_stub.h.)
#pragma once

#include <cstdint>

#include "host/host_abi.h"
#include "host/host_interface.h"

namespace quarrywatch {

// Filled by the hook engine when the hooks are created; called as the host's function types.
extern void* monsterCreateTrampoline;
extern void* frameUpdateTrampoline;

std::uint64_t QW_HOST_CALL MonsterCreateDetour(host::Address monster, std::int32_t a, std::int32_t b);
std::uint64_t QW_HOST_CALL FrameDetour(host::Address a, std::int32_t b);

}  // namespace quarrywatch
