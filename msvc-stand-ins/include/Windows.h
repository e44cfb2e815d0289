// Windows headers are named Windows.h in the Windows SDK and windows.h in mingw-w64, on a case-sensitive file system.
#pragma once
#include <windows.h>
