// `quarrywatch-sim run` plays every reading the game's memory can hold: negative, zero, above the maximum, huge.
// The tool runs as a process; its chat is compared record by record, its warnings line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_findings.h"
#include "test_folders.h"
#include "tool_process.h"
#include "tool_test_files.h"

namespace qwtest {
namespace {

// One raw record as `run --raw` prints it.
std::string record(int frame, const std::string& message) {
  return "[frame " + std::to_string(frame) + "] " + std::to_string(message.size()) + " bytes: " + message + "\n";
}

std::string healthLine(const std::string& percent, const std::string& colour, int pairs) {
  std::string bar = "\n";
  for (int i = 0; i < pairs; ++i) bar += "▇▇";
  return styled("Alpha", "ORANGE") + "当前血量为" + styled(percent, colour) + styled(bar, colour);
}

const std::string kAnnounced = std::string(kNewMonster) + styled("Alpha", "ORANGE");

class Readings : public ::testing::Test {
 protected:
  void SetUp() override { folder.writeConfig(R"({"MonsterName":[{"Id":"em001_00","Name":"Alpha"}]})"); }
  std::filesystem::path scenario() const { return folder.root() / "hunt.json"; }
  ToolResult run(const std::string& text) {
    writeFile(scenario(), text);
    return runTool({"run", pathText(scenario()), "--plugins", pathText(folder.pluginsDir()), "--raw"});
  }
  // What check finds in the folder, which run prints first, then the start.
  std::string loaded() const {
    return checkFindings({"check", pathText(folder.pluginsDir())}, {pathText(folder.pluginsDir())}) +
           "Load() returned true\n";
  }
  // "FILE:WHERE: warning: MESSAGE" and a line end.
  std::string warning(const std::string& where, const std::string& message) const {
    return pathText(scenario()) + ":" + where + ": warning: " + message + "\n";
  }

  GameFolder folder;
};

// The monster "a" is Alpha at [1, 2, 3]; MONSTER adds to its declaration (line 3, from column 76), frame 0 spawns
// it and EVENT happens on frame 1 (line 6, from column 10).
std::string hunt(const std::string& monster, const std::string& event) {
  return "{\n  \"frames\": 2,\n  \"monsters\": { \"a\": { \"path\": \"enemy\\\\em\\\\em001_00\", \"position\": [1, 2, "
         "3]" +
         monster + " } },\n  \"timeline\": {\n    \"0\": { \"spawn\": \"a\" },\n    \"1\": " + event + "\n  }\n}\n";
}

struct ReadingCase {
  const char* what;
  std::string monster;  // more of the declaration, after a comma
  std::string event;    // frame 1's event
  std::string where;    // LINE:COLUMN of the warning; empty: no warning
  std::string warning;
  std::string frame1;  // the one message of frame 1; empty: none
};

TEST_F(Readings, EachReadingIsPlayedWithAtMostAWarning) {
  const std::string played = ", but it is played as given";
  const ReadingCase cases[] = {
      {"a negative health", ", \"maxHealth\": 100", R"({ "set": "a", "health": -5 })", "6:34",
       "\"health\" is negative (-5): a real game seldom holds that" + played, healthLine("-5.0%", "DARKRED", 1)},
      {"a spawn above the maximum, then a fall", ", \"maxHealth\": 100, \"health\": 150",
       R"({ "set": "a", "health": 50 })", "3:106",
       "monster \"a\" spawns with more \"health\" than its \"maxHealth\": a real game seldom does that" + played,
       healthLine("50.0%", "YELLOW", 5)},
      {"a maximum of 0", ", \"maxHealth\": 0", R"({ "set": "a", "health": 5 })", "3:91",
       "\"maxHealth\" is 0: a real game's monsters have more, and the plug-in reports no health of a monster whose "
       "maximum is 0",
       ""},
      {"a maximum ramped below 0", ", \"maxHealth\": 10", R"({ "ramp": "a", "over": 1, "maxHealth": -5 })", "6:49",
       "\"maxHealth\" is negative (-5): a real game seldom holds that" + played, healthLine("-200%", "DARKRED", 1)},
      {"a negative build-up", ", \"maxHealth\": 100", R"({ "set": "a", "stun": { "buildup": -0.5 } })", "6:45",
       "\"buildup\" is negative (-0.5): a real game seldom holds that" + played, ""},
      {"a timer below 0, as when its effect ends", ", \"maxHealth\": 100", R"({ "set": "a", "stun": { "timer": -1 } })",
       "", "", ""},
      {"a build-up beyond the whole numbers a line shows", ", \"maxHealth\": 100",
       R"({ "set": "a", "stun": { "buildup": 3e9, "buildupLimit": 100 } })", "6:45",
       "\"buildup\" is 3e9, beyond the whole numbers a status line shows (-2147483648 to 2147483647): the line shows "
       "the nearer end",
       styled("Alpha", "ORANGE") + "眩晕(2147483647/100)"},
      {"a health nearer to 0 than a float holds", ", \"maxHealth\": 100", R"({ "set": "a", "health": 1e-50 })", "6:34",
       "\"health\" is 1e-50, nearer to 0 than a 32-bit float holds: it is played as 0", ""},
      {"the largest float as the file writes it", ", \"maxHealth\": 3.4028235e38", R"({ "set": "a", "health": 1e38 })",
       "", "", healthLine("29.3%", "ORANGE", 2)},
      {"a health of 0", ", \"maxHealth\": 100", R"({ "set": "a", "health": 0 })", "", "", ""},
  };
  for (const ReadingCase& c : cases) {
    ToolResult result = run(hunt(c.monster, c.event));
    EXPECT_EQ(result.status, 0) << c.what;
    EXPECT_EQ(result.err, c.where.empty() ? "" : warning(c.where, c.warning)) << c.what;
    std::string chat = loaded() + record(0, kAnnounced) + (c.frame1.empty() ? "" : record(1, c.frame1));
    EXPECT_EQ(result.out, chat) << c.what;
  }
}

// A negative current health (-5 of 100): a DARKRED line with one pair and -5.0% on each report walk, until the
// threshold, lowered by 0.1 from 0.9 at each line, has passed below -0.05: ten lines.
TEST_F(Readings, ANegativeHealthOfFiveInAHundredGivesTenDarkRedLines) {
  ToolResult result = run(R"({
  "frames": 14,
  "monsters": { "a": { "path": "enemy\\em\\em001_00", "maxHealth": 100, "health": -5, "position": [1, 2, 3] } },
  "timeline": { "0": { "spawn": "a" } }
})");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, warning("3:83",
                                "\"health\" is negative (-5): a real game seldom holds that, but it is "
                                "played as given"));
  // The scan that takes the monster in announces it and walks its health; each later scan walks it again.
  std::string line = healthLine("-5.0%", "DARKRED", 1);
  std::string expected = loaded() + record(0, kAnnounced);
  for (int frame = 0; frame < 10; ++frame) expected += record(frame, line);
  EXPECT_EQ(result.out, expected);
}

}  // namespace
}  // namespace qwtest
