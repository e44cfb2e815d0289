// The compiler attributes the plug-in, its hook engine and the simulator ask for, spelt once for every toolchain.
#pragma once

// Kept out of line: a function that must stay a call of its own (a cold path, a copy the optimiser must not fold).
#if defined(_MSC_VER) && !defined(__clang__)
#define QW_NOINLINE __declspec(noinline)
#else
#define QW_NOINLINE __attribute__((noinline))
#endif

// Not instrumented by AddressSanitizer: code that reads host memory, which lies where the sanitiser keeps no
// usable shadow.
#if defined(_MSC_VER) && !defined(__clang__)
#define QW_NO_ASAN __declspec(no_sanitize_address)
#else
#define QW_NO_ASAN __attribute__((no_sanitize("address")))
#endif
