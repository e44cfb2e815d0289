// Start-up up to the hooks: the build check, the log gate and the configuration file, in this process.
#include "plugin/load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "loader_control.h"
#include "names_and_phrases/config_files.h"
#include "test_folders.h"
#include "tracking/plugin_session.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace quarrywatch {
namespace {

using qwsim::LoaderLogLine;

class LoadBeforeHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    replaceSession(std::make_unique<PluginSession>());
    qwsim::clearLoaderLogLines();
    qwsim::setLoaderGameVersion("410014");
    qwsim::setLoaderMinLogLevel(0);
    folder.writeConfig(R"({"MonsterName":[{"Id":"a","Name":"A"}]})");
    folder.writeLanguage(R"({"MonsterCreated":"New:"})");
  }
  void TearDown() override { qwsim::setLoaderGameVersion("410014"); }

  bool load() {
    qwtest::WorkingDirectory inGame(folder.root());
    return Load();
  }

  qwtest::GameFolder folder;
};

TEST_F(LoadBeforeHooks, RefusesEveryOtherBuildWithOneLineAndReadsNothing) {
  for (const char* build : {"410014 ", "4100140", "41001", "410015", "510014", "", "410014\n"}) {
    SCOPED_TRACE(build);
    qwsim::clearLoaderLogLines();
    ASSERT_TRUE(qwsim::setLoaderGameVersion(build));
    EXPECT_FALSE(load());
    EXPECT_EQ(qwsim::loaderLogLines(), (std::vector<LoaderLogLine>{{3, "Quarrywatch : Wrong version"}}));
    EXPECT_TRUE(session().names.entries().empty());
    EXPECT_EQ(session().phrases.monsterCreated, LanguagePhrases{}.monsterCreated);
  }
}

TEST_F(LoadBeforeHooks, LogsOnlyWhenLevelThreeIsAtLeastTheMinimum) {
  qwsim::setLoaderGameVersion("0");
  struct Case {
    int minimum;
    std::string text;
  };
  for (const Case& c :
       {Case{-1, "Quarrywatch : Wrong version"}, Case{3, "Quarrywatch : Wrong version"}, Case{4, ""}, Case{1000, ""}}) {
    SCOPED_TRACE(c.minimum);
    qwsim::clearLoaderLogLines();
    qwsim::setLoaderMinLogLevel(c.minimum);
    EXPECT_FALSE(load());
    // The line object is made and finished either way; only the streaming is gated.
    EXPECT_EQ(qwsim::loaderLogLines(), (std::vector<LoaderLogLine>{{3, c.text}}));
  }
}

TEST_F(LoadBeforeHooks, MissingConfigurationRefusesWithoutReadingTheLanguageFile) {
  std::filesystem::remove(folder.pluginsDir() / "Quarrywatch.json");
  EXPECT_FALSE(load());
  EXPECT_EQ(qwsim::loaderLogLines(), (std::vector<LoaderLogLine>{{3, "Quarrywatch : Config file not found"}}));
  EXPECT_EQ(session().phrases.monsterCreated, LanguagePhrases{}.monsterCreated);
}

// Each fault in one line with one place, counted as an editor counts, in plain words.
TEST_F(LoadBeforeHooks, InvalidConfigurationRefusesWithOnePlainLine) {
  struct Case {
    std::string json;
    std::string message;
  };
  const std::string prefix = "Quarrywatch : Config file invalid: ";
  const std::string refusal = "; the plug-in does not start";
  for (const Case& c : {
           Case{"{\"MonsterName\": [",
                "line 1, column 18: the file ends before its JSON value is complete: a closing bracket, brace or "
                "quote is missing"},
           Case{"", "line 1, column 1: the file is empty; it must hold a JSON object, { ... }"},
           Case{"\xEF\xBB\xBF \r\n", "line 2, column 1: the file is empty; it must hold a JSON object, { ... }"},
           Case{"{\"MonsterName\": [\r\n  {\"Id\": \"ä\", \"Name\": \"A\"},\r\n]}",
                "line 3, column 1: a comma before the closing ]; remove the comma after the last item"},
           Case{"{\n  // names\n  \"MonsterName\": []}",
                "line 2, column 3: a comment; JSON files cannot hold comments, remove it"},
           Case{"{'MonsterName': []}", "line 1, column 2: single quotes; JSON names and texts take double quotes (\")"},
           Case{std::string("\xFF\xFE{\0}\0", 6), "line 1, column 1: the file is saved as UTF-16; save it as UTF-8"},
           Case{std::string("{\0\"\0M\0", 6), "line 1, column 2: the file is saved as UTF-16; save it as UTF-8"},
           Case{"{\"MonsterName\": [{\"Id\": \"a\"} {\"Id\": \"b\"}]}",
                "line 1, column 30: a comma is missing before this"},
           // The comma missing at a line's end, before a member or an entry: the place is the next text's opening
           // quote.
           Case{"{\"MonsterName\": [\n  {\"Name\": \"Alpha\"\n   \"Id\": \"em001_00\"}\n]}",
                "line 3, column 4: a comma is missing before this"},
           Case{"{\"MonsterName\": [\n  {\"Id\": \"a\", \"Name\": \"A\" \"Other\": 1}]}",
                "line 2, column 27: a comma is missing before this"},
           Case{"{\"MonsterName\": [\n  \"a\"\n\n  \"b\"]}", "line 4, column 3: a comma is missing before this"},
           Case{"{\"MonsterName\": [1e999]}", "line 1, column 18: a number too large to read"},
           Case{R"({"MonsterName":[{"Id":"a"}]})", "entry 1 of \"MonsterName\" has no \"Name\""},
           Case{R"({"MonsterName":[{"Id":"a","Name":"A"},{"Id":7,"Name":"B"}]})",
                "the \"Id\" of entry 2 of \"MonsterName\" must be a text in quotes, not a number"},
           Case{R"({"MonsterName":{"b":{"Id":"b","Name":"B"},"a":[]}})",
                "entry 1 of \"MonsterName\" must be an object with \"Id\" and \"Name\", not an array"},
           Case{R"({"MonsterName":"em001_00"})", "\"MonsterName\" must be an array of entries, not a text"},
           Case{"[]", "the file must be an object holding \"MonsterName\", not an array"},
       }) {
    SCOPED_TRACE(c.json);
    qwsim::clearLoaderLogLines();
    replaceSession(std::make_unique<PluginSession>());
    folder.writeConfig(c.json);
    EXPECT_FALSE(load());
    EXPECT_EQ(qwsim::loaderLogLines(), (std::vector<LoaderLogLine>{{3, prefix + c.message + refusal}}));
    EXPECT_EQ(session().phrases.monsterCreated, LanguagePhrases{}.monsterCreated);
  }
}

// A folder where the file should be is no file, whatever the system's way of opening it.
TEST_F(LoadBeforeHooks, AFolderInPlaceOfAFileIsNoFile) {
  std::filesystem::remove(folder.pluginsDir() / "Quarrywatch.json");
  std::filesystem::create_directory(folder.pluginsDir() / "Quarrywatch.json");
  EXPECT_FALSE(load());
  EXPECT_EQ(qwsim::loaderLogLines(), (std::vector<LoaderLogLine>{{3, "Quarrywatch : Config file not found"}}));
}

#ifndef _WIN32
// A FIFO or a device under the file's name is no file either: opening the FIFO would wait for a writer, holding the
// game's start-up, and the device would be read without end.
TEST_F(LoadBeforeHooks, AFifoOrADeviceInPlaceOfAFileIsNoFile) {
  const std::filesystem::path config = folder.pluginsDir() / "Quarrywatch.json";
  const std::filesystem::path language = folder.pluginsDir() / "QuarrywatchLanguage.json";
  std::filesystem::remove(config);
  ASSERT_EQ(mkfifo(config.c_str(), 0600), 0);
  EXPECT_FALSE(load());
  EXPECT_EQ(qwsim::loaderLogLines(), (std::vector<LoaderLogLine>{{3, "Quarrywatch : Config file not found"}}));

  qwsim::clearLoaderLogLines();
  std::filesystem::remove(config);
  std::filesystem::create_symlink("/dev/zero", config);
  EXPECT_FALSE(load());
  EXPECT_EQ(qwsim::loaderLogLines(), (std::vector<LoaderLogLine>{{3, "Quarrywatch : Config file not found"}}));

  // A language file that is a FIFO is no language file, read by the same reader.
  std::filesystem::remove(language);
  ASSERT_EQ(mkfifo(language.c_str(), 0600), 0);
  EXPECT_FALSE(readJsonFile(language.string()).opened);
}
#endif

}  // namespace
}  // namespace quarrywatch
