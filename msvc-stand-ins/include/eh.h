// Stands in for the Visual C++ runtime's <eh.h>: the terminate handler and the structured-exception translator.
#pragma once
#include <vcruntime.h>
#ifndef __cplusplus
#error eh.h is only for C++
#endif
extern "C" {
typedef void(__cdecl* terminate_handler)();
typedef void(__cdecl* terminate_function)();
typedef void(__cdecl* unexpected_handler)();
typedef void(__cdecl* unexpected_function)();
struct _EXCEPTION_POINTERS;
typedef void(__cdecl* _se_translator_function)(unsigned int, struct _EXCEPTION_POINTERS*);
_CRTIMP __declspec(noreturn) void __cdecl terminate() throw();
_CRTIMP terminate_handler __cdecl set_terminate(terminate_handler) throw();
_CRTIMP terminate_handler __cdecl _get_terminate();
_VCRTIMP _se_translator_function __cdecl _set_se_translator(_se_translator_function);
}
