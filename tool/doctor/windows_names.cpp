// Case folding of file names by code point, in the ranges Windows' case table maps one to one.
#include "doctor/windows_names.h"

#include <cstddef>

#include "names_and_phrases/json_text.h"

namespace qwtool {
namespace {

char32_t lowered(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;  // pairs: even capital, odd small
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) != 0 ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
  return c;
}

}  // namespace

std::string foldedName(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = quarrywatch::utf8CharacterLength(name, at);
    if (length == 0) {  // a byte that begins no character stays as it is
      folded += name[at];
      ++at;
      continue;
    }
    const auto c = static_cast<char32_t>(quarrywatch::utf8CodePoint(name, at, length));
    const char32_t lower = lowered(c);
    if (lower == c) {
      folded.append(name.substr(at, length));
    } else {
      quarrywatch::appendUtf8(lower, folded);
    }
    at += length;
  }
  return folded;
}

bool sameName(std::string_view a, std::string_view b) { return foldedName(a) == foldedName(b); }

std::string foldedPath(const std::filesystem::path& relative) {
  const std::u8string text = relative.generic_u8string();
  return foldedName(std::string(text.begin(), text.end()));
}

}  // namespace qwtool
