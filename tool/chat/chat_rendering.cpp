// The game's colour markup, read back into runs and drawn with terminal colours.
#include "chat/chat_rendering.h"

#include <algorithm>

#include "chat/chat_colours.h"

namespace qwtool {
namespace {

// The colour word sits between kOpen and kOpenEnd; either closing form ends a run.
constexpr std::string_view kOpen = "<STYL MOJI_";
constexpr std::string_view kOpenEnd = "_DEFAULT>";
constexpr std::string_view kSpacedClose = "< / STYL >";
constexpr std::string_view kCompactClose = "</STYL>";
constexpr std::string_view kReset = "\x1b[0m";

// Plain text joins onto a preceding plain run instead of starting a new one, and empty text adds
// no run.
void appendPlain(std::vector<ChatRun>& runs, std::string_view text) {
  if (text.empty()) return;
  if (!runs.empty() && !runs.back().styled) {
    runs.back().text += text;
  } else {
    runs.push_back({false, "", std::string(text)});
  }
}

void appendText(std::string& out, std::string_view text, std::string_view escape, std::string_view indent) {
  std::size_t start = 0;
  // The <= keeps the loop going after a final '\n', so the indent is still written: "a\n" gives
  // "a", '\n', indent.
  while (start <= text.size()) {
    std::size_t lineBreak = text.find('\n', start);
    std::string_view line = text.substr(start, lineBreak == std::string_view::npos ? text.npos : lineBreak - start);
    // Colours are closed at each line end so the indent of the next line stays uncoloured.
    if (!line.empty()) {
      out += escape;
      out += line;
      if (!escape.empty()) out += kReset;
    }
    if (lineBreak == std::string_view::npos) break;
    out += '\n';
    out += indent;
    start = lineBreak + 1;
  }
}

}  // namespace

// "x<STYL MOJI_RED_DEFAULT>hp</STYL>" gives a plain "x" run, then a styled run with colour "RED"
// and text "hp".
std::vector<ChatRun> chatRuns(std::string_view message) {
  std::vector<ChatRun> runs;
  std::size_t at = 0;
  while (at < message.size()) {
    std::size_t open = message.find(kOpen, at);
    std::size_t colourAt = open == std::string_view::npos ? open : open + kOpen.size();
    std::size_t colourEnd = open == std::string_view::npos ? open : message.find(kOpenEnd, colourAt);
    // With no "_DEFAULT>" after an opening, everything from at onward, the tag included, becomes
    // plain text.
    if (colourEnd == std::string_view::npos) {
      appendPlain(runs, message.substr(at));
      break;
    }
    appendPlain(runs, message.substr(at, open - at));
    std::size_t textAt = colourEnd + kOpenEnd.size();
    std::size_t spaced = message.find(kSpacedClose, textAt);
    std::size_t compact = message.find(kCompactClose, textAt);
    // npos is the largest size_t, so min picks whichever closing form comes first, or npos when
    // neither appears.
    std::size_t close = std::min(spaced, compact);
    runs.push_back({true, std::string(message.substr(colourAt, colourEnd - colourAt)),
                    std::string(message.substr(textAt, close == std::string_view::npos ? close : close - textAt))});
    if (close == std::string_view::npos) break;
    // The skip length is chosen by which form matched, because the two closing forms differ in
    // length.
    at = close + (close == spaced ? kSpacedClose.size() : kCompactClose.size());
  }
  return runs;
}

std::string renderChatMessage(std::string_view message, bool colour, std::string_view indent) {
  std::string out;
  for (const ChatRun& run : chatRuns(message)) {
    // Colour turned off or an unknown colour word both pass an empty escape, so the run is written
    // without colour.
    const ChatColour* known = colour && run.styled ? chatColour(run.colour) : nullptr;
    appendText(out, run.text, known != nullptr ? known->ansiEscape : std::string_view{}, indent);
  }
  return out;
}

}  // namespace qwtool
