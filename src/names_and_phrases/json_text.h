// JSON text as hand-written files hold it: parsed with a bound on nesting, and its faults told in plain words
// at one place, counted as an editor counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarrywatch {

// Arrays and objects nested deeper than this are refused before any value is built: far beyond any real file, and
// far below what the JSON library's copies (recursive, once per level) need of a 1 MB thread stack.
inline constexpr std::size_t kMaxJsonDepth = 256;

// What every reader of these files skips at the start of a file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// JSON's own blanks: space, tab, line feed, carriage return. Nothing else separates tokens.
bool isJsonBlank(char c);

// The one way a JSON text is skipped past a string literal: the offset just past the closing quote of the string that
// opens at openingQuote, a backslash taking the character after it; nothing when the text ends first.
std::optional<std::size_t> stringEnd(std::string_view text, std::size_t openingQuote);

// Whether text was saved as UTF-16: a UTF-16 byte-order mark, or a NUL among the first two bytes (every other byte
// of plain ASCII text in UTF-16).
bool looksLikeUtf16(std::string_view text);

// Runs the JSON library's event parser over text, which builds no value and keeps its nesting on a heap stack, and
// stops at the first fault or the first level deeper than maxDepth. Not strict: like stream extraction, it stops
// after the first value.
class JsonEventProbe : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit JsonEventProbe(std::size_t maxDepth) : maxDepth_(maxDepth) {}
  void parse(std::string_view text);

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
                   const nlohmann::detail::exception& error) override;

  bool tooDeep() const { return tooDeep_; }
  bool faulty() const { return errorId_ != 0; }
  // The byte the library stopped at, counted from 1, and the token it was reading.
  std::size_t position() const { return position_; }
  const std::string& lastToken() const { return lastToken_; }
  int errorId() const { return errorId_; }
  const std::string& errorText() const { return errorText_; }

 private:
  bool deeper();
  bool shallower();

  std::size_t maxDepth_;
  std::size_t depth_ = 0;
  bool tooDeep_ = false;
  std::size_t position_ = 0;
  std::string lastToken_;
  int errorId_ = 0;
  std::string errorText_;
};

// Both counted from 1; columns count characters (UTF-8 code points), and a leading byte-order mark takes none.
struct TextPlace {
  std::size_t line;
  std::size_t column;

  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// Lines and columns of byte offsets in a text, each found in time that depends neither on the text's length nor on
// how many offsets share a line: line starts by binary search, characters counted from a mark every few bytes.
class TextPlaces {
 public:
  explicit TextPlaces(std::string_view text);

  // The place of a byte offset (clamped to the text).
  TextPlace placeOf(std::size_t offset) const;

 private:
  std::size_t charactersBefore(std::size_t offset) const;

  std::string_view text_;
  std::size_t firstLineStart_;
  std::vector<std::size_t> lineStarts_;  // the offsets at which the second and later lines begin
  std::vector<std::size_t> blockMarks_;  // characters before each block of kBlockBytes bytes
};

// The line and column of one byte offset (clamped to the text).
TextPlace placeOfOffset(std::string_view text, std::size_t offset);

// What kind of fault stops a reading, for a reader that goes on to tell more than the first.
enum class TextFaultKind {
  kTooDeep,         // nested deeper than kMaxJsonDepth; found before the library reads a token there
  kNumberTooLarge,  // a number no double holds
  kMalformed,       // text that is not JSON where the library stopped
};

// A fault in a file's text: the byte offset it stands at, its kind, what is wrong in plain words, and the JSON
// library's own text (empty when the fault is found before the library reads the text).
struct TextFault {
  std::size_t offset;
  TextFaultKind kind;
  std::string what;
  std::string libraryText;
};

// "line L, column C: what".
std::string placedFault(std::string_view text, const TextFault& fault);

// The first JSON value of text, as the plug-in reads a file: a leading UTF-8 byte-order mark is skipped and the text
// after the first value is not examined. Nesting beyond kMaxJsonDepth, malformed text and numbers out of range are
// a fault instead, with the common mistakes of hand-written files named.
struct JsonTextReading {
  std::optional<nlohmann::json> document;
  std::optional<TextFault> fault;
};
JsonTextReading readJsonText(std::string_view text);

// A value's kind in plain words: "null", "a number", "true or false", "a text", "an array", "an object".
std::string typeWord(const nlohmann::json& value);

// The JSON library's message without its tag and its own position, which counts bytes, cut short and shown safely
// as excerpt() shows text.
std::string libraryText(const std::string& what);

// Text as a message may quote it: at most maxCharacters characters (then "..."), a control character as U+XXXX and
// a byte that is not UTF-8 as \xNN, so that no finding prints raw bytes or repeats the file.
inline constexpr std::size_t kExcerptCharacters = 80;
std::string excerpt(std::string_view text, std::size_t maxCharacters = kExcerptCharacters);

// The length of the well-formed UTF-8 character at text[at], by the JSON library's rules, or 0 for a byte that does
// not begin one.
std::size_t utf8CharacterLength(std::string_view text, std::size_t at);

// The code point of the well-formed UTF-8 character at text[at], whose length (1 to 4) utf8CharacterLength gave.
std::uint32_t utf8CodePoint(std::string_view text, std::size_t at, std::size_t length);

// The UTF-8 bytes of a code point below U+110000, added to out.
void appendUtf8(std::uint32_t codePoint, std::string& out);

// The plain words for malformed text that the JSON library stopped at, byte offset atOffset.
std::string describeSyntaxFault(std::string_view text, std::size_t atOffset);

}  // namespace quarrywatch
