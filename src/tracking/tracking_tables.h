// Everything known about the monsters of the current stage, keyed by display name, and the switches.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/host_interface.h"

// Set by the scan-trigger stub, so it has a plain symbol name.
extern "C" std::uint8_t scanPending;

namespace quarrywatch {

// A monster's display name. std::string orders byte-wise on unsigned bytes, shorter first on a tie.
using MonsterKey = std::string;

// Component name ("Ptr", "Path", "healthMgr", ...) to host address.
using ComponentTable = std::map<std::string, host::Address>;

using KeyedFloats = std::map<MonsterKey, float>;

extern std::vector<host::Address> monsterRegistry;
extern std::map<MonsterKey, ComponentTable> trackedMonsters;
extern KeyedFloats healthThreshold;
extern KeyedFloats lastDizzinessBuildup;
extern KeyedFloats lastDizzinessTimer;
extern KeyedFloats lastParalysisBuildup;
extern KeyedFloats lastParalysisTimer;
extern KeyedFloats lastSleepBuildup;
extern KeyedFloats lastSleepTimer;
extern KeyedFloats lastTrapholeTimer;
extern KeyedFloats lastStasistrapTimer;

extern std::uint8_t reportsEnabled;
extern std::uint8_t monsterStateEnabled;
extern std::int32_t lastStageId;

// A new stage: forget its monsters and build-ups. Timer tables and switches live on.
void forgetStage();

// Back to the state of a freshly loaded library (for tests and the simulator).
void resetTrackingState();

}  // namespace quarrywatch
