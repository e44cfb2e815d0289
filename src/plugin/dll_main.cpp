// The Windows DLL entry: process attach runs Load, whose result decides whether the plug-in stays loaded.
#if defined(_WIN32)
#include <windows.h>

#include "load.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return Load() ? TRUE : FALSE;
  return TRUE;
}
#endif
