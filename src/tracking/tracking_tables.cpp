// The process-wide tracking tables and switches.
#include "tracking_tables.h"

extern "C" {
// C linkage gives the flag a plain, unmangled symbol that the stub can write by name. Zero means
// no scan is pending.
std::uint8_t scanPending = 0;
}

namespace quarrywatch {

std::vector<host::Address> monsterRegistry;
std::map<MonsterKey, ComponentTable> trackedMonsters;
KeyedFloats healthThreshold;
KeyedFloats lastDizzinessBuildup;
KeyedFloats lastDizzinessTimer;
KeyedFloats lastParalysisBuildup;
KeyedFloats lastParalysisTimer;
KeyedFloats lastSleepBuildup;
KeyedFloats lastSleepTimer;
KeyedFloats lastTrapholeTimer;
KeyedFloats lastStasistrapTimer;

std::uint8_t reportsEnabled = 1;
std::uint8_t monsterStateEnabled = 1;
std::int32_t lastStageId = 0;

// Only the stage-bound tables are emptied. The timer tables and the switches keep their values.
void forgetStage() {
  monsterRegistry.clear();
  healthThreshold.clear();
  trackedMonsters.clear();
  lastDizzinessBuildup.clear();
  lastParalysisBuildup.clear();
  lastSleepBuildup.clear();
}

// Ends with the same values the definitions above start with: the timer tables empty, both
// switches on, stage 0 and the flag lowered.
void resetTrackingState() {
  forgetStage();
  for (KeyedFloats* timers :
       {&lastDizzinessTimer, &lastParalysisTimer, &lastSleepTimer, &lastTrapholeTimer, &lastStasistrapTimer}) {
    timers->clear();
  }
  reportsEnabled = 1;
  monsterStateEnabled = 1;
  lastStageId = 0;
  scanPending = 0;
}

}  // namespace quarrywatch
