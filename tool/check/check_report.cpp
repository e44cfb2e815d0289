// The verdict of `check` and its printed form.
#include "check/check_report.h"

#include <algorithm>

#include "check/configuration_check.h"
#include "check/language_check.h"
#include "game_folder/game_folder.h"

namespace qwtool {

int CheckReport::warnings() const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const CheckFinding& finding) {
    return finding.severity == Severity::Warning;
  }));
}

int CheckReport::exitStatus() const {
  if (!starts) return 2;
  return warnings() > 0 ? 1 : 0;
}

CheckReport checkPluginFolder(const std::filesystem::path& folder,
                              const std::optional<std::filesystem::path>& languageFile) {
  CheckReport report;
  checkConfiguration(folder / qwsim::kConfigFileName, report);
  // The plug-in skips the language file when the configuration stops it; a translator still wants to hear about it.
  checkLanguage(languageFile.value_or(folder / qwsim::kLanguageFileName), report);
  return report;
}

std::string formatCheckReport(const CheckReport& report) {
  std::string out;
  for (const CheckFinding& finding : report.findings) {
    out += locationText(finding.file, finding.position);
    out += ": ";
    if (finding.severity == Severity::Warning) out += "warning: ";
    if (finding.severity == Severity::Error) out += "error: ";
    out += finding.message + "\n";
  }
  if (!report.starts) return out + "The plug-in would refuse to start.\n";
  int warnings = report.warnings();
  if (warnings == 0) return out + "The plug-in would start.\n";
  return out + "The plug-in would start, with " + std::to_string(warnings) +
         (warnings == 1 ? " warning" : " warnings") + ".\n";
}

}  // namespace qwtool
