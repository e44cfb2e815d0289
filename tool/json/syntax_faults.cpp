// One pass over a refused text: a lexer that knows the slips of hand-written JSON and a parser that knows where a
// comma, a colon or a bracket belongs. Each slip is mended where it stands, so the pass goes on to the end; the text
// with every mend made then goes once through the plug-in's own reader, which says what no mend reached.
#include "json/syntax_faults.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include "json/invisible_characters.h"

namespace qwtool {
namespace {

using quarrywatch::isJsonBlank;
using quarrywatch::kByteOrderMark;
using quarrywatch::TextPlaces;

constexpr std::size_t kNone = std::string_view::npos;

// Of the closers still missing at the end, the words name this many; the mend holds them all.
constexpr std::size_t kClosersNamed = 16;

bool isCurlyQuote(std::string_view text, std::size_t at) {
  if (at + 3 > text.size() || text.substr(at, 2) != "\xE2\x80") return false;
  auto third = static_cast<unsigned char>(text[at + 2]);
  return third == 0x98 || third == 0x99 || third == 0x9C || third == 0x9D;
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

std::string lowerAscii(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

// where: "" or " inside a text".
std::string controlWords(unsigned char c, std::string_view where) {
  std::string what = c == 0 ? "a NUL character (" : "a control character (";
  return what + codePointText(c) + ")" + std::string(where) + ", which editors show as nothing or as a box; delete it";
}

char closerOf(char opener) { return opener == '{' ? '}' : ']'; }

enum class Token { String, Open, Close, Colon, Comma, Word, Other };

enum class Expect { Value, Name, Colon, CommaOrClose, Done };

class SlipScanner {
 public:
  explicit SlipScanner(std::string_view text) : text_(text), places_(text) {}

  std::vector<SyntaxFault> scan() {
    mendEncoding();
    at_ = text_.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (!stopped_ && expect_ != Expect::Done) {
      skipBlanks();
      if (at_ >= text_.size()) {
        atEndOfText();
        break;
      }
      read();
    }
    return std::move(slips_);
  }

 private:
  struct Frame {
    char opener;
    std::size_t at;
  };

  std::string placeWords(std::size_t offset) const {
    TextPlace place = places_.placeOf(offset);
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
  }

  void slip(std::size_t offset, SlipKind kind, std::string words, std::vector<Mend> mends, bool guess = false) {
    slips_.push_back({offset, kind, std::move(words), std::move(mends), guess, ""});
  }

  // Every byte that is not UTF-8 is the same slip, an encoding: told once, at the first.
  void mendEncoding() {
    std::vector<Mend> mends;
    for (std::size_t i = 0; i < text_.size();) {
      std::size_t length = quarrywatch::utf8CharacterLength(text_, i);
      if (length > 0) {
        i += length;
        continue;
      }
      // Read as Latin-1, the usual other encoding of a hand-written file, whose bytes are their code points.
      std::string latin1;
      quarrywatch::appendUtf8(static_cast<unsigned char>(text_[i]), latin1);
      mends.push_back({i, 1, std::move(latin1)});
      ++i;
    }
    if (mends.empty()) return;
    std::size_t first = mends.front().offset;
    slip(first, SlipKind::Encoding, "this letter is not UTF-8: the file is saved in another encoding; save it as UTF-8",
         std::move(mends), true);
  }

  // Blanks, and what an editor shows as a blank or as nothing: comments, invisible and control characters.
  void skipBlanks() {
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (isJsonBlank(c)) {
        ++at_;
      } else if (c == '/' && at_ + 1 < text_.size() && (text_[at_ + 1] == '/' || text_[at_ + 1] == '*')) {
        comment();
      } else if (std::optional<InvisibleCharacter> hidden = invisibleCharacterAt(text_, at_)) {
        slip(at_, SlipKind::HiddenCharacter,
             characterWords(*hidden) + ", which editors show as a blank or as nothing, but JSON takes for no blank; "
                                       "delete it",
             {{at_, hidden->length, ""}});
        at_ += hidden->length;
      } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        slip(at_, SlipKind::HiddenCharacter, controlWords(static_cast<unsigned char>(c), ""), {{at_, 1, ""}});
        ++at_;
      } else {
        return;
      }
    }
  }

  // A comment is taken out; one at a line's end takes the blanks before it, and one alone on its line takes its line.
  void comment() {
    std::size_t start = at_;
    std::size_t end = text_.size();
    bool line = text_[at_ + 1] == '/';
    std::size_t lineBreak = 1;
    if (line) {
      std::size_t lineEnd = text_.find('\n', at_);
      end = lineEnd == kNone ? text_.size() : lineEnd;
      if (end > start && text_[end - 1] == '\r') {
        --end;
        lineBreak = 2;
      }
    } else {
      std::size_t close = text_.find("*/", at_ + 2);
      end = close == kNone ? text_.size() : close + 2;
    }
    std::size_t from = start;
    while (from > 0 && (text_[from - 1] == ' ' || text_[from - 1] == '\t')) --from;
    std::size_t to = end;
    if (line && (from == 0 || text_[from - 1] == '\n') && end < text_.size()) {
      to = end + lineBreak;  // the line break goes too
    } else if (!line) {
      from = start;
    }
    slip(start, SlipKind::Comment, "a comment; JSON files cannot hold comments, remove it", {{from, to - from, ""}});
    at_ = end;
  }

  // The token at at_, its slips mended; at_ moves past it.
  void read() {
    std::size_t start = at_;
    char c = text_[at_];
    switch (c) {
      case '"':
        return handle(Token::String, start, lexText(start, '"', 1));
      case '\'':
        slip(start, SlipKind::SingleQuotes, "single quotes; JSON names and texts take double quotes (\")",
             {{start, 1, "\""}});
        quoteSlip_ = slips_.size() - 1;
        return handle(Token::String, start, lexText(start, '\'', 1));
      case '{':
      case '[':
        ++at_;
        return handle(Token::Open, start, at_);
      case '}':
      case ']':
        ++at_;
        return handle(Token::Close, start, at_);
      case ':':
        ++at_;
        return handle(Token::Colon, start, at_);
      case ',':
        ++at_;
        return handle(Token::Comma, start, at_);
      default:
        break;
    }
    if (isCurlyQuote(text_, start)) {
      slip(start, SlipKind::CurlyQuotes,
           "curly quotes, as word processors type them; JSON names and texts take straight double quotes (\")",
           {{start, 3, "\""}});
      quoteSlip_ = slips_.size() - 1;
      return handle(Token::String, start, lexText(start, '\0', 3));
    }
    std::size_t end = wordEnd(start);
    if (end == start) {
      at_ = start + 1;
      return handle(Token::Other, start, at_);
    }
    at_ = end;
    handle(Token::Word, start, end);
  }

  bool endsText(std::size_t i, char quote) const {
    if (quote == '\0') return isCurlyQuote(text_, i) || text_[i] == '"';
    return text_[i] == quote;
  }

  // A text from its opening quote (openLength bytes) to its closing one: the end, past the closing quote. quote is
  // '"', '\'' or '\0' for a curly one. What JSON does not take inside is mended.
  std::size_t lexText(std::size_t start, char quote, std::size_t openLength) {
    std::size_t i = start + openLength;
    while (i < text_.size()) {
      if (endsText(i, quote)) {
        std::size_t length = quote == '\0' && text_[i] != '"' ? 3 : 1;
        if (quote != '"' && text_[i] != '"') slipMendOnly(i, length, "\"");
        at_ = i + length;
        return at_;
      }
      auto c = static_cast<unsigned char>(text_[i]);
      if (c == '\\') {
        i = escape(i, quote);
      } else if (c == '"') {
        // A double quote inside single or curly quotes is a letter of the text.
        slipMendOnly(i, 1, "\\\"");
        ++i;
      } else if (c == '\t') {
        slip(i, SlipKind::TabInText, "a tab inside a text; write it as \\t", {{i, 1, "\\t"}});
        ++i;
      } else if (c == '\n' || c == '\r') {
        std::optional<std::size_t> goesOn = lineBreak(i, quote);
        if (!goesOn) return closeForgottenQuote(i, start + openLength);
        i = *goesOn;
      } else if (c < 0x20 || c == 0x7F) {
        slip(i, SlipKind::ControlInText, controlWords(c, " inside a text"), {{i, 1, ""}});
        ++i;
      } else {
        ++i;
      }
    }
    lineBreak(i, quote);
    return closeForgottenQuote(i, start + openLength);
  }

  // The closing quote of a text forgotten before lineEnd: it goes after the text's words, before the blanks,
  // brackets and commas that end the line, which are read again as what they are. The end of the text.
  std::size_t closeForgottenQuote(std::size_t lineEnd, std::size_t contentStart) {
    std::size_t close = lineEnd;
    while (close > contentStart && std::string_view(" \t}],").find(text_[close - 1]) != std::string_view::npos) {
      --close;
    }
    slips_.back().mends.push_back({close, 0, "\""});
    at_ = close;
    return close;
  }

  // Mends that belong to the quotes of the text being read (its closing quote, a double quote inside), told with
  // its opening quote.
  void slipMendOnly(std::size_t offset, std::size_t length, std::string bytes) {
    slips_[quoteSlip_].mends.push_back({offset, length, std::move(bytes)});
  }

  // A backslash at i inside a text: the offset past its escape.
  std::size_t escape(std::size_t i, char quote) {
    if (i + 1 >= text_.size()) return i + 1;
    char next = text_[i + 1];
    if (quote == '\'' && next == '\'') {
      slipMendOnly(i, 2, "'");
      return i + 2;
    }
    if (std::string_view("\"\\/bfnrt").find(next) != std::string_view::npos) return i + 2;
    if (next == 'u' && i + 6 <= text_.size()) {
      bool hex = true;
      for (char h : text_.substr(i + 2, 4)) {
        hex = hex && ((h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F'));
      }
      if (hex) return i + 6;
    }
    std::size_t length = quarrywatch::utf8CharacterLength(text_, i + 1);
    std::string shown = quarrywatch::excerpt(text_.substr(i + 1, std::max<std::size_t>(length, 1)));
    slip(i, SlipKind::BadEscape,
         "a backslash before \"" + shown + "\", which JSON does not take there; a backslash itself is written \\\\",
         {{i, 0, "\\"}}, true);
    return i + 1;
  }

  // A line break at i inside a text (or the end of the file). A text that goes on in words to a closing quote on a
  // later line was meant to span the lines: the break is written as \n, and the offset past it is where the text goes
  // on. Otherwise its closing quote was forgotten: nothing, and the text is closed by closeForgottenQuote.
  std::optional<std::size_t> lineBreak(std::size_t i, char quote) {
    std::size_t breakLength = i < text_.size() && text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n' ? 2 : 1;
    std::size_t next = i;
    while (next < text_.size() && !endsText(next, quote)) ++next;
    std::string_view between = text_.substr(i, next - i);
    bool spans = next < text_.size() && between.find_first_of("{}[]:,") == kNone &&
                 between.find_first_not_of(" \t\r\n") != kNone;
    std::string words =
        i >= text_.size()
            ? "the file ends inside this text: close it with a double quote (\")"
            : "this text goes on past the end of its line: close it with a double quote (\") on the same line, or write "
              "a line break inside it as \\n";
    if (spans) {
      slip(i, SlipKind::LineBreakInText, words, {{i, breakLength, "\\n"}}, true);
      return i + breakLength;
    }
    slip(i, SlipKind::LineBreakInText, words, {}, true);
    return std::nullopt;
  }

  // The end of a word: a value or a name written without quotes, a number, true, false or null.
  std::size_t wordEnd(std::size_t start) const {
    std::size_t end = start;
    while (end < text_.size() && !isJsonBlank(text_[end]) &&
           std::string_view("{}[],:\"/'").find(text_[end]) == std::string_view::npos &&
           !isCurlyQuote(text_, end) && !invisibleCharacterAt(text_, end) &&
           static_cast<unsigned char>(text_[end]) >= 0x20) {
      ++end;
    }
    return end;
  }

  // A text without quotes runs to the end of its words on its line: "Great Jagras", not "Great".
  std::size_t wordsEnd(std::size_t end) const {
    std::size_t last = end;
    std::size_t i = end;
    while (i < text_.size()) {
      while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t')) ++i;
      std::size_t next = wordEnd(i);
      if (next == i) break;
      last = next;
      i = next;
    }
    return last;
  }

  std::string quoted(std::string_view words) const {
    std::string text = "\"";
    for (char c : words) {
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
    return text + "\"";
  }

  // A word where a name belongs. The offset past it.
  std::size_t nameWord(std::size_t start, std::size_t end) {
    end = wordsEnd(end);
    std::string_view written = text_.substr(start, end - start);
    slip(start, SlipKind::UnquotedName,
         "a name without its double quotes: write \"" + quarrywatch::excerpt(written) + "\"",
         {{start, written.size(), quoted(written)}});
    return end;
  }

  // A word where a value belongs: JSON's own, a hex number, a number JSON does not write, true/false/null in
  // capitals, or a text without its quotes. The offset past it.
  std::size_t valueWord(std::size_t start, std::size_t end) {
    std::string_view written = text_.substr(start, end - start);
    if (isJsonWord(written)) return end;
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
        slip(start, SlipKind::HexNumber, "a hexadecimal number; JSON numbers are decimal: write " + decimal,
             {{start, length, decimal}});
        return end;
      }
    }
    char c = written[0];
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
      slip(start, SlipKind::MisspelledNumber,
           "the number \"" + quarrywatch::excerpt(written) +
               "\" is not written as JSON writes numbers: digits, a leading minus at most, no leading zeros, and a "
               "point only between digits, as 12, -3 or 0.5",
           {{start, length, "0"}}, true);
      return end;
    }
    std::string lower = lowerAscii(written);
    if (lower == "true" || lower == "false" || lower == "null") {
      slip(start, SlipKind::CapitalLiteral, "JSON writes " + lower + " in small letters: write " + lower,
           {{start, length, lower}});
      return end;
    }
    end = wordsEnd(end);
    written = text_.substr(start, end - start);
    slip(start, SlipKind::UnquotedText,
         "a text without its double quotes: write \"" + quarrywatch::excerpt(written) + "\"",
         {{start, written.size(), quoted(written)}});
    return end;
  }

  // The parser: what the token means where it stands, the slip where it does not belong.
  void handle(Token token, std::size_t start, std::size_t end) {
    Token previous = previous_;
    previous_ = token;
    lastTokenEnd_ = end;
    while (true) {
      switch (expect_) {
        case Expect::Value:
          if (token == Token::String) return valueEnded(end);
          if (token == Token::Word) return valueEnded(at_ = valueWord(start, end));
          if (token == Token::Open) return open(start);
          if (token == Token::Close && previous == Token::Open && closerOf(stack_.back().opener) == text_[start]) {
            return close(end);
          }
          if (token == Token::Close && previous == Token::Comma) {
            trailingComma(start);
            expect_ = Expect::CommaOrClose;
            continue;
          }
          return stop();
        case Expect::Name:
          if (token == Token::String) return nameEnded(end);
          if (token == Token::Word) return nameEnded(at_ = nameWord(start, end));
          if (token == Token::Close && previous == Token::Open && text_[start] == '}') return close(end);
          if (token == Token::Close && previous == Token::Comma) {
            trailingComma(start);
            expect_ = Expect::CommaOrClose;
            continue;
          }
          if (token == Token::Open && previous == Token::Comma && stack_.size() >= 2 &&
              stack_[stack_.size() - 2].opener == '[') {
            // An object's members, then a new entry: the object before it was never closed.
            missingCloser(lastEnd_);
            expect_ = Expect::Value;
            continue;
          }
          return stop();
        case Expect::Colon:
          if (token == Token::Colon) {
            expect_ = Expect::Value;
            return;
          }
          if (token == Token::String || token == Token::Word || token == Token::Open) {
            slip(lastEnd_, SlipKind::MissingColon, "a colon (:) is missing after this name", {{lastEnd_, 0, ":"}});
            expect_ = Expect::Value;
            continue;
          }
          return stop();
        case Expect::CommaOrClose:
          if (token == Token::Comma) {
            commaAt_ = start;
            expect_ = stack_.back().opener == '{' ? Expect::Name : Expect::Value;
            return;
          }
          if (token == Token::Close) {
            if (closerOf(stack_.back().opener) == text_[start]) return close(end);
            missingCloser(lastEnd_);
            if (stack_.empty()) {
              expect_ = Expect::Done;  // what follows is after the first value, which the plug-in never reads
              return;
            }
            continue;
          }
          if (token == Token::Open && stack_.back().opener == '{' && stack_.size() >= 2 &&
              stack_[stack_.size() - 2].opener == '[') {
            // An object's members, then a new entry: the object was never closed, and no comma follows it.
            missingCloser(lastEnd_);
            continue;
          }
          if (token == Token::String || token == Token::Word || token == Token::Open) {
            slip(lastEnd_, SlipKind::MissingComma,
                 "a comma is missing after this (line " + std::to_string(places_.placeOf(start).line) + ")",
                 {{lastEnd_, 0, ","}});
            previous = Token::Comma;
            expect_ = stack_.back().opener == '{' ? Expect::Name : Expect::Value;
            continue;
          }
          return stop();
        case Expect::Done:
          return;
      }
    }
  }

  void valueEnded(std::size_t end) {
    lastEnd_ = end;
    expect_ = stack_.empty() ? Expect::Done : Expect::CommaOrClose;
  }

  void nameEnded(std::size_t end) {
    lastEnd_ = end;
    expect_ = Expect::Colon;
  }

  void open(std::size_t start) {
    // Deeper than the plug-in reads: its reader names that.
    if (stack_.size() == quarrywatch::kMaxJsonDepth) return stop();
    stack_.push_back({text_[start], start});
    lastEnd_ = start + 1;
    expect_ = text_[start] == '{' ? Expect::Name : Expect::Value;
  }

  void close(std::size_t end) {
    stack_.pop_back();
    valueEnded(end);
  }

  void trailingComma(std::size_t closeAt) {
    slip(closeAt, SlipKind::TrailingComma,
         std::string("a comma before the closing ") + text_[closeAt] + "; remove the comma after the last item",
         {{commaAt_, 1, ""}});
  }

  // The innermost bracket is closed at offset, after the last value in it.
  void missingCloser(std::size_t offset) {
    Frame frame = stack_.back();
    stack_.pop_back();
    char closer = closerOf(frame.opener);
    slip(offset, SlipKind::MissingCloser,
         std::string("a closing ") + closer + " is missing after this: the " + frame.opener + " on " +
             placeWords(frame.at) + " is never closed",
         {{offset, 0, std::string(1, closer)}});
    lastEnd_ = offset;
  }

  // The text ends with brackets open: all are closed after the last value, the innermost first.
  void atEndOfText() {
    if (expect_ == Expect::Done || stack_.empty() || expect_ == Expect::Colon) return stop();
    if (expect_ == Expect::Value && previous_ == Token::Colon) return stop();
    std::size_t closeAt = lastTokenEnd_;
    if (previous_ == Token::Comma) {
      slip(commaAt_, SlipKind::TrailingComma, "a comma after the last item, where the text ends; remove it",
           {{commaAt_, 1, ""}});
      closeAt = lastEnd_;
    } else if (previous_ != Token::Open) {
      closeAt = lastEnd_;
    }
    std::string closers;
    for (auto frame = stack_.rbegin(); frame != stack_.rend(); ++frame) closers += closerOf(frame->opener);
    const Frame& innermost = stack_.back();
    std::string words = std::string("a closing ") + closers[0] + " is missing here, at the end: the " +
                        innermost.opener + " on " + placeWords(innermost.at) + " is never closed";
    if (closers.size() > 1) {
      std::string rest = closers.substr(1);
      std::string named = rest.substr(0, kClosersNamed);
      if (rest.size() > kClosersNamed) named += " and " + std::to_string(rest.size() - kClosersNamed) + " more";
      words += "; after it " + named + (rest.size() == 1 ? " is" : " are") + " missing too";
    }
    slip(closeAt, SlipKind::MissingCloser, words, {{closeAt, 0, closers}});
    stack_.clear();
    expect_ = Expect::Done;
  }

  // A slip with no obvious mend: the plug-in's reader names it, once the slips before it are mended.
  void stop() { stopped_ = true; }

  std::string_view text_;
  TextPlaces places_;
  std::vector<SyntaxFault> slips_;
  std::vector<Frame> stack_;
  std::size_t at_ = 0;
  Expect expect_ = Expect::Value;
  Token previous_ = Token::Other;
  std::size_t lastEnd_ = 0;  // just past the last value or name
  std::size_t commaAt_ = 0;  // the last comma
  std::size_t lastTokenEnd_ = 0;
  std::size_t quoteSlip_ = 0;  // the slip of the single or curly quote that opened the text being read
  bool stopped_ = false;
};

std::vector<Mend> allMends(const std::vector<SyntaxFault>& faults) {
  std::vector<Mend> mends;
  for (const SyntaxFault& fault : faults) mends.insert(mends.end(), fault.mends.begin(), fault.mends.end());
  return mends;
}

}  // namespace

MendedText::MendedText(std::string_view text, std::vector<Mend> mends) : mends_(std::move(mends)) {
  // Insertions at one offset stay in the order they were found, before a replacement that starts there.
  std::stable_sort(mends_.begin(), mends_.end(), [](const Mend& a, const Mend& b) {
    return a.offset < b.offset || (a.offset == b.offset && a.length == 0 && b.length > 0);
  });
  std::size_t from = 0;
  std::vector<Mend> kept;
  for (const Mend& mend : mends_) {
    if (mend.offset < from || mend.offset + mend.length > text.size()) continue;  // overlapping: the first holds
    mended_.append(text.substr(from, mend.offset - from));
    starts_.push_back(mended_.size());
    mended_ += mend.bytes;
    from = mend.offset + mend.length;
    kept.push_back(mend);
  }
  mended_.append(text.substr(from));
  mends_ = std::move(kept);
}

std::size_t MendedText::originalOffset(std::size_t mendedOffset) const {
  auto after = std::upper_bound(starts_.begin(), starts_.end(), mendedOffset);
  if (after == starts_.begin()) return mendedOffset;
  std::size_t k = static_cast<std::size_t>(after - starts_.begin()) - 1;
  const Mend& mend = mends_[k];
  std::size_t bytesEnd = starts_[k] + mend.bytes.size();
  if (mendedOffset < bytesEnd) return mend.offset;
  return mend.offset + mend.length + (mendedOffset - bytesEnd);
}

SlipReading syntaxFaults(std::string_view text, const quarrywatch::TextFault& first) {
  // Faults the reader finds before the library reads a token (nesting too deep, a number too large), and a file
  // saved as UTF-16, stay as told.
  if (first.kind != quarrywatch::TextFaultKind::kMalformed || quarrywatch::looksLikeUtf16(text)) {
    return {{{first.offset, SlipKind::Unmended, first.what, {}, false, first.libraryText}}, MendedText(text, {}), {}};
  }
  std::vector<SyntaxFault> faults = SlipScanner(text).scan();
  MendedText mended(text, allMends(faults));  // in the order found, which orders what is put in at one place
  std::stable_sort(faults.begin(), faults.end(),
                   [](const SyntaxFault& a, const SyntaxFault& b) { return a.offset < b.offset; });
  quarrywatch::JsonTextReading reading = quarrywatch::readJsonText(mended.text());
  if (reading.fault) {
    std::size_t offset = mended.originalOffset(reading.fault->offset);
    // What the reading still stops at comes after every mend before it.
    while (!faults.empty() && faults.back().offset > offset) faults.pop_back();
    faults.push_back({offset, SlipKind::Unmended, reading.fault->what, {}, false, reading.fault->libraryText});
  }
  if (faults.empty()) faults.push_back({first.offset, SlipKind::Unmended, first.what, {}, false, first.libraryText});
  // The library's words go with the slip where it stopped: the last one at or before that place.
  auto stoppedAt = std::find_if(faults.rbegin(), faults.rend(),
                                [&](const SyntaxFault& fault) { return fault.offset <= first.offset; });
  auto where = stoppedAt == faults.rend() ? faults.begin() : std::prev(stoppedAt.base());
  while (where != faults.begin() && std::prev(where)->offset == where->offset) --where;
  if (where->kind != SlipKind::Unmended) where->library = first.libraryText;
  return {std::move(faults), std::move(mended), std::move(reading.document)};
}

std::string toldWithLibrary(const SyntaxFault& fault) {
  if (fault.library.empty()) return fault.message;
  return fault.message + " (the JSON library says: " + fault.library + ")";
}

std::vector<SyntaxFault> shownFaults(const std::vector<SyntaxFault>& faults) {
  std::map<SlipKind, std::size_t> total;
  for (const SyntaxFault& fault : faults) ++total[fault.kind];
  std::map<SlipKind, std::size_t> seen;
  std::vector<SyntaxFault> shown;
  for (const SyntaxFault& fault : faults) {
    std::size_t nth = ++seen[fault.kind];
    if (nth <= kShownOfOneSlipKind || fault.kind == SlipKind::Unmended) {
      shown.push_back(fault);
    } else if (nth == kShownOfOneSlipKind + 1) {
      std::size_t all = total[fault.kind];
      std::size_t rest = all - kShownOfOneSlipKind;
      shown.push_back({fault.offset, fault.kind,
                       slipCountWords(fault.kind, all) + " in all: the first " + std::to_string(kShownOfOneSlipKind) +
                           " are named above; " + groupedNumber(rest) + " more, from here on, " +
                           (rest == 1 ? "is" : "are") + " not named one by one",
                       {},
                       false,
                       ""});
    }
  }
  return shown;
}

std::string groupedNumber(std::size_t number) {
  std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string slipCountWords(SlipKind kind, std::size_t count) {
  auto either = [&](const char* one, const char* many) { return groupedNumber(count) + " " + (count == 1 ? one : many); };
  switch (kind) {
    case SlipKind::Encoding:
      return either("letter that is not UTF-8", "letters that are not UTF-8");
    case SlipKind::TabInText:
      return either("tab inside a text", "tabs inside texts");
    case SlipKind::LineBreakInText:
      return either("text that goes on past the end of its line", "texts that go on past the end of their lines");
    case SlipKind::ControlInText:
      return either("control character inside a text", "control characters inside texts");
    case SlipKind::BadEscape:
      return either("backslash JSON does not take", "backslashes JSON does not take");
    case SlipKind::HiddenCharacter:
      return either("hidden character between values", "hidden characters between values");
    case SlipKind::CurlyQuotes:
      return either("text in curly quotes", "texts in curly quotes");
    case SlipKind::SingleQuotes:
      return either("text in single quotes", "texts in single quotes");
    case SlipKind::Comment:
      return either("comment", "comments");
    case SlipKind::HexNumber:
      return either("hexadecimal number", "hexadecimal numbers");
    case SlipKind::MisspelledNumber:
      return either("number not written as JSON writes numbers", "numbers not written as JSON writes numbers");
    case SlipKind::CapitalLiteral:
      return either("true, false or null in capitals", "true, false or null in capitals");
    case SlipKind::UnquotedText:
      return either("text without its double quotes", "texts without their double quotes");
    case SlipKind::UnquotedName:
      return either("name without its double quotes", "names without their double quotes");
    case SlipKind::MissingComma:
      return either("missing comma", "missing commas");
    case SlipKind::MissingColon:
      return either("missing colon", "missing colons");
    case SlipKind::TrailingComma:
      return either("comma after a last item", "commas after a last item");
    case SlipKind::MissingCloser:
      return either("bracket never closed", "brackets never closed");
    case SlipKind::Unmended:
      break;
  }
  return either("slip", "slips");
}

}  // namespace qwtool
