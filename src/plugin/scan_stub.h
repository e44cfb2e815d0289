// The scan-trigger detour: machine code the plug-in writes at start-up into executable memory of its own.
#pragma once

#include <cstdint>

namespace quarrywatch {

// `mov byte [rip+flag], 1` then `jmp [rip+trampolineSlot]`: it changes no register, flag or stack slot, so it may sit
// at any instruction boundary of the host's code. The code lies on a read-execute page, the flag and the slot on the
// read-write page next to it, both reached RIP-relative; no page is writable and executable at once.
struct ScanStub {
  void* code = nullptr;
  std::uint8_t* flag = nullptr;
  // The hook engine stores the trampoline to the host's own code here when it creates the hook.
  void** trampolineSlot = nullptr;
};

// The stub, written on the first call and the same for every later one (a second Load); null when the system gives
// no memory for it.
const ScanStub* scanStub();

}  // namespace quarrywatch
