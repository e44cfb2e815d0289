// JSON text as hand-written files hold it: parsed with a bound on nesting, and its faults told in plain words
// at one place, counted as an editor counts.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace quarrywatch {

// Arrays and objects nested deeper than this are refused before any value is built: far beyond any real file, and
// far below what the JSON library's copies (recursive, once per level) need of a 1 MB thread stack.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Both counted from 1; columns count characters (UTF-8 code points), and a leading byte-order mark takes none.
struct TextPlace {
  std::size_t line;
  std::size_t column;

  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// The line and column of a byte offset (clamped to the text).
TextPlace placeOfOffset(std::string_view text, std::size_t offset);

// A fault in a file's text: the byte offset it stands at, what is wrong in plain words, and the JSON library's own
// text (empty when the fault is found before the library reads the text).
struct TextFault {
  std::size_t offset;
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

// The JSON library's message without its tag and its own position, which counts bytes.
std::string libraryText(const std::string& what);

// The plain words for malformed text that the JSON library stopped at, byte offset atOffset.
std::string describeSyntaxFault(std::string_view text, std::size_t atOffset);

}  // namespace quarrywatch
