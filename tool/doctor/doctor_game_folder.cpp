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

}  // namespace

DoctorReport doctorGameFolder(const std::filesystem::path& gameFolder) {
  DoctorReport report;
  if (auto above = gameFolderAbove(gameFolder)) {
    report.add(DoctorLevel::Error, displayPath(gameFolder) +
                                       " is inside the game's folder: give the game's folder "
                                       "itself, " +
                                       displayPath(*above));
    return report;
  }
  const FilesBelow below = findFilesBelow(gameFolder);
  const Programs programs = programsIn(gameFolder);
  const std::vector<std::filesystem::path> games = gameFoldersBelow(gameFolder, programs, below);
  if (!games.empty()) {
    NameList names;
    for (const std::filesystem::path& game : games) names.add(displayPath(game));
    report.add(DoctorLevel::Error,
               displayPath(gameFolder) + " holds no game itself, but " +
                   (games.size() == 1 ? "a game's folder below it holds" : "game folders below it hold") +
                   " the plug-in loader or the plug-in: drop the game's own folder on "
                   "check-game.cmd, or give it to doctor, instead: " +
                   names.text());
    return report;
  }
  const std::optional<PeFile> loader = checkGameAndLoader(gameFolder, programs, report);
  const GameFolderFiles files = checkPluginPlace(gameFolder, below, report);
  if (files.plugin) checkPluginDll(*files.plugin, shownPath(gameFolder, *files.pluginPath), loader, report);
  checkPluginFiles(gameFolder, files, report);
  checkMisnamedFiles(gameFolder, files, below, report);
  listOtherPlugins(gameFolder, files, report);
  return report;
}

}  // namespace qwtool
