// Game folders as the doctor tests lay them out, and doctor's output as they compare it.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "pe_builder.h"
#include "test_folders.h"
#include "tool_process.h"

namespace qwtest {

inline constexpr const char* kConfig = R"({"MonsterName":[{"Id":"em001_00","Name":"Alpha"}]})";
inline constexpr const char* kEnglish = R"({"MonsterCreated":"New monster sighted:"})";

// A game folder being laid out: paths below its root, forward slashes.
struct Folder {
  const GameFolder& game;

  std::filesystem::path at(const std::string& relative) const;
  void write(const std::string& relative, const std::string& bytes) const;
  void copy(const std::filesystem::path& source, const std::string& relative) const;
  void remove(const std::string& relative) const;
};

// What the players' zip unpacked into the game's folder holds, beside the game's program and loader.dll.
void playersLayout(const Folder& f, const std::string& dllFolder = "nativePC/plugins");
// A Steam-like library folder holding two games, the zip unpacked into "The Game" the right way.
void severalGamesLayout(const Folder& f);
// The players' zip of another version unpacked into a folder of its own, Quarrywatch-VERSION-win64, in the game's.
void updateUnpackedBeside(const Folder& f, const std::string& version);
void withPlugin(const Folder& f, const PeBlueprint& blueprint);
PeBlueprint pluginImporting(const std::string& dll, const std::string& name);
// The players' DLL as one of our builds ("players-plugin", "wine-tests-plugin") of that version.
PeBlueprint pluginOf(const std::string& build, const std::string& version = kFixtureVersion);

using Lines = std::vector<std::string>;

Lines linesOf(const std::string& text);
void replaceAll(std::string& text, const std::string& from, const std::string& to);
// The expected lines as the tool writes them here: the system's separators, the folder's and the DLL's paths.
Lines expectedLines(const Lines& lines, const GameFolder& game, const std::string& dll);
std::string nativeRelative(std::string relative);
ToolResult doctor(const GameFolder& game);

}  // namespace qwtest
