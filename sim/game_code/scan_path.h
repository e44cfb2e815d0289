// The code around the scan-trigger point: a driver that passes it with known register contents, and the game's code
// after it, which records the registers as they arrive. Both are machine code the simulator writes at run time.
#pragma once

#include <cstdint>

#include "game_code/register_snapshot.h"

namespace qwsim {

// The registers as a pass found them: just before the point, and in the game's code after it.
struct ScanSnapshots {
  RegisterSnapshot before;
  RegisterSnapshot after;
};

// The game's code after the scan-trigger point, where the code at the point leads: it records the registers it
// finds, then returns.
std::uint64_t scanTriggerCodeAddress();

// Loads `values` (every register but rsp, xmm0-xmm15 and the flags), records them and calls the code at
// `codePoint` with them. A snapshot the pass did not reach is all zero, never an earlier pass's. Throws
// Xbyak::Error when the system gives no memory for the code (first call only).
ScanSnapshots passScanPath(const RegisterSnapshot& values, std::uint64_t codePoint);

}  // namespace qwsim
