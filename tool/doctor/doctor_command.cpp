// `doctor`: why the plug-in may do nothing in a game folder, one finding a line, and the exit status.
#include <filesystem>

#include "check/check_report.h"
#include "cli/commands.h"
#include "cli/paths.h"
#include "doctor/dll_check.h"
#include "doctor/doctor_report.h"
#include "doctor/folder_entries.h"
#include "doctor/game_folder_check.h"

namespace qwtool {
namespace {

// What check says of the two files, its own lines first, then one finding that sums them up.
void checkPluginFiles(const std::filesystem::path& gameFolder, const GameFolderFiles& files, DoctorReport& report) {
  if (!files.pluginsFolder) return;
  const CheckReport check = checkPluginFolder(*files.pluginsFolder, std::nullopt);
  for (const CheckFinding& finding : check.findings) report.addVerbatim(formatFinding(finding));
  const std::string folder = shownPath(gameFolder, *files.pluginsFolder);
  if (!check.starts) {
    report.add(DoctorLevel::Error, "check: the plug-in would refuse to start with the files in " + folder +
                                       ": put right what the lines above name");
  } else if (!check.findings.empty() && check.exitStatus() != 0) {
    report.add(DoctorLevel::Warning,
               "check: the plug-in starts with the files in " + folder + ", but look at what the lines above name");
  } else {
    report.add(DoctorLevel::Ok, "check finds nothing to report in the files in " + folder);
  }
}

}  // namespace

DoctorReport doctorGameFolder(const std::filesystem::path& gameFolder) {
  DoctorReport report;
  const auto loader = checkGameAndLoader(gameFolder, report);
  const GameFolderFiles files = checkPluginPlace(gameFolder, report);
  if (files.pluginDll) checkPluginDll(*files.pluginDll, shownPath(gameFolder, *files.pluginDll), loader, report);
  checkPluginFiles(gameFolder, files, report);
  checkMisnamedFiles(gameFolder, files, report);
  listOtherPlugins(gameFolder, files, report);
  return report;
}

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
