// Malformed JSON text told where its author made each slip, in the author's words, every slip of one reading, and
// the text with every obvious mend made.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "findings/finding.h"
#include "names_and_phrases/json_text.h"

namespace qwtool {

// What a slip is, for counting slips of one kind and for the line that sums them up.
enum class SlipKind {
  Encoding,           // bytes that are not UTF-8
  TabInText,          // a tab inside a text
  LineBreakInText,    // a text that goes on past the end of its line
  ControlInText,      // another control character inside a text
  BadEscape,          // a backslash before a character JSON does not escape
  HiddenCharacter,    // an invisible character or a control character between values
  CurlyQuotes,        // “…” or ‘…’ around a text
  SingleQuotes,       // '…' around a text
  Comment,            // // or /* */
  HexNumber,          // 0x1F
  MisspelledNumber,   // +1, .5, 01
  CapitalLiteral,     // True, NULL
  UnquotedText,       // a text without its quotes
  UnquotedName,       // a member's name without its quotes
  MissingComma,       // between two values
  MissingColon,       // between a name and its value
  TrailingComma,      // before a closing bracket
  MissingCloser,      // a bracket never closed
  Unmended,           // a slip with no obvious mend, where the reading stops
};

struct SyntaxFault {
  std::size_t offset;       // byte offset in the text as given
  SlipKind kind;
  std::string message;      // plain words
  std::vector<Mend> mends;  // what mends the slip, in the text as given; none when there is no obvious mend
  bool guess = false;       // the mend is one reading of the author's intent among others
  std::string library;      // the JSON library's own words, where it stopped; empty elsewhere
};

// The words with the library's own in parentheses after them: "... (the JSON library says: ...)".
std::string toldWithLibrary(const SyntaxFault& fault);

// A text with mends made, and the way back from its offsets to those of the text as given.
class MendedText {
 public:
  MendedText(std::string_view text, std::vector<Mend> mends);

  const std::string& text() const { return mended_; }
  // The offset in the text as given of an offset in the mended text; a byte that a mend put in maps to that mend.
  std::size_t originalOffset(std::size_t mendedOffset) const;

 private:
  std::vector<Mend> mends_;          // sorted by offset, none overlapping
  std::vector<std::size_t> starts_;  // where each mend's bytes begin in the mended text
  std::string mended_;
};

// The slips of a text that the plug-in's reader refused (first), in text order, found in one pass over the text: a
// slip with an obvious mend (a missing comma, a comment, a trailing comma, curly quotes...) is mended and the
// reading goes on, so every slip is found in the same run. The first carries the library's words for where the
// plug-in's reader stopped. When the text with every mend made is still not JSON, the last fault says where, with
// the library's words, and carries no mend. Mends put in at one place stand in the order the pass found them.
struct SlipReading {
  std::vector<SyntaxFault> faults;          // in text order
  MendedText mended;                        // the text with every mend made
  std::optional<nlohmann::json> document;  // the mended text's, when the plug-in's reader takes it
};
SlipReading syntaxFaults(std::string_view text, const quarrywatch::TextFault& first);

inline constexpr std::size_t kShownOfOneSlipKind = 10;

// The faults as printed: past kShownOfOneSlipKind slips of one kind, one fault where the next of them stands counts
// them all, and the rest of that kind are left out.
std::vector<SyntaxFault> shownFaults(const std::vector<SyntaxFault>& faults);

// How many slips of each kind there are, as the line that sums them up says it: "12,004 texts in single quotes".
std::string slipCountWords(SlipKind kind, std::size_t count);

// "12,004".
std::string groupedNumber(std::size_t number);

}  // namespace qwtool
