// `doctor`: why the plug-in may do nothing in a game folder, one finding a line, and the exit status.
#include "cli/commands.h"
#include "cli/paths.h"
#include "doctor/doctor_game_folder.h"
#include "doctor/folder_entries.h"

namespace qwtool {

int doctorFolder(const CommandLine& line, std::ostream& out, std::ostream& err) {
  if (!isFolder(line.target)) {
    err << "quarrywatch-sim: " << displayPath(line.target) << " is not a folder: give the game's folder\n";
    return kExitBadInput;
  }
  const DoctorReport report = doctorGameFolder(line.target);
  out << formatDoctorReport(report);
  return report.exitStatus();
}

}  // namespace qwtool
