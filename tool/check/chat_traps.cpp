// The chat's traps in names and phrases, each shown with a line as the plug-in composes it and the chat shows it.
#include "check/chat_traps.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "chat/chat_rendering.h"
#include "chat/styled_text.h"
#include "json/json_checker.h"
#include "names_and_phrases/plugin_contract.h"

namespace qwtool {
namespace {

using quarrywatch::LanguagePhrases;

// How the plug-in builds the line a phrase stands in. Styled text begins and ends with the markup's blank, so a phrase
// after the styled name, or before the styled name or figure, meets a blank it did not write.
enum class Shape {
  PhraseThenName,                  // the new-monster line
  NameThenPhraseThenStyledFigure,  // the health line (its bar, on a line of its own, left out)
  NameThenPhraseThenFigures,       // the status lines: "(figure/limit)" straight after the phrase
};

struct PhraseLine {
  std::string LanguagePhrases::*phrase;
  std::string_view line;
  Shape shape;
  std::string_view figure;
  std::string_view filledIn;  // what the plug-in puts in place around the phrase
};

constexpr std::string_view kExampleName = "Cinderhorn";
constexpr std::string_view kNameAndFigures = "the name and the figures";

// Every phrase a line shows; "MonsterDeath" is read, but no line shows it.
constexpr std::array<PhraseLine, 10> kPhraseLines{{
    {&LanguagePhrases::monsterCreated, "the new-monster line", Shape::PhraseThenName, "", "the name"},
    {&LanguagePhrases::monsterHealth, "the health line", Shape::NameThenPhraseThenStyledFigure, "87.5%",
     kNameAndFigures},
    {&LanguagePhrases::monsterDizziness, "the stun line", Shape::NameThenPhraseThenFigures, "(45/100)",
     kNameAndFigures},
    {&LanguagePhrases::monsterDizzinessReset, "the stun recovery line", Shape::NameThenPhraseThenFigures, "(2/10)",
     kNameAndFigures},
    {&LanguagePhrases::monsterParalysis, "the paralysis line", Shape::NameThenPhraseThenFigures, "(45/100)",
     kNameAndFigures},
    {&LanguagePhrases::monsterParalysisReset, "the paralysis recovery line", Shape::NameThenPhraseThenFigures, "(2/10)",
     kNameAndFigures},
    {&LanguagePhrases::monsterSleep, "the sleep line", Shape::NameThenPhraseThenFigures, "(45/100)", kNameAndFigures},
    {&LanguagePhrases::monsterSleepReset, "the sleep recovery line", Shape::NameThenPhraseThenFigures, "(2/10)",
     kNameAndFigures},
    {&LanguagePhrases::monsterTasiStrapReset, "the pitfall-trap line", Shape::NameThenPhraseThenFigures, "(2/10)",
     kNameAndFigures},
    {&LanguagePhrases::monsterStasiStrapReset, "the shock-trap line", Shape::NameThenPhraseThenFigures, "(2/10)",
     kNameAndFigures},
}};

const PhraseLine* lineOf(std::string_view key) {
  auto phrase = std::find_if(quarrywatch::kPhraseKeys.begin(), quarrywatch::kPhraseKeys.end(),
                             [&](const quarrywatch::PhraseKey& known) { return known.key == key; });
  if (phrase == quarrywatch::kPhraseKeys.end()) return nullptr;
  auto line = std::find_if(kPhraseLines.begin(), kPhraseLines.end(),
                           [&](const PhraseLine& known) { return known.phrase == phrase->phrase; });
  return line == kPhraseLines.end() ? nullptr : &*line;
}

std::string_view withoutEndBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The line with the example name and figures, as the chat shows it: markup gone, its blanks kept; the blanks that
// begin and end the whole message are the player's margin.
std::string shownLine(const PhraseLine& line, std::string_view phrase) {
  std::string message;
  if (line.shape == Shape::PhraseThenName) {
    message.append(phrase);
    quarrywatch::appendStyledText(message, kExampleName, "ORANGE");
  } else {
    quarrywatch::appendStyledText(message, kExampleName, "ORANGE");
    message.append(phrase);
    if (line.shape == Shape::NameThenPhraseThenStyledFigure) {
      quarrywatch::appendStyledText(message, line.figure, "GREEN");
    } else {
      message.append(line.figure);
    }
  }
  return std::string(withoutEndBlanks(renderChatMessage(message, false, "")));
}

// The text cut at its line breaks ("\r\n", "\r" or "\n", each one break).
std::vector<std::string_view> chatLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\n' && text[at] != '\r') continue;
    lines.push_back(text.substr(start, at - start));
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Texts are shown this many at most; the rest are counted.
constexpr std::size_t kListed = 3;

// "a", "a" and "b", "a", "b" and "c", or "a", "b", "c" and 4 more: the first few of count quoted texts.
std::string listed(const std::vector<std::string_view>& texts, std::size_t count) {
  std::string words;
  std::size_t shown = std::min(texts.size(), kListed);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) words += i + 1 == shown && count == shown ? " and " : ", ";
    words += quotedName(texts[i]);
  }
  if (count > shown) words += " and " + std::to_string(count - shown) + " more";
  return words;
}

std::string lineBreaks(std::size_t count) {
  return count == 1 ? "a line break, where the chat starts a new line"
                    : std::to_string(count) + " line breaks, where the chat starts new lines";
}

// The length of a printf conversion ("%s", "%d", "%5.1f", "%1$s", "%ld") at text[at], a '%', or 0. A blank is no
// flag here: "50 % de" is French, not a conversion.
std::size_t conversionLength(std::string_view text, std::size_t at) {
  auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  auto oneOf = [&](std::size_t i, std::string_view set) {
    return i < text.size() && set.find(text[i]) != std::string_view::npos;
  };
  std::size_t i = at + 1;
  std::size_t position = i;
  while (digit(position)) ++position;
  if (position > i && oneOf(position, "$")) i = position + 1;
  while (oneOf(i, "-+#0")) ++i;
  while (digit(i)) ++i;
  if (oneOf(i, ".")) {
    ++i;
    while (digit(i)) ++i;
  }
  if (text.substr(i, 2) == "hh" || text.substr(i, 2) == "ll") {
    i += 2;
  } else if (oneOf(i, "hlLzjt")) {
    ++i;
  }
  return oneOf(i, "diouxXfFeEgGaAcsp") ? i + 1 - at : 0;
}

bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool digitChar(char c) { return c >= '0' && c <= '9'; }

// The length of a brace placeholder ("{0}", "{12}", "{name}") at text[at], a '{', or 0.
std::size_t braceLength(std::string_view text, std::size_t at) {
  std::size_t i = at + 1;
  if (i < text.size() && digitChar(text[i])) {
    while (i < text.size() && digitChar(text[i])) ++i;
  } else if (i < text.size() && letter(text[i])) {
    while (i < text.size() && (letter(text[i]) || digitChar(text[i]))) ++i;
  } else {
    return 0;
  }
  return i < text.size() && text[i] == '}' ? i + 1 - at : 0;
}

struct Placeholders {
  std::vector<std::string_view> first;  // the first kListed
  std::size_t count = 0;
};

Placeholders placeholders(std::string_view phrase) {
  Placeholders found;
  for (std::size_t at = 0; at < phrase.size(); ++at) {
    std::size_t length = 0;
    if (phrase[at] == '%') {
      if (at + 1 < phrase.size() && phrase[at + 1] == '%') {
        ++at;  // "%%" is printf's own percent sign
        continue;
      }
      length = conversionLength(phrase, at);
    } else if (phrase[at] == '{') {
      length = braceLength(phrase, at);
    }
    if (length == 0) continue;
    if (found.first.size() < kListed) found.first.push_back(phrase.substr(at, length));
    ++found.count;
    at += length - 1;
  }
  return found;
}

std::optional<ChatTrap> placeholderTrap(const PhraseLine& line, std::string_view phrase, const std::string& what) {
  Placeholders found = placeholders(phrase);
  if (found.count == 0) return std::nullopt;
  bool one = found.count == 1;
  return ChatTrap{Severity::Warning, what + " holds " + listed(found.first, found.count) +
                                         (one ? ", a placeholder of other games" : ", placeholders of other games") +
                                         ", which the chat prints as written: the plug-in puts " +
                                         std::string(line.filledIn) + " in place itself, and the player reads " +
                                         std::string(line.line) + " as " + quotedName(shownLine(line, phrase)) +
                                         "; leave " + (one ? "it" : "them") + " out"};
}

std::optional<ChatTrap> lineBreakTrap(const PhraseLine& line, std::string_view phrase, const std::string& what) {
  std::size_t breaks = chatLines(phrase).size() - 1;
  if (breaks == 0) return std::nullopt;
  std::string shown = shownLine(line, phrase);
  std::vector<std::string_view> lines = chatLines(shown);
  std::string cut = lines.size() == 2 ? "two lines, " : std::to_string(lines.size()) + " lines, ";
  return ChatTrap{Severity::Warning, what + " holds " + lineBreaks(breaks) + ": the player reads " +
                                         std::string(line.line) + " as " + cut + listed(lines, lines.size()) +
                                         "; write the phrase on one line"};
}

// Blanks beside the markup's own, and blanks doubled inside: the phrase as the line would want it is beside it. A
// blank that ends a status phrase before its bracket is how some languages write it, and stays.
std::optional<ChatTrap> blanksTrap(const PhraseLine& line, std::string_view phrase, const std::string& what) {
  bool markupBefore = line.shape != Shape::PhraseThenName;
  bool markupAfter = line.shape != Shape::NameThenPhraseThenFigures;
  std::size_t from = 0;
  std::size_t to = phrase.size();
  bool leading = markupBefore && !phrase.empty() && phrase.front() == ' ';
  if (leading) from = std::min(phrase.find_first_not_of(' '), phrase.size());
  bool trailing = markupAfter && to > from && phrase.back() == ' ';
  if (trailing) to = phrase.find_last_not_of(' ') + 1;
  std::string wanted;
  std::size_t longestRun = 0;
  std::size_t run = 0;
  for (std::size_t i = from; i < to; ++i) {
    run = phrase[i] == ' ' ? run + 1 : 0;
    longestRun = std::max(longestRun, run);
    if (run < 2) wanted += phrase[i];
  }
  bool doubled = longestRun >= 2;
  if (!leading && !trailing && !doubled) return std::nullopt;

  std::string says;
  if (leading || trailing) {
    bool one = (!leading || from == 1) && (!trailing || to + 1 == phrase.size());
    says = std::string(leading && trailing ? "begins and ends"
                       : leading           ? "begins"
                                           : "ends") +
           (one ? " with a blank" : " with blanks") + " where the chat puts one of its own";
  }
  if (doubled) {
    if (!says.empty()) says += ", and ";
    says += "has " + (longestRun == 2 ? std::string("two") : std::to_string(longestRun)) + " blanks in a row";
  }
  std::size_t extra = phrase.size() - wanted.size();
  return ChatTrap{Severity::Note, "note: " + what + " " + says + ": the player reads " + std::string(line.line) +
                                      " as " + quotedName(shownLine(line, phrase)) + ", and without the extra " +
                                      (extra == 1 ? "blank" : "blanks") + " as " + quotedName(shownLine(line, wanted))};
}

}  // namespace

std::optional<std::string> markupTrouble(const std::string& text, const std::string& what) {
  if (text.find_first_of("<>") == std::string::npos) return std::nullopt;
  return what +
         " holds \"<\" or \">\", the characters of the chat's colour markup: the chat may take them for markup, "
         "and the line's colours then break off there; leave them out";
}

std::optional<std::string> nameLineBreakTrouble(std::string_view name) {
  if (name.find_first_of("\r\n") == std::string_view::npos) return std::nullopt;
  std::vector<std::string_view> lines = chatLines(name);
  if (lines.size() == 1) return std::nullopt;
  std::string cut =
      lines.size() == 2
          ? ", where " + quotedName(lines[0]) + " ends one line and " + quotedName(lines[1]) + " begins the next"
          : " into " + std::to_string(lines.size()) + " lines, " + listed(lines, lines.size());
  return "name " + quotedName(name) + " holds " + lineBreaks(lines.size() - 1) +
         ": every line about this monster breaks inside the name" + cut + "; write the name on one line";
}

std::vector<ChatTrap> phraseChatTraps(std::string_view key, std::string_view phrase) {
  std::vector<ChatTrap> traps;
  const PhraseLine* line = lineOf(key);
  if (line == nullptr) return traps;
  std::string what = "the phrase " + quotedName(key);
  for (auto trap :
       {lineBreakTrap(*line, phrase, what), placeholderTrap(*line, phrase, what), blanksTrap(*line, phrase, what)}) {
    if (trap) traps.push_back(std::move(*trap));
  }
  return traps;
}

}  // namespace qwtool
