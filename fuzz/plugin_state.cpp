// Fresh plug-in state and a view of it, over the plug-in's tracking tables.
#include "plugin_state.h"

#include "names_and_phrases/language_phrases.h"
#include "names_and_phrases/monster_names.h"
#include "tracking/tracking_tables.h"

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
  quarrywatch::resetTrackingState();
  // A Load of the previous input appended the configuration once more; most inputs leave both alone.
  if (quarrywatch::monsterNameTable.entries().size() != loadedNames.entries().size()) {
    quarrywatch::monsterNameTable = loadedNames;
    quarrywatch::languagePhrases = loadedPhrases;
  }
}

PluginView viewPlugin() {
  PluginView view;
  view.healthThresholds.insert(quarrywatch::healthThreshold.begin(), quarrywatch::healthThreshold.end());
  view.lastStageId = quarrywatch::lastStageId;
  view.switches.reports = quarrywatch::reportsEnabled != 0;
  view.switches.monsterState = quarrywatch::monsterStateEnabled != 0;
  return view;
}

}  // namespace qwfuzz
