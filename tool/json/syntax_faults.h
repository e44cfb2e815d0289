// Malformed JSON text told where its author made each slip, in the author's words, as many slips as one reading finds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "findings/finding.h"
#include "names_and_phrases/json_text.h"

namespace qwtool {

struct SyntaxFault {
  std::size_t offset;       // byte offset in the text as given
  std::string message;      // plain words, the JSON library's own in parentheses after them
  std::vector<Mend> mends;  // what mends the slip, in the text as given; none when there is no obvious mend
};

// The faults of text, the first being the one the plug-in's reader stopped at (first). The library stops where it
// notices a slip, often a line later; each fault is placed where the slip is (a missing comma at the end of the value
// it should follow). A slip with an obvious mend (a missing comma, a comment, a trailing comma, curly quotes) is
// mended in a copy and the copy read again, so the faults after it are found in the same run. In text order.
std::vector<SyntaxFault> syntaxFaults(std::string_view text, const quarrywatch::TextFault& first);

}  // namespace qwtool
