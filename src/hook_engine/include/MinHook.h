// MinHook's C API (names, status values, signatures) as served by our jump-stub hook engine.
//
// Written for Quarrywatch from MinHook's documented interface, so that code including <MinHook.h> compiles
// unchanged against MinHook itself (every Windows build) or against our engine (Linux). Only the calls the
// plug-in and its tests need are declared; the MH_CreateHookApi family (which looks up module exports) is not.
#pragma once

#include <stddef.h>

// Linked into the plug-in and never exported from it.
#define QW_MH_API __attribute__((visibility("hidden")))

// Passed as the target to act on every created hook at once.
#define MH_ALL_HOOKS NULL

#ifdef __cplusplus
extern "C" {
#endif

// The values are MinHook's: consecutive from MH_OK = 0.
typedef enum MH_STATUS {
  MH_UNKNOWN = -1,
  MH_OK = 0,
  MH_ERROR_ALREADY_INITIALIZED,
  MH_ERROR_NOT_INITIALIZED,
  MH_ERROR_ALREADY_CREATED,
  MH_ERROR_NOT_CREATED,
  MH_ERROR_ENABLED,
  MH_ERROR_DISABLED,
  MH_ERROR_NOT_EXECUTABLE,
  MH_ERROR_UNSUPPORTED_FUNCTION,
  MH_ERROR_MEMORY_ALLOC,
  MH_ERROR_MEMORY_PROTECT,
  MH_ERROR_MODULE_NOT_FOUND,
  MH_ERROR_FUNCTION_NOT_FOUND
} MH_STATUS;

QW_MH_API MH_STATUS MH_Initialize(void);
// Disables and forgets every hook, then returns to the uninitialised state.
QW_MH_API MH_STATUS MH_Uninitialize(void);

// Hooks the jump stub at pTarget; *ppOriginal (if ppOriginal is not NULL) receives the stub's destination,
// through which the detour reaches the host's own code. The hook starts disabled.
QW_MH_API MH_STATUS MH_CreateHook(void* pTarget, void* pDetour, void** ppOriginal);
QW_MH_API MH_STATUS MH_RemoveHook(void* pTarget);

// pTarget may be MH_ALL_HOOKS.
QW_MH_API MH_STATUS MH_EnableHook(void* pTarget);
QW_MH_API MH_STATUS MH_DisableHook(void* pTarget);
QW_MH_API MH_STATUS MH_QueueEnableHook(void* pTarget);
QW_MH_API MH_STATUS MH_QueueDisableHook(void* pTarget);
// Carries out every queued change, in creation order, stopping at the first failure (earlier ones stay done).
QW_MH_API MH_STATUS MH_ApplyQueued(void);

// The enumerator's name, e.g. "MH_ERROR_NOT_EXECUTABLE"; "MH_UNKNOWN" for a value that is none of them.
QW_MH_API const char* MH_StatusToString(MH_STATUS status);

#ifdef __cplusplus
}
#endif
