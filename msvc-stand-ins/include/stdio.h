// mingw-w64's <stdio.h>, with what the universal C runtime's also declares and the STL uses.
#pragma once
#include_next <stdio.h>
// The universal C runtime declares _Mbstatet (in std::streampos) for every header; mingw-w64 in wchar.h only.
#include <wchar.h>
#ifdef __cplusplus
extern "C" {
#endif
_CRTIMP errno_t __cdecl _get_stream_buffer_pointers(FILE* stream, char*** base, char*** pointer, int** count);
#ifdef __cplusplus
}
#endif
