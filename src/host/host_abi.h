// The calling convention of every host function, trampoline and detour the host calls: Windows x64.
#pragma once

#if defined(_WIN32)
#define QW_HOST_CALL
#else
#define QW_HOST_CALL __attribute__((ms_abi))
#endif

#if defined(_WIN32)
#define QW_EXPORT __declspec(dllexport)
#else
#define QW_EXPORT __attribute__((visibility("default")))
#endif
