// The configuration as the plug-in takes it: entries in walk order, the first of equal Ids winning.
#include "check/configuration_check.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/chat_traps.h"
#include "check/file_traps.h"
#include "check/plugin_json_file.h"
#include "json/invisible_characters.h"
#include "json/json_checker.h"
#include "json/spelling.h"
#include "names_and_phrases/config_files.h"
#include "names_and_phrases/plugin_contract.h"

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

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A line of the plug-in's log, whole and in quotes.
std::string loggedLine(std::string_view line) { return inQuotes(quarrywatch::log_lines::logged(line)); }

// What keeps the reader from taking one element, each fault at its value (or the element, for a missing member), in
// the reader's own words: the plug-in stops at the first of them.
std::vector<Finding> entryFaults(const PluginJsonFile& file, const std::string& pointer, std::size_t index) {
  const nlohmann::json& element = file.document()->at(nlohmann::json::json_pointer(pointer));
  std::string entry = "entry " + std::to_string(index + 1) + " of \"MonsterName\"";
  std::vector<Finding> faults;
  if (!element.is_object()) {
    faults.push_back(
        file.atValue(FindingKind::Rule, Severity::Error, pointer,
                     entry + " must be an object with \"Id\" and \"Name\", not " + quarrywatch::typeWord(element)));
    return faults;
  }
  for (const char* member : {"Id", "Name"}) {
    auto value = element.find(member);
    if (value == element.end()) {
      faults.push_back(
          file.atValue(FindingKind::Rule, Severity::Error, pointer, entry + " has no " + inQuotes(member)));
    } else if (!value->is_string()) {
      faults.push_back(file.atValue(FindingKind::Rule, Severity::Error, childPointer(pointer, member),
                                    "the " + inQuotes(member) + " of " + entry + " must be a text in quotes, not " +
                                        quarrywatch::typeWord(*value)));
    }
  }
  return faults;
}

// Repeated Ids beyond these are told in one line, so a file of thousands stays readable.
constexpr std::size_t kRepeatsShown = 3;

std::string inSmallLetters(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

constexpr const char* kNeverAnnounced =
    "the plug-in compares identifiers exactly, byte for byte, so it never matches and that monster is never "
    "announced";

// An Id the file itself shows to be no identifier: "EM"/"GM" in capitals where identifiers begin with small
// letters, a blank inside, an invisible character.
std::optional<std::string> neverMatchesByItsLetters(const std::string& id) {
  const std::string quoted = "Id " + quotedName(id);
  std::string start = id.substr(0, 2);
  std::string lower = inSmallLetters(start);
  if ((lower == "em" || lower == "gm") && start != lower) {
    std::string written = inSmallLetters(id);
    return quoted + " begins with " + quotedName(start) + ", but monsters' identifiers begin with " +
           quotedName(lower) + " in small letters; " + kNeverAnnounced + "; write " + quotedName(written);
  }
  std::size_t blank = id.find_first_of(" \t");
  if (blank != std::string::npos) {
    return quoted + " has a blank inside it, which identifiers never hold; " + kNeverAnnounced;
  }
  for (std::size_t i = 0; i < id.size(); ++i) {
    if (std::optional<InvisibleCharacter> hidden = invisibleCharacterAt(id, i)) {
      std::string without = id.substr(0, i) + id.substr(i + hidden->length);
      return quoted + " holds " + characterWords(*hidden) + " after " + quotedName(id.substr(0, i)) +
             ", which identifiers never hold; " + kNeverAnnounced + "; write " + quotedName(without);
    }
  }
  return std::nullopt;
}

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
  return neverMatchesByItsLetters(id);
}

void reportUnknownMembers(const PluginJsonFile& file, const nlohmann::json& document,
                          const std::vector<std::string>& elements, CheckReport& report) {
  for (const auto& [name, value] : document.items()) {
    if (name == "MonsterName") continue;
    report.findings.push_back(
        file.atName(FindingKind::UnknownMember, Severity::Warning, childPointer("", name),
                    "unknown member " + quotedName(name) + " is never read" + didYouMean(name, {"MonsterName"})));
  }
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const nlohmann::json& element = document.at(nlohmann::json::json_pointer(elements[i]));
    if (!element.is_object()) continue;
    for (const auto& [name, value] : element.items()) {
      if (name == "Id" || name == "Name") continue;
      report.findings.push_back(file.atName(FindingKind::UnknownMember, Severity::Warning,
                                            childPointer(elements[i], name),
                                            "entry " + std::to_string(i + 1) + " has an unknown member " +
                                                quotedName(name) + ", which is never read" +
                                                didYouMean(name, {"Id", "Name"})));
    }
  }
}

struct ReadableEntry {
  std::size_t index;  // among the elements the reader visits
  std::string Id;
  std::string Name;
};

// Traps in the entries the reader takes, also those after an entry that stops it (they count once it is mended).
void lookOverEntries(const PluginJsonFile& file, const std::vector<std::string>& elements,
                     const std::vector<ReadableEntry>& entries, CheckReport& report) {
  // One pass with a hash set of first entries: linear however many entries repeat.
  std::unordered_map<std::string_view, std::size_t> firstOfId;
  std::unordered_map<std::string, const ReadableEntry*> firstInSmallLetters;
  std::size_t repeats = 0;
  std::optional<std::size_t> firstUntold;
  for (const ReadableEntry& entry : entries) {
    std::size_t i = entry.index;
    std::string idPointer = childPointer(elements[i], "Id");
    std::string namePointer = childPointer(elements[i], "Name");
    auto [first, isFirst] = firstOfId.try_emplace(entry.Id, i);
    if (!isFirst) {
      if (++repeats <= kRepeatsShown) {
        report.findings.push_back(file.atValue(FindingKind::Trap, Severity::Warning, idPointer,
                                               "Id " + quotedName(entry.Id) + " repeats entry " +
                                                   std::to_string(first->second + 1) + "; its name " +
                                                   quotedName(entry.Name) + " is never shown"));
      } else if (!firstUntold) {
        firstUntold = i;
      }
    }
    std::optional<std::string> never = neverMatches(entry.Id);
    if (never) report.findings.push_back(file.atValue(FindingKind::Trap, Severity::Warning, idPointer, *never));
    auto [sameLetters, isFirstSpelling] = firstInSmallLetters.try_emplace(inSmallLetters(entry.Id), &entry);
    if (!never && !isFirstSpelling && sameLetters->second->Id != entry.Id) {
      report.findings.push_back(file.atValue(
          FindingKind::Trap, Severity::Warning, idPointer,
          "Id " + quotedName(entry.Id) + " differs from the Id " + quotedName(sameLetters->second->Id) + " of entry " +
              std::to_string(sameLetters->second->index + 1) +
              " only in capitals; the plug-in compares identifiers exactly, so at most one of the two ever "
              "matches, and a monster the other one names is never announced"));
    }
    if (entry.Name.empty()) {
      report.findings.push_back(file.atValue(
          FindingKind::Trap, Severity::Warning, namePointer,
          "name \"\" is empty: the chat announces monsters of Id " + quotedName(entry.Id) + " with no name at all"));
    }
    if (auto trouble = markupTrouble(entry.Name, "name " + quotedName(entry.Name))) {
      report.findings.push_back(file.atValue(FindingKind::Trap, Severity::Warning, namePointer, *trouble));
    }
    if (auto trouble = nameLineBreakTrouble(entry.Name)) {
      report.findings.push_back(file.atValue(FindingKind::Trap, Severity::Warning, namePointer, *trouble));
    }
    if (quarrywatch::isUnreportedName(entry.Name)) {
      report.findings.push_back(file.atValue(FindingKind::Trap, Severity::Warning, namePointer,
                                             "name " + quotedName(entry.Name) + " begins with " +
                                                 quotedName(entry.Name.substr(0, 2)) + ", so monsters of Id " +
                                                 quotedName(entry.Id) + " are never reported"));
    }
  }
  if (firstUntold) {
    std::size_t more = repeats - kRepeatsShown;
    report.findings.push_back(
        file.atValue(FindingKind::Trap, Severity::Warning, childPointer(elements[*firstUntold], "Id"),
                     std::to_string(more) + " more " + (more == 1 ? "entry repeats an Id" : "entries repeat Ids") +
                         " of earlier entries, from here on; their names are never shown either"));
  }
}

// "MonsterName" as something other than a list: the reader walks an object's members in the order of their names.
void reportEntriesNotAList(const PluginJsonFile& file, CheckReport& report) {
  const nlohmann::json& document = *file.document();
  if (!document.is_object()) return;
  auto entries = document.find("MonsterName");
  if (entries == document.end() || !entries->is_object()) return;
  report.findings.push_back(file.atValue(FindingKind::Trap, Severity::Warning, kEntries,
                                         "\"MonsterName\" is an object, not a list: the plug-in takes its members' "
                                         "values as entries, in the order of their names, and never reads the names "
                                         "themselves; put the entries in [ ]"));
}

std::string stopConsequence(std::size_t stopsBefore) {
  return stopsBefore == 0 ? "; the plug-in does not start" : "; this too stops the plug-in";
}

struct EntriesRead {
  std::vector<ReadableEntry> readable;
  std::optional<Finding> firstStop;  // the fault the plug-in stops at
  std::size_t stops = 0;             // faults that each would stop it
};

// Every element as the reader takes it: the readable entries, and an error at each fault that stops the reader, the
// first (in the reader's order) saying that the plug-in does not start. stopsAt is the reader's own verdict.
EntriesRead readEntries(const PluginJsonFile& file, const std::vector<std::string>& elements,
                        const std::optional<std::string>& stopsAt, CheckReport& report) {
  EntriesRead read;
  // In a mended copy the plug-in has already stopped at the text's first slip.
  if (file.readsMendedCopy()) read.stops = 1;
  const nlohmann::json& document = *file.document();
  if (stopsAt && (!document.is_object() || elements.empty() || elements.front() == kEntries)) {
    // The file or "MonsterName" itself is of the wrong kind: the plug-in stops before any entry.
    bool entriesWrong = document.is_object();
    read.firstStop =
        file.atValue(FindingKind::Rule, Severity::Error, entriesWrong ? kEntries : "",
                     *stopsAt + (entriesWrong ? "; put the entries in [ ]" : "") + stopConsequence(read.stops));
    report.findings.push_back(*read.firstStop);
    ++read.stops;
    return read;
  }
  for (std::size_t i = 0; i < elements.size(); ++i) {
    std::vector<Finding> faults = entryFaults(file, elements[i], i);
    if (faults.empty()) {
      const nlohmann::json& element = document.at(nlohmann::json::json_pointer(elements[i]));
      read.readable.push_back({i, element.at("Id").get<std::string>(), element.at("Name").get<std::string>()});
      continue;
    }
    for (Finding& fault : faults) {
      fault.words += stopConsequence(read.stops);
      if (!read.firstStop) read.firstStop = fault;
      ++read.stops;
      report.findings.push_back(std::move(fault));
    }
  }
  if (stopsAt && !read.firstStop) {
    // Not expected: the checks above follow the reader's rules. The reader's verdict still stands.
    read.firstStop = file.atValue(FindingKind::Rule, Severity::Error, kEntries, *stopsAt + stopConsequence(read.stops));
    report.findings.push_back(*read.firstStop);
    ++read.stops;
  }
  return read;
}

// Where the plug-in stops among the faults that each stop it, and the line it logs, in its own words.
Finding stopsNote(const PluginJsonFile& file, const Finding& firstStop, std::size_t stops, const std::string& stopsAt) {
  std::string place = firstStop.place ? " at line " + std::to_string(firstStop.place->line) + ", column " +
                                            std::to_string(firstStop.place->column)
                                      : "";
  std::string which = stops > 1 ? ", the first of " + std::to_string(stops) + " faults that each stop it," : "";
  return file.atFile(
      FindingKind::Verdict, Severity::Note,
      "the plug-in stops" + place + which + " and logs " + loggedLine(quarrywatch::log_lines::configInvalid(stopsAt)));
}

}  // namespace

void checkConfiguration(const std::filesystem::path& path, CheckReport& report) {
  PluginJsonFile file(path);
  if (!file.present()) {
    std::optional<std::string> notAFile = file.notAFile();
    report.findings.push_back(
        file.atFile(FindingKind::Unreadable, Severity::Error,
                    (notAFile ? "is " + *notAFile : std::string("not found")) + "; the plug-in logs " +
                        loggedLine(quarrywatch::log_lines::kConfigNotFound) + " and does not start"));
    std::vector<Finding> copies = misnamedCopies(path, "configuration file");
    report.findings.insert(report.findings.end(), copies.begin(), copies.end());
    report.starts = false;
    return;
  }
  // An Id's invisible characters are told with what they do to the Id.
  std::vector<Finding> invisible = file.invisibleCharacters(file.document() ? "Id" : "");
  report.findings.insert(report.findings.end(), invisible.begin(), invisible.end());
  std::vector<Finding> syntax = file.syntaxErrors(Severity::Error, "the plug-in does not start");
  if (!syntax.empty()) {
    report.findings.insert(report.findings.end(), syntax.begin(), syntax.end());
    report.findings.push_back(
        file.atFile(FindingKind::Verdict, Severity::Note,
                    "the plug-in logs " + loggedLine(quarrywatch::log_lines::configInvalid(file.pluginSyntaxText()))));
    report.starts = false;
    // What the entries hold is judged on the copy with the slips mended, so one run names it all.
    if (!file.readsMendedCopy()) return;
  }
  quarrywatch::MonsterNameTable table;
  nlohmann::json document = *file.document();  // the reader may add members; the original stays for positions
  std::optional<std::string> stopsAt;
  try {
    quarrywatch::readMonsterNames(document, table);
  } catch (const nlohmann::json::exception&) {
    stopsAt = quarrywatch::monsterNamesFault(*file.document(), table.entries().size());
  }
  std::vector<std::string> elements = visitedElements(*file.document());
  EntriesRead read = readEntries(file, elements, stopsAt, report);
  if (file.readsMendedCopy()) {
    // The plug-in's verdict is the slip's.
  } else if (read.firstStop) {
    // The reader's own words; the checks follow its rules, so it has always stopped here.
    report.findings.push_back(stopsNote(file, *read.firstStop, read.stops, stopsAt.value_or(read.firstStop->words)));
    report.starts = false;
  } else {
    std::size_t taken = table.entries().size();
    report.findings.push_back(file.atFile(FindingKind::Verdict, Severity::Note,
                                          std::to_string(taken) + (taken == 1 ? " entry" : " entries") + " taken"));
    if (taken == 0) {
      report.findings.push_back(
          file.atFile(FindingKind::Trap, Severity::Warning,
                      "no entries: monsters are shown by their identifiers, and those beginning with \"em\" or "
                      "\"gm\" are never reported"));
    }
  }
  if (file.document()->is_object()) {
    reportEntriesNotAList(file, report);
    lookOverEntries(file, elements, read.readable, report);
    reportUnknownMembers(file, *file.document(), elements, report);
  }
  reportRepeatedMembers(file, report);
  if (auto trailing = file.ignoredTrailingText()) report.findings.push_back(*trailing);
}

}  // namespace qwtool
