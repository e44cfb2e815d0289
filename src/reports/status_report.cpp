// Status report: a build-up line on every strictly higher build-up, a recovery line at each new even
// whole number of an effect's timer. The values move whether or not the lines are shown.
#include "status_report.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "chat/chat_print.h"
#include "chat/styled_text.h"
#include "names_and_phrases/monster_names.h"
#include "reports/whole_number.h"

namespace quarrywatch {
namespace {

struct Effect {
  host::Address ComponentTable::*manager;
  std::string_view colour;
  std::string LanguagePhrases::*buildupPhrase;  // null for the traps, which have no build-up
  std::string LanguagePhrases::*recoveryPhrase;
  float StatusMemory::*lastBuildup;  // null for the traps
  float StatusMemory::*lastTimer;
};

// In the order the lines come out.
constexpr std::array<Effect, 5> kEffects{{
    {&ComponentTable::dizzinessMgr, "ORANGE", &LanguagePhrases::monsterDizziness,
     &LanguagePhrases::monsterDizzinessReset, &StatusMemory::lastDizzinessBuildup, &StatusMemory::lastDizzinessTimer},
    {&ComponentTable::paralysisMgr, "YELLOW", &LanguagePhrases::monsterParalysis,
     &LanguagePhrases::monsterParalysisReset, &StatusMemory::lastParalysisBuildup, &StatusMemory::lastParalysisTimer},
    {&ComponentTable::sleepMgr, "BLUE", &LanguagePhrases::monsterSleep, &LanguagePhrases::monsterSleepReset,
     &StatusMemory::lastSleepBuildup, &StatusMemory::lastSleepTimer},
    {&ComponentTable::trapholeMgr, "GREEN", nullptr, &LanguagePhrases::monsterTasiStrapReset, nullptr,
     &StatusMemory::lastTrapholeTimer},
    {&ComponentTable::stasistrapMgr, "YELLOW", nullptr, &LanguagePhrases::monsterStasiStrapReset, nullptr,
     &StatusMemory::lastStasistrapTimer},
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

// The decimal digits of a whole number; eleven characters hold every 32-bit one.
struct Digits {
  std::array<char, 11> bytes;
  std::size_t size;

  explicit Digits(std::int32_t value) : bytes{} {
    size = static_cast<std::size_t>(std::to_chars(bytes.data(), bytes.data() + bytes.size(), value).ptr - bytes.data());
  }
  std::string_view text() const { return {bytes.data(), size}; }
};

// name styled in the effect's colour, the phrase, then "(figure/limit)".
void printStatusLine(std::string_view name, const Effect& effect, std::string_view phrase, std::int32_t figure,
                     std::int32_t limit) {
  Digits figureText(figure);
  Digits limitText(limit);
  std::string line;
  line.reserve(kStyleMarkupSize + effect.colour.size() + name.size() + phrase.size() + figureText.size +
               limitText.size + 3);
  appendStyledText(line, name, effect.colour);
  line.append(phrase).append("(").append(figureText.text()).append("/").append(limitText.text()).append(")");
  ChatPrint(std::move(line));
}

void reportEffect(std::string_view name, const Effect& effect, const Reading& reading, StatusMemory& memory, bool shown,
                  const LanguagePhrases& phrases) {
  // A NaN reading fails every comparison below: it resets, stores and prints nothing.
  if (effect.lastBuildup && reading.buildup <= 0.0f) memory.*effect.lastBuildup = 0.0f;
  if (reading.effectTimer <= 0.0f) memory.*effect.lastTimer = 0.0f;

  if (effect.lastBuildup) {
    float& last = memory.*effect.lastBuildup;
    if (reading.buildup > last) {
      last = reading.buildup;
      if (shown) {
        printStatusLine(name, effect, phrases.*effect.buildupPhrase, wholeNumber(reading.buildup),
                        wholeNumber(reading.buildupLimit));
      }
    }
  }

  float& lastTimer = memory.*effect.lastTimer;
  std::int32_t timer = wholeNumber(reading.effectTimer);
  if (!std::isnan(reading.effectTimer) && wholeNumber(lastTimer) < timer && timer % 2 == 0) {
    lastTimer = reading.effectTimer;
    if (shown) {
      printStatusLine(name, effect, phrases.*effect.recoveryPhrase, timer, wholeNumber(reading.effectTimerLimit));
    }
  }
}

}  // namespace

void ReportStatus(const ComponentTable& components, std::string_view name, StatusMemory& memory, bool reportsEnabled,
                  bool monsterStateEnabled, const LanguagePhrases& phrases) {
  if (isUnreportedName(name) || !reportsEnabled) return;

  std::array<Reading, kEffects.size()> readings;
  for (std::size_t i = 0; i < kEffects.size(); ++i) {
    readings[i] = readManager(components.*kEffects[i].manager, kEffects[i].lastBuildup != nullptr);
  }
  for (std::size_t i = 0; i < kEffects.size(); ++i) {
    if (readings[i].present) reportEffect(name, kEffects[i], readings[i], memory, monsterStateEnabled, phrases);
  }
}

}  // namespace quarrywatch
