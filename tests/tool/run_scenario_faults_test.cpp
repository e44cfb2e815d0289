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

// Every test runs the plug-in on a config with an empty name list, and most test only the scenario
// reader's messages, so the names do not matter.
class ScenarioFaults : public ::testing::Test {
 protected:
  void SetUp() override { folder.writeConfig(R"({"MonsterName":[]})"); }
  std::filesystem::path scenario() const { return folder.root() / "hunt.json"; }
  // Neither --raw nor --html is passed: every case expects an empty standard output, so the chat's
  // format never comes into play.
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

// A scenario and every message it must produce, in order.
struct FaultsCase {
  const char* what;
  std::string scenario;
  std::vector<std::string> errors;  // LINE:COLUMN: error: MESSAGE
};

// Each case holds one fault that could end reading early, such as a missing member, an undeclared
// name, a bad frame key or trailing text, followed by faults that must still be reported. For
// example, "1:20" is the opening brace of monster "a"'s object, where its missing "path" is
// reported.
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
  // Status 2 and an empty standard output mean the scenario was refused before anything played.
  for (const FaultsCase& c : cases) {
    ToolResult result = run(c.scenario);
    EXPECT_EQ(result.status, 2) << c.what;
    EXPECT_EQ(result.out, "") << c.what << ": something ran";
    EXPECT_EQ(result.err, errors(c.errors)) << c.what;
  }
}

// Every fault the scenario reader names, each in a scenario of its own, compared whole. A value at a cap is shown
// accepted beside a fault of another member ("frames": 0), so the scenario stops before a million frames play and the
// whole output names that other fault alone.
TEST_F(ScenarioFaults, EachFaultIsNamedInItsOwnWords) {
  // This prefix declares "a" and spawns it on frame 0, then leaves the event array open, so each
  // case appends one event and closes it with "]}}". The prefix is 89 characters long, so an
  // appended event starts at column 90, and a "stun" object after `{"set": "a", ` starts at column
  // 111.
  const std::string kSpawned =
      R"({"monsters": {"a": {"path": "a\\b", "maxHealth": 1}}, "timeline": {"0": [{"spawn": "a"}, )";
  // A case at a limit adds "frames": 0, so the only message is about frames and it points at that
  // value. In `{"scanEvery": 1000000, "frames": 0}`, the 0 is at column 34, which shows 1000000
  // was accepted. Cases just past a limit name the value itself.
  const FaultsCase cases[] = {
      {"a member given twice",
       "{\"frames\": 3, \"frames\": 4}",
       {"1:15: error: member \"frames\" is given twice in one object; only this one would count"}},
      {"a scenario that is no object", "[1]", {"1:1: error: a scenario must be an object, not an array"}},
      {"monsters that are no object",
       "{\"monsters\": []}",
       {"1:14: error: \"monsters\" must be an object, not an array"}},
      {"a monster that is no object",
       "{\"monsters\": {\"a\": 5}}",
       {"1:20: error: monster \"a\" must be an object, not a number"}},
      {"an unknown member of a monster",
       "{\"monsters\": {\"a\": {\"path\": \"a\\\\b\", \"maxHealth\": 1, \"hp\": 1}}}",
       {"1:53: error: unknown member \"hp\" in monster \"a\" (known: path, maxHealth, health, position)"}},
      {"a monster without its maximum",
       "{\"monsters\": {\"a\": {\"path\": \"a\\\\b\"}}}",
       {"1:20: error: monster \"a\" needs \"maxHealth\""}},
      {"a path of 511 bytes, the most the game holds",
       "{\"monsters\": {\"a\": {\"path\": \"" + std::string(511, 'p') + "\", \"maxHealth\": 1}}, \"frames\": 0}",
       {"1:572: error: \"frames\" must be a whole number from 1 to 1000000"}},
      {"a path of 512 bytes",
       "{\"monsters\": {\"a\": {\"path\": \"" + std::string(512, 'p') + "\", \"maxHealth\": 1}}}",
       {"1:29: error: \"path\" is 512 bytes long; the game holds 511 at most"}},
      {"a NUL in a text",
       "{\"description\": \"a\\u0000b\"}",
       {"1:17: error: \"description\" must not hold a NUL character"}},
      {"a game version of 4096 bytes",
       "{\"gameVersion\": \"" + std::string(4096, '4') + "\", \"frames\": 0}",
       {"1:4127: error: \"frames\" must be a whole number from 1 to 1000000"}},
      {"a game version of 4097 bytes",
       "{\"gameVersion\": \"" + std::string(4097, '4') + "\"}",
       {"1:17: error: \"gameVersion\" is 4097 bytes long; the game holds 4096 at most"}},
      {"a log level that is no whole number",
       "{\"minLogLevel\": 1.5}",
       {"1:17: error: \"minLogLevel\" must be a whole number from -2147483648 to 2147483647"}},
      {"a stage beyond 32 bits",
       "{\"stage\": 2147483648}",
       {"1:11: error: \"stage\" must be a whole number from -2147483648 to 2147483647"}},
      {"a stage at the 32-bit ends",
       "{\"stage\": -2147483648, \"minLogLevel\": 2147483647, \"frames\": 0}",
       {"1:61: error: \"frames\" must be a whole number from 1 to 1000000"}},
      {"scanEvery at its cap",
       "{\"scanEvery\": 1000000, \"frames\": 0}",
       {"1:34: error: \"frames\" must be a whole number from 1 to 1000000"}},
      {"scanEvery past its cap",
       "{\"scanEvery\": 1000001}",
       {"1:15: error: \"scanEvery\" must be a whole number from 0 to 1000000"}},
      {"scanEvery below 0",
       "{\"scanEvery\": -1}",
       {"1:15: error: \"scanEvery\" must be a whole number from 0 to 1000000"}},
      {"frames at its cap",
       "{\"frames\": 1000000, \"scanEvery\": -1}",
       {"1:34: error: \"scanEvery\" must be a whole number from 0 to 1000000"}},
      {"frames past its cap",
       "{\"frames\": 1000001}",
       {"1:12: error: \"frames\" must be a whole number from 1 to 1000000"}},
      {"frame key at its cap",
       "{\"timeline\": {\"999999\": {\"scan\": true}}, \"frames\": 0}",
       {"1:52: error: \"frames\" must be a whole number from 1 to 1000000"}},
      {"frame key past its cap",
       "{\"timeline\": {\"1000000\": {\"scan\": true}}}",
       {"1:15: error: frame \"1000000\" is not a frame number (0, 1, 2, ... below 1000000, without leading zeros)"}},
      {"a frame key with a leading zero",
       "{\"timeline\": {\"01\": {\"scan\": true}}}",
       {"1:15: error: frame \"01\" is not a frame number (0, 1, 2, ... below 1000000, without leading zeros)"}},
      {"a timeline that is no object",
       "{\"timeline\": []}",
       {"1:14: error: \"timeline\" must be an object, not an array"}},
      {"events that are neither",
       "{\"timeline\": {\"0\": 5}}",
       {"1:20: error: the events of frame 0 must be an array of events, or one event"}},
      {"events under a misnamed key",
       "{\"timeline\": {\"x\": 5}}",
       {"1:15: error: frame \"x\" is not a frame number (0, 1, 2, ... below 1000000, without leading zeros)",
        "1:20: error: the events of frame \"x\" must be an array of events, or one event"}},
      {"an event that is no object",
       "{\"timeline\": {\"0\": [5]}}",
       {"1:21: error: an event must be an object, not a number"}},
      {"an empty event",
       "{\"timeline\": {\"0\": {}}}",
       {"1:20: error: an event needs one of spawn, place, set, ramp, stage, chat, scan"}},
      {"an event doing two things",
       "{\"timeline\": {\"0\": {\"chat\": \"a\", \"scan\": true}}}",
       {"1:20: error: an event does one thing; this one has \"chat\" and \"scan\""}},
      {"a scan that is no truth value",
       "{\"timeline\": {\"0\": {\"scan\": 1}}}",
       {"1:29: error: \"scan\" must be true or false, not a number"}},
      {"a member a stage event lacks",
       "{\"timeline\": {\"0\": {\"stage\": 1, \"at\": [1, 2, 3]}}}",
       {"1:33: error: unknown member \"at\" in a stage event (known: stage)"}},
      {"a chat line of 511 bytes",
       "{\"timeline\": {\"0\": {\"chat\": \"" + std::string(511, 'c') + "\"}}, \"frames\": 0}",
       {"1:556: error: \"frames\" must be a whole number from 1 to 1000000"}},
      {"a chat line of 512 bytes",
       "{\"timeline\": {\"0\": {\"chat\": \"" + std::string(512, 'c') + "\"}}}",
       {"1:29: error: \"chat\" is 512 bytes long; the game holds 511 at most"}},
      {"a spawn naming no text",
       "{\"timeline\": {\"0\": {\"spawn\": 5}}}",
       {"1:30: error: \"spawn\" must be a text in quotes, not a number"}},
      {"a set event naming no field",
       kSpawned + "{\"set\": \"a\"}]}}",
       {"1:90: error: a set event names no field: health, maxHealth, stun, paralysis, sleep, pitfall or shock"}},
      {"a status naming no reading",
       kSpawned + "{\"set\": \"a\", \"stun\": {}}]}}",
       {"1:111: error: \"stun\" names no reading: buildup, buildupLimit, timer or timerLimit"}},
      {"a status that is no object",
       kSpawned + "{\"set\": \"a\", \"stun\": 5}]}}",
       {"1:111: error: \"stun\" must be an object, not a number"}},
      {"a misspelt reading",
       kSpawned + "{\"set\": \"a\", \"stun\": {\"buildp\": 1}}]}}",
       {"1:111: error: \"stun\" names no reading: buildup, buildupLimit, timer or timerLimit",
        "1:112: error: unknown member \"buildp\" in \"stun\" (known: buildup, buildupLimit, timer, timerLimit); did "
        "you mean \"buildup\"?"}},
      {"a place event without a position",
       kSpawned + "{\"place\": \"a\"}]}}",
       {"1:90: error: a place event needs \"at\" when its monster is declared without a position"}},
      {"a ramp without its length",
       kSpawned + "{\"ramp\": \"a\", \"health\": 0}]}}",
       {"1:90: error: a ramp event needs \"over\", the number of frames it takes"}},
      {"a ramp of no frames",
       kSpawned + "{\"ramp\": \"a\", \"over\": 0, \"health\": 0}]}}",
       {"1:112: error: \"over\" must be a whole number from 1 to 1000000"}},
      {"a ramp at its cap",
       kSpawned + "{\"ramp\": \"a\", \"over\": 1000000, \"health\": 0}]}, \"frames\": 0}",
       {"1:147: error: \"frames\" must be a whole number from 1 to 1000000"}},
      {"a ramp past its cap",
       kSpawned + "{\"ramp\": \"a\", \"over\": 1000001, \"health\": 0}]}}",
       {"1:112: error: \"over\" must be a whole number from 1 to 1000000"}},
      {"a member a ramp lacks",
       kSpawned + "{\"ramp\": \"a\", \"over\": 2, \"at\": 1}]}}",
       {"1:115: error: unknown member \"at\" in a ramp event (known: ramp, over, health, maxHealth, stun, paralysis, "
        "sleep, pitfall, shock)"}},
  };
  // Every fault, alone or not, gives status 2 and leaves standard output empty.
  for (const FaultsCase& c : cases) {
    ToolResult result = run(c.scenario);
    EXPECT_EQ(result.status, 2) << c.what;
    EXPECT_EQ(result.out, "") << c.what << ": something ran";
    EXPECT_EQ(result.err, errors(c.errors)) << c.what;
  }
}

// Syntax faults the reader explains in its own words before the library's, compared whole.
TEST_F(ScenarioFaults, SyntaxFaultsAreExplainedBeforeTheLibrarysWords) {
  // The control character's literal is split after \x01 because "\x01b" would be read as one hex
  // escape and would not give the byte 0x01 followed by 'b'. Each message gives the reader's words
  // first and the JSON library's in parentheses.
  const FaultsCase cases[] = {
      {"a control character inside a text",
       "{\"description\": \"a\x01"
       "b\"}",
       {"1:19: error: a control character (U+0001) inside a text, which editors show as nothing or as a box; delete "
        "it (the JSON library says: syntax error while parsing "
        "value - invalid string: control character U+0001 (SOH) must be escaped to \\u0001; last read: "
        "'\"a<U+0001>')"}},
      {"a colon missing after a name",
       "{\"frames\" 3}",
       {"1:10: error: a colon (:) is missing after this name (the JSON library says: syntax error while parsing "
        "object separator - unexpected number literal; expected ':')"}},
  };
  // Syntax faults are refused the same way as all others, with status 2 and nothing on standard
  // output.
  for (const FaultsCase& c : cases) {
    ToolResult result = run(c.scenario);
    EXPECT_EQ(result.status, 2) << c.what;
    EXPECT_EQ(result.out, "") << c.what << ": something ran";
    EXPECT_EQ(result.err, errors(c.errors)) << c.what;
  }
}

// A scenario name that holds no readable file is refused before anything runs, in one whole line. Regular files only:
// a FIFO would keep the reader waiting for ever.
TEST_F(ScenarioFaults, AScenarioNameThatHoldsNoFileIsRefusedInOneLine) {
  // A name under the root that was never created, so the file cannot be read.
  const std::filesystem::path missing = folder.root() / "absent.json";
  // A real folder, so the name exists but is not a file.
  const std::filesystem::path subfolder = folder.root() / "hunts";
  std::filesystem::create_directories(subfolder);
  // Each name is paired with the words that follow "PATH: error: ".
  struct NameCase {
    std::filesystem::path scenario;
    std::string message;
  };
  // These two cases hold on every system, while the FIFO and device cases are added only where
  // mkfifo and /dev/zero exist.
  std::vector<NameCase> cases{{missing, "cannot be read"}, {subfolder, "is a folder, not a file"}};
#ifndef _WIN32
  // Neither is opened: the FIFO would keep the run waiting, the device would never end.
  const std::filesystem::path fifo = folder.root() / "fifo.json";
  // The name ends in .json but, through the link, points at a device that never runs out of bytes,
  // so the refusal must depend on what the name points at, not on how it is spelt.
  const std::filesystem::path device = folder.root() / "device.json";
  // ASSERT stops the test if the FIFO cannot be made, since the FIFO case would otherwise test
  // nothing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", device);
  // The FIFO and the device get the same message.
  cases.push_back({fifo, "is a FIFO, a device or a socket, not a file; it is not read"});
  cases.push_back({device, "is a FIFO, a device or a socket, not a file; it is not read"});
#endif
  // Unlike the tool's command-line errors, these lines begin with the scenario's path and
  // "error:", not the tool's name.
  for (const NameCase& c : cases) {
    ToolResult result = runTool({"run", pathText(c.scenario), "--plugins", pathText(folder.pluginsDir())});
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.out, "") << c.message;
    EXPECT_EQ(result.err, pathText(c.scenario) + ": error: " + c.message + "\n");
  }
}

// What the command line names must be usable: a plug-in folder that is a file stops the run (status 2), a plug-in
// build that cannot be loaded stops the game's setup (status 1).
TEST_F(ScenarioFaults, AnUnusableFolderOrPlugInOnTheCommandLineIsNamedInOneLine) {
  // A valid one-frame scenario, so that only the folder or the plug-in can be at fault.
  writeFile(scenario(), R"({"frames": 1})");
  // An existing empty file given where --plugins expects a folder.
  const std::filesystem::path notAFolder = folder.root() / "plugins.txt";
  writeFile(notAFolder, "");
  ToolResult result = runTool({"run", pathText(scenario()), "--plugins", pathText(notAFolder)});
  // The folder is checked before anything plays, so the run fails with status 2 and nothing on
  // standard output.
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "quarrywatch-sim: " + pathText(notAFolder) + " is not a folder\n");

  // An empty file is no loadable library, whatever its name.
  const std::filesystem::path notAPlugIn = folder.root() / "Quarrywatch.dll";
  writeFile(notAPlugIn, "");
  // The bundled plug-in files, chosen by no one, print no findings before the setup fails.
  result = runTool({"run", pathText(scenario()), "--plugin", pathText(notAPlugIn)});
  // Status 1 separates a failed setup from the status 2 of a refused command line, and standard
  // output stays empty.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
#ifndef _WIN32
  // After the path, the system loader's own words.
  EXPECT_EQ(result.err, "quarrywatch-sim: cannot open the plug-in " + pathText(notAPlugIn) + ": " +
                            pathText(notAPlugIn) + ": file too short\n");
#else
  // Only the fixed prefix is compared here, because the reason that follows is the system's own
  // wording.
  EXPECT_TRUE(result.err.starts_with("quarrywatch-sim: cannot open the plug-in " + pathText(notAPlugIn) + ": "))
      << "Windows words the reason itself: " << result.err;
#endif
}

// Twelve faults planted where a scenario's author makes them, and two readings that are only warned of: all named
// in the one run, in line order, and nothing plays.
TEST_F(ScenarioFaults, AScenarioWithTwelveFaultsNamesThemAllInLineOrder) {
  // Faults in the scenario's top level, its monsters and its timeline, with two warnings among
  // them. Warnings and errors are listed together in line and column order, and the run still
  // refuses with status 2. Frame 7 stands beyond the 5 frames, and 1e39 lies beyond a 32-bit
  // float.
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
  // Even with warnings among them, the errors stop the run before any frame plays.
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
  // The counts are the limit itself, one past it (where the summary says "more error"), and far
  // past it.
  for (std::size_t count : {std::size_t{100}, std::size_t{101}, std::size_t{100'000}}) {
    SCOPED_TRACE(count);
    std::vector<std::string> expected;
    // The first min(count, 100) members are named one by one.
    for (std::size_t i = 0; i < std::min<std::size_t>(count, 100); ++i) {
      expected.push_back(std::to_string(i + 2) + ":1: error: unknown member \"u" + std::to_string(i) +
                         "\" in the scenario" + known);
    }
    if (count > 100) {
      expected.push_back("102:1: error: " + std::to_string(count - 100) +
                         (count == 101 ? " more error" : " more errors") +
                         " like the one at line 2, column 1, from here on, are not shown; mend those shown and check "
                         "again");
    }
    // With 100000 members, the tool must still reject the file and print only 101 lines.
    ToolResult result = run(unknownMembers(count));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, errors(expected));
  }
}

}  // namespace
}  // namespace qwtest
