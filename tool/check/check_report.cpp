// The verdict of `check` and its printed form.
#include "check/check_report.h"

#include <algorithm>

#include "check/configuration_check.h"
#include "check/file_traps.h"
#include "check/language_check.h"
#include "cli/exit_statuses.h"
#include "cli/file_location.h"
#include "json/finding_limit.h"
#include "names_and_phrases/plugin_contract.h"

namespace qwtool {

int CheckReport::count(Severity severity) const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(), [severity](const CheckFinding& finding) {
    return finding.severity == severity;
  }));
}

int CheckReport::warnings() const { return count(Severity::Warning); }

int CheckReport::errors() const { return count(Severity::Error); }

int CheckReport::exitStatus() const {
  if (!starts) return kExitStops;
  return warnings() + errors() > 0 ? kExitWarnings : kExitDone;
}

CheckReport checkPluginFolder(const std::filesystem::path& folder,
                              const std::optional<std::filesystem::path>& languageFile) {
  CheckReport report;
  checkConfiguration(folder / quarrywatch::kConfigFileName, report);
  sortFindings(report.findings, 0);
  std::size_t languageFrom = report.findings.size();
  // The plug-in skips the language file when the configuration stops it; a translator still wants to hear about it.
  checkLanguage(languageFile.value_or(folder / quarrywatch::kLanguageFileName), report);
  sortFindings(report.findings, languageFrom);
  return report;
}

std::string formatFinding(const CheckFinding& finding) {
  std::string line = locationText(finding.file, finding.position) + ": ";
  if (finding.severity == Severity::Warning) line += "warning: ";
  if (finding.severity == Severity::Error) line += "error: ";
  return line + finding.message;
}

namespace {

std::vector<std::string> boundedFindings(const std::vector<CheckFinding>& findings);

std::vector<std::string> findingLines(CheckReport& report) {
  sortFindings(report.findings, 0);
  return boundedFindings(report.findings);
}

}  // namespace

std::vector<std::string> languageFindings(const std::filesystem::path& languageFile) {
  CheckReport report;
  checkLanguage(languageFile, report);
  return findingLines(report);
}

std::vector<std::string> configurationFindings(const std::filesystem::path& configurationFile) {
  CheckReport report;
  checkConfiguration(configurationFile, report);
  return findingLines(report);
}

namespace {

std::string severityWords(Severity severity, std::size_t count) {
  std::string word = severity == Severity::Warning ? "warning" : severity == Severity::Error ? "error" : "note";
  return std::to_string(count) + " more " + word + (count == 1 ? "" : "s");
}

// Every finding, but past kShownOfOneKind of one kind a single line that counts the rest and stands at the first.
std::vector<std::string> boundedFindings(const std::vector<CheckFinding>& findings) {
  std::vector<std::string> keys;
  keys.reserve(findings.size());
  for (const CheckFinding& finding : findings) {
    const std::u8string file = finding.file.u8string();
    keys.push_back(std::string(file.begin(), file.end()) + " " + std::to_string(static_cast<int>(finding.severity)) +
                   " " + finding.message);
  }
  std::vector<std::string_view> messages(keys.begin(), keys.end());
  std::vector<bool> shown;
  std::vector<OmittedFindings> omitted = omittedFindings(messages, shown);
  std::vector<std::string> out;
  auto next = omitted.begin();
  for (std::size_t i = 0; i < findings.size(); ++i) {
    if (shown[i]) {
      out.push_back(formatFinding(findings[i]));
    } else if (next != omitted.end() && next->first == i) {
      const CheckFinding& example = findings[next->shown];
      std::string like = example.position ? " like the one at line " + std::to_string(example.position->line) +
                                                ", column " + std::to_string(example.position->column)
                                          : " like the one above";
      out.push_back(formatFinding({findings[i].severity, findings[i].file, findings[i].position,
                                   severityWords(findings[i].severity, next->count) + like +
                                       ", from here on, are not shown; mend those shown and check again"}));
      ++next;
    }
  }
  return out;
}

}  // namespace

std::string formatCheckReport(const CheckReport& report) {
  std::string out;
  for (const std::string& line : boundedFindings(report.findings)) out += line + "\n";
  if (!report.starts) return out + "The plug-in would refuse to start.\n";
  int errors = report.errors();
  int warnings = report.warnings();
  if (errors + warnings == 0) return out + "The plug-in would start.\n";
  std::string counts;
  if (errors > 0) counts += std::to_string(errors) + (errors == 1 ? " error" : " errors");
  if (errors > 0 && warnings > 0) counts += " and ";
  if (warnings > 0) counts += std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
  // Errors the plug-in starts with are a language file it cannot use at all.
  if (errors > 0) return out + "The plug-in would start, but none of your phrases is used: " + counts + ".\n";
  return out + "The plug-in would start, with " + counts + ".\n";
}

}  // namespace qwtool
