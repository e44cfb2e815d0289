// `quarrywatch-sim check --fix` end to end: the mended copies written beside the files, the list of mends, the
// check of the copies, and the author's own files left byte for byte as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "test_folders.h"
#include "report_lines.h"
#include "tool_process.h"
#include "tool_test_files.h"

namespace qwtest {
namespace {

// One run of check --fix: the files put in the plug-in folder first, the exit status, the report
// on standard output and the mended copies expected afterwards. A file left as nullopt is never
// written, and its expected copy being nullopt means no copy may appear.
struct FixCase {
  const char* what;
  std::optional<std::string> config;
  std::optional<std::string> language;
  // The exit status. Where copies are written, it follows the check of the copies, not of the
  // originals. The first case's files would stop the plug-in, yet the status is 1 because the
  // mended copies start it with 2 warnings. The fourth case writes no copy, so its status is 2,
  // from the originals.
  int status;
  // What check --fix prints, line by line; CONFIG, LANGUAGE, CONFIG_FIXED and LANGUAGE_FIXED stand for the paths.
  std::vector<std::string> lines;
  // Held whole, so every byte the tool writes is compared. In the second case the one comma
  // inserted at column 40 moves the repeated Id's entry from column 81 to 82, as the report on the
  // copy shows.
  std::optional<std::string> configCopy;  // the mended copy, whole; none when none is written
  std::optional<std::string> languageCopy;
};

// gtest calls this to print a parameter, so a failing case is named by its description rather than
// dumped field by field.
void PrintTo(const FixCase& c, std::ostream* out) { *out << c.what; }

// Turns an expected report line into the line the tool prints for this folder's files, by passing
// each placeholder token through withPath with the matching file's path.
std::string withPaths(std::string line, const GameFolder& folder) {
  // The longer tokens come first because "LANGUAGE" and "CONFIG" are prefixes of "LANGUAGE_FIXED"
  // and "CONFIG_FIXED". Replacing CONFIG first would leave the config's path followed by "_FIXED"
  // where the copy's path belongs.
  const std::pair<const char*, const char*> tokens[] = {{"LANGUAGE_FIXED", "QuarrywatchLanguage.fixed.json"},
                                                         {"CONFIG_FIXED", "Quarrywatch.fixed.json"},
                                                         {"LANGUAGE", "QuarrywatchLanguage.json"},
                                                         {"CONFIG", "Quarrywatch.json"}};
  // Each pass substitutes one token, so a line naming several files gets every path.
  for (auto [token, file] : tokens) line = withPath(line, token, pathText(folder.pluginsDir() / file));
  return line;
}

// The line check prints when the folder holds no language file. It is shared by the cases that
// write none.
const std::string kNoLanguage = "LANGUAGE: not present; all eleven phrases keep their built-in texts";

class CheckFix : public ::testing::TestWithParam<FixCase> {};

// Runs check --fix once on a fresh folder. It then compares the status, the report, both copies
// and both originals with the case.
TEST_P(CheckFix, WritesTheMendedCopiesBesideTheFilesAndChecksThem) {
  const FixCase& c = GetParam();
  GameFolder folder;
  // Only the files the case gives are written; an absent one tests how check --fix handles a
  // missing file.
  if (c.config) folder.writeConfig(*c.config);
  if (c.language) folder.writeLanguage(*c.language);
  ToolResult result = runTool({"check", "--fix", pathText(folder.pluginsDir())});
  // On failure, both output streams are shown so the report can be read beside the wrong status.
  EXPECT_EQ(result.status, c.status) << result.out << result.err;
  // Every finding goes to standard output; standard error stays empty even when the plug-in would
  // refuse to start.
  EXPECT_EQ(result.err, "");
  std::vector<std::string> expected;
  // The expected lines are built with this folder's paths, since each GameFolder lives in a
  // different place.
  for (const std::string& line : c.lines) expected.push_back(withPaths(line, folder));
  EXPECT_EQ(linesOf(result.out), expected);
  const std::filesystem::path configCopy = folder.pluginsDir() / "Quarrywatch.fixed.json";
  const std::filesystem::path languageCopy = folder.pluginsDir() / "QuarrywatchLanguage.fixed.json";
  // Yields nullopt for a path that does not exist, so one comparison with an optional checks both
  // "no copy written" and the copy's exact bytes.
  auto copyOf = [](const std::filesystem::path& copy) {
    return std::filesystem::exists(copy) ? std::optional<std::string>(readAll(copy)) : std::nullopt;
  };
  // Both copies are checked in every case, so writing a copy that the case does not expect also
  // fails.
  EXPECT_EQ(copyOf(configCopy), c.configCopy);
  EXPECT_EQ(copyOf(languageCopy), c.languageCopy);
  // The author's own files, byte for byte as they were.
  EXPECT_EQ(copyOf(folder.pluginsDir() / "Quarrywatch.json"), c.config);
  // For a case with no language file this expects nullopt, so it also fails if the tool creates
  // the author's language file.
  EXPECT_EQ(copyOf(folder.pluginsDir() / "QuarrywatchLanguage.json"), c.language);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CheckFix,
    ::testing::Values(
        FixCase{"both files mended, and the copies would start the plug-in",
                "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": 'Great Jagras'} // the first\n  {\"Id\": "
                "\"em002_00\", \"Name\": \"Kulu-Ya-Ku\",},\n]}\n",
                "{'MonsterCreated': 'New:', \"MonsterDeath\": \"down\",",
                1,
                {"CONFIG: the plug-in logs \"Quarrywatch : Config file invalid: line 2, column 30: single quotes; JSON "
                 "names and texts take double quotes (\"); the plug-in does not start\"",
                 "CONFIG:2:30: error: single quotes; JSON names and texts take double quotes (\") (the JSON library "
                 "says: syntax error while parsing value - invalid literal; last read: '\"Name\": ''); the plug-in "
                 "does not start",
                 "CONFIG:2:45: error: a comma is missing after this (line 3)",
                 "CONFIG:2:46: error: a comment; JSON files cannot hold comments, remove it",
                 "CONFIG:3:43: error: a comma before the closing }; remove the comma after the last item",
                 "CONFIG:4:1: error: a comma before the closing ]; remove the comma after the last item",
                 "LANGUAGE: none of your phrases is used: all eleven stay built-in (Chinese)",
                 "LANGUAGE:1:2: error: single quotes; JSON names and texts take double quotes (\") (the JSON library "
                 "says: syntax error while parsing object key - invalid literal; last read: '{''; expected string "
                 "literal); none of its phrases is used: the plug-in still starts, with all eleven built-in phrases",
                 "LANGUAGE:1:20: error: single quotes; JSON names and texts take double quotes (\")",
                 "LANGUAGE:1:50: error: a comma after the last item, where the text ends; remove it",
                 "LANGUAGE:1:50: error: a closing } is missing here, at the end: the { on line 1, column 1 is never "
                 "closed",
                 "LANGUAGE:1:50: warning: in the mended copy: \"MonsterHealth\" is missing; it and the phrases after "
                 "it keep their built-in texts",
                 "LANGUAGE:1:50: warning: in the mended copy: also missing, so they keep their built-in texts: "
                 "\"MonsterDizziness\", \"MonsterDizzinessReset\", \"MonsterParalysis\", \"MonsterParalysisReset\", "
                 "\"MonsterSleep\", \"MonsterSleepReset\", \"MonsterTasiStrapReset\", \"MonsterStasiStrapReset\"",
                 "The plug-in would refuse to start.",
                 "CONFIG:2:30: mended: single quotes; JSON names and texts take double quotes (\")",
                 "CONFIG:2:45: mended: a comma is missing after this (line 3)",
                 "CONFIG:2:46: mended: a comment; JSON files cannot hold comments, remove it",
                 "CONFIG:3:43: mended: a comma before the closing }; remove the comma after the last item",
                 "CONFIG:4:1: mended: a comma before the closing ]; remove the comma after the last item",
                 "wrote CONFIG_FIXED: 5 slips mended; your Quarrywatch.json is as it was, and the plug-in reads the "
                 "copy once it bears that name",
                 "LANGUAGE:1:2: mended: single quotes; JSON names and texts take double quotes (\")",
                 "LANGUAGE:1:20: mended: single quotes; JSON names and texts take double quotes (\")",
                 "LANGUAGE:1:50: mended: a comma after the last item, where the text ends; remove it",
                 "LANGUAGE:1:50: mended: a closing } is missing here, at the end: the { on line 1, column 1 is never "
                 "closed",
                 "wrote LANGUAGE_FIXED: 4 slips mended; your QuarrywatchLanguage.json is as it was, and the plug-in "
                 "reads the copy once it bears that name",
                 "What check finds with the mended copies in their place:",
                 "CONFIG_FIXED: 2 entries taken",
                 "LANGUAGE_FIXED: 2 of your 11 phrases are used; 9 stay built-in (Chinese): MonsterHealth, "
                 "MonsterDizziness, MonsterDizzinessReset, MonsterParalysis, MonsterParalysisReset, MonsterSleep, "
                 "MonsterSleepReset, MonsterTasiStrapReset, MonsterStasiStrapReset",
                 "LANGUAGE_FIXED:1:50: warning: \"MonsterHealth\" is missing; it and the phrases after it keep their "
                 "built-in texts",
                 "LANGUAGE_FIXED:1:50: warning: also missing, so they keep their built-in texts: \"MonsterDizziness\", "
                 "\"MonsterDizzinessReset\", \"MonsterParalysis\", \"MonsterParalysisReset\", \"MonsterSleep\", "
                 "\"MonsterSleepReset\", \"MonsterTasiStrapReset\", \"MonsterStasiStrapReset\"",
                 "The plug-in would start, with 2 warnings."},
                "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \"Great Jagras\"},\n  {\"Id\": \"em002_00\", "
                "\"Name\": \"Kulu-Ya-Ku\"}\n]}\n",
                "{\"MonsterCreated\": \"New:\", \"MonsterDeath\": \"down\"}"},
        FixCase{"what no mend decides is left to the author: a number for an Id, a repeated Id",
                "{\"MonsterName\": [{\"Id\": 7, \"Name\": \"A\"} {\"Id\": \"em001_00\", \"Name\": \"B\"}, "
                "{\"Id\": \"em001_00\", \"Name\": \"C\"}]}",
                std::nullopt,
                2,
                {"CONFIG: the plug-in logs \"Quarrywatch : Config file invalid: line 1, column 41: a comma is missing "
                 "before this; the plug-in does not start\"",
                 "CONFIG:1:25: error: in the mended copy: the \"Id\" of entry 1 of \"MonsterName\" must be a text in "
                 "quotes, not a number; this too stops the plug-in",
                 "CONFIG:1:40: error: a comma is missing after this (line 1) (the JSON library says: syntax error "
                 "while parsing array - unexpected '{'; expected ']'); the plug-in does not start",
                 "CONFIG:1:81: warning: in the mended copy: Id \"em001_00\" repeats entry 2; its name \"C\" is never "
                 "shown",
                 kNoLanguage, "The plug-in would refuse to start.",
                 "CONFIG:1:40: mended: a comma is missing after this (line 1)",
                 "wrote CONFIG_FIXED: 1 slip mended; your Quarrywatch.json is as it was, and the plug-in reads the "
                 "copy once it bears that name",
                 "What check finds with the mended copies in their place:",
                 "CONFIG_FIXED: the plug-in stops at line 1, column 25 and logs \"Quarrywatch : Config file invalid: "
                 "the \"Id\" of entry 1 of \"MonsterName\" must be a text in quotes, not a number; the plug-in does "
                 "not start\"",
                 "CONFIG_FIXED:1:25: error: the \"Id\" of entry 1 of \"MonsterName\" must be a text in quotes, not a "
                 "number; the plug-in does not start",
                 "CONFIG_FIXED:1:82: warning: Id \"em001_00\" repeats entry 2; its name \"C\" is never shown",
                 kNoLanguage, "The plug-in would refuse to start."},
                "{\"MonsterName\": [{\"Id\": 7, \"Name\": \"A\"}, {\"Id\": \"em001_00\", \"Name\": \"B\"}, "
                "{\"Id\": \"em001_00\", \"Name\": \"C\"}]}",
                std::nullopt},
        FixCase{"a guess is named as one: the closing quote forgotten before the brackets that end the line",
                "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"Great Jagras}]}\n",
                std::nullopt,
                0,
                {"CONFIG: the plug-in logs \"Quarrywatch : Config file invalid: line 1, column 61: the file ends "
                 "before its JSON value is complete: a closing bracket, brace or quote is missing; the plug-in does not "
                 "start\"",
                 "CONFIG:1:61: error: this text goes on past the end of its line: close it with a double quote (\") on "
                 "the same line, or write a line break inside it as \\n (the JSON library says: syntax error while "
                 "parsing value - invalid string: control character U+000A (LF) must be escaped to \\u000A or \\n; "
                 "last read: '\"Great Jagras}]}<U+000A>'); the plug-in does not start",
                 kNoLanguage, "The plug-in would refuse to start.",
                 "CONFIG:1:61: mended by a guess, read it again: this text goes on past the end of its line: close it "
                 "with a double quote (\") on the same line, or write a line break inside it as \\n",
                 "wrote CONFIG_FIXED: 1 slip mended, 1 of them by a guess; your Quarrywatch.json is as it was, and the "
                 "plug-in reads the copy once it bears that name",
                 "What check finds with the mended copies in their place:", "CONFIG_FIXED: 1 entry taken", kNoLanguage,
                 "The plug-in would start."},
                "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"Great Jagras\"}]}\n",
                std::nullopt},
        FixCase{"a slip with no obvious mend: nothing written",
                "{\"MonsterName\": [1,,2]}",
                std::nullopt,
                2,
                {"CONFIG: the plug-in logs \"Quarrywatch : Config file invalid: line 1, column 20: this is not JSON "
                 "here; the plug-in does not start\"",
                 "CONFIG:1:20: error: this is not JSON here (the JSON library says: syntax error while parsing value - "
                 "unexpected ','; expected '[', '{', or a literal); the plug-in does not start",
                 kNoLanguage, "The plug-in would refuse to start.",
                 "CONFIG: no slip of it has a mend that can be made for you; nothing written"},
                std::nullopt,
                std::nullopt},
        FixCase{"files the plug-in takes: nothing to mend, nothing written",
                "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"A\"}]}",
                std::nullopt,
                0,
                {"CONFIG: 1 entry taken", kNoLanguage, "The plug-in would start."},
                std::nullopt,
                std::nullopt}));

// A slip made throughout is listed as check names it: the first 10 mends, then one line that counts them all.
TEST(CheckFixList, AMendMadeThroughoutIsListedTenTimesThenCounted) {
  GameFolder folder;
  std::string text = "{\"MonsterName\": [";
  // Ids run from em100_00 to em112_00, all different, so no repeated-Id warning joins the comma
  // findings.
  for (int i = 0; i < 13; ++i) text += "\n  {\"Id\": \"em" + std::to_string(100 + i) + "_00\", \"Name\": \"A\"}";
  folder.writeConfig(text + "\n]}\n");
  ToolResult result = runTool({"check", "--fix", pathText(folder.pluginsDir())});
  // Status 0: with every comma mended, the copy starts the plug-in with no warning.
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  std::vector<std::string> expected{
      "CONFIG: the plug-in logs \"Quarrywatch : Config file invalid: line 3, column 3: a comma is missing before this; "
      "the plug-in does not start\"",
      "CONFIG:2:34: error: a comma is missing after this (line 3) (the JSON library says: syntax error while parsing "
      "array - unexpected '{'; expected ']'); the plug-in does not start"};
  for (int line = 3; line <= 11; ++line) {
    expected.push_back("CONFIG:" + std::to_string(line) + ":34: error: a comma is missing after this (line " +
                       std::to_string(line + 1) + ")");
  }
  const std::string counted =
      "12 missing commas in all: the first 10 are named above; 2 more, from here on, are not named one by one";
  expected.push_back("CONFIG:12:34: error: " + counted);
  expected.push_back(kNoLanguage);
  expected.push_back("The plug-in would refuse to start.");
  for (int line = 2; line <= 11; ++line) {
    expected.push_back("CONFIG:" + std::to_string(line) + ":34: mended: a comma is missing after this (line " +
                       std::to_string(line + 1) + ")");
  }
  expected.push_back("CONFIG:12:34: mended: " + counted);
  // All 12 are counted as mended, including the 2 that are not named.
  expected.push_back("wrote CONFIG_FIXED: 12 slips mended; your Quarrywatch.json is as it was, and the plug-in reads "
                     "the copy once it bears that name");
  expected.push_back("What check finds with the mended copies in their place:");
  // 13 entries: the copy keeps every entry, and the ones behind the counted commas are read too.
  expected.push_back("CONFIG_FIXED: 13 entries taken");
  expected.push_back(kNoLanguage);
  expected.push_back("The plug-in would start.");
  // The paths go in after the list is built, so the expected lines above can be written with
  // tokens.
  for (std::string& line : expected) line = withPaths(line, folder);
  EXPECT_EQ(linesOf(result.out), expected);
}

// What stands where a copy goes: an earlier copy is replaced; a folder is never written into, and the run says so in
// one line with the tool's own failure as its status. A language file named on the command line gets its copy beside
// it, named after it.
TEST(CheckFixPlaces, AnEarlierCopyIsReplacedAFolderIsRefusedAndANamedFileGetsItsOwnCopy) {
  GameFolder folder;
  // Only the comma after the last entry differs between the two texts, so the copy's exact bytes
  // show that nothing else was touched.
  const std::string broken = "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"A\"},]}";
  const std::string mended = "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"A\"}]}";
  folder.writeConfig(broken);
  const std::filesystem::path copy = folder.pluginsDir() / "Quarrywatch.fixed.json";
  // A file already standing at the copy's path; the run must overwrite it, not add to it or stop.
  writeFile(copy, "an earlier copy");
  ToolResult result = runTool({"check", "--fix", pathText(folder.pluginsDir())});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  // The earlier text is gone: the copy holds exactly the mended configuration.
  EXPECT_EQ(readAll(copy), mended);

  std::filesystem::remove(copy);
  // A directory where the copy goes: the tool must not write into it.
  std::filesystem::create_directory(copy);
  result = runTool({"check", "--fix", pathText(folder.pluginsDir())});
  // Status 4 sets this failure apart from the report's own statuses 0, 1 and 2.
  EXPECT_EQ(result.status, 4) << result.out;
  EXPECT_EQ(result.err, "quarrywatch-sim: " + pathText(copy) +
                            " is not a file; move it away and check again with --fix\n");
  // The directory is left empty: no copy was put inside it under another name.
  EXPECT_TRUE(std::filesystem::is_empty(copy));

  std::filesystem::remove(copy);
  // A language file outside the plug-in folder, with a non-ASCII name, to show that the copy's
  // name comes from this file's own name.
  const std::filesystem::path mine = folder.root() / "Cassé.json";
  writeFile(mine, "{\"MonsterCreated\": \"Nouveau :\",}");
  result = runTool({"check", "--fix", pathText(folder.pluginsDir()), "--language", pathText(mine)});
  // The copy goes beside the named file: ".fixed" is put before ".json", and the trailing comma is
  // dropped.
  EXPECT_EQ(readAll(folder.root() / "Cassé.fixed.json"), "{\"MonsterCreated\": \"Nouveau :\"}");
  // The named file keeps its trailing comma; only the copy is mended.
  EXPECT_EQ(readAll(mine), "{\"MonsterCreated\": \"Nouveau :\",}");
}

}  // namespace
}  // namespace qwtest
