// `quarrywatch-sim check` end to end: the report on a plug-in folder and its exit status.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "test_folders.h"
#include "tool_process.h"
#include "tool_test_files.h"

namespace qwtest {
namespace {

constexpr const char* kTwoEntries =
    R"({"MonsterName":[{"Id":"em001_00","Name":"Alpha"},{"Id":"em002_00","Name":"Beta"}]})";

constexpr const char* kFullLanguage = R"({"MonsterCreated":"New:","MonsterDeath":"down","MonsterHealth":"health",
"MonsterDizziness":"stun","MonsterDizzinessReset":"stunned","MonsterParalysis":"para","MonsterParalysisReset":"paraed",
"MonsterSleep":"sleep","MonsterSleepReset":"asleep","MonsterTasiStrapReset":"pit","MonsterStasiStrapReset":"shock"})";

// The same without the pitfall phrase, which the plug-in reads tenth.
constexpr const char* kLanguageWithoutPitfall = R"({"MonsterCreated":"New:","MonsterDeath":"down",
"MonsterHealth":"health","MonsterDizziness":"stun","MonsterDizzinessReset":"stunned","MonsterParalysis":"para",
"MonsterParalysisReset":"paraed","MonsterSleep":"sleep","MonsterSleepReset":"asleep","MonsterStasiStrapReset":"shock"})";

struct CheckCase {
  const char* what;
  std::optional<std::string> config;
  std::optional<std::string> language;
  int status;
  // Each line of the report begins with its line here; CONFIG and LANGUAGE stand for the files' paths.
  std::vector<std::string> lines;
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::string withPaths(std::string line, const GameFolder& folder) {
  for (auto [token, file] :
       {std::pair{"CONFIG", "Quarrywatch.json"}, std::pair{"LANGUAGE", "QuarrywatchLanguage.json"}}) {
    std::size_t at = line.find(token);
    if (at != std::string::npos) line.replace(at, std::string(token).size(), pathText(folder.pluginsDir() / file));
  }
  return line;
}

// Names the case in test listings.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.what; }

class ToolCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ToolCheck, ReportsWhatThePlugInWouldMakeOfTheFolder) {
  const CheckCase& c = GetParam();
  GameFolder folder;
  if (c.config) folder.writeConfig(*c.config);
  if (c.language) folder.writeLanguage(*c.language);
  ToolResult result = runTool({"check", pathText(folder.pluginsDir())});
  EXPECT_EQ(result.status, c.status) << result.out << result.err;
  std::vector<std::string> lines = linesOf(result.out);
  ASSERT_EQ(lines.size(), c.lines.size()) << result.out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string expected = withPaths(c.lines[i], folder);
    EXPECT_EQ(lines[i].substr(0, expected.size()), expected) << "line " << i + 1;
  }
}

const std::string kNoLanguage = "LANGUAGE: not present; all eleven phrases keep their built-in texts";

INSTANTIATE_TEST_SUITE_P(
    Folders, ToolCheck,
    ::testing::Values(
        CheckCase{"good folder",
                  kTwoEntries,
                  kFullLanguage,
                  0,
                  {"CONFIG: 2 entries taken", "LANGUAGE: all eleven phrases taken from the file",
                   "The plug-in would start."}},
        CheckCase{"missing configuration",
                  std::nullopt,
                  std::nullopt,
                  2,
                  {"CONFIG: error: not found; the plug-in logs \"Quarrywatch : Config file not found\" and does not "
                   "start",
                   kNoLanguage, "The plug-in would refuse to start."}},
        CheckCase{"malformed configuration",
                  "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \"Alpha\"}\n  {\"Id\": \"em002_00\"}\n]}",
                  std::nullopt,
                  2,
                  {"CONFIG:3:3: error: [json.exception.parse_error.101] parse error at line 3, column 3: syntax error "
                   "while parsing array",
                   kNoLanguage, "The plug-in would refuse to start."}},
        CheckCase{"entry without a name",
                  "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \"Alpha\"},\n  {\"Id\": \"em002_00\"}\n]}",
                  std::nullopt,
                  2,
                  {"CONFIG:3:3: error: [json.exception.type_error.302] type must be string, but is null (entry 2 has "
                   "no \"Name\"); the plug-in does not start",
                   kNoLanguage, "The plug-in would refuse to start."}},
        CheckCase{"language file missing a key",
                  kTwoEntries,
                  kLanguageWithoutPitfall,
                  1,
                  {"CONFIG: 2 entries taken",
                   "LANGUAGE: phrases taken from the file: MonsterCreated, MonsterDeath, MonsterHealth, "
                   "MonsterDizziness, MonsterDizzinessReset, MonsterParalysis, MonsterParalysisReset, MonsterSleep, "
                   "MonsterSleepReset",
                   "LANGUAGE: built-in phrases kept: MonsterTasiStrapReset, MonsterStasiStrapReset",
                   "LANGUAGE:1:1: warning: [json.exception.type_error.302] type must be string, but is null "
                   "(\"MonsterTasiStrapReset\" is missing); \"MonsterTasiStrapReset\" and the phrases after it keep "
                   "their built-in texts",
                   "The plug-in would start, with 1 warning."}},
        CheckCase{"phrase that is no string, and a stray member",
                  kTwoEntries,
                  "{\"MonsterCreated\": \"New:\",\n \"MonsterDeath\": \"down\",\n \"MonsterHealth\": 5,\n "
                  "\"MonsterHelth\": \"x\"}",
                  1,
                  {"CONFIG: 2 entries taken", "LANGUAGE: phrases taken from the file: MonsterCreated, MonsterDeath",
                   "LANGUAGE: built-in phrases kept: MonsterHealth, MonsterDizziness,",
                   "LANGUAGE:3:19: warning: [json.exception.type_error.302] type must be string, but is number; "
                   "\"MonsterHealth\" and the phrases after it keep their built-in texts",
                   "LANGUAGE:4:2: warning: \"MonsterHelth\" is not one of the eleven phrases and is never read",
                   "The plug-in would start, with 2 warnings."}},
        CheckCase{"entries that can never show",
                  "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \"Alpha\"},\n"
                  "  {\"Id\": \"em001_00\", \"Name\": \"Other\"},\n  {\"Id\": \"a\\\\b\", \"Name\": \"Never\"},\n"
                  "  {\"Id\": \"em003_00\", \"Name\": \"gmHidden\"}\n]}\nextra\n",
                  std::nullopt,
                  1,
                  {"CONFIG: 4 entries taken",
                   "CONFIG:3:10: warning: Id \"em001_00\" repeats entry 1; its name \"Other\" is never shown",
                   "CONFIG:4:10: warning: Id \"a\\b\" contains a backslash, so it can never match",
                   "CONFIG:5:30: warning: name \"gmHidden\" begins with \"gm\", so monsters of Id \"em003_00\" are "
                   "never reported",
                   "CONFIG:7:1: warning: text after the first JSON value is never read by the plug-in", kNoLanguage,
                   "The plug-in would start, with 4 warnings."}},
        CheckCase{"no entries",
                  "{\"MonsterName\": null}",
                  std::nullopt,
                  1,
                  {"CONFIG: 0 entries taken", "CONFIG: warning: no entries: monsters are shown by their identifiers",
                   kNoLanguage, "The plug-in would start, with 1 warning."}}));

TEST(ToolCheckArguments, ANamedLanguageFileReplacesTheFoldersOwn) {
  GameFolder folder;
  folder.writeConfig(kTwoEntries);
  folder.writeLanguage("not json");
  writeFile(folder.root() / "mine.json", kFullLanguage);
  ToolResult result =
      runTool({"check", pathText(folder.pluginsDir()), "--language", pathText(folder.root() / "mine.json")});
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_NE(result.out.find(pathText(folder.root() / "mine.json") + ": all eleven phrases taken from the file"),
            std::string::npos)
      << result.out;

  result = runTool({"check", pathText(folder.root() / "absent")});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("is not a folder"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace qwtest
