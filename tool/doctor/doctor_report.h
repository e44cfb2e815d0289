// What `doctor` finds in a game folder: one finding a line, each saying what to do, and the verdict.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qwtool {

// ok: checked and right; note: worth knowing, changes nothing; warning: the plug-in runs, but look;
// error: something stops the plug-in.
enum class DoctorLevel { Ok, Note, Warning, Error };

struct DoctorFinding {
  DoctorLevel level;
  std::string text;
  bool verbatim = false;  // a line of another report (check's), printed as it stands
};

struct DoctorReport {
  std::vector<DoctorFinding> findings;

  void add(DoctorLevel level, std::string text) { findings.push_back({level, std::move(text), false}); }
  // A line that counts for nothing alone: the finding after it carries its weight.
  void addVerbatim(std::string line) { findings.push_back({DoctorLevel::Note, std::move(line), true}); }
  int count(DoctorLevel level) const;
  // 0 nothing stops the plug-in, 1 warnings, 2 something stops it.
  int exitStatus() const;
};

// "ok: ...", "note: ...", "warning: ...", "error: ..." one a line, then the verdict.
std::string formatDoctorReport(const DoctorReport& report);

}  // namespace qwtool
