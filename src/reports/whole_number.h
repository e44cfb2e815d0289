// Float readings shown and compared as whole numbers.
#pragma once

#include <cstdint>
#include <string>

namespace quarrywatch {

// The reading truncated toward zero; beyond the 32-bit range it is clamped to the range, and NaN gives 0.
std::int32_t wholeNumber(float reading);

// The %f text of a float: six decimals and a full stop, whatever locale the host has set.
std::string fixedSixDecimals(float value);

}  // namespace quarrywatch
