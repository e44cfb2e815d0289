// A second, position-keeping walk over JSON text that the JSON library has already accepted.
#include "json/json_positions.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

namespace qwtool {
namespace {

using quarrywatch::isJsonBlank;
using quarrywatch::kByteOrderMark;

// Deeper documents are not indexed further; the walk is recursive and must not exhaust the stack. The plug-in's
// reader refuses deeper text before this walk ever sees it.
constexpr std::size_t kMaxDepth = quarrywatch::kMaxJsonDepth;
// The constructor adds the root first, so it is always node 0.
constexpr std::size_t kRoot = 0;

// The decoded text of a JSON string literal (quotes included in quoted), by the library's own rules.
std::string decodeName(std::string_view quoted) {
  // A name without a backslash is its own text; any other is parsed by the library, so that the
  // index keys names the way the library decodes them. If parsing fails, the raw inside is used.
  std::string_view inside = quoted.substr(1, quoted.size() - 2);
  if (inside.find('\\') == std::string_view::npos) return std::string(inside);
  try {
    return nlohmann::json::parse(quoted).get<std::string>();
  } catch (const nlohmann::json::exception&) {
    return std::string(inside);
  }
}

// The reference tokens of a JSON pointer, unescaped, first to last; nothing for one that is not a pointer.
std::optional<std::vector<std::string>> pointerTokens(std::string_view pointer) {
  std::vector<std::string> tokens;
  try {
    // The library's pointer throws on text that is not a pointer, such as one without a leading
    // '/'; tokens are taken from the back, hence the reverse below.
    for (nlohmann::json::json_pointer rest{std::string(pointer)}; !rest.empty(); rest.pop_back()) {
      tokens.push_back(rest.back());
    }
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  std::reverse(tokens.begin(), tokens.end());
  return tokens;
}

std::optional<std::size_t> arrayIndex(const std::string& segment) {
  // At most 18 digits, so the sum cannot pass what a 64-bit size_t holds; leading zeros are taken,
  // so "01" is index 1.
  if (segment.empty() || segment.size() > 18) return std::nullopt;
  std::size_t index = 0;
  for (char c : segment) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  return index;
}

}  // namespace

std::string childPointer(std::string_view parent, std::string_view memberName) {
  // The library escapes "~" and "/" in the name.
  return (nlohmann::json::json_pointer(std::string(parent)) / std::string(memberName)).to_string();
}

std::string childPointer(std::string_view parent, std::size_t index) {
  return (nlohmann::json::json_pointer(std::string(parent)) / index).to_string();
}

std::size_t JsonPositions::MemberKeyHash::operator()(const MemberKey& key) const {
  // Mixes the name's hash with the parent's hash times an odd 64-bit constant.
  return std::hash<std::string>{}(key.name) ^ (std::hash<std::size_t>{}(key.parent) * 0x9E3779B97F4A7C15ull);
}

JsonPositions::JsonPositions(std::string_view text) : text_(text) {
  // The root's name offset and value offset are both its first non-blank character.
  if (text_.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
  skipBlanks();
  std::size_t root = addNode(at_);
  // When the walk fails, endOffset and trailingTextOffset both stay nullopt.
  if (!walkValue(root, 0)) return;
  // After the walk, at_ stands just past the value's last character.
  end_ = at_ - 1;
  skipBlanks();
  if (!atEnd()) trailingText_ = at_;
}

std::size_t JsonPositions::addNode(std::size_t nameAt) {
  // The value offset is at_, so callers add a node only when at_ is at the value's first
  // character.
  nodes_.push_back(Node{nameAt, at_, {}});
  return nodes_.size() - 1;
}

std::optional<std::size_t> JsonPositions::nodeAt(std::string_view pointer) const {
  if (nodes_.empty()) return std::nullopt;
  std::optional<std::vector<std::string>> tokens = pointerTokens(pointer);
  if (!tokens) return std::nullopt;
  std::size_t node = kRoot;
  // "" has no tokens and gives the root; each token steps into an array by index or an object by
  // name, chosen by the child's opening character; a scalar has no children.
  for (std::string& segment : *tokens) {
    // Guards text_[...] for a root at the end of an empty or blank text.
    if (nodes_[node].value >= text_.size()) return std::nullopt;
    char opening = text_[nodes_[node].value];
    if (opening == '[') {
      std::optional<std::size_t> index = arrayIndex(segment);
      if (!index || *index >= nodes_[node].elements.size()) return std::nullopt;
      node = nodes_[node].elements[*index];
    } else if (opening == '{') {
      // Keyed by the parent's node index and the decoded name; a repeated name maps to its later
      // value.
      auto found = members_.find(MemberKey{node, std::move(segment)});
      if (found == members_.end()) return std::nullopt;
      node = found->second;
    } else {
      return std::nullopt;
    }
  }
  return node;
}

std::optional<std::size_t> JsonPositions::valueOffset(std::string_view pointer) const {
  std::optional<std::size_t> node = nodeAt(pointer);
  if (!node) return std::nullopt;
  return nodes_[*node].value;
}

std::optional<std::size_t> JsonPositions::nameOffset(std::string_view pointer) const {
  std::optional<std::size_t> node = nodeAt(pointer);
  if (!node) return std::nullopt;
  return nodes_[*node].name;
}

void JsonPositions::skipBlanks() {
  while (!atEnd() && isJsonBlank(text_[at_])) ++at_;
}

bool JsonPositions::walkValue(std::size_t node, std::size_t depth) {
  if (atEnd()) return false;
  // Too deep stops the whole walk, and nothing after this point is indexed.
  if (depth > kMaxDepth) return false;
  switch (text_[at_]) {
    case '{':
      return walkObject(node, depth);
    case '[':
      return walkArray(node, depth);
    case '"':
      return skipString();
    default:
      return skipScalar();
  }
}

bool JsonPositions::walkObject(std::size_t node, std::size_t depth) {
  ++at_;  // '{'
  skipBlanks();
  if (!atEnd() && text_[at_] == '}') {
    ++at_;
    return true;
  }
  while (true) {
    skipBlanks();
    if (atEnd() || text_[at_] != '"') return false;
    std::size_t nameAt = at_;
    if (!skipString()) return false;
    std::string name = decodeName(text_.substr(nameAt, at_ - nameAt));
    skipBlanks();
    if (atEnd() || text_[at_] != ':') return false;
    ++at_;
    skipBlanks();
    // Added after the colon and its blanks, so that the value offset is the value's first
    // character while the name offset is the name's quote.
    std::size_t child = addNode(nameAt);
    // On a repeat the later child takes the key; the earlier child stays in nodes_ but no pointer
    // reaches it.
    auto [slot, isNew] = members_.try_emplace(MemberKey{node, name}, child);
    if (!isNew) {
      repeatedMembers_.push_back({nameAt, nodes_[slot->second].name, std::move(name)});
      slot->second = child;
    }
    if (!walkValue(child, depth + 1)) return false;
    skipBlanks();
    if (atEnd()) return false;
    // The separator is consumed here: '}' ends the object and ',' starts the next member.
    char next = text_[at_++];
    if (next == '}') return true;
    if (next != ',') return false;
  }
}

bool JsonPositions::walkArray(std::size_t node, std::size_t depth) {
  ++at_;  // '['
  skipBlanks();
  if (!atEnd() && text_[at_] == ']') {
    ++at_;
    return true;
  }
  while (true) {
    skipBlanks();
    // Added before the walk into it, so an element's place in elements is its array index; its
    // name offset is its value offset.
    std::size_t child = addNode(at_);
    nodes_[node].elements.push_back(child);
    if (!walkValue(child, depth + 1)) return false;
    skipBlanks();
    if (atEnd()) return false;
    char next = text_[at_++];
    if (next == ']') return true;
    if (next != ',') return false;
  }
}

bool JsonPositions::skipString() {
  std::optional<std::size_t> end = quarrywatch::stringEnd(text_, at_);
  // When no end is found, at_ goes to the text's end and the walk fails.
  at_ = end.value_or(text_.size());
  return end.has_value();
}

bool JsonPositions::skipScalar() {
  std::size_t start = at_;
  while (!atEnd() && !isJsonBlank(text_[at_]) && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ']') ++at_;
  return at_ > start;
}

}  // namespace qwtool
