// The host's colour markup, byte for byte.
#include "chat/styled_text.h"

#include <gtest/gtest.h>

namespace quarrywatch {
namespace {

// The colour goes between "MOJI_" and "_DEFAULT" exactly as given, lower case included, and the
// text bytes pass unchanged. Markup-like characters, newlines and multibyte characters are not
// escaped, and empty text or an empty colour still gives the full frame.
TEST(StyleText, WrapsTextInTheColourRunWithTheSpacedClosingTag) {
  struct Case {
    const char* text;
    const char* colour;
    const char* styled;
  };
  for (const Case& c : {
           Case{"55.5%", "YELLOW", " <STYL MOJI_YELLOW_DEFAULT>55.5%< / STYL > "},
           Case{"", "GREEN", " <STYL MOJI_GREEN_DEFAULT>< / STYL > "},
           Case{"x", "", " <STYL MOJI__DEFAULT>x< / STYL > "},
           Case{"a<b>c", "red", " <STYL MOJI_red_DEFAULT>a<b>c< / STYL > "},
           Case{"\n▇▇", "DARKRED", " <STYL MOJI_DARKRED_DEFAULT>\n▇▇< / STYL > "},
       }) {
    EXPECT_EQ(StyleText(c.text, c.colour), c.styled);
  }
}

// The fixed frame is 32 bytes: " <STYL MOJI_" (12), "_DEFAULT>" (9) and "< / STYL > " (11). So
// "YELLOW" (6) plus "55.5%" (5) gives 43.
TEST(StyleText, LengthIsThirtyTwoPlusColourPlusText) {
  EXPECT_EQ(StyleText("55.5%", "YELLOW").size(), 43u);
  EXPECT_EQ(StyleText("", "").size(), 32u);
}

// Each segment begins and ends with a space, so two adjacent segments meet with two spaces.
TEST(StyleText, TwoSegmentsMeetWithTwoSpaces) {
  EXPECT_EQ(StyleText("a", "RED") + StyleText("b", "BLUE"),
            " <STYL MOJI_RED_DEFAULT>a< / STYL >  <STYL MOJI_BLUE_DEFAULT>b< / STYL > ");
}

}  // namespace
}  // namespace quarrywatch
