// The colours the game's chat shows for the colour words of its markup, for the terminal and for the web page.
#pragma once

#include <span>
#include <string_view>

namespace qwtool {

struct ChatColour {
  std::string_view word;        // as it stands in the markup, "GREEN"
  std::string_view ansiEscape;  // selects the colour in a terminal
  std::string_view css;         // the colour on the web page, "#rrggbb"
};

// Every colour word the plug-in uses.
std::span<const ChatColour> chatColours();

// The colour of a word; nullptr for words the game does not know (their text is shown uncoloured).
const ChatColour* chatColour(std::string_view word);

}  // namespace qwtool
