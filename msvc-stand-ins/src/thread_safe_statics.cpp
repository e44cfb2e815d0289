// Thread-safe initialization of function-local statics. The compiler compares a static's guard with this thread's
// epoch and calls _Init_thread_header only when the static may still need initializing: the guard is 0 before, -1
// while one thread initializes it, and the global epoch at which it was completed after.
#include <limits.h>
#include <windows.h>

namespace {
SRWLOCK initLock = SRWLOCK_INIT;
CONDITION_VARIABLE initDone = CONDITION_VARIABLE_INIT;
constexpr int kUninitialized = 0;
constexpr int kBeingInitialized = -1;
}  // namespace

extern "C" {
int _Init_global_epoch = INT_MIN;
__declspec(thread) int _Init_thread_epoch = INT_MIN;

void __cdecl _Init_thread_header(int* const guard) noexcept {
  AcquireSRWLockExclusive(&initLock);
  if (*guard == kUninitialized) {
    *guard = kBeingInitialized;
  } else {
    while (*guard == kBeingInitialized) {
      SleepConditionVariableSRW(&initDone, &initLock, INFINITE, 0);
      // The other thread's initialization threw: this thread tries it.
      if (*guard == kUninitialized) {
        *guard = kBeingInitialized;
        ReleaseSRWLockExclusive(&initLock);
        return;
      }
    }
    _Init_thread_epoch = _Init_global_epoch;
  }
  ReleaseSRWLockExclusive(&initLock);
}

void __cdecl _Init_thread_footer(int* const guard) noexcept {
  AcquireSRWLockExclusive(&initLock);
  ++_Init_global_epoch;
  *guard = _Init_global_epoch;
  _Init_thread_epoch = _Init_global_epoch;
  ReleaseSRWLockExclusive(&initLock);
  WakeAllConditionVariable(&initDone);
}

void __cdecl _Init_thread_abort(int* const guard) noexcept {
  AcquireSRWLockExclusive(&initLock);
  *guard = kUninitialized;
  ReleaseSRWLockExclusive(&initLock);
  WakeAllConditionVariable(&initDone);
}
}
