// The Windows DLL entry: process attach runs Load, whose result decides whether the plug-in stays loaded.
#if defined(_WIN32)
#include <windows.h>

#include "load.h"

#if defined(_MSC_VER) && defined(QW_PLAYERS_DLL)
#include <string>  // the standard library's configuration, _ITERATOR_DEBUG_LEVEL among it

// The players' DLL streams into the game's loader::LOG, whose std::stringstream is that of a release build of the
// standard library. Debug iterators change the layout of the library's objects, and no linker check spans two DLLs.
static_assert(_ITERATOR_DEBUG_LEVEL == 0, "the players' Quarrywatch.dll must be a release build (no debug iterators)");
#endif

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return Load() ? TRUE : FALSE;
  return TRUE;
}
#endif
