// The per-frame monitor through the game's calls: new monsters, key order, stage changes, the scan gate.
#include <limits>

#include "hunt.h"

namespace qwtest {
namespace {

const std::string kNew = "发现新的怪物出现:";

TEST_F(Hunt, AnnouncesPlacedMonstersInRegistryOrderThenReportsInKeyOrder) {
  qwsim::MonsterHandle unplaced = sim->createMonster("enemy\\em003_00");
  qwsim::MonsterHandle alpha = spawn("em001_00");
  qwsim::MonsterHandle alp = spawn("em002_00");
  alpha.setCurrentHealth(850.0f);
  alp.setCurrentHealth(500.0f);

  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("Alpha", "ORANGE"), kNew + styled("Alp", "ORANGE"),
                                healthLine("Alp", "YELLOW", "50.0%", 5), healthLine("Alpha", "GREEN", "85.0%", 8)}));

  // The monster without a position stayed in the registry and is taken in once it has one.
  unplaced.setPosition(0.0f, 0.0f, 5.0f);
  unplaced.setHealth(100.0f, 10.0f);
  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("Beta", "ORANGE"), healthLine("Alp", "YELLOW", "50.0%", 5),
                                healthLine("Beta", "RED", "10.0%", 1)}));
}

TEST_F(Hunt, KeysOrderByteWiseShorterFirst) {
  for (const char* id : {"em003_00", "em001_00", "em002_00"}) spawn(id).setCurrentHealth(500.0f);
  Lines lines = scanFrame();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(Lines(lines.begin() + 3, lines.end()),
            (Lines{healthLine("Alp", "YELLOW", "50.0%", 5), healthLine("Alpha", "YELLOW", "50.0%", 5),
                   healthLine("Beta", "YELLOW", "50.0%", 5)}));
}

TEST_F(Hunt, TracksOneMonsterPerDisplayName) {
  qwsim::MonsterHandle first = spawn("em001_00");
  qwsim::MonsterHandle sameName = spawn("em006_00");
  qwsim::MonsterHandle sameObject = first;
  sim->callMonsterCreate(sameObject.address(), 0, 0);  // the host creating one object twice
  sameName.setCurrentHealth(100.0f);
  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("Alpha", "ORANGE")}));
  // The first object is the one reported on; the second of that name was dropped.
  first.setCurrentHealth(700.0f);
  EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", "GREEN", "70.0%", 7)}));
}

TEST_F(Hunt, NeverTracksNamesBeginningWithEmOrGm) {
  spawn("em004_00").setCurrentHealth(10.0f);                // configured as "gmHidden"
  spawn("em777_00").setCurrentHealth(10.0f);                // not configured: its identifier starts with "em"
  sim->createMonster("no-separator").setPosition(1, 1, 1);  // "em_error"
  spawn("em005_00").setCurrentHealth(10.0f);                // a one-byte name is fine
  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("Z", "ORANGE"), healthLine("Z", "DARKRED", "1.00%", 1)}));
}

TEST_F(Hunt, PrintsNothingWithoutAScanWhateverTheHealth) {
  spawn("em001_00").setCurrentHealth(100.0f);
  EXPECT_EQ(frame(), Lines{});
  EXPECT_EQ(frame(), Lines{});
  EXPECT_EQ(scanFrame().size(), 2u);
}

TEST_F(Hunt, ScanTriggerPassedSeveralTimesIsOneScan) {
  spawn("em001_00").setCurrentHealth(100.0f);
  sim->passScanTrigger();
  sim->passScanTrigger();
  EXPECT_EQ(frame().size(), 2u);
  EXPECT_EQ(frame(), Lines{});
}

TEST_F(Hunt, StageChangeForgetsMonstersAndStartsThresholdsAgain) {
  qwsim::MonsterHandle alpha = spawn("em001_00");
  alpha.setCurrentHealth(850.0f);
  EXPECT_EQ(scanFrame().size(), 2u);

  // New stage in the same frame as a scan: everything is emptied first, then the empty registry is scanned.
  spawn("em003_00");
  sim->setStageId(2);
  EXPECT_EQ(scanFrame(), Lines{});

  // Monsters created before the change were dropped with the registry; a monster of a known name starts afresh.
  sim->callMonsterCreate(alpha.address(), 0, 0);
  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("Alpha", "ORANGE"), healthLine("Alpha", "GREEN", "85.0%", 8)}));
}

TEST_F(Hunt, MonstersCreatedBeforeTheFirstStageAreDropped) {
  sim.reset();
  sim.emplace(options());
  ASSERT_TRUE(sim->load());
  spawn("em001_00").setCurrentHealth(100.0f);
  sim->setStageId(7);
  EXPECT_EQ(scanFrame(), Lines{});
}

TEST_F(Hunt, StagesOfId0AreOrdinaryStagesAfterTheFirstChange) {
  spawn("em001_00");
  EXPECT_EQ(scanFrame().size(), 1u);
  sim->setStageId(0);
  frame();
  spawn("em002_00");
  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("Alp", "ORANGE")}));
}

TEST_F(Hunt, NegativeZeroIsNoPositionButNaNIs) {
  qwsim::MonsterHandle negativeZero = sim->createMonster("enemy\\em001_00");
  negativeZero.setPosition(-0.0f, 0.0f, -0.0f);
  qwsim::MonsterHandle notANumber = sim->createMonster("enemy\\em002_00");
  notANumber.setPosition(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
  EXPECT_EQ(scanFrame(), (Lines{kNew + styled("Alp", "ORANGE")}));
}

}  // namespace
}  // namespace qwtest
