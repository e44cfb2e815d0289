// Reading the chat markup back: runs and their colours, both closing tags, and markup that does not close.
#include "chat/chat_rendering.h"

#include <gtest/gtest.h>

#include <vector>

namespace qwtool {
namespace {

// Each expected run is {coloured, word, text}; a plain run has an empty word.
struct RunsCase {
  const char* what;
  const char* message;
  std::vector<ChatRun> runs;
};

// Both closing tags end a run, and the blanks around the tags belong to the plain runs beside
// them. chatRuns keeps any word, even an empty or unknown one such as A and B; which words get a
// colour is decided when the message is rendered.
TEST(ChatRendering, SplitsMessagesIntoPlainAndColouredRuns) {
  const RunsCase cases[] = {
      {"plain", "hello", {{false, "", "hello"}}},
      {"spaced closing tag, spaces around kept",
       "a <STYL MOJI_RED_DEFAULT>b< / STYL > c",
       {{false, "", "a "}, {true, "RED", "b"}, {false, "", " c"}}},
      {"compact closing tag", "Mod <STYL MOJI_GREEN_DEFAULT>on</STYL>", {{false, "", "Mod "}, {true, "GREEN", "on"}}},
      {"two runs meeting",
       " <STYL MOJI_A_DEFAULT>x< / STYL >  <STYL MOJI_B_DEFAULT>y< / STYL > ",
       {{false, "", " "}, {true, "A", "x"}, {false, "", "  "}, {true, "B", "y"}, {false, "", " "}}},
      {"line break inside a run", "<STYL MOJI_RED_DEFAULT>\nbar</STYL>", {{true, "RED", "\nbar"}}},
      {"empty colour", "<STYL MOJI__DEFAULT>t</STYL>", {{true, "", "t"}}},
      {"unclosed run lasts to the end", "x<STYL MOJI_RED_DEFAULT>rest", {{false, "", "x"}, {true, "RED", "rest"}}},
      {"opening without its end is text", "x<STYL MOJI_RED y", {{false, "", "x<STYL MOJI_RED y"}}},
  };
  for (const RunsCase& c : cases) EXPECT_EQ(chatRuns(c.message), c.runs) << c.what;
}

// The arguments are the message, whether to colour, and the indent written after each line break.
// Only known words get ANSI codes (blue 34, red 31), each closed by a reset. The colour is reset
// before a break and opened again after the indent, so the indent stays plain.
TEST(ChatRendering, ColoursKnownWordsOnlyAndIndentsTheLineAfterABreak) {
  EXPECT_EQ(renderChatMessage("a <STYL MOJI_BLUE_DEFAULT>b< / STYL > ", true, ".."), "a \x1b[34mb\x1b[0m ");
  EXPECT_EQ(renderChatMessage("<STYL MOJI_PINK_DEFAULT>b</STYL>", true, ".."), "b");
  EXPECT_EQ(renderChatMessage("<STYL MOJI_green_DEFAULT>b</STYL>", true, ".."), "b");
  EXPECT_EQ(renderChatMessage("<STYL MOJI_RED_DEFAULT>x\ny</STYL>", true, ".."),
            "\x1b[31mx\x1b[0m\n..\x1b[31my\x1b[0m");
  EXPECT_EQ(renderChatMessage("<STYL MOJI_RED_DEFAULT>x\ny</STYL>", false, ".."), "x\n..y");
}

}  // namespace
}  // namespace qwtool
