// A fresh plug-in session for each input and a view of it, over the plug-in's session object.
#include "plugin_state.h"

#include <memory>

#include "plugin/scan_stub.h"
#include "tracking/plugin_session.h"

namespace qwfuzz {
namespace {

quarrywatch::MonsterNameTable loadedNames;
quarrywatch::LanguagePhrases loadedPhrases;

}  // namespace

void keepLoadedData() {
  loadedNames = quarrywatch::session().names;
  loadedPhrases = quarrywatch::session().phrases;
}

void startPluginAfresh() {
  // A new session in place of the old, rather than a reset of it: whatever the session comes to hold, nothing of
  // one input reaches the next. It starts with what the first Load read, whatever Loads the input played since.
  auto fresh = std::make_unique<quarrywatch::PluginSession>();
  fresh->names = loadedNames;
  fresh->phrases = loadedPhrases;
  // As Load points it, at the flag of the scan stub Load wrote.
  if (const quarrywatch::ScanStub* stub = quarrywatch::scanStub(); stub != nullptr) {
    fresh->tracking.scanPending = stub->flag;
    *stub->flag = 0;
  }
  quarrywatch::replaceSession(std::move(fresh));
}

PluginView viewPlugin() {
  const quarrywatch::TrackingState& state = quarrywatch::session().tracking;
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
