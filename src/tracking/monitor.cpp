// Once per frame: forget a finished stage; on a pending scan, register newly placed monsters and report.
#include "monitor.h"

#include <string>

#include "chat/chat_print.h"
#include "chat/styled_text.h"
#include "names_and_phrases/language_phrases.h"
#include "names_and_phrases/monster_names.h"
#include "reports/health_report.h"
#include "reports/status_report.h"
#include "tracking/tracking_tables.h"

namespace quarrywatch {
namespace {

ComponentTable componentsOf(host::Address monster) {
  return {
      {"Ptr", monster},
      {"Path", host::pathRecord(monster)},
      {"dizzinessMgr", host::dizzinessMgr(monster)},
      {"paralysisMgr", host::paralysisMgr(monster)},
      {"sleepMgr", host::sleepMgr(monster)},
      {"trapholeMgr", host::trapholeMgr(monster)},
      {"stasistrapMgr", host::stasistrapMgr(monster)},
      {"healthMgr", host::healthMgr(monster)},
  };
}

void registerMonster(host::Address monster, const MonsterKey& key) {
  trackedMonsters.try_emplace(key, componentsOf(monster));
  healthThreshold.try_emplace(key, 0.9f);
  lastDizzinessBuildup.try_emplace(key, 0.0f);
  lastParalysisBuildup.try_emplace(key, 0.0f);
  lastSleepBuildup.try_emplace(key, 0.0f);
  ChatPrint(languagePhrases.monsterCreated + StyleText(key, "ORANGE"));
}

bool isPlaced(host::Address monster) {
  host::Position at = host::position(monster);
  return !(at.x == 0.0f && at.y == 0.0f && at.z == 0.0f);
}

// Examines every registry entry once; unplaced monsters stay, in order, for a later scan.
void scanRegistry() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < monsterRegistry.size(); ++i) {
    host::Address monster = monsterRegistry[i];
    if (!isPlaced(monster)) {
      monsterRegistry[kept++] = monster;
      continue;
    }
    MonsterKey key = monsterDisplayName(monster, false);
    if (!trackedMonsters.contains(key) && !isUnreportedName(key)) registerMonster(monster, key);
  }
  monsterRegistry.resize(kept);
}

void reportTrackedMonsters() {
  for (auto entry = trackedMonsters.begin(); entry != trackedMonsters.end();) {
    auto ptr = entry->second.find("Ptr");
    if (ptr == entry->second.end() || ptr->second == 0) {
      entry = trackedMonsters.erase(entry);
      continue;
    }
    ReportHealth(entry->second);
    if (reportsEnabled) ReportStatus(entry->second);
    ++entry;
  }
}

}  // namespace

void MonitorFrame() {
  std::int32_t stage = host::stageId();
  if (stage != lastStageId) {
    lastStageId = stage;
    forgetStage();
  }
  if (scanPending == 0) return;
  scanPending = 0;
  scanRegistry();
  reportTrackedMonsters();
}

}  // namespace quarrywatch
