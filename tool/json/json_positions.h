// Where each value of a JSON text begins, by JSON pointer, and the line and column of a byte offset.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "names_and_phrases/json_text.h"

namespace qwtool {

using quarrywatch::TextPlace;
using quarrywatch::TextPlaces;

// The JSON pointer of a member or element below parent, with "~" and "/" in names escaped as "~0" and "~1".
std::string childPointer(std::string_view parent, std::string_view memberName);
std::string childPointer(std::string_view parent, std::size_t index);

// A member given again in the same object: the library keeps the later value, so the index does too.
struct RepeatedMember {
  std::size_t name;         // offset of the later name's opening quote
  std::size_t earlierName;  // offset of the name given before it
  std::string key;          // the name, decoded
};

// An index over a text the JSON library has accepted: the library keeps no source positions, so the text is
// walked once more. Each value is kept as offsets with its members under their parent, never as a copy of its
// path, so the index grows with the text alone. Only the first value is indexed; on text that is not JSON the walk
// stops where it goes wrong.
class JsonPositions {
 public:
  explicit JsonPositions(std::string_view text);

  // Byte offset where the value at pointer begins ("" is the whole document).
  std::optional<std::size_t> valueOffset(std::string_view pointer) const;
  // Byte offset of the opening quote of the member's name; for elements and the root, where the value begins.
  std::optional<std::size_t> nameOffset(std::string_view pointer) const;
  // Members named twice in one object, in text order. Members of a value given twice are not compared with those
  // of the value before it: each is an object of its own.
  const std::vector<RepeatedMember>& repeatedMembers() const { return repeatedMembers_; }
  // Byte offset of the last character of the first value (its closing bracket or brace, for an object or array).
  std::optional<std::size_t> endOffset() const { return end_; }
  // Byte offset of the first non-blank character after the first value; nullopt when only blanks follow it.
  std::optional<std::size_t> trailingTextOffset() const { return trailingText_; }

 private:
  struct Node {
    std::size_t name;
    std::size_t value;
    std::vector<std::size_t> elements;  // an array's elements, by index
  };
  struct MemberKey {
    std::size_t parent;
    std::string name;
    bool operator==(const MemberKey&) const = default;
  };
  struct MemberKeyHash {
    std::size_t operator()(const MemberKey& key) const;
  };

  std::optional<std::size_t> nodeAt(std::string_view pointer) const;
  bool walkValue(std::size_t node, std::size_t depth);
  bool walkObject(std::size_t node, std::size_t depth);
  bool walkArray(std::size_t node, std::size_t depth);
  std::size_t addNode(std::size_t nameAt);
  bool skipString();
  bool skipScalar();
  void skipBlanks();
  bool atEnd() const { return at_ >= text_.size(); }

  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<Node> nodes_;
  std::unordered_map<MemberKey, std::size_t, MemberKeyHash> members_;
  std::vector<RepeatedMember> repeatedMembers_;
  std::optional<std::size_t> trailingText_;
  std::optional<std::size_t> end_;
};

}  // namespace qwtool
