// A short table of the characters that hide: spaces other than the plain one, zero-width marks, the byte-order mark.
#include "json/invisible_characters.h"

#include <array>

#include "names_and_phrases/json_text.h"

namespace qwtool {
namespace {

// One entry of the table that invisibleCharacterAt searches: a code point and the name used for it
// in messages.
struct Named {
  std::uint32_t codePoint;
  std::string_view name;
};

// Every code point here lies between U+00A0 and U+FFFF, so its UTF-8 form starts with 0xC2, 0xE2,
// 0xE3 or 0xEF, the lead bytes that invisibleCharacterAt lets through; an entry with another lead
// byte needs that test widened, and the array's size must match the count of entries.
constexpr std::array<Named, 17> kInvisible{{
    {0x00A0, "no-break space"},
    {0x00AD, "soft hyphen"},
    {0x2002, "en space"},
    {0x2003, "em space"},
    {0x2009, "thin space"},
    {0x200A, "hair space"},
    {0x200B, "zero-width space"},
    {0x200C, "zero-width non-joiner"},
    {0x200D, "zero-width joiner"},
    {0x200E, "left-to-right mark"},
    {0x200F, "right-to-left mark"},
    {0x2028, "line separator"},
    {0x2029, "paragraph separator"},
    {0x202F, "narrow no-break space"},
    {0x2060, "word joiner"},
    {0x3000, "ideographic space"},
    {0xFEFF, "byte-order mark"},
}};

}  // namespace

std::optional<InvisibleCharacter> invisibleCharacterAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  auto first = static_cast<unsigned char>(text[at]);
  // A quick test on the lead byte, so that ASCII and most other letters leave before any decoding.
  if (first != 0xC2 && first != 0xE2 && first != 0xE3 && first != 0xEF) return std::nullopt;
  std::size_t length = quarrywatch::utf8CharacterLength(text, at);
  // A length under 2 means no multi-byte character starts here.
  if (length < 2) return std::nullopt;
  std::uint32_t codePoint = quarrywatch::utf8CodePoint(text, at, length);
  for (const Named& named : kInvisible) {
    // The length goes back with the match so callers can step over the whole character.
    if (named.codePoint == codePoint) return InvisibleCharacter{codePoint, named.name, length};
  }
  return std::nullopt;
}

// Always four uppercase digits, from shifts 12, 8, 4 and 0: 0xFEFF gives F, E, F, F and so
// "U+FEFF".
std::string codePointText(std::uint32_t codePoint) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  for (int shift = 12; shift >= 0; shift -= 4) digits += kHex[(codePoint >> static_cast<unsigned>(shift)) & 0xFu];
  return "U+" + digits;
}

std::string characterWords(const InvisibleCharacter& character) {
  // Every name in the table that starts with a vowel letter is said with a vowel sound: "an en space".
  const bool vowel =
      !character.name.empty() && std::string_view("aeiou").find(character.name[0]) != std::string_view::npos;
  // For example "a zero-width space (U+200B)" or "an en space (U+2002)".
  return (vowel ? "an " : "a ") + std::string(character.name) + " (" + codePointText(character.codePoint) + ")";
}

InvisibleCharacters invisibleCharactersInTexts(std::string_view text, std::size_t limit,
                                               std::string_view skipValuesOf) {
  std::vector<InvisibleInText> found;
  std::size_t total = 0;
  std::string_view lastName;
  // Outside texts only the last non-blank character matters: a colon there marks the next text as
  // a member's value.
  char before = '\0';  // the last character that is no blank before the text
  std::size_t i = text.starts_with(quarrywatch::kByteOrderMark) ? quarrywatch::kByteOrderMark.size() : 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      if (!quarrywatch::isJsonBlank(text[i])) before = text[i];
      ++i;
      continue;
    }
    std::size_t start = i;
    // Taken before the text is read, because before still holds the character ahead of the opening
    // quote.
    std::string_view member = before == ':' ? lastName : std::string_view();
    std::size_t firstFound = found.size();
    std::size_t inThisText = 0;
    // A text ends at its closing quote or at a line break, so a text left open stops at its line's
    // end; a backslash skips the character after it, so an escaped quote does not end the text.
    for (++i; i < text.size() && text[i] != '"' && text[i] != '\n'; ++i) {
      if (text[i] == '\\') {
        ++i;
      } else if (std::optional<InvisibleCharacter> character = invisibleCharacterAt(text, i)) {
        ++inThisText;
        // Every character is counted, but only the first limit are kept; total goes on counting
        // past the limit.
        if (found.size() < limit) found.push_back({i, *character, start, 0, false, member});
        // Less one, because the loop's own increment adds the last byte.
        i += character->length - 1;
      }
    }
    std::size_t end = i < text.size() && text[i] == '"' ? i + 1 : i;
    std::size_t next = end;
    while (next < text.size() && quarrywatch::isJsonBlank(text[next])) ++next;
    bool isName = next < text.size() && text[next] == ':';
    // Where the text ends and whether it is a name are known only now, so this text's entries are
    // filled in here; a name has no member.
    for (std::size_t k = firstFound; k < found.size(); ++k) {
      found[k].textEnd = end;
      found[k].isName = isName;
      if (isName) found[k].member = {};
    }
    // A value of a member whose texts are checked on their own counts for nothing here.
    if (!isName && !skipValuesOf.empty() && member == skipValuesOf) {
      // This text's entries are dropped and its count is left out of total.
      found.resize(firstFound);
    } else {
      total += inThisText;
    }
    // The name is kept as written between the quotes, escapes and all, and is compared raw with
    // skipValuesOf.
    if (isName) lastName = text.substr(start + 1, end - start - 2);
    // A quote stands as the last character, so a text after this one is not taken for a value
    // after a colon.
    before = '"';
    i = end;
  }
  return {std::move(found), total};
}

std::string invisibleInTextWords(std::string_view text, const InvisibleInText& found) {
  // Counts the closing quote only when the text has one; the first test keeps a lone opening quote
  // at the end from being taken for it.
  std::size_t closing = found.textEnd > found.textStart + 1 && text[found.textEnd - 1] == '"' ? 1 : 0;
  std::string_view quoted = text.substr(found.textStart + 1, found.textEnd - found.textStart - 1 - closing);
  // The part of the text before the character; when it is empty the message says "at its start".
  std::string_view before = text.substr(found.textStart + 1, found.offset - found.textStart - 1);
  std::string where = before.empty() ? "at its start" : "after \"" + quarrywatch::excerpt(before) + "\"";
  return std::string(found.isName ? "the key \"" : "the text \"") + quarrywatch::excerpt(quoted) + "\" holds " +
         characterWords(found.character) + " " + where + "; delete it";
}

}  // namespace qwtool
