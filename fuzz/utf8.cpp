// Checking UTF-8 one sequence at a time.
#include "utf8.h"

#include <cstddef>
#include <cstdint>

namespace qwfuzz {
namespace {

// The length of the valid sequence starting at `at`, or 0.
std::size_t sequenceLength(std::string_view bytes, std::size_t at) {
  // Callers pass at < bytes.size(). Continuation bytes are read only after the remaining length
  // has been checked.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t codePoint = 0;
  std::uint32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    // Continuation bytes 0x80-0xBF used as a lead, and 0xF8-0xFF, have no valid length.
    return 0;
  }
  if (bytes.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  // The smallest bound rejects overlong forms: C0 80 decodes to 0, which is below 0x80. ED A0 80
  // decodes to 0xD800, a surrogate. F4 90 80 80 decodes to 0x110000, which is above the limit.
  if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  // An empty view is valid.
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = sequenceLength(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace qwfuzz
