// mingw-w64's <crtdefs.h>, with the Visual C++ runtime's additions: the STL's import and satellite-DLL macros.
#pragma once
#include_next <crtdefs.h>
#include <vcruntime.h>
#ifndef _CRTIMP2
#if defined(CRTDLL2) && defined(_CRTBLD)
// Exports only when the runtime DLL itself is built, with both CRTDLL2 and _CRTBLD defined;
// otherwise the macro is empty.
#define _CRTIMP2 __declspec(dllexport)
#else
#define _CRTIMP2
#endif
#endif
#ifndef _MRTIMP2
#define _MRTIMP2
#endif
#if defined(_DLL) && !defined(_STATIC_CPPLIB)
// Imports from a DLL only with the DLL runtime and the dynamic C++ library.
#define _QW_SATELLITE_IMPORT __declspec(dllimport)
#else
#define _QW_SATELLITE_IMPORT
#endif
#ifndef _CRT_SATELLITE_1
// Each satellite macro keeps any definition made earlier and falls back to the import form
// otherwise.
#define _CRT_SATELLITE_1 _QW_SATELLITE_IMPORT
#endif
#ifndef _CRT_SATELLITE_2
#define _CRT_SATELLITE_2 _QW_SATELLITE_IMPORT
#endif
#ifndef _CRT_SATELLITE_CODECVT_IDS
#define _CRT_SATELLITE_CODECVT_IDS _QW_SATELLITE_IMPORT
#endif
#ifndef _CRT_SATELLITE_CODECVT_IDS_NOIMPORT
#define _CRT_SATELLITE_CODECVT_IDS_NOIMPORT
#endif
