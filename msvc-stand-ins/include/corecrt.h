// mingw-w64's <corecrt.h>, with what the universal C runtime's declares for every header and the STL uses.
#pragma once
#include_next <corecrt.h>
#ifndef _ACRTIMP
#define _ACRTIMP __declspec(dllimport)
#endif
#ifdef __cplusplus
extern "C" {
#endif
_CRTIMP __declspec(noreturn) void __cdecl _invoke_watson(const wchar_t*, const wchar_t*, const wchar_t*, unsigned int,
                                                         uintptr_t);
#ifdef __cplusplus
}
#endif
