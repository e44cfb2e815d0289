// A first pass with the JSON library's event parser, which builds nothing and keeps its own nesting on a heap
// stack, measures the depth and finds faults; only text that passes is parsed into a value.
#include "names_and_phrases/json_text.h"

#include <algorithm>
#include <sstream>

namespace quarrywatch {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// How often TextPlaces marks how many characters came before.
constexpr std::size_t kBlockBytes = 256;

// Where brackets first nest deeper than kMaxJsonDepth, and how deep they go from there, in one loop over text that
// the parser has accepted up to that point.
TextFault nestingFault(std::string_view text) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      std::optional<std::size_t> end = stringEnd(text, i);
      if (!end) break;
      i = *end - 1;
    } else if (c == '[' || c == '{') {
      ++depth;
      if (depth > deepest) deepest = depth;
      if (depth == kMaxJsonDepth + 1) at = i;
    } else if (c == ']' || c == '}') {
      if (depth == 0) break;
      --depth;
      if (depth == 0) break;
    }
  }
  std::string levels = deepest > kMaxJsonDepth ? std::to_string(deepest) : "more than " + std::to_string(kMaxJsonDepth);
  return {at, TextFaultKind::kTooDeep,
          "arrays and objects nested " + levels + " levels deep; the plug-in reads files nested at most " +
              std::to_string(kMaxJsonDepth) + " levels deep",
          ""};
}

// The last character before offset that is not blank, or NUL when there is none.
char previousNonBlank(std::string_view text, std::size_t offset) {
  for (std::size_t i = offset; i > 0; --i) {
    if (!isJsonBlank(text[i - 1])) return text[i - 1];
  }
  return '\0';
}

bool endsAValue(char c) { return c == '"' || c == ']' || c == '}' || (c >= '0' && c <= '9') || c == 'e' || c == 'l'; }

}  // namespace

bool isJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::optional<std::size_t> stringEnd(std::string_view text, std::size_t openingQuote) {
  for (std::size_t i = openingQuote + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;  // the escaped character; \uXXXX's digits are ordinary characters here
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return std::nullopt;
}

bool looksLikeUtf16(std::string_view text) {
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
  return text.size() >= 2 && (text[0] == '\0' || text[1] == '\0');
}

void JsonEventProbe::parse(std::string_view text) {
  nlohmann::json::sax_parse(text, this, nlohmann::json::input_format_t::json, false);
}

bool JsonEventProbe::parse_error(std::size_t position, const std::string& lastToken,
                                 const nlohmann::detail::exception& error) {
  position_ = position;
  lastToken_ = lastToken;
  errorId_ = error.id;
  errorText_ = error.what();
  return false;
}

bool JsonEventProbe::deeper() {
  ++depth_;
  tooDeep_ = depth_ > maxDepth_;
  return !tooDeep_;
}

bool JsonEventProbe::shallower() {
  --depth_;
  return true;
}

std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
  auto c = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(text[at + k]);
    bool inRange = k == 1 ? next >= low && next <= high : (next & 0xC0u) == 0x80u;
    if (!inRange) return 0;
  }
  return length;
}

std::uint32_t utf8CodePoint(std::string_view text, std::size_t at, std::size_t length) {
  auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[at + k])); };
  if (length <= 1) return byte(0);
  std::uint32_t code = byte(0) & (0x7Fu >> length);  // the lead byte's own bits
  for (std::size_t k = 1; k < length; ++k) code = (code << 6u) | (byte(k) & 0x3Fu);
  return code;
}

void appendUtf8(std::uint32_t codePoint, std::string& out) {
  auto continuation = [&](unsigned shift) { out += static_cast<char>(0x80u | ((codePoint >> shift) & 0x3Fu)); };
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0u | (codePoint >> 6u));
    continuation(0);
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0u | (codePoint >> 12u));
    continuation(6);
    continuation(0);
  } else {
    out += static_cast<char>(0xF0u | (codePoint >> 18u));
    continuation(12);
    continuation(6);
    continuation(0);
  }
}

std::string excerpt(std::string_view text, std::size_t maxCharacters) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (characters == maxCharacters) return shown + "...";
    ++characters;
    auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = utf8CharacterLength(text, i);
    if (length == 0) {
      shown.append("\\x").append(1, kHex[c >> 4u]).append(1, kHex[c & 0xFu]);
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      shown.append("U+00").append(1, kHex[c >> 4u]).append(1, kHex[c & 0xFu]);
      ++i;
    } else {
      shown.append(text.substr(i, length));
      i += length;
    }
  }
  return shown;
}

// The library's own words around the token are few; this bounds them all the same.
constexpr std::size_t kLibraryTextCharacters = 4 * kExcerptCharacters;

std::string libraryText(const std::string& what) {
  std::string text = what;
  if (text.starts_with("[json.exception.")) {
    std::size_t end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  if (text.starts_with("parse error")) {
    std::size_t column = text.find("column ");
    std::size_t colon = text.find(": ", column == std::string::npos ? 0 : column);
    if (colon != std::string::npos) text.erase(0, colon + 2);
  }
  // The token the library was reading may be most of the file (a comment, a text never closed): it is cut short.
  constexpr std::string_view kLastRead = "last read: '";
  std::size_t lastRead = text.find(kLastRead);
  std::size_t closing = text.rfind('\'');
  if (lastRead != std::string::npos && closing != std::string::npos && closing >= lastRead + kLastRead.size()) {
    std::size_t from = lastRead + kLastRead.size();
    text = text.substr(0, from) + excerpt(std::string_view(text).substr(from, closing - from)) + text.substr(closing);
  }
  return excerpt(text, kLibraryTextCharacters);
}

TextPlaces::TextPlaces(std::string_view text)
    : text_(text), firstLineStart_(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (i % kBlockBytes == 0) blockMarks_.push_back(characters);
    if (!isContinuationByte(text_[i])) ++characters;
    if (text_[i] == '\n') lineStarts_.push_back(i + 1);
  }
  blockMarks_.push_back(characters);
}

std::size_t TextPlaces::charactersBefore(std::size_t offset) const {
  std::size_t block = offset / kBlockBytes;
  std::size_t characters = blockMarks_[block];
  for (std::size_t i = block * kBlockBytes; i < offset; ++i) characters += isContinuationByte(text_[i]) ? 0 : 1;
  return characters;
}

TextPlace TextPlaces::placeOf(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  std::size_t line = static_cast<std::size_t>(next - lineStarts_.begin()) + 1;
  std::size_t lineStart = line == 1 ? firstLineStart_ : lineStarts_[line - 2];
  offset = std::max(offset, lineStart);
  return {line, charactersBefore(offset) - charactersBefore(lineStart) + 1};
}

TextPlace placeOfOffset(std::string_view text, std::size_t offset) { return TextPlaces(text).placeOf(offset); }

std::string typeWord(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "true or false";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a text";
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return value.type_name();
}

std::string placedFault(std::string_view text, const TextFault& fault) {
  TextPlace place = placeOfOffset(text, fault.offset);
  return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + ": " + fault.what;
}

std::string describeSyntaxFault(std::string_view text, std::size_t at) {
  if (looksLikeUtf16(text)) return "the file is saved as UTF-16; save it as UTF-8";
  std::string_view body = text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
  bool blank = true;
  for (char c : body) blank = blank && isJsonBlank(c);
  if (blank) return "the file is empty; it must hold a JSON object, { ... }";
  bool atEnd = true;
  for (std::size_t i = at; i < text.size(); ++i) atEnd = atEnd && isJsonBlank(text[i]);
  if (atEnd) return "the file ends before its JSON value is complete: a closing bracket, brace or quote is missing";
  char c = text[at];
  char next = at + 1 < text.size() ? text[at + 1] : '\0';
  if (c == '/' && (next == '/' || next == '*')) return "a comment; JSON files cannot hold comments, remove it";
  if (c == '\'') return "single quotes; JSON names and texts take double quotes (\")";
  char before = previousNonBlank(text, at);
  if ((c == ']' || c == '}') && before == ',') {
    return std::string("a comma before the closing ") + c + "; remove the comma after the last item";
  }
  if ((c == '"' || c == '{' || c == '[') && endsAValue(before)) return "a comma is missing before this";
  if (c == '"') return "this text is not closed by a double quote on the same line";
  return "this is not JSON here";
}

JsonTextReading readJsonText(std::string_view text) {
  JsonEventProbe probe(kMaxJsonDepth);
  probe.parse(text);
  if (probe.tooDeep()) return {std::nullopt, nestingFault(text)};
  if (probe.faulty()) {
    // The library counts the byte it stopped at from 1; a number too large is found at its first character.
    std::size_t offset = probe.position() > 0 ? probe.position() - 1 : 0;
    TextFaultKind kind = TextFaultKind::kMalformed;
    std::string what;
    if (probe.errorId() == 406) {
      offset = probe.position() >= probe.lastToken().size() ? probe.position() - probe.lastToken().size() : 0;
      kind = TextFaultKind::kNumberTooLarge;
      what = "a number too large to read";
    } else {
      // A text where a comma belongs (the usual missing comma at a line's end) is taken whole before it is refused:
      // the fault is at its opening quote, not at its closing one.
      const std::string& token = probe.lastToken();
      if (token.size() >= 2 && token.front() == '"' && token.back() == '"' && probe.position() >= token.size()) {
        offset = probe.position() - token.size();
      }
      what = describeSyntaxFault(text, offset);
    }
    return {std::nullopt, TextFault{offset, kind, what, libraryText(probe.errorText())}};
  }
  std::istringstream stream{std::string(text)};
  nlohmann::json document;
  try {
    stream >> document;
  } catch (const nlohmann::json::exception& error) {
    // The first pass accepted the same text, so this is not expected; the fault is still told, not thrown.
    return {std::nullopt, TextFault{0, TextFaultKind::kMalformed, "this is not JSON here", libraryText(error.what())}};
  }
  return {std::move(document), std::nullopt};
}

}  // namespace quarrywatch
