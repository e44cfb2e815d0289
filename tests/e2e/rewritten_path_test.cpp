// The game rewriting a tracked monster's path text: the reports then speak of, and remember under, the new name.
#include <limits>

#include "hunt.h"

namespace qwtest {
namespace {

using qwsim::MonsterManager;

const std::string kNew = "发现新的怪物出现:";

std::string stunLine(std::string_view name, std::string_view figures) {
  return styled(name, "ORANGE") + "眩晕(" + std::string(figures) + ")";
}

// Alpha is tracked, then its path text becomes Beta's. Beta's memory is made by the reports with their defaults, so
// the real Beta, registered later, keeps a health threshold of 0 (no health line at half health) and the build-up
// the rewritten Alpha left there.
TEST_F(Hunt, ARewrittenPathReportsUnderTheNewNameWithThatNamesOwnMemory) {
  qwsim::MonsterHandle alpha = spawn("em001_00");
  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("Alpha", "ORANGE")}));

  alpha.setIdentifierPath("enemy\\em\\em003_00");
  alpha.setCurrentHealth(500.0f);
  alpha.setStatus(MonsterManager::Dizziness, {.buildup = 30.0f, .buildupLimit = 100.0f});
  EXPECT_EQ(scanFrame(), (Lines{stunLine("Beta", "30/100")}));

  qwsim::MonsterHandle beta = spawn("em003_00");
  beta.setCurrentHealth(500.0f);
  beta.setStatus(MonsterManager::Dizziness, {.buildup = 20.0f, .buildupLimit = 100.0f});
  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("Beta", "ORANGE")}));
  beta.setStatus(MonsterManager::Dizziness, {.buildup = 40.0f, .buildupLimit = 100.0f});
  EXPECT_EQ(scanFrame(), (Lines{stunLine("Beta", "40/100")}));

  // Back under its own name, Alpha still has the threshold it was registered with, and a build-up of 0 of its own.
  alpha.setIdentifierPath("enemy\\em\\em001_00");
  EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", "YELLOW", "50.0%", 5), stunLine("Alpha", "30/100")}));
}

// A threshold that a report made under a name before that name was registered is kept by the registration.
TEST_F(Hunt, ANameFirstSeenByAReportKeepsItsZeroThresholdWhenRegistered) {
  qwsim::MonsterHandle alpha = spawn("em001_00");
  EXPECT_EQ(scanFrame().size(), 1u);
  alpha.setIdentifierPath("enemy\\em\\qa_late");
  scanFrame();
  alpha.setIdentifierPath("enemy\\em\\em001_00");

  qwsim::MonsterHandle late = spawn("qa_late");
  late.setCurrentHealth(100.0f);
  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("qa_late", "ORANGE")}));
  // Below zero is below the threshold of 0: the line comes, and the threshold steps down from there.
  late.setCurrentHealth(-10.0f);
  EXPECT_EQ(scanFrame(), (Lines{healthLine("qa_late", "DARKRED", "-1.0%", 1)}));

  // A new stage forgets the threshold, so the name starts at 0.9 again.
  sim->setStageId(2);
  frame();
  sim->callMonsterCreate(late.address(), 0, 0);
  late.setCurrentHealth(500.0f);
  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("qa_late", "ORANGE"), healthLine("qa_late", "YELLOW", "50.0%", 5)}));
}

// The report makes the threshold under the name it reads even when the readings say nothing: a health that is no
// number still leaves a threshold of 0 for a later registration to keep.
TEST_F(Hunt, AReportWithReadingsThatAreNoNumberStillMakesTheThreshold) {
  qwsim::MonsterHandle alpha = spawn("em001_00");
  EXPECT_EQ(scanFrame().size(), 1u);
  alpha.setIdentifierPath("enemy\\em\\qa_late");
  alpha.setCurrentHealth(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(scanFrame(), Lines{});
  alpha.setIdentifierPath("enemy\\em\\em001_00");
  alpha.setCurrentHealth(1000.0f);

  qwsim::MonsterHandle late = spawn("qa_late");
  late.setCurrentHealth(500.0f);
  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("qa_late", "ORANGE")}));
}

// Paths longer than any fixed buffer the plug-in reads into give the same names as short ones.
TEST_F(Hunt, LongPathsGiveTheSameNamesAsShortOnes) {
  const std::string longDirectory = "enemy\\" + std::string(400, 'd') + "\\";
  qwsim::MonsterHandle alpha = sim->createMonster(longDirectory + "em001_00");
  alpha.setPosition(1.0f, 1.0f, 1.0f);
  alpha.setHealth(1000.0f, 500.0f);
  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("Alpha", "ORANGE"), healthLine("Alpha", "YELLOW", "50.0%", 5)}));
  alpha.setIdentifierPath(longDirectory + "em003_00");
  alpha.setStatus(MonsterManager::Sleep, {.buildup = 3.0f, .buildupLimit = 10.0f});
  EXPECT_EQ(scanFrame(), (Lines{styled("Beta", "BLUE") + "睡眠(3/10)"}));
  alpha.setIdentifierPath("enemy\\em001_00");
  alpha.setCurrentHealth(300.0f);
  EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", "ORANGE", "30.0%", 3), styled("Alpha", "BLUE") + "睡眠(3/10)"}));
}

// A second Load that names an identifier already tracked: the reports take the new name from then on.
TEST_F(Hunt, ANameAddedByASecondLoadRenamesTheReportsOfATrackedMonster) {
  qwsim::MonsterHandle unnamed = spawn("qa_unnamed");
  EXPECT_EQ(scanFrame().size(), 1u);
  unnamed.setCurrentHealth(850.0f);
  EXPECT_EQ(scanFrame(), (Lines{healthLine("qa_unnamed", "GREEN", "85.0%", 8)}));

  std::string config(kHuntConfig);
  config.insert(config.rfind(']'), R"(,{"Id":"qa_unnamed","Name":"Named"})");
  folder.writeConfig(config);
  ASSERT_TRUE(sim->load());
  unnamed.setCurrentHealth(750.0f);
  // "Named" has no threshold of its own yet: made at 0 by this report, it never lets a line through.
  EXPECT_EQ(scanFrame(), Lines{});
  unnamed.setStatus(MonsterManager::Sleep, {.buildup = 3.0f, .buildupLimit = 10.0f});
  EXPECT_EQ(scanFrame(), (Lines{styled("Named", "BLUE") + "睡眠(3/10)"}));
}

}  // namespace
}  // namespace qwtest
