// doctor's advice carried out word for word, as a player would, in a game folder laid for it: every file that was
// there is still there afterwards (moved, never deleted or replaced), and doctor then finds nothing that stops the
// plug-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "cli/paths.h"
#include "doctor_layout.h"
#include "tool_test_files.h"

namespace qwtest {
namespace {

namespace fs = std::filesystem;

// Every regular file below the folder, by name and content, in order: what must survive the advice.
std::vector<std::pair<std::string, std::string>> filesBelow(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.emplace_back(pathText(entry.path().filename()), readAll(entry.path()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t comma = list.find(", ", at);
    parts.push_back(list.substr(at, comma - at));
    if (comma == std::string::npos) return parts;
    at = comma + 2;
  }
}

// Carries out each move, folder creation and deletion of the lines as written; answers the folder doctor names
// instead of the one given, or the one given. A step the words do not allow (a move onto a file, a deletion of a
// folder with a file below it) fails the test.
fs::path followAdvice(const std::vector<std::string>& lines, const fs::path& given) {
  static const std::regex move(
      R"(.*: move (.+) into (.+?)(, making the folders that are missing)?(, then delete the now empty folder (.+))?)");
  static const std::regex instead(R"(.*, or give it to doctor, instead: (.+))");
  fs::path target = given;
  for (const std::string& line : lines) {
    std::smatch match;
    if (std::regex_match(line, match, instead)) {
      target = qwtool::pathFromUtf8(match[1].str());
      continue;
    }
    if (!std::regex_match(line, match, move)) continue;
    const fs::path destination = qwtool::pathFromUtf8(match[2].str());
    if (match[3].matched) fs::create_directories(destination);
    for (const std::string& source : split(match[1].str())) {
      const fs::path from = qwtool::pathFromUtf8(source);
      const fs::path to = destination / from.filename();
      EXPECT_FALSE(fs::exists(to)) << "the move would replace " << to;
      fs::rename(from, to);
    }
    if (match[4].matched) {
      // Empty as a player sees it: no file anywhere below, at most folders the moves emptied.
      const fs::path emptied = qwtool::pathFromUtf8(match[5].str());
      EXPECT_EQ(filesBelow(emptied), (std::vector<std::pair<std::string, std::string>>{})) << line;
      fs::remove_all(emptied);
    }
  }
  return target;
}

struct AdviceCase {
  const char* what;
  std::function<void(const Folder&)> lay;
};

void PrintTo(const AdviceCase& c, std::ostream* out) { *out << c.what; }

class DoctorAdvice : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(DoctorAdvice, FollowedWordForWordLosesNoFileAndLeavesNothingThatStopsThePlugIn) {
  GameFolder game;
  GetParam().lay(Folder{game});
  const auto before = filesBelow(game.root());
  const ToolResult first = doctor(game);
  ASSERT_EQ(first.status, 2) << first.out;
  const fs::path target = followAdvice(linesOf(first.out), game.root());
  EXPECT_EQ(filesBelow(game.root()), before);
  const ToolResult after = runTool({"doctor", pathText(target)});
  EXPECT_EQ(after.status, 0) << first.out << "\n" << after.out;
}

// The whole players' zip, every sample language with it, unpacked into a folder of its own: followed word for word,
// the advice moves every file the zip holds, so that the folder it asks to delete is indeed empty and goes.
TEST(DoctorAdviceOnTheWholeZip, MovesEveryFileOfTheZipAndDeletesTheFolderItLeavesEmpty) {
  GameFolder game;
  const Folder f{game};
  f.remove("nativePC");
  const std::string unpacked = "Quarrywatch-1.1.0-win64/nativePC/plugins";
  playersLayout(f, unpacked);
  for (const char* code : {"de", "es", "fr", "ja", "ko", "pt-BR", "ru", "zh-TW"}) {
    f.write(unpacked + "/QuarrywatchLanguage." + code + ".json", "{}\n");
  }
  const auto before = filesBelow(game.root());
  const ToolResult first = doctor(game);
  ASSERT_EQ(first.status, 2) << first.out;
  followAdvice(linesOf(first.out), game.root());
  EXPECT_EQ(filesBelow(game.root()), before);
  EXPECT_FALSE(fs::exists(f.at("Quarrywatch-1.1.0-win64"))) << first.out;
  EXPECT_EQ(runTool({"doctor", pathText(game.root())}).status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, DoctorAdvice,
    ::testing::Values(AdviceCase{"the zip unpacked into the plug-ins folder itself, beside another plug-in",
                                 [](const Folder& f) {
                                   playersLayout(f, "nativePC/plugins/nativePC/plugins");
                                   f.write("Game.exe", buildPe(gameProgramBlueprint()));
                                   f.write("nativePC/plugins/AnotherMod.dll", buildPe(msvcLoaderBlueprint()));
                                   f.write("nativePC/plugins/AnotherMod.ini", "mine\n");
                                 }},
                      AdviceCase{"a folder holding several games",
                                 [](const Folder& f) {
                                   severalGamesLayout(f);
                                   f.write("common/Another Game/save.dat", "progress\n");
                                 }},
                      AdviceCase{"the zip in a folder of its own that holds a file of the player's",
                                 [](const Folder& f) {
                                   f.remove("nativePC");
                                   playersLayout(f, "Quarrywatch-1.0.0-win64/nativePC/plugins");
                                   f.write("Quarrywatch-1.0.0-win64/notes.txt", "mine\n");
                                 }},
                      AdviceCase{"a plugins folder beside nativePC, which holds the player's configuration",
                                 [](const Folder& f) {
                                   playersLayout(f, "plugins");
                                   f.write("nativePC/plugins/Quarrywatch.json",
                                           R"({"MonsterName":[{"Id":"em002_00","Name":"Mine"}]})");
                                   f.write("nativePC/plugins/AnotherMod.dll", buildPe(msvcLoaderBlueprint()));
                                 }},
                      AdviceCase{"the DLL alone in the game's top folder", [](const Folder& f) {
                                   playersLayout(f);
                                   f.remove("nativePC/plugins/Quarrywatch.dll");
                                   f.write("Quarrywatch.dll", buildPe(msvcPluginBlueprint()));
                                 }}));

}  // namespace
}  // namespace qwtest
