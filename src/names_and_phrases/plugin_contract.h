// What the plug-in promises the player, in one place: where its files are and what they are called, the eleven
// phrases with their built-in texts, and the lines it writes to the loader's log. The plug-in reads these facts from
// here, and so does the tool; the simulator keeps its own description of the game's side, to cross-check them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quarrywatch {

// The plug-ins folder below the game's working directory, and the plug-in's files in it.
inline constexpr std::string_view kPluginsFolder = "nativePC/plugins";
inline constexpr std::string_view kPluginFileName = "Quarrywatch.dll";
inline constexpr std::string_view kConfigFileName = "Quarrywatch.json";
inline constexpr std::string_view kLanguageFileName = "QuarrywatchLanguage.json";

// A file of the plug-ins folder, relative to the game's working directory.
inline std::string pluginsFolderPath(std::string_view fileName) {
  return std::string(kPluginsFolder) + "/" + std::string(fileName);
}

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

// What becomes of the phrases when the language file cannot be used at all, or from one key on.
inline constexpr std::string_view kAllPhrasesBuiltIn = "all eleven phrases keep their built-in texts";
inline constexpr std::string_view kLaterPhrasesBuiltIn = "it and the phrases after it keep their built-in texts";

// The lines the plug-in writes to the loader's log (level 3), each behind kLogPrefix; the variable part of each is the
// function's argument.
namespace log_lines {

inline constexpr std::string_view kLogPrefix = "Quarrywatch : ";
inline constexpr std::string_view kWrongVersion = "Wrong version";
inline constexpr std::string_view kConfigNotFound = "Config file not found";

// why: the fault, placed at its line and column or naming the entry.
inline std::string configInvalid(std::string_view why) {
  return "Config file invalid: " + std::string(why) + "; the plug-in does not start";
}
// why: the fault in a text that is not JSON, at its line and column.
inline std::string languageNotJson(std::string_view why) {
  return "Language file invalid: " + std::string(why) + "; " + std::string(kAllPhrasesBuiltIn);
}
// why: the key the reader stops at and what becomes of the phrases.
inline std::string languageInvalid(std::string_view why) { return "Language file invalid: " + std::string(why); }
// why: the step and the hook engine's status.
inline std::string hookFailed(std::string_view why) { return "Hook failed: " + std::string(why); }
inline std::string startupFailed(std::string_view why) { return "Start-up failed: " + std::string(why); }

// The whole line as the log shows it.
inline std::string logged(std::string_view line) { return std::string(kLogPrefix) + std::string(line); }

}  // namespace log_lines
}  // namespace quarrywatch
