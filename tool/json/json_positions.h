// Where each value of a JSON text begins, by JSON pointer, and the line and column of a byte offset.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwtool {

// Both counted from 1. Columns count characters (UTF-8 code points), not bytes, as an editor shows them.
struct TextPosition {
  std::size_t line;
  std::size_t column;

  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// The line and column of a byte offset (clamped to the text); a leading byte-order mark takes no column.
TextPosition textPosition(std::string_view text, std::size_t offset);

// "FILE:LINE:COLUMN", or "FILE" without a position, as compilers name a place in a file.
std::string locationText(const std::filesystem::path& file, const std::optional<TextPosition>& position);

// The JSON pointer of a member or element below parent, with "~" and "/" in names escaped as "~0" and "~1".
std::string childPointer(std::string_view parent, std::string_view memberName);
std::string childPointer(std::string_view parent, std::size_t index);

// An index over a text the JSON library has accepted: the library keeps no source positions, so the text is
// walked once more. Only the first value is indexed; on text that is not JSON the walk stops where it goes wrong.
class JsonPositions {
 public:
  explicit JsonPositions(std::string_view text);

  // Byte offset where the value at pointer begins ("" is the whole document).
  std::optional<std::size_t> valueOffset(const std::string& pointer) const;
  // Byte offset of the opening quote of the member's name; for elements and the root, where the value begins.
  std::optional<std::size_t> nameOffset(const std::string& pointer) const;
  // Members named twice in one object, by pointer (the library keeps the later value, so the index does too).
  const std::vector<std::string>& repeatedMembers() const { return repeatedMembers_; }
  // Byte offset of the name of the member given before the one at pointer under the same name, if any.
  std::optional<std::size_t> earlierNameOffset(const std::string& pointer) const;
  // Byte offset of the last character of the first value (its closing bracket or brace, for an object or array).
  std::optional<std::size_t> endOffset() const { return end_; }
  // Byte offset of the first non-blank character after the first value; nullopt when only blanks follow it.
  std::optional<std::size_t> trailingTextOffset() const { return trailingText_; }

 private:
  struct Spot {
    std::size_t name;
    std::size_t value;
  };

  bool walkValue(const std::string& pointer, std::size_t nameAt);
  bool walkObject(const std::string& pointer);
  bool walkArray(const std::string& pointer);
  bool skipString();
  bool skipScalar();
  void skipBlanks();
  bool atEnd() const { return at_ >= text_.size(); }

  std::string_view text_;
  std::size_t at_ = 0;
  std::map<std::string, Spot> spots_;
  std::vector<std::string> repeatedMembers_;
  std::optional<std::size_t> trailingText_;
  std::map<std::string, std::size_t> earlierNames_;
  std::optional<std::size_t> end_;
};

}  // namespace qwtool
