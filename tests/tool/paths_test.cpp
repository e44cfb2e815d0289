// Paths as the tool prints them: with the system's separators whatever the user typed, in UTF-8 whatever the
// letters, relative where the user typed them relative.
#include "cli/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "test_folders.h"
#include "tool_process.h"
#include "tool_test_files.h"

namespace qwtest {
namespace {

std::string utf8(const std::u8string& text) { return {text.begin(), text.end()}; }

// A folder name with a space and letters beyond ASCII.
const std::filesystem::path kTeamFolder = u8"Outils de l’équipe";

struct TypedPath {
  const char* what;
  std::string typed;     // the folder as the user typed it
  std::string expected;  // the configuration file as the report names it
};

TEST(ToolPaths, CheckNamesTheFilesAsTypedWithTheSystemsSeparators) {
  GameFolder folder;
  const std::filesystem::path plugins = folder.root() / kTeamFolder / "plugins";
  std::filesystem::create_directories(plugins);
  writeFile(plugins / "Quarrywatch.json", R"({"MonsterName":[{"Id":"em001_00","Name":"Alpha"}]})");
  const std::filesystem::path relative = kTeamFolder / "plugins" / "Quarrywatch.json";
  const std::vector<TypedPath> cases{
      {"absolute, forward slashes", utf8(plugins.generic_u8string()),
       utf8((plugins / "Quarrywatch.json").make_preferred().u8string())},
      {"absolute, the system's own", utf8(plugins.u8string()),
       utf8((plugins / "Quarrywatch.json").make_preferred().u8string())},
      {"relative, forward slashes", utf8((kTeamFolder / "plugins").generic_u8string()),
       utf8(std::filesystem::path(relative).make_preferred().u8string())},
  };
  WorkingDirectory inGameFolder(folder.root());
  for (const TypedPath& c : cases) {
    ToolResult result = runTool({"check", c.typed});
    EXPECT_EQ(result.status, 0) << c.what << "\n" << result.out << result.err;
    // The language file beside it, named the same way.
    const std::string language = c.expected.substr(0, c.expected.size() - std::string_view("Quarrywatch.json").size()) +
                                 "QuarrywatchLanguage.json";
    EXPECT_EQ(result.out, c.expected + ": 1 entry taken\n" + language +
                              ": not present; all eleven phrases keep their built-in texts\nThe plug-in would start.\n")
        << c.what;
  }
}

TEST(ToolPaths, RunNamesAMissingFileAsTypedWithTheSystemsSeparators) {
  GameFolder folder;
  const std::filesystem::path missing = folder.root() / kTeamFolder / "fr.json";
  ToolResult result = runTool({"run", QW_DEMO_SCENARIO, "--language", utf8(missing.generic_u8string())});
  EXPECT_EQ(result.status, 2) << result.out << result.err;
  EXPECT_EQ(result.err, "quarrywatch-sim: " + utf8(std::filesystem::path(missing).make_preferred().u8string()) +
                            " is not a file\n");
}

TEST(ToolPaths, DisplayedPathsAreUtf8WithTheSystemsSeparators) {
  const std::filesystem::path typed = qwtool::pathFromUtf8("examples/plugins");
  const std::string shown = qwtool::displayPath(typed / qwtool::pathFromUtf8("équipe.json"));
#if defined(_WIN32)
  EXPECT_EQ(shown, "examples\\plugins\\équipe.json");
#else
  EXPECT_EQ(shown, "examples/plugins/équipe.json");
#endif
}

}  // namespace
}  // namespace qwtest
