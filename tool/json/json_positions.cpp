// A second, position-keeping walk over JSON text that the JSON library has already accepted.
#include "json/json_positions.h"

#include <nlohmann/json.hpp>

#include "cli/paths.h"
#include "names_and_phrases/json_text.h"

namespace qwtool {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Deeper documents are not indexed further; the walk is recursive and must not exhaust the stack. The plug-in's
// reader refuses deeper text before this walk ever sees it.
constexpr std::size_t kMaxDepth = quarrywatch::kMaxJsonDepth;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t depthOf(const std::string& pointer) {
  std::size_t depth = 0;
  for (char c : pointer) depth += c == '/' ? 1 : 0;
  return depth;
}

// The decoded text of a JSON string literal (quotes included in quoted), by the library's own rules.
std::string decodeName(std::string_view quoted) {
  try {
    return nlohmann::json::parse(quoted).get<std::string>();
  } catch (const nlohmann::json::exception&) {
    return std::string(quoted.substr(1, quoted.size() - 2));
  }
}

}  // namespace

TextPosition textPosition(std::string_view text, std::size_t offset) {
  quarrywatch::TextPlace place = quarrywatch::placeOfOffset(text, offset);
  return {place.line, place.column};
}

std::string locationText(const std::filesystem::path& file, const std::optional<TextPosition>& position) {
  std::string text = displayPath(file);
  if (position) {
    text.append(1, ':').append(std::to_string(position->line));
    text.append(1, ':').append(std::to_string(position->column));
  }
  return text;
}

std::string childPointer(std::string_view parent, std::string_view memberName) {
  std::string pointer(parent);
  pointer += '/';
  for (char c : memberName) {
    if (c == '~') {
      pointer += "~0";
    } else if (c == '/') {
      pointer += "~1";
    } else {
      pointer += c;
    }
  }
  return pointer;
}

std::string childPointer(std::string_view parent, std::size_t index) {
  return std::string(parent) + '/' + std::to_string(index);
}

JsonPositions::JsonPositions(std::string_view text) : text_(text) {
  if (text_.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
  skipBlanks();
  if (!walkValue("", at_)) return;
  end_ = at_ - 1;
  skipBlanks();
  if (!atEnd()) trailingText_ = at_;
}

std::optional<std::size_t> JsonPositions::valueOffset(const std::string& pointer) const {
  auto found = spots_.find(pointer);
  if (found == spots_.end()) return std::nullopt;
  return found->second.value;
}

std::optional<std::size_t> JsonPositions::nameOffset(const std::string& pointer) const {
  auto found = spots_.find(pointer);
  if (found == spots_.end()) return std::nullopt;
  return found->second.name;
}

std::optional<std::size_t> JsonPositions::earlierNameOffset(const std::string& pointer) const {
  auto found = earlierNames_.find(pointer);
  if (found == earlierNames_.end()) return std::nullopt;
  return found->second;
}

void JsonPositions::skipBlanks() {
  while (!atEnd() && isBlank(text_[at_])) ++at_;
}

bool JsonPositions::walkValue(const std::string& pointer, std::size_t nameAt) {
  if (atEnd()) return false;
  if (auto earlier = spots_.find(pointer); earlier != spots_.end()) {
    repeatedMembers_.push_back(pointer);
    earlierNames_[pointer] = earlier->second.name;
  }
  spots_[pointer] = Spot{nameAt, at_};
  if (depthOf(pointer) > kMaxDepth) return false;
  switch (text_[at_]) {
    case '{':
      return walkObject(pointer);
    case '[':
      return walkArray(pointer);
    case '"':
      return skipString();
    default:
      return skipScalar();
  }
}

bool JsonPositions::walkObject(const std::string& pointer) {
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
    if (!walkValue(childPointer(pointer, name), nameAt)) return false;
    skipBlanks();
    if (atEnd()) return false;
    char next = text_[at_++];
    if (next == '}') return true;
    if (next != ',') return false;
  }
}

bool JsonPositions::walkArray(const std::string& pointer) {
  ++at_;  // '['
  skipBlanks();
  if (!atEnd() && text_[at_] == ']') {
    ++at_;
    return true;
  }
  for (std::size_t index = 0;; ++index) {
    skipBlanks();
    if (!walkValue(childPointer(pointer, index), at_)) return false;
    skipBlanks();
    if (atEnd()) return false;
    char next = text_[at_++];
    if (next == ']') return true;
    if (next != ',') return false;
  }
}

bool JsonPositions::skipString() {
  ++at_;  // opening quote
  while (!atEnd()) {
    char c = text_[at_++];
    if (c == '"') return true;
    if (c == '\\') {
      if (atEnd()) return false;
      ++at_;  // the escaped character; \uXXXX's digits are ordinary characters here
    }
  }
  return false;
}

bool JsonPositions::skipScalar() {
  std::size_t start = at_;
  while (!atEnd() && !isBlank(text_[at_]) && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ']') ++at_;
  return at_ > start;
}

}  // namespace qwtool
