// A faulty scenario is refused with every fault the reader can name, in one run and in the order they stand in the
// file: one fault never hides another. The tool runs as a process; its messages are compared whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "test_folders.h"
#include "tool_process.h"
#include "tool_test_files.h"

namespace qwtest {
namespace {

class ScenarioFaults : public ::testing::Test {
 protected:
  void SetUp() override { folder.writeConfig(R"({"MonsterName":[]})"); }
  std::filesystem::path scenario() const { return folder.root() / "hunt.json"; }
  ToolResult run(const std::string& text) {
    writeFile(scenario(), text);
    return runTool({"run", pathText(scenario()), "--plugins", pathText(folder.pluginsDir())});
  }
  // Each "LINE:COLUMN: error: MESSAGE" after the file's name, one line each.
  std::string errors(const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& line : lines) text += pathText(scenario()) + ":" + line + "\n";
    return text;
  }

  GameFolder folder;
};

struct FaultsCase {
  const char* what;
  std::string scenario;
  std::vector<std::string> errors;  // LINE:COLUMN: error: MESSAGE
};

TEST_F(ScenarioFaults, OneFaultDoesNotHideTheNext) {
  const FaultsCase cases[] = {
      {"a monster without a path, its other members checked all the same",
       R"({"monsters": {"a": {"maxHealth": "big", "position": [1, 2]}}})",
       {"1:20: error: monster \"a\" needs \"path\"", "1:34: error: \"maxHealth\" must be a number, not a text",
        "1:53: error: \"position\" must be an array of three numbers [x, y, z]"}},
      {"an undeclared monster, the event's fields checked all the same",
       R"({"timeline": {"0": {"set": "ghost", "health": "low"}}})",
       {"1:28: error: monster \"ghost\" is not declared in \"monsters\"",
        "1:47: error: \"health\" must be a number, not a text"}},
      {"a monster used before its spawn, the ramp's fields and frames checked all the same",
       "{\"frames\": 3, \"monsters\": {\"a\": {\"path\": \"a\\\\b\", \"maxHealth\": 1}},\n"
       "\"timeline\": {\"0\": {\"ramp\": \"a\", \"over\": 5, \"stun\": {\"buildup\": []}}}}",
       {"2:28: error: monster \"a\" is used before it is spawned",
        "2:41: error: the ramp ends at frame 4, beyond the scenario's 3 frames (0 to 2)",
        "2:64: error: \"buildup\" must be a number, not an array"}},
      {"a key that is no frame number, its events checked all the same",
       "{\"timeline\": {\"x1\": {\"chat\": 5}}}",
       {"1:15: error: frame \"x1\" is not a frame number (0, 1, 2, ... below 1000000, without leading zeros)",
        "1:30: error: \"chat\" must be a text in quotes, not a number"}},
      {"a place event whose monster is undeclared, its position checked all the same",
       R"({"timeline": {"0": {"place": "ghost", "at": [1, "2", 3]}}})",
       {"1:30: error: monster \"ghost\" is not declared in \"monsters\"",
        "1:49: error: a coordinate must be a number, not a text"}},
      {"text after the value, which is checked all the same",
       "{\"frames\": \"3\"}\n{}",
       {"1:12: error: \"frames\" must be a whole number from 1 to 1000000, not a text",
        "2:1: error: text after the scenario's JSON value; remove it"}},
  };
  for (const FaultsCase& c : cases) {
    ToolResult result = run(c.scenario);
    EXPECT_EQ(result.status, 2) << c.what;
    EXPECT_EQ(result.out, "") << c.what << ": something ran";
    EXPECT_EQ(result.err, errors(c.errors)) << c.what;
  }
}

// Twelve faults planted where a scenario's author makes them, and two readings that are only warned of: all named
// in the one run, in line order, and nothing plays.
TEST_F(ScenarioFaults, AScenarioWithTwelveFaultsNamesThemAllInLineOrder) {
  ToolResult result = run(R"({
  "frames": 5,
  "scanEvry": 1,
  "monsters": {
    "a": { "maxHealth": "big", "health": -5, "position": [1, 2] },
    "b": { "path": "enemy\\em\\em002_00", "maxHealth": 100, "health": 150, "position": [1, 2, 3] }
  },
  "timeline": {
    "0": [{ "spawn": "b" }, { "spawn": "ghost" }],
    "1": { "set": "b", "health": "low", "stun": { "buildup": true } },
    "2": { "set": "b", "health": 1e39 },
    "x3": { "ramp": "b", "over": 2, "health": null },
    "4": { "chat": 5 },
    "7": { "place": "b", "at": [1, 2, 3] }
  }
})");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            errors({
                "3:3: error: unknown member \"scanEvry\" in the scenario (known: description, gameVersion, "
                "minLogLevel, stage, scanEvery, frames, monsters, timeline); did you mean \"scanEvery\"?",
                "5:10: error: monster \"a\" needs \"path\"",
                "5:25: error: \"maxHealth\" must be a number, not a text",
                "5:42: warning: \"health\" is negative (-5): a real game seldom holds that, but it is played as given",
                "5:58: error: \"position\" must be an array of three numbers [x, y, z]",
                "6:71: warning: monster \"b\" spawns with more \"health\" than its \"maxHealth\": a real game "
                "seldom does that, but it is played as given",
                "9:40: error: monster \"ghost\" is not declared in \"monsters\"",
                "10:34: error: \"health\" must be a number, not a text",
                "10:62: error: \"buildup\" must be a number, not true or false",
                "11:34: error: \"health\" is 1e39, beyond what a 32-bit float holds: the game keeps numbers from "
                "-3.4028235e38 to 3.4028235e38",
                "12:5: error: frame \"x3\" is not a frame number (0, 1, 2, ... below 1000000, without leading "
                "zeros)",
                "12:47: error: \"health\" must be a number, not null",
                "13:20: error: \"chat\" must be a text in quotes, not a number",
                "14:5: error: frame 7, beyond the scenario's 5 frames (0 to 4)",
            }));
}

// A scenario of count unknown members, one a line.
std::string unknownMembers(std::size_t count) {
  std::string text = "{\"frames\": 1";
  for (std::size_t i = 0; i < count; ++i) text += ",\n\"u" + std::to_string(i) + "\": 1";
  return text + "}";
}

// Problems of one kind are told up to 100; past that, one line counts the rest where the first of them stands.
TEST_F(ScenarioFaults, ManyProblemsOfOneKindAreBounded) {
  const std::string known =
      " (known: description, gameVersion, minLogLevel, stage, scanEvery, frames, monsters, timeline)";
  for (std::size_t count : {std::size_t{100}, std::size_t{101}, std::size_t{100'000}}) {
    SCOPED_TRACE(count);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < std::min<std::size_t>(count, 100); ++i) {
      expected.push_back(std::to_string(i + 2) + ":1: error: unknown member \"u" + std::to_string(i) +
                         "\" in the scenario" + known);
    }
    if (count > 100) {
      expected.push_back("102:1: error: " + std::to_string(count - 100) +
                         " more like the one at line 2, column 1, from here on, are not shown; mend those shown and "
                         "check again");
    }
    ToolResult result = run(unknownMembers(count));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, errors(expected));
  }
}

// Only a regular file is read as a scenario: a folder is named, and a FIFO or a device is never opened, so the run
// ends instead of waiting.
TEST_F(ScenarioFaults, AScenarioThatIsNoRegularFileIsNamedAndNotRead) {
  std::filesystem::create_directory(folder.root() / "folder.json");
  ToolResult result =
      runTool({"run", pathText(folder.root() / "folder.json"), "--plugins", pathText(folder.pluginsDir())});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, pathText(folder.root() / "folder.json") + ": error: is a folder, not a file\n");
#ifndef _WIN32
  ASSERT_EQ(mkfifo((folder.root() / "fifo.json").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder.root() / "device.json");
  for (const char* name : {"fifo.json", "device.json"}) {
    result = runTool({"run", pathText(folder.root() / name), "--plugins", pathText(folder.pluginsDir())});
    EXPECT_EQ(result.status, 2) << name;
    EXPECT_EQ(result.err, pathText(folder.root() / name) +
                              ": error: is a FIFO, a device or a socket, not a file; it is not read\n");
  }
#endif
}

}  // namespace
}  // namespace qwtest
