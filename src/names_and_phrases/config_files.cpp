// The two JSON files, walked with the JSON library's own subscript and conversion rules.
#include "config_files.h"

#include <filesystem>
#include <iterator>
#include <string>
#include <utility>

#include "names_and_phrases/regular_file.h"

namespace quarrywatch {
namespace {

std::string inQuotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string notA(const nlohmann::json& value) { return std::string(", not ") + typeWord(value); }

}  // namespace

JsonFile readJsonFile(std::string_view path) {
  JsonFile file;
  // The name is UTF-8 on every system; on Windows a narrow name would be read in the code page instead. A folder,
  // a FIFO or a device under the name is no file: reading a FIFO would hold the game's start-up forever.
  const std::filesystem::path name(std::u8string(path.begin(), path.end()));
  std::optional<std::string> bytes = readRegularFile(name);
  if (!bytes) return file;
  file.opened = true;
  file.text = std::move(*bytes);
  JsonTextReading reading = readJsonText(file.text);
  file.document = std::move(reading.document);
  file.fault = std::move(reading.fault);
  return file;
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

std::string monsterNamesFault(const nlohmann::json& document, std::size_t entriesTaken) {
  if (!document.is_object()) {
    return "the file must be an object holding \"MonsterName\"" + notA(document);
  }
  auto found = document.find("MonsterName");
  if (found == document.end()) return "\"MonsterName\" cannot be read";
  const nlohmann::json& entries = *found;
  const nlohmann::json* element = nullptr;
  if (entries.is_array() && entriesTaken < entries.size()) {
    element = &entries[entriesTaken];
  } else if (entries.is_object() && entriesTaken < entries.size()) {
    auto member = entries.begin();
    std::advance(member, static_cast<std::ptrdiff_t>(entriesTaken));
    element = &member.value();
  }
  if (element == nullptr) return "\"MonsterName\" must be an array of entries" + notA(entries);
  std::string entry = "entry " + std::to_string(entriesTaken + 1) + " of \"MonsterName\"";
  if (!element->is_object()) return entry + " must be an object with \"Id\" and \"Name\"" + notA(*element);
  for (const char* member : {"Id", "Name"}) {
    auto value = element->find(member);
    if (value == element->end()) return entry + " has no " + inQuotes(member);
    if (!value->is_string())
      return "the " + inQuotes(member) + " of " + entry + " must be a text in quotes" + notA(*value);
  }
  return entry + " cannot be read";
}

std::size_t failingPhraseKey(const nlohmann::json& document) {
  for (std::size_t i = 0; i < kPhraseKeys.size(); ++i) {
    std::string key(kPhraseKeys[i].key);
    if (!document.is_object()) return i;
    auto found = document.find(key);
    if (found == document.end() || !found->is_string()) return i;
  }
  return kPhraseKeys.size();
}

std::string languagePhrasesFault(const nlohmann::json& document) {
  if (!document.is_object()) {
    return "the file must be an object of phrases" + notA(document) + "; " + std::string(kAllPhrasesBuiltIn);
  }
  std::size_t failing = failingPhraseKey(document);
  if (failing >= kPhraseKeys.size()) return "the phrases cannot be read";
  std::string key(kPhraseKeys[failing].key);
  std::string consequence = "; " + std::string(kLaterPhrasesBuiltIn);
  auto found = document.find(key);
  if (found == document.end()) return inQuotes(key) + " is missing" + consequence;
  return inQuotes(key) + " must be a text in quotes" + notA(*found) + consequence;
}

}  // namespace quarrywatch
