// Any bytes as a Windows DLL: the reader answers an image or a reason, never reads outside the bytes (ASan watches),
// and what it reads stays within its bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "pe/pe_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const unsigned char> bytes(data, size);
  const qwtool::PeReading reading = qwtool::readPeImage(bytes);
  if (reading.image.has_value() == !reading.problem.empty()) __builtin_trap();
  if ((reading.fault == qwtool::PeFault::None) != reading.image.has_value()) __builtin_trap();
  std::size_t names = 0;
  if (reading.image) {
    if (reading.image->imports.size() > 1024) __builtin_trap();
    for (const qwtool::PeImport& import : reading.image->imports) {
      if (import.dll.size() > 4096) __builtin_trap();
      names += import.names.size() + import.ordinals.size();
      for (const auto& name : import.names) {
        if (name.size() > 4096) __builtin_trap();
      }
    }
    names += reading.image->exports.size();
    if (names > 65536) __builtin_trap();
    // The version strings are few and short.
    if (reading.image->version) {
      if (reading.image->version->strings.size() > 64) __builtin_trap();
      for (const auto& [key, value] : reading.image->version->strings) {
        if (key.size() > 4 * 64 || value.size() > 4 * 1024) __builtin_trap();
      }
    }
  }
  // The headers alone agree with the whole reading on what the file is.
  const auto headers = qwtool::readPeHeaders(bytes);
  if (reading.image && (!headers || headers->machine != reading.image->machine ||
                        headers->isDll != reading.image->isDll || headers->is64Bit != reading.image->is64Bit)) {
    __builtin_trap();
  }
  return 0;
}
