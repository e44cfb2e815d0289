// The verdict of `check` and its printed form.
#include "check/check_report.h"


#include "check/configuration_check.h"
#include "check/file_traps.h"
#include "check/language_check.h"
#include "cli/exit_statuses.h"
#include "names_and_phrases/plugin_contract.h"

namespace qwtool {

int CheckReport::warnings() const { return countOf(findings, Severity::Warning); }

int CheckReport::errors() const { return countOf(findings, Severity::Error); }

// A refusal to start outranks any count; otherwise only warnings and errors move the status, so
// notes alone still give kExitDone.
int CheckReport::exitStatus() const {
  if (!starts) return kExitStops;
  return warnings() + errors() > 0 ? kExitWarnings : kExitDone;
}

CheckReport checkPluginFolder(const std::filesystem::path& folder,
                              const std::optional<std::filesystem::path>& languageFile,
                              const std::optional<std::filesystem::path>& configFile) {
  CheckReport report;
  // The configuration is checked first, so its findings, and any refusal it sets in starts, come
  // before the language file's.
  checkConfiguration(configFile.value_or(folder / quarrywatch::kConfigFileName), report);
  sortFindings(report.findings, 0);
  // Findings up to here are the configuration's; the language file's findings are sorted only from
  // this index, so the configuration's stay first.
  std::size_t languageFrom = report.findings.size();
  // The plug-in skips the language file when the configuration stops it; a translator still wants to hear about it.
  checkLanguage(languageFile.value_or(folder / quarrywatch::kLanguageFileName), report);
  sortFindings(report.findings, languageFrom);
  return report;
}

namespace {

std::vector<std::string> printedLines(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& finding : boundedFindings(findings)) lines.push_back(formatFinding(finding));
  return lines;
}

// Each caller fills the report from a single file, so sorting from index 0 orders the whole list.
std::vector<std::string> findingLines(CheckReport& report) {
  sortFindings(report.findings, 0);
  return printedLines(report.findings);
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

std::string formatCheckReport(const CheckReport& report) {
  std::string out;
  for (const std::string& line : printedLines(report.findings)) out += line + "\n";
  // A refusal to start ends the report with no counts, though warnings may still be printed above.
  if (!report.starts) return out + "The plug-in would refuse to start.\n";
  int errors = report.errors();
  int warnings = report.warnings();
  if (errors + warnings == 0) return out + "The plug-in would start.\n";
  // For example, 0 errors and 2 warnings skip the error case below and end in the plain "would
  // start, with" verdict.
  std::string counts = errorsAndWarnings(errors, warnings);
  // Errors the plug-in starts with are a language file it cannot use at all.
  if (errors > 0) return out + "The plug-in would start, but none of your phrases is used: " + counts + ".\n";
  return out + "The plug-in would start, with " + counts + ".\n";
}

}  // namespace qwtool
