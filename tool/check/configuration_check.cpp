// The configuration as the plug-in takes it: entries in walk order, the first of equal Ids winning.
#include "check/configuration_check.h"

#include <map>
#include <string>
#include <vector>

#include "json/json_checker.h"
#include "names_and_phrases/config_files.h"
#include "check/plugin_json_file.h"

namespace qwtool {
namespace {

constexpr const char* kEntries = "/MonsterName";

// Where the elements the reader visits stand, in the order it visits them (an object's members by name).
std::vector<std::string> visitedElements(const nlohmann::json& document) {
  if (!document.is_object() || !document.contains("MonsterName")) return {};
  const nlohmann::json& entries = document["MonsterName"];
  std::vector<std::string> pointers;
  if (entries.is_array()) {
    for (std::size_t i = 0; i < entries.size(); ++i) pointers.push_back(childPointer(kEntries, i));
  } else if (entries.is_object()) {
    for (const auto& [name, entry] : entries.items()) pointers.push_back(childPointer(kEntries, name));
  } else if (!entries.is_null()) {
    pointers.push_back(kEntries);  // a scalar is visited once, as itself
  }
  return pointers;
}

// The value a reading error is about, by the same rules the reader applies, with the reader's own plain words.
CheckFinding readingError(const PluginJsonFile& file, const nlohmann::json& document, std::size_t entriesTaken) {
  std::string message = quarrywatch::monsterNamesFault(document, entriesTaken) + "; the plug-in does not start";
  if (!document.is_object()) return file.atValue(Severity::Error, "", message);
  std::vector<std::string> elements = visitedElements(document);
  if (entriesTaken >= elements.size()) return file.atValue(Severity::Error, kEntries, message);
  const std::string& pointer = elements[entriesTaken];
  const nlohmann::json& element = document.at(nlohmann::json::json_pointer(pointer));
  if (element.is_object()) {
    for (const char* member : {"Id", "Name"}) {
      auto value = element.find(member);
      if (value != element.end() && !value->is_string()) {
        return file.atValue(Severity::Error, childPointer(pointer, member), message);
      }
      if (value == element.end()) break;
    }
  }
  return file.atValue(Severity::Error, pointer, message);
}

void lookOverEntries(const PluginJsonFile& file, const quarrywatch::MonsterNameTable& table, CheckReport& report) {
  std::vector<std::string> elements = visitedElements(*file.document());
  std::map<std::string, std::size_t> firstOfId;
  for (std::size_t i = 0; i < table.entries().size(); ++i) {
    const quarrywatch::MonsterNameEntry& entry = table.entries()[i];
    std::string idPointer = childPointer(elements[i], "Id");
    auto [first, isFirst] = firstOfId.try_emplace(entry.Id, i);
    if (!isFirst) {
      report.findings.push_back(file.atValue(Severity::Warning, idPointer,
                                             "Id " + quotedName(entry.Id) + " repeats entry " +
                                                 std::to_string(first->second + 1) + "; its name " +
                                                 quotedName(entry.Name) + " is never shown"));
    }
    if (entry.Id.find('\\') != std::string::npos) {
      report.findings.push_back(file.atValue(Severity::Warning, idPointer,
                                             "Id " + quotedName(entry.Id) +
                                                 " contains a backslash, so it can never match: a monster's "
                                                 "identifier is what follows the last backslash of its path"));
    }
    if (quarrywatch::isUnreportedName(entry.Name)) {
      report.findings.push_back(file.atValue(Severity::Warning, childPointer(elements[i], "Name"),
                                             "name " + quotedName(entry.Name) + " begins with " +
                                                 quotedName(entry.Name.substr(0, 2)) + ", so monsters of Id " +
                                                 quotedName(entry.Id) + " are never reported"));
    }
  }
}

}  // namespace

void checkConfiguration(const std::filesystem::path& path, CheckReport& report) {
  PluginJsonFile file(path);
  if (!file.present()) {
    report.findings.push_back(
        file.atFile(Severity::Error,
                    std::string(file.isFolder() ? "is a folder, not a file" : "not found") +
                        "; the plug-in logs \"Quarrywatch : Config file not found\" and does "
                    "not start"));
    report.starts = false;
    return;
  }
  if (auto error = file.syntaxError(Severity::Error, "the plug-in does not start")) {
    report.findings.push_back(*error);
    report.starts = false;
    return;
  }
  quarrywatch::MonsterNameTable table;
  nlohmann::json document = *file.document();  // the reader may add members; the original stays for positions
  try {
    quarrywatch::readMonsterNames(document, table);
  } catch (const nlohmann::json::exception&) {
    report.findings.push_back(readingError(file, *file.document(), table.entries().size()));
    report.starts = false;
    return;
  }
  std::size_t taken = table.entries().size();
  report.findings.push_back(
      file.atFile(Severity::Note, std::to_string(taken) + (taken == 1 ? " entry" : " entries") + " taken"));
  if (taken == 0) {
    report.findings.push_back(
        file.atFile(Severity::Warning,
                    "no entries: monsters are shown by their identifiers, and those beginning with \"em\" or "
                    "\"gm\" are never reported"));
  }
  lookOverEntries(file, table, report);
  if (auto trailing = file.ignoredTrailingText()) report.findings.push_back(*trailing);
}

}  // namespace qwtool
