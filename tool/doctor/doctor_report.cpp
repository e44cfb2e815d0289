// The verdict of `doctor` and its printed form.
#include "doctor/doctor_report.h"

#include <algorithm>
#include <utility>

#include "cli/exit_statuses.h"

namespace qwtool {
namespace {

bool aboutTheFolder(const Finding& finding) { return finding.file.empty(); }

// The one printer of doctor's lines.
std::string doctorLine(const Finding& finding) {
  if (!aboutTheFolder(finding)) return formatFinding(finding);
  switch (finding.severity) {
    case Severity::Note:
      return (finding.kind == FindingKind::Verdict ? "ok: " : "note: ") + finding.words;
    case Severity::Warning:
      return "warning: " + finding.words;
    case Severity::Error:
      return "error: " + finding.words;
  }
  return finding.words;
}

std::string counted(int count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

void DoctorReport::ok(std::string words) {
  findings.push_back({FindingKind::Verdict, Severity::Note, {}, std::nullopt, std::move(words), {}});
}

void DoctorReport::add(Severity severity, std::string words) {
  findings.push_back({FindingKind::Trap, severity, {}, std::nullopt, std::move(words), {}});
}

void DoctorReport::carry(const std::vector<Finding>& checked) {
  findings.insert(findings.end(), checked.begin(), checked.end());
}

int DoctorReport::count(Severity severity) const {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.severity == severity; }));
}

int DoctorReport::exitStatus() const {
  // An error of doctor's own stops the plug-in; check's errors that stop it are summed up by one such error.
  const bool stops = std::any_of(findings.begin(), findings.end(),
                                 [](const Finding& f) { return aboutTheFolder(f) && f.severity == Severity::Error; });
  if (stops) return kExitStops;
  return count(Severity::Error) + count(Severity::Warning) > 0 ? kExitWarnings : kExitDone;
}

std::string formatDoctorReport(const DoctorReport& report) {
  std::string out;
  for (const Finding& finding : boundedFindings(report.findings)) out += doctorLine(finding) + "\n";
  const int errors = report.count(Severity::Error);
  const int warnings = report.count(Severity::Warning);
  if (report.exitStatus() == kExitStops)
    return out + "Quarrywatch cannot run until the " + counted(errors, "error") + " above " +
           (errors == 1 ? "is" : "are") + " put right.\n";
  if (errors + warnings == 0) return out + "Nothing stops the plug-in.\n";
  std::string counts;
  if (errors > 0) counts += counted(errors, "error");
  if (errors > 0 && warnings > 0) counts += " and ";
  if (warnings > 0) counts += counted(warnings, "warning");
  return out + "Nothing stops the plug-in; read the " + counts + " above.\n";
}

}  // namespace qwtool
