// Paths and arguments as UTF-8 text on every system. Windows reads a narrow string as text in its ANSI code page,
// which cannot name every file (a user folder or TEMP in another script): the tool speaks UTF-8 throughout instead.
#pragma once

#include <filesystem>
#include <string>

namespace qwtool {

// The path that UTF-8 text names.
inline std::filesystem::path pathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A path written out as UTF-8 text, for messages and pages.
inline std::string utf8Text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace qwtool
