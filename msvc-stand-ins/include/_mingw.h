// mingw-w64's <_mingw.h>, adapted: for compilers other than GCC it defines __attribute__ away, which breaks Clang's
// intrinsic headers, and writes __declspec where only an attribute may stand. Both are undone here.
#pragma once
#include_next <_mingw.h>
#undef __attribute__
#undef __MINGW_ATTRIB_NORETURN
#undef __MINGW_ATTRIB_CONST
#undef __MINGW_ATTRIB_MALLOC
#undef __MINGW_ATTRIB_PURE
#undef __MINGW_ATTRIB_NONNULL
#undef __MINGW_ATTRIB_UNUSED
#undef __MINGW_ATTRIB_USED
#undef __MINGW_ATTRIB_DEPRECATED
#undef __MINGW_ATTRIB_DEPRECATED_MSG
#undef __MINGW_NOTHROW
#define __MINGW_ATTRIB_NORETURN __attribute__((__noreturn__))
#define __MINGW_ATTRIB_CONST __attribute__((__const__))
#define __MINGW_ATTRIB_MALLOC __attribute__((__malloc__))
#define __MINGW_ATTRIB_PURE __attribute__((__pure__))
#define __MINGW_ATTRIB_NONNULL(arg) __attribute__((__nonnull__(arg)))
#define __MINGW_ATTRIB_UNUSED __attribute__((__unused__))
#define __MINGW_ATTRIB_USED __attribute__((__used__))
#define __MINGW_ATTRIB_DEPRECATED __attribute__((__deprecated__))
#define __MINGW_ATTRIB_DEPRECATED_MSG(x) __attribute__((__deprecated__(x)))
#define __MINGW_NOTHROW __attribute__((__nothrow__))
