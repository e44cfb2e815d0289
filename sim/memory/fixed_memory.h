// Reads and writes of the game's fixed-address memory, which lies where AddressSanitizer keeps no usable shadow.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qwsim {

void writeFixedBytes(std::uint64_t address, const void* bytes, std::size_t count);
void readFixedBytes(std::uint64_t address, void* bytes, std::size_t count);
void fillFixedBytes(std::uint64_t address, std::uint8_t value, std::size_t count);
// Little-endian, as the game stores its addresses; no alignment needed.
std::uint64_t readFixedU64(std::uint64_t address);
void writeFixedU64(std::uint64_t address, std::uint64_t value);

}  // namespace qwsim
