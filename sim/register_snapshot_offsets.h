/* Byte offsets in a register snapshot, shared by the C++ declaration and the assembly that fills it. */
#pragma once

#define QW_SNAPSHOT_RAX 0
#define QW_SNAPSHOT_RBX 8
#define QW_SNAPSHOT_RCX 16
#define QW_SNAPSHOT_RDX 24
#define QW_SNAPSHOT_RSI 32
#define QW_SNAPSHOT_RDI 40
#define QW_SNAPSHOT_RBP 48
#define QW_SNAPSHOT_RSP 56
#define QW_SNAPSHOT_R8 64
#define QW_SNAPSHOT_R9 72
#define QW_SNAPSHOT_R10 80
#define QW_SNAPSHOT_R11 88
#define QW_SNAPSHOT_R12 96
#define QW_SNAPSHOT_R13 104
#define QW_SNAPSHOT_R14 112
#define QW_SNAPSHOT_R15 120
#define QW_SNAPSHOT_FLAGS 128
#define QW_SNAPSHOT_XMM 144
#define QW_SNAPSHOT_SIZE 400
