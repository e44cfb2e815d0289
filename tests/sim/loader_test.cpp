// The stand-in loader: recorded lines with their levels, the log gate, and the settable build text.
#include "loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loader_control.h"

namespace qwsim {
namespace {

// Both hooks clear the recorded lines and reset the gate to DEBUG. TearDown also restores the
// build text, so a test that changes it leaves nothing behind for the next test.
class LoaderStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    clearLoaderLogLines();
    setLoaderMinLogLevel(loader::DEBUG);
  }
  void TearDown() override {
    setLoaderGameVersion("410014");
    setLoaderMinLogLevel(loader::DEBUG);
    clearLoaderLogLines();
  }
};

TEST_F(LoaderStandIn, RecordsEachLineWithItsLevelInOrder) {
  {
    // Each braced block ends one LOG object's life, and the line is recorded with all its streamed
    // pieces joined. A LOG with nothing streamed still records a line, with empty text.
    loader::LOG(loader::ERR) << "Quarrywatch : "
                             << "Wrong version";
  }
  { loader::LOG(loader::INFO) << 42 << ' ' << 1.5; }
  { loader::LOG line(loader::WARN); }
  // The expected numbers show ERR as 3, INFO as 1 and WARN as 2.
  EXPECT_EQ(loaderLogLines(), (std::vector<LoaderLogLine>{{3, "Quarrywatch : Wrong version"}, {1, "42 1.5"}, {2, ""}}));
  clearLoaderLogLines();
  EXPECT_TRUE(loaderLogLines().empty());
}

// A line below the minimum is still recorded, but with empty text. The cases include equal levels,
// a negative minimum and both int extremes.
TEST_F(LoaderStandIn, GateLetsThroughLevelsAtOrAboveTheMinimumAndStillRecordsGatedLines) {
  struct Case {
    int minimum;
    int level;
    std::string expectedText;
  };
  for (const Case& c : {Case{-1, 0, "text"}, Case{0, 0, "text"}, Case{3, 3, "text"}, Case{3, 2, ""}, Case{4, 3, ""},
                        Case{2147483647, 3, ""}, Case{-2147483647 - 1, 3, "text"}}) {
    SCOPED_TRACE(testing::Message() << "minimum " << c.minimum << ", level " << c.level);
    clearLoaderLogLines();
    setLoaderMinLogLevel(c.minimum);
    EXPECT_EQ(static_cast<int>(loader::MinLogLevel), c.minimum);
    { loader::LOG(static_cast<loader::LogLevel>(c.level)) << "text"; }
    EXPECT_EQ(loaderLogLines(), (std::vector<LoaderLogLine>{{c.level, c.expectedText}}));
  }
}

TEST_F(LoaderStandIn, BuildTextIsSettableUpToTheCapacityAndLongerTextIsRefused) {
  const std::string full(kLoaderGameVersionCapacity, '7');
  struct Case {
    std::string text;
    bool accepted;
    std::string visible;
  };
  // Text up to the capacity is accepted, including empty text and a trailing space. Text one
  // character longer, or text with an embedded NUL, is refused and leaves the previous text
  // visible.
  for (const Case& c : {Case{"410014", true, "410014"}, Case{"", true, ""}, Case{"410014 ", true, "410014 "},
                        Case{full, true, full}, Case{full + "8", false, "410014"},
                        Case{std::string("41\0"
                                         "0014",
                                         7),
                             false, "410014"}}) {
    SCOPED_TRACE(c.text.size());
    // The text is reset before each case, so a refused case shows the reset text left unchanged.
    ASSERT_TRUE(setLoaderGameVersion("410014"));
    EXPECT_EQ(setLoaderGameVersion(c.text), c.accepted);
    EXPECT_EQ(std::string(loader::GameVersion), c.visible);
  }
}

TEST_F(LoaderStandIn, GameVersionPointerStaysTheSameWhileItsTextChanges) {
  // A caller holding GameVersion sees later changes, because its text is rewritten in place rather
  // than the pointer being moved.
  const char* const before = loader::GameVersion;
  ASSERT_TRUE(setLoaderGameVersion("999999"));
  EXPECT_EQ(loader::GameVersion, before);
  EXPECT_STREQ(before, "999999");
}

}  // namespace
}  // namespace qwsim
