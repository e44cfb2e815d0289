// Status report: a build-up line on every strictly higher build-up, a recovery line at each new even
// whole number of an effect's timer. Lines are composed and remembered even while they are not shown.
#include "status_report.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "chat/chat_print.h"
#include "chat/styled_text.h"
#include "names_and_phrases/language_phrases.h"
#include "names_and_phrases/monster_names.h"
#include "reports/whole_number.h"

namespace quarrywatch {
namespace {

struct Effect {
  std::string_view component;
  std::string_view colour;
  std::string LanguagePhrases::*buildupPhrase;  // null for the traps, which have no build-up
  std::string LanguagePhrases::*recoveryPhrase;
  KeyedFloats* lastBuildup;  // null for the traps
  KeyedFloats* lastTimer;
};

// In the order the lines come out.
const std::array<Effect, 5> kEffects{{
    {"dizzinessMgr", "ORANGE", &LanguagePhrases::monsterDizziness, &LanguagePhrases::monsterDizzinessReset,
     &lastDizzinessBuildup, &lastDizzinessTimer},
    {"paralysisMgr", "YELLOW", &LanguagePhrases::monsterParalysis, &LanguagePhrases::monsterParalysisReset,
     &lastParalysisBuildup, &lastParalysisTimer},
    {"sleepMgr", "BLUE", &LanguagePhrases::monsterSleep, &LanguagePhrases::monsterSleepReset, &lastSleepBuildup,
     &lastSleepTimer},
    {"trapholeMgr", "GREEN", nullptr, &LanguagePhrases::monsterTasiStrapReset, nullptr, &lastTrapholeTimer},
    {"stasistrapMgr", "YELLOW", nullptr, &LanguagePhrases::monsterStasiStrapReset, nullptr, &lastStasistrapTimer},
}};

// One manager's readings, all taken before any line is composed.
struct Reading {
  bool present = false;
  float buildup = 0.0f;
  float buildupLimit = 0.0f;
  float effectTimer = 0.0f;
  float effectTimerLimit = 0.0f;
};

Reading readManager(host::Address manager, bool hasBuildup) {
  Reading reading;
  if (manager == 0) return reading;  // no manager, no lines for that effect
  reading.present = true;
  if (hasBuildup) {
    reading.buildup = host::buildup(manager);
    reading.buildupLimit = host::buildupLimit(manager);
  }
  reading.effectTimer = host::effectTimer(manager);
  reading.effectTimerLimit = host::effectTimerLimit(manager);
  return reading;
}

std::string statusLine(const std::string& name, const Effect& effect, std::string_view phrase, std::int32_t figure,
                       std::int32_t limit) {
  std::string line = StyleText(name, std::string(effect.colour));
  line.append(phrase).append("(").append(std::to_string(figure)).append("/").append(std::to_string(limit));
  line.append(")");
  return line;
}

void show(std::string line) {
  if (monsterStateEnabled) ChatPrint(std::move(line));
}

void reportEffect(const std::string& name, const Effect& effect, const Reading& reading) {
  // A NaN reading fails every comparison below: it resets, stores and prints nothing.
  if (effect.lastBuildup && reading.buildup <= 0.0f) (*effect.lastBuildup)[name] = 0.0f;
  if (reading.effectTimer <= 0.0f) (*effect.lastTimer)[name] = 0.0f;

  if (effect.lastBuildup) {
    float& last = (*effect.lastBuildup)[name];
    if (reading.buildup > last) {
      last = reading.buildup;
      show(statusLine(name, effect, languagePhrases.*effect.buildupPhrase, wholeNumber(reading.buildup),
                      wholeNumber(reading.buildupLimit)));
    }
  }

  float& lastTimer = (*effect.lastTimer)[name];
  std::int32_t timer = wholeNumber(reading.effectTimer);
  if (!std::isnan(reading.effectTimer) && wholeNumber(lastTimer) < timer && timer % 2 == 0) {
    lastTimer = reading.effectTimer;
    show(
        statusLine(name, effect, languagePhrases.*effect.recoveryPhrase, timer, wholeNumber(reading.effectTimerLimit)));
  }
}

}  // namespace

void ReportStatus(ComponentTable components) {
  std::string name = monsterDisplayName(components["Path"], true);
  if (isUnreportedName(name) || !reportsEnabled) return;

  std::array<Reading, kEffects.size()> readings;
  for (std::size_t i = 0; i < kEffects.size(); ++i) {
    readings[i] = readManager(components[std::string(kEffects[i].component)], kEffects[i].lastBuildup != nullptr);
  }
  for (std::size_t i = 0; i < kEffects.size(); ++i) {
    if (readings[i].present) reportEffect(name, kEffects[i], readings[i]);
  }
}

}  // namespace quarrywatch
