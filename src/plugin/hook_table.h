// The plug-in's three hooks, installed together or not at all.
#pragma once

#include "plugin/scan_stub.h"
#include "tracking/plugin_session.h"

namespace quarrywatch {

// Creates the three hooks, the scan-trigger point's leading to `scanStub`, and switches them on together; the
// trampolines the engine makes go to `hooks` and to the stub's slot. On any refusal (including no stub: the system
// gave no memory for it) it logs the hook and why, leaves none of the plug-in's hooks enabled and returns false. A
// repeated call finds everything done already, leaves `hooks` as they are and returns true.
bool installHooks(const ScanStub* scanStub, SessionHooks& hooks);

}  // namespace quarrywatch
