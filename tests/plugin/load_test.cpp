// Start-up up to the hooks: the build check, the log gate and the configuration file, in this process.
#include "plugin/load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loader_control.h"
#include "test_folders.h"
#include "tracking/plugin_session.h"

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

TEST_F(LoadBeforeHooks, InvalidConfigurationRefusesWithTheLibraryMessage) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (const Case& c : {
           Case{"{\"MonsterName\": [",
                "Quarrywatch : Config file invalid: [json.exception.parse_error.101] parse "
                "error at line 1, column 18: "},
           Case{"", "Quarrywatch : Config file invalid: [json.exception.parse_error.101]"},
           Case{R"({"MonsterName":[{"Id":"a"}]})",
                "Quarrywatch : Config file invalid: [json.exception.type_error.302] type must be string, but is null"},
           Case{"[]",
                "Quarrywatch : Config file invalid: [json.exception.type_error.305] cannot use operator[] with "
                "a string argument with array"},
       }) {
    SCOPED_TRACE(c.json);
    qwsim::clearLoaderLogLines();
    folder.writeConfig(c.json);
    EXPECT_FALSE(load());
    std::vector<LoaderLogLine> lines = qwsim::loaderLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, 3);
    EXPECT_EQ(lines[0].text.rfind(c.message, 0), 0u) << lines[0].text;
    EXPECT_EQ(session().phrases.monsterCreated, LanguagePhrases{}.monsterCreated);
  }
}

}  // namespace
}  // namespace quarrywatch
