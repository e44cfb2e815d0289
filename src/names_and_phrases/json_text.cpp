// A first pass with the JSON library's event parser, which builds nothing and keeps its own nesting on a heap
// stack, measures the depth and finds faults; only text that passes is parsed into a value.
#include "names_and_phrases/json_text.h"

#include <sstream>

namespace quarrywatch {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Counts nesting and stops the parser at the first level too deep or the first fault, keeping nothing else.
class DepthProbe : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return deeper(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return shallower(); }
  bool start_array(std::size_t) override { return deeper(); }
  bool end_array() override { return shallower(); }
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& error) override {
    position_ = position;
    lastToken_ = lastToken;
    errorId_ = error.id;
    errorText_ = error.what();
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  bool faulty() const { return errorId_ != 0; }
  std::size_t position() const { return position_; }
  const std::string& lastToken() const { return lastToken_; }
  int errorId() const { return errorId_; }
  const std::string& errorText() const { return errorText_; }

 private:
  bool deeper() {
    ++depth_;
    tooDeep_ = depth_ > kMaxJsonDepth;
    return !tooDeep_;
  }
  bool shallower() {
    --depth_;
    return true;
  }

  std::size_t depth_ = 0;
  bool tooDeep_ = false;
  std::size_t position_ = 0;
  std::string lastToken_;
  int errorId_ = 0;
  std::string errorText_;
};

// Where brackets first nest deeper than kMaxJsonDepth, and how deep they go from there, in one loop over text that
// the parser has accepted up to that point.
TextFault nestingFault(std::string_view text) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  std::size_t at = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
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
  return {at,
          "arrays and objects nested " + levels + " levels deep; the plug-in reads files nested at most " +
              std::to_string(kMaxJsonDepth) + " levels deep",
          ""};
}

bool looksLikeUtf16(std::string_view text) {
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
  // Text in UTF-16 without a byte-order mark: every other byte of plain ASCII is NUL.
  return text.size() >= 2 && (text[0] == '\0' || text[1] == '\0');
}

// The last character before offset that is not blank, or NUL when there is none.
char previousNonBlank(std::string_view text, std::size_t offset) {
  for (std::size_t i = offset; i > 0; --i) {
    if (!isBlank(text[i - 1])) return text[i - 1];
  }
  return '\0';
}

bool endsAValue(char c) { return c == '"' || c == ']' || c == '}' || (c >= '0' && c <= '9') || c == 'e' || c == 'l'; }

}  // namespace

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
  return text;
}

TextPlace placeOfOffset(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::size_t start = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  TextPlace place{1, 1};
  for (std::size_t i = start; i < offset; ++i) {
    if (text[i] == '\n') {
      ++place.line;
      place.column = 1;
    } else if (!isContinuationByte(text[i])) {
      ++place.column;
    }
  }
  return place;
}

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
  for (char c : body) blank = blank && isBlank(c);
  if (blank) return "the file is empty; it must hold a JSON object, { ... }";
  bool atEnd = true;
  for (std::size_t i = at; i < text.size(); ++i) atEnd = atEnd && isBlank(text[i]);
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
  DepthProbe probe;
  // Not strict: like stream extraction, the parser stops after the first value.
  nlohmann::json::sax_parse(text, &probe, nlohmann::json::input_format_t::json, false);
  if (probe.tooDeep()) return {std::nullopt, nestingFault(text)};
  if (probe.faulty()) {
    // The library counts the byte it stopped at from 1; a number too large is found at its first character.
    std::size_t offset = probe.position() > 0 ? probe.position() - 1 : 0;
    std::string what;
    if (probe.errorId() == 406) {
      offset = probe.position() >= probe.lastToken().size() ? probe.position() - probe.lastToken().size() : 0;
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
    return {std::nullopt, TextFault{offset, what, libraryText(probe.errorText())}};
  }
  std::istringstream stream{std::string(text)};
  nlohmann::json document;
  try {
    stream >> document;
  } catch (const nlohmann::json::exception& error) {
    // The first pass accepted the same text, so this is not expected; the fault is still told, not thrown.
    return {std::nullopt, TextFault{0, "this is not JSON here", libraryText(error.what())}};
  }
  return {std::move(document), std::nullopt};
}

}  // namespace quarrywatch
