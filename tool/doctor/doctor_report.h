// What `doctor` finds in a game folder: one finding a line, each saying what to do, and the verdict.
#pragma once

#include <string>
#include <vector>

#include "findings/finding.h"

namespace qwtool {

// doctor's own findings are about the game folder, not about one file: they have neither file nor place. What doctor
// checked and found right is a note of kind Verdict, printed "ok: "; the rest are of kind Trap: a note is worth
// knowing and changes nothing, a warning leaves the plug-in running, an error stops it. check's findings keep their
// file, and say by their severity alone whether the plug-in starts: doctor sums them up in one finding of its own.
struct DoctorReport {
  std::vector<Finding> findings;

  void ok(std::string words);
  void add(Severity severity, std::string words);
  // check's findings on the plug-in's two files, as check finds them.
  void carry(const std::vector<Finding>& checked);
  // Every finding of that severity, shown or not, check's included.
  int count(Severity severity) const;
  // 0 nothing stops the plug-in, 1 warnings or errors it starts with (check's on a language file it cannot use),
  // 2 something stops it.
  int exitStatus() const;
};

// "ok: ...", "note: ...", "warning: ...", "error: ..." one a line, check's findings as check prints them (past
// kShownOfOneKind of a kind, one line counts the rest), then the verdict.
std::string formatDoctorReport(const DoctorReport& report);

}  // namespace qwtool
