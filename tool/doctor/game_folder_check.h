// Whether a folder is the game's, with the plug-in loader, and where the plug-in's files sit in it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "doctor/doctor_report.h"

namespace qwtool {

// What doctor found where, for the checks that look into the files.
struct GameFolderFiles {
  std::optional<std::filesystem::path> loader;         // a loader.dll that reads as a 64-bit DLL
  std::optional<std::filesystem::path> pluginsFolder;  // nativePC/plugins
  std::optional<std::filesystem::path> pluginDll;      // the Quarrywatch.dll to look into: the right one, or a stray
};

// How findings name a file below the game's folder: relative to it, with the system's separators.
std::string shownPath(const std::filesystem::path& gameFolder, const std::filesystem::path& file);

// The game's program and loader.dll beside it.
std::optional<std::filesystem::path> checkGameAndLoader(const std::filesystem::path& gameFolder, DoctorReport& report);

// nativePC/plugins/Quarrywatch.dll, and copies where the loader does not look.
GameFolderFiles checkPluginPlace(const std::filesystem::path& gameFolder, DoctorReport& report);

// Files meant for the plug-in under names or in folders where it does not read them.
void checkMisnamedFiles(const std::filesystem::path& gameFolder, const GameFolderFiles& files, DoctorReport& report);

// The other DLLs in the plug-ins folder, listed: other plug-ins may hook the same places in the game.
void listOtherPlugins(const std::filesystem::path& gameFolder, const GameFolderFiles& files, DoctorReport& report);

}  // namespace qwtool
