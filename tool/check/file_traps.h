// Traps both plug-in files share: an extra extension on the file's name, members given twice.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_report.h"
#include "check/plugin_json_file.h"

namespace qwtool {

// Files beside path named as it is plus an extension (Windows hides known ones, so "Quarrywatch.json.txt" shows as
// "Quarrywatch.json"), each with a warning that names the rename.
std::vector<Finding> misnamedCopies(const std::filesystem::path& path, std::string_view what);

// A warning at each member given a second time in one object, saying that the reader keeps this last one.
void reportRepeatedMembers(const PluginJsonFile& file, CheckReport& report);

// The findings of one file in line order: those about the file as a whole first, then by line and column.
void sortFindings(std::vector<Finding>& findings, std::size_t from);

}  // namespace qwtool
