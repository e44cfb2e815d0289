// The /GS stack cookie: functions with buffers on the stack save it in their frame and check it before returning.
// A mismatch means the stack was overwritten: the process ends at once, as Windows' fail-fast does.
#include <intrin.h>
#include <stdint.h>
#include <windows.h>

extern "C" {
// The default value, replaced at start-up; the real runtime uses the same one, which marks a cookie never set.
uintptr_t __security_cookie = 0x00002B992DDFA232;
uintptr_t __security_cookie_complement = ~static_cast<uintptr_t>(0x00002B992DDFA232);

__declspec(safebuffers) void __cdecl __security_init_cookie(void) {
  if (__security_cookie != 0x00002B992DDFA232) return;
  FILETIME time = {};
  GetSystemTimeAsFileTime(&time);
  LARGE_INTEGER counter = {};
  QueryPerformanceCounter(&counter);
  uintptr_t cookie = (static_cast<uintptr_t>(time.dwHighDateTime) << 32) ^ time.dwLowDateTime;
  cookie ^= GetCurrentThreadId();
  cookie ^= GetCurrentProcessId();
  cookie ^= (static_cast<uintptr_t>(counter.LowPart) << 32) ^ static_cast<uintptr_t>(counter.QuadPart);
  cookie ^= reinterpret_cast<uintptr_t>(&cookie);
  // The upper 16 bits stay clear, as in the real runtime, so a cookie never looks like an address.
  cookie &= 0x0000FFFFFFFFFFFF;
  if (cookie == 0x00002B992DDFA232) ++cookie;
  __security_cookie = cookie;
  __security_cookie_complement = ~cookie;
}

__declspec(safebuffers) void __cdecl __security_check_cookie(uintptr_t cookie) {
  if (cookie != __security_cookie) __fastfail(2);  // FAST_FAIL_STACK_COOKIE_CHECK_FAILURE
}
}
