// `quarrywatch-sim run` end to end: the built tool, the real plug-in, the chat as printed.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "help_texts.h"
#include "test_folders.h"
#include "tool_process.h"
#include "tool_test_files.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace qwtest {
namespace {

// One raw record: the frame and the exact bytes of one message.
struct Record {
  // Frame number as printed between "[frame " and "] ".
  int frame;
  std::string message;
};

// Reads the records after the loader's lines back by their byte counts, so line breaks inside messages are kept.
std::vector<Record> rawRecords(const std::string& out) {
  std::vector<Record> records;
  // Starts at the first record, so the "Load() returned true" line and anything else before it is
  // skipped; with no record at all the result is empty.
  std::size_t at = out.find("[frame ");
  while (at != std::string::npos && at < out.size()) {
    // The raw layout is "[frame N] SIZE bytes: MESSAGE\n", so "] " ends the frame number and "
    // bytes: " ends the byte count.
    std::size_t close = out.find("] ", at);
    std::size_t colon = out.find(" bytes: ", close);
    // The frame number starts seven characters after the record's start; for "[frame 12] 5 bytes:
    // hello\n", at is 0, close is 9 and the number is substr(7, 2), which is "12".
    int frame = std::stoi(out.substr(at + 7, close - at - 7));
    // The byte count sits between "] " and " bytes: ": in the same example that is substr(11, 1),
    // which is "5".
    std::size_t size = std::stoul(out.substr(close + 2, colon - close - 2));
    // Skips the eight characters of " bytes: ", so the message begins at 20 in the example.
    std::size_t begin = colon + 8;
    // The message is cut by its byte count rather than at a line end, so a line break inside it,
    // such as the one before a health bar, stays part of the message.
    records.push_back({frame, out.substr(begin, size)});
    // A wrong byte count shows up here, because the byte just after the counted message must be
    // the record's closing line end.
    EXPECT_EQ(out[begin + size], '\n') << "record of frame " << frame << " not closed by a line end";
    // The next record is expected to begin straight after that line end; the loop stops once this
    // passes the end of the output.
    at = begin + size + 1;
  }
  return records;
}

// A record counts once however often the part occurs in it, so atLeast compares against a number
// of messages, not of occurrences.
std::size_t countContaining(const std::vector<Record>& records, const std::string& part) {
  std::size_t count = 0;
  for (const Record& record : records) count += record.message.find(part) != std::string::npos ? 1 : 0;
  return count;
}

// One expected kind of message: a label for the failure, a substring that marks it, and how many
// records must contain it.
struct Expected {
  const char* what;
  std::string part;
  std::size_t atLeast;
};

// The whole chat, byte for byte, as reviewed in expected/demo-hunt.raw (see expected/README.md to regenerate it).
TEST(ToolRun, TheDemoHuntPrintsExactlyTheReviewedChat) {
  // The file named by QW_DEMO_EXPECTED_CHAT is the reference, and an empty read stops the test
  // before the comparison.
  const std::string reviewed = readAll(QW_DEMO_EXPECTED_CHAT);
  ASSERT_FALSE(reviewed.empty()) << "cannot read " << QW_DEMO_EXPECTED_CHAT;
  ToolResult result = runTool({"run", QW_DEMO_SCENARIO, "--raw"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // The comparison is whole and byte for byte, so any change to the plug-in's wording, colours or
  // frame timing fails here until the file is regenerated.
  EXPECT_EQ(result.out, reviewed);
}

// The reviewed chat keeps every kind of line, so a regeneration cannot quietly lose one.
TEST(ToolRun, TheReviewedDemoChatShowsEveryKindOfLine) {
  const std::string reviewed = readAll(QW_DEMO_EXPECTED_CHAT);
  // Everything before the first record must be exactly the Load line, so no findings or loader
  // lines may appear in the reviewed raw chat.
  EXPECT_EQ(reviewed.substr(0, reviewed.find("[frame ")), "Load() returned true\n");
  std::vector<Record> records = rawRecords(reviewed);
  // Health lines carry their style name right after this prefix, so each colour is matched as this
  // prefix followed by e.g. "GREEN_DEFAULT>".
  std::string health = "当前血量为 <STYL MOJI_";
  // Only the start of the reply is matched, as a substring.
  std::string statusOn = "状态显";
  const Expected expectations[] = {
      {"new monster", std::string(kNewMonster) + styled("Cinderhorn", "ORANGE"), 1},
      {"second new monster", std::string(kNewMonster) + styled("Mirefang", "ORANGE"), 1},
      {"GREEN health", health + "GREEN_DEFAULT>", 1},
      {"YELLOW health", health + "YELLOW_DEFAULT>", 1},
      {"ORANGE health", health + "ORANGE_DEFAULT>", 1},
      {"RED health", health + "RED_DEFAULT>", 1},
      {"DARKRED health", health + "DARKRED_DEFAULT>", 1},
      {"stun build-up", "< / STYL > 眩晕(", 1},
      {"paralysis build-up", "< / STYL > 麻痹(", 1},
      {"sleep build-up", "< / STYL > 睡眠(", 1},
      {"stun recovery", "< / STYL > 眩晕恢复(", 1},
      {"paralysis recovery", "< / STYL > 麻痹恢复(", 1},
      {"sleep recovery", "< / STYL > 睡眠恢复(", 1},
      {"pitfall recovery", "< / STYL > 落穴恢复(", 1},
      {"shock recovery", "< / STYL > 麻痹陷阱恢复(", 1},
      {"version reply", std::string(kReplyPrefix) + "版本:1.1  DLL:Merrow", 1},
      {"reports off", std::string(kReplyPrefix) + "Mod <STYL MOJI_RED_DEFAULT>关闭</STYL>", 1},
      {"reports on", std::string(kReplyPrefix) + "Mod <STYL MOJI_GREEN_DEFAULT>启用</STYL>", 1},
      {"status lines off", std::string(kReplyPrefix) + "Mod <STYL MOJI_RED_DEFAULT>禁用</STYL>", 1},
      {"status lines on", std::string(kReplyPrefix) + statusOn, 1},
      {"monster announced again in the new stage", std::string(kNewMonster) + styled("Mirefang", "ORANGE"), 2},
  };
  // Each failing expectation is reported by its label, so a regeneration that drops a kind of line
  // names what went missing.
  for (const Expected& expected : expectations) {
    EXPECT_GE(countContaining(records, expected.part), expected.atLeast) << expected.what;
  }
  // The health bar stands on a line of its own inside the one message.
  EXPECT_GE(countContaining(records, "_DEFAULT>\n▇▇"), 5u);
}

// A one-monster hunt: announced on frame 0, one health line on frame 1, a command reply on frame 2.
constexpr std::string_view kSmallHunt = R"({
  "frames": 3,
  "monsters": { "alpha": { "path": "enemy\\em\\em001_00", "maxHealth": 10000, "position": [1, 2, 3] } },
  "timeline": {
    "0": { "spawn": "alpha" },
    "1": [{ "set": "alpha", "health": 4321 }, { "chat": "QWATCH:OFF" }]
  }
})";

// Each test gets a fresh game folder with a one-entry configuration that names em001_00 "Alpha",
// and the one-monster scenario written beside it.
class SmallHunt : public ::testing::Test {
 protected:
  // The single configuration entry is why the findings report "1 entry taken".
  void SetUp() override {
    folder.writeConfig(R"({"MonsterName":[{"Id":"em001_00","Name":"Alpha"}]})");
    writeFile(scenario(), kSmallHunt);
  }
  // The scenario lies in the folder root, outside the plug-ins folder, so check never looks at it.
  std::filesystem::path scenario() const { return folder.root() / "hunt.json"; }
  // The fixture's plug-ins folder is always passed, so the findings are printed first; the test's
  // own options follow it.
  ToolResult run(std::vector<std::string> options) {
    std::vector<std::string> arguments{"run", pathText(scenario()), "--plugins", pathText(folder.pluginsDir())};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return runTool(arguments);
  }
  // What check finds in the folder, written out: run prints it first, since --plugins names the folder.
  std::string findings() const {
    // No language file is written by SetUp, so the second finding always reports the built-in
    // phrases.
    return pathText(folder.pluginsDir() / "Quarrywatch.json") + ": 1 entry taken\n" +
           pathText(folder.pluginsDir() / "QuarrywatchLanguage.json") +
           ": not present; all eleven phrases keep their built-in texts\n";
  }

  // Supplies root(), pluginsDir() and writeConfig() for the test's files.
  GameFolder folder;
};

TEST_F(SmallHunt, RawPrintsEachMessagesExactBytesAsOneRecord) {
  // The announcement is the new-monster prefix followed by the configured name styled in ORANGE.
  std::string announced = std::string(kNewMonster) + styled("Alpha", "ORANGE");
  std::string off = std::string(kReplyPrefix) + "Mod <STYL MOJI_RED_DEFAULT>关闭</STYL>";
  // 4321 of 10000 is 43.21%, printed as "43.2%" in YELLOW, with an eight-block bar after a line
  // break in the same style.
  std::string healthLine =
      styled("Alpha", "ORANGE") + "当前血量为" + styled("43.2%", "YELLOW") + styled("\n▇▇▇▇▇▇▇▇", "YELLOW");
  // The count is message.size(), which is in bytes, so multi-byte characters in the Chinese text
  // count several times.
  auto record = [](int frame, const std::string& message) {
    return "[frame " + std::to_string(frame) + "] " + std::to_string(message.size()) + " bytes: " + message + "\n";
  };
  // The command is handled before the monitor, so its reply comes first and the switched-off report stays silent.
  ToolResult result = run({"--raw"});
  EXPECT_EQ(result.status, 0) << result.err;
  // Frame 1 shows only the reply; the health change set in that frame produces no message once
  // reports are off.
  EXPECT_EQ(result.out, findings() + "Load() returned true\n" + record(0, announced) + record(1, off));

  // The same hunt without the chat command and without "frames", so the health change on frame 1
  // is reported.
  writeFile(scenario(), R"({"monsters": { "alpha": { "path": "enemy\\em\\em001_00", "maxHealth": 10000,
    "position": [1, 2, 3] } }, "timeline": { "0": { "spawn": "alpha" }, "1": { "set": "alpha", "health": 4321 } }})");
  result = run({"--raw"});
  EXPECT_EQ(result.out, findings() + "Load() returned true\n" + record(0, announced) + record(1, healthLine));
}

struct RenderCase {
  const char* what;
  std::vector<std::string> options;
  std::string out;
};

TEST_F(SmallHunt, RenderedOutputDropsTheMarkupAndColoursEachRun) {
  // Orange is 256-colour index 208, red is the basic colour 31, and reset ends each styled span.
  const std::string orange = "\x1b[38;5;208m";
  const std::string red = "\x1b[31m";
  const std::string reset = "\x1b[0m";
  // In every case the markup is removed and the space after the name stays.
  const RenderCase cases[] = {
      {"no colour",
       {"--color", "never"},
       "Load() returned true\n[frame 0]\n  发现新的怪物出现: Alpha \n[frame 1]\n  QuarrywatchMod | Mod 关闭\n"},
      {"colour on request, both closing tags",
       {"--color=always"},
       "Load() returned true\n[frame 0]\n  发现新的怪物出现: " + orange + "Alpha" + reset +
           " \n[frame 1]\n  QuarrywatchMod | Mod " + red + "关闭" + reset + "\n"},
      {"auto: no terminal, no colour",
       {},
       "Load() returned true\n[frame 0]\n  发现新的怪物出现: Alpha \n[frame 1]\n"
       "  QuarrywatchMod | Mod 关闭\n"},
  };
  // All runs share the same scenario and folder, so only the colour option differs between them.
  for (const RenderCase& c : cases) {
    ToolResult result = run(c.options);
    EXPECT_EQ(result.status, 0) << c.what << ": " << result.err;
    EXPECT_EQ(result.out, findings() + c.out) << c.what;
  }
}

TEST_F(SmallHunt, TheHealthBarKeepsItsLineInTheRenderedMessage) {
  writeFile(scenario(), R"({"monsters": { "alpha": { "path": "enemy\\em\\em001_00", "maxHealth": 10000,
    "position": [1, 2, 3] } }, "timeline": { "0": { "spawn": "alpha" }, "1": { "set": "alpha", "health": 999 } }})");
  // Health 999 of 10000 gives "9.99%" in DARKRED (256-colour index 88) and a two-block bar.
  ToolResult result = run({"--color", "always"});
  const std::string darkRed = "\x1b[38;5;88m";
  const std::string reset = "\x1b[0m";
  // Only the output from the frame 1 record on is compared, so the findings and the frame 0 line
  // do not matter here.
  std::string frame1 = result.out.substr(result.out.find("[frame 1]"));
  EXPECT_EQ(frame1, "[frame 1]\n   \x1b[38;5;208mAlpha" + reset + " 当前血量为 " + darkRed + "9.99%" + reset +
                        "  \n    " + darkRed + "▇▇" + reset + " \n");
}

TEST_F(SmallHunt, TheLanguageOptionPreviewsATranslation) {
  // The file gives all eleven phrase keys, but only MonsterCreated is visible, since frame 1 holds
  // only the OFF reply.
  writeFile(folder.root() / "fr.json", R"({"MonsterCreated":"Nouveau monstre :","MonsterDeath":"a","MonsterHealth":"b",
    "MonsterDizziness":"c","MonsterDizzinessReset":"d","MonsterParalysis":"e","MonsterParalysisReset":"f",
    "MonsterSleep":"g","MonsterSleepReset":"h","MonsterTasiStrapReset":"i","MonsterStasiStrapReset":"j"})");
  const std::string file = pathText(folder.root() / "fr.json");
  ToolResult result = run({"--color", "never", "--language", file});
  EXPECT_EQ(result.status, 0) << result.err;
  // The language finding names the given file instead of the one in the plug-ins folder, while the
  // configuration finding still refers to the plug-ins folder.
  EXPECT_EQ(result.out, pathText(folder.pluginsDir() / "Quarrywatch.json") + ": 1 entry taken\n" + file +
                            ": all eleven phrases taken from the file\n"
                            "Load() returned true\n"
                            "[frame 0]\n  Nouveau monstre : Alpha \n"
                            "[frame 1]\n  QuarrywatchMod | Mod 关闭\n");
}

// The findings come first, before Load's result and the chat, as check words them.
TEST_F(SmallHunt, TheLanguagePreviewBeginsWithWhatCheckFindsInTheFile) {
  std::filesystem::path file = folder.root() / "de.json";
  writeFile(file, "{\"MonsterCreated\": \"Neues Monster:\",\n \"MonsterDeth\": \"tot\"}");
  ToolResult result = run({"--color", "never", "--language", file.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  // Written out here, not taken from check, so a wrong word in check cannot pass on both sides.
  const std::string de = file.string();
  // The plug-in's own complaint also appears as a loader line at level 3 between Load's result and
  // the chat.
  EXPECT_EQ(result.out,
            pathText(folder.pluginsDir() / "Quarrywatch.json") + ": 1 entry taken\n" + de +
                ": 1 of your 11 phrases is used; 10 stay built-in (Chinese): MonsterDeath, MonsterHealth, "
                "MonsterDizziness, MonsterDizzinessReset, MonsterParalysis, MonsterParalysisReset, MonsterSleep, "
                "MonsterSleepReset, MonsterTasiStrapReset, MonsterStasiStrapReset\n" +
                de +
                ":2:2: warning: \"MonsterDeth\" is not one of the eleven phrases and is never read; did you mean "
                "\"MonsterDeath\"?\n" +
                de +
                ":2:22: warning: \"MonsterDeath\" is missing; it and the phrases after it keep their built-in texts\n" +
                de +
                ":2:22: warning: also missing, so they keep their built-in texts: \"MonsterHealth\", "
                "\"MonsterDizziness\", \"MonsterDizzinessReset\", \"MonsterParalysis\", \"MonsterParalysisReset\", "
                "\"MonsterSleep\", \"MonsterSleepReset\", \"MonsterTasiStrapReset\", \"MonsterStasiStrapReset\"\n"
                "Load() returned true\n"
                "[loader] level 3: Quarrywatch : Language file invalid: \"MonsterDeath\" is missing; it and the "
                "phrases after it keep their built-in texts\n"
                "[frame 0]\n  Neues Monster: Alpha \n"
                "[frame 1]\n  QuarrywatchMod | Mod 关闭\n");
}

// findings holds "{config}" and "{language}" markers, which the test replaces with the real paths
// of the case's folder.
struct RefusalCase {
  const char* what;
  const char* scenario;
  bool withConfig;
  const char* findings;  // check's lines on the folder, after its path
  std::string out;
};

constexpr const char* kEmptyConfigFindings =
    "{config}: 0 entries taken\n"
    "{config}: warning: no entries: monsters are shown by their identifiers, and those beginning with \"em\" or \"gm\" "
    "are never reported\n"
    "{language}: not present; all eleven phrases keep their built-in texts\n";
constexpr const char* kNoConfigFindings =
    "{config}: error: not found; the plug-in logs \"Quarrywatch : Config file not found\" and does not start\n"
    "{language}: not present; all eleven phrases keep their built-in texts\n";

// Each case builds its own plug-ins folder, so the fixture's configuration is never seen; the
// scenario file is the fixture's, rewritten per case.
TEST_F(SmallHunt, ARefusingPlugInIsReportedAsTheLoaderSeesIt) {
  const RefusalCase cases[] = {
      {"another game build", R"({"gameVersion": "410015"})", true, kEmptyConfigFindings,
       "Load() returned false\n[loader] level 3: Quarrywatch : Wrong version\n"},
      {"no configuration", "{}", false, kNoConfigFindings,
       "Load() returned false\n[loader] level 3: Quarrywatch : Config file not found\n"},
      {"log gate above the level", R"({"gameVersion": "4100", "minLogLevel": 4})", true, kEmptyConfigFindings,
       "Load() returned false\n[loader] level 3: (held back: below the minimum level 4)\n"},
  };
  for (const RefusalCase& c : cases) {
    GameFolder plugins;
    if (c.withConfig) plugins.writeConfig(R"({"MonsterName":[]})");
    writeFile(scenario(), c.scenario);
    ToolResult result = runTool({"run", pathText(scenario()), "--plugins", pathText(plugins.pluginsDir())});
    // Exit status 3 marks a run whose Load returned false.
    EXPECT_EQ(result.status, 3) << c.what << ": " << result.err;
    const std::string config = pathText(plugins.pluginsDir() / "Quarrywatch.json");
    const std::string language = pathText(plugins.pluginsDir() / "QuarrywatchLanguage.json");
    std::string findings = c.findings;
    // The configuration path can occur more than once in the findings; "{config}" is 8 characters
    // long.
    for (std::size_t at = findings.find("{config}"); at != std::string::npos; at = findings.find("{config}")) {
      findings.replace(at, 8, config);
    }
    // The language marker is replaced only once; it is 10 characters long.
    findings.replace(findings.find("{language}"), 10, language);
    EXPECT_EQ(result.out, findings + c.out) << c.what;
  }
}

#ifndef _WIN32
// A FIFO under the configuration's name is named by check and never opened: the plug-in finds no file, and the run
// ends instead of waiting for a writer.
TEST_F(SmallHunt, AFifoUnderAPlugInFilesNameIsNamedAndNotRead) {
  GameFolder plugins;
  const std::filesystem::path config = plugins.pluginsDir() / "Quarrywatch.json";
  // The FIFO takes the configuration file's name, readable and writable by the owner only; the
  // test stops if it cannot be made.
  ASSERT_EQ(mkfifo(config.c_str(), 0600), 0);
  ToolResult result = runTool({"run", pathText(scenario()), "--plugins", pathText(plugins.pluginsDir())});
  // The run must end with the loader's refusal and nothing on stderr, rather than blocking on the
  // FIFO.
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, pathText(config) +
                            ": error: is a FIFO, a device or a socket, not a file, and is not read; the plug-in logs "
                            "\"Quarrywatch : Config file not found\" and does not start\n" +
                            pathText(plugins.pluginsDir() / "QuarrywatchLanguage.json") +
                            ": not present; all eleven phrases keep their built-in texts\n"
                            "Load() returned false\n[loader] level 3: Quarrywatch : Config file not found\n");
}
#endif

// where is the exact position the error must name.
struct MalformedCase {
  const char* what;
  const char* scenario;
  const char* where;  // LINE:COLUMN
  const char* message;
};

// Status 2 with an empty stdout proves the scenario was refused before the plug-in was loaded.
TEST_F(SmallHunt, AMalformedScenarioIsRefusedWithLineAndColumnBeforeAnythingRuns) {
  const MalformedCase cases[] = {
      {"syntax", "{\n  \"frames\": 3,\n  \"monsters\": {]\n}", "3:16",
       "this is not JSON here (the JSON library says: syntax error while parsing object key - unexpected ']'; "
       "expected string literal)"},
      {"misspelt member", "{\n  \"frames\": 3,\n    \"scanEvry\": 1\n}", "3:5",
       "unknown member \"scanEvry\" in the scenario (known: description, gameVersion, minLogLevel, stage, scanEvery, "
       "frames, monsters, timeline); did you mean \"scanEvery\"?"},
      {"wrong type, columns in characters", "{\"monsters\": {\"龙\": {\"path\": \"a\\\\b\", \"maxHealth\": \"big\"}}}",
       "1:50", "\"maxHealth\" must be a number, not a text"},
      {"undeclared monster", "{\"timeline\": {\n  \"4\": {\"spawn\": \"ghost\"}}}", "2:18",
       "monster \"ghost\" is not declared in \"monsters\""},
      {"used before spawned",
       "{\"monsters\": {\"a\": {\"path\": \"a\\\\b\", \"maxHealth\": 1}},\n\"timeline\": {\"0\": {\"set\": \"a\", "
       "\"health\": 1}}}",
       "2:27", "monster \"a\" is used before it is spawned"},
      {"frame beyond the scenario", "{\"frames\": 2, \"timeline\": {\"2\": {\"scan\": true}}}", "1:28",
       "frame 2, beyond the scenario's 2 frames (0 to 1)"},
      {"negative frame", "{\"timeline\": {\"-1\": {\"scan\": true}}}", "1:15",
       "frame \"-1\" is not a frame number (0, 1, 2, ... below 1000000, without leading zeros)"},
      {"a misspelt action", "{\"timeline\": {\"0\": {\"spwan\": \"a\"}}}", "1:21",
       "unknown member \"spwan\" in an event, which needs one of spawn, place, set, ramp, stage, chat, scan; did "
       "you mean \"spawn\"?"},
      {"a misspelt field", "{\"frames\": 3, \"scanEvrey\": 1}", "1:15",
       "unknown member \"scanEvrey\" in the scenario (known: description, gameVersion, minLogLevel, stage, "
       "scanEvery, frames, monsters, timeline); did you mean \"scanEvery\"?"},
      {"text after the scenario", "{\"frames\": 3}\n{\"frames\": 4}", "2:1",
       "text after the scenario's JSON value; remove it"},
      {"float too large", "{\"monsters\": {\"a\": {\"path\": \"a\\\\b\", \"maxHealth\": 1e39}}}", "1:50",
       "\"maxHealth\" is 1e39, beyond what a 32-bit float holds: the game keeps numbers from -3.4028235e38 to "
       "3.4028235e38"},
  };
  for (const MalformedCase& c : cases) {
    // Every case overwrites the same scenario file before its run.
    writeFile(scenario(), c.scenario);
    ToolResult result = run({});
    EXPECT_EQ(result.status, 2) << c.what;
    EXPECT_EQ(result.out, "") << c.what << ": something ran";
    std::string expected = pathText(scenario()) + ":" + c.where + ": error: " + c.message;
    EXPECT_EQ(result.err, expected + "\n") << c.what;
  }
}

TEST_F(SmallHunt, AScenarioNestedTooDeepIsRefusedAtItsPlaceWithoutCrashing) {
  // 20000 arrays inside the object make 20001 levels. Level n's bracket is at column 15 + n, so
  // level 257, the first beyond 256, is at column 272.
  writeFile(scenario(), "{\"description\": " + std::string(20'000, '[') + std::string(20'000, ']') + "}");
  ToolResult result = run({});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, scenario().string() +
                            ":1:272: error: arrays and objects nested 20001 levels deep; the plug-in reads files "
                            "nested at most 256 levels deep\n");
}

struct MistakeCase {
  const char* what;
  std::vector<std::string> arguments;
  std::string mistake;  // the one line naming it
};

// Argument errors exit with 2 and print nothing on stdout; stderr gets the tool name, the single
// mistake and a help pointer.
TEST(ToolArguments, AMistakeIsOneLineNamingItAndAPointerToTheHelp) {
  const MistakeCase cases[] = {
      {"no command", {}, "A command is required: run, check or doctor"},
      {"unknown command", {"fly"}, "The following argument was not expected: fly"},
      {"run without a scenario", {"run"}, "SCENARIO is required"},
      {"colour not known", {"run", QW_DEMO_SCENARIO, "--color", "pink"}, "--color: pink not in {auto,always,never}"},
      {"option of another command", {"check", ".", "--raw"}, "The following argument was not expected: --raw"},
      {"layout not known",
       {"run", QW_DEMO_SCENARIO, "--code-layout", "inline"},
       "--code-layout: inline not in {stubs,compiled}"},
      {"option without its value", {"run", QW_DEMO_SCENARIO, "--html"}, "--html: 1 required FILE missing"},
  };
  for (const MistakeCase& c : cases) {
    ToolResult result = runTool(c.arguments);
    EXPECT_EQ(result.status, 2) << c.what;
    EXPECT_EQ(result.out, "") << c.what;
    EXPECT_EQ(result.err, "quarrywatch-sim: " + c.mistake + "\nRun with --help for more information.\n") << c.what;
  }
}

TEST(ToolArguments, VersionAndEachCommandsHelpArePrinted) {
  ToolResult version = runTool({"--version"});
  EXPECT_EQ(version.status, 0);
  // QW_VERSION is joined to the literal at compile time, so the printed version must match the one
  // the test was built with.
  EXPECT_EQ(version.out, "quarrywatch-sim (Quarrywatch) " QW_VERSION "\n");
  // Each command's help is compared in full against the text kept in help_texts.h.
  const std::pair<const char*, std::string_view> helps[] = {
      {"run", kRunHelp}, {"check", kCheckHelp}, {"doctor", kDoctorHelp}};
  for (const auto& [command, text] : helps) {
    ToolResult help = runTool({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_EQ(help.err, "") << command;
    EXPECT_EQ(help.out, text) << command;
  }
}

}  // namespace
}  // namespace qwtest
