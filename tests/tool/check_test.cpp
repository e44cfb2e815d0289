// `quarrywatch-sim check` end to end: the report on a plug-in folder and its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "check/english_phrases.h"
#include "test_folders.h"
#include "report_lines.h"
#include "tool_process.h"
#include "tool_test_files.h"

namespace qwtest {
namespace {

// Two entries with different Ids, all on one line. As a configuration it yields "2 entries taken"
// and nothing else, so the case's other lines are all about the language file.
constexpr const char* kTwoEntries =
    R"({"MonsterName":[{"Id":"em001_00","Name":"Alpha"},{"Id":"em002_00","Name":"Beta"}]})";

constexpr const char* kFullLanguage = R"({"MonsterCreated":"New:","MonsterDeath":"down","MonsterHealth":"health",
"MonsterDizziness":"stun","MonsterDizzinessReset":"stunned","MonsterParalysis":"para","MonsterParalysisReset":"paraed",
"MonsterSleep":"sleep","MonsterSleepReset":"asleep","MonsterTasiStrapReset":"pit","MonsterStasiStrapReset":"shock"})";

// The same without the pitfall phrase, which the plug-in reads tenth.
constexpr const char* kLanguageWithoutPitfall = R"({"MonsterCreated":"New:","MonsterDeath":"down",
"MonsterHealth":"health","MonsterDizziness":"stun","MonsterDizzinessReset":"stunned","MonsterParalysis":"para",
"MonsterParalysisReset":"paraed","MonsterSleep":"sleep","MonsterSleepReset":"asleep","MonsterStasiStrapReset":"shock"})";

// The English sample's phrases, word for word: the status phrases end with the space before the figures' bracket.
constexpr const char* kEnglishSample = R"({"MonsterCreated": "New monster sighted:", "MonsterDeath": "has fallen",
"MonsterHealth": "health at", "MonsterDizziness": "stun ", "MonsterDizzinessReset": "stunned ",
"MonsterParalysis": "paralysis ", "MonsterParalysisReset": "paralysed ", "MonsterSleep": "sleep ",
"MonsterSleepReset": "asleep ", "MonsterTasiStrapReset": "in a pitfall trap ",
"MonsterStasiStrapReset": "in a shock trap "})";

// A translation that keeps two phrases of the English sample, one with the space before the bracket and one without.
constexpr const char* kEnglishKeptWithAndWithoutSpace = R"({"MonsterCreated":"Nuevo:","MonsterDeath":"cae",
"MonsterHealth":"salud","MonsterDizziness":"stun ","MonsterDizzinessReset":"stunned","MonsterParalysis":"p ",
"MonsterParalysisReset":"q ","MonsterSleep":"s ","MonsterSleepReset":"t ","MonsterTasiStrapReset":"u ",
"MonsterStasiStrapReset":"v "})";

// Phrases in Arabic and Hebrew; the Arabic-Indic digits of "MonsterDeath" are no letters of a right-to-left script.
constexpr const char* kRightToLeftPhrases = R"({"MonsterCreated":"New:","MonsterDeath":"٣٣",
"MonsterHealth":"الصحة","MonsterDizziness":"a","MonsterDizzinessReset":"b","MonsterParalysis":"c",
"MonsterParalysisReset":"d","MonsterSleep":"e","MonsterSleepReset":"ישן ","MonsterTasiStrapReset":"f",
"MonsterStasiStrapReset":"g"})";

// One right-to-left phrase, the last one, after a first phrase beginning with a Latin letter.
constexpr const char* kOneRightToLeftPhrase = R"({"MonsterCreated":"New:","MonsterDeath":"a","MonsterHealth":"b",
"MonsterDizziness":"c","MonsterDizzinessReset":"d","MonsterParalysis":"e","MonsterParalysisReset":"f",
"MonsterSleep":"g","MonsterSleepReset":"h","MonsterTasiStrapReset":"i","MonsterStasiStrapReset":"x فخ"})";

// The note on a file whose phrases are written right to left, at the first of them.
std::string rightToLeft(const std::string& place, const std::string& key, const std::string& more) {
  // Worked example: in kRightToLeftPhrases, "MonsterDeath" holds only digits and does not count.
  // The first right-to-left phrase is "MonsterHealth" at 2:17, and the Hebrew "MonsterSleepReset"
  // is the one more phrase behind " (and 1 more phrase)". In kOneRightToLeftPhrase the last value,
  // "x فخ", starts with a Latin letter and is still noted, with more left empty.
  return place + ": note: \"" + key + "\" is written right to left" + more +
         ": how the game's chat orders such a phrase beside the name and the figures is not known; the preview shows "
         "each line in the order the plug-in sends it";
}

// The note on a phrase left as the English sample has it.
std::string untranslated(const std::string& place, const std::string& key, const std::string& english) {
  // The English text is passed as the sample spells it. kEnglishKeptWithAndWithoutSpace gets notes
  // both for "stun " (with the sample's space) and for "stunned" (without it), while the
  // one-letter translations do not. The English sample left as it is gets no note, because no
  // phrase in it is translated.
  return place + ": note: \"" + key + "\" is word for word the English sample's \"" + english +
         "\", while other phrases are translated; translate it too, unless your language says it the same way";
}

// Objects inside objects, depth levels deep: {"a":{"a":...1...}}.
std::string nestedObjects(std::size_t depth) {
  // Example: depth 2 gives {"a":{"a":1}}. Each level adds the 5 characters {"a":, which is how the
  // expected columns of the nesting cases are found.
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
  // One closing brace per level, so the text stays valid JSON at any depth and only its depth is
  // at fault.
  return text + "1" + std::string(depth, '}');
}

// A configuration of count entries, one a line, all of Id "em001_00".
std::string repeatedIds(std::size_t count) {
  std::string text = "{\"MonsterName\": [";
  for (std::size_t i = 0; i < count; ++i) {
    // The first entry follows only a line break; each later one is preceded by ",\n", so the array
    // has no trailing comma. The std::string makes the + build a string rather than add to a
    // character pointer.
    text +=
        (i == 0 ? "\n" : ",\n") + std::string("  {\"Id\": \"em001_00\", \"Name\": \"Name ") + std::to_string(i) + "\"}";
  }
  return text + "\n]}";
}

// One run of check without --fix: the files written first, the exit status and the report.
struct CheckCase {
  const char* what;
  // A std::string, so it can hold zero bytes. The UTF-16 case builds its 8 bytes with an explicit
  // length, since a plain literal would end at its first zero byte.
  std::optional<std::string> config;
  std::optional<std::string> language;
  // As the cases show: 0 when the plug-in starts with nothing to say, 1 when it starts with
  // warnings or without the language file's phrases, 2 when it refuses to start.
  int status;
  // The report, line by line; CONFIG and LANGUAGE stand for the files' paths.
  std::vector<std::string> lines;
};

// Neither token holds the other, so the order of the two replacements does not matter here.
std::string withPaths(const std::string& line, const GameFolder& folder) {
  return withPath(withPath(line, "CONFIG", pathText(folder.pluginsDir() / "Quarrywatch.json")), "LANGUAGE",
                  pathText(folder.pluginsDir() / "QuarrywatchLanguage.json"));
}

// Names the case in test listings.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.what; }

class ToolCheck : public ::testing::TestWithParam<CheckCase> {};

// Runs check on a fresh folder holding only the case's files, then compares the exit status and
// the report line by line.
TEST_P(ToolCheck, ReportsWhatThePlugInWouldMakeOfTheFolder) {
  const CheckCase& c = GetParam();
  GameFolder folder;
  if (c.config) folder.writeConfig(*c.config);
  if (c.language) folder.writeLanguage(*c.language);
  ToolResult result = runTool({"check", pathText(folder.pluginsDir())});
  EXPECT_EQ(result.status, c.status) << result.out << result.err;
  std::vector<std::string> expected;
  for (const std::string& line : c.lines) expected.push_back(withPaths(line, folder));
  // The whole report is compared, so an extra or reordered line fails the case as much as a wrong
  // one.
  EXPECT_EQ(linesOf(result.out), expected);
}

// What check prints when the folder holds no language file; most configuration cases end with it.
const std::string kNoLanguage = "LANGUAGE: not present; all eleven phrases keep their built-in texts";

// Worked example for the 257-level case: the text before the nested objects, {"MonsterName": [],
// "x": , is 25 characters long. The k-th nested { is at column 26 + 5(k - 1), and the 256th, which
// opens level 257 with the outer object counted, is at 1301. The same count puts the 150,000-level
// case at column 271 and the 20,000-level language case at 2:1286. The whole depth is still
// reported.
INSTANTIATE_TEST_SUITE_P(
    Folders, ToolCheck,
    ::testing::Values(
        CheckCase{"good folder",
                  kTwoEntries,
                  kFullLanguage,
                  0,
                  {"CONFIG: 2 entries taken", "LANGUAGE: all eleven phrases taken from the file",
                   // Phrases the English sample has word for word, in a file that translates the others: notes.
                   untranslated("LANGUAGE:2:20", "MonsterDizziness", "stun"),
                   untranslated("LANGUAGE:2:51", "MonsterDizzinessReset", "stunned"),
                   untranslated("LANGUAGE:3:16", "MonsterSleep", "sleep"),
                   untranslated("LANGUAGE:3:44", "MonsterSleepReset", "asleep"), "The plug-in would start."}},
        CheckCase{"the English sample as it is: nothing translated, so no phrase is singled out",
                  kTwoEntries,
                  kEnglishSample,
                  0,
                  {"CONFIG: 2 entries taken", "LANGUAGE: all eleven phrases taken from the file",
                   "The plug-in would start."}},
        CheckCase{"phrases kept from the English sample, with or without the space before the bracket",
                  kTwoEntries,
                  kEnglishKeptWithAndWithoutSpace,
                  0,
                  {"CONFIG: 2 entries taken", "LANGUAGE: all eleven phrases taken from the file",
                   untranslated("LANGUAGE:2:44", "MonsterDizziness", "stun "),
                   untranslated("LANGUAGE:2:76", "MonsterDizzinessReset", "stunned"), "The plug-in would start."}},
        CheckCase{"phrases written right to left: one note, at the first of them",
                  kTwoEntries,
                  kRightToLeftPhrases,
                  0,
                  {"CONFIG: 2 entries taken", "LANGUAGE: all eleven phrases taken from the file",
                   rightToLeft("LANGUAGE:2:17", "MonsterHealth", " (and 1 more phrase)"), "The plug-in would start."}},
        CheckCase{"one phrase written right to left",
                  kTwoEntries,
                  kOneRightToLeftPhrase,
                  0,
                  {"CONFIG: 2 entries taken", "LANGUAGE: all eleven phrases taken from the file",
                   rightToLeft("LANGUAGE:3:97", "MonsterStasiStrapReset", ""), "The plug-in would start."}},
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
                  {"CONFIG: the plug-in logs \"Quarrywatch : Config file invalid: line 3, column 3: a comma is "
                   "missing before this; the plug-in does not start\"",
                   "CONFIG:2:38: error: a comma is missing after this (line 3) (the JSON library says: syntax error "
                   "while parsing array - unexpected '{'; expected ']'); the plug-in does not start",
                   "CONFIG:3:3: error: in the mended copy: entry 2 of \"MonsterName\" has no \"Name\"; this too stops "
                   "the plug-in",
                   kNoLanguage, "The plug-in would refuse to start."}},
        CheckCase{"entry without a name",
                  "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \"Alpha\"},\n  {\"Id\": \"em002_00\"}\n]}",
                  std::nullopt,
                  2,
                  {"CONFIG: the plug-in stops at line 3, column 3 and logs \"Quarrywatch : Config file invalid: "
                   "entry 2 of \"MonsterName\" has no \"Name\"; the plug-in does not start\"",
                   "CONFIG:3:3: error: entry 2 of \"MonsterName\" has no \"Name\"; the plug-in does not start",
                   kNoLanguage, "The plug-in would refuse to start."}},
        CheckCase{"language file missing a key",
                  kTwoEntries,
                  kLanguageWithoutPitfall,
                  1,
                  {"CONFIG: 2 entries taken",
                   "LANGUAGE: 9 of your 11 phrases are used; 2 stay built-in (Chinese): MonsterTasiStrapReset, "
                   "MonsterStasiStrapReset",
                   untranslated("LANGUAGE:2:45", "MonsterDizziness", "stun"),
                   untranslated("LANGUAGE:2:76", "MonsterDizzinessReset", "stunned"),
                   untranslated("LANGUAGE:3:49", "MonsterSleep", "sleep"),
                   untranslated("LANGUAGE:3:77", "MonsterSleepReset", "asleep"),
                   // Where the missing phrase would go: the end of the phrases object.
                   "LANGUAGE:3:118: warning: \"MonsterTasiStrapReset\" is missing; it and the phrases after it keep "
                   "their built-in texts",
                   "The plug-in would start, with 1 warning."}},
        CheckCase{
            "phrase that is no string, and a stray member",
            kTwoEntries,
            "{\"MonsterCreated\": \"New:\",\n \"MonsterDeath\": \"down\",\n \"MonsterHealth\": 5,\n "
            "\"MonsterHelth\": \"x\"}",
            1,
            {"CONFIG: 2 entries taken",
             "LANGUAGE: 2 of your 11 phrases are used; 9 stay built-in (Chinese): MonsterHealth, "
             "MonsterDizziness, MonsterDizzinessReset, MonsterParalysis, MonsterParalysisReset, MonsterSleep, "
             "MonsterSleepReset, MonsterTasiStrapReset, MonsterStasiStrapReset",
             "LANGUAGE:3:19: warning: \"MonsterHealth\" must be a text in quotes, not a number; it and the "
             "phrases after it keep their built-in texts",
             "LANGUAGE:4:2: warning: \"MonsterHelth\" is not one of the eleven phrases and is never read; did you "
             "mean \"MonsterHealth\"?",
             "LANGUAGE:4:21: warning: also missing, so they keep their built-in texts: \"MonsterDizziness\", "
             "\"MonsterDizzinessReset\", \"MonsterParalysis\", \"MonsterParalysisReset\", \"MonsterSleep\", "
             "\"MonsterSleepReset\", \"MonsterTasiStrapReset\", \"MonsterStasiStrapReset\"",
             "The plug-in would start, with 3 warnings."}},
        CheckCase{"entries that can never show",
                  "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \"Alpha\"},\n"
                  "  {\"Id\": \"em001_00\", \"Name\": \"Other\"},\n  {\"Id\": \"a\\\\b\", \"Name\": \"Never\"},\n"
                  "  {\"Id\": \"em003_00\", \"Name\": \"gmHidden\"}\n]}\nextra\n",
                  std::nullopt,
                  1,
                  {"CONFIG: 4 entries taken",
                   "CONFIG:3:10: warning: Id \"em001_00\" repeats entry 1; its name \"Other\" is never shown",
                   "CONFIG:4:10: warning: Id \"a\\b\" contains a backslash, so it can never match: a monster's "
                   "identifier is what follows the last backslash of its path; write only the last part, \"b\"",
                   "CONFIG:5:30: warning: name \"gmHidden\" begins with \"gm\", so monsters of Id \"em003_00\" are "
                   "never reported",
                   "CONFIG:7:1: warning: text after the first JSON value is never read by the plug-in", kNoLanguage,
                   "The plug-in would start, with 4 warnings."}},
        CheckCase{
            "configuration nested 150,000 levels deep",
            "{\"MonsterName\":" + std::string(149'999, '[') + std::string(149'999, ']') + "}",
            std::nullopt,
            2,
            {"CONFIG: the plug-in logs \"Quarrywatch : Config file invalid: line 1, column 271: arrays and objects "
             "nested 150000 levels deep; the plug-in reads files nested at most 256 levels deep; the plug-in does not "
             "start\"",
             "CONFIG:1:271: error: arrays and objects nested 150000 levels deep; the plug-in reads files nested at "
             "most 256 levels deep; the plug-in does not start",
             kNoLanguage, "The plug-in would refuse to start."}},
        // The bound on nesting on both sides: 256 levels are read, 257 are not.
        CheckCase{"nested 256 levels deep, as deep as the plug-in reads",
                  "{\"MonsterName\": [], \"x\": " + nestedObjects(255) + "}",
                  std::nullopt,
                  1,
                  {"CONFIG: 0 entries taken",
                   "CONFIG: warning: no entries: monsters are shown by their identifiers, and those beginning with "
                   "\"em\" or \"gm\" are never reported",
                   "CONFIG:1:21: warning: unknown member \"x\" is never read", kNoLanguage,
                   "The plug-in would start, with 2 warnings."}},
        CheckCase{"nested 257 levels deep, one more than the plug-in reads",
                  "{\"MonsterName\": [], \"x\": " + nestedObjects(256) + "}",
                  std::nullopt,
                  2,
                  {"CONFIG: the plug-in logs \"Quarrywatch : Config file invalid: line 1, column 1301: arrays and "
                   "objects nested 257 levels deep; the plug-in reads files nested at most 256 levels deep; the "
                   "plug-in does not start\"",
                   "CONFIG:1:1301: error: arrays and objects nested 257 levels deep; the plug-in reads files nested "
                   "at most 256 levels deep; the plug-in does not start",
                   kNoLanguage, "The plug-in would refuse to start."}},
        CheckCase{
            "language file nested too deep in a member never read",
            kTwoEntries,
            "{\"MonsterCreated\": \"New:\",\n \"Notes\": " + nestedObjects(19'999) + "}",
            1,
            {"CONFIG: 2 entries taken", "LANGUAGE: none of your phrases is used: all eleven stay built-in (Chinese)",
             "LANGUAGE:2:1286: error: arrays and objects nested 20000 levels deep; the plug-in reads files nested "
             "at most 256 levels deep; none of its phrases is used: the plug-in still starts, with all eleven "
             "built-in phrases",
             "The plug-in would start, but none of your phrases is used: 1 error."}},
        CheckCase{"a trailing comma",
                  "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Name\": \"Alpha\"},\n]}",
                  std::nullopt,
                  2,
                  {"CONFIG: the plug-in logs \"Quarrywatch : Config file invalid: line 3, column 1: a comma before "
                   "the closing ]; remove the comma after the last item; the plug-in does not start\"",
                   "CONFIG:3:1: error: a comma before the closing ]; remove the comma after the last item (the JSON "
                   "library says: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal); "
                   "the plug-in does not start",
                   kNoLanguage, "The plug-in would refuse to start."}},
        CheckCase{
            "a comment in the language file",
            kTwoEntries,
            "{\n  /* English */\n  \"MonsterCreated\": \"New:\"}",
            1,
            {"CONFIG: 2 entries taken", "LANGUAGE: none of your phrases is used: all eleven stay built-in (Chinese)",
             "LANGUAGE:2:3: error: a comment; JSON files cannot hold comments, remove it (the JSON library says: "
             "syntax error while parsing object key - invalid literal; last read: '{<U+000A>  /'; expected string "
             "literal); none of its phrases is used: the plug-in still starts, with all eleven built-in phrases",
             "LANGUAGE:3:27: warning: in the mended copy: \"MonsterDeath\" is missing; it and the phrases after it "
             "keep their built-in texts",
             "LANGUAGE:3:27: warning: in the mended copy: also missing, so they keep their built-in texts: "
             "\"MonsterHealth\", \"MonsterDizziness\", \"MonsterDizzinessReset\", \"MonsterParalysis\", "
             "\"MonsterParalysisReset\", \"MonsterSleep\", \"MonsterSleepReset\", \"MonsterTasiStrapReset\", "
             "\"MonsterStasiStrapReset\"",
             "The plug-in would start, but none of your phrases is used: 1 error and 2 warnings."}},
        CheckCase{
            "single quotes",
            "{'MonsterName': []}",
            std::nullopt,
            2,
            {"CONFIG: the plug-in logs \"Quarrywatch : Config file invalid: line 1, column 2: single quotes; JSON "
             "names and texts take double quotes (\"); the plug-in does not start\"",
             "CONFIG:1:2: error: single quotes; JSON names and texts take double quotes (\") (the JSON library says: "
             "syntax error while parsing object key - invalid literal; last read: '{''; expected string literal); "
             "the plug-in does not start",
             kNoLanguage, "The plug-in would refuse to start."}},
        CheckCase{"saved as UTF-16 by a text editor",
                  std::string("\xFF\xFE{\0\"\0M\0", 8),
                  std::nullopt,
                  2,
                  {"CONFIG: the plug-in logs \"Quarrywatch : Config file invalid: line 1, column 1: the file is "
                   "saved as UTF-16; save it as UTF-8; the plug-in does not start\"",
                   "CONFIG:1:1: error: the file is saved as UTF-16; save it as UTF-8 (the JSON library says: syntax "
                   "error while parsing value - invalid literal; last read: '\\xFF'); the plug-in does not start",
                   kNoLanguage, "The plug-in would refuse to start."}},
        CheckCase{
            "an empty language file",
            kTwoEntries,
            "\n",
            1,
            {"CONFIG: 2 entries taken", "LANGUAGE: none of your phrases is used: all eleven stay built-in (Chinese)",
             "LANGUAGE:2:1: error: the file is empty; it must hold a JSON object, { ... } (the JSON library says: "
             "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal); none of "
             "its phrases is used: the plug-in still starts, with all eleven built-in phrases",
             "The plug-in would start, but none of your phrases is used: 1 error."}},
        CheckCase{"Ids that can never match, and members that are never read",
                  "{\"monsterName\": [], \"MonsterName\": [\n"
                  "  {\"Id\": \"enemy/em/em001_00\", \"Name\": \"Slash\"},\n"
                  "  {\"Id\": \" em002_00 \", \"Name\": \"Spaced\"},\n"
                  "  {\"Id\": \"\", \"Name\": \"Empty\"},\n"
                  "  {\"Id\": \"em003_00.mod3\", \"Name\": \"Extension\"},\n"
                  "  {\"Id\": \"em004_00\", \"Nmae\": \"Misspelt\", \"Name\": \"Spelt\"}\n]}",
                  std::nullopt,
                  1,
                  {"CONFIG: 5 entries taken",
                   "CONFIG:1:2: warning: unknown member \"monsterName\" is never read; did you mean \"MonsterName\"?",
                   "CONFIG:2:10: warning: Id \"enemy/em/em001_00\" contains a forward slash, so it can never match: a "
                   "monster's identifier is the last part of its path; write only that part, \"em001_00\"",
                   "CONFIG:3:10: warning: Id \" em002_00 \" has blanks around it, so it can never match; write "
                   "\"em002_00\"",
                   "CONFIG:4:10: warning: Id \"\" is empty, so it matches no monster",
                   "CONFIG:5:10: warning: Id \"em003_00.mod3\" ends in a file extension (\".mod3\"), so it can never "
                   "match: identifiers have none; write \"em003_00\"",
                   "CONFIG:6:22: warning: entry 5 has an unknown member \"Nmae\", which is never read; did you mean "
                   "\"Name\"?",
                   kNoLanguage, "The plug-in would start, with 6 warnings."}},
        CheckCase{"a misspelt member where the plug-in needs one",
                  "{\"MonsterName\": [\n  {\"Id\": \"em001_00\", \"Nmae\": \"Alpha\"}\n]}",
                  std::nullopt,
                  2,
                  {"CONFIG: the plug-in stops at line 2, column 3 and logs \"Quarrywatch : Config file invalid: "
                   "entry 1 of \"MonsterName\" has no \"Name\"; the plug-in does not start\"",
                   "CONFIG:2:3: error: entry 1 of \"MonsterName\" has no \"Name\"; the plug-in does not start",
                   "CONFIG:2:22: warning: entry 1 has an unknown member \"Nmae\", which is never read; did you mean "
                   "\"Name\"?",
                   kNoLanguage, "The plug-in would refuse to start."}},
        CheckCase{"a misspelt phrase key",
                  kTwoEntries,
                  R"({"MonsterCreated": "New:", "MonsterStasisTrapReset": "shock", "Colour": "red"})",
                  1,
                  {"CONFIG: 2 entries taken",
                   "LANGUAGE: 1 of your 11 phrases is used; 10 stay built-in (Chinese): MonsterDeath, MonsterHealth, "
                   "MonsterDizziness, MonsterDizzinessReset, MonsterParalysis, MonsterParalysisReset, MonsterSleep, "
                   "MonsterSleepReset, MonsterTasiStrapReset, MonsterStasiStrapReset",
                   "LANGUAGE:1:28: warning: \"MonsterStasisTrapReset\" is not one of the eleven phrases and is never "
                   "read; did you mean \"MonsterStasiStrapReset\"?",
                   "LANGUAGE:1:63: warning: \"Colour\" is not one of the eleven phrases and is never read",
                   "LANGUAGE:1:78: warning: \"MonsterDeath\" is missing; it and the phrases after it keep their "
                   "built-in texts",
                   "LANGUAGE:1:78: warning: also missing, so they keep their built-in texts: \"MonsterHealth\", "
                   "\"MonsterDizziness\", \"MonsterDizzinessReset\", \"MonsterParalysis\", \"MonsterParalysisReset\", "
                   "\"MonsterSleep\", \"MonsterSleepReset\", \"MonsterTasiStrapReset\", \"MonsterStasiStrapReset\"",
                   "The plug-in would start, with 4 warnings."}},
        CheckCase{"40,000 entries of one Id",
                  repeatedIds(40'000),
                  std::nullopt,
                  1,
                  {"CONFIG: 40000 entries taken",
                   "CONFIG:3:10: warning: Id \"em001_00\" repeats entry 1; its name \"Name 1\" is never shown",
                   "CONFIG:4:10: warning: Id \"em001_00\" repeats entry 1; its name \"Name 2\" is never shown",
                   "CONFIG:5:10: warning: Id \"em001_00\" repeats entry 1; its name \"Name 3\" is never shown",
                   "CONFIG:6:10: warning: 39996 more entries repeat Ids of earlier entries, from here on; their names "
                   "are never shown either",
                   kNoLanguage, "The plug-in would start, with 4 warnings."}},
        CheckCase{
            "line ends of Windows, counted as the plug-in reads them",
            "{\"MonsterName\": [\r\n  {\"Id\": \"a\", \"Name\": \"A\"},\r\n  {\"Id\": \"a\", \"Name\": \"B\"},\r\n]}",
            std::nullopt,
            2,
            {"CONFIG: the plug-in logs \"Quarrywatch : Config file invalid: line 4, column 1: a comma before the "
             "closing ]; remove the comma after the last item; the plug-in does not start\"",
             "CONFIG:3:10: warning: in the mended copy: Id \"a\" repeats entry 1; its name \"B\" is never shown",
             "CONFIG:4:1: error: a comma before the closing ]; remove the comma after the last item (the JSON "
             "library says: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal); the "
             "plug-in does not start",
             kNoLanguage, "The plug-in would refuse to start."}},
        CheckCase{
            "line ends of Windows in a file the plug-in takes",
            "{\"MonsterName\": [\r\n  {\"Id\": \"a\", \"Name\": \"A\"},\r\n  {\"Id\": \"a\", \"Name\": "
            "\"B\"}\r\n]}\r\n",
            std::nullopt,
            1,
            {"CONFIG: 2 entries taken", "CONFIG:3:10: warning: Id \"a\" repeats entry 1; its name \"B\" is never shown",
             kNoLanguage, "The plug-in would start, with 1 warning."}},
        CheckCase{"no entries",
                  "{\"MonsterName\": null}",
                  std::nullopt,
                  1,
                  {"CONFIG: 0 entries taken",
                   "CONFIG: warning: no entries: monsters are shown by their identifiers, and those beginning with "
                   "\"em\" or \"gm\" are never reported",
                   kNoLanguage, "The plug-in would start, with 1 warning."}}));

// check singles out phrases left as the English sample has them: its table is the sample file, phrase for phrase.
TEST(ToolCheckEnglishSample, TheTableHoldsTheSampleFilesPhrases) {
  // The English sample is looked for two folders above the path QW_DEMO_SCENARIO names, in its
  // plugins folder.
  const std::filesystem::path sample =
      std::filesystem::path(QW_DEMO_SCENARIO).parent_path().parent_path() / "plugins" / "QuarrywatchLanguage.en.json";
  // Opened in binary mode, so the parser sees the file's bytes unchanged.
  std::ifstream stream(sample, std::ios::binary);
  // ASSERT stops the test here, so a missing sample is named rather than reported as a parse
  // failure.
  ASSERT_TRUE(stream) << "the English sample is missing: " << sample;
  const nlohmann::json phrases = nlohmann::json::parse(stream);
  // The table kEnglishPhrases is rebuilt as a JSON object, key to text, so the comparison below
  // does not depend on the order of keys or on spacing.
  nlohmann::json table = nlohmann::json::object();
  for (const qwtool::EnglishPhrase& phrase : qwtool::kEnglishPhrases) {
    table[std::string(phrase.key)] = std::string(phrase.text);
  }
  // Equality needs the same keys and the very same texts, trailing spaces included; an extra key
  // on either side fails too.
  EXPECT_EQ(table, phrases);
}

// A language file named with --language is read instead of the folder's own, and an unusable
// folder path is reported on standard error.
TEST(ToolCheckArguments, ANamedLanguageFileReplacesTheFoldersOwn) {
  GameFolder folder;
  folder.writeConfig(kTwoEntries);
  // Not JSON at all: if check read this file, the report would show an error for it.
  folder.writeLanguage("not json");
  writeFile(folder.root() / "mine.json", kEnglishSample);
  const std::string config = pathText(folder.pluginsDir() / "Quarrywatch.json");
  const std::string language = pathText(folder.pluginsDir() / "QuarrywatchLanguage.json");
  ToolResult result =
      runTool({"check", pathText(folder.pluginsDir()), "--language", pathText(folder.root() / "mine.json")});
  EXPECT_EQ(result.status, 0) << result.out;
  // The report names mine.json, not the folder's language file, and says nothing about the broken
  // one.
  EXPECT_EQ(result.out, config + ": 2 entries taken\n" + pathText(folder.root() / "mine.json") +
                            ": all eleven phrases taken from the file\nThe plug-in would start.\n");

  // A folder where the file should be: the plug-in finds no file there.
  std::filesystem::remove(folder.pluginsDir() / "QuarrywatchLanguage.json");
  // A directory under the language file's name counts as an error but not a refusal, so the status
  // is 1.
  std::filesystem::create_directory(folder.pluginsDir() / "QuarrywatchLanguage.json");
  result = runTool({"check", pathText(folder.pluginsDir())});
  EXPECT_EQ(result.status, 1) << result.out;
  EXPECT_EQ(result.out, config + ": 2 entries taken\n" + language +
                            ": error: is a folder, not a file; the plug-in still starts, with all eleven built-in "
                            "phrases\nThe plug-in would start, but none of your phrases is used: 1 error.\n");
  std::filesystem::remove(folder.pluginsDir() / "Quarrywatch.json");
  // A directory under the configuration's name is taken as "Config file not found" and gives
  // status 2. The language directory from before is still there, so both errors appear.
  std::filesystem::create_directory(folder.pluginsDir() / "Quarrywatch.json");
  result = runTool({"check", pathText(folder.pluginsDir())});
  EXPECT_EQ(result.status, 2) << result.out;
  EXPECT_EQ(result.out, config +
                            ": error: is a folder, not a file; the plug-in logs \"Quarrywatch : Config file not "
                            "found\" and does not start\n" +
                            language +
                            ": error: is a folder, not a file; the plug-in still starts, with all eleven built-in "
                            "phrases\nThe plug-in would refuse to start.\n");

  // A path that does not exist gives status 2 and one line on standard error naming the path.
  result = runTool({"check", pathText(folder.root() / "absent")});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "quarrywatch-sim: " + pathText(folder.root() / "absent") + " is not a folder\n");

  // A file instead of the folder: most often a language file to try.
  result = runTool({"check", pathText(folder.root() / "mine.json")});
  EXPECT_EQ(result.status, 2);
  // Given a file, the tool suggests both ways on: check it as a language file with --language, or
  // check the folder that holds it.
  EXPECT_EQ(result.err, "quarrywatch-sim: " + pathText(folder.root() / "mine.json") +
                            " is not a folder: to check it as a language file, add --language \"" +
                            pathText(folder.root() / "mine.json") +
                            "\" after a plug-in folder; or give the folder "
                            "that holds it, \"" +
                            pathText(folder.root()) + "\"\n");
}

#ifndef _WIN32
// A FIFO under a plug-in file's name would keep a reader waiting forever, a device would never end: each is named and
// never opened. The test finishes only if neither blocks.
TEST(ToolCheckArguments, AFifoOrADeviceUnderAFilesNameIsNamedAndNotRead) {
  // The expected report names each path but reads nothing from either, and the test only finishes
  // if neither is opened.
  GameFolder folder;
  const std::string config = pathText(folder.pluginsDir() / "Quarrywatch.json");
  const std::string language = pathText(folder.pluginsDir() / "QuarrywatchLanguage.json");
  // A FIFO with owner read and write permission (0600) under the configuration's name; reading it
  // would wait for a writer that never comes.
  ASSERT_EQ(mkfifo((folder.pluginsDir() / "Quarrywatch.json").c_str(), 0600), 0);
  // A link to /dev/zero under the language file's name; reading it would never reach an end.
  std::filesystem::create_symlink("/dev/zero", folder.pluginsDir() / "QuarrywatchLanguage.json");
  ToolResult result = runTool({"check", pathText(folder.pluginsDir())});
  // Status 2: the configuration counts as not found, so the plug-in would refuse to start.
  EXPECT_EQ(result.status, 2) << result.out;
  EXPECT_EQ(result.out, config +
                            ": error: is a FIFO, a device or a socket, not a file, and is not read; the plug-in logs "
                            "\"Quarrywatch : Config file not found\" and does not start\n" +
                            language +
                            ": error: is a FIFO, a device or a socket, not a file, and is not read; the plug-in "
                            "still starts, with all eleven built-in phrases\nThe plug-in would refuse to start.\n");
}
#endif

}  // namespace
}  // namespace qwtest
