// "Did you mean": the known name closest to a misspelt one.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwtool {

// The known name within a small edit distance of name (letters compared without case; a swap of two neighbours
// counts once), the closest first in known's order; nullopt when none is that close, or name is itself known.
std::optional<std::string> closestName(std::string_view name, const std::vector<std::string_view>& known);
std::optional<std::string> closestName(std::string_view name, std::initializer_list<std::string_view> known);

// "; did you mean \"Name\"?" for a close known name, else nothing.
std::string didYouMean(std::string_view name, const std::vector<std::string_view>& known);
std::string didYouMean(std::string_view name, std::initializer_list<std::string_view> known);

}  // namespace qwtool
