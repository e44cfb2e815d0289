// One table of the hooks and one loop that installs them through the hook engine's MinHook interface.
#include "hook_table.h"

#include <MinHook.h>

#include <array>
#include <string>
#include <string_view>

#include "host/host_interface.h"
#include "names_and_phrases/plugin_contract.h"
#include "plugin/plugin_log.h"
#include "tracking/detours.h"

namespace quarrywatch {
namespace {

// Where the trampolines go: the session's typed hooks, and the slot the scan stub's machine code jumps through.
struct TrampolineHomes {
  SessionHooks& session;
  void** scanStubSlot;
};

struct Hook {
  std::string_view name;
  host::Address target;
  void* detour;
  void (*keepTrampoline)(const TrampolineHomes& homes, void* trampoline);
};

using Hooks = std::array<Hook, 3>;

Hooks hooks(const ScanStub& scanStub) {
  return {{
      {"MonsterCreateDetour", host::hostMonsterCreate, reinterpret_cast<void*>(&MonsterCreateDetour),
       [](const TrampolineHomes& homes, void* trampoline) { homes.session.monsterCreate.keepTrampoline(trampoline); }},
      {"FrameDetour", host::hostFrameUpdate, reinterpret_cast<void*>(&FrameDetour),
       [](const TrampolineHomes& homes, void* trampoline) { homes.session.frameUpdate.keepTrampoline(trampoline); }},
      {"ScanTriggerDetour", host::hostScanTrigger, scanStub.code,
       [](const TrampolineHomes& homes, void* trampoline) { *homes.scanStubSlot = trampoline; }},
  }};
}

bool refused(const Hooks& all, const TrampolineHomes& homes, std::string_view step, MH_STATUS status) {
  logError(log_lines::hookFailed(std::string(step) + " " + MH_StatusToString(status)));
  // The engine stops at the first failure without undoing what it already switched on.
  for (const Hook& hook : all) {
    MH_DisableHook(host::codePoint(hook.target));
    MH_RemoveHook(host::codePoint(hook.target));
    hook.keepTrampoline(homes, nullptr);  // removed with its hook
  }
  return false;
}

}  // namespace

bool installHooks(const ScanStub* scanStub, SessionHooks& sessionHooks) {
  if (scanStub == nullptr) {
    logError(log_lines::hookFailed("ScanTriggerDetour got no memory for its code"));
    return false;
  }
  const Hooks all = hooks(*scanStub);
  const TrampolineHomes homes{sessionHooks, scanStub->trampolineSlot};
  // A second Load finds the engine initialised and the hooks created: that is success.
  if (MH_STATUS status = MH_Initialize(); status != MH_OK && status != MH_ERROR_ALREADY_INITIALIZED) {
    return refused(all, homes, "MH_Initialize", status);
  }
  for (const Hook& hook : all) {
    void* target = host::codePoint(hook.target);
    void* trampoline = nullptr;
    MH_STATUS status = MH_CreateHook(target, hook.detour, &trampoline);
    if (status != MH_OK && status != MH_ERROR_ALREADY_CREATED) return refused(all, homes, hook.name, status);
    // An existing hook keeps the trampoline it was created with.
    if (status == MH_OK) hook.keepTrampoline(homes, trampoline);
    status = MH_QueueEnableHook(target);
    if (status != MH_OK) return refused(all, homes, hook.name, status);
  }
  if (MH_STATUS status = MH_ApplyQueued(); status != MH_OK) return refused(all, homes, "MH_ApplyQueued", status);
  return true;
}

}  // namespace quarrywatch
