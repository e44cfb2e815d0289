// The two JSON files, walked with the JSON library's own subscript and conversion rules.
#include "config_files.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace quarrywatch {

std::optional<nlohmann::json> readJsonFile(std::string_view path) {
  // The name is UTF-8 on every system; on Windows a narrow name would be read in the code page instead.
  std::ifstream file{std::filesystem::path(std::u8string(path.begin(), path.end()))};
  if (!file) return std::nullopt;
  nlohmann::json document;
  file >> document;
  return document;
}

void readMonsterNames(nlohmann::json& document, MonsterNameTable& table) {
  // Iterating a scalar visits the value once and null visits nothing, which the subscript below then rejects.
  for (const nlohmann::json& element : document["MonsterName"]) {
    nlohmann::json entry = element;
    nlohmann::json& id = entry["Id"];
    nlohmann::json& name = entry["Name"];
    std::string idText = id.get<std::string>();
    std::string nameText = name.get<std::string>();
    table.append({std::move(idText), std::move(nameText)});
  }
}

void readLanguagePhrases(nlohmann::json& document, LanguagePhrases& phrases) {
  for (const PhraseKey& key : kPhraseKeys) {
    phrases.*key.phrase = document[std::string(key.key)].get<std::string>();
  }
}

}  // namespace quarrywatch
