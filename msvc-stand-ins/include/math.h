// mingw-w64's <math.h> for C++ as the universal C runtime has it: the classification macros become functions, which
// the STL's <cmath> completes with overloads of its own.
#pragma once
#include_next <math.h>
#ifdef __cplusplus
#undef fpclassify
#undef signbit
#undef isfinite
#undef isinf
#undef isnan
#undef isnormal
#undef isgreater
#undef isgreaterequal
#undef isless
#undef islessequal
#undef islessgreater
#undef isunordered
extern "C++" {
inline int fpclassify(float x) noexcept {
  return __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, x);
}
inline int fpclassify(double x) noexcept {
  return __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, x);
}
inline int fpclassify(long double x) noexcept {
  return __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, x);
}
inline bool signbit(float x) noexcept { return __builtin_signbit(x); }
inline bool signbit(double x) noexcept { return __builtin_signbit(x); }
inline bool signbit(long double x) noexcept { return __builtin_signbit(x); }
template <class T, decltype(static_cast<T>(0) % 1, 0) = 0>
inline bool isfinite(T) noexcept {
  return true;
}
template <class T, decltype(static_cast<T>(0) % 1, 0) = 0>
inline bool isinf(T) noexcept {
  return false;
}
template <class T, decltype(static_cast<T>(0) % 1, 0) = 0>
inline bool isnan(T) noexcept {
  return false;
}
}
#endif
