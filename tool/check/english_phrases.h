// The English sample's phrases, as examples/plugins/QuarrywatchLanguage.en.json holds them.
#pragma once

#include <array>
#include <string_view>

namespace qwtool {

// One phrase of the English sample; both views point at string literals, so they stay valid for
// the whole program.
struct EnglishPhrase {
  std::string_view key;
  // Some texts end in a space; the untranslated-phrase check trims end spaces on both sides, so
  // "stun" in a file matches "stun ".
  std::string_view text;
};

// Eleven entries, the count the language check's messages call "all eleven phrases".
inline constexpr std::array<EnglishPhrase, 11> kEnglishPhrases{{
    {"MonsterCreated", "New monster sighted:"},
    {"MonsterDeath", "has fallen"},
    {"MonsterHealth", "health at"},
    {"MonsterDizziness", "stun "},
    {"MonsterDizzinessReset", "stunned "},
    {"MonsterParalysis", "paralysis "},
    {"MonsterParalysisReset", "paralysed "},
    {"MonsterSleep", "sleep "},
    {"MonsterSleepReset", "asleep "},
    {"MonsterTasiStrapReset", "in a pitfall trap "},
    {"MonsterStasiStrapReset", "in a shock trap "},
}};

}  // namespace qwtool
