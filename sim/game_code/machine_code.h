// x86-64 machine code assembled with Xbyak for the address it will run at, though put together in a buffer of its
// own first: the game's code is laid into its pages byte by byte afterwards.
#pragma once

#include <xbyak/xbyak.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qwsim {

namespace detail {
// Holds the buffer the assembler writes into, so that it exists before the assembler does.
struct CodeBuffer {
  explicit CodeBuffer(std::size_t capacity) : buffer(capacity) {}
  std::vector<std::uint8_t> buffer;
};
}  // namespace detail

class MachineCode : private detail::CodeBuffer, public Xbyak::CodeGenerator {
 public:
  static constexpr std::size_t kDefaultCapacity = 256;

  // Code meant to run at `runsAt`, of at most `capacity` bytes (Xbyak::Error beyond).
  explicit MachineCode(std::uint64_t runsAt, std::size_t capacity = kDefaultCapacity);

  // The operand [rip + disp32] that names `target` from where the code runs. An instruction using it throws
  // Xbyak::Error when the target is more than 2 GiB away.
  Xbyak::RegRip ripTo(std::uint64_t target) const;
  // jmp [rip+0] through the 8-byte address right after it: a jump anywhere that needs no register.
  void jumpThrough(std::uint64_t destination);

  std::uint64_t start() const { return start_; }
  // Where the next instruction will run.
  std::uint64_t here() const { return start_ + getSize(); }
  std::vector<std::uint8_t> bytes() const { return {getCode(), getCode() + getSize()}; }

 private:
  std::uint64_t start_;
};

}  // namespace qwsim
