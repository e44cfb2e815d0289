// Reading the configuration file (monster names) and the language file (phrases).
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "monster_names.h"
#include "names_and_phrases/json_text.h"
#include "names_and_phrases/plugin_contract.h"

namespace quarrywatch {

// One of the plug-in's files, read in binary mode (so a line ends where the text's own line feed is, and a
// Ctrl-Z is a character like any other), then parsed by readJsonText.
struct JsonFile {
  bool opened = false;  // false when there is no such file (a folder of that name counts as none)
  std::string text;     // the bytes as read
  std::optional<nlohmann::json> document;
  std::optional<TextFault> fault;  // why there is no document, when the file was opened
};
JsonFile readJsonFile(std::string_view path);

// Appends one entry per element of "MonsterName", each at once, so entries before an error stay.
// Throws the JSON library's type errors 302 and 305 for wrongly shaped documents.
void readMonsterNames(nlohmann::json& document, MonsterNameTable& table);

// Replaces the phrases in key order, each at once, so phrases before an error stay replaced.
// Throws the JSON library's type errors 302 and 305 for wrongly shaped documents.
void readLanguagePhrases(nlohmann::json& document, LanguagePhrases& phrases);

// In plain words, why readMonsterNames stopped after taking entriesTaken entries of document.
std::string monsterNamesFault(const nlohmann::json& document, std::size_t entriesTaken);

// The index in kPhraseKeys of the first key readLanguagePhrases stops at; kPhraseKeys.size() when none.
std::size_t failingPhraseKey(const nlohmann::json& document);

// In plain words, why readLanguagePhrases stopped, naming the key, and that it and the phrases after it keep their
// built-in texts.
std::string languagePhrasesFault(const nlohmann::json& document);

}  // namespace quarrywatch
