// A fresh plug-in state and a view of it, over the plug-in's tracking state object.
#include "plugin_state.h"

#include <memory>

#include "names_and_phrases/language_phrases.h"
#include "names_and_phrases/monster_names.h"
#include "plugin/scan_stub.h"
#include "tracking/tracking_state.h"

namespace qwfuzz {
namespace {

quarrywatch::MonsterNameTable loadedNames;
quarrywatch::LanguagePhrases loadedPhrases;

}  // namespace

void keepLoadedData() {
  loadedNames = quarrywatch::monsterNameTable;
  loadedPhrases = quarrywatch::languagePhrases;
}

void startPluginAfresh() {
  // A new object where the detours find theirs, rather than a reset of the old one: whatever the state comes to
  // hold, nothing of one input reaches the next.
  quarrywatch::TrackingState& state = quarrywatch::trackingState();
  std::destroy_at(&state);
  std::construct_at(&state);
  // As Load points it, at the flag of the scan stub Load wrote.
  if (const quarrywatch::ScanStub* stub = quarrywatch::scanStub(); stub != nullptr) {
    state.scanPending = stub->flag;
    *stub->flag = 0;
  }
  // A Load of the previous input appended the configuration once more; most inputs leave both alone.
  if (quarrywatch::monsterNameTable.entries().size() != loadedNames.entries().size()) {
    quarrywatch::monsterNameTable = loadedNames;
    quarrywatch::languagePhrases = loadedPhrases;
  }
}

PluginView viewPlugin() {
  const quarrywatch::TrackingState& state = quarrywatch::trackingState();
  PluginView view;
  for (const auto& [key, record] : state.monsters) {
    if (record.healthThreshold) view.healthThresholds.emplace(key, *record.healthThreshold);
  }
  view.lastStageId = state.lastStageId;
  view.switches.reports = state.reportsEnabled != 0;
  view.switches.monsterState = state.monsterStateEnabled != 0;
  return view;
}

}  // namespace qwfuzz
