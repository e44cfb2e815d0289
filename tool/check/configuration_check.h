// Checking the configuration file: does the plug-in start with it, and which entries can never show.
#pragma once

#include <filesystem>

#include "check/check_report.h"

namespace qwtool {

void checkConfiguration(const std::filesystem::path& file, CheckReport& report);

}  // namespace qwtool
