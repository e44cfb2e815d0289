// All that doctor looks at in a game folder, in order, each file read once.
#include "doctor/doctor_game_folder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "cli/paths.h"
#include "doctor/dll_check.h"
#include "doctor/folder_entries.h"
#include "doctor/game_folder_check.h"
#include "doctor/listed_names.h"

namespace qwtool {
namespace {

// What check says of the two files, its own findings first, then one finding that sums them up: an error when the
// plug-in would refuse to start, which is what stops it; check's own errors count in the verdict besides.
// Each file under the name the folder holds it by, whatever its case, as the game finds it.
void checkPluginFiles(const std::filesystem::path& gameFolder, const GameFolderFiles& files, DoctorReport& report) {
  if (!files.pluginsFolder) return;
  const CheckReport check = checkPluginFolder(*files.pluginsFolder, files.languageFile, files.configFile);
  report.carry(check.findings);
  const std::string folder = shownPath(gameFolder, *files.pluginsFolder);
  if (!check.starts) {
    report.add(Severity::Error, "check: the plug-in would refuse to start with the files in " + folder +
                                    ": put right what the lines above name");
  } else if (!check.findings.empty() && check.exitStatus() != 0) {
    report.add(Severity::Warning,
               "check: the plug-in starts with the files in " + folder + ", but look at what the lines above name");
  } else {
    report.ok("check finds nothing to report in the files in " + folder);
  }
}

// The game's folder when the one given is the plug-ins folder or nativePC below it, a likely slip.
std::optional<std::filesystem::path> gameFolderAbove(const std::filesystem::path& given) {
  std::filesystem::path folder = std::filesystem::absolute(given).lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();  // given with a separator at its end
  const std::filesystem::path parent = folder.parent_path();
  const std::string name = foldedName(fileNameOf(folder));
  if (name == "nativepc") return parent;
  if (name == "plugins" && foldedName(fileNameOf(parent)) == "nativepc") return parent.parent_path();
  return std::nullopt;
}

// The advice of the planned findings: the plan's words when the whole plan holds on a copy of the model; otherwise
// no step at all, and which files to compare.
void putPlanInWords(const std::filesystem::path& gameFolder, const FolderModel& model, const GameFolderFiles& files,
                    const std::vector<PlannedFinding>& planned, DoctorReport& report) {
  std::vector<PlanStep> steps;
  for (const PlannedFinding& finding : planned) steps.insert(steps.end(), finding.steps.begin(), finding.steps.end());
  const bool holds = planHolds(model, steps, files.aims, files.replaceable);
  std::vector<std::string> made;
  for (const PlannedFinding& finding : planned) {
    std::string& text = report.findings[finding.finding].words;
    text += holds ? planWords(gameFolder, model, finding.steps, made) + finding.after : finding.instead;
  }
}

}  // namespace

DoctorReport doctorGameFolder(const std::filesystem::path& given) {
  // A folder given with a separator at its end is named without it, as every other line names it.
  std::filesystem::path gameFolder = given;
  while (!gameFolder.has_filename() && gameFolder.has_relative_path()) gameFolder = gameFolder.parent_path();
  DoctorReport report;
  if (auto above = gameFolderAbove(gameFolder)) {
    report.add(Severity::Error, displayPath(given) +
                                    " is inside the game's folder: give the game's folder "
                                    "itself, " +
                                    displayPath(*above));
    return report;
  }
  const FolderModel model = readGameFolder(gameFolder);
  const Programs programs = programsIn(gameFolder);
  const std::vector<std::filesystem::path> games = gameFoldersBelow(model, programs);
  if (!games.empty()) {
    NameList names;
    for (const std::filesystem::path& game : games) names.add(displayPath(game));
    report.add(Severity::Error,
               displayPath(gameFolder) + " holds no game itself, but " +
                   (games.size() == 1 ? "a game's folder below it holds" : "game folders below it hold") +
                   " the plug-in loader or the plug-in: drop the game's own folder on "
                   "check-game.cmd, or give it to doctor, instead: " +
                   names.text());
    return report;
  }
  const std::optional<PeFile> loader = checkGameAndLoader(gameFolder, model, programs, report);
  std::vector<PlannedFinding> planned;
  const GameFolderFiles files = checkPluginPlace(gameFolder, model, report, planned);
  if (files.plugin) checkPluginDll(*files.plugin, shownPath(gameFolder, *files.pluginPath), loader, report);
  checkPluginFiles(gameFolder, files, report);
  checkMisnamedFiles(gameFolder, model, report);
  listOtherPlugins(gameFolder, files, report);
  putPlanInWords(gameFolder, model, files, planned, report);
  return report;
}

}  // namespace qwtool
