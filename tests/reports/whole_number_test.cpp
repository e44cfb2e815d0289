// Whole numbers and %f text of host readings, defined for every float.
#include "reports/whole_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace quarrywatch {
namespace {

// Both signs of this infinity are used: as readings that clamp to the 32-bit limits, and as the
// value whose text must be "-inf".
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Truncation toward zero gives -45.7 → -45 and -0.5 → 0. 2147483520 is the largest float below
// 2^31 and stays exact. Readings at or beyond ±2^31, including the infinities, clamp to the int32
// limits, and NaN gives 0.
TEST(WholeNumber, TruncatesTowardZeroAndClampsToThe32BitRange) {
  struct Case {
    float reading;
    std::int32_t whole;
  };
  for (const Case& c : {Case{45.7f, 45}, Case{-45.7f, -45}, Case{-0.5f, 0}, Case{1.9999999f, 1}, Case{0.0f, 0},
                        Case{2147483520.0f, 2147483520}, Case{2147483648.0f, kMax}, Case{3e38f, kMax}, Case{kInf, kMax},
                        Case{-2147483648.0f, kMin}, Case{-3e38f, kMin}, Case{-kInf, kMin},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    // Streaming the reading names the failing case in the output.
    EXPECT_EQ(wholeNumber(c.reading), c.whole) << c.reading;
  }
}

// The expected text is printf's %f of the float widened to double, so the float's rounding shows:
// 43.21f prints as 43.209999 and 2/3·100 as 66.666672.
TEST(FixedSixDecimals, MatchesPercentFOfTheWidenedFloat) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c :
       {Case{2.0f / 3.0f * 100.0f, "66.666672"}, Case{43.21f, "43.209999"}, Case{5.43f, "5.430000"},
        Case{0.5f, "0.500000"}, Case{-5.0f, "-5.000000"}, Case{100.0f, "100.000000"}, Case{-kInf, "-inf"}}) {
    EXPECT_EQ(fixedSixDecimals(c.value), c.text);
  }
}

}  // namespace
}  // namespace quarrywatch
