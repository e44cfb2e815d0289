// MinHook's C API over jump stubs: a hook swaps the stub's destination between the host's code and the detour.
#include <MinHook.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

#include "jump_stub.h"

namespace quarrywatch::hook_engine {
namespace {

// One created hook, kept in hooks_ in creation order; `enabled` says whether the stub at `target`
// currently holds `detour` (true) or `original` (false).
struct Hook {
  std::uintptr_t target = 0;
  // Kept as 64 bits because writeStubDestination writes the stub's whole eight-byte destination.
  std::uint64_t detour = 0;
  std::uint64_t original = 0;  // the stub's destination when the hook was created
  bool enabled = false;
  bool queuedEnabled = false;  // the state MH_ApplyQueued brings the hook to
};

// Everything the engine knows; MinHook's calls are its methods.
class Engine {
 public:
  // Only sets the flag. No memory is touched until a hook is created, so a second call returns
  // MH_ERROR_ALREADY_INITIALIZED and changes nothing.
  MH_STATUS initialize() {
    if (initialized_) {
      return MH_ERROR_ALREADY_INITIALIZED;
    }
    initialized_ = true;
    return MH_OK;
  }

  MH_STATUS uninitialize() {
    if (!initialized_) {
      return MH_ERROR_NOT_INITIALIZED;
    }
    // Like MinHook: stay initialised, keeping every hook, if one cannot be switched off.
    if (const MH_STATUS status = setAll(false); status != MH_OK) {
      return status;
    }
    // Reached only after setAll has put every stub back to its original destination, so dropping
    // the records leaves the host's code as it was before any hook was enabled.
    hooks_.clear();
    initialized_ = false;
    return MH_OK;
  }

  MH_STATUS create(void* target, void* detour, void** original) {
    if (!initialized_) {
      return MH_ERROR_NOT_INITIALIZED;
    }
    const auto targetAddress = reinterpret_cast<std::uintptr_t>(target);
    const auto detourAddress = reinterpret_cast<std::uintptr_t>(detour);
    // Both executable checks come before the duplicate check, so a non-executable target reports
    // MH_ERROR_NOT_EXECUTABLE even if it was hooked already. Readability is demanded only
    // afterwards, so an execute-only stub gives MH_ERROR_MEMORY_PROTECT.
    if (checkExecutable(targetAddress, kStubSize, false) != MH_OK ||
        checkExecutable(detourAddress, 1, false) != MH_OK) {
      return MH_ERROR_NOT_EXECUTABLE;
    }
    if (find(targetAddress) != hooks_.end()) {
      return MH_ERROR_ALREADY_CREATED;
    }
    if (const MH_STATUS status = checkExecutable(targetAddress, kStubSize, true); status != MH_OK) {
      return status;
    }
    // Fails when the first six bytes are not jmp qword [rip+0]; otherwise the eight bytes after
    // them become `original`.
    const std::optional<std::uint64_t> destination = readStubDestination(targetAddress);
    if (!destination) {
      return MH_ERROR_UNSUPPORTED_FUNCTION;
    }
    // The record is stored before *original is written, so a failed allocation leaves the caller's
    // pointer untouched. Creating writes nothing to the stub; only enabling does.
    try {
      hooks_.push_back(Hook{targetAddress, detourAddress, *destination, false, false});
    } catch (const std::bad_alloc&) {
      return MH_ERROR_MEMORY_ALLOC;
    }
    // The caller gets the host's own destination, so a detour calling it goes straight to host
    // code and does not come back through the stub into itself.
    if (original != nullptr) {
      *original = reinterpret_cast<void*>(static_cast<std::uintptr_t>(*destination));
    }
    return MH_OK;
  }

  MH_STATUS remove(void* target) {
    if (!initialized_) {
      return MH_ERROR_NOT_INITIALIZED;
    }
    const auto hook = find(reinterpret_cast<std::uintptr_t>(target));
    if (hook == hooks_.end()) {
      return MH_ERROR_NOT_CREATED;
    }
    // An enabled stub is put back to `original` first. If that write fails, the record stays, so
    // the removal can be tried again.
    if (hook->enabled) {
      if (const MH_STATUS status = apply(*hook, false); status != MH_OK) {
        return status;
      }
    }
    // Erasing shifts later hooks down but keeps creation order, which setAll and applyQueued walk.
    hooks_.erase(hook);
    return MH_OK;
  }

  MH_STATUS set(void* target, bool enable) {
    if (!initialized_) {
      return MH_ERROR_NOT_INITIALIZED;
    }
    if (target == MH_ALL_HOOKS) {
      return setAll(enable);
    }
    const auto hook = find(reinterpret_cast<std::uintptr_t>(target));
    if (hook == hooks_.end()) {
      return MH_ERROR_NOT_CREATED;
    }
    // As in MinHook, asking for the state a hook already has is an error. Enabling twice returns
    // MH_ERROR_ENABLED and writes nothing.
    if (hook->enabled == enable) {
      return enable ? MH_ERROR_ENABLED : MH_ERROR_DISABLED;
    }
    return apply(*hook, enable);
  }

  MH_STATUS queue(void* target, bool enable) {
    if (!initialized_) {
      return MH_ERROR_NOT_INITIALIZED;
    }
    if (target == MH_ALL_HOOKS) {
      // Queueing only records the wanted state, and nothing is written until applyQueued. With
      // MH_ALL_HOOKS this succeeds even when no hook exists.
      for (Hook& hook : hooks_) {
        hook.queuedEnabled = enable;
      }
      return MH_OK;
    }
    const auto hook = find(reinterpret_cast<std::uintptr_t>(target));
    if (hook == hooks_.end()) {
      return MH_ERROR_NOT_CREATED;
    }
    hook->queuedEnabled = enable;
    return MH_OK;
  }

  MH_STATUS applyQueued() {
    if (!initialized_) {
      return MH_ERROR_NOT_INITIALIZED;
    }
    // Only hooks whose queued state differs from the current one are written. A failure stops the
    // walk: earlier hooks keep their new state, and later ones keep their queued value for the
    // next call.
    for (Hook& hook : hooks_) {
      if (hook.enabled != hook.queuedEnabled) {
        if (const MH_STATUS status = apply(hook, hook.queuedEnabled); status != MH_OK) {
          return status;
        }
      }
    }
    return MH_OK;
  }

 private:
  // Linear search by target address. There is at most one match, because create refuses
  // duplicates.
  std::vector<Hook>::iterator find(std::uintptr_t target) {
    return std::find_if(hooks_.begin(), hooks_.end(), [target](const Hook& hook) { return hook.target == target; });
  }

  // Brings every hook to `enable`, in creation order, stopping at the first failure as MinHook does.
  MH_STATUS setAll(bool enable) {
    // Hooks already in the wanted state are skipped silently, unlike set for a single hook.
    for (Hook& hook : hooks_) {
      if (hook.enabled != enable) {
        if (const MH_STATUS status = apply(hook, enable); status != MH_OK) {
          return status;
        }
      }
    }
    return MH_OK;
  }

  static MH_STATUS apply(Hook& hook, bool enable) {
    // Both flags change only after a successful write, so on MH_ERROR_MEMORY_PROTECT the record
    // still matches the unchanged stub.
    if (!writeStubDestination(hook.target, enable ? hook.detour : hook.original)) {
      return MH_ERROR_MEMORY_PROTECT;
    }
    hook.enabled = enable;
    // Setting the queued state too means a direct enable or disable cancels any queued change for
    // this hook.
    hook.queuedEnabled = enable;
    return MH_OK;
  }

  std::vector<Hook> hooks_;
  bool initialized_ = false;
};

// constinit makes the engine statically initialised, so MinHook calls made from other static
// initialisers never find it unconstructed.
constinit Engine engine;

}  // namespace
}  // namespace quarrywatch::hook_engine

using quarrywatch::hook_engine::engine;

extern "C" {

// Each C entry point forwards to the single engine, so every status value comes straight from its
// methods.
MH_STATUS MH_Initialize(void) { return engine.initialize(); }

MH_STATUS MH_Uninitialize(void) { return engine.uninitialize(); }

MH_STATUS MH_CreateHook(void* pTarget, void* pDetour, void** ppOriginal) {
  return engine.create(pTarget, pDetour, ppOriginal);
}

MH_STATUS MH_RemoveHook(void* pTarget) { return engine.remove(pTarget); }

// Enable and disable share `set` and differ only in the wanted state; MH_ALL_HOOKS is routed to
// setAll there.
MH_STATUS MH_EnableHook(void* pTarget) { return engine.set(pTarget, true); }

MH_STATUS MH_DisableHook(void* pTarget) { return engine.set(pTarget, false); }

MH_STATUS MH_QueueEnableHook(void* pTarget) { return engine.queue(pTarget, true); }

MH_STATUS MH_QueueDisableHook(void* pTarget) { return engine.queue(pTarget, false); }

MH_STATUS MH_ApplyQueued(void) { return engine.applyQueued(); }

}  // extern "C"
