// atexit and _onexit, which the compiler calls for the destructors of static objects: each module keeps its own table,
// so a DLL's destructors run when that DLL is unloaded, not when the process ends.
#include "stand_ins.h"

namespace {
_onexit_table_t moduleExitTable;
}

bool qw_initialize_exit_table() { return _initialize_onexit_table(&moduleExitTable) == 0; }

void qw_run_exit_table() { _execute_onexit_table(&moduleExitTable); }

extern "C" {
typedef int(__cdecl* _onexit_t)(void);

_onexit_t __cdecl _onexit(_onexit_t function) {
  return _register_onexit_function(&moduleExitTable, reinterpret_cast<_PVFV>(function)) == 0 ? function : nullptr;
}

int __cdecl atexit(_PVFV function) { return _register_onexit_function(&moduleExitTable, function); }
}
