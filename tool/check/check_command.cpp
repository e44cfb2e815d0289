// `check`: the report on a plug-in folder, and its exit status.
#include <filesystem>

#include "check/check_report.h"
#include "cli/commands.h"
#include "cli/paths.h"

namespace qwtool {

int checkFolder(const CommandLine& line, std::ostream& out, std::ostream& err) {
  if (!std::filesystem::is_directory(line.target)) {
    err << "quarrywatch-sim: " << displayPath(line.target) << " is not a folder\n";
    return kExitBadInput;
  }
  // A language file named on the command line is meant to be there; a folder's own may be absent.
  if (line.languageFile && !std::filesystem::is_regular_file(*line.languageFile)) {
    err << "quarrywatch-sim: " << displayPath(*line.languageFile) << " is not a file\n";
    return kExitBadInput;
  }
  CheckReport report = checkPluginFolder(line.target, line.languageFile);
  out << formatCheckReport(report);
  return report.exitStatus();
}

}  // namespace qwtool
