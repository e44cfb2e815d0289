// Whether a folder is the game's, with the plug-in loader, and where the plug-in's files sit in it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "doctor/doctor_report.h"
#include "doctor/listed_names.h"
#include "pe/pe_file.h"

namespace qwtool {

// The plug-in's files found below the game's folder by one bounded search.
struct FilesBelow {
  std::vector<std::filesystem::path> dlls;  // Quarrywatch.dll
  std::vector<std::filesystem::path> configs;
  std::vector<std::filesystem::path> languages;
  std::vector<std::filesystem::path> englishSamples;
  std::vector<std::filesystem::path> loaders;  // loader.dll
};
FilesBelow findFilesBelow(const std::filesystem::path& gameFolder);

// What doctor found where, for the checks that look into the files; each DLL read once.
struct GameFolderFiles {
  std::optional<std::filesystem::path> pluginsFolder;  // nativePC/plugins
  std::optional<std::filesystem::path> pluginPath;     // the DLL to look into: the right one, a copy or a stray
  std::optional<PeFile> plugin;
  std::optional<std::filesystem::path> movedFrom;  // the folder whose zip files the advice moves into place
  NameList otherPlugins;                           // the other DLLs in the plug-ins folder that are not ours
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
std::vector<std::filesystem::path> gameFoldersBelow(const std::filesystem::path& folder, const Programs& programs,
                                                    const FilesBelow& below);

// The game's program and loader.dll beside it: the loader as read, when it is a 64-bit DLL and not ours.
std::optional<PeFile> checkGameAndLoader(const std::filesystem::path& gameFolder, const Programs& programs,
                                         DoctorReport& report);

// nativePC/plugins/Quarrywatch.dll, the plug-in under other names beside it, and copies where the loader does not
// look.
GameFolderFiles checkPluginPlace(const std::filesystem::path& gameFolder, const FilesBelow& below,
                                 DoctorReport& report);

// Files meant for the plug-in under names or in folders where it does not read them.
void checkMisnamedFiles(const std::filesystem::path& gameFolder, const GameFolderFiles& files, const FilesBelow& below,
                        DoctorReport& report);

// The other DLLs in the plug-ins folder, listed: other plug-ins may hook the same places in the game.
void listOtherPlugins(const std::filesystem::path& gameFolder, const GameFolderFiles& files, DoctorReport& report);

}  // namespace qwtool
