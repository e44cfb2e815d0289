// The eleven phrases the reports put around monster names, with their built-in texts.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quarrywatch {

struct LanguagePhrases {
  std::string monsterCreated = "发现新的怪物出现:";
  std::string monsterDeath = "已经死亡";
  std::string monsterHealth = "当前血量为";
  std::string monsterDizziness = "眩晕";
  std::string monsterDizzinessReset = "眩晕恢复";
  std::string monsterParalysis = "麻痹";
  std::string monsterParalysisReset = "麻痹恢复";
  std::string monsterSleep = "睡眠";
  std::string monsterSleepReset = "睡眠恢复";
  std::string monsterTasiStrapReset = "落穴恢复";
  std::string monsterStasiStrapReset = "麻痹陷阱恢复";
};

struct PhraseKey {
  std::string_view key;
  std::string LanguagePhrases::*phrase;
};

// The language file's keys, in the order the file is read. The pitfall key really has no S after "Monster".
inline constexpr std::array<PhraseKey, 11> kPhraseKeys{{
    {"MonsterCreated", &LanguagePhrases::monsterCreated},
    {"MonsterDeath", &LanguagePhrases::monsterDeath},
    {"MonsterHealth", &LanguagePhrases::monsterHealth},
    {"MonsterDizziness", &LanguagePhrases::monsterDizziness},
    {"MonsterDizzinessReset", &LanguagePhrases::monsterDizzinessReset},
    {"MonsterParalysis", &LanguagePhrases::monsterParalysis},
    {"MonsterParalysisReset", &LanguagePhrases::monsterParalysisReset},
    {"MonsterSleep", &LanguagePhrases::monsterSleep},
    {"MonsterSleepReset", &LanguagePhrases::monsterSleepReset},
    {"MonsterTasiStrapReset", &LanguagePhrases::monsterTasiStrapReset},
    {"MonsterStasiStrapReset", &LanguagePhrases::monsterStasiStrapReset},
}};

}  // namespace quarrywatch
