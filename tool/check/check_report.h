// What `check` finds in a plug-in folder: read with the plug-in's own readers, then looked over for traps.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "findings/finding.h"

namespace qwtool {

struct CheckReport {
  std::vector<Finding> findings;  // the configuration's first, then the language file's
  bool starts = true;             // whether Load would get past the two files

  int warnings() const;
  // Errors that leave the plug-in starting (a language file it cannot use at all).
  int errors() const;
  // 0 clean, 1 warnings or errors the plug-in starts with, 2 the plug-in would refuse to start.
  int exitStatus() const;
};

// Reads the configuration (folder/Quarrywatch.json unless one is given: doctor gives the name a game folder holds,
// whatever its case) and the language file (folder/QuarrywatchLanguage.json unless one is given).
CheckReport checkPluginFolder(const std::filesystem::path& folder,
                              const std::optional<std::filesystem::path>& languageFile,
                              const std::optional<std::filesystem::path>& configFile = std::nullopt);

// What check finds in one language file alone, one line per finding.
std::vector<std::string> languageFindings(const std::filesystem::path& languageFile);
// What check finds in one configuration file alone, one line per finding.
std::vector<std::string> configurationFindings(const std::filesystem::path& configurationFile);

// One line per finding, "FILE:LINE:COLUMN: warning: ..." as compilers write them, then the verdict.
std::string formatCheckReport(const CheckReport& report);

}  // namespace qwtool
