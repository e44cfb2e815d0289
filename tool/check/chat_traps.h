// What the chat does to a name or a phrase that the author did not mean: markup characters, line breaks, other
// games' placeholders, blanks beside the markup's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "findings/finding.h"

namespace qwtool {

// Why a text the chat shows would disturb the chat's colour markup, or nothing. what names the text ("name \"x\"").
std::optional<std::string> markupTrouble(const std::string& text, const std::string& what);

// Why a monster's name would be cut over two chat lines, or nothing.
std::optional<std::string> nameLineBreakTrouble(std::string_view name);

struct ChatTrap {
  Severity severity;
  std::string words;
};

// What the chat makes of the phrase under key, each shown with the line the player reads. Nothing for a phrase that
// no line shows.
std::vector<ChatTrap> phraseChatTraps(std::string_view key, std::string_view phrase);

}  // namespace qwtool
