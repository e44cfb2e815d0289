// The POSIX names of the C runtime's functions, which the runtime exports only with a leading underscore (_read for
// read): MSVC's oldnames.lib maps them, and GoogleTest uses them.
#include <io.h>
#include <stdio.h>

extern "C" {
int __cdecl read(int file, void* buffer, unsigned int count) { return _read(file, buffer, count); }
int __cdecl write(int file, const void* buffer, unsigned int count) { return _write(file, buffer, count); }
int __cdecl close(int file) { return _close(file); }
int __cdecl creat(const char* path, int mode) { return _creat(path, mode); }
int __cdecl dup(int file) { return _dup(file); }
int __cdecl dup2(int file, int other) { return _dup2(file, other); }
FILE* __cdecl fdopen(int file, const char* mode) { return _fdopen(file, mode); }
}
