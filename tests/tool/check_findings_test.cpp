// Slips in hand-written plug-in files and scenarios, each told where the author made it, all in one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "test_folders.h"
#include "report_lines.h"
#include "tool_process.h"
#include "tool_test_files.h"

namespace qwtest {
namespace {

// A configuration with two well-formed entries, em001_00 and em002_00. Language and scenario rows
// write it as the plug-in's configuration, so that file brings no finding of its own and check
// sums it up as "OTHER: 2 entries taken" (kEntriesTaken). The extra-extension test also writes it,
// under a name check does not read.
constexpr const char* kTwoEntries =
    R"({"MonsterName":[{"Id":"em001_00","Name":"Alpha"},{"Id":"em002_00","Name":"Beta"}]})";

// Picks where a row's text goes and which command reads it. Configuration and Language texts go
// into the plug-ins folder, as Quarrywatch.json or QuarrywatchLanguage.json, and are read by
// check. A Scenario text is written as hunt.json and given to run.
enum class Kind { Configuration, Language, Scenario };

// One row of the tables below. It holds the text to write, the exit status expected and every line
// the tool must print. The rows are written out literally, or built by the helpers further down
// for inputs too long to type. A configuration row that stops the plug-in opens with the line
// quoting the plug-in's log. Then come the findings in order of place, then the other file's line,
// then the verdict.
struct FindingCase {
  // The row's title. PrintTo prints only this, so a failing row is named by its title.
  const char* what;
  // Chooses the branch the test body takes, and with it the file name, the command and the output
  // stream that is compared.
  Kind kind;
  // The exact bytes written to the file, hidden characters and wrong encodings included. A row
  // whose text holds a NUL byte builds it with std::string(literal, length). The constructor
  // taking a bare literal would stop at the first NUL and drop the rest of the file.
  std::string text;
  // The exit status the tool must return. In the rows, 2 goes with "The plug-in would refuse to
  // start." and with scenario errors. 1 goes with a plug-in that would start, whether with
  // warnings or with none of its language file's phrases used.
  int status;
  // The whole output, line by line: check's report, or run's errors for a scenario. FILE stands for the file's path,
  // OTHER for the other plug-in file's.
  std::vector<std::string> lines;
};

// Googletest finds this overload by argument-dependent lookup when it prints a parameter. Printing
// only the title keeps failure messages short, even for rows whose text runs to many thousands of
// lines.
void PrintTo(const FindingCase& c, std::ostream* out) { *out << c.what; }

// The fixture holds no state. Every row builds its own folder and files inside the test body.
class ToolFindings : public ::testing::TestWithParam<FindingCase> {};

// Each row makes exactly one call to the tool and compares all it printed. So every finding of a
// file, however many slips it holds, must come out of that single run, not from checking again
// after each mend.
TEST_P(ToolFindings, TellEachSlipWhereItStandsInOneRun) {
  const FindingCase& c = GetParam();
  GameFolder folder;
  // The path of the file under test. Its text takes the place of FILE in the expected lines.
  std::filesystem::path file;
  // The path of the plug-in's other file, whose text takes the place of OTHER. For a scenario it
  // stays empty, and no scenario row's lines mention OTHER.
  std::filesystem::path other;
  // Value-initialized because each branch assigns it, and its status, out and err are all read
  // after the branch.
  ToolResult result{};
  // The stream the expected lines are compared with: check's standard output, or run's standard
  // error.
  std::string printed;
  // A scenario is read by run itself, not by check. The configuration is written first, so the
  // plug-in files carry no slip of their own and every error printed belongs to hunt.json.
  if (c.kind == Kind::Scenario) {
    folder.writeConfig(kTwoEntries);
    // The scenario lies at the folder's root, outside the plug-ins folder; the command names both
    // paths.
    file = folder.root() / "hunt.json";
    writeFile(file, c.text);
    result = runTool({"run", pathText(file), "--plugins", pathText(folder.pluginsDir())});
    // A scenario with slips must not run, so standard output stays empty; the message marks a
    // failure where something was printed there.
    EXPECT_EQ(result.out, "") << "something ran";
    // run prints its findings on standard error, and only those are compared for a scenario row.
    printed = result.err;
  } else {
    // The ternaries pair the two plug-in files: the one named by kind gets the row's text, and the
    // other is reported by check as OTHER.
    file = folder.pluginsDir() / (c.kind == Kind::Configuration ? "Quarrywatch.json" : "QuarrywatchLanguage.json");
    other = folder.pluginsDir() / (c.kind == Kind::Configuration ? "QuarrywatchLanguage.json" : "Quarrywatch.json");
    // Only Language rows get a configuration. Without one, check would also call Quarrywatch.json
    // not found and the plug-in unable to start, as the extra-extension test shows. Configuration
    // rows never write the language file, so check prints kNoLanguage for it.
    if (c.kind == Kind::Language) folder.writeConfig(kTwoEntries);
    writeFile(file, c.text);
    // check is given the folder, not a file, and reports both plug-in files in one report. The
    // configuration comes first in either kind of row: FILE before OTHER in configuration rows,
    // OTHER before FILE in language rows.
    result = runTool({"check", pathText(folder.pluginsDir())});
    printed = result.out;
  }
  // The status check streams both outputs, so a wrong status shows everything the tool said.
  EXPECT_EQ(result.status, c.status) << printed << result.err;
  // linesOf splits the printed text into its lines. Comparing whole vectors fails on any missing,
  // extra or reordered finding, not only on a wrong one.
  std::vector<std::string> lines = linesOf(printed);
  std::vector<std::string> expected;
  // FILE is replaced first, then OTHER, with the real paths. The expected lines thus hold no
  // folder location of their own.
  for (const std::string& line : c.lines)
    expected.push_back(withPath(withPath(line, "FILE", pathText(file)), "OTHER", pathText(other)));
  // On failure googletest prints both vectors, line by line.
  EXPECT_EQ(lines, expected);
}

// Check's line for a language file that was never written, as in every configuration row; the
// plug-in then uses its eleven built-in phrases.
const std::string kNoLanguage = "OTHER: not present; all eleven phrases keep their built-in texts";
// Check's summary of kTwoEntries, printed before the language file's findings in every language
// row.
const std::string kEntriesTaken = "OTHER: 2 entries taken";
// kLibraryObject and kLibraryArray quote the JSON library's own message when it stops inside an
// object or inside an array. Check appends the quote to the one finding at which the library
// stopped. Example: a comment stands right after a missing comma. The library stops at the comment
// (2:39), so the comma finding at 2:38 carries no quote, and the plug-in's log line names the
// comment.
const std::string kLibraryObject =
    " (the JSON library says: syntax error while parsing object - unexpected string literal; expected '}')";
const std::string kLibraryArray =
    " (the JSON library says: syntax error while parsing array - unexpected '{'; expected ']')";

// What the mended copy of a short language file is told: the first phrase it lacks, then the ones after it.
constexpr const char* kPhraseKeys[] = {
    "MonsterCreated",    "MonsterDeath", "MonsterHealth",     "MonsterDizziness",      "MonsterDizzinessReset",
    "MonsterParalysis",  "MonsterParalysisReset", "MonsterSleep", "MonsterSleepReset", "MonsterTasiStrapReset",
    "MonsterStasiStrapReset"};

// The warning for the first phrase missing from the mended copy, at place. key indexes
// kPhraseKeys. A language file whose mended copy holds only MonsterCreated and MonsterDeath first
// lacks index 2, so firstMissingFromTheCopy(place, 2) names "MonsterHealth".
std::string firstMissingFromTheCopy(const std::string& place, std::size_t key) {
  // key is used as an index with no bound check; the rows pass 2.
  return place + ": warning: in the mended copy: \"" + kPhraseKeys[key] +
         "\" is missing; it and the phrases after it keep their built-in texts";
}

// The warning that lists every phrase after firstMissing, each in double quotes, in kPhraseKeys
// order. With firstMissing 2 the loop runs from index 3 to 10 and names eight keys, from
// MonsterDizziness through MonsterStasiStrapReset.
std::string laterMissingFromTheCopy(const std::string& place, std::size_t firstMissing) {
  std::string later;
  // std::size gives the array's eleven entries. Were firstMissing the last index, the loop would
  // not run and the line would end in an empty list; no row asks for that.
  for (std::size_t i = firstMissing + 1; i < std::size(kPhraseKeys); ++i) {
    // Only the first key goes without a leading ", ", so the list has no stray separator at its
    // start.
    later += (later.empty() ? "\"" : ", \"") + std::string(kPhraseKeys[i]) + "\"";
  }
  // Also used alone where the first phrase has its own kind of warning. In the row with a
  // forgotten closing quote, MonsterHealth is told as an array, not as missing, and only this list
  // follows it.
  return place + ": warning: in the mended copy: also missing, so they keep their built-in texts: " + later;
}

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
                     "FILE:2:38: error: a comma is missing after this (line 3); the plug-in does not start",
                     "FILE:2:39: error: a comment; JSON files cannot hold comments, remove it (the JSON library says: "
                     "syntax error while parsing array - invalid literal; last read: '\"Alpha\"}" +
                         std::string(" /") + "'; expected ']')",
                     "FILE:4:30: error: in the mended copy: the \"Name\" of entry 3 of \"MonsterName\" must be a text in "
                     "quotes, not a number; this too stops the plug-in",
                     "FILE:4:31: error: a comma is missing after this (line 4)",
                     "FILE:4:32: warning: in the mended copy: entry 3 has an unknown member \"x\", which is never read",
                     kNoLanguage,
                     "The plug-in would refuse to start."}},
        FindingCase{"in a French translation",
                    Kind::Language,
                    "{\n  \"MonsterCreated\": \"Nouveau monstre :\"\n  \"MonsterDeath\": \"mort\"\n}",
                    1,
                    {kEntriesTaken, "FILE: none of your phrases is used: all eleven stay built-in (Chinese)",
                     "FILE:2:40: error: a comma is missing after this (line 3)" + kLibraryObject +
                         "; none of its phrases is used: the plug-in still starts, with all eleven built-in phrases",
                     firstMissingFromTheCopy("FILE:4:1", 2), laterMissingFromTheCopy("FILE:4:1", 2),
                     "The plug-in would start, but none of your phrases is used: 1 error and 2 warnings."}},
        FindingCase{"in a scenario, twice",
                    Kind::Scenario,
                    "{\n  \"frames\": 3\n  \"scanEvery\": 1,\n  \"timeline\": {\"0\": [{\"scan\": true} {\"scan\": "
                    "true}]}\n}",
                    2,
                    {"FILE:2:14: error: a comma is missing after this (line 3)" + kLibraryObject,
                     "FILE:4:36: error: a comma is missing after this (line 4)"}}));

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
             "FILE:2:4: error: single quotes; JSON names and texts take double quotes (\")",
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
                     "last read: '\"Name\": \\xE2'); the plug-in does not start",
                     kNoLanguage, "The plug-in would refuse to start."}},
        FindingCase{
            "saved as Windows-1252",
            Kind::Language,
            "{\"MonsterCreated\": \"Cr\xE9\xE9 :\", \"MonsterDeath\": \"\xE0 terre\"}",
            1,
            {kEntriesTaken, "FILE: none of your phrases is used: all eleven stay built-in (Chinese)",
             "FILE:1:23: error: this letter is not UTF-8: the file is saved in another encoding; save it as "
             "UTF-8 (the JSON library says: syntax error while parsing value - invalid string: ill-formed "
             "UTF-8 byte; last read: '\"Cr\\xE9\\xE9'); none of its phrases is used: the plug-in still starts, with "
             "all eleven built-in phrases",
             firstMissingFromTheCopy("FILE:1:55", 2), laterMissingFromTheCopy("FILE:1:55", 2),
             "The plug-in would start, but none of your phrases is used: 1 error and 2 warnings."}},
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
             "on the same line, or write a line break inside it as \\n",
             firstMissingFromTheCopy("FILE:3:9", 2), laterMissingFromTheCopy("FILE:3:9", 2),
             "The plug-in would start, but none of your phrases is used: 2 errors and 2 warnings."}}));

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

// A plug-ins folder whose files carry an extra extension. Check must call both expected names
// absent and name each look-alike with the rename it needs. The missing configuration alone makes
// the status 2.
TEST(ToolFindingsOfNames, AFileWithAnExtraExtensionIsNamedWithItsRename) {
  GameFolder folder;
  // A valid configuration under the wrong name. Check never reads it, so no "entries taken" line
  // appears for it.
  writeFile(folder.pluginsDir() / "Quarrywatch.json.txt", kTwoEntries);
  // The doubled extension is the only thing reported for this file; its content appears in no
  // line.
  writeFile(folder.pluginsDir() / "QuarrywatchLanguage.json.json", "{}");
  // The folder's path is the only argument, as in every configuration row.
  ToolResult result = runTool({"check", pathText(folder.pluginsDir())});
  EXPECT_EQ(result.status, 2) << result.out;
  // pathText of pluginsDir() / "x" ends in the separator and then "x". Dropping the "x" at the
  // next line leaves the folder's text with whatever separator the platform writes. Each expected
  // line then continues it with a file name.
  std::string plugins = pathText(folder.pluginsDir() / "x");
  plugins.pop_back();
  // The whole report is compared as one string, line ends included. This fixes the order of the
  // four file lines and the closing verdict.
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

// One file holding every slip the finder mends, and what hides inside texts: all are told in one run, each at its
// place, with the code point of each character an editor hides.
INSTANTIATE_TEST_SUITE_P(
    EverySlip, ToolFindings,
    ::testing::Values(
        FindingCase{
            "twelve slips of the text and of the entries, all in one run",
            Kind::Configuration,
            "{\"MonsterName\": [\n"
            "  {\"Id\": \"em001_00\", \"Name\": 'Great Jagras'}, // the first\n"
            "  {\"Id\": \"em002_00\" \"Name\": \"Kulu-Ya-Ku\"},\n"
            "  {\"Id\": 7, \"Name\": \"Pukei-Pukei\"},\n"
            "  {\"Id\": \"em004_00\", \"name\": \"Barroth\"},\n"
            "  {Id: \" em005_00\", \"Name\": \"Jyuratodus\"},\n"
            "  {\"Id\": \"em001_00\", \"Name\": \"Tobi-Kadachi\",},\n"
            "  {\"Id\": \"em006_00\", \"Name\": \"Anjanath\tRed\"},\n"
            "  {\"Id\": \"em007_00\", \"Name\": \xE2\x80\x9CRathian\xE2\x80\x9D},\n"
            "  {\"Id\": \"em008_00\", \"Name\": \"Rathalos\"}\n",
            2,
            {"FILE: the plug-in logs \"Quarrywatch : Config file invalid: line 2, column 30: single quotes; JSON names "
             "and texts take double quotes (\"); the plug-in does not start\"",
             "FILE:2:30: error: single quotes; JSON names and texts take double quotes (\") (the JSON library says: "
             "syntax error while parsing value - invalid literal; last read: '\"Name\": ''); the plug-in does not "
             "start",
             "FILE:2:47: error: a comment; JSON files cannot hold comments, remove it",
             "FILE:3:20: error: a comma is missing after this (line 3)",
             "FILE:4:10: error: in the mended copy: the \"Id\" of entry 3 of \"MonsterName\" must be a text in quotes, "
             "not a number; this too stops the plug-in",
             "FILE:5:3: error: in the mended copy: entry 4 of \"MonsterName\" has no \"Name\"; this too stops the "
             "plug-in",
             "FILE:5:22: warning: in the mended copy: entry 4 has an unknown member \"name\", which is never read; did "
             "you mean \"Name\"?",
             "FILE:6:4: error: a name without its double quotes: write \"Id\"",
             "FILE:6:8: warning: in the mended copy: Id \" em005_00\" has blanks around it, so it can never match; "
             "write \"em005_00\"",
             "FILE:7:10: warning: in the mended copy: Id \"em001_00\" repeats entry 1; its name \"Tobi-Kadachi\" is "
             "never shown",
             "FILE:7:45: error: a comma before the closing }; remove the comma after the last item",
             "FILE:8:39: error: a tab inside a text; write it as \\t",
             "FILE:9:30: error: curly quotes, as word processors type them; JSON names and texts take straight double "
             "quotes (\")",
             "FILE:10:41: error: a closing ] is missing here, at the end: the [ on line 1, column 17 is never closed; "
             "after it } is missing too",
             kNoLanguage, "The plug-in would refuse to start."}},
        FindingCase{
            "twenty-three different slips, each where it was made, in one run",
            Kind::Configuration,
            std::string(
                "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \"A\"}\n  {\"Id\": \"em002_00\", \"Name\": "
                "\"B\",},\n  {\"Id\": \"em003_00\" \"Name\": \"C\"},\n  {\"Id\" \"em004_00\", \"Name\": \"D\"},\n  // "
                "a comment\n  {'Id': \"em005_00\", \"Name\": \"E\"},\n  {\xE2\x80\x9CId\xE2\x80\x9D: \"em006_00\", "
                "\"Name\": \"F\"},\n  {Id: \"em007_00\", \"Name\": \"G\"},\n  {\"Id\": \"em008_00\", \"Name\": "
                "Rathalos},\n  {\"Id\": 0x1F, \"Name\": \"H\"},\n  {\"Id\": \"em009_00\", \"Name\": \"I\", \"n\": "
                "+1},\n  {\"Id\": \"em010_00\", \"Name\": True},\n  {\"Id\": \"em011_00\", \"Name\": \"J\tK\"},\n  "
                "{\"Id\": \"em012_00\",\xC2\xA0\"Name\": \"L\"},\n  {\"Id\": \"em013_00\", \"Name\": \"M\"}\x00,\n  "
                "{\"Id\": \"em014_00\",\xE2\x80\x8B\"Name\": \"N\"},\n  {\"Id\": \"em015_00\", \"Name\": \"O\"\x07},\n "
                " {\"Id\": \"em016_00\", \"Name\": \"P\"\xEF\xBB\xBF},\n  {\"Id\": \"em017_00\", \"Name\": "
                "\"Q\x01\"},\n  {\"Id\": \"em018_00\", \"Name\": \"R\",\n  {\"Id\": \"em019_00\", \"Name\": \"S\"}\n/* "
                "block comment */\n}\n",
                773),
            2,
            {"FILE: the plug-in logs \"Quarrywatch : Config file invalid: line 3, column 3: a comma is missing before "
             "this; the plug-in does not start\"",
             "FILE:2:34: error: a comma is missing after this (line 3) (the JSON library says: syntax error while "
             "parsing array - unexpected '{'; expected ']'); the plug-in does not start",
             "FILE:3:34: error: a comma before the closing }; remove the comma after the last item",
             "FILE:4:20: error: a comma is missing after this (line 4)",
             "FILE:5:8: error: a colon (:) is missing after this name",
             "FILE:6:3: error: a comment; JSON files cannot hold comments, remove it",
             "FILE:7:4: error: single quotes; JSON names and texts take double quotes (\")",
             "FILE:8:4: error: curly quotes, as word processors type them; JSON names and texts take straight double "
             "quotes (\")",
             "FILE:9:4: error: a name without its double quotes: write \"Id\"",
             "FILE:10:30: error: a text without its double quotes: write \"Rathalos\"",
             "FILE:11:10: error: a hexadecimal number; JSON numbers are decimal: write 31",
             "FILE:11:10: error: in the mended copy: the \"Id\" of entry 9 of \"MonsterName\" must be a text in quotes, "
             "not a number; this too stops the plug-in",
             "FILE:12:35: warning: in the mended copy: entry 10 has an unknown member \"n\", which is never read",
             "FILE:12:40: error: the number \"+1\" is not written as JSON writes numbers: digits, a leading minus at "
             "most, no leading zeros, and a point only between digits, as 12, -3 or 0.5",
             "FILE:13:30: error: JSON writes true in small letters: write true",
             "FILE:13:30: error: in the mended copy: the \"Name\" of entry 11 of \"MonsterName\" must be a text in "
             "quotes, not true or false; this too stops the plug-in",
             "FILE:14:32: error: a tab inside a text; write it as \\t",
             "FILE:15:21: error: a no-break space (U+00A0), which editors show as a blank or as nothing, but JSON "
             "takes for no blank; delete it",
             "FILE:16:34: error: a NUL character (U+0000), which editors show as nothing or as a box; delete it",
             "FILE:17:21: error: a zero-width space (U+200B), which editors show as a blank or as nothing, but JSON "
             "takes for no blank; delete it",
             "FILE:18:33: error: a control character (U+0007), which editors show as nothing or as a box; delete it",
             "FILE:19:33: error: a byte-order mark (U+FEFF), which editors show as a blank or as nothing, but JSON "
             "takes for no blank; delete it",
             "FILE:20:32: error: a control character (U+0001) inside a text, which editors show as nothing or as a "
             "box; delete it",
             "FILE:21:33: error: a closing } is missing after this: the { on line 21, column 3 is never closed",
             "FILE:22:34: error: a closing ] is missing after this: the [ on line 1, column 17 is never closed",
             "FILE:23:1: error: a comment; JSON files cannot hold comments, remove it",
             "OTHER: not present; all eleven phrases keep their built-in texts",
             "The plug-in would refuse to start."}},
        FindingCase{
            "invisible characters inside a name and a text",
            Kind::Configuration,
            std::string("{\"MonsterName\": [\n  {\"I\xE2\x80\x8B"
                        "d\": \"em001_00\", \"Name\": \"A\"},\n  {\"Id\": \"em002_00\", \"Name\": \"B\xC2\xA0\"}\n]}",
                        94),
            2,
            {"FILE: the plug-in stops at line 2, column 3 and logs \"Quarrywatch : Config file invalid: entry 1 of "
             "\"MonsterName\" has no \"Id\"; the plug-in does not start\"",
             "FILE:2:3: error: entry 1 of \"MonsterName\" has no \"Id\"; the plug-in does not start",
             "FILE:2:4: warning: entry 1 has an unknown member \"I\xE2\x80\x8B"
             "d\", which is never read",
             "FILE:2:6: warning: the key \"I\xE2\x80\x8B"
             "d\" holds a zero-width space (U+200B) after \"I\"; delete it",
             "FILE:3:32: warning: the text \"B\xC2\xA0\" holds a no-break space (U+00A0) after \"B\"; delete it",
             "OTHER: not present; all eleven phrases keep their built-in texts", "The plug-in would refuse to start."}},
        FindingCase{
            "Ids the file shows can never match",
            Kind::Configuration,
            std::string(
                "{\"MonsterName\": [\n {\"Id\": \"EM005_00\", \"Name\": \"A\"},\n {\"Id\": \"em006 00\", \"Name\": "
                "\"B\"},\n {\"Id\": \"em007\xE2\x80\x8B_00\", \"Name\": \"C\"},\n {\"Id\": \"em008_aa\", \"Name\": "
                "\"D\"},\n {\"Id\": \"em008_AA\", \"Name\": \"E\"},\n {\"Id\": \"gm001_00\", \"Name\": \"F\"}\n]}",
                226),
            1,
            {"FILE: 6 entries taken",
             "FILE:2:9: warning: Id \"EM005_00\" begins with \"EM\", but monsters' identifiers begin with \"em\" in "
             "small letters; the plug-in compares identifiers exactly, byte for byte, so it never matches and that "
             "monster is never announced; write \"em005_00\"",
             "FILE:3:9: warning: Id \"em006 00\" has a blank inside it, which identifiers never hold; the plug-in "
             "compares identifiers exactly, byte for byte, so it never matches and that monster is never announced",
             "FILE:4:9: warning: Id \"em007\xE2\x80\x8B_00\" holds a zero-width space (U+200B) after \"em007\", which "
             "identifiers never hold; the plug-in compares identifiers exactly, byte for byte, so it never matches and "
             "that monster is never announced; write \"em007_00\"",
             "FILE:6:9: warning: Id \"em008_AA\" differs from the Id \"em008_aa\" of entry 4 only in capitals; the "
             "plug-in compares identifiers exactly, so at most one of the two ever matches, and a monster the other "
             "one names is never announced",
             "OTHER: not present; all eleven phrases keep their built-in texts",
             "The plug-in would start, with 4 warnings."}},
        FindingCase{"a list given twice is one warning, its entries no repeated members",
                    Kind::Configuration,
                    std::string("{\"MonsterName\": [\n {\"Id\": \"em001_00\", \"Name\": \"A\"},\n {\"Id\": "
                                "\"em002_00\", \"Name\": \"B\"}\n],\n\"MonsterName\": [\n {\"Id\": \"em001_00\", "
                                "\"Name\": \"C\"},\n {\"Id\": \"em002_00\", \"Name\": \"D\"}\n]}",
                                174),
                    1,
                    {"FILE: 2 entries taken",
                     "FILE:5:1: warning: \"MonsterName\" is given twice in one object (also on line 1); the plug-in "
                     "keeps this one, the last, and never reads the one before",
                     "OTHER: not present; all eleven phrases keep their built-in texts",
                     "The plug-in would start, with 1 warning."}},
        FindingCase{"a closing quote forgotten at a line's end, and brackets left open at the end",
                    Kind::Language,
                    "{\"MonsterCreated\": \"New,\n \"MonsterDeath\": \"down\",\n \"MonsterHealth\": [\"health\"",
                    1,
                    {"OTHER: 2 entries taken", "FILE: none of your phrases is used: all eleven stay built-in (Chinese)",
                     "FILE:1:25: error: this text goes on past the end of its line: close it with a double quote (\") "
                     "on the same line, or write a line break inside it as \\n (the JSON library says: syntax error "
                     "while parsing value - invalid string: control character U+000A (LF) must be escaped to \\u000A "
                     "or \\n; last read: '\"New,<U+000A>'); none of its phrases is used: the plug-in still starts, "
                     "with all eleven built-in phrases",
                     "FILE:3:19: warning: in the mended copy: \"MonsterHealth\" must be a text in quotes, not an array; "
                     "it and the phrases after it keep their built-in texts",
                     "FILE:3:28: error: a closing ] is missing here, at the end: the [ on line 3, column 19 is never "
                     "closed; after it } is missing too",
                     laterMissingFromTheCopy("FILE:3:28", 2),
                     "The plug-in would start, but none of your phrases is used: 2 errors and 2 warnings."}}));

// Findings of check that no other row prints.
INSTANTIATE_TEST_SUITE_P(
    EveryFinding, ToolFindings,
    ::testing::Values(
        FindingCase{"an Id of blanks only",
                    Kind::Configuration,
                    "{\"MonsterName\": [{\"Id\": \"  \", \"Name\": \"A\"}]}",
                    1,
                    {"FILE: 1 entry taken", "FILE:1:25: warning: Id \"  \" is only blanks, so it matches no monster",
                     "OTHER: not present; all eleven phrases keep their built-in texts",
                     "The plug-in would start, with 1 warning."}},
        FindingCase{"three repeated Ids, each told",
                    Kind::Configuration,
                    "{\"MonsterName\": [\n{\"Id\": \"em001_00\", \"Name\": \"N0\"},\n{\"Id\": \"em001_00\", \"Name\": "
                    "\"N1\"},\n{\"Id\": \"em001_00\", \"Name\": \"N2\"},\n{\"Id\": \"em001_00\", \"Name\": \"N3\"}\n]}",
                    1,
                    {"FILE: 4 entries taken",
                     "FILE:3:8: warning: Id \"em001_00\" repeats entry 1; its name \"N1\" is never shown",
                     "FILE:4:8: warning: Id \"em001_00\" repeats entry 1; its name \"N2\" is never shown",
                     "FILE:5:8: warning: Id \"em001_00\" repeats entry 1; its name \"N3\" is never shown",
                     "OTHER: not present; all eleven phrases keep their built-in texts",
                     "The plug-in would start, with 3 warnings."}},
        FindingCase{"four repeated Ids: three told, then one line",
                    Kind::Configuration,
                    "{\"MonsterName\": [\n{\"Id\": \"em001_00\", \"Name\": \"N0\"},\n{\"Id\": \"em001_00\", \"Name\": "
                    "\"N1\"},\n{\"Id\": \"em001_00\", \"Name\": \"N2\"},\n{\"Id\": \"em001_00\", \"Name\": "
                    "\"N3\"},\n{\"Id\": \"em001_00\", \"Name\": \"N4\"}\n]}",
                    1,
                    {"FILE: 5 entries taken",
                     "FILE:3:8: warning: Id \"em001_00\" repeats entry 1; its name \"N1\" is never shown",
                     "FILE:4:8: warning: Id \"em001_00\" repeats entry 1; its name \"N2\" is never shown",
                     "FILE:5:8: warning: Id \"em001_00\" repeats entry 1; its name \"N3\" is never shown",
                     "FILE:6:8: warning: 1 more entry repeats an Id of earlier entries, from here on; their names are "
                     "never shown either",
                     "OTHER: not present; all eleven phrases keep their built-in texts",
                     "The plug-in would start, with 4 warnings."}},
        FindingCase{
            "a number too large",
            Kind::Configuration,
            "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"A\", \"Size\": 1e999}]}",
            2,
            {"FILE: the plug-in logs \"Quarrywatch : Config file invalid: line 1, column 58: a number too large to "
             "read; the plug-in does not start\"",
             "FILE:1:58: error: a number too large to read (the JSON library says: number overflow parsing '1e999'); "
             "the plug-in does not start",
             "OTHER: not present; all eleven phrases keep their built-in texts", "The plug-in would refuse to start."}},
        FindingCase{
            "a text never closed before the file ends",
            Kind::Configuration,
            "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"A",
            2,
            {"FILE: the plug-in logs \"Quarrywatch : Config file invalid: line 1, column 47: the file ends before its "
             "JSON value is complete: a closing bracket, brace or quote is missing; the plug-in does not start\"",
             "FILE:1:47: error: the file ends inside this text: close it with a double quote (\") (the JSON library "
             "says: syntax error while parsing value - invalid string: missing closing quote; last read: '\"A'); the "
             "plug-in does not start",
             "FILE:1:47: error: a closing } is missing here, at the end: the { on line 1, column 18 is never closed; "
             "after it ]} are missing too",
             "OTHER: not present; all eleven phrases keep their built-in texts", "The plug-in would refuse to start."}},
        FindingCase{
            "the first phrase no text, so none is used",
            Kind::Language,
            "{\"MonsterCreated\": 5, \"MonsterDeath\": \"down\"}",
            1,
            {"OTHER: 2 entries taken", "FILE: none of your phrases is used: all eleven stay built-in (Chinese)",
             "FILE:1:20: error: \"MonsterCreated\" must be a text in quotes, not a number; it and the phrases after it "
             "keep their built-in texts; none of the file's phrases is used, and the plug-in still starts",
             "FILE:1:45: warning: also missing, so they keep their built-in texts: \"MonsterHealth\", "
             "\"MonsterDizziness\", \"MonsterDizzinessReset\", \"MonsterParalysis\", \"MonsterParalysisReset\", "
             "\"MonsterSleep\", \"MonsterSleepReset\", \"MonsterTasiStrapReset\", \"MonsterStasiStrapReset\"",
             "The plug-in would start, but none of your phrases is used: 1 error and 1 warning."}},
        FindingCase{"Ids typed as paths or with GM in capitals",
                    Kind::Configuration,
                    "{\"MonsterName\": [\n  {\"Id\": \"enemy\\\\em\\\\em001_00\", \"Name\": \"A\"},\n  {\"Id\": "
                    "\"GM002_00\", \"Name\": \"B\"},\n  {\"Id\": \"enemy/em/em003_00\", \"Name\": \"C\"},\n  {\"Id\": "
                    "\"em004\xE3\x80\x80_00\", \"Name\": \"D\"}\n]}",
                    1,
                    {"FILE: 4 entries taken",
                     "FILE:2:10: warning: Id \"enemy\\em\\em001_00\" contains a backslash, so it can never match: a "
                     "monster's identifier is what follows the last backslash of its path; write only the last part, "
                     "\"em001_00\"",
                     "FILE:3:10: warning: Id \"GM002_00\" begins with \"GM\", but monsters' identifiers begin with "
                     "\"gm\" in small letters; the plug-in compares identifiers exactly, byte for byte, so it never "
                     "matches and that monster is never announced; write \"gm002_00\"",
                     "FILE:4:10: warning: Id \"enemy/em/em003_00\" contains a forward slash, so it can never match: a "
                     "monster's identifier is the last part of its path; write only that part, \"em003_00\"",
                     "FILE:5:10: warning: Id \"em004\xE3\x80\x80_00\" holds an ideographic space (U+3000) after "
                     "\"em004\", which identifiers never hold; the plug-in compares identifiers exactly, byte for "
                     "byte, so it never matches and that monster is never announced; write \"em004_00\"",
                     "OTHER: not present; all eleven phrases keep their built-in texts",
                     "The plug-in would start, with 4 warnings."}},
        FindingCase{"an end-of-file mark, Ctrl-Z, after the value",
                    Kind::Configuration,
                    "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"A\"}]}\r\n\x1A",
                    1,
                    {"FILE: 1 entry taken",
                     "FILE:2:1: warning: an end-of-file mark, Ctrl-Z (U+001A) after the first JSON value, which "
                     "editors show as an empty line or as nothing; the plug-in never reads it: delete it",
                     "OTHER: not present; all eleven phrases keep their built-in texts",
                     "The plug-in would start, with 1 warning."}},
        FindingCase{"another control character after the value",
                    Kind::Language,
                    "{\"MonsterCreated\": \"New:\", \"MonsterDeath\": \"down\"}\n\x01\n",
                    1,
                    {"OTHER: 2 entries taken",
                     "FILE: 2 of your 11 phrases are used; 9 stay built-in (Chinese): MonsterHealth, "
                     "MonsterDizziness, MonsterDizzinessReset, MonsterParalysis, MonsterParalysisReset, MonsterSleep, "
                     "MonsterSleepReset, MonsterTasiStrapReset, MonsterStasiStrapReset",
                     "FILE:1:50: warning: \"MonsterHealth\" is missing; it and the phrases after it keep their "
                     "built-in texts",
                     "FILE:1:50: warning: also missing, so they keep their built-in texts: \"MonsterDizziness\", "
                     "\"MonsterDizzinessReset\", \"MonsterParalysis\", \"MonsterParalysisReset\", \"MonsterSleep\", "
                     "\"MonsterSleepReset\", \"MonsterTasiStrapReset\", \"MonsterStasiStrapReset\"",
                     "FILE:2:1: warning: a control character (U+0001) after the first JSON value, which editors show "
                     "as an empty line or as nothing; the plug-in never reads it: delete it",
                     "The plug-in would start, with 3 warnings."}},
        // Each character an author's keyboard or editor types unseen, in a name, written out here one by one.
        FindingCase{"every character that editors hide, each named with its code point",
                    Kind::Configuration,
                    "{\"MonsterName\": [\n"
                    "  {\"Id\": \"em001_00\", \"Name\": \"A\xC2\xA0"
                    "B\"},\n"
                    "  {\"Id\": \"em002_00\", \"Name\": \"A\xC2\xAD"
                    "B\"},\n"
                    "  {\"Id\": \"em003_00\", \"Name\": \"A\xE2\x80\x82"
                    "B\"},\n"
                    "  {\"Id\": \"em004_00\", \"Name\": \"A\xE2\x80\x83"
                    "B\"},\n"
                    "  {\"Id\": \"em005_00\", \"Name\": \"A\xE2\x80\x89"
                    "B\"},\n"
                    "  {\"Id\": \"em006_00\", \"Name\": \"A\xE2\x80\x8A"
                    "B\"},\n"
                    "  {\"Id\": \"em007_00\", \"Name\": \"A\xE2\x80\x8B"
                    "B\"},\n"
                    "  {\"Id\": \"em008_00\", \"Name\": \"A\xE2\x80\x8C"
                    "B\"},\n"
                    "  {\"Id\": \"em009_00\", \"Name\": \"A\xE2\x80\x8D"
                    "B\"},\n"
                    "  {\"Id\": \"em010_00\", \"Name\": \"A\xE2\x80\x8E"
                    "B\"},\n"
                    "  {\"Id\": \"em011_00\", \"Name\": \"A\xE2\x80\x8F"
                    "B\"},\n"
                    "  {\"Id\": \"em012_00\", \"Name\": \"A\xE2\x80\xA8"
                    "B\"},\n"
                    "  {\"Id\": \"em013_00\", \"Name\": \"A\xE2\x80\xA9"
                    "B\"},\n"
                    "  {\"Id\": \"em014_00\", \"Name\": \"A\xE2\x80\xAF"
                    "B\"},\n"
                    "  {\"Id\": \"em015_00\", \"Name\": \"A\xE2\x81\xA0"
                    "B\"},\n"
                    "  {\"Id\": \"em016_00\", \"Name\": \"A\xE3\x80\x80"
                    "B\"},\n"
                    "  {\"Id\": \"em017_00\", \"Name\": \"A\xEF\xBB\xBF"
                    "B\"}\n"
                    "]}",
                    1,
                    {"FILE: 17 entries taken",
                     "FILE:2:32: warning: the text \"A\xC2\xA0"
                     "B\" holds a no-break space (U+00A0) after \"A\"; delete it",
                     "FILE:3:32: warning: the text \"A\xC2\xAD"
                     "B\" holds a soft hyphen (U+00AD) after \"A\"; delete it",
                     "FILE:4:32: warning: the text \"A\xE2\x80\x82"
                     "B\" holds an en space (U+2002) after \"A\"; delete it",
                     "FILE:5:32: warning: the text \"A\xE2\x80\x83"
                     "B\" holds an em space (U+2003) after \"A\"; delete it",
                     "FILE:6:32: warning: the text \"A\xE2\x80\x89"
                     "B\" holds a thin space (U+2009) after \"A\"; delete it",
                     "FILE:7:32: warning: the text \"A\xE2\x80\x8A"
                     "B\" holds a hair space (U+200A) after \"A\"; delete it",
                     "FILE:8:32: warning: the text \"A\xE2\x80\x8B"
                     "B\" holds a zero-width space (U+200B) after \"A\"; "
                     "delete it",
                     "FILE:9:32: warning: the text \"A\xE2\x80\x8C"
                     "B\" holds a zero-width non-joiner (U+200C) after "
                     "\"A\"; delete it",
                     "FILE:10:32: warning: the text \"A\xE2\x80\x8D"
                     "B\" holds a zero-width joiner (U+200D) after \"A\"; "
                     "delete it",
                     "FILE:11:32: warning: the text \"A\xE2\x80\x8E"
                     "B\" holds a left-to-right mark (U+200E) after "
                     "\"A\"; delete it",
                     "FILE:12:32: warning: the text \"A\xE2\x80\x8F"
                     "B\" holds a right-to-left mark (U+200F) after "
                     "\"A\"; delete it",
                     "FILE:13:32: warning: the text \"A\xE2\x80\xA8"
                     "B\" holds a line separator (U+2028) after \"A\"; "
                     "delete it",
                     "FILE:14:32: warning: the text \"A\xE2\x80\xA9"
                     "B\" holds a paragraph separator (U+2029) after "
                     "\"A\"; delete it",
                     "FILE:15:32: warning: the text \"A\xE2\x80\xAF"
                     "B\" holds a narrow no-break space (U+202F) after "
                     "\"A\"; delete it",
                     "FILE:16:32: warning: the text \"A\xE2\x81\xA0"
                     "B\" holds a word joiner (U+2060) after \"A\"; "
                     "delete it",
                     "FILE:17:32: warning: the text \"A\xE3\x80\x80"
                     "B\" holds an ideographic space (U+3000) after "
                     "\"A\"; delete it",
                     "FILE:18:32: warning: the text \"A\xEF\xBB\xBF"
                     "B\" holds a byte-order mark (U+FEFF) after \"A\"; "
                     "delete it",
                     "OTHER: not present; all eleven phrases keep their built-in texts",
                     "The plug-in would start, with 17 warnings."}}));

// count entries, one a line, each missing the comma after it but the last: count - 1 slips.
std::string entriesWithoutCommas(std::size_t count) {
  // Entries go one to a line with no comma after any of them. The slip after entry k (counting
  // from 1) ends line k+1, and the next entry starts line k+2.
  std::string text = "{\"MonsterName\": [";
  // Ids run em100_00, em101_00 and upward, so no Id repeats and the only findings are the missing
  // commas.
  for (std::size_t i = 0; i < count; ++i)
    text += "\n  {\"Id\": \"em" + std::to_string(100 + i) + "_00\", \"Name\": \"A\"}";
  // The closing ] stands on its own line, after the last entry, which needs no comma.
  return text + "\n]}";
}

// What check says of entriesWithoutCommas(slips + 1): the first 10 slips of the kind, then one line that counts
// them all.
std::vector<std::string> missingCommas(std::size_t slips, const std::string& counted = "") {
  std::vector<std::string> lines{
      "FILE: the plug-in logs \"Quarrywatch : Config file invalid: line 3, column 3: a comma "
      "is missing before this; the plug-in does not start\""};
  // At most 10 slips of this kind are named one by one. The Bounds rows test exactly 10 and then
  // 11.
  for (std::size_t i = 0; i < std::min<std::size_t>(slips, 10); ++i) {
    // Slip i stands at line i+2, column 34, just past the entry's closing } at column 33, and
    // names line i+3, where the next entry starts. Only the first carries the library's words and
    // the note that the plug-in does not start, since the library stops there.
    lines.push_back("FILE:" + std::to_string(i + 2) + ":34: error: a comma is missing after this (line " +
                    std::to_string(i + 3) + ")" + (i == 0 ? kLibraryArray + "; the plug-in does not start" : ""));
  }
  if (slips > 10) lines.push_back("FILE:12:34: error: " + counted);
  // Every configuration row ends the same way: the absent language file, then the verdict.
  lines.push_back(kNoLanguage);
  lines.push_back("The plug-in would refuse to start.");
  return lines;
}

// The line that counts the warnings of one kind past the first 100, at place, like the first at firstPlace.
std::string moreWarnings(const std::string& place, std::size_t more, const std::string& firstPlace) {
  // "warning" is singular only when more is 1. std::to_string writes no digit grouping, so 99,900
  // further warnings read "99900 more warnings".
  return place + ": warning: " + std::to_string(more) + " more warning" + (more == 1 ? "" : "s") + " like the one at " +
         firstPlace + ", from here on, are not shown; mend those shown and check again";
}

// One entry with count unknown members, one a line; the first of them named with a quote in it when quoted.
std::string unknownMembers(std::size_t count, bool quoted = false) {
  std::string text = "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"A\"";
  for (std::size_t i = 0; i < count; ++i) {
    // With quoted, the first key is written with an escaped quote, extra_\"0 in JSON, and check
    // prints it back as extra_"0. The row that uses this shows the quote does not make that
    // warning a kind of its own: 101 members still give 100 lines and one counting line.
    text += ",\n\"extra_" + std::string(i == 0 && quoted ? "\\\"" : "") + std::to_string(i) + "\": 1";
  }
  // The closing } and ]} follow the last member's line.
  return text + "}]}";
}

// What check says of unknownMembers(count, quoted): the first 100 of the kind, then one line counting the rest.
std::vector<std::string> unknownMemberWarnings(std::size_t count, bool quoted = false) {
  // The one entry is still taken, since unknown members are warnings and stop nothing.
  std::vector<std::string> lines{"FILE: 1 entry taken"};
  for (std::size_t i = 0; i < std::min<std::size_t>(count, 100); ++i) {
    lines.push_back("FILE:" + std::to_string(i + 2) + ":1: warning: entry 1 has an unknown member \"extra_" +
                    (i == 0 && quoted ? "\"" : "") + std::to_string(i) + "\", which is never read");
  }
  if (count > 100) lines.push_back(moreWarnings("FILE:102:1", count - 100, "line 2, column 1"));
  lines.push_back(kNoLanguage);
  // The verdict counts every warning, told or not, so the largest row ends "with 100000 warnings."
  lines.push_back("The plug-in would start, with " + std::to_string(count) + " warnings.");
  return lines;
}

// count entries, one a line, each with the same slip: its name in single quotes, or a comma after its last member.
std::string entriesWithTheSameSlip(std::size_t count, const std::string& name, const std::string& end) {
  // count entries. Each entry after the first gets a comma before it, so the slip under test is
  // the only one. name and end are spliced in raw: "'A'" with "}" gives texts in single quotes,
  // and "\"A\"" with ",}" gives a comma before each closing brace.
  std::string text = "{\"MonsterName\": [";
  for (std::size_t i = 0; i < count; ++i) {
    text += std::string(i == 0 ? "" : ",") + "\n  {\"Id\": \"em" + std::to_string(100 + i) + "_00\", \"Name\": " +
            name + end;
  }
  // The file ends with a line end after ]}.
  return text + "\n]}\n";
}

// What check says of 15 entries with one slip each: the first 10, then the line that counts all 15.
std::vector<std::string> fifteenOfOneSlip(const std::string& column,
                                          const std::string& words, const std::string& library,
                                          const std::string& counted) {
  std::vector<std::string> lines{"FILE: the plug-in logs \"Quarrywatch : Config file invalid: line 2, column " +
                                 column + ": " + words + "; the plug-in does not start\""};
  for (std::size_t line = 2; line <= 11; ++line) {
    lines.push_back("FILE:" + std::to_string(line) + ":" + column + ": error: " + words +
                    (line == 2 ? library + "; the plug-in does not start" : ""));
  }
  lines.push_back("FILE:12:" + column + ": error: " + counted);
  lines.push_back(kNoLanguage);
  lines.push_back("The plug-in would refuse to start.");
  return lines;
}

// Names that each end in a zero-width space, one entry a line.
std::string namesWithZeroWidthSpaces(std::size_t count) {
  std::string text = "{\"MonsterName\": [";
  for (std::size_t i = 0; i < count; ++i) {
    // With no indent, { is at column 1, "Id" at 2 to 5, the Id's text at 8 to 14, "Name" at 17 to
    // 22 and its opening quote at 25. "A" is at 26, so the hidden character begins at column 27.
    // Only the first 101 entries' columns appear in the expected lines, and their Ids, em100 to
    // em200, all have five characters.
    text += std::string(i == 0 ? "" : ",") + "\n{\"Id\": \"em" + std::to_string(100 + i) + "\", \"Name\": \"A\xE2\x80\x8B\"}";
  }
  return text + "\n]}";
}

// What check says of namesWithZeroWidthSpaces(count): the first 100, then one line counting the rest.
std::vector<std::string> zeroWidthSpaceWarnings(std::size_t count) {
  // Every entry is taken, since a hidden character in a name is a warning and stops nothing.
  std::vector<std::string> lines{"FILE: " + std::to_string(count) + " entries taken"};
  for (std::size_t i = 0; i < std::min<std::size_t>(count, 100); ++i) {
    // Each entry's warning sits on its own line, i+2, at the column of the hidden character.
    lines.push_back("FILE:" + std::to_string(i + 2) +
                    ":27: warning: the text \"A\xE2\x80\x8B\" holds a zero-width space (U+200B) after \"A\"; delete it");
  }
  if (count > 100) lines.push_back(moreWarnings("FILE:102:27", count - 100, "line 2, column 27"));
  lines.push_back(kNoLanguage);
  // The verdict counts every hidden character, so the largest row ends "with 20000 warnings."
  lines.push_back("The plug-in would start, with " + std::to_string(count) + " warnings.");
  return lines;
}

// The bound on slips of one kind and the bound on findings of one kind, each at the bound and one past it.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ToolFindings,
    ::testing::Values(FindingCase{"10 missing commas, all told", Kind::Configuration, entriesWithoutCommas(11), 2,
                                  missingCommas(10)},
                      FindingCase{"11 missing commas: 10 told, then one line that counts them",
                                  Kind::Configuration, entriesWithoutCommas(12), 2,
                                  missingCommas(11, "11 missing commas in all: the first 10 are named above; 1 more, "
                                                    "from here on, is not named one by one")},
                      FindingCase{"a comma missing throughout: 10 told, then one line that counts them",
                                  Kind::Configuration, entriesWithoutCommas(12'005), 2,
                                  missingCommas(12'004, "12,004 missing commas in all: the first 10 are named above; "
                                                        "11,994 more, from here on, are not named one by one")},
                      FindingCase{"texts in single quotes throughout: 10 told, then one line that counts them",
                                  Kind::Configuration, entriesWithTheSameSlip(15, "'A'", "}"), 2,
                                  fifteenOfOneSlip("30", "single quotes; JSON names and texts take double quotes (\")",
                                                   " (the JSON library says: syntax error while parsing value - "
                                                   "invalid literal; last read: '\"Name\": '')",
                                                   "15 texts in single quotes in all: the first 10 are named above; "
                                                   "5 more, from here on, are not named one by one")},
                      FindingCase{"a comma after every last member: 10 told, then one line that counts them",
                                  Kind::Configuration, entriesWithTheSameSlip(15, "\"A\"", ",}"), 2,
                                  fifteenOfOneSlip("34",
                                                   "a comma before the closing }; remove the comma after the last item",
                                                   " (the JSON library says: syntax error while parsing object key - "
                                                   "unexpected '}'; expected string literal)",
                                                   "15 commas after a last item in all: the first 10 are named above; "
                                                   "5 more, from here on, are not named one by one")},
                      FindingCase{"100 unknown members, all told", Kind::Configuration, unknownMembers(100), 1,
                                  unknownMemberWarnings(100)},
                      FindingCase{"101 unknown members: 100 told, then one line", Kind::Configuration,
                                  unknownMembers(101), 1, unknownMemberWarnings(101)},
                      FindingCase{"100,000 unknown members: 100 told, then one line", Kind::Configuration,
                                  unknownMembers(100'000), 1, unknownMemberWarnings(100'000)},
                      FindingCase{"101 unknown members, one named with a quote: still one kind", Kind::Configuration,
                                  unknownMembers(101, true), 1, unknownMemberWarnings(101, true)},
                      FindingCase{"100 invisible characters, all told", Kind::Configuration,
                                  namesWithZeroWidthSpaces(100), 1, zeroWidthSpaceWarnings(100)},
                      FindingCase{"101 invisible characters: 100 told, then one line that counts the rest",
                                  Kind::Configuration, namesWithZeroWidthSpaces(101), 1,
                                  zeroWidthSpaceWarnings(101)},
                      FindingCase{"20,000 invisible characters: 100 told, then one line that counts the rest",
                                  Kind::Configuration, namesWithZeroWidthSpaces(20'000), 1,
                                  zeroWidthSpaceWarnings(20'000)}));

}  // namespace
}  // namespace qwtest
