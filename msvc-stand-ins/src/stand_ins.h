// What the start-up stand-ins share: the universal C runtime's start-up calls (ucrtbase.dll) and our own helpers.
#pragma once
#include <windows.h>

extern "C" {
typedef void(__cdecl* _PVFV)(void);
typedef int(__cdecl* _PIFV)(void);
typedef struct {
  _PVFV* _first;
  _PVFV* _last;
  _PVFV* _end;
} _onexit_table_t;

__declspec(dllimport) void __cdecl _initterm(_PVFV* first, _PVFV* last);
__declspec(dllimport) int __cdecl _initterm_e(_PIFV* first, _PIFV* last);
__declspec(dllimport) int __cdecl _initialize_onexit_table(_onexit_table_t* table);
__declspec(dllimport) int __cdecl _register_onexit_function(_onexit_table_t* table, _PVFV function);
__declspec(dllimport) int __cdecl _execute_onexit_table(_onexit_table_t* table);
__declspec(dllimport) int __cdecl _crt_atexit(_PVFV function);

void __cdecl __security_init_cookie(void);
}

// Runs the module's C and C++ initializers; false when a C initializer failed.
bool qw_run_initializers();
// The module's own atexit table, run when a DLL is unloaded or a program ends.
bool qw_initialize_exit_table();
void qw_run_exit_table();
