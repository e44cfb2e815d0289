// The machine state around the scan-trigger point: every general-purpose register, the flags and xmm0-xmm15.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qwsim {

enum Gpr : std::size_t { Rax, Rbx, Rcx, Rdx, Rsi, Rdi, Rbp, Rsp, R8, R9, R10, R11, R12, R13, R14, R15, kGprCount };

inline constexpr std::array<const char*, kGprCount> kGprNames = {
    "rax", "rbx", "rcx", "rdx", "rsi", "rdi", "rbp", "rsp", "r8", "r9", "r10", "r11", "r12", "r13", "r14", "r15"};

struct alignas(16) RegisterSnapshot {
  std::array<std::uint64_t, kGprCount> gpr;
  std::uint64_t flags;
  std::uint64_t reserved;
  std::array<std::array<std::uint8_t, 16>, 16> xmm;
};

// The flags a test can set from user code and read back: carry, parity, adjust, zero, sign, direction, overflow.
inline constexpr std::uint64_t kTestableFlags = 0x0CD5;

}  // namespace qwsim
