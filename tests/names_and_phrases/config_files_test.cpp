// The configuration and language readers: walking rules of "MonsterName", phrase order, the library's errors.
#include "names_and_phrases/config_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "test_folders.h"

namespace quarrywatch {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Flattens the table into Id and Name pairs in its own order, so the comparison covers order and
// repeated Ids too.
Entries entriesOf(const MonsterNameTable& table) {
  Entries entries;
  for (const MonsterNameEntry& entry : table.entries()) entries.emplace_back(entry.Id, entry.Name);
  return entries;
}

// entries are those the table must hold afterwards, including entries read before an error;
// errorId is the library's type_error id.
struct NamesCase {
  const char* what;
  const char* json;
  Entries entries;  // taken before any error
  int errorId;      // 0: no error
  const char* errorText;
};

// Names the case in test listings.
void PrintTo(const NamesCase& c, std::ostream* out) { *out << c.what; }

class MonsterNamesReading : public ::testing::TestWithParam<NamesCase> {};

TEST_P(MonsterNamesReading, TakesEntriesInWalkOrderAndStopsAtTheFirstError) {
  const NamesCase& c = GetParam();
  SCOPED_TRACE(c.what);
  nlohmann::json document = nlohmann::json::parse(c.json);
  MonsterNameTable table;
  if (c.errorId == 0) {
    // readMonsterNames is called for the same table in both branches, and the check at the end
    // compares what it holds either way.
    readMonsterNames(document, table);
  } else {
    try {
      readMonsterNames(document, table);
      // FAIL returns from the test, so when no error comes the entries check below is skipped.
      FAIL() << "no error raised";
    } catch (const nlohmann::json::type_error& error) {
      // The full text is checked too, in the library's form "[json.exception.type_error.N] "
      // followed by the words.
      EXPECT_EQ(error.id, c.errorId);
      EXPECT_EQ(std::string(error.what()),
                "[json.exception.type_error." + std::to_string(c.errorId) + "] " + std::string(c.errorText));
    }
  }
  EXPECT_EQ(entriesOf(table), c.entries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonsterNamesReading,
    ::testing::Values(
        NamesCase{"array in order, repeats kept",
                  R"({"MonsterName":[{"Id":"a","Name":"A"},{"Id":"a","Name":"B"}]})",
                  {{"a", "A"}, {"a", "B"}},
                  0,
                  ""},
        NamesCase{
            "object in byte order of member names",
            R"({"MonsterName":{"b":{"Id":"b","Name":"B"},"ab":{"Id":"ab","Name":"AB"},"a":{"Id":"a","Name":"A"},"\u00e9":{"Id":"e","Name":"E"},"z":{"Id":"z","Name":"Z"}}})",
            {{"a", "A"}, {"ab", "AB"}, {"b", "B"}, {"z", "Z"}, {"e", "E"}},
            0,
            ""},
        NamesCase{"absent", R"({"Other":1})", {}, 0, ""}, NamesCase{"null", R"({"MonsterName":null})", {}, 0, ""},
        NamesCase{"root null is an empty object", "null", {}, 0, ""},
        NamesCase{"other members ignored, empty Id kept",
                  R"({"MonsterName":[{"Id":"","Name":"Blank","Extra":[1]}]})",
                  {{"", "Blank"}},
                  0,
                  ""},
        NamesCase{"UTF-8 names kept byte for byte",
                  R"({"MonsterName":[{"Id":"x1","Name":"\u96f7\u72fc\u9f99"}]})",
                  {{"x1", "雷狼龙"}},
                  0,
                  ""},
        NamesCase{"string value",
                  R"({"MonsterName":"x"})",
                  {},
                  305,
                  "cannot use operator[] with a string argument with string"},
        NamesCase{"number value",
                  R"({"MonsterName":5})",
                  {},
                  305,
                  "cannot use operator[] with a string argument with number"},
        NamesCase{"boolean value",
                  R"({"MonsterName":true})",
                  {},
                  305,
                  "cannot use operator[] with a string argument with boolean"},
        NamesCase{"array element",
                  R"({"MonsterName":[[1]]})",
                  {},
                  305,
                  "cannot use operator[] with a string argument with array"},
        NamesCase{"null element", R"({"MonsterName":[null]})", {}, 302, "type must be string, but is null"},
        NamesCase{"missing Name after a good entry",
                  R"({"MonsterName":[{"Id":"a","Name":"A"},{"Id":"b"}]})",
                  {{"a", "A"}},
                  302,
                  "type must be string, but is null"},
        NamesCase{"Id converted before Name",
                  R"({"MonsterName":[{"Id":1,"Name":false}]})",
                  {},
                  302,
                  "type must be string, but is number"},
        NamesCase{"Name not a string",
                  R"({"MonsterName":[{"Id":"a","Name":{}}]})",
                  {},
                  302,
                  "type must be string, but is object"},
        NamesCase{"root array", R"([1])", {}, 305, "cannot use operator[] with a string argument with array"},
        NamesCase{"root string", R"("x")", {}, 305, "cannot use operator[] with a string argument with string"}));

// The eleven keys in the order the plug-in reads them, written out here rather than taken from the reader.
constexpr const char* kElevenKeys[] = {"MonsterCreated",        "MonsterDeath",          "MonsterHealth",
                                       "MonsterDizziness",      "MonsterDizzinessReset", "MonsterParalysis",
                                       "MonsterParalysisReset", "MonsterSleep",          "MonsterSleepReset",
                                       "MonsterTasiStrapReset", "MonsterStasiStrapReset"};

// Writes each key as "<Key>" in kElevenKeys order. The skipped key gets replacement as raw JSON
// text, or is left out when replacement is empty, so languageFileWith("", "") gives all eleven.
std::string languageFileWith(const std::string& skippedKey, const std::string& replacement) {
  std::string json = "{";
  for (const char* key : kElevenKeys) {
    if (key == skippedKey) {
      if (!replacement.empty()) json += "\"" + skippedKey + "\":" + replacement + ",";
      continue;
    }
    // The value is the key in angle brackets, so a phrase read from the file differs from its
    // default.
    json += "\"" + std::string(key) + "\":\"<" + std::string(key) + ">\",";
  }
  // Replaces the last trailing comma; at least ten keys are always written, so there is one to
  // replace.
  json.back() = '}';
  return json;
}

// Which phrases were replaced from the file, in the order of kElevenKeys, each phrase named by its own member.
std::vector<bool> replacedPhrases(const LanguagePhrases& phrases) {
  // A phrase counts as replaced only if it now differs from a default-constructed LanguagePhrases.
  const LanguagePhrases defaults;
  return {phrases.monsterCreated != defaults.monsterCreated,
          phrases.monsterDeath != defaults.monsterDeath,
          phrases.monsterHealth != defaults.monsterHealth,
          phrases.monsterDizziness != defaults.monsterDizziness,
          phrases.monsterDizzinessReset != defaults.monsterDizzinessReset,
          phrases.monsterParalysis != defaults.monsterParalysis,
          phrases.monsterParalysisReset != defaults.monsterParalysisReset,
          phrases.monsterSleep != defaults.monsterSleep,
          phrases.monsterSleepReset != defaults.monsterSleepReset,
          phrases.monsterTasiStrapReset != defaults.monsterTasiStrapReset,
          phrases.monsterStasiStrapReset != defaults.monsterStasiStrapReset};
}

TEST(LanguageReading, ReplacesEveryPhraseFromACompleteFile) {
  nlohmann::json document = nlohmann::json::parse(languageFileWith("", ""));
  LanguagePhrases phrases;
  readLanguagePhrases(document, phrases);
  EXPECT_EQ(phrases.monsterCreated, "<MonsterCreated>");
  EXPECT_EQ(phrases.monsterDeath, "<MonsterDeath>");
  EXPECT_EQ(phrases.monsterHealth, "<MonsterHealth>");
  EXPECT_EQ(phrases.monsterDizziness, "<MonsterDizziness>");
  EXPECT_EQ(phrases.monsterDizzinessReset, "<MonsterDizzinessReset>");
  EXPECT_EQ(phrases.monsterParalysis, "<MonsterParalysis>");
  EXPECT_EQ(phrases.monsterParalysisReset, "<MonsterParalysisReset>");
  EXPECT_EQ(phrases.monsterSleep, "<MonsterSleep>");
  EXPECT_EQ(phrases.monsterSleepReset, "<MonsterSleepReset>");
  EXPECT_EQ(phrases.monsterTasiStrapReset, "<MonsterTasiStrapReset>");
  EXPECT_EQ(phrases.monsterStasiStrapReset, "<MonsterStasiStrapReset>");
}

TEST(LanguageReading, KeepsPhrasesReadBeforeAnErrorAndDefaultsFromIt) {
  struct Case {
    std::string key;
    std::string value;  // empty: the key is missing
    std::size_t replacedCount;
    const char* errorText;
  };
  // replacedCount is how many keys come before the bad one in reading order: MonsterHealth is
  // third, so 2; MonsterTasiStrapReset is tenth, so 9; MonsterCreated is first, so 0. A missing
  // key reads as null, so its error is 302 too.
  for (const Case& c : {Case{"MonsterHealth", "12", 2, "type must be string, but is number"},
                        Case{"MonsterTasiStrapReset", "", 9, "type must be string, but is null"},
                        Case{"MonsterCreated", "[]", 0, "type must be string, but is array"}}) {
    SCOPED_TRACE(c.key);
    nlohmann::json document = nlohmann::json::parse(languageFileWith(c.key, c.value));
    LanguagePhrases phrases;
    try {
      readLanguagePhrases(document, phrases);
      FAIL() << "no error raised";
    } catch (const nlohmann::json::type_error& error) {
      EXPECT_EQ(error.id, 302);
      EXPECT_EQ(std::string(error.what()), "[json.exception.type_error.302] " + std::string(c.errorText));
    }
    std::vector<bool> expected(11, false);
    // The first replacedCount phrases are replaced and all the rest keep their defaults.
    for (std::size_t i = 0; i < c.replacedCount; ++i) expected[i] = true;
    EXPECT_EQ(replacedPhrases(phrases), expected);
  }
}

TEST(LanguageReading, RootsThatAreNoObject) {
  LanguagePhrases phrases;
  nlohmann::json array = nlohmann::json::parse("[]");
  // The inner catch checks the id and rethrows, so EXPECT_THROW still sees the exception.
  EXPECT_THROW(
      {
        try {
          readLanguagePhrases(array, phrases);
        } catch (const nlohmann::json::type_error& error) {
          EXPECT_EQ(error.id, 305);
          throw;
        }
      },
      nlohmann::json::type_error);
  // A null root does not fail with 305: operator[] turns it into an empty object, and the first
  // lookup fails its string conversion with 302.
  nlohmann::json null = nlohmann::json::parse("null");
  try {
    readLanguagePhrases(null, phrases);
    FAIL() << "no error raised";
  } catch (const nlohmann::json::type_error& error) {
    EXPECT_EQ(error.id, 302);
  }
  // Neither root replaces any phrase.
  EXPECT_EQ(replacedPhrases(phrases), std::vector<bool>(11, false));
}

TEST(LanguagePhraseDefaults, HaveTheirByteLengths) {
  const LanguagePhrases defaults;
  // These are byte lengths, so a phrase holding non-ASCII UTF-8 counts each of its bytes.
  std::vector<std::size_t> lengths{
      defaults.monsterCreated.size(),        defaults.monsterDeath.size(),          defaults.monsterHealth.size(),
      defaults.monsterDizziness.size(),      defaults.monsterDizzinessReset.size(), defaults.monsterParalysis.size(),
      defaults.monsterParalysisReset.size(), defaults.monsterSleep.size(),          defaults.monsterSleepReset.size(),
      defaults.monsterTasiStrapReset.size(), defaults.monsterStasiStrapReset.size()};
  EXPECT_EQ(lengths, (std::vector<std::size_t>{25, 12, 15, 6, 12, 6, 12, 6, 12, 12, 18}));
  EXPECT_EQ(defaults.monsterCreated.back(), ':');
}

// The plain words name the key the reader stopped at, in the reading order written out above.
TEST(LanguageReading, TheFaultNamesTheKeyAndWhatBecomesOfTheRest) {
  struct Case {
    std::string json;
    std::string fault;
  };
  // The fault names the first bad key in reading order and the JSON type it found, or that it is
  // missing. A root that is no object names its type and says that all eleven phrases keep their
  // defaults.
  for (const Case& c :
       {Case{languageFileWith("MonsterHealth", "12"),
             "\"MonsterHealth\" must be a text in quotes, not a number; it and the phrases after it keep their "
             "built-in texts"},
        Case{languageFileWith("MonsterTasiStrapReset", ""),
             "\"MonsterTasiStrapReset\" is missing; it and the phrases after it keep their built-in texts"},
        Case{languageFileWith("MonsterStasiStrapReset", "null"),
             "\"MonsterStasiStrapReset\" must be a text in quotes, not null; it and the phrases after it keep their "
             "built-in texts"},
        Case{"[\"MonsterCreated\"]",
             "the file must be an object of phrases, not an array; all eleven phrases keep "
             "their built-in texts"},
        Case{"null",
             "the file must be an object of phrases, not null; all eleven phrases keep their built-in texts"}}) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(languagePhrasesFault(nlohmann::json::parse(c.json)), c.fault);
  }
}

TEST(JsonFiles, ReadOnlyTheFirstValueAfterAnOptionalByteOrderMark) {
  qwtest::GameFolder folder;
  // The file starts with a byte order mark, and text after the first value, even an unmatched '{',
  // is never parsed.
  folder.writePluginFile("bom.json", "\xEF\xBB\xBF{\"MonsterName\":[]} trailing text that is never read {");
  JsonFile file = readJsonFile((folder.pluginsDir() / "bom.json").string());
  ASSERT_TRUE(file.opened);
  ASSERT_TRUE(file.document);
  EXPECT_FALSE(file.fault);
  EXPECT_TRUE((*file.document)["MonsterName"].is_array());
}

TEST(JsonFiles, MissingFileIsNoValueAndMalformedTextNamesLineAndColumnInCharacters) {
  qwtest::GameFolder folder;
  EXPECT_FALSE(readJsonFile((folder.pluginsDir() / "absent.json").string()).opened);
  folder.writePluginFile("bad.json", "{\r\n  \"Name\u00e9\": \"\u00e9\u00e9\", \"MonsterName\": [,]\r\n}");
  JsonFile file = readJsonFile((folder.pluginsDir() / "bad.json").string());
  EXPECT_TRUE(file.opened);
  // The file opened but held no JSON: there is no document, and a fault is kept with the text.
  EXPECT_FALSE(file.document);
  ASSERT_TRUE(file.fault);
  EXPECT_EQ(placedFault(file.text, *file.fault), "line 2, column 34: this is not JSON here");
  // The library's words without its own place ("at line 2, column 34"), which counts bytes.
  EXPECT_EQ(file.fault->libraryText,
            "syntax error while parsing value - unexpected ','; expected '[', '{', or a literal");
}

// Carriage returns and a Ctrl-Z are read as the bytes they are, on every system alike.
TEST(JsonFiles, AreReadAsTheirBytes) {
  qwtest::GameFolder folder;
  // The text comes back byte for byte, with no CRLF translation and no end at Ctrl-Z; the first
  // value ends at "]}", so "\x1A{" is never parsed.
  folder.writePluginFile("crlf.json", "{\r\n\"MonsterName\":\r\n[]}\x1A{");
  JsonFile file = readJsonFile((folder.pluginsDir() / "crlf.json").string());
  EXPECT_EQ(file.text, "{\r\n\"MonsterName\":\r\n[]}\x1A{");
  ASSERT_TRUE(file.document);
  folder.writePluginFile("ctrlz.json", "{\"MonsterName\":\x1A[]}");
  file = readJsonFile((folder.pluginsDir() / "ctrlz.json").string());
  ASSERT_TRUE(file.fault);
  // Inside a value, Ctrl-Z is no JSON: the 15 characters {"MonsterName": put it at column 16.
  EXPECT_EQ(placedFault(file.text, *file.fault), "line 1, column 16: this is not JSON here");
}

// The bound on nesting holds at its edge and far beyond, without building a value or recursing per level.
TEST(JsonText, RefusesNestingBeyondTheBoundBeforeBuildingAnything) {
  // kMaxJsonDepth brackets each way is the deepest nesting that is still read.
  std::string edge = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(readJsonText(edge).document);
  for (std::size_t depth : {kMaxJsonDepth + 1, std::size_t{20'000}, std::size_t{150'000}}) {
    SCOPED_TRACE(depth);
    // The leading space shifts the fault place: 1 space plus 256 levels put the 257th '[' at
    // column 258, while the message counts the full depth.
    std::string deep = " " + std::string(depth, '[') + std::string(depth, ']');
    JsonTextReading reading = readJsonText(deep);
    EXPECT_FALSE(reading.document);
    ASSERT_TRUE(reading.fault);
    EXPECT_EQ(placedFault(deep, *reading.fault),
              "line 1, column 258: arrays and objects nested " + std::to_string(depth) +
                  " levels deep; the plug-in reads files nested at most 256 levels deep");
  }
  // Unclosed and mixed with objects and texts that hold brackets: the place is the first level too deep.
  std::string open = "{\"a[\":";
  // Each repeat is 6 characters and adds two levels. After 127 repeats there are 1 + 2 * 127 = 255
  // levels; the next '{' makes 256, and its '[' at column 1 + 6 + 6 * 127 + 5 = 774 is the first
  // level too deep. The brackets inside quotes are not counted.
  for (int i = 0; i < 300; ++i) open += "{\"]\":[";
  JsonTextReading reading = readJsonText(open);
  ASSERT_TRUE(reading.fault);
  EXPECT_EQ(placeOfOffset(open, reading.fault->offset), (TextPlace{1, 1 + 6 + 6 * 127 + 5}));
}

// Quoted text is never raw: control characters as U+XXXX, bytes that are not UTF-8 as \xNN, at most 80 characters.
TEST(JsonText, ExcerptsShowEveryByteSafelyAndStopAtTheirLength) {
  // A zero-width space is valid UTF-8 and not a control character, so its bytes are kept as they
  // are.
  EXPECT_EQ(excerpt("I\xE2\x80\x8B"
                    "d"),
            "I\xE2\x80\x8B"
            "d");
  EXPECT_EQ(excerpt(std::string("a\0b\x1F\x7F", 5)), "aU+0000bU+001FU+007F");
  // A lead byte not followed by its continuation bytes, and a truncated four-byte sequence, are
  // each shown as \xNN for every byte.
  EXPECT_EQ(excerpt("\xC3(\xE9t\xE9\xF0\x9F\x98"), "\\xC3(\\xE9t\\xE9\\xF0\\x9F\\x98");
  // 79 x's and é make 80 characters in 81 bytes, which fit; one more character cuts the text to 80
  // characters and adds "...". The limit counts characters, and a second argument sets it.
  std::string eighty(79, 'x');
  eighty += "\xC3\xA9";
  EXPECT_EQ(excerpt(eighty), eighty);
  EXPECT_EQ(excerpt(eighty + "y"), eighty + "...");
  EXPECT_EQ(excerpt("abc", 2), "ab...");
}

// UTF-8 written and read back, at each length's first and last code point.
TEST(JsonText, CodePointsAreWrittenAndReadAsUtf8) {
  // The first and last code points of the 1-, 2-, 3- and 4-byte encodings, with some in between.
  const std::pair<std::uint32_t, std::string> cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0xE9, "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x200B, "\xE2\x80\x8B"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& [codePoint, bytes] : cases) {
    SCOPED_TRACE(codePoint);
    std::string written;
    appendUtf8(codePoint, written);
    EXPECT_EQ(written, bytes);
    // The length read from the lead byte must equal the whole sequence before the sequence is
    // decoded.
    ASSERT_EQ(utf8CharacterLength(bytes, 0), bytes.size());
    EXPECT_EQ(utf8CodePoint(bytes, 0, bytes.size()), codePoint);
  }
}

// The library's "last read" quotes the token it was reading, which may be most of a file: it is cut short.
TEST(JsonText, TheLibrarysLastReadIsCutShort) {
  // The 5000 newlines inside the comment never appear in the message: the quoted token stops at '1
  // /'.
  std::string text = "{\"a\": 1 /*" + std::string(5000, '\n') + "*/}";
  JsonTextReading reading = readJsonText(text);
  ASSERT_TRUE(reading.fault);
  EXPECT_EQ(reading.fault->libraryText,
            "syntax error while parsing object - invalid literal; last read: '1 /'; expected '}'");
  // An unclosed string is quoted at 80 characters, the opening quote and 79 x's, followed by
  // "...", as excerpt cuts text.
  std::string open = "{\"a\": \"" + std::string(5000, 'x');
  reading = readJsonText(open);
  ASSERT_TRUE(reading.fault);
  EXPECT_EQ(reading.fault->libraryText,
            "syntax error while parsing value - invalid string: missing closing quote; "
            "last read: '\"" +
                std::string(79, 'x') + "...'");
}

}  // namespace
}  // namespace quarrywatch
