/* The code around the scan-trigger point: a driver that passes it with known register contents, and the host code
   after it, which records the registers as they arrive. Both snapshots are taken without changing any register. */
#include "register_snapshot_offsets.h"

#if defined(_WIN32)
#define FUNCTION(name) .globl name; .def name; .scl 2; .type 32; .endef; name:
#define DATA(name) .globl name; name:
#else
#define FUNCTION(name) .globl name; .hidden name; .type name, @function; name:
#define DATA(name) .globl name; .hidden name; .type name, @object; name:
#endif

        .intel_syntax noprefix

/* Stores every general-purpose register, the flags and xmm0-xmm15 into a snapshot: moves and a push/pop pair
   only, so nothing the snapshot records is changed by taking it (the flags go through the slot below rsp). */
.macro saveRegisters snapshot
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_RAX], rax
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_RBX], rbx
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_RCX], rcx
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_RDX], rdx
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_RSI], rsi
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_RDI], rdi
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_RBP], rbp
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_RSP], rsp
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_R8], r8
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_R9], r9
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_R10], r10
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_R11], r11
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_R12], r12
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_R13], r13
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_R14], r14
        mov     qword ptr [rip + \snapshot + QW_SNAPSHOT_R15], r15
        pushfq
        pop     qword ptr [rip + \snapshot + QW_SNAPSHOT_FLAGS]
        .irp n, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15
        movdqu  xmmword ptr [rip + \snapshot + QW_SNAPSHOT_XMM + 16 * \n], xmm\n
        .endr
.endm

        .text
        .p2align 4

/* void qwSimPassScanTrigger(const RegisterSnapshot* values, uint64_t codePoint), Windows x64 convention:
   loads every register but rsp, xmm0-xmm15 and the flags from `values`, records them in qwSimScanBefore and calls
   the code point. Keeps what the convention says a callee keeps: rbx, rbp, rdi, rsi, r12-r15, xmm6-xmm15, and the
   flags (the direction flag must be clear again on return). */
FUNCTION(qwSimPassScanTrigger)
        push    rbx
        push    rbp
        push    rdi
        push    rsi
        push    r12
        push    r13
        push    r14
        push    r15
        pushfq
        sub     rsp, 160
        .irp n, 6,7,8,9,10,11,12,13,14,15
        movdqu  xmmword ptr [rsp + 16 * (\n - 6)], xmm\n
        .endr
        /* The code point is reached through memory so that no register has to hold it. */
        mov     qword ptr [rip + passTarget], rdx

        push    qword ptr [rcx + QW_SNAPSHOT_FLAGS]
        popfq
        .irp n, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15
        movdqu  xmm\n, xmmword ptr [rcx + QW_SNAPSHOT_XMM + 16 * \n]
        .endr
        mov     rax, qword ptr [rcx + QW_SNAPSHOT_RAX]
        mov     rbx, qword ptr [rcx + QW_SNAPSHOT_RBX]
        mov     rdx, qword ptr [rcx + QW_SNAPSHOT_RDX]
        mov     rsi, qword ptr [rcx + QW_SNAPSHOT_RSI]
        mov     rdi, qword ptr [rcx + QW_SNAPSHOT_RDI]
        mov     rbp, qword ptr [rcx + QW_SNAPSHOT_RBP]
        mov     r8, qword ptr [rcx + QW_SNAPSHOT_R8]
        mov     r9, qword ptr [rcx + QW_SNAPSHOT_R9]
        mov     r10, qword ptr [rcx + QW_SNAPSHOT_R10]
        mov     r11, qword ptr [rcx + QW_SNAPSHOT_R11]
        mov     r12, qword ptr [rcx + QW_SNAPSHOT_R12]
        mov     r13, qword ptr [rcx + QW_SNAPSHOT_R13]
        mov     r14, qword ptr [rcx + QW_SNAPSHOT_R14]
        mov     r15, qword ptr [rcx + QW_SNAPSHOT_R15]
        mov     rcx, qword ptr [rcx + QW_SNAPSHOT_RCX]

        saveRegisters qwSimScanBefore
        call    qword ptr [rip + passTarget]

        .irp n, 6,7,8,9,10,11,12,13,14,15
        movdqu  xmm\n, xmmword ptr [rsp + 16 * (\n - 6)]
        .endr
        add     rsp, 160
        popfq
        pop     r15
        pop     r14
        pop     r13
        pop     r12
        pop     rsi
        pop     rdi
        pop     rbp
        pop     rbx
        ret

        .p2align 4
/* The game's code after the scan-trigger point: it records the registers it finds and returns to the driver. */
FUNCTION(qwSimScanTriggerCode)
        saveRegisters qwSimScanAfter
        ret

        .bss
        .p2align 4
DATA(qwSimScanBefore)
        .zero   QW_SNAPSHOT_SIZE
DATA(qwSimScanAfter)
        .zero   QW_SNAPSHOT_SIZE
passTarget:
        .zero   8

#if !defined(_WIN32)
        .section .note.GNU-stack, "", @progbits
#endif
