// Reporting a broken invariant on standard error and aborting.
#include "violation.h"

#include <cstdio>
#include <cstdlib>

namespace qwfuzz {

void violation(std::string_view invariant, std::string_view detail) {
  // %.*s prints each view by its size, so neither view needs a terminating NUL.
  std::fprintf(stderr, "\ninvariant violated: %.*s\n%.*s\n", static_cast<int>(invariant.size()), invariant.data(),
               static_cast<int>(detail.size()), detail.data());
  // Flushed so the message is written before abort ends the process.
  std::fflush(stderr);
  std::abort();
}

std::string escaped(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Backslash is escaped as well, so every \x in the output stands for a byte. For example, a
    // backslash becomes \x5c and a newline becomes \x0a.
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      text.push_back(c);
    } else {
      text += "\\x";
      text.push_back(kHex[byte >> 4]);
      text.push_back(kHex[byte & 0xF]);
    }
  }
  return text;
}

}  // namespace qwfuzz
