// Characters an editor shows as nothing or as a plain blank, which JSON takes for letters or refuses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwtool {

struct InvisibleCharacter {
  std::uint32_t codePoint;
  std::string_view name;  // the Unicode name in small letters, "zero-width space"
  std::size_t length;     // bytes in UTF-8
};

// The invisible or look-alike character that begins at text[at], if one does. Control characters are not among
// them: they are told as such.
std::optional<InvisibleCharacter> invisibleCharacterAt(std::string_view text, std::size_t at);

// "U+200B".
std::string codePointText(std::uint32_t codePoint);

// "a zero-width space (U+200B)".
std::string characterWords(const InvisibleCharacter& character);

// An invisible character inside a quoted text, which the JSON library takes as a letter like any other.
struct InvisibleInText {
  std::size_t offset;  // of the character
  InvisibleCharacter character;
  std::size_t textStart;    // the text's opening quote
  std::size_t textEnd;      // just past its closing quote
  bool isName;              // a member's name (a colon follows it)
  std::string_view member;  // for a member's value, the member's name as written; empty otherwise
};

// The invisible characters inside the quoted texts of text, found in one pass: the first limit of them, and how
// many there are in all. Those in the values of members named skipValuesOf (if not empty) are left out.
struct InvisibleCharacters {
  std::vector<InvisibleInText> first;
  std::size_t total = 0;
};
InvisibleCharacters invisibleCharactersInTexts(std::string_view text, std::size_t limit,
                                               std::string_view skipValuesOf = {});

// What a check says of one: the key "I​d" holds a zero-width space (U+200B) after "I"; delete it.
std::string invisibleInTextWords(std::string_view text, const InvisibleInText& found);

}  // namespace qwtool
