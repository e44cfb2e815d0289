// The assembly around the scan-trigger point: the driver that passes it and the game's code after it.
#pragma once

#include <cstdint>

#include "host_abi.h"
#include "register_snapshot.h"

#if defined(_WIN32)
#define QW_SIM_ASM_SYMBOL
#else
#define QW_SIM_ASM_SYMBOL __attribute__((visibility("hidden")))
#endif

extern "C" {

// Loads `values` (all but rsp) into the registers, records them in qwSimScanBefore and calls `codePoint`.
QW_SIM_ASM_SYMBOL QW_HOST_CALL void qwSimPassScanTrigger(const qwsim::RegisterSnapshot* values,
                                                         std::uint64_t codePoint);
// The game's code after the scan-trigger point: records the registers in qwSimScanAfter, then returns.
QW_SIM_ASM_SYMBOL void qwSimScanTriggerCode();

QW_SIM_ASM_SYMBOL extern qwsim::RegisterSnapshot qwSimScanBefore;
QW_SIM_ASM_SYMBOL extern qwsim::RegisterSnapshot qwSimScanAfter;
}
