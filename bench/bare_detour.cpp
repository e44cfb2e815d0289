// The stub sits on a page of its own beside the game's, with the game's stub bytes; the hook stays for the process.
#include "bare_detour.h"

#include <MinHook.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "game_code/host_code.h"
#include "game_code/machine_code.h"
#include "host/host_hook.h"
#include "platform/platform.h"

namespace qwbench {
namespace {

constexpr std::uint64_t kStubPage = 0x160000000;  // clear of every page the game's layout uses

// Typed as the plug-in's hooks are, so the bare detour calls on the same way theirs do.
quarrywatch::host::HostHook<FrameFn> bareHook;

std::uint64_t QW_HOST_CALL bareFrameDetour(std::uint64_t address, std::int32_t value) {
  return bareHook.original()(address, value);
}

FrameFn makeHookedStub() {
  try {
    qwsim::platform::mapFixed(kStubPage, qwsim::platform::kPageSize);
  } catch (const std::exception&) {
    return nullptr;
  }
  // A jump stub to the simulator's frame code.
  qwsim::MachineCode stub(kStubPage);
  stub.jumpThrough(reinterpret_cast<std::uint64_t>(&qwsim::hostFrameUpdateCode));
  const std::vector<std::uint8_t> bytes = stub.bytes();
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<std::uint8_t*>(kStubPage));
  qwsim::platform::protect(kStubPage, qwsim::platform::kPageSize, qwsim::platform::PageAccess::ReadExecute);

  auto* target = reinterpret_cast<void*>(kStubPage);
  MH_STATUS initialized = MH_Initialize();
  void* trampoline = nullptr;
  if ((initialized != MH_OK && initialized != MH_ERROR_ALREADY_INITIALIZED) ||
      MH_CreateHook(target, reinterpret_cast<void*>(&bareFrameDetour), &trampoline) != MH_OK) {
    return nullptr;
  }
  bareHook.keepTrampoline(trampoline);
  if (MH_EnableHook(target) != MH_OK) return nullptr;
  return reinterpret_cast<FrameFn>(kStubPage);
}

}  // namespace

FrameFn bareDetourFrame() {
  static const FrameFn frame = makeHookedStub();
  return frame;
}

}  // namespace qwbench
