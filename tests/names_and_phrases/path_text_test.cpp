// Path texts read through the fixed buffer when they fit, and whole when they do not.
#include "names_and_phrases/path_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace quarrywatch {
namespace {

TEST(PathText, ReadsEveryLengthWholeAndUsesTheBufferBelowItsCapacity) {
  for (std::size_t length : {std::size_t{0}, std::size_t{1}, PathText::kCapacity - 1, PathText::kCapacity,
                             PathText::kCapacity + 1, std::size_t{1000}}) {
    SCOPED_TRACE(length);
    std::string text(length, 'p');
    if (length > 0) text.back() = 'z';
    std::vector<char> record(12 + length + 1, '\0');
    std::memcpy(record.data() + 12, text.data(), length);
    PathText path(reinterpret_cast<host::Address>(record.data()));
    EXPECT_EQ(path.text(), text);
    EXPECT_EQ(path.fits(), length < PathText::kCapacity);
  }
}

}  // namespace
}  // namespace quarrywatch
