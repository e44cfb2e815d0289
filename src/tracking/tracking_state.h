// The tracking state: the registry, one record per monster key, the switches and the stage, in one object.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_interface.h"
#include "tracking/monster_record.h"

namespace quarrywatch {

struct TrackedMonster {
  const std::string* key;
  MonsterRecord* record;
};

struct TrackingState {
  TrackingState() = default;
  TrackingState(const TrackingState&) = delete;
  TrackingState& operator=(const TrackingState&) = delete;

  // Monster objects the host created, in creation order, not yet examined.
  std::vector<host::Address> monsterRegistry;
  // Keyed by display name in byte-wise order (std::string compares unsigned bytes, shorter first on a tie).
  // Records are never erased while the plug-in runs, only reset by a new stage, so the pointers kept into
  // this node-based map (the tracked set, the report name caches) stay valid.
  std::map<std::string, MonsterRecord, std::less<>> monsters;
  // The tracked records in key order: the monitor walks these, not every record ever made.
  std::vector<TrackedMonster> trackedMonsters;

  std::uint8_t reportsEnabled = 1;
  std::uint8_t monsterStateEnabled = 1;
  std::int32_t lastStageId = 0;
  // The flag the scan-trigger detour raises, wherever start-up finds it; null: no scan is ever pending.
  std::uint8_t* scanPending = nullptr;
};

struct KeyedRecord {
  const std::string& key;
  MonsterRecord& record;
};

// The record of a key, made with every value absent if there is none yet.
KeyedRecord recordOf(TrackingState& state, std::string_view key);

bool isTracked(const TrackingState& state, std::string_view key);

// Puts a key into the tracked set with its parts, and its health threshold at 0.9 unless it has one.
// Nothing changes if the key is tracked already.
void track(TrackingState& state, std::string_view key, const ComponentTable& components);

// Takes the tracked monster at that place in key order out of the tracked set; its values stay.
void untrack(TrackingState& state, std::size_t place);

// A new stage: the registry, the tracked set, the health thresholds and the build-ups are emptied. The timers,
// the switches and the records themselves live on.
void forgetStage(TrackingState& state);

// Back to the state of a freshly loaded library; the scan flag stays where start-up pointed it, lowered.
void resetTrackingState(TrackingState& state);

}  // namespace quarrywatch
