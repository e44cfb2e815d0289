// A hunt with a complete language file: every phrase a report prints comes from the file, each in its own place.
#include "hunt.h"

namespace qwtest {
namespace {

using qwsim::MonsterManager;

// Each phrase names its own key, so a phrase read into the wrong place shows in the line that prints it.
constexpr std::string_view kEveryPhrase = R"({
  "MonsterCreated": "[Created]",
  "MonsterDeath": "[Death]",
  "MonsterHealth": "[Health]",
  "MonsterDizziness": "[Dizziness]",
  "MonsterDizzinessReset": "[DizzinessReset]",
  "MonsterParalysis": "[Paralysis]",
  "MonsterParalysisReset": "[ParalysisReset]",
  "MonsterSleep": "[Sleep]",
  "MonsterSleepReset": "[SleepReset]",
  "MonsterTasiStrapReset": "[TasiStrapReset]",
  "MonsterStasiStrapReset": "[StasiStrapReset]"
})";

class TranslatedHunt : public Hunt {
 protected:
  void SetUp() override {
    folder.writeLanguage(kEveryPhrase);
    Hunt::SetUp();
  }
};

std::string statusLine(std::string_view colour, std::string_view phrase, std::string_view figures) {
  return styled("Alpha", colour) + std::string(phrase) + "(" + std::string(figures) + ")";
}

TEST_F(TranslatedHunt, EveryPrintedPhraseComesFromItsOwnKey) {
  EXPECT_TRUE(sim->logLines().empty());
  qwsim::MonsterHandle alpha = spawn("em001_00");
  alpha.setHealth(1000.0f, 500.0f);
  for (MonsterManager manager : {MonsterManager::Dizziness, MonsterManager::Paralysis, MonsterManager::Sleep,
                                 MonsterManager::Traphole, MonsterManager::Stasistrap}) {
    alpha.setStatus(manager,
                    {.effectTimerLimit = 60.0f, .buildup = 12.5f, .buildupLimit = 300.0f, .effectTimer = 2.5f});
  }
  EXPECT_EQ(scanFrame(), (Lines{
                             "[Created]" + styled("Alpha", "ORANGE"),
                             healthLine("Alpha", "YELLOW", "50.0%", 5, "[Health]"),
                             statusLine("ORANGE", "[Dizziness]", "12/300"),
                             statusLine("ORANGE", "[DizzinessReset]", "2/60"),
                             statusLine("YELLOW", "[Paralysis]", "12/300"),
                             statusLine("YELLOW", "[ParalysisReset]", "2/60"),
                             statusLine("BLUE", "[Sleep]", "12/300"),
                             statusLine("BLUE", "[SleepReset]", "2/60"),
                             statusLine("GREEN", "[TasiStrapReset]", "2/60"),
                             statusLine("YELLOW", "[StasiStrapReset]", "2/60"),
                         }));
}

}  // namespace
}  // namespace qwtest
