// The one reader of /proc/self/maps: the lines it takes and refuses, and the mapping it finds for an address.
#include "process_maps.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "test_pages.h"

namespace qw::test {
namespace {

using quarrywatch::hook_engine::Mapping;
using quarrywatch::hook_engine::mappingAt;
using quarrywatch::hook_engine::parseMapsLine;

// A line is accepted only with a hex begin, a '-', a hex end, a space and a four-character
// permission field; anything after that is optional, as the "10000-11000 r--s" case shows. A
// three-character field, a wrong separator, a missing bound or an empty line is refused.
TEST(ProcessMaps, ReadsBeginEndAndPermissionsOfALine) {
  struct Case {
    std::string_view line;
    std::optional<Mapping> expected;
  };
  const Case cases[] = {
      {"7f12a000-7f12b000 r-xp 00000000 08:01 1234  /usr/lib/libc.so.6", Mapping{0x7f12a000, 0x7f12b000, "r-xp"}},
      {"1495e3000-1495e4000 rw-p 00000000 00:00 0", Mapping{0x1495e3000, 0x1495e4000, "rw-p"}},
      {"ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0  [vsyscall]",
       Mapping{0xffffffffff600000, 0xffffffffff601000, "--xp"}},
      {"10000-11000 r--s", Mapping{0x10000, 0x11000, "r--s"}},
      {"10000-11000 r-x", std::nullopt},
      {"10000 11000 r-xp 0 0:0 0", std::nullopt},
      {"10000-11000-r-xp 0 0:0 0", std::nullopt},
      {"-11000 r-xp 0 0:0 0", std::nullopt},
      {"10000-", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    const std::optional<Mapping> parsed = parseMapsLine(c.line);
    // An ASSERT, so a mismatch stops the loop before the lines below dereference an empty expected
    // value.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (!parsed) continue;
    EXPECT_EQ(parsed->begin, c.expected->begin);
    EXPECT_EQ(parsed->end, c.expected->end);
    EXPECT_EQ(parsed->permissions, c.expected->permissions);
  }
}

TEST(ProcessMaps, FindsTheMappingOfAnAddressAsItIsNow) {
  TestPages pages(2, Access::readWrite);
  // Giving page 1 its own protection splits the mapping, so the first mapping ends exactly at the
  // page boundary.
  pages.protectPage(1, Access::readExecute);
  const auto first = reinterpret_cast<std::uintptr_t>(pages.bytes());
  const std::optional<Mapping> writable = mappingAt(first + 5);
  ASSERT_TRUE(writable.has_value());
  EXPECT_EQ(writable->permissions, "rw-p");
  // The kernel may merge a neighbouring mapping with the same permissions into this one, so only
  // begin <= first is checked.
  EXPECT_LE(writable->begin, first);
  EXPECT_EQ(writable->end, first + TestPages::pageSize());
  const std::optional<Mapping> executable = mappingAt(first + TestPages::pageSize());
  ASSERT_TRUE(executable.has_value());
  EXPECT_EQ(executable->permissions, "r-xp");
  // After the pages are unmapped, mappingAt finds no mapping at their address.
  pages.release();
  EXPECT_FALSE(mappingAt(first).has_value());
}

}  // namespace
}  // namespace qw::test
