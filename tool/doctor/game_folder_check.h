// Whether a folder is the game's, with the plug-in loader, and where the plug-in's files sit in it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "doctor/doctor_report.h"
#include "doctor/folder_model.h"
#include "doctor/listed_names.h"
#include "doctor/placement_plan.h"
#include "pe/pe_file.h"

namespace qwtool {

// The game's folder read once, as deep as a zip unpacked into a folder of its own inside the plug-ins folder, or a
// library folder above the game's.
FolderModel readGameFolder(const std::filesystem::path& gameFolder);

// A finding of the report whose advice is a plan: its text ends with the plan's words when the plan of all such
// findings holds, and with instead when it does not.
struct PlannedFinding {
  std::size_t finding;
  std::vector<PlanStep> steps;
  std::string instead;  // the advice when no plan can be proven: which files to compare
  std::string after;    // words after the plan's: why
};

// What doctor found where, for the checks that look into the files; each DLL read once.
struct GameFolderFiles {
  std::optional<std::filesystem::path> pluginsFolder;  // nativePC/plugins
  std::optional<std::filesystem::path> pluginPath;     // the DLL to look into: the one in place, or the one to be
  std::optional<PeFile> plugin;
  // The plug-in's two files in the plug-ins folder under their names on disk, when their case differs.
  std::optional<std::filesystem::path> configFile;
  std::optional<std::filesystem::path> languageFile;
  NameList otherPlugins;  // the other DLLs in the plug-ins folder that are not ours
  std::vector<PlanAim> aims;
  std::filesystem::path replaceable;  // the DLL in the place the loader reads, relative to the game's folder
};

// How findings name a file below the game's folder: relative to it, with the system's separators.
std::string shownPath(const std::filesystem::path& gameFolder, const std::filesystem::path& file);

// The 64-bit programs in a folder: the first by name, and how many. Every entry is looked at, so a crowded folder
// cannot hide the game's program; only the headers of .exe files are read, each once.
struct Programs {
  std::string first;
  std::size_t count = 0;
};
Programs programsIn(const std::filesystem::path& folder);

// The game folders below a folder that is none: those that hold loader.dll, or nativePC/plugins/Quarrywatch.dll
// beside a 64-bit program. Empty when the folder holds a 64-bit program or loader.dll itself.
std::vector<std::filesystem::path> gameFoldersBelow(const FolderModel& model, const Programs& programs);

// The game's program and loader.dll beside it: the loader as read, when it is a 64-bit DLL and not ours.
std::optional<PeFile> checkGameAndLoader(const std::filesystem::path& gameFolder, const FolderModel& model,
                                         const Programs& programs, DoctorReport& report);

// Every copy of the plug-in in the folder, by version and build: the one to keep, brought where the loader reads
// it, the others named; the player's own files found elsewhere. Plain findings go to report, advice to planned.
GameFolderFiles checkPluginPlace(const std::filesystem::path& gameFolder, const FolderModel& model,
                                 DoctorReport& report, std::vector<PlannedFinding>& planned);

// Folders under the names of the plug-in's files, files meant for it under names where it does not read them, and
// the samples that take effect only once renamed.
void checkMisnamedFiles(const std::filesystem::path& gameFolder, const FolderModel& model, DoctorReport& report);

// The other DLLs in the plug-ins folder, listed: other plug-ins may hook the same places in the game.
void listOtherPlugins(const std::filesystem::path& gameFolder, const GameFolderFiles& files, DoctorReport& report);

}  // namespace qwtool
