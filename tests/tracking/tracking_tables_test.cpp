// The tracking tables' lifetimes and key order.
#include "tracking/tracking_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarrywatch {
namespace {

// The tables are globals shared across tests, so each test starts and ends with them reset.
class TrackingTables : public ::testing::Test {
 protected:
  void SetUp() override { resetTrackingState(); }
  void TearDown() override { resetTrackingState(); }
};

// Pointers to the global tables grouped by kind, so one loop can fill or check every build-up
// table or every timer table alike.
std::vector<KeyedFloats*> buildupTables() { return {&lastDizzinessBuildup, &lastParalysisBuildup, &lastSleepBuildup}; }
std::vector<KeyedFloats*> timerTables() {
  return {&lastDizzinessTimer, &lastParalysisTimer, &lastSleepTimer, &lastTrapholeTimer, &lastStasistrapTimer};
}

TEST_F(TrackingTables, ANewStageForgetsMonstersAndBuildUpsButKeepsTimersAndSwitches) {
  monsterRegistry = {0x10, 0x20};
  monsterRegistry.reserve(64);
  trackedMonsters["Alpha"] = {{"Ptr", 0x10}};
  healthThreshold["Alpha"] = 0.5f;
  for (KeyedFloats* table : buildupTables()) (*table)["Alpha"] = 12.0f;
  for (KeyedFloats* table : timerTables()) (*table)["Alpha"] = 6.5f;
  reportsEnabled = 0;
  monsterStateEnabled = 0;

  forgetStage();

  EXPECT_TRUE(monsterRegistry.empty());
  EXPECT_GE(monsterRegistry.capacity(), 64u);  // its storage stays
  EXPECT_TRUE(trackedMonsters.empty());
  EXPECT_TRUE(healthThreshold.empty());
  for (KeyedFloats* table : buildupTables()) EXPECT_TRUE(table->empty());
  // at throws when the key is absent, so this also checks that "Alpha" itself survives forgetStage
  // in every timer table.
  for (KeyedFloats* table : timerTables()) EXPECT_EQ(table->at("Alpha"), 6.5f);
  EXPECT_EQ(reportsEnabled, 0);
  EXPECT_EQ(monsterStateEnabled, 0);
}

TEST_F(TrackingTables, StartWithBothSwitchesOnAndNothingPending) {
  EXPECT_EQ(reportsEnabled, 1);
  EXPECT_EQ(monsterStateEnabled, 1);
  // Here scanPending is a value compared with 0, not a pointer.
  EXPECT_EQ(scanPending, 0);
  EXPECT_EQ(lastStageId, 0);
}

TEST_F(TrackingTables, KeysOrderByUnsignedBytesShorterFirst) {
  // operator[] inserts each key with empty components; only the keys matter here.
  for (const char* key : {"Beta", "Alpha", "Alp", "\xC3\xA9toile", "zeta", "B"}) trackedMonsters[key] = {};
  std::vector<std::string> order;
  for (const auto& [key, components] : trackedMonsters) order.push_back(key);
  // Bytes compare unsigned, so the key starting with 0xC3 sorts after "zeta".
  EXPECT_EQ(order, (std::vector<std::string>{"Alp", "Alpha", "B", "Beta", "zeta", "\xC3\xA9toile"}));
}

}  // namespace
}  // namespace quarrywatch
