// The operations on the tracking state that keep its tracked set in key order.
#include "tracking_state.h"

#include <algorithm>

namespace quarrywatch {

// Looks the key up as a string_view through the map's transparent comparator and builds a
// std::string only on a miss. The returned key refers to the map node's own string, so it stays
// valid as long as the record does.
KeyedRecord recordOf(TrackingState& state, std::string_view key) {
  auto found = state.monsters.find(key);
  if (found == state.monsters.end()) found = state.monsters.emplace(std::string(key), MonsterRecord{}).first;
  return {found->first, found->second};
}

bool isTracked(const TrackingState& state, std::string_view key) {
  auto found = state.monsters.find(key);
  return found != state.monsters.end() && found->second.tracked;
}

// A key that is already tracked keeps its first components. The threshold is set to 0.9 only when
// it is absent, so a 0.0 that a health report stored earlier under this key survives registration.
void track(TrackingState& state, std::string_view key, const ComponentTable& components) {
  KeyedRecord entry = recordOf(state, key);
  if (entry.record.tracked) return;
  entry.record.tracked = true;
  entry.record.components = components;
  if (!entry.record.healthThreshold) entry.record.healthThreshold = 0.9f;
  auto place = std::lower_bound(state.trackedMonsters.begin(), state.trackedMonsters.end(), entry.key,
                                [](const TrackedMonster& tracked, const std::string& k) { return *tracked.key < k; });
  state.trackedMonsters.insert(place, TrackedMonster{&entry.key, &entry.record});
}

// place must be below trackedMonsters.size(). The erase shifts every later entry down one, so a
// caller walking by index must not advance after an untrack.
void untrack(TrackingState& state, std::size_t place) {
  MonsterRecord& record = *state.trackedMonsters[place].record;
  record.tracked = false;
  record.components = {};
  state.trackedMonsters.erase(state.trackedMonsters.begin() + static_cast<std::ptrdiff_t>(place));
}

// Records stay in the map, so the key and record pointers held elsewhere remain valid. Only the
// per-stage values are zeroed, and the timers are left alone.
void forgetStage(TrackingState& state) {
  state.monsterRegistry.clear();  // its storage stays
  state.trackedMonsters.clear();
  for (auto& [key, record] : state.monsters) {
    record.tracked = false;
    record.components = {};
    record.healthThreshold.reset();
    record.status.lastDizzinessBuildup = 0.0f;
    record.status.lastParalysisBuildup = 0.0f;
    record.status.lastSleepBuildup = 0.0f;
  }
}

// Clearing monsters frees every record, and with them the report name caches they hold.
// trackedMonsters is cleared first, so no pointer into a freed record remains in it.
void resetTrackingState(TrackingState& state) {
  state.monsterRegistry.clear();
  state.trackedMonsters.clear();
  state.monsters.clear();
  state.reportsEnabled = 1;
  state.monsterStateEnabled = 1;
  state.lastStageId = 0;
  if (state.scanPending) *state.scanPending = 0;
}

}  // namespace quarrywatch
