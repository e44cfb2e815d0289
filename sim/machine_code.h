// x86-64 machine code put together byte by byte for a known address, so RIP-relative operands can be resolved.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace qwsim {

class MachineCode {
 public:
  explicit MachineCode(std::uint64_t start) : start_(start) {}

  // Appends an instruction that has no address operand.
  MachineCode& emit(std::initializer_list<std::uint8_t> instruction);
  // Appends an instruction whose operand is [rip + disp32] naming `target`: `opcode` is everything up to and
  // including the ModRM byte, `immediate` whatever follows the displacement. Throws std::out_of_range when the
  // target is more than 2 GiB away.
  MachineCode& emitRipRelative(std::initializer_list<std::uint8_t> opcode, std::uint64_t target,
                               std::initializer_list<std::uint8_t> immediate = {});

  std::uint64_t start() const { return start_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::uint64_t start_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace qwsim
