// Fixed-address memory access kept out of AddressSanitizer's instrumentation: plain volatile byte loops.
#include "memory/fixed_memory.h"

#include "compiler_attributes.h"

namespace qwsim {

namespace {

// Turns a simulator address into a byte pointer. The volatile access keeps the compiler from
// merging, reordering or dropping the byte loads and stores below.
volatile unsigned char* fixedPointer(std::uint64_t address) {
  return reinterpret_cast<volatile unsigned char*>(static_cast<std::uintptr_t>(address));
}

}  // namespace

// Copies one byte at a time in address order. A count of zero touches nothing.
QW_NO_ASAN void writeFixedBytes(std::uint64_t address, const void* bytes, std::size_t count) {
  volatile unsigned char* target = fixedPointer(address);
  const auto* source = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) target[i] = source[i];
}

QW_NO_ASAN void readFixedBytes(std::uint64_t address, void* bytes, std::size_t count) {
  const volatile unsigned char* source = fixedPointer(address);
  auto* target = static_cast<unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) target[i] = source[i];
}

QW_NO_ASAN void fillFixedBytes(std::uint64_t address, std::uint8_t value, std::size_t count) {
  volatile unsigned char* target = fixedPointer(address);
  for (std::size_t i = 0; i < count; ++i) target[i] = value;
}

// Assembles the bytes little-endian. bytes[7] is shifted in first, so it ends in the top byte. For
// example, bytes 01 02 00 00 00 00 00 00 give 0x0201.
std::uint64_t readFixedU64(std::uint64_t address) {
  unsigned char bytes[8];
  readFixedBytes(address, bytes, sizeof bytes);
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

void writeFixedU64(std::uint64_t address, std::uint64_t value) {
  unsigned char bytes[8];
  // Takes the low byte first, so 0x0201 becomes 01 02 00 00 00 00 00 00. This is the order
  // readFixedU64 reads back.
  for (auto& byte : bytes) {
    byte = static_cast<unsigned char>(value & 0xFF);
    value >>= 8;
  }
  writeFixedBytes(address, bytes, sizeof bytes);
}

}  // namespace qwsim
