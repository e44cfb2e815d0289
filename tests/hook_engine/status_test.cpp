// MH_STATUS has MinHook's values, and MH_StatusToString names each one.
#include "hook_test_support.h"

namespace qw::test {
namespace {

// The values are fixed at compile time, so renumbering an enumerator breaks the build, not just a
// test.
static_assert(MH_UNKNOWN == -1);
static_assert(MH_OK == 0);
static_assert(MH_ERROR_ALREADY_INITIALIZED == 1);
static_assert(MH_ERROR_NOT_INITIALIZED == 2);
static_assert(MH_ERROR_ALREADY_CREATED == 3);
static_assert(MH_ERROR_NOT_CREATED == 4);
static_assert(MH_ERROR_ENABLED == 5);
static_assert(MH_ERROR_DISABLED == 6);
static_assert(MH_ERROR_NOT_EXECUTABLE == 7);
static_assert(MH_ERROR_UNSUPPORTED_FUNCTION == 8);
static_assert(MH_ERROR_MEMORY_ALLOC == 9);
static_assert(MH_ERROR_MEMORY_PROTECT == 10);
static_assert(MH_ERROR_MODULE_NOT_FOUND == 11);
static_assert(MH_ERROR_FUNCTION_NOT_FOUND == 12);

// value is a plain int, so the cases can also hold numbers that no enumerator has and cast them
// in.
struct NameCase {
  int value;
  const char* name;
};

const NameCase kNameCases[] = {
    {-1, "MH_UNKNOWN"},
    {0, "MH_OK"},
    {1, "MH_ERROR_ALREADY_INITIALIZED"},
    {2, "MH_ERROR_NOT_INITIALIZED"},
    {3, "MH_ERROR_ALREADY_CREATED"},
    {4, "MH_ERROR_NOT_CREATED"},
    {5, "MH_ERROR_ENABLED"},
    {6, "MH_ERROR_DISABLED"},
    {7, "MH_ERROR_NOT_EXECUTABLE"},
    {8, "MH_ERROR_UNSUPPORTED_FUNCTION"},
    {9, "MH_ERROR_MEMORY_ALLOC"},
    {10, "MH_ERROR_MEMORY_PROTECT"},
    {11, "MH_ERROR_MODULE_NOT_FOUND"},
    {12, "MH_ERROR_FUNCTION_NOT_FOUND"},
    // Values no enumerator has, within the range the enumeration can hold ([-16, 15]).
    {13, "MH_UNKNOWN"},
    {15, "MH_UNKNOWN"},
    {-2, "MH_UNKNOWN"},
    {-16, "MH_UNKNOWN"},
};

class StatusName : public testing::TestWithParam<NameCase> {};

TEST_P(StatusName, IsTheEnumeratorName) {
  // The cast puts any int from the table into an MH_STATUS, including the unnamed values that must
  // come back as "MH_UNKNOWN".
  EXPECT_STREQ(MH_StatusToString(static_cast<MH_STATUS>(GetParam().value)), GetParam().name);
}

// Test names may hold only letters, digits and underscores, so a negative value is spelled with
// "Minus": -16 becomes Minus16, while 12 stays 12.
INSTANTIATE_TEST_SUITE_P(Values, StatusName, testing::ValuesIn(kNameCases),
                         [](const testing::TestParamInfo<NameCase>& instance) {
                           const int value = instance.param.value;
                           return value < 0 ? "Minus" + std::to_string(-value) : std::to_string(value);
                         });

}  // namespace
}  // namespace qw::test
