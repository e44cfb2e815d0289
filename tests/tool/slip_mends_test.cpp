// The slip finder's mends, carried in its findings so that a file can be mended by them: each stands in the text as
// given, and the text with all of them applied is JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "json/syntax_faults.h"
#include "names_and_phrases/json_text.h"

namespace qwtest {
namespace {

using qwtool::Mend;

std::vector<Mend> mendsOf(const std::string& text) {
  quarrywatch::JsonTextReading reading = quarrywatch::readJsonText(text);
  std::vector<Mend> mends;
  if (!reading.fault) return mends;
  for (const qwtool::SyntaxFault& fault : qwtool::syntaxFaults(text, *reading.fault)) {
    mends.insert(mends.end(), fault.mends.begin(), fault.mends.end());
  }
  return mends;
}

std::string mended(std::string text, std::vector<Mend> mends) {
  std::sort(mends.begin(), mends.end(), [](const Mend& a, const Mend& b) { return a.offset > b.offset; });
  for (const Mend& mend : mends) text.replace(mend.offset, mend.length, mend.bytes);
  return text;
}

struct MendCase {
  const char* what;
  std::string text;
  std::vector<Mend> mends;
};

TEST(SlipMends, EachSlipCarriesItsMendInTheTextAsGiven) {
  const MendCase cases[] = {
      {"a missing comma", R"({"a": 1 "b": 2})", {{7, 0, ","}}},
      {"a comma after the last member", R"({"a": 1,})", {{7, 1, " "}}},
      {"a name without quotes", R"({a: 1})", {{1, 1, "\"a\""}}},
      {"a missing colon", R"({"a" 1})", {{4, 0, ":"}}},
      {"the text ends with a brace open", R"({"a": [1)", {{8, 0, "]}"}}},
      {"two missing commas, the second found after the first is mended",
       R"({"a": 1 "b": 2 "c": 3})",
       {{7, 0, ","}, {14, 0, ","}}},
  };
  for (const MendCase& c : cases) {
    std::vector<Mend> mends = mendsOf(c.text);
    EXPECT_EQ(mends, c.mends) << c.what;
    EXPECT_TRUE(nlohmann::json::accept(mended(c.text, mends))) << c.what << ": " << mended(c.text, mends);
  }
}

// Nesting deeper than the reader goes is no slip of one place: there is nothing to mend it with.
TEST(SlipMends, TextNestedTooDeepCarriesNoMend) {
  const std::string deep =
      std::string(quarrywatch::kMaxJsonDepth + 1, '[') + std::string(quarrywatch::kMaxJsonDepth + 1, ']');
  EXPECT_EQ(mendsOf(deep), std::vector<Mend>{});
  const std::string deepest =
      std::string(quarrywatch::kMaxJsonDepth, '[') + std::string(quarrywatch::kMaxJsonDepth, ']');
  EXPECT_EQ(mendsOf(deepest), std::vector<Mend>{});  // no fault at all
  EXPECT_TRUE(quarrywatch::readJsonText(deepest).document.has_value());
}

}  // namespace
}  // namespace qwtest
