// A console program's entry point: the C runtime's arguments and environment, the module's initializers, main, and
// exit with its result (which runs the module's exit table, registered with the C runtime).
#include <stdlib.h>

#include "stand_ins.h"

extern "C" {
enum _crt_app_type { _crt_unknown_app, _crt_console_app, _crt_gui_app };
enum _crt_argv_mode { _crt_argv_no_arguments, _crt_argv_unexpanded_arguments, _crt_argv_expanded_arguments };
__declspec(dllimport) void __cdecl _set_app_type(_crt_app_type type);
__declspec(dllimport) int __cdecl _configure_narrow_argv(_crt_argv_mode mode);
__declspec(dllimport) int __cdecl _initialize_narrow_environment(void);
__declspec(dllimport) int* __cdecl __p___argc(void);
__declspec(dllimport) char*** __cdecl __p___argv(void);
__declspec(dllimport) char** __cdecl _get_initial_narrow_environment(void);

int main(int argc, char** argv, char** envp);
}

extern "C" int mainCRTStartup() {
  __security_init_cookie();
  _set_app_type(_crt_console_app);
  if (_configure_narrow_argv(_crt_argv_unexpanded_arguments) != 0 || _initialize_narrow_environment() != 0 ||
      !qw_initialize_exit_table() || _crt_atexit(qw_run_exit_table) != 0 || !qw_run_initializers()) {
    exit(255);
  }
  exit(main(*__p___argc(), *__p___argv(), _get_initial_narrow_environment()));
}
