// Float readings shown and compared as whole numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace quarrywatch {

// The reading truncated toward zero; beyond the 32-bit range it is clamped to the range, and NaN gives 0.
std::int32_t wholeNumber(float reading);

// The %f text of a float: six decimals and a full stop, whatever locale the host has set.
std::string fixedSixDecimals(float value);

// Room for the widest such text: 39 digits, sign, point and six decimals.
inline constexpr std::size_t kFixedTextCapacity = 64;
// The same text written into buffer; its length.
std::size_t writeFixedSixDecimals(float value, std::span<char, kFixedTextCapacity> buffer);

}  // namespace quarrywatch
