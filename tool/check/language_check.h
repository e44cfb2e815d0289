// Checking the language file: which phrases it supplies and which stay built-in.
#pragma once

#include <filesystem>

#include "check/check_report.h"

namespace qwtool {

void checkLanguage(const std::filesystem::path& file, CheckReport& report);

}  // namespace qwtool
