// File names compared as Windows compares them, on every system: ordinal, whatever the case of their letters.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qwtool {

// The UTF-8 name with its capital letters lowered as Windows' file systems fold them (ASCII, Latin-1, Latin
// Extended-A, Greek, Cyrillic and full-width Latin letters); bytes that are no valid UTF-8 stay as they are.
std::string foldedName(std::string_view name);

// Whether two names are one name to Windows.
bool sameName(std::string_view a, std::string_view b);

// A relative path with / between its names, folded: one key for every way Windows would spell it.
std::string foldedPath(const std::filesystem::path& relative);

}  // namespace qwtool
