// <windows.h> without its min and max macros and its rarely used parts, whether or not the build defines those two
// switches already.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
