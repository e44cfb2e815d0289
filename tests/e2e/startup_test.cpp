// Start-up as the game sees it: the language file's cases, and a second Load over a running plug-in.
#include "hunt.h"
#include "platform/platform.h"

namespace qwtest {
namespace {

class Startup : public ::testing::Test {
 protected:
  void start(bool expected) {
    sim.emplace(options());
    ASSERT_EQ(sim->load(), expected);
    sim->setStageId(1);
    sim->runFrame();
  }

  qwsim::HostSimOptions options() const { return gameOptions(folder); }

  // The chat lines of one scan frame in which a freshly placed monster with 50 % health is announced.
  Lines announce(std::string_view identifier) {
    qwsim::MonsterHandle monster = sim->createMonster("enemy\\" + std::string(identifier));
    monster.setPosition(1.0f, 1.0f, 1.0f);
    monster.setHealth(100.0f, 50.0f);
    std::size_t before = sim->chatMessages().size();
    sim->passScanTrigger();
    sim->runFrame();
    Lines lines;
    for (std::size_t i = before; i < sim->chatMessages().size(); ++i) lines.push_back(sim->chatMessages()[i].text);
    return lines;
  }

  // The line of a monster at half its health.
  static std::string halfHealthLine(std::string_view name, std::string_view phrase) {
    return healthLine(name, "YELLOW", "50.0%", 5, phrase);
  }

  GameFolder folder;
  std::optional<qwsim::HostSim> sim;
};

TEST_F(Startup, WithoutALanguageFileTheBuiltInPhrasesAreUsedSilently) {
  folder.writeConfig(R"({"MonsterName":[{"Id":"a1","Name":"Ant"}]})");
  start(true);
  EXPECT_TRUE(sim->logLines().empty());
  EXPECT_EQ(announce("a1"),
            (Lines{"发现新的怪物出现:" + styled("Ant", "ORANGE"), halfHealthLine("Ant", "当前血量为")}));
}

TEST_F(Startup, AFaultyLanguageFileKeepsThePhrasesBeforeTheFaultAndStarts) {
  folder.writeConfig(R"({"MonsterName":[{"Id":"a1","Name":"Ant"}]})");
  folder.writeLanguage(R"({"MonsterCreated":"New:","MonsterDeath":"gone","MonsterHealth":12})");
  start(true);
  std::vector<qwsim::LoaderLogLine> lines = sim->logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, 3);
  EXPECT_EQ(lines[0].text,
            "Quarrywatch : Language file invalid: \"MonsterHealth\" must be a text in quotes, not a number; it and the "
            "phrases after it keep their built-in texts");
  EXPECT_EQ(announce("a1"), (Lines{"New:" + styled("Ant", "ORANGE"), halfHealthLine("Ant", "当前血量为")}));
}

// Nesting deeper than a thread's stack could follow: one line names the place and the depth, and nothing is built
// from the text.
TEST_F(Startup, NestingTooDeepIsRefusedInOneLineAtEveryDepth) {
  struct Case {
    std::size_t depth;
    const char* configLine;
  };
  for (const Case& c : {Case{257,
                             "Quarrywatch : Config file invalid: line 1, column 299: arrays and objects nested "
                             "257 levels deep; the plug-in reads files nested at most 256 levels deep; the "
                             "plug-in does not start"},
                        Case{150'000,
                             "Quarrywatch : Config file invalid: line 1, column 299: arrays and objects "
                             "nested 150000 levels deep; the plug-in reads files nested at most 256 levels "
                             "deep; the plug-in does not start"}}) {
    SCOPED_TRACE(c.depth);
    // Three levels of entries, then arrays in an ignored member: level 257 opens at the 254th of its brackets.
    std::string deep = std::string(c.depth - 3, '[') + std::string(c.depth - 3, ']');
    folder.writeConfig("{\"MonsterName\": [{\"Id\":\"a1\",\"Name\":\"Ant\",\"x\":" + deep + "}]}");
    sim.emplace(options());
    EXPECT_FALSE(sim->load());
    EXPECT_EQ(sim->logLines(), (std::vector<qwsim::LoaderLogLine>{{3, c.configLine}}));
  }
  // A language file too deep is like any other it cannot use: the plug-in starts with the built-in phrases.
  folder.writeConfig(R"({"MonsterName":[{"Id":"a1","Name":"Ant"}]})");
  folder.writeLanguage("{\"MonsterCreated\":\"New:\",\n\"MonsterDeath\":" + std::string(19'999, '[') +
                       std::string(19'999, ']') + "}");
  start(true);
  EXPECT_EQ(sim->logLines(),
            (std::vector<qwsim::LoaderLogLine>{
                {3,
                 "Quarrywatch : Language file invalid: line 2, column 271: arrays and objects nested 20000 levels "
                 "deep; the plug-in reads files nested at most 256 levels deep; all eleven phrases keep their "
                 "built-in texts"}}));
  EXPECT_EQ(announce("a1")[0], "发现新的怪物出现:" + styled("Ant", "ORANGE"));
}

TEST_F(Startup, ACompleteLanguageFileReplacesThePhrases) {
  folder.writeConfig(R"({"MonsterName":[]})");
  std::string json = "{";
  for (const char* key : {"MonsterCreated", "MonsterDeath", "MonsterHealth", "MonsterDizziness",
                          "MonsterDizzinessReset", "MonsterParalysis", "MonsterParalysisReset", "MonsterSleep",
                          "MonsterSleepReset", "MonsterTasiStrapReset", "MonsterStasiStrapReset"}) {
    json += "\"" + std::string(key) + "\":\"<" + key + ">\",";
  }
  json.back() = '}';
  folder.writeLanguage(json);
  start(true);
  EXPECT_EQ(announce("b1"),
            (Lines{"<MonsterCreated>" + styled("b1", "ORANGE"), halfHealthLine("b1", "<MonsterHealth>")}));
}

TEST_F(Startup, ASecondLoadReadsTheFilesAgainAndLeavesTheHooksAsTheyWere) {
  folder.writeConfig(R"({"MonsterName":[{"Id":"a1","Name":"Ant"}]})");
  start(true);
  folder.writeConfig(R"({"MonsterName":[{"Id":"a1","Name":"Later"},{"Id":"b1","Name":"Bee"}]})");
  EXPECT_TRUE(sim->load());
  EXPECT_TRUE(sim->logLines().empty());
  // One reply per command: the frame still passes through the detour exactly once.
  sim->typeChat("QWATCH:INFO");
  sim->runFrame();
  EXPECT_EQ(sim->chatMessages().size(), 1u);
  // The first entry of an Id still wins; the appended entries add new Ids.
  EXPECT_EQ(announce("a1")[0], "发现新的怪物出现:" + styled("Ant", "ORANGE"));
  EXPECT_EQ(announce("b1")[0], "发现新的怪物出现:" + styled("Bee", "ORANGE"));
}

// Every engine refuses a code point on a page that is not executable.
TEST_F(Startup, AHookTheEngineRefusesIsNamedAndLeavesEveryCodePointAsItWas) {
  folder.writeConfig(R"({"MonsterName":[]})");
  sim.emplace(options());
  const std::uint64_t point = qwsim::codePointAddress(qwsim::CodePoint::ScanTrigger);
  const std::uint64_t page = point & ~std::uint64_t{qwsim::platform::kPageSize - 1};
  qwsim::platform::protect(page, qwsim::platform::kPageSize, qwsim::platform::PageAccess::ReadWrite);

  EXPECT_FALSE(sim->load());
  EXPECT_EQ(
      sim->logLines(),
      (std::vector<qwsim::LoaderLogLine>{{3, "Quarrywatch : Hook failed: ScanTriggerDetour MH_ERROR_NOT_EXECUTABLE"}}));
  qwsim::platform::protect(page, qwsim::platform::kPageSize, qwsim::platform::PageAccess::ReadExecute);
  for (qwsim::CodePoint each : qwsim::kCodePoints) {
    EXPECT_TRUE(sim->codePointIntact(each)) << qwsim::codePointName(each);
  }
  // The game's code runs as before, with no plug-in in the way.
  sim->typeChat("QWATCH:INFO");
  sim->runFrame();
  EXPECT_TRUE(sim->chatMessages().empty());
  EXPECT_EQ(sim->frameCalls().size(), 1u);
}

}  // namespace
}  // namespace qwtest
