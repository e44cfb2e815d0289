// The module's static thread-local storage (__declspec(thread), thread_local): the linker gives the image a TLS
// directory when _tls_used is defined; the loader copies .tls between _tls_start and _tls_end for each thread.
#include <windows.h>

#pragma section(".tls", read, write)
#pragma section(".tls$ZZZ", read, write)
#pragma section(".CRT$XLA", long, read)
#pragma section(".CRT$XLZ", long, read)

extern "C" {
ULONG _tls_index = 0;
__declspec(allocate(".tls")) char _tls_start = 0;
__declspec(allocate(".tls$ZZZ")) char _tls_end = 0;
__declspec(allocate(".CRT$XLA")) PIMAGE_TLS_CALLBACK __xl_a = nullptr;
__declspec(allocate(".CRT$XLZ")) PIMAGE_TLS_CALLBACK __xl_z = nullptr;

// IMAGE_TLS_DIRECTORY64 with addresses in place of its integers, so that the table is constant data the linker
// relocates rather than something computed at start-up.
struct TlsDirectory {
  const void* rawDataStart;
  const void* rawDataEnd;
  const void* addressOfIndex;
  const void* addressOfCallBacks;
  DWORD sizeOfZeroFill;
  DWORD characteristics;
};
static_assert(sizeof(TlsDirectory) == sizeof(IMAGE_TLS_DIRECTORY64));
extern const TlsDirectory _tls_used = {&_tls_start, &_tls_end, &_tls_index, &__xl_a + 1, 0, 0};
}
