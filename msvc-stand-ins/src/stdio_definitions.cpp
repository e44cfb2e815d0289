// The printf family, which the universal C runtime's headers define inline over its __stdio_common_* functions and
// ucrtbase.dll does not export; mingw-w64's headers only declare them in their UCRT mode.
#include <stdarg.h>
#include <stdio.h>

namespace {
constexpr unsigned long long kPrintfOptions = _CRT_INTERNAL_LOCAL_PRINTF_OPTIONS;
}

extern "C" {
int __cdecl vfprintf(FILE* stream, const char* format, va_list arguments) {
  return __stdio_common_vfprintf(kPrintfOptions, stream, format, nullptr, arguments);
}

int __cdecl vprintf(const char* format, va_list arguments) { return vfprintf(stdout, format, arguments); }

int __cdecl fprintf(FILE* stream, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = vfprintf(stream, format, arguments);
  va_end(arguments);
  return written;
}

int __cdecl printf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = vfprintf(stdout, format, arguments);
  va_end(arguments);
  return written;
}

int __cdecl vsprintf(char* buffer, const char* format, va_list arguments) {
  const int written = __stdio_common_vsprintf(kPrintfOptions | _CRT_INTERNAL_PRINTF_LEGACY_VSPRINTF_NULL_TERMINATION,
                                              buffer, static_cast<size_t>(-1), format, nullptr, arguments);
  return written < 0 ? -1 : written;
}

int __cdecl sprintf(char* buffer, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = vsprintf(buffer, format, arguments);
  va_end(arguments);
  return written;
}

int __cdecl vsnprintf(char* buffer, size_t count, const char* format, va_list arguments) {
  const int written = __stdio_common_vsprintf(kPrintfOptions | _CRT_INTERNAL_PRINTF_STANDARD_SNPRINTF_BEHAVIOR, buffer,
                                              count, format, nullptr, arguments);
  return written < 0 ? -1 : written;
}

int __cdecl snprintf(char* buffer, size_t count, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = vsnprintf(buffer, count, format, arguments);
  va_end(arguments);
  return written;
}
}

// mingw-w64's locale.h refers to this when char is unsigned, to pull in a start-up routine of its own runtime; this
// build's runtime needs none.
extern "C" int __mingw_initcharmax = 0;
