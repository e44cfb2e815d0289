// One table of the hooks and one loop that installs them through the hook engine's MinHook interface.
#include "hook_table.h"

#include <MinHook.h>

#include <array>
#include <string>
#include <string_view>

#include "host/host_interface.h"
#include "plugin/plugin_log.h"
#include "tracking/detours.h"

namespace quarrywatch {
namespace {

struct Hook {
  std::string_view name;
  host::Address target;
  void* detour;
  void** trampoline;
};

using Hooks = std::array<Hook, 3>;

Hooks hooks(const ScanStub& scanStub) {
  return {{
      {"MonsterCreateDetour", host::hostMonsterCreate, reinterpret_cast<void*>(&MonsterCreateDetour),
       &monsterCreateTrampoline},
      {"FrameDetour", host::hostFrameUpdate, reinterpret_cast<void*>(&FrameDetour), &frameUpdateTrampoline},
      {"ScanTriggerDetour", host::hostScanTrigger, scanStub.code, scanStub.trampolineSlot},
  }};
}

bool refused(const Hooks& all, std::string_view step, MH_STATUS status) {
  logError("Hook failed: " + std::string(step) + " " + MH_StatusToString(status));
  // The engine stops at the first failure without undoing what it already switched on.
  for (const Hook& hook : all) {
    MH_DisableHook(host::codePoint(hook.target));
    MH_RemoveHook(host::codePoint(hook.target));
  }
  return false;
}

}  // namespace

bool installHooks(const ScanStub* scanStub) {
  if (scanStub == nullptr) {
    logError("Hook failed: ScanTriggerDetour got no memory for its code");
    return false;
  }
  const Hooks all = hooks(*scanStub);
  // A second Load finds the engine initialised and the hooks created: that is success.
  if (MH_STATUS status = MH_Initialize(); status != MH_OK && status != MH_ERROR_ALREADY_INITIALIZED) {
    return refused(all, "MH_Initialize", status);
  }
  for (const Hook& hook : all) {
    void* target = host::codePoint(hook.target);
    MH_STATUS status = MH_CreateHook(target, hook.detour, hook.trampoline);
    if (status != MH_OK && status != MH_ERROR_ALREADY_CREATED) return refused(all, hook.name, status);
    status = MH_QueueEnableHook(target);
    if (status != MH_OK) return refused(all, hook.name, status);
  }
  if (MH_STATUS status = MH_ApplyQueued(); status != MH_OK) return refused(all, "MH_ApplyQueued", status);
  return true;
}

}  // namespace quarrywatch
