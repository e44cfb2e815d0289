// Stands in for the Visual C++ runtime's <vcruntime.h>: the macros the STL's headers take from it.
#pragma once
#define _VCRUNTIME_H
#include <crtdefs.h>
#include <sal.h>
#include <vadefs.h>

#ifndef _HAS_EXCEPTIONS
// _HAS_EXCEPTIONS defaults to 1, so the STL's headers keep their throwing paths unless the build
// defines it as 0 first.
#define _HAS_EXCEPTIONS 1
#endif

#define _VCRTIMP __declspec(dllimport)
#define _VCRT_NOALIAS __declspec(noalias)
#define _VCRT_RESTRICT __declspec(restrict)
#define _VCRT_ALLOCATOR __declspec(allocator)
#define _VCRT_ALIGN(x) __declspec(align(x))
#define _CRT_GUARDOVERFLOW
#define _CRT_HYBRIDPATCHABLE
#define __CLRCALL_PURE_OR_CDECL __cdecl
#define __CLR_OR_THIS_CALL
#define __CLRCALL_OR_CDECL __cdecl
#define _CRT_STRINGIZE_(x) #x
#define _CRT_STRINGIZE(x) _CRT_STRINGIZE_(x)
#define _CRT_WIDE_(s) L##s
#define _CRT_WIDE(s) _CRT_WIDE_(s)
#define _CRT_CONCATENATE_(a, b) a##b
#define _CRT_CONCATENATE(a, b) _CRT_CONCATENATE_(a, b)
#define _CRT_UNPARENTHESIZE_(...) __VA_ARGS__
// _CRT_UNPARENTHESIZE strips one pair of parentheses: _CRT_UNPARENTHESIZE((a, b)) becomes
// _CRT_UNPARENTHESIZE_ (a, b), which expands to a, b.
#define _CRT_UNPARENTHESIZE(...) _CRT_UNPARENTHESIZE_ __VA_ARGS__

#ifdef __cplusplus
// Each C header's declarations sit between a push of the packing named by _CRT_PACKING and its
// pop; under C++ they also get C linkage.
#define _CRT_BEGIN_C_HEADER __pragma(pack(push, _CRT_PACKING)) extern "C" {
#define _CRT_END_C_HEADER \
  }                       \
  __pragma(pack(pop))
#else
#define _CRT_BEGIN_C_HEADER __pragma(pack(push, _CRT_PACKING))
#define _CRT_END_C_HEADER __pragma(pack(pop))
#endif

#ifndef _HAS_NODISCARD
#define _HAS_NODISCARD 1
#endif
#if _HAS_NODISCARD
#define _NODISCARD [[nodiscard]]
#else
#define _NODISCARD
#endif

#ifdef __cplusplus
#ifndef _MSVC_LANG
// Without _MSVC_LANG the level falls back to __cplusplus; for 201703L, _HAS_CXX17 is 1 and
// _HAS_CXX20 is 0, since 201703L is not above 201703L.
#define _MSVC_LANG __cplusplus
#endif
#ifndef _HAS_CXX17
#define _HAS_CXX17 (_MSVC_LANG > 201402L)
#endif
#ifndef _HAS_CXX20
#define _HAS_CXX20 (_HAS_CXX17 && _MSVC_LANG > 201703L)
#endif
#ifndef _HAS_CXX23
#define _HAS_CXX23 (_HAS_CXX20 && _MSVC_LANG > 202002L)
#endif
#endif

#ifndef _MSVC_CONSTEXPR
#define _MSVC_CONSTEXPR
#endif
