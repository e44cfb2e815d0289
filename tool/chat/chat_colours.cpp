// One table of the chat's colours, so the terminal and the page cannot drift apart.
#include "chat/chat_colours.h"

#include <array>

namespace qwtool {
namespace {

// ORANGE and DARKRED have no basic terminal colour; the 256-colour palette has them. The page's colours are bright
// enough to read on the game's dark chat panel.
constexpr std::array<ChatColour, 6> kChatColours{{{"GREEN", "\x1b[32m", "#5ad45a"},
                                                  {"YELLOW", "\x1b[33m", "#f0d040"},
                                                  {"ORANGE", "\x1b[38;5;208m", "#ff9933"},
                                                  {"RED", "\x1b[31m", "#ff4c4c"},
                                                  {"DARKRED", "\x1b[38;5;88m", "#c8202a"},
                                                  {"BLUE", "\x1b[34m", "#55a6ff"}}};

}  // namespace

std::span<const ChatColour> chatColours() { return kChatColours; }

const ChatColour* chatColour(std::string_view word) {
  for (const ChatColour& colour : kChatColours) {
    if (colour.word == word) return &colour;
  }
  return nullptr;
}

}  // namespace qwtool
