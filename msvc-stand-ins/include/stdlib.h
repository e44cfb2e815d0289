// mingw-w64's <stdlib.h>, with the universal C runtime's C++ overloads of abs and div.
#pragma once
#include_next <stdlib.h>
#ifdef __cplusplus
extern "C++" {
inline long __cdecl abs(const long value) noexcept { return labs(value); }
inline long long __cdecl abs(const long long value) noexcept { return llabs(value); }
inline ldiv_t __cdecl div(const long numerator, const long denominator) noexcept {
  return ldiv(numerator, denominator);
}
inline lldiv_t __cdecl div(const long long numerator, const long long denominator) noexcept {
  return lldiv(numerator, denominator);
}
}
#endif
