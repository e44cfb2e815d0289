// The words players and scenarios use for the status effects and their readings, each with what it names in the
// simulated game: the manager of the effect, and the field of a manager a reading is. The one place the two
// vocabularies meet, shared by the scenario reader and the simulated monster.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "memory/host_layout.h"

namespace qwsim {

enum class MonsterManager { Health, Paralysis, Sleep, Dizziness, Stasistrap, Traphole };

// In the order the plug-in reports them.
struct StatusEffectName {
  std::string_view word;
  MonsterManager manager;
};
inline constexpr std::array<StatusEffectName, 5> kStatusEffectNames{{
    {"stun", MonsterManager::Dizziness},
    {"paralysis", MonsterManager::Paralysis},
    {"sleep", MonsterManager::Sleep},
    {"pitfall", MonsterManager::Traphole},
    {"shock", MonsterManager::Stasistrap},
}};

// The manager of the effect a word names. Throws std::invalid_argument for any other word.
constexpr MonsterManager managerOfEffect(std::string_view word) {
  for (const StatusEffectName& effect : kStatusEffectNames) {
    if (effect.word == word) return effect.manager;
  }
  throw std::invalid_argument("no status effect has that name");
}

enum class StatusReading { Buildup, BuildupLimit, Timer, TimerLimit };

struct StatusReadingName {
  std::string_view word;
  StatusReading reading;
  float StatusManager::*field;
};
inline constexpr std::array<StatusReadingName, 4> kStatusReadingNames{{
    {"buildup", StatusReading::Buildup, &StatusManager::buildup},
    {"buildupLimit", StatusReading::BuildupLimit, &StatusManager::buildupLimit},
    {"timer", StatusReading::Timer, &StatusManager::effectTimer},
    {"timerLimit", StatusReading::TimerLimit, &StatusManager::effectTimerLimit},
}};

// The field of a manager that a reading is.
constexpr float& readingField(StatusManager& manager, StatusReading reading) {
  for (const StatusReadingName& name : kStatusReadingNames) {
    if (name.reading == reading) return manager.*name.field;
  }
  return manager.buildup;  // every reading is in the table
}

// The words of a table joined for a sentence: "a, b or c".
template <class Names>
std::string wordList(const Names& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
    list += names[i].word;
  }
  return list;
}

}  // namespace qwsim
