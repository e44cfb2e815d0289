// The creation and frame detours, which go on to the host's own code through the session's hooks. (The scan-trigger
// detour is machine code start-up writes: plugin/scan_stub.h.)
#pragma once

#include <cstdint>

#include "host/host_abi.h"
#include "host/host_interface.h"

namespace quarrywatch {

std::uint64_t QW_HOST_CALL MonsterCreateDetour(host::Address monster, std::int32_t a, std::int32_t b);
std::uint64_t QW_HOST_CALL FrameDetour(host::Address a, std::int32_t b);

}  // namespace quarrywatch
