// A place in a file as the command line shows it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "names_and_phrases/json_text.h"

namespace qwtool {

// "FILE:LINE:COLUMN", or "FILE" without a place, as compilers name a place in a file.
std::string locationText(const std::filesystem::path& file, const std::optional<quarrywatch::TextPlace>& place);

}  // namespace qwtool
