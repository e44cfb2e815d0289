// Slips in hand-written plug-in files and scenarios, each told where the author made it, all in one run.
#include <gtest/gtest.h>

#include <filesystem>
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

enum class Kind { Configuration, Language, Scenario };

struct FindingCase {
  const char* what;
  Kind kind;
  std::string text;
  int status;
  // The whole output, line by line: check's report, or run's errors for a scenario. FILE stands for the file's path,
  // OTHER for the other plug-in file's.
  std::vector<std::string> lines;
};

void PrintTo(const FindingCase& c, std::ostream* out) { *out << c.what; }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::string withPath(std::string line, const std::string& token, const std::string& path) {
  for (std::size_t at = line.find(token); at != std::string::npos; at = line.find(token, at + path.size())) {
    line.replace(at, token.size(), path);
  }
  return line;
}

class ToolFindings : public ::testing::TestWithParam<FindingCase> {};

TEST_P(ToolFindings, TellEachSlipWhereItStandsInOneRun) {
  const FindingCase& c = GetParam();
  GameFolder folder;
  std::filesystem::path file;
  std::filesystem::path other;
  ToolResult result{};
  std::string printed;
  if (c.kind == Kind::Scenario) {
    folder.writeConfig(kTwoEntries);
    file = folder.root() / "hunt.json";
    writeFile(file, c.text);
    result = runTool({"run", pathText(file), "--plugins", pathText(folder.pluginsDir())});
    EXPECT_EQ(result.out, "") << "something ran";
    printed = result.err;
  } else {
    file = folder.pluginsDir() / (c.kind == Kind::Configuration ? "Quarrywatch.json" : "QuarrywatchLanguage.json");
    other = folder.pluginsDir() / (c.kind == Kind::Configuration ? "QuarrywatchLanguage.json" : "Quarrywatch.json");
    if (c.kind == Kind::Language) folder.writeConfig(kTwoEntries);
    writeFile(file, c.text);
    result = runTool({"check", pathText(folder.pluginsDir())});
    printed = result.out;
  }
  EXPECT_EQ(result.status, c.status) << printed << result.err;
  std::vector<std::string> lines = linesOf(printed);
  std::vector<std::string> expected;
  for (const std::string& line : c.lines)
    expected.push_back(withPath(withPath(line, "FILE", pathText(file)), "OTHER", pathText(other)));
  EXPECT_EQ(lines, expected);
}

const std::string kNoLanguage = "OTHER: not present; all eleven phrases keep their built-in texts";
const std::string kEntriesTaken = "OTHER: 2 entries taken";
const std::string kLibraryObject =
    " (the JSON library says: syntax error while parsing object - unexpected string literal; expected '}')";
const std::string kLibraryArray =
    " (the JSON library says: syntax error while parsing array - unexpected '{'; expected ']')";

// The same slip in each layout an author writes: the comma belongs at the end of the value before.
INSTANTIATE_TEST_SUITE_P(
    MissingComma, ToolFindings,
    ::testing::Values(
        FindingCase{"Name before Id, on the next line",
                    Kind::Configuration,
                    "{\"MonsterName\": [\n  {\"Name\": \"Alpha\"\n   \"Id\": \"em001_00\"}\n]}",
                    2,
                    {"FILE: the plug-in logs \"Quarrywatch : Config file invalid: line 3, column 4: a comma is missing "
                     "before this; the plug-in does not start\"",
                     "FILE:2:19: error: a comma is missing after this (line 3)" + kLibraryObject +
                         "; the plug-in does not start",
                     kNoLanguage, "The plug-in would refuse to start."}},
        FindingCase{
            "Id before Name, on the same line",
            Kind::Configuration,
            "{\"MonsterName\": [{\"Id\": \"em001_00\" \"Name\": \"Alpha\"}]}",
            2,
            {"FILE: the plug-in logs \"Quarrywatch : Config file invalid: line 1, column 36: a comma is missing "
             "before this; the plug-in does not start\"",
             "FILE:1:35: error: a comma is missing after this (line 1)" + kLibraryObject +
                 "; the plug-in does not start",
             kNoLanguage, "The plug-in would refuse to start."}},
        FindingCase{"between entries, with blank lines between",
                    Kind::Configuration,
                    "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \"Alpha\"}\n\n\n  {\"Id\": \"em002_00\", "
                    "\"Name\": \"Beta\"}\n]}",
                    2,
                    {"FILE: the plug-in logs \"Quarrywatch : Config file invalid: line 5, column 3: a comma is "
                     "missing before this; the plug-in does not start\"",
                     "FILE:2:38: error: a comma is missing after this (line 5)" + kLibraryArray +
                         "; the plug-in does not start",
                     kNoLanguage, "The plug-in would refuse to start."}},
        FindingCase{"with a comment between, and a second one missing further down",
                    Kind::Configuration,
                    "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \"Alpha\"} // the first\n  {\"Id\": "
                    "\"em002_00\", \"Name\": \"Beta\"},\n  {\"Id\": \"em003_00\", \"Name\": 3 \"x\": 1}\n]}",
                    2,
                    {"FILE: the plug-in logs \"Quarrywatch : Config file invalid: line 2, column 39: a comment; JSON "
                     "files cannot hold comments, remove it; the plug-in does not start\"",
                     "FILE:2:38: error: a comma is missing after this (line 3)" + kLibraryArray +
                         "; the plug-in does not start",
                     "FILE:2:39: error: a comment; JSON files cannot hold comments, remove it (the JSON library says: "
                     "syntax error while parsing array - invalid literal; last read: '\"Alpha\"}" +
                         std::string(" /") + "'; expected ']')",
                     "FILE:4:31: error: a comma is missing after this (line 4)" + kLibraryObject, kNoLanguage,
                     "The plug-in would refuse to start."}},
        FindingCase{"in a French translation",
                    Kind::Language,
                    "{\n  \"MonsterCreated\": \"Nouveau monstre :\"\n  \"MonsterDeath\": \"mort\"\n}",
                    1,
                    {kEntriesTaken, "FILE: none of your phrases is used: all eleven stay built-in (Chinese)",
                     "FILE:2:40: error: a comma is missing after this (line 3)" + kLibraryObject +
                         "; none of its phrases is used: the plug-in still starts, with all eleven built-in phrases",
                     "The plug-in would start, but none of your phrases is used: 1 error."}},
        FindingCase{"in a scenario, twice",
                    Kind::Scenario,
                    "{\n  \"frames\": 3\n  \"scanEvery\": 1,\n  \"timeline\": {\"0\": [{\"scan\": true} {\"scan\": "
                    "true}]}\n}",
                    2,
                    {"FILE:2:14: error: a comma is missing after this (line 3)" + kLibraryObject,
                     "FILE:4:36: error: a comma is missing after this (line 4)" + kLibraryArray}}));

// The slips of word processors and other editors, in plain words at the letter that is wrong.
INSTANTIATE_TEST_SUITE_P(
    PlainWords, ToolFindings,
    ::testing::Values(
        FindingCase{
            "single quotes, twice",
            Kind::Configuration,
            "{'MonsterName': [\n  {'Id': \"em001_00\", \"Name\": \"Alpha\"}\n]}",
            2,
            {"FILE: the plug-in logs \"Quarrywatch : Config file invalid: line 1, column 2: single quotes; JSON "
             "names and texts take double quotes (\"); the plug-in does not start\"",
             "FILE:1:2: error: single quotes; JSON names and texts take double quotes (\") (the JSON library "
             "says: syntax error while parsing object key - invalid literal; last read: '{''; expected string "
             "literal); the plug-in does not start",
             "FILE:2:4: error: single quotes; JSON names and texts take double quotes (\") (the JSON library "
             "says: syntax error while parsing object key - invalid literal; last read: '\"MonsterName\": "
             "[<U+000A>  {''; expected string literal)",
             kNoLanguage, "The plug-in would refuse to start."}},
        FindingCase{"curly quotes",
                    Kind::Configuration,
                    "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \xE2\x80\x9C"
                    "Alpha\xE2\x80\x9D}\n]}",
                    2,
                    {"FILE: the plug-in logs \"Quarrywatch : Config file invalid: line 2, column 30: this is not JSON "
                     "here; the plug-in does not start\"",
                     "FILE:2:30: error: curly quotes, as word processors type them; JSON names and texts take straight "
                     "double quotes (\") (the JSON library says: syntax error while parsing value - invalid literal; "
                     "last read: '\"Name\": \xE2'); the plug-in does not start",
                     kNoLanguage, "The plug-in would refuse to start."}},
        FindingCase{
            "saved as Windows-1252",
            Kind::Language,
            "{\"MonsterCreated\": \"Cr\xE9\xE9 :\", \"MonsterDeath\": \"\xE0 terre\"}",
            1,
            {kEntriesTaken, "FILE: none of your phrases is used: all eleven stay built-in (Chinese)",
             "FILE:1:23: error: this letter is not UTF-8: the file is saved in another encoding; save it as "
             "UTF-8 (the JSON library says: syntax error while parsing value - invalid string: ill-formed "
             "UTF-8 byte; last read: '\"Cr\xE9\xE9'); none of its phrases is used: the plug-in still starts, with "
             "all eleven built-in phrases",
             "The plug-in would start, but none of your phrases is used: 1 error."}},
        FindingCase{
            "a tab and a line break typed inside texts",
            Kind::Language,
            "{\"MonsterCreated\": \"New\tmonster:\",\n \"MonsterDeath\": \"down\nand out\"}",
            1,
            {kEntriesTaken, "FILE: none of your phrases is used: all eleven stay built-in (Chinese)",
             "FILE:1:24: error: a tab inside a text; write it as \\t (the JSON library says: syntax error while "
             "parsing value - invalid string: control character U+0009 (HT) must be escaped to \\u0009 or \\t; "
             "last read: '\"New<U+0009>'); none of its phrases is used: the plug-in still starts, with all "
             "eleven built-in phrases",
             "FILE:2:23: error: this text goes on past the end of its line: close it with a double quote (\") "
             "on the same line, or write a line break inside it as \\n (the JSON library says: syntax error "
             "while parsing value - invalid string: control character U+000A (LF) must be escaped to \\u000A "
             "or \\n; last read: '\"down<U+000A>')",
             "The plug-in would start, but none of your phrases is used: 2 errors."}}));

// Faults that each stop the plug-in, all in one run, and what the plug-in makes of the first.
INSTANTIATE_TEST_SUITE_P(
    AllFaults, ToolFindings,
    ::testing::Values(
        FindingCase{"four entries that each stop the plug-in",
                    Kind::Configuration,
                    "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \"Alpha\"},\n  {\"Id\": 2, \"Name\": "
                    "\"Beta\"},\n  {\"Id\": \"em003_00\"},\n  {\"Id\": \"em004_00\", \"Name\": 4},\n  {\"Nmae\": "
                    "\"Delta\", \"Id\": \"em005_00\"},\n  {\"Id\": \"em001_00\", \"Name\": \"Again\"}\n]}",
                    2,
                    {"FILE: the plug-in stops at line 3, column 10, the first of 4 faults that each stop it, and logs "
                     "\"Quarrywatch : Config file invalid: the \"Id\" of entry 2 of \"MonsterName\" must be a "
                     "text in quotes, not a number; the plug-in does not start\"",
                     "FILE:3:10: error: the \"Id\" of entry 2 of \"MonsterName\" must be a text in quotes, not a "
                     "number; the plug-in does not start",
                     "FILE:4:3: error: entry 3 of \"MonsterName\" has no \"Name\"; this too stops the plug-in",
                     "FILE:5:30: error: the \"Name\" of entry 4 of \"MonsterName\" must be a text in quotes, not a "
                     "number; this too stops the plug-in",
                     "FILE:6:3: error: entry 5 of \"MonsterName\" has no \"Name\"; this too stops the plug-in",
                     "FILE:6:4: warning: entry 5 has an unknown member \"Nmae\", which is never read; did you mean "
                     "\"Name\"?",
                     "FILE:7:10: warning: Id \"em001_00\" repeats entry 1; its name \"Again\" is never shown",
                     kNoLanguage, "The plug-in would refuse to start."}},
        FindingCase{"phrases past the one that stops the reader",
                    Kind::Language,
                    "{\"MonsterCreated\": \"New:\",\n \"MonsterHealth\": 5,\n \"MonsterSleep\": [\"sleep\"]\n}",
                    1,
                    {kEntriesTaken,
                     "FILE: 1 of your 11 phrases is used; 10 stay built-in (Chinese): MonsterDeath, MonsterHealth, "
                     "MonsterDizziness, MonsterDizzinessReset, MonsterParalysis, MonsterParalysisReset, MonsterSleep, "
                     "MonsterSleepReset, MonsterTasiStrapReset, MonsterStasiStrapReset",
                     "FILE:2:19: warning: \"MonsterHealth\" must be a text in quotes, not a number; it keeps its "
                     "built-in text",
                     "FILE:3:18: warning: \"MonsterSleep\" must be a text in quotes, not an array; it keeps its "
                     "built-in text",
                     "FILE:4:1: warning: \"MonsterDeath\" is missing; it and the phrases after it keep their built-in "
                     "texts",
                     "FILE:4:1: warning: also missing, so they keep their built-in texts: \"MonsterDizziness\", "
                     "\"MonsterDizzinessReset\", \"MonsterParalysis\", \"MonsterParalysisReset\", "
                     "\"MonsterSleepReset\", \"MonsterTasiStrapReset\", \"MonsterStasiStrapReset\"",
                     "The plug-in would start, with 4 warnings."}}));

// What the player would see, though the plug-in starts.
INSTANTIATE_TEST_SUITE_P(
    NewFindings, ToolFindings,
    ::testing::Values(
        FindingCase{
            "an empty name and a name with the chat's markup",
            Kind::Configuration,
            "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \"\"},\n  {\"Id\": \"em002_00\", \"Name\": "
            "\"<Beta>\"}\n]}",
            1,
            {"FILE: 2 entries taken",
             "FILE:2:30: warning: name \"\" is empty: the chat announces monsters of Id \"em001_00\" with no "
             "name at all",
             "FILE:3:30: warning: name \"<Beta>\" holds \"<\" or \">\", the characters of the chat's colour "
             "markup: the chat may take them for markup, and the line's colours then break off there; leave them "
             "out",
             kNoLanguage, "The plug-in would start, with 2 warnings."}},
        FindingCase{"entries in an object instead of a list",
                    Kind::Configuration,
                    "{\"MonsterName\": {\n  \"b\": {\"Id\": \"em002_00\", \"Name\": \"Beta\"},\n  \"a\": {\"Id\": "
                    "\"em001_00\", \"Name\": \"Alpha\"}\n}}",
                    1,
                    {"FILE: 2 entries taken",
                     "FILE:1:17: warning: \"MonsterName\" is an object, not a list: the plug-in takes its members' "
                     "values as entries, in the order of their names, and never reads the names themselves; put the "
                     "entries in [ ]",
                     kNoLanguage, "The plug-in would start, with 1 warning."}},
        FindingCase{"entries in an object of texts",
                    Kind::Configuration,
                    "{\"MonsterName\": {\"em001_00\": \"Alpha\"}}",
                    2,
                    {"FILE: the plug-in stops at line 1, column 30 and logs \"Quarrywatch : Config file invalid: entry "
                     "1 of \"MonsterName\" must be an object with \"Id\" and \"Name\", not a text; the plug-in "
                     "does not start\"",
                     "FILE:1:17: warning: \"MonsterName\" is an object, not a list: the plug-in takes its members' "
                     "values as entries, in the order of their names, and never reads the names themselves; put the "
                     "entries in [ ]",
                     "FILE:1:30: error: entry 1 of \"MonsterName\" must be an object with \"Id\" and \"Name\", not a "
                     "text; the plug-in does not start",
                     kNoLanguage, "The plug-in would refuse to start."}},
        FindingCase{
            "a phrase with the chat's markup",
            Kind::Language,
            "{\"MonsterCreated\": \"<New>:\"}",
            1,
            {kEntriesTaken,
             "FILE: 1 of your 11 phrases is used; 10 stay built-in (Chinese): MonsterDeath, MonsterHealth, "
             "MonsterDizziness, MonsterDizzinessReset, MonsterParalysis, MonsterParalysisReset, MonsterSleep, "
             "MonsterSleepReset, MonsterTasiStrapReset, MonsterStasiStrapReset",
             "FILE:1:20: warning: the phrase \"MonsterCreated\" holds \"<\" or \">\", the characters of the "
             "chat's colour markup: the chat may take them for markup, and the line's colours then break off "
             "there; leave them out",
             "FILE:1:28: warning: \"MonsterDeath\" is missing; it and the phrases after it keep their built-in "
             "texts",
             "FILE:1:28: warning: also missing, so they keep their built-in texts: \"MonsterHealth\", "
             "\"MonsterDizziness\", \"MonsterDizzinessReset\", \"MonsterParalysis\", \"MonsterParalysisReset\", "
             "\"MonsterSleep\", \"MonsterSleepReset\", \"MonsterTasiStrapReset\", \"MonsterStasiStrapReset\"",
             "The plug-in would start, with 3 warnings."}},
        FindingCase{
            "a phrase given twice",
            Kind::Language,
            "{\"MonsterCreated\": \"New:\",\n \"MonsterCreated\": \"Spotted:\"}",
            1,
            {kEntriesTaken,
             "FILE: 1 of your 11 phrases is used; 10 stay built-in (Chinese): MonsterDeath, MonsterHealth, "
             "MonsterDizziness, MonsterDizzinessReset, MonsterParalysis, MonsterParalysisReset, MonsterSleep, "
             "MonsterSleepReset, MonsterTasiStrapReset, MonsterStasiStrapReset",
             "FILE:2:2: warning: \"MonsterCreated\" is given twice in one object (also on line 1); the plug-in "
             "keeps this one, the last, and never reads the one before",
             "FILE:2:30: warning: \"MonsterDeath\" is missing; it and the phrases after it keep their built-in "
             "texts",
             "FILE:2:30: warning: also missing, so they keep their built-in texts: \"MonsterHealth\", "
             "\"MonsterDizziness\", \"MonsterDizzinessReset\", \"MonsterParalysis\", \"MonsterParalysisReset\", "
             "\"MonsterSleep\", \"MonsterSleepReset\", \"MonsterTasiStrapReset\", \"MonsterStasiStrapReset\"",
             "The plug-in would start, with 3 warnings."}}));

TEST(ToolFindingsOfNames, AFileWithAnExtraExtensionIsNamedWithItsRename) {
  GameFolder folder;
  writeFile(folder.pluginsDir() / "Quarrywatch.json.txt", kTwoEntries);
  writeFile(folder.pluginsDir() / "QuarrywatchLanguage.json.json", "{}");
  ToolResult result = runTool({"check", pathText(folder.pluginsDir())});
  EXPECT_EQ(result.status, 2) << result.out;
  std::string plugins = pathText(folder.pluginsDir() / "x");
  plugins.pop_back();
  EXPECT_EQ(result.out,
            plugins +
                "Quarrywatch.json: error: not found; the plug-in logs \"Quarrywatch : Config file not found\" "
                "and does not start\n" +
                plugins +
                "Quarrywatch.json.txt: warning: would be the configuration file but for its extra extension "
                "\".txt\" (Windows hides known extensions); rename it to Quarrywatch.json\n" +
                plugins + "QuarrywatchLanguage.json: not present; all eleven phrases keep their built-in texts\n" +
                plugins +
                "QuarrywatchLanguage.json.json: warning: would be the language file but for its extra "
                "extension \".json\" (Windows hides known extensions); rename it to "
                "QuarrywatchLanguage.json\n"
                "The plug-in would refuse to start.\n");
}

}  // namespace
}  // namespace qwtest
