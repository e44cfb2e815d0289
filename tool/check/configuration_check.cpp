// The configuration as the plug-in takes it: entries in walk order, the first of equal Ids winning.
#include "check/configuration_check.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json/json_checker.h"
#include "json/spelling.h"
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

// Repeated Ids beyond these are told in one line, so a file of thousands stays readable.
constexpr std::size_t kRepeatsShown = 3;

// Why an Id can never match a monster's identifier (what follows the last backslash of its path), or nothing.
std::optional<std::string> neverMatches(const std::string& id) {
  const std::string quoted = "Id " + quotedName(id);
  if (id.empty()) return quoted + " is empty, so it matches no monster";
  if (id.find('\\') != std::string::npos) {
    return quoted +
           " contains a backslash, so it can never match: a monster's identifier is what follows the last "
           "backslash of its path; write only the last part, " +
           quotedName(id.substr(id.rfind('\\') + 1));
  }
  if (id.find('/') != std::string::npos) {
    return quoted +
           " contains a forward slash, so it can never match: a monster's identifier is the last part of its path; "
           "write only that part, " +
           quotedName(id.substr(id.rfind('/') + 1));
  }
  std::size_t first = id.find_first_not_of(" \t");
  std::size_t last = id.find_last_not_of(" \t");
  if (first == std::string::npos) return quoted + " is only blanks, so it matches no monster";
  if (first != 0 || last != id.size() - 1) {
    return quoted + " has blanks around it, so it can never match; write " +
           quotedName(id.substr(first, last - first + 1));
  }
  std::size_t dot = id.rfind('.');
  if (dot != std::string::npos && dot > 0 && dot + 1 < id.size()) {
    return quoted + " ends in a file extension (" + quotedName(id.substr(dot)) +
           "), so it can never match: identifiers have none; write " + quotedName(id.substr(0, dot));
  }
  return std::nullopt;
}

void reportUnknownMembers(const PluginJsonFile& file, const nlohmann::json& document,
                          const std::vector<std::string>& elements, CheckReport& report) {
  for (const auto& [name, value] : document.items()) {
    if (name == "MonsterName") continue;
    report.findings.push_back(
        file.atName(Severity::Warning, childPointer("", name),
                    "unknown member " + quotedName(name) + " is never read" + didYouMean(name, {"MonsterName"})));
  }
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const nlohmann::json& element = document.at(nlohmann::json::json_pointer(elements[i]));
    if (!element.is_object()) continue;
    for (const auto& [name, value] : element.items()) {
      if (name == "Id" || name == "Name") continue;
      report.findings.push_back(file.atName(Severity::Warning, childPointer(elements[i], name),
                                            "entry " + std::to_string(i + 1) + " has an unknown member " +
                                                quotedName(name) + ", which is never read" +
                                                didYouMean(name, {"Id", "Name"})));
    }
  }
}

void lookOverEntries(const PluginJsonFile& file, const quarrywatch::MonsterNameTable& table, CheckReport& report) {
  std::vector<std::string> elements = visitedElements(*file.document());
  // One pass with a hash set of first entries: linear however many entries repeat.
  std::unordered_map<std::string_view, std::size_t> firstOfId;
  std::size_t repeats = 0;
  std::optional<std::size_t> firstUntold;
  for (std::size_t i = 0; i < table.entries().size(); ++i) {
    const quarrywatch::MonsterNameEntry& entry = table.entries()[i];
    std::string idPointer = childPointer(elements[i], "Id");
    auto [first, isFirst] = firstOfId.try_emplace(entry.Id, i);
    if (!isFirst) {
      if (++repeats <= kRepeatsShown) {
        report.findings.push_back(file.atValue(Severity::Warning, idPointer,
                                               "Id " + quotedName(entry.Id) + " repeats entry " +
                                                   std::to_string(first->second + 1) + "; its name " +
                                                   quotedName(entry.Name) + " is never shown"));
      } else if (!firstUntold) {
        firstUntold = i;
      }
    }
    if (std::optional<std::string> never = neverMatches(entry.Id)) {
      report.findings.push_back(file.atValue(Severity::Warning, idPointer, *never));
    }
    if (quarrywatch::isUnreportedName(entry.Name)) {
      report.findings.push_back(file.atValue(Severity::Warning, childPointer(elements[i], "Name"),
                                             "name " + quotedName(entry.Name) + " begins with " +
                                                 quotedName(entry.Name.substr(0, 2)) + ", so monsters of Id " +
                                                 quotedName(entry.Id) + " are never reported"));
    }
  }
  if (firstUntold) {
    std::size_t more = repeats - kRepeatsShown;
    report.findings.push_back(
        file.atValue(Severity::Warning, childPointer(elements[*firstUntold], "Id"),
                     std::to_string(more) + " more " + (more == 1 ? "entry repeats an Id" : "entries repeat Ids") +
                         " of earlier entries, from here on; their names are never shown either"));
  }
  reportUnknownMembers(file, *file.document(), elements, report);
}

}  // namespace

void checkConfiguration(const std::filesystem::path& path, CheckReport& report) {
  PluginJsonFile file(path);
  if (!file.present()) {
    report.findings.push_back(
        file.atFile(Severity::Error, std::string(file.isFolder() ? "is a folder, not a file" : "not found") +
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
    // A member the reader misses is often one misspelt: name those too.
    if (file.document()->is_object()) {
      reportUnknownMembers(file, *file.document(), visitedElements(*file.document()), report);
    }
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
