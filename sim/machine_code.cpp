// Assembling instructions at a known address.
#include "machine_code.h"

#include <limits>
#include <stdexcept>

namespace qwsim {

// Returns the object so that instructions can be chained.
MachineCode& MachineCode::emit(std::initializer_list<std::uint8_t> instruction) {
  bytes_.insert(bytes_.end(), instruction.begin(), instruction.end());
  return *this;
}

MachineCode& MachineCode::emitRipRelative(std::initializer_list<std::uint8_t> opcode, std::uint64_t target,
                                          std::initializer_list<std::uint8_t> immediate) {
  // The displacement counts from the end of the whole instruction.
  const std::uint64_t end = start_ + bytes_.size() + opcode.size() + 4 + immediate.size();
  // The unsigned subtraction wraps and the cast yields the signed distance: with start 0x1000, an
  // empty buffer, two opcode bytes and no immediate, the end is 0x1006, so target 0x1000 gives -6,
  // stored as FA FF FF FF.
  const auto distance = static_cast<std::int64_t>(target - end);
  // The check runs before anything is appended, so a throw leaves the bytes already assembled
  // unchanged.
  if (distance < std::numeric_limits<std::int32_t>::min() || distance > std::numeric_limits<std::int32_t>::max()) {
    throw std::out_of_range("RIP-relative operand out of reach");
  }
  const auto displacement = static_cast<std::uint32_t>(distance);
  emit(opcode);
  // Little-endian, lowest byte first, as x86-64 encodes a displacement.
  for (unsigned shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(displacement >> shift));
  return emit(immediate);
}

}  // namespace qwsim
