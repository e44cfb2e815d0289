// Laying out game folders for doctor, and reading what it prints.
#include "doctor_layout.h"

#include <algorithm>
#include <sstream>

#include "tool_test_files.h"

namespace qwtest {

namespace fs = std::filesystem;

// make_preferred turns the forward slashes into the system's separator, so on Windows
// "nativePC/plugins" becomes "nativePC\plugins" below the root.
fs::path Folder::at(const std::string& relative) const { return game.root() / fs::path(relative).make_preferred(); }

void Folder::write(const std::string& relative, const std::string& bytes) const {
  // Missing parent folders are made first, so any depth can be written in one call; the file's
  // contents are replaced when it already exists.
  fs::create_directories(at(relative).parent_path());
  writeFile(at(relative), bytes);
}

void Folder::copy(const fs::path& source, const std::string& relative) const {
  fs::create_directories(at(relative).parent_path());
  // overwrite_existing lets a copy replace a file that the layout already wrote, such as the
  // players' DLL.
  fs::copy_file(source, at(relative), fs::copy_options::overwrite_existing);
}

// remove_all deletes a folder with everything below it, and does nothing for a path that is
// absent.
void Folder::remove(const std::string& relative) const { fs::remove_all(at(relative)); }

void playersLayout(const Folder& f, const std::string& dllFolder) {
  f.write("Game.exe", buildPe(gameProgramBlueprint()));
  f.write("loader.dll", buildPe(msvcLoaderBlueprint()));
  f.write(dllFolder + "/Quarrywatch.dll", buildPe(msvcPluginBlueprint()));
  f.write(dllFolder + "/Quarrywatch.json", kConfig);
  f.write(dllFolder + "/QuarrywatchLanguage.en.json", kEnglish);
  f.write(dllFolder + "/MinHook-LICENSE.txt", "MinHook license\n");
}

// The whole default layout is laid into the update's folder, and its DLL is then written over with
// the players' build of the given version.
void updateUnpackedBeside(const Folder& f, const std::string& version) {
  const std::string folder = "Quarrywatch-" + version + "-win64/nativePC/plugins";
  playersLayout(f, folder);
  f.write(folder + "/Quarrywatch.dll", buildPe(pluginOf("players-plugin", version)));
}

// The game's program and loader move down into common/The Game; Another Game gets only a program.
void severalGamesLayout(const Folder& f) {
  playersLayout(f, "common/The Game/nativePC/plugins");
  f.remove("Game.exe");
  f.remove("loader.dll");
  f.write("common/The Game/Game.exe", buildPe(gameProgramBlueprint()));
  f.write("common/The Game/loader.dll", buildPe(msvcLoaderBlueprint()));
  f.write("common/Another Game/Another.exe", buildPe(gameProgramBlueprint()));
}

void withPlugin(const Folder& f, const PeBlueprint& blueprint) {
  playersLayout(f);
  f.write("nativePC/plugins/Quarrywatch.dll", buildPe(blueprint));
}

PeBlueprint pluginImporting(const std::string& dll, const std::string& name) {
  PeBlueprint blueprint = msvcPluginBlueprint();
  blueprint.imports.push_back({dll, {name}, {}});
  return blueprint;
}

PeBlueprint pluginOf(const std::string& build, const std::string& version) {
  PeBlueprint blueprint = msvcPluginBlueprint();
  blueprint.version = ourVersionStrings(build, version);
  return blueprint;
}

Lines linesOf(const std::string& text) {
  Lines lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the text just put in, so a replacement that holds `from` is not
  // replaced again: "a" to "aa" in "a" gives "aa" and stops.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

Lines expectedLines(const Lines& lines, const GameFolder& game, const std::string& dll) {
  Lines expected;
  for (std::string line : lines) {
    // THE_DLL is replaced first, with the path the caller gives in the system's separators.
    replaceAll(line, "THE_DLL", dll);
#if defined(_WIN32)
    // On Windows each of these folder names followed by "/" gets the system's separator; GAME is
    // replaced only afterwards, so the game root's own path text is never changed by this pass.
    for (const char* folder : {"nativePC/", "GAME/", "plugins/", "win64/", "common/", "Game/", "zz-extra/", "mods/"}) {
      std::string native(folder);
      native.back() = '\\';
      replaceAll(line, folder, native);
    }
#endif
    replaceAll(line, "GAME", pathText(game.root()));
    expected.push_back(line);
  }
  return expected;
}

std::string nativeRelative(std::string relative) {
#if defined(_WIN32)
  std::replace(relative.begin(), relative.end(), '/', '\\');
#endif
  return relative;
}

// The tool runs as its own process, with the game's root given as pathText prints it.
ToolResult doctor(const GameFolder& game) { return runTool({"doctor", pathText(game.root())}); }

}  // namespace qwtest
