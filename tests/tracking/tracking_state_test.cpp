// The tracking state's records: what a new stage forgets and keeps, insert-if-absent, and the key order.
#include "tracking/tracking_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarrywatch {
namespace {

// Each monster's parts are its own address and the two after it, so monsters in one test never
// share parts: partsAt(0x10) gives ptr 0x10, path 0x11 and healthMgr 0x12; only ptr is read back
// below.
ComponentTable partsAt(host::Address monster) {
  return {.ptr = monster, .path = monster + 1, .healthMgr = monster + 2};
}

// Reads the keys in the order trackedMonsters holds them, through each entry's key pointer, so a
// test can compare that order as a plain list.
std::vector<std::string> trackedKeys(const TrackingState& state) {
  std::vector<std::string> keys;
  for (const TrackedMonster& tracked : state.trackedMonsters) keys.push_back(*tracked.key);
  return keys;
}

TEST(TrackingState, StartsWithBothSwitchesOnNothingKnownAndNoScanFlag) {
  TrackingState state;
  EXPECT_EQ(state.reportsEnabled, 1);
  EXPECT_EQ(state.monsterStateEnabled, 1);
  EXPECT_EQ(state.lastStageId, 0);
  EXPECT_EQ(state.scanPending, nullptr);
  EXPECT_TRUE(state.monsterRegistry.empty());
  EXPECT_TRUE(state.monsters.empty());
  EXPECT_TRUE(state.trackedMonsters.empty());
}

TEST(TrackingState, ANewStageForgetsMonstersThresholdsAndBuildUpsButKeepsTimersSwitchesAndRecords) {
  TrackingState state;
  // Assigned first and reserved after, so the capacity checked after forgetStage is at least 64
  // and shows the storage is kept rather than released.
  state.monsterRegistry = {0x10, 0x20};
  state.monsterRegistry.reserve(64);
  track(state, "Alpha", partsAt(0x10));
  MonsterRecord& alpha = recordOf(state, "Alpha").record;
  alpha.healthThreshold = 0.5f;
  // In brace order the first three values fill the three build-ups and the last five fill the five
  // timers, as the checks below read them: 6.5 lands in lastDizzinessTimer and 10.5 in
  // lastStasistrapTimer.
  alpha.status = {12, 13, 14, 6.5f, 7.5f, 8.5f, 9.5f, 10.5f};
  state.reportsEnabled = 0;
  state.monsterStateEnabled = 0;

  forgetStage(state);

  EXPECT_TRUE(state.monsterRegistry.empty());
  EXPECT_GE(state.monsterRegistry.capacity(), 64u);  // its storage stays
  EXPECT_TRUE(state.trackedMonsters.empty());
  EXPECT_FALSE(isTracked(state, "Alpha"));
  // The same record, so pointers kept into the table stay good.
  ASSERT_EQ(&recordOf(state, "Alpha").record, &alpha);
  // The threshold is an optional, emptied by forgetStage rather than set back to the 0.9 that
  // track gives a new key.
  EXPECT_FALSE(alpha.healthThreshold.has_value());
  EXPECT_EQ(alpha.status.lastDizzinessBuildup, 0.0f);
  EXPECT_EQ(alpha.status.lastParalysisBuildup, 0.0f);
  EXPECT_EQ(alpha.status.lastSleepBuildup, 0.0f);
  EXPECT_EQ(alpha.status.lastDizzinessTimer, 6.5f);
  EXPECT_EQ(alpha.status.lastParalysisTimer, 7.5f);
  EXPECT_EQ(alpha.status.lastSleepTimer, 8.5f);
  EXPECT_EQ(alpha.status.lastTrapholeTimer, 9.5f);
  EXPECT_EQ(alpha.status.lastStasistrapTimer, 10.5f);
  EXPECT_EQ(state.reportsEnabled, 0);
  EXPECT_EQ(state.monsterStateEnabled, 0);
}

TEST(TrackingState, RegistrationInsertsOnlyWhatIsAbsent) {
  TrackingState state;
  // A threshold a report made before the key was registered stays, and so does a build-up.
  MonsterRecord& early = recordOf(state, "Early").record;
  early.healthThreshold = 0.0f;
  early.status.lastSleepBuildup = 4.0f;
  track(state, "Early", partsAt(0x10));
  EXPECT_EQ(early.healthThreshold, 0.0f);
  EXPECT_EQ(early.status.lastSleepBuildup, 4.0f);

  track(state, "Fresh", partsAt(0x20));
  // A key whose record track itself inserts starts with a 0.9 threshold.
  EXPECT_EQ(recordOf(state, "Fresh").record.healthThreshold, 0.9f);

  // A key tracked already keeps its parts.
  track(state, "Fresh", partsAt(0x30));
  // The second track of "Fresh" with parts at 0x30 changes nothing: the parts from 0x20 stay.
  EXPECT_EQ(recordOf(state, "Fresh").record.components.ptr, 0x20u);
  EXPECT_EQ(trackedKeys(state), (std::vector<std::string>{"Early", "Fresh"}));
}

TEST(TrackingState, TrackedKeysOrderByUnsignedBytesShorterFirst) {
  TrackingState state;
  host::Address monster = 0x100;
  // Each key gets its own address, 0x101 through 0x107.
  for (const char* key : {"Beta", "Alpha", "Alp", "\xC3\xA9toile", "zeta", "B", ""})
    track(state, key, partsAt(++monster));
  // A key that is a prefix of another sorts first, so the empty key leads and "Alp" precedes
  // "Alpha"; bytes compare unsigned, so 0xC3 sorts after 'z' (0x7A).
  EXPECT_EQ(trackedKeys(state), (std::vector<std::string>{"", "Alp", "Alpha", "B", "Beta", "zeta", "\xC3\xA9toile"}));
}

TEST(TrackingState, UntrackingLeavesTheRecordsValues) {
  TrackingState state;
  track(state, "Alpha", partsAt(0x10));
  track(state, "Beta", partsAt(0x20));
  recordOf(state, "Alpha").record.status.lastSleepBuildup = 3.0f;
  // The argument is a position in the tracked order, and position 0 is "Alpha".
  untrack(state, 0);
  EXPECT_EQ(trackedKeys(state), (std::vector<std::string>{"Beta"}));
  const MonsterRecord& alpha = recordOf(state, "Alpha").record;
  EXPECT_FALSE(alpha.tracked);
  // The record outlives untracking: it keeps the 0.9 threshold from track and the sleep build-up
  // set above.
  EXPECT_EQ(alpha.healthThreshold, 0.9f);
  EXPECT_EQ(alpha.status.lastSleepBuildup, 3.0f);
}

TEST(TrackingState, ResetGoesBackToAFreshStateAndKeepsTheScanFlagWhereItPoints) {
  TrackingState state;
  std::uint8_t flag = 1;
  state.scanPending = &flag;
  track(state, "Alpha", partsAt(0x10));
  state.monsterRegistry.push_back(0x20);
  state.lastStageId = 5;
  state.reportsEnabled = 0;
  state.monsterStateEnabled = 0;

  resetTrackingState(state);

  EXPECT_TRUE(state.monsters.empty());
  EXPECT_TRUE(state.trackedMonsters.empty());
  EXPECT_TRUE(state.monsterRegistry.empty());
  EXPECT_EQ(state.lastStageId, 0);
  EXPECT_EQ(state.reportsEnabled, 1);
  EXPECT_EQ(state.monsterStateEnabled, 1);
  EXPECT_EQ(state.scanPending, &flag);
  // resetTrackingState lowers the flag it points at, setting it from 1 to 0, and keeps pointing at
  // it.
  EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace quarrywatch
