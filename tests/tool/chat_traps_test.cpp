// What the chat does to names and phrases their authors did not mean, as `quarrywatch-sim check` tells it: lines cut
// at a line break, other games' placeholders printed as written, blanks doubled beside the markup's own, a phrase file
// that changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "test_folders.h"
#include "report_lines.h"
#include "tool_process.h"
#include "tool_test_files.h"

namespace qwtest {
namespace {

// A configuration of two monsters, written beside each language file under test; it gives the
// report its "OTHER: 2 entries taken" line.
constexpr const char* kTwoEntries =
    R"({"MonsterName":[{"Id":"em001_00","Name":"Alpha"},{"Id":"em002_00","Name":"Beta"}]})";

// A translation with nothing to say about it, one key a line: "MonsterCreated" stands on line 2, each key after it
// one line lower. Its status phrases end with the blank some languages write before the figures' bracket.
constexpr const char* kKeys[] = {"MonsterCreated",        "MonsterDeath",          "MonsterHealth",
                                 "MonsterDizziness",      "MonsterDizzinessReset", "MonsterParalysis",
                                 "MonsterParalysisReset", "MonsterSleep",          "MonsterSleepReset",
                                 "MonsterTasiStrapReset", "MonsterStasiStrapReset"};
// None of these phrases begins with a blank, has two blanks in a row, or holds a line break or a
// placeholder, and none equals the built-in text, so each case's findings come only from the
// phrase it replaces.
const std::map<std::string, std::string> kCleanPhrases = {{"MonsterCreated", "Neu:"},
                                                          {"MonsterDeath", "fällt"},
                                                          {"MonsterHealth", "Leben"},
                                                          {"MonsterDizziness", "Betäubung "},
                                                          {"MonsterDizzinessReset", "betäubt "},
                                                          {"MonsterParalysis", "Lähmung "},
                                                          {"MonsterParalysisReset", "gelähmt "},
                                                          {"MonsterSleep", "Schlaf "},
                                                          {"MonsterSleepReset", "schläft "},
                                                          {"MonsterTasiStrapReset", "in der Grube "},
                                                          {"MonsterStasiStrapReset", "in der Schockfalle "}};

// The clean translation with some phrases replaced, each written as it stands between the quotes (JSON escapes).
std::string language(const std::map<std::string, std::string>& replaced) {
  std::string text;
  for (const char* key : kKeys) {
    auto phrase = replaced.find(key);
    // A replacement goes into the file as written, so "\\n" in the C++ source becomes the JSON
    // escape \n that the tool reports as a line break. kCleanPhrases.at throws for a key that is
    // not in the map.
    text += std::string(text.empty() ? "{\n" : ",\n") + "\"" + key + "\": \"" +
            (phrase != replaced.end() ? phrase->second : kCleanPhrases.at(key)) + "\"";
  }
  // The closing brace stands on a line of its own, so the last key's line holds only that key.
  return text + "\n}";
}

// One monster named as given (JSON escapes): its name stands on line 2, column 25.
std::string configuration(const std::string& name) {
  // Column 25 is the opening quote of the name's value, counted in the same way as the columns in
  // language().
  return "{\"MonsterName\":[\n{\"Id\":\"em001_00\",\"Name\":\"" + name + "\"}\n]}";
}

// Which of the two plug-in files a case writes. For a configuration case the other file is absent;
// for a language case it holds kTwoEntries.
enum class Kind { Configuration, Language };

// status is the tool's exit status: 1 in every case with a warning, 0 where the report holds only
// notes or nothing.
struct TrapCase {
  const char* what;
  Kind kind;
  std::string text;
  int status;
  // The whole report, line by line; FILE stands for the file's path, OTHER for the other plug-in file's.
  std::vector<std::string> lines;
};

// GoogleTest prints a parameter through PrintTo, so a failing case is named by its description and
// not dumped as bytes.
void PrintTo(const TrapCase& c, std::ostream* out) { *out << c.what; }

class ChatTraps : public ::testing::TestWithParam<TrapCase> {};

// Each case gets its own temporary folder. A configuration case leaves the language file out,
// which the report gives as its kNoLanguage line.
TEST_P(ChatTraps, AreToldWithTheLineThePlayerReads) {
  const TrapCase& c = GetParam();
  GameFolder folder;
  bool isConfiguration = c.kind == Kind::Configuration;
  std::filesystem::path file =
      folder.pluginsDir() / (isConfiguration ? "Quarrywatch.json" : "QuarrywatchLanguage.json");
  std::filesystem::path other =
      folder.pluginsDir() / (isConfiguration ? "QuarrywatchLanguage.json" : "Quarrywatch.json");
  if (!isConfiguration) folder.writeConfig(kTwoEntries);
  writeFile(file, c.text);
  // Runs check on the plugins folder; the exit status and the standard output are all that the
  // case compares.
  ToolResult result = runTool({"check", pathText(folder.pluginsDir())});
  EXPECT_EQ(result.status, c.status) << result.out << result.err;
  std::vector<std::string> expected;
  for (const std::string& line : c.lines) {
    // FILE is replaced first, then OTHER, each with pathText of its path.
    expected.push_back(withPath(withPath(line, "FILE", pathText(file)), "OTHER", pathText(other)));
  }
  // The output is compared line by line, so an extra, missing or reordered line fails.
  EXPECT_EQ(linesOf(result.out), expected);
}

// kEntriesTaken and kAllTaken belong to language cases, where the configuration is the other file;
// kOneEntryTaken and kNoLanguage belong to configuration cases, where the absent language file is
// OTHER.
const std::string kEntriesTaken = "OTHER: 2 entries taken";
const std::string kOneEntryTaken = "FILE: 1 entry taken";
const std::string kNoLanguage = "OTHER: not present; all eleven phrases keep their built-in texts";
const std::string kAllTaken = "FILE: all eleven phrases taken from the file";
// The verdict line: one warning adds ", with 1 warning"; notes leave the verdict as it is.
const std::string kStarts = "The plug-in would start.";
const std::string kOneWarning = "The plug-in would start, with 1 warning.";

// A language case's report has the configuration's line, then the language file's line, then the
// findings, then the verdict.
std::vector<std::string> languageReport(const std::vector<std::string>& findings, const std::string& verdict) {
  std::vector<std::string> lines{kEntriesTaken, kAllTaken};
  lines.insert(lines.end(), findings.begin(), findings.end());
  lines.push_back(verdict);
  return lines;
}

// Here the configuration's findings follow its own line, and the absent language file is reported
// after them.
std::vector<std::string> configurationReport(const std::vector<std::string>& findings, const std::string& verdict) {
  std::vector<std::string> lines{kOneEntryTaken};
  lines.insert(lines.end(), findings.begin(), findings.end());
  lines.push_back(kNoLanguage);
  lines.push_back(verdict);
  return lines;
}

// Names and phrases are written with JSON escapes, so \n and \r reach the tool as breaks; a quoted
// name shows them as U+000A and U+000D. \r\n counts as one break, so "Cin\r\nder\nhorn" has 2
// breaks and 3 lines, and after three lines are quoted the message counts the rest ("and 2 more").
// A phrase's trailing blank stays in the next line, as in "noch (2/10)". Every warning makes the
// status 1. MonsterDeath gets no finding, since no chat line shows it, even with a break, blanks
// and placeholders.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, ChatTraps,
    ::testing::Values(
        TrapCase{"a name on one line", Kind::Configuration, configuration("Cinderhorn"), 0,
                 configurationReport({}, kStarts)},
        TrapCase{"a name holding \\n", Kind::Configuration, configuration("Cinder\\nhorn"), 1,
                 configurationReport(
                     {"FILE:2:25: warning: name \"CinderU+000Ahorn\" holds a line break, where the chat starts a new "
                      "line: every line about this monster breaks inside the name, where \"Cinder\" ends one line "
                      "and \"horn\" begins the next; write the name on one line"},
                     kOneWarning)},
        TrapCase{"a name holding \\r", Kind::Configuration, configuration("Cinder\\rhorn"), 1,
                 configurationReport(
                     {"FILE:2:25: warning: name \"CinderU+000Dhorn\" holds a line break, where the chat starts a new "
                      "line: every line about this monster breaks inside the name, where \"Cinder\" ends one line "
                      "and \"horn\" begins the next; write the name on one line"},
                     kOneWarning)},
        TrapCase{"a name holding \\r\\n and \\n", Kind::Configuration, configuration("Cin\\r\\nder\\nhorn"), 1,
                 configurationReport(
                     {"FILE:2:25: warning: name \"CinU+000DU+000AderU+000Ahorn\" holds 2 line breaks, where the chat "
                      "starts new lines: every line about this monster breaks inside the name into 3 lines, \"Cin\", "
                      "\"der\" and \"horn\"; write the name on one line"},
                     kOneWarning)},
        TrapCase{"the health phrase holding \\n", Kind::Language, language({{"MonsterHealth", "Leben\\nbei"}}), 1,
                 languageReport({"FILE:4:18: warning: the phrase \"MonsterHealth\" holds a line break, where the chat "
                                 "starts a new line: the player reads the health line as two lines, \"Cinderhorn "
                                 "Leben\" and \"bei 87.5%\"; write the phrase on one line"},
                                kOneWarning)},
        TrapCase{"a status phrase holding \\r\\n, one break", Kind::Language,
                 language({{"MonsterDizzinessReset", "betäubt\\r\\nnoch "}}), 1,
                 languageReport({"FILE:6:26: warning: the phrase \"MonsterDizzinessReset\" holds a line break, where "
                                 "the chat starts a new line: the player reads the stun recovery line as two lines, "
                                 "\"Cinderhorn betäubt\" and \"noch (2/10)\"; write the phrase on one line"},
                                kOneWarning)},
        TrapCase{"the new-monster phrase holding four breaks", Kind::Language,
                 language({{"MonsterCreated", "Ein\\nneues\\nMonster\\nist\\nda:"}}), 1,
                 languageReport({"FILE:2:19: warning: the phrase \"MonsterCreated\" holds 4 line breaks, where the "
                                 "chat starts new lines: the player reads the new-monster line as 5 lines, \"Ein\", "
                                 "\"neues\", \"Monster\" and 2 more; write the phrase on one line"},
                                kOneWarning)},
        TrapCase{"\"MonsterDeath\" holding every trap, shown by no line", Kind::Language,
                 language({{"MonsterDeath", " %s  fällt\\n{0} "}}), 0, languageReport({}, kStarts)}));

// Braces that hold a name or a number are warned about, and so are printf conversions with flags,
// width, precision, a position such as 1$ or a length such as l. Three of them are quoted and the
// rest counted; a single one is called a placeholder and the message ends "leave it out". The
// quoted line places the phrase as the plug-in does: the new-monster phrase comes before the name,
// the others after the name and before the figures. Empty braces, a negative number or a blank
// inside braces, "%%", a lone "%" and a percent sign followed by a blank all pass.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, ChatTraps,
    ::testing::Values(
        TrapCase{"braces with a name and a number", Kind::Language,
                 language({{"MonsterHealth", "{name} Leben bei {0}%"}}), 1,
                 languageReport({"FILE:4:18: warning: the phrase \"MonsterHealth\" holds \"{name}\" and \"{0}\", "
                                 "placeholders of other games, which the chat prints as written: the plug-in puts the "
                                 "name and the figures in place itself, and the player reads the health line as "
                                 "\"Cinderhorn {name} Leben bei {0}% 87.5%\"; leave them out"},
                                kOneWarning)},
        TrapCase{"printf conversions with flags, width, precision, position and length", Kind::Language,
                 language({{"MonsterSleep", "%s %-5.1f %1$s %ld %d "}}), 1,
                 languageReport({"FILE:9:17: warning: the phrase \"MonsterSleep\" holds \"%s\", \"%-5.1f\", "
                                 "\"%1$s\" and 2 more, placeholders of other games, which the chat prints as written: "
                                 "the plug-in puts the name and the figures in place itself, and the player reads the "
                                 "sleep line as \"Cinderhorn %s %-5.1f %1$s %ld %d (45/100)\"; leave them out"},
                                kOneWarning)},
        TrapCase{"one %d in the new-monster phrase", Kind::Language, language({{"MonsterCreated", "Neu (%d):"}}), 1,
                 languageReport({"FILE:2:19: warning: the phrase \"MonsterCreated\" holds \"%d\", a placeholder of "
                                 "other games, which the chat prints as written: the plug-in puts the name in place "
                                 "itself, and the player reads the new-monster line as \"Neu (%d): Cinderhorn\"; "
                                 "leave it out"},
                                kOneWarning)},
        // Percent signs and braces that hold no conversion or name: "% d" is French spacing, "%%" printf's own.
        TrapCase{"percent signs and braces of ordinary text", Kind::Language,
                 language({{"MonsterHealth", "Leben 50 % de 100 %, %% {} {-1} {a b} %"}}), 0,
                 languageReport({}, kStarts)}));

// A blank meets the markup's own after the name (before every phrase but the new-monster one) and before a styled
// figure (after the new-monster and health phrases).
INSTANTIATE_TEST_SUITE_P(
    Blanks, ChatTraps,
    ::testing::Values(
        TrapCase{"no blank at the markup's, one inside", Kind::Language, language({{"MonsterHealth", "Leben bei"}}), 0,
                 languageReport({}, kStarts)},
        TrapCase{"the health phrase beginning with a blank", Kind::Language,
                 language({{"MonsterHealth", " Leben bei"}}), 0,
                 languageReport({"FILE:4:18: note: the phrase \"MonsterHealth\" begins with a blank where the chat "
                                 "puts one of its own: the player reads the health line as \"Cinderhorn  Leben bei "
                                 "87.5%\", and without the extra blank as \"Cinderhorn Leben bei 87.5%\""},
                                kStarts)},
        TrapCase{"the health phrase ending with a blank", Kind::Language, language({{"MonsterHealth", "Leben bei "}}),
                 0,
                 languageReport({"FILE:4:18: note: the phrase \"MonsterHealth\" ends with a blank where the chat puts "
                                 "one of its own: the player reads the health line as \"Cinderhorn Leben bei  "
                                 "87.5%\", and without the extra blank as \"Cinderhorn Leben bei 87.5%\""},
                                kStarts)},
        TrapCase{"the health phrase with two blanks inside", Kind::Language,
                 language({{"MonsterHealth", "Leben  bei"}}), 0,
                 languageReport({"FILE:4:18: note: the phrase \"MonsterHealth\" has two blanks in a row: the player "
                                 "reads the health line as \"Cinderhorn Leben  bei 87.5%\", and without the extra "
                                 "blank as \"Cinderhorn Leben bei 87.5%\""},
                                kStarts)},
        TrapCase{"blanks around and three in a row", Kind::Language, language({{"MonsterHealth", "  Leben   bei "}}), 0,
                 languageReport({"FILE:4:18: note: the phrase \"MonsterHealth\" begins and ends with blanks where the "
                                 "chat puts one of its own, and has 3 blanks in a row: the player reads the health "
                                 "line as \"Cinderhorn   Leben   bei  87.5%\", and without the extra blanks as "
                                 "\"Cinderhorn Leben bei 87.5%\""},
                                kStarts)},
        TrapCase{"the new-monster phrase ending with a blank", Kind::Language, language({{"MonsterCreated", "Neu: "}}),
                 0,
                 languageReport({"FILE:2:19: note: the phrase \"MonsterCreated\" ends with a blank where the chat "
                                 "puts one of its own: the player reads the new-monster line as \"Neu:  Cinderhorn\", "
                                 "and without the extra blank as \"Neu: Cinderhorn\""},
                                kStarts)},
        // The new-monster line begins with its phrase: no markup's blank stands before it.
        TrapCase{"the new-monster phrase beginning with a blank", Kind::Language,
                 language({{"MonsterCreated", " Neu:"}}), 0, languageReport({}, kStarts)},
        TrapCase{"a status phrase beginning with a blank", Kind::Language,
                 language({{"MonsterParalysis", " Lähmung "}}), 0,
                 languageReport({"FILE:7:21: note: the phrase \"MonsterParalysis\" begins with a blank where the "
                                 "chat puts one of its own: the player reads the paralysis line as \"Cinderhorn  "
                                 "Lähmung (45/100)\", and without the extra blank as \"Cinderhorn Lähmung (45/100)\""},
                                kStarts)},
        // One blank before the bracket is the language's usage (the clean phrases end so); two are one too many.
        TrapCase{"a status phrase ending with two blanks before its bracket", Kind::Language,
                 language({{"MonsterStasiStrapReset", "in der Schockfalle  "}}), 0,
                 languageReport({"FILE:12:27: note: the phrase \"MonsterStasiStrapReset\" has two blanks in a row: "
                                 "the player reads the shock-trap line as \"Cinderhorn in der Schockfalle  (2/10)\", "
                                 "and without the extra blank as \"Cinderhorn in der Schockfalle (2/10)\""},
                                kStarts)}));

// A language file in which every phrase equals the built-in text. The check notes that it changes
// nothing, gives that note no line or column, and still lets the plug-in start.
constexpr const char* kBuiltInPhrases = R"({"MonsterCreated":"发现新的怪物出现:","MonsterDeath":"已经死亡",
"MonsterHealth":"当前血量为","MonsterDizziness":"眩晕","MonsterDizzinessReset":"眩晕恢复","MonsterParalysis":"麻痹",
"MonsterParalysisReset":"麻痹恢复","MonsterSleep":"睡眠","MonsterSleepReset":"睡眠恢复","MonsterTasiStrapReset":"落穴恢复",
"MonsterStasiStrapReset":"麻痹陷阱恢复"})";

// The same but for the phrase no line shows: still a file that changes something the plug-in holds.
constexpr const char* kBuiltInButDeath = R"({"MonsterCreated":"发现新的怪物出现:","MonsterDeath":"死亡",
"MonsterHealth":"当前血量为","MonsterDizziness":"眩晕","MonsterDizzinessReset":"眩晕恢复","MonsterParalysis":"麻痹",
"MonsterParalysisReset":"麻痹恢复","MonsterSleep":"睡眠","MonsterSleepReset":"睡眠恢复","MonsterTasiStrapReset":"落穴恢复",
"MonsterStasiStrapReset":"麻痹陷阱恢复"})";

// One differing phrase is enough to silence the note, even MonsterDeath, which no chat line shows;
// neither case warns, so both end with status 0.
INSTANTIATE_TEST_SUITE_P(
    BuiltInPhrases, ChatTraps,
    ::testing::Values(
        TrapCase{"every phrase the built-in text", Kind::Language, kBuiltInPhrases, 0,
                 languageReport({"FILE: note: every phrase is the built-in text, so the file changes nothing; the "
                                 "plug-in shows the same lines without it"},
                                kStarts)},
        TrapCase{"one phrase differing", Kind::Language, kBuiltInButDeath, 0, languageReport({}, kStarts)}));

}  // namespace
}  // namespace qwtest
