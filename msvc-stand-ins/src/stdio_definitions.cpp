// snprintf and vsnprintf, which the universal C runtime's headers define inline over __stdio_common_vsprintf and
// ucrtbase.dll does not export; mingw-w64's headers only declare them in their UCRT mode.
#include <stdarg.h>
#include <stdio.h>

extern "C" {
int __cdecl vsnprintf(char* buffer, size_t count, const char* format, va_list arguments) {
  const int written = __stdio_common_vsprintf(
      _CRT_INTERNAL_LOCAL_PRINTF_OPTIONS | _CRT_INTERNAL_PRINTF_STANDARD_SNPRINTF_BEHAVIOR, buffer, count, format,
      nullptr, arguments);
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
