// The verdict of `doctor` and its printed form.
#include "doctor/doctor_report.h"

#include <algorithm>

#include "cli/exit_statuses.h"

namespace qwtool {
namespace {

const char* levelWord(DoctorLevel level) {
  switch (level) {
    case DoctorLevel::Ok:
      return "ok";
    case DoctorLevel::Note:
      return "note";
    case DoctorLevel::Warning:
      return "warning";
    case DoctorLevel::Error:
      return "error";
  }
  return "note";
}

std::string counted(int count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

int DoctorReport::count(DoctorLevel level) const {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(), [&](const DoctorFinding& f) { return f.level == level; }));
}

int DoctorReport::exitStatus() const {
  if (count(DoctorLevel::Error) > 0) return kExitStops;
  return count(DoctorLevel::Warning) > 0 ? kExitWarnings : kExitDone;
}

std::string formatDoctorReport(const DoctorReport& report) {
  std::string out;
  for (const DoctorFinding& finding : report.findings) {
    out += (finding.verbatim ? "" : std::string(levelWord(finding.level)) + ": ") + finding.text + "\n";
  }
  const int errors = report.count(DoctorLevel::Error);
  const int warnings = report.count(DoctorLevel::Warning);
  if (errors > 0)
    return out + "Quarrywatch cannot run until the " + counted(errors, "error") + " above " +
           (errors == 1 ? "is" : "are") + " put right.\n";
  if (warnings > 0) return out + "Nothing stops the plug-in; read the " + counted(warnings, "warning") + " above.\n";
  return out + "Nothing stops the plug-in.\n";
}

}  // namespace qwtool
