// The verdict of `doctor` and its printed form.
#include "doctor/doctor_report.h"

#include <algorithm>
#include <utility>

#include "cli/exit_statuses.h"

namespace qwtool {
namespace {

// Only doctor's own findings have no file, since ok and add leave it empty; findings carried from
// check keep theirs.
bool aboutTheFolder(const Finding& finding) { return finding.file.empty(); }

// The one printer of doctor's lines.
std::string doctorLine(const Finding& finding) {
  // A finding with a file is printed as check prints it; only doctor's own get a prefix picked by
  // severity, and by kind for notes.
  if (!aboutTheFolder(finding)) return formatFinding(finding);
  switch (finding.severity) {
    case Severity::Note:
      return (finding.kind == FindingKind::Verdict ? "ok: " : "note: ") + finding.words;
    case Severity::Warning:
      return "warning: " + finding.words;
    case Severity::Error:
      return "error: " + finding.words;
  }
  // Reached only by a severity outside the three enumerators.
  return finding.words;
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

int DoctorReport::count(Severity severity) const { return countOf(findings, severity); }

int DoctorReport::exitStatus() const {
  // An error of doctor's own stops the plug-in; check's errors that stop it are summed up by one such error.
  const bool stops = std::any_of(findings.begin(), findings.end(),
                                 [](const Finding& f) { return aboutTheFolder(f) && f.severity == Severity::Error; });
  // Only an error of doctor's own gives 2. Check's errors alone give at most 1, since doctor sums
  // up a refusal to start as one error of its own: two check errors with check.starts true give 1.
  if (stops) return kExitStops;
  return count(Severity::Error) + count(Severity::Warning) > 0 ? kExitWarnings : kExitDone;
}

std::string formatDoctorReport(const DoctorReport& report) {
  std::string out;
  // The lines may stop short, but the counts below still take in every finding.
  for (const Finding& finding : boundedFindings(report.findings)) out += doctorLine(finding) + "\n";
  const int errors = report.count(Severity::Error);
  const int warnings = report.count(Severity::Warning);
  // The stop sentence counts errors only, so "1 error ... is" or "3 errors ... are" whatever the
  // warnings.
  if (report.exitStatus() == kExitStops)
    return out + "Quarrywatch cannot run until the " + errorsAndWarnings(errors, 0) + " above " +
           (errors == 1 ? "is" : "are") + " put right.\n";
  if (errors + warnings == 0) return out + "Nothing stops the plug-in.\n";
  return out + "Nothing stops the plug-in; read the " + errorsAndWarnings(errors, warnings) + " above.\n";
}

}  // namespace qwtool
