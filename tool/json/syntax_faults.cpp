// The library stops at the first byte it cannot take; a small lexer over the text before it finds the slip itself.
#include "json/syntax_faults.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "json/invisible_characters.h"

namespace qwtool {
namespace {

using quarrywatch::isJsonBlank;
using quarrywatch::kByteOrderMark;
using quarrywatch::looksLikeUtf16;

// Past this many faults a file is better mended and checked again.
constexpr std::size_t kMaxFaults = 50;

// The offset of the first byte that does not begin well-formed UTF-8, as the JSON library judges it; npos if none.
std::size_t firstIllFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = quarrywatch::utf8CharacterLength(text, i);
    if (length == 0) return i;
    i += length;
  }
  return std::string_view::npos;
}

bool isCurlyQuote(std::string_view text, std::size_t at) {
  if (at + 3 > text.size() || text.substr(at, 2) != "\xE2\x80") return false;
  auto third = static_cast<unsigned char>(text[at + 2]);
  return third == 0x98 || third == 0x99 || third == 0x9C || third == 0x9D;
}

enum class Kind { None, String, Scalar, Open, Close, Colon, Comma, Other };

struct Token {
  Kind kind = Kind::None;
  std::size_t start = 0;
  std::size_t end = 0;
  bool key = false;  // a member's name
};

std::size_t endOfString(std::string_view text, std::size_t at) {
  return quarrywatch::stringEnd(text, at).value_or(text.size());
}

Token tokenAt(std::string_view text, std::size_t at) {
  char c = text[at];
  switch (c) {
    case '"':
      return {Kind::String, at, endOfString(text, at)};
    case '{':
    case '[':
      return {Kind::Open, at, at + 1};
    case '}':
    case ']':
      return {Kind::Close, at, at + 1};
    case ':':
      return {Kind::Colon, at, at + 1};
    case ',':
      return {Kind::Comma, at, at + 1};
    default:
      break;
  }
  std::size_t end = at;
  while (end < text.size() && !isJsonBlank(text[end]) &&
         std::string_view("{}[],:\"/").find(text[end]) == std::string_view::npos) {
    ++end;
  }
  if (end == at) return {Kind::Other, at, at + 1};
  return {Kind::Scalar, at, end};
}

// The tokens at or around stop and the two before it, with the brackets open around them. The text before stop is
// JSON the library took, so a plain lexer reads it as the library did; whether a string is a member's name follows
// from the brackets around it.
struct TokenContext {
  Token beforePrevious;
  Token previous;
  Token current;
  bool nameExpected = false;           // at current: an object wants a member's name there
  std::size_t openerBefore = kNone;    // the innermost bracket open before current
  std::vector<std::size_t> openAtEnd;  // brackets still open after current
  static constexpr std::size_t kNone = std::string_view::npos;
};

TokenContext tokensAround(std::string_view text, std::size_t stop) {
  std::vector<std::size_t> open;
  bool expectName = false;
  TokenContext context;
  std::size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (true) {
    while (at < text.size() && isJsonBlank(text[at])) ++at;
    if (at >= text.size() || at > stop) break;
    Token token = tokenAt(text, at);
    if (token.kind == Kind::String && expectName) token.key = true;
    context.nameExpected = expectName;
    context.openerBefore = open.empty() ? TokenContext::kNone : open.back();
    expectName = false;
    if (token.kind == Kind::Open) open.push_back(at);
    if (token.kind == Kind::Close && !open.empty()) open.pop_back();
    if (token.kind == Kind::Open && text[at] == '{') expectName = true;
    if (token.kind == Kind::Comma && !open.empty() && text[open.back()] == '{') expectName = true;
    context.beforePrevious = context.previous;
    context.previous = context.current;
    context.current = token;
    at = token.end;
  }
  context.openAtEnd = std::move(open);
  return context;
}

bool endsAValue(const Token& token) {
  return (token.kind == Kind::String && !token.key) || token.kind == Kind::Scalar || token.kind == Kind::Close;
}

bool isJsonNumber(std::string_view word) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t from = i;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
    return i - from;
  };
  if (i < word.size() && word[i] == '-') ++i;
  if (i >= word.size()) return false;
  if (word[i] == '0') {
    ++i;
  } else if (digits() == 0) {
    return false;
  }
  if (i < word.size() && word[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == word.size();
}

bool isJsonWord(std::string_view word) {
  return word == "true" || word == "false" || word == "null" || isJsonNumber(word);
}

bool startsAValue(std::string_view text, const Token& token) {
  if (token.kind == Kind::String || token.kind == Kind::Open) return true;
  return token.kind == Kind::Scalar && isJsonWord(text.substr(token.start, token.end - token.start));
}

std::size_t lineOf(std::string_view text, std::size_t offset) { return quarrywatch::placeOfOffset(text, offset).line; }

std::string placeWords(std::string_view text, std::size_t offset) {
  quarrywatch::TextPlace place = quarrywatch::placeOfOffset(text, offset);
  return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

// How a copy of the text is mended past a fault: the bytes at offset replaced by others, as many or more.
struct CopyMend {
  std::size_t offset;
  std::string bytes;
  std::size_t replaced;  // bytes taken away at offset
};

struct Explained {
  std::size_t offset;
  std::string words;
  std::vector<CopyMend> mends;  // none: the reading stops here
};

// Bytes of the same length, so that offsets after them stay as they were.
CopyMend blankOut(std::size_t offset, std::size_t length) { return {offset, std::string(length, ' '), length}; }

// where: "" or " inside a text".
std::string controlWords(unsigned char c, std::string_view where) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string code = std::string("U+00") + kHex[c >> 4u] + kHex[c & 0xFu];
  std::string what = c == 0 ? "a NUL character (" : "a control character (";
  return what + code + ")" + std::string(where) + ", which editors show as nothing or as a box; delete it";
}

std::optional<Explained> insideText(std::string_view text, std::size_t stop, const std::string& library) {
  if (library.find("invalid string: control character") == std::string::npos || stop >= text.size()) {
    return std::nullopt;
  }
  auto c = static_cast<unsigned char>(text[stop]);
  if (c == '\t') return Explained{stop, "a tab inside a text; write it as \\t", {blankOut(stop, 1)}};
  if (c == '\n' || c == '\r') {
    // A text that goes on in words to a closing quote on a later line was meant to span the lines: the line break is
    // blanked out. Otherwise the quote was forgotten, and the text is closed where its line ends.
    std::size_t next = text.find('"', stop);
    std::string_view between = text.substr(stop, next == std::string_view::npos ? 0 : next - stop);
    bool spans = next != std::string_view::npos && between.find_first_of("{}[]:,") == std::string_view::npos &&
                 between.find_first_not_of(" \t\r\n") != std::string_view::npos;
    return Explained{stop,
                     "this text goes on past the end of its line: close it with a double quote (\") on the same line, "
                     "or write a line break inside it as \\n",
                     {spans ? blankOut(stop, 1) : CopyMend{stop, "\"", 0}}};
  }
  return Explained{stop, controlWords(c, " inside a text"), {blankOut(stop, 1)}};
}

// A curly quote and its partner on the same line both become straight ones (the padding before each keeps the length).
Explained curlyQuotes(std::string_view text, std::size_t stop) {
  std::vector<CopyMend> mends{{stop, "  \"", 3}};
  for (std::size_t i = stop + 3; i < text.size() && text[i] != '\n'; ++i) {
    if (isCurlyQuote(text, i)) {
      mends.push_back({i, "  \"", 3});
      break;
    }
  }
  return {stop, "curly quotes, as word processors type them; JSON names and texts take straight double quotes (\")",
          mends};
}

// A single quote and its partner on the same line both become double ones.
Explained singleQuotes(std::string_view text, std::size_t stop) {
  std::vector<CopyMend> mends{{stop, "\"", 1}};
  std::size_t partner = text.find_first_of("'\n", stop + 1);
  if (partner != std::string_view::npos && text[partner] == '\'') mends.push_back({partner, "\"", 1});
  return {stop, quarrywatch::describeSyntaxFault(text, stop), mends};
}

Explained comment(std::string_view text, std::size_t stop) {
  std::size_t end = text.size();
  if (text[stop + 1] == '/') {
    std::size_t lineEnd = text.find('\n', stop);
    end = lineEnd == std::string_view::npos ? text.size() : lineEnd;
  } else {
    std::size_t close = text.find("*/", stop + 2);
    end = close == std::string_view::npos ? text.size() : close + 2;
  }
  std::string blanks(text.substr(stop, end - stop));
  for (char& c : blanks) {
    if (c != '\n' && c != '\r') c = ' ';
  }
  return {stop, "a comment; JSON files cannot hold comments, remove it", {{stop, blanks, blanks.size()}}};
}

char closerOf(char opener) { return opener == '{' ? '}' : ']'; }

// A word where a value belongs: a hex number, a number JSON does not write, true/false/null in capitals, or a text
// without its quotes.
Explained wordAsValue(std::string_view text, const Token& word) {
  std::string_view written = text.substr(word.start, word.end - word.start);
  std::size_t length = written.size();
  std::string_view digits = written.starts_with('-') ? written.substr(1) : written;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    std::uint64_t value = 0;
    bool hex = digits.size() <= 18;
    for (char c : digits.substr(2)) {
      int nibble = -1;
      if (c >= '0' && c <= '9') nibble = c - '0';
      if (c >= 'a' && c <= 'f') nibble = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') nibble = c - 'A' + 10;
      hex = hex && nibble >= 0;
      if (hex) value = value * 16 + static_cast<std::uint64_t>(nibble);
    }
    if (hex) {
      std::string decimal = (written.starts_with('-') ? "-" : "") + std::to_string(value);
      return {word.start,
              "a hexadecimal number; JSON numbers are decimal: write " + decimal,
              {{word.start, decimal, length}}};
    }
  }
  char c = written[0];
  if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
    return {word.start,
            "the number \"" + quarrywatch::excerpt(written) +
                "\" is not written as JSON writes numbers: digits, a leading minus at most, no leading zeros, and a "
                "point only between digits, as 12, -3 or 0.5",
            {{word.start, "0", length}}};
  }
  std::string lower(written);
  for (char& letter : lower) letter = static_cast<char>(letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter);
  if (lower == "true" || lower == "false" || lower == "null") {
    return {word.start, "JSON writes " + lower + " in small letters: write " + lower, {{word.start, lower, length}}};
  }
  std::string quoted = "\"" + std::string(written) + "\"";
  return {word.start,
          "a text without its double quotes: write \"" + quarrywatch::excerpt(written) + "\"",
          {{word.start, quoted, length}}};
}

// Slips told from the tokens around where the library stopped.
std::optional<Explained> fromTokens(std::string_view text, std::size_t stop, const std::string& library) {
  bool endOfInput = library.find("unexpected end of input") != std::string::npos;
  TokenContext tokens = tokensAround(text, endOfInput ? text.size() : stop);
  const Token& previous = tokens.previous;
  const Token& current = tokens.current;
  if (current.kind == Kind::None) return std::nullopt;
  bool openText = current.kind == Kind::String && (current.end - current.start < 2 || text[current.end - 1] != '"');
  if (endOfInput && !tokens.openAtEnd.empty() && !openText) {
    // The text ends with brackets open: all are closed after the last value, the innermost first.
    std::string closers;
    for (auto opener = tokens.openAtEnd.rbegin(); opener != tokens.openAtEnd.rend(); ++opener) {
      closers += closerOf(text[*opener]);
    }
    std::size_t innermost = tokens.openAtEnd.back();
    std::string words = std::string("a closing ") + closers[0] + " is missing here, at the end: the " +
                        text[innermost] + " on " + placeWords(text, innermost) + " is never closed";
    if (closers.size() > 1) {
      words += "; after it " + closers.substr(1) + (closers.size() == 2 ? " is" : " are") + " missing too";
    }
    return Explained{current.end, words, {{current.end, closers, 0}}};
  }
  if (current.kind == Kind::Close && previous.kind == Kind::Comma) {
    return Explained{
        current.start,
        std::string("a comma before the closing ") + text[current.start] + "; remove the comma after the last item",
        {blankOut(previous.start, 1)}};
  }
  if (current.kind == Kind::Close && tokens.openerBefore != TokenContext::kNone &&
      closerOf(text[tokens.openerBefore]) != text[current.start] && endsAValue(previous)) {
    char closer = closerOf(text[tokens.openerBefore]);
    return Explained{previous.end,
                     std::string("a closing ") + closer + " is missing after this: the " + text[tokens.openerBefore] +
                         " on " + placeWords(text, tokens.openerBefore) + " is never closed",
                     {{previous.end, std::string(1, closer), 0}}};
  }
  if (tokens.nameExpected && current.kind == Kind::Open && previous.kind == Kind::Comma &&
      endsAValue(tokens.beforePrevious) && tokens.openerBefore != TokenContext::kNone) {
    // An object's members, then a new entry: the object before it was never closed.
    return Explained{
        tokens.beforePrevious.end,
        "a closing } is missing after this: the { on " + placeWords(text, tokens.openerBefore) + " is never closed",
        {{tokens.beforePrevious.end, "}", 0}}};
  }
  if (tokens.nameExpected && current.kind == Kind::Scalar) {
    std::string_view word = text.substr(current.start, current.end - current.start);
    return Explained{current.start,
                     "a name without its double quotes: write \"" + quarrywatch::excerpt(word) + "\"",
                     {{current.start, "\"" + std::string(word) + "\"", word.size()}}};
  }
  if (current.kind == Kind::Scalar && !startsAValue(text, current)) return wordAsValue(text, current);
  if (startsAValue(text, current) && previous.kind == Kind::String && previous.key) {
    return Explained{previous.end, "a colon (:) is missing after this name", {{previous.end, ":", 0}}};
  }
  if (startsAValue(text, current) && endsAValue(previous)) {
    return Explained{previous.end,
                     "a comma is missing after this (line " + std::to_string(lineOf(text, current.start)) + ")",
                     {{previous.end, ",", 0}}};
  }
  return std::nullopt;
}

// A character an editor hides, or a control character, between tokens: blanked out, so the reading goes on.
std::optional<Explained> hiddenCharacter(std::string_view text, std::size_t stop) {
  if (std::optional<InvisibleCharacter> hidden = invisibleCharacterAt(text, stop)) {
    return Explained{stop,
                     characterWords(*hidden) +
                         ", which editors show as a blank or as nothing, but JSON takes for "
                         "no blank; delete it",
                     {blankOut(stop, hidden->length)}};
  }
  auto c = static_cast<unsigned char>(text[stop]);
  if ((c < 0x20 && !isJsonBlank(text[stop])) || c == 0x7F) {
    return Explained{stop, controlWords(c, ""), {blankOut(stop, 1)}};
  }
  return std::nullopt;
}

Explained explain(std::string_view text, std::size_t stop, const std::string& library, bool first) {
  if (first && looksLikeUtf16(text)) return {stop, quarrywatch::describeSyntaxFault(text, stop), {}};
  std::size_t illFormed = firstIllFormedUtf8(text);
  if (illFormed != std::string_view::npos && illFormed <= stop + 1) {
    // Every such byte is the same slip, an encoding; all are mended at once and told once.
    std::vector<CopyMend> mends;
    for (std::size_t at = illFormed; at != std::string_view::npos;) {
      mends.push_back({at, "?", 1});
      std::size_t next = firstIllFormedUtf8(text.substr(at + 1));
      at = next == std::string_view::npos ? next : at + 1 + next;
    }
    return {illFormed, "this letter is not UTF-8: the file is saved in another encoding; save it as UTF-8", mends};
  }
  if (std::optional<Explained> inText = insideText(text, stop, library)) return *inText;
  if (stop < text.size()) {
    if (std::optional<Explained> hidden = hiddenCharacter(text, stop)) return *hidden;
    if (isCurlyQuote(text, stop)) return curlyQuotes(text, stop);
    if (text[stop] == '\'') return singleQuotes(text, stop);
    if (text[stop] == '/' && stop + 1 < text.size() && (text[stop + 1] == '/' || text[stop + 1] == '*')) {
      return comment(text, stop);
    }
  }
  if (std::optional<Explained> fromContext = fromTokens(text, stop, library)) return *fromContext;
  return {stop, quarrywatch::describeSyntaxFault(text, stop), {}};
}

std::string withLibraryWords(std::string words, const std::string& library) {
  if (!library.empty()) words += " (the JSON library says: " + library + ")";
  return words;
}

// Where bytes were added to the copy (in the copy's offsets), and how many.
struct Growth {
  std::size_t at;
  std::size_t bytes;
};

// Offsets in the mended copy back to offsets in the text as given, through the bytes added so far.
std::size_t originalOffset(std::size_t offset, const std::vector<Growth>& grown) {
  std::size_t before = 0;
  for (const Growth& growth : grown) before += growth.at < offset ? std::min(growth.bytes, offset - growth.at) : 0;
  return offset - before;
}

}  // namespace

std::vector<SyntaxFault> syntaxFaults(std::string_view text, const quarrywatch::TextFault& first) {
  // Faults the reader finds before the library reads a token (nesting too deep, a number too large) stay as told.
  if (first.kind != quarrywatch::TextFaultKind::kMalformed) {
    return {{first.offset, withLibraryWords(first.what, first.libraryText), {}}};
  }
  std::vector<SyntaxFault> faults;
  std::string copy(text);
  std::vector<Growth> grown;
  std::size_t stop = first.offset;
  std::string library = first.libraryText;
  for (std::size_t round = 0; round < kMaxFaults; ++round) {
    Explained explained = explain(copy, stop, library, round == 0);
    std::vector<Mend> mends;
    for (const CopyMend& mend : explained.mends) {
      mends.push_back({originalOffset(mend.offset, grown), mend.replaced, mend.bytes});
    }
    faults.push_back(
        {originalOffset(explained.offset, grown), withLibraryWords(explained.words, library), std::move(mends)});
    if (explained.mends.empty()) break;
    // Mended from the back so earlier offsets stay valid.
    for (auto mend = explained.mends.rbegin(); mend != explained.mends.rend(); ++mend) {
      // Shorter bytes are padded with blanks: the copy only ever grows, so its offsets map back simply.
      if (mend->bytes.size() < mend->replaced) mend->bytes.resize(mend->replaced, ' ');
      copy.replace(mend->offset, mend->replaced, mend->bytes);
      if (mend->bytes.size() > mend->replaced) {
        grown.push_back({mend->offset + mend->replaced, mend->bytes.size() - mend->replaced});
      }
    }
    quarrywatch::JsonEventProbe probe(std::numeric_limits<std::size_t>::max());
    probe.parse(copy);
    if (!probe.faulty()) break;
    std::size_t next = probe.position() > 0 ? probe.position() - 1 : 0;
    // A mend that does not move the reading on would find the same fault again.
    if (next <= explained.offset) break;
    if (round + 1 == kMaxFaults) {
      faults.push_back(
          {originalOffset(next, grown), "more slips may follow from here; mend those above and check again", {}});
      break;
    }
    stop = next;
    library = quarrywatch::libraryText(probe.errorText());
  }
  std::stable_sort(faults.begin(), faults.end(),
                   [](const SyntaxFault& a, const SyntaxFault& b) { return a.offset < b.offset; });
  return faults;
}

}  // namespace qwtool
