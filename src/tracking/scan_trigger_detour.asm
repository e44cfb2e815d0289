; The scan-trigger detour for MSVC builds, instruction for instruction the twin of scan_trigger_detour.S.
; It sits at a point inside a host function and may change nothing the host's code can see: mov leaves the flags
; alone and a jmp pushes nothing, so every register, flag and stack slot stays as it was. A leaf that never touches
; the stack needs no unwind data.

EXTERN scanPending:BYTE
EXTERN scanTriggerTrampoline:QWORD

PUBLIC ScanTriggerDetour

.code

ScanTriggerDetour PROC
    mov byte ptr [scanPending], 1
    jmp qword ptr [scanTriggerTrampoline]
ScanTriggerDetour ENDP

END
