// Once per frame: forget a finished stage; on a pending scan, register newly placed monsters and report.
#include "monitor.h"

#include <string>

#include "chat/chat_print.h"
#include "chat/styled_text.h"
#include "names_and_phrases/monster_names.h"
#include "names_and_phrases/path_text.h"
#include "reports/health_report.h"
#include "reports/status_report.h"
#include "tracking/report_names.h"

namespace quarrywatch {
namespace {

ComponentTable componentsOf(host::Address monster) {
  ComponentTable components;
  components.ptr = monster;
  components.path = host::pathRecord(monster);
  components.dizzinessMgr = host::dizzinessMgr(monster);
  components.paralysisMgr = host::paralysisMgr(monster);
  components.sleepMgr = host::sleepMgr(monster);
  components.trapholeMgr = host::trapholeMgr(monster);
  components.stasistrapMgr = host::stasistrapMgr(monster);
  components.healthMgr = host::healthMgr(monster);
  return components;
}

void registerMonster(PluginSession& session, host::Address monster, std::string_view key) {
  track(session.tracking, key, componentsOf(monster));
  const std::string& phrase = session.phrases.monsterCreated;
  constexpr std::string_view kColour = "ORANGE";
  std::string line;
  line.reserve(phrase.size() + kStyleMarkupSize + kColour.size() + key.size());
  line.append(phrase);
  appendStyledText(line, key, kColour);
  ChatPrint(std::move(line));
}

bool isPlaced(host::Address monster) {
  host::Position at = host::position(monster);
  return !(at.x == 0.0f && at.y == 0.0f && at.z == 0.0f);
}

// Registers the monster if its key is new and reportable.
void examine(PluginSession& session, host::Address monster) {
  host::Address record = host::pathRecord(monster);
  if (record == 0) return;  // "em_error", never tracked
  PathText path(record);
  std::string_view key = displayNameOfPath(session.names, path.text());
  if (!isTracked(session.tracking, key) && !isUnreportedName(key)) registerMonster(session, monster, key);
}

// Examines every registry entry once; unplaced monsters stay, in order, for a later scan.
void scanRegistry(PluginSession& session) {
  std::vector<host::Address>& registry = session.tracking.monsterRegistry;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < registry.size(); ++i) {
    host::Address monster = registry[i];
    if (!isPlaced(monster)) {
      registry[kept++] = monster;
      continue;
    }
    examine(session, monster);
  }
  registry.resize(kept);
}

// Each report goes by the name the path gives at that moment. Between the two reports only a printed line runs
// host code that could rewrite the path, so only then is it read again.
void reportTrackedMonsters(PluginSession& session) {
  TrackingState& state = session.tracking;
  for (std::size_t place = 0; place < state.trackedMonsters.size();) {
    MonsterRecord& tracked = *state.trackedMonsters[place].record;
    if (tracked.components.ptr == 0) {
      untrack(state, place);
      continue;
    }
    KeyedRecord target = reportTargetOf(session.names, state, tracked);
    bool printed = ReportHealth(tracked.components, target.key, target.record.healthThreshold,
                                state.reportsEnabled != 0, session.phrases);
    if (state.reportsEnabled) {
      KeyedRecord status = printed ? reportTargetOf(session.names, state, tracked) : target;
      ReportStatus(tracked.components, status.key, status.record.status, true, state.monsterStateEnabled != 0,
                   session.phrases);
    }
    ++place;
  }
}

}  // namespace

void MonitorFrame(PluginSession& session) {
  TrackingState& state = session.tracking;
  std::int32_t stage = host::stageId();
  if (stage != state.lastStageId) {
    state.lastStageId = stage;
    forgetStage(state);
  }
  if (state.scanPending == nullptr || *state.scanPending == 0) return;
  *state.scanPending = 0;
  scanRegistry(session);
  reportTrackedMonsters(session);
}

}  // namespace quarrywatch
