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

std::vector<qwtool::SyntaxFault> faultsOf(const std::string& text) {
  quarrywatch::JsonTextReading reading = quarrywatch::readJsonText(text);
  if (!reading.fault) return {};
  return qwtool::syntaxFaults(text, *reading.fault).faults;
}

std::vector<Mend> mendsOf(const std::string& text) {
  std::vector<Mend> mends;
  for (const qwtool::SyntaxFault& fault : faultsOf(text)) {
    mends.insert(mends.end(), fault.mends.begin(), fault.mends.end());
  }
  return mends;
}

struct MendCase {
  const char* what;
  std::string text;
  std::string mended;  // the text with every mend made
  bool guess;          // whether a mend is one reading among others
};

// Each kind of slip, mended as its author meant it: the whole mended text is compared.
TEST(SlipMends, EachSlipIsMendedAsItsAuthorMeantIt) {
  const MendCase cases[] = {
      {"a missing comma", R"({"a": 1 "b": 2})", R"({"a": 1, "b": 2})", false},
      {"two missing commas", R"({"a": 1 "b": 2 "c": 3})", R"({"a": 1, "b": 2, "c": 3})", false},
      {"a comma after the last member", R"({"a": 1,})", R"({"a": 1})", false},
      {"a comma after the last item, where the text ends", R"({"a": [1,)", R"({"a": [1]})", false},
      {"a name without quotes", R"({a: 1})", R"({"a": 1})", false},
      {"a name of two words without quotes", R"({Monster name: 1})", R"({"Monster name": 1})", false},
      {"a missing colon", R"({"a" 1})", R"({"a": 1})", false},
      {"the text ends with a bracket and a brace open", R"({"a": [1)", R"({"a": [1]})", false},
      {"a bracket closed by a brace", R"({"a": [1, 2})", R"({"a": [1, 2]})", false},
      {"an entry never closed before the next", R"([{"a": 1}, {"b": 2, {"c": 3}])", R"([{"a": 1}, {"b": 2}, {"c": 3}])",
       false},
      {"an entry never closed, and no comma", R"([{"b": 2 {"c": 3}])", R"([{"b": 2}, {"c": 3}])", false},
      {"a comment alone on its line", "{\n  // a note\n  \"a\": 1\n}", "{\n  \"a\": 1\n}", false},
      {"a comment alone on its line, Windows line ends", "{\r\n  // a note\r\n  \"a\": 1\r\n}", "{\r\n  \"a\": 1\r\n}",
       false},
      {"a comment after a value", "{\"a\": 1 // a note\n}", "{\"a\": 1\n}", false},
      {"a block comment", R"({"a": /* one */ 1})", R"({"a":  1})", false},
      {"single quotes", R"({'a': 'it'})", R"({"a": "it"})", false},
      {"single quotes around a double quote", R"({"a": 'say "hi"'})", R"({"a": "say \"hi\""})", false},
      {"curly quotes", "{\"a\": \xE2\x80\x9C"
                       "Alpha\xE2\x80\x9D}",
       R"({"a": "Alpha"})", false},
      {"a tab inside a text", "{\"a\": \"x\ty\"}", R"({"a": "x\ty"})", false},
      {"a text that spans two lines", "{\"a\": \"one\ntwo\"}", R"({"a": "one\ntwo"})", true},
      {"a closing quote forgotten at a line's end", "{\"a\": \"one  \n\"b\": 2}", "{\"a\": \"one\",  \n\"b\": 2}",
       true},
      {"a hexadecimal number", R"({"a": 0x1F})", R"({"a": 31})", false},
      {"true in capitals", R"({"a": True})", R"({"a": true})", false},
      {"a text of two words without quotes", R"({"Name": Great Jagras})", R"({"Name": "Great Jagras"})", false},
      {"a no-break space between values", "{\"a\":\xC2\xA0" "1}", R"({"a":1})", false},
      {"a control character between values", "{\"a\": 1\x07}", R"({"a": 1})", false},
      {"a control character inside a text", "{\"a\": \"x\x01y\"}", R"({"a": "xy"})", false},
      {"a Windows path's backslash", R"({"a": "C:\Games"})", R"({"a": "C:\\Games"})", true},
      {"a file saved as Latin-1", "{\"a\": \"Cr\xE9\xE9\"}", "{\"a\": \"Cr\xC3\xA9\xC3\xA9\"}", true},
      {"a number JSON does not write", R"({"a": +1})", R"({"a": 0})", true},
  };
  for (const MendCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<qwtool::SyntaxFault> faults = faultsOf(c.text);
    ASSERT_FALSE(faults.empty());
    quarrywatch::JsonTextReading reading = quarrywatch::readJsonText(c.text);
    ASSERT_TRUE(reading.fault);
    std::string mended = qwtool::syntaxFaults(c.text, *reading.fault).mended.text();
    EXPECT_EQ(mended, c.mended);
    EXPECT_TRUE(nlohmann::json::accept(mended));
    bool guess = std::any_of(faults.begin(), faults.end(), [](const qwtool::SyntaxFault& f) { return f.guess; });
    EXPECT_EQ(guess, c.guess);
  }
}

// Offsets in the mended text lead back to the author's: through bytes taken away, bytes put in, and into them.
TEST(SlipMends, MendedOffsetsLeadBackToTheAuthorsText) {
  //                          0123456789012345
  const std::string written = R"({'a': 1 "b": 2})";
  qwtool::MendedText mended(written, mendsOf(written));
  ASSERT_EQ(mended.text(), R"({"a": 1, "b": 2})");
  EXPECT_EQ(mended.originalOffset(0), 0u);
  EXPECT_EQ(mended.originalOffset(2), 2u);  // the a
  EXPECT_EQ(mended.originalOffset(7), 7u);  // the comma put in stands where the author's text had none
  EXPECT_EQ(mended.originalOffset(9), 8u);  // "b" moved one byte on
  EXPECT_EQ(mended.originalOffset(16), 15u);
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
