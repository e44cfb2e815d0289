/* The scan-trigger detour sits at a point inside a host function: it may change nothing the host's code can see.
   movb leaves the flags alone and a jmp pushes nothing, so every register, flag and stack slot stays as it was. */
    .text
    .globl ScanTriggerDetour
#if defined(__ELF__)
    .hidden ScanTriggerDetour
    .type ScanTriggerDetour, @function
#endif
ScanTriggerDetour:
    movb $1, scanPending(%rip)
    jmp *scanTriggerTrampoline(%rip)
#if defined(__ELF__)
    .size ScanTriggerDetour, .-ScanTriggerDetour
    .section .note.GNU-stack,"",@progbits
#endif
