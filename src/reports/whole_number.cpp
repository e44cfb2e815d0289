// Conversions from the host's floats that are defined for every reading, NaN and infinities included.
#include "whole_number.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace quarrywatch {

std::int32_t wholeNumber(float reading) {
  // 2^31 is exact in a float; anything at or past it (or at or below -2^31) would not convert defined.
  constexpr float kTwoTo31 = 2147483648.0f;
  if (std::isnan(reading)) return 0;
  if (reading >= kTwoTo31) return std::numeric_limits<std::int32_t>::max();
  if (reading <= -kTwoTo31) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(reading);
}

std::size_t writeFixedSixDecimals(float value, std::span<char, kFixedTextCapacity> buffer) {
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(value),
                                    std::chars_format::fixed, 6);
  if (error != std::errc{}) return 0;
  return static_cast<std::size_t>(end - buffer.data());
}

std::string fixedSixDecimals(float value) {
  std::array<char, kFixedTextCapacity> buffer{};
  return std::string(buffer.data(), writeFixedSixDecimals(value, buffer));
}

}  // namespace quarrywatch
