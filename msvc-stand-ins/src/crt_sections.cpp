// The bounds of the initializer tables the compiler fills: the linker sorts a section's $-parts by name, so what sits
// in .CRT$XCA and .CRT$XCZ brackets every C++ initializer (.CRT$XCU) of the module, likewise for the C ones (XI).
#include "stand_ins.h"

#pragma section(".CRT$XIA", long, read)
#pragma section(".CRT$XIZ", long, read)
#pragma section(".CRT$XCA", long, read)
#pragma section(".CRT$XCZ", long, read)

extern "C" {
__declspec(allocate(".CRT$XIA")) _PIFV __xi_a[] = {nullptr};
__declspec(allocate(".CRT$XIZ")) _PIFV __xi_z[] = {nullptr};
__declspec(allocate(".CRT$XCA")) _PVFV __xc_a[] = {nullptr};
__declspec(allocate(".CRT$XCZ")) _PVFV __xc_z[] = {nullptr};

// The compiler refers to it from every object that uses floating point.
int _fltused = 0x9875;
}

#pragma comment(linker, "/merge:.CRT=.rdata")

bool qw_run_initializers() {
  if (_initterm_e(__xi_a, __xi_z) != 0) return false;
  _initterm(__xc_a, __xc_z);
  return true;
}
