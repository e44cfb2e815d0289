// The digest that tells copies apart: FNV-1a of 64 bits, against its published values, and one byte changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "doctor/folder_model.h"

namespace qwtest {
namespace {

TEST(BytesDigest, IsFnv1aOf64Bits) {
  const std::vector<std::pair<std::string, std::uint64_t>> cases{
      {"", 0xcbf29ce484222325u},
      {"a", 0xaf63dc4c8601ec8cu},
      {"foobar", 0x85944171f73967e8u},
  };
  for (const auto& [bytes, digest] : cases) EXPECT_EQ(qwtool::bytesDigest(bytes), digest) << bytes;
}

TEST(BytesDigest, TellsApartBytesThatDifferInOneByteOrAZeroAtTheEnd) {
  const std::string dll = std::string("MZ\0\0", 4) + std::string(300, '\x90');
  std::string changed = dll;
  changed[150] = '\x91';
  EXPECT_NE(qwtool::bytesDigest(dll), qwtool::bytesDigest(changed));
  EXPECT_NE(qwtool::bytesDigest(dll), qwtool::bytesDigest(dll + std::string(1, '\0')));
}

}  // namespace
}  // namespace qwtest
