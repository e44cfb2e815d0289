// Forced into the standard library's import-library sources only: Windows API names newer than mingw-w64's headers
// declare. The library looks each one up at run time and falls back when Windows lacks it.
#pragma once
#include <windows.h>

extern "C" __declspec(dllimport) DWORD WINAPI GetTempPath2W(DWORD length, LPWSTR buffer);
