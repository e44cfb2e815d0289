// Chat messages as the game shows them: colour markup turned into coloured runs of text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qwtool {

// A piece of a message: plain text (styled false) or the text of one colour run with its colour word.
struct ChatRun {
  bool styled;
  std::string colour;
  std::string text;

  friend bool operator==(const ChatRun&, const ChatRun&) = default;
};

// Splits a message at its markup. A run opens with "<STYL MOJI_" COLOUR "_DEFAULT>" and closes with "< / STYL >"
// or "</STYL>"; an unclosed run lasts to the end of the message, an opening tag without "_DEFAULT>" is plain text.
std::vector<ChatRun> chatRuns(std::string_view message);

// The message without markup, runs in their colours when colour is set. A line break inside the message is kept and
// the line after it starts with indent.
std::string renderChatMessage(std::string_view message, bool colour, std::string_view indent);

}  // namespace qwtool
