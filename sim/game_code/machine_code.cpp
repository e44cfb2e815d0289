// Assembling at one address for another.
#include "game_code/machine_code.h"

namespace qwsim {

MachineCode::MachineCode(std::uint64_t runsAt, std::size_t capacity)
    : detail::CodeBuffer(capacity), Xbyak::CodeGenerator(capacity, buffer.data()), start_(runsAt) {}

Xbyak::RegRip MachineCode::ripTo(std::uint64_t target) const {
  // Xbyak counts an address operand from where the instruction ends in the buffer; the same distance in the buffer
  // is the distance from where the code runs.
  const std::uint64_t inBuffer = target - start_ + reinterpret_cast<std::uintptr_t>(getCode());
  return rip + reinterpret_cast<const void*>(static_cast<std::uintptr_t>(inBuffer));
}

void MachineCode::jumpThrough(std::uint64_t destination) {
  jmp(qword[rip]);
  dq(destination);
}

}  // namespace qwsim
