// The language file as the plug-in takes it: phrases in key order, each at once, up to the first fault.
#include "check/language_check.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_checker.h"
#include "json/spelling.h"
#include "names_and_phrases/config_files.h"
#include "check/plugin_json_file.h"

namespace qwtool {
namespace {

std::string keyList(std::size_t from, std::size_t to) {
  std::string list;
  for (std::size_t i = from; i < to; ++i) {
    if (!list.empty()) list += ", ";
    list += quarrywatch::kPhraseKeys[i].key;
  }
  return list;
}

// A file none of whose phrases is used is an error, though the plug-in starts; one that supplies some, a warning.
CheckFinding readingError(const PluginJsonFile& file, const nlohmann::json& document, std::size_t failing) {
  std::string message = quarrywatch::languagePhrasesFault(document);
  Severity severity = failing == 0 ? Severity::Error : Severity::Warning;
  if (failing == 0) message += "; none of the file's phrases is used, and the plug-in still starts";
  std::string key(quarrywatch::kPhraseKeys[failing].key);
  if (document.is_object() && document.contains(key)) {
    return file.atValue(severity, childPointer("", key), message);
  }
  return file.atValue(severity, "", message);
}

std::vector<std::string_view> phraseKeys() {
  std::vector<std::string_view> keys;
  for (const quarrywatch::PhraseKey& key : quarrywatch::kPhraseKeys) keys.push_back(key.key);
  return keys;
}

void reportUnknownMembers(const PluginJsonFile& file, CheckReport& report) {
  const nlohmann::json& document = *file.document();
  if (!document.is_object()) return;
  for (const auto& member : document.items()) {
    // A named copy, not a structured binding: Clang 14 lets no lambda capture one.
    const std::string& name = member.key();
    bool known = std::any_of(quarrywatch::kPhraseKeys.begin(), quarrywatch::kPhraseKeys.end(),
                             [&](const quarrywatch::PhraseKey& phrase) { return phrase.key == name; });
    if (!known) {
      report.findings.push_back(file.atName(
          Severity::Warning, childPointer("", name),
          quotedName(name) + " is not one of the eleven phrases and is never read" + didYouMean(name, phraseKeys())));
    }
  }
}

}  // namespace

void checkLanguage(const std::filesystem::path& path, CheckReport& report) {
  PluginJsonFile file(path);
  if (!file.present()) {
    if (file.isFolder()) {
      report.findings.push_back(file.atFile(Severity::Error,
                                            "is a folder, not a file; the plug-in still starts, with all eleven "
                                            "built-in phrases"));
      return;
    }
    report.findings.push_back(file.atFile(Severity::Note, "not present; all eleven phrases keep their built-in texts"));
    return;
  }
  if (auto error = file.syntaxError(Severity::Error,
                                    "none of its phrases is used: the plug-in still starts, with all eleven built-in "
                                    "phrases")) {
    report.findings.push_back(*error);
    return;
  }
  quarrywatch::LanguagePhrases phrases;
  nlohmann::json document = *file.document();  // the reader may add members; the original stays for positions
  std::size_t taken = quarrywatch::kPhraseKeys.size();
  std::optional<CheckFinding> error;
  try {
    quarrywatch::readLanguagePhrases(document, phrases);
  } catch (const nlohmann::json::exception&) {
    taken = std::min(quarrywatch::failingPhraseKey(*file.document()), quarrywatch::kPhraseKeys.size() - 1);
    error = readingError(file, *file.document(), taken);
  }
  if (taken == quarrywatch::kPhraseKeys.size()) {
    report.findings.push_back(file.atFile(Severity::Note, "all eleven phrases taken from the file"));
  } else if (taken > 0) {
    report.findings.push_back(file.atFile(Severity::Note, "phrases taken from the file: " + keyList(0, taken)));
  }
  if (taken < quarrywatch::kPhraseKeys.size()) {
    report.findings.push_back(
        file.atFile(Severity::Note, "built-in phrases kept: " + keyList(taken, quarrywatch::kPhraseKeys.size())));
  }
  if (error) report.findings.push_back(*error);
  reportUnknownMembers(file, report);
  if (auto trailing = file.ignoredTrailingText()) report.findings.push_back(*trailing);
}

}  // namespace qwtool
