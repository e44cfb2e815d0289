// Status lines: stun, paralysis and sleep build-up, and the timers of those effects and of the two traps.
#pragma once

#include <string_view>

#include "names_and_phrases/plugin_contract.h"
#include "reports/component_table.h"

namespace quarrywatch {

// The last values reported under one display name. The build-ups belong to a stage; the timers outlive it.
struct StatusMemory {
  float lastDizzinessBuildup = 0.0f;
  float lastParalysisBuildup = 0.0f;
  float lastSleepBuildup = 0.0f;
  float lastDizzinessTimer = 0.0f;
  float lastParalysisTimer = 0.0f;
  float lastSleepTimer = 0.0f;
  float lastTrapholeTimer = 0.0f;
  float lastStasistrapTimer = 0.0f;
};

// name: the display name read from the "Path" component just now; memory: that name's last values.
void ReportStatus(const ComponentTable& components, std::string_view name, StatusMemory& memory, bool reportsEnabled,
                  bool monsterStateEnabled, const LanguagePhrases& phrases);

}  // namespace quarrywatch
