// The library stops at the first byte it cannot take; a small lexer over the text before it finds the slip itself.
#include "json/syntax_faults.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

namespace qwtool {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Past this many faults a file is better mended and checked again.
constexpr std::size_t kMaxFaults = 50;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Stops at the first fault and keeps where it is; builds nothing, nests on the library's own heap stack.
class FaultProbe : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    position_ = position;
    errorText_ = error.what();
    faulty_ = true;
    return false;
  }

  bool faulty() const { return faulty_; }
  std::size_t position() const { return position_; }
  const std::string& errorText() const { return errorText_; }

 private:
  bool faulty_ = false;
  std::size_t position_ = 0;
  std::string errorText_;
};

bool isContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }

// The offset of the first byte that does not begin well-formed UTF-8, as the JSON library judges it; npos if none.
std::size_t firstIllFormedUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c < 0x80) {
      length = 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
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
      return i;
    }
    if (i + length > text.size()) return i;
    for (std::size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      bool inRange = k == 1 ? next >= low && next <= high : isContinuation(next);
      if (!inRange) return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

bool looksLikeUtf16(std::string_view text) {
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
  return text.size() >= 2 && (text[0] == '\0' || text[1] == '\0');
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
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return text.size();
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
  while (end < text.size() && !isBlank(text[end]) &&
         std::string_view("{}[],:\"/").find(text[end]) == std::string_view::npos) {
    ++end;
  }
  if (end == at) return {Kind::Other, at, at + 1};
  return {Kind::Scalar, at, end};
}

// The token at or around stop, and the one before it. The text before stop is JSON the library took, so a plain
// lexer reads it as the library did; whether a string is a member's name follows from the brackets around it.
struct TokenPair {
  Token previous;
  Token current;
};

TokenPair tokensAround(std::string_view text, std::size_t stop) {
  std::vector<char> open;
  bool expectName = false;
  TokenPair pair;
  std::size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (true) {
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at >= text.size() || at > stop) break;
    Token token = tokenAt(text, at);
    if (token.kind == Kind::String && expectName) token.key = true;
    expectName = false;
    if (token.kind == Kind::Open) open.push_back(text[at]);
    if (token.kind == Kind::Close && !open.empty()) open.pop_back();
    if (token.kind == Kind::Open && text[at] == '{') expectName = true;
    if (token.kind == Kind::Comma && !open.empty() && open.back() == '{') expectName = true;
    pair.previous = pair.current;
    pair.current = token;
    at = token.end;
  }
  return pair;
}

bool endsAValue(const Token& token) {
  return (token.kind == Kind::String && !token.key) || token.kind == Kind::Scalar || token.kind == Kind::Close;
}

bool startsAValue(std::string_view text, const Token& token) {
  if (token.kind == Kind::String || token.kind == Kind::Open) return true;
  if (token.kind != Kind::Scalar) return false;
  char c = text[token.start];
  return (c >= '0' && c <= '9') || c == '-' || c == 't' || c == 'f' || c == 'n';
}

std::size_t lineOf(std::string_view text, std::size_t offset) { return quarrywatch::placeOfOffset(text, offset).line; }

// How a copy of the text is mended past a fault: bytes replaced in place (same length), or one byte inserted.
struct Mend {
  std::size_t offset;
  std::string bytes;
  std::size_t replaced;  // bytes taken away at offset
};

struct Explained {
  std::size_t offset;
  std::string words;
  std::vector<Mend> mends;  // none: the reading stops here
};

std::optional<Explained> insideText(std::size_t stop, const std::string& library) {
  if (library.find("control character U+0009") != std::string::npos) {
    return Explained{stop, "a tab inside a text; write it as \\t", {{stop, " ", 1}}};
  }
  if (library.find("control character U+000A") != std::string::npos ||
      library.find("control character U+000D") != std::string::npos) {
    return Explained{stop,
                     "this text goes on past the end of its line: close it with a double quote (\") on the same line, "
                     "or write a line break inside it as \\n",
                     {}};
  }
  if (library.find("control character") != std::string::npos) {
    return Explained{stop, "a control character inside a text; remove it", {{stop, " ", 1}}};
  }
  return std::nullopt;
}

// A curly quote and its partner on the same line both become straight ones (the padding before each keeps the length).
Explained curlyQuotes(std::string_view text, std::size_t stop) {
  std::vector<Mend> mends{{stop, "  \"", 3}};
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
  std::vector<Mend> mends{{stop, "\"", 1}};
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

Explained explain(std::string_view text, std::size_t stop, const std::string& library, bool first) {
  if (first && looksLikeUtf16(text)) return {stop, quarrywatch::describeSyntaxFault(text, stop), {}};
  std::size_t illFormed = firstIllFormedUtf8(text);
  if (illFormed != std::string_view::npos && illFormed <= stop + 1) {
    // Every such byte is the same slip, an encoding; all are mended at once and told once.
    std::vector<Mend> mends;
    std::string_view rest = text;
    for (std::size_t at = illFormed; at != std::string_view::npos;) {
      mends.push_back({at, "?", 1});
      std::size_t next = firstIllFormedUtf8(rest.substr(at + 1));
      at = next == std::string_view::npos ? next : at + 1 + next;
    }
    return {illFormed, "this letter is not UTF-8: the file is saved in another encoding; save it as UTF-8", mends};
  }
  if (stop >= text.size()) return {stop, quarrywatch::describeSyntaxFault(text, stop), {}};
  if (std::optional<Explained> inText = insideText(stop, library)) return *inText;
  if (isCurlyQuote(text, stop)) return curlyQuotes(text, stop);
  if (text[stop] == '\'') return singleQuotes(text, stop);
  if (text[stop] == '/' && stop + 1 < text.size() && (text[stop + 1] == '/' || text[stop + 1] == '*')) {
    return comment(text, stop);
  }
  TokenPair tokens = tokensAround(text, stop);
  const Token& previous = tokens.previous;
  const Token& current = tokens.current;
  if (current.kind == Kind::Close && previous.kind == Kind::Comma) {
    return {current.start,
            std::string("a comma before the closing ") + text[current.start] + "; remove the comma after the last item",
            {{previous.start, " ", 1}}};
  }
  if (startsAValue(text, current) && previous.kind == Kind::String && previous.key) {
    return {previous.end, "a colon (:) is missing after this name", {{previous.end, ":", 0}}};
  }
  if (startsAValue(text, current) && endsAValue(previous)) {
    return {previous.end,
            "a comma is missing after this (line " + std::to_string(lineOf(text, current.start)) + ")",
            {{previous.end, ",", 0}}};
  }
  return {stop, quarrywatch::describeSyntaxFault(text, stop), {}};
}

std::string withLibraryWords(std::string words, const std::string& library) {
  if (!library.empty()) words += " (the JSON library says: " + library + ")";
  return words;
}

// Offsets in the mended copy back to offsets in the text as given, through the bytes inserted so far.
std::size_t originalOffset(std::size_t offset, const std::vector<std::size_t>& inserted) {
  std::size_t before = 0;
  for (std::size_t at : inserted) before += at < offset ? 1 : 0;
  return offset - before;
}

}  // namespace

std::vector<SyntaxFault> syntaxFaults(std::string_view text, const quarrywatch::TextFault& first) {
  // Faults the reader finds before the library reads a token (nesting too deep, a number too large) stay as told.
  if (first.libraryText.empty() || first.what == "a number too large to read") {
    return {{first.offset, withLibraryWords(first.what, first.libraryText)}};
  }
  std::vector<SyntaxFault> faults;
  std::string copy(text);
  std::vector<std::size_t> inserted;  // where bytes were inserted into the copy, in the copy's offsets
  std::size_t stop = first.offset;
  std::string library = first.libraryText;
  for (std::size_t round = 0; round < kMaxFaults; ++round) {
    Explained explained = explain(copy, stop, library, round == 0);
    faults.push_back({originalOffset(explained.offset, inserted), withLibraryWords(explained.words, library)});
    if (explained.mends.empty()) break;
    // Mended from the back so earlier offsets stay valid; the faults come in text order, so inserts do too.
    for (auto mend = explained.mends.rbegin(); mend != explained.mends.rend(); ++mend) {
      copy.replace(mend->offset, mend->replaced, mend->bytes);
      if (mend->bytes.size() > mend->replaced) inserted.push_back(mend->offset);
    }
    FaultProbe probe;
    nlohmann::json::sax_parse(copy, &probe, nlohmann::json::input_format_t::json, false);
    if (!probe.faulty()) break;
    std::size_t next = probe.position() > 0 ? probe.position() - 1 : 0;
    // A mend that does not move the reading on would find the same fault again.
    if (next <= explained.offset) break;
    if (round + 1 == kMaxFaults) {
      faults.push_back(
          {originalOffset(next, inserted), "more slips may follow from here; mend those above and check again"});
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
