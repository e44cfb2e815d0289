// A DLL's entry point: the /GS cookie and the module's initializers before DllMain sees the process attach, the
// module's exit table after it sees the detach.
#include "stand_ins.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// A DLL without a DllMain of its own gets this one.
extern "C" BOOL WINAPI qw_default_dll_main(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#pragma comment(linker, "/alternatename:DllMain=qw_default_dll_main")

extern "C" BOOL WINAPI _DllMainCRTStartup(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    __security_init_cookie();
    if (!qw_initialize_exit_table() || !qw_run_initializers()) return FALSE;
    const BOOL attached = DllMain(instance, reason, reserved);
    if (!attached) qw_run_exit_table();
    return attached;
  }
  const BOOL result = DllMain(instance, reason, reserved);
  // At process exit (reserved not null) the process is going away; destructors still run, as the real runtime does.
  if (reason == DLL_PROCESS_DETACH) qw_run_exit_table();
  return result;
}
