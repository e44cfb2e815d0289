// The language file as the plug-in takes it: phrases in key order, each at once, up to the first fault.
#include "check/language_check.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/english_phrases.h"
#include "check/file_traps.h"
#include "check/plugin_json_file.h"
#include "json/json_checker.h"
#include "json/spelling.h"
#include "names_and_phrases/config_files.h"
#include "names_and_phrases/plugin_contract.h"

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

constexpr const char* kNoneUsed = "none of your phrases is used: all eleven stay built-in (Chinese)";

// Where a missing phrase would go: the end of the phrases object.
Finding atEndOfPhrases(const PluginJsonFile& file, Severity severity, std::string message) {
  const auto& positions = file.positions();
  return file.atOffset(FindingKind::Rule, severity, positions ? positions->endOffset() : std::nullopt,
                       std::move(message));
}

// The reader stops at the first key missing or not a text; a file none of whose phrases is used is an error, though
// the plug-in starts, one that supplies some a warning.
Finding readingError(const PluginJsonFile& file, const nlohmann::json& document, std::size_t failing) {
  std::string message = quarrywatch::languagePhrasesFault(document);
  Severity severity = failing == 0 ? Severity::Error : Severity::Warning;
  if (failing == 0) message += "; none of the file's phrases is used, and the plug-in still starts";
  if (!document.is_object()) return file.atValue(FindingKind::Rule, severity, "", message);
  std::string key(quarrywatch::kPhraseKeys[failing].key);
  if (document.contains(key)) return file.atValue(FindingKind::Rule, severity, childPointer("", key), message);
  return atEndOfPhrases(file, severity, message);
}

// The keys past the one the reader stops at, which it never reaches: each fault once it is mended.
void reportKeysNeverReached(const PluginJsonFile& file, std::size_t failing, CheckReport& report) {
  const nlohmann::json& document = *file.document();
  if (!document.is_object()) return;
  std::string missing;
  std::size_t missingCount = 0;
  for (std::size_t i = failing + 1; i < quarrywatch::kPhraseKeys.size(); ++i) {
    std::string key(quarrywatch::kPhraseKeys[i].key);
    auto found = document.find(key);
    if (found == document.end()) {
      missing += (missing.empty() ? "" : ", ") + quotedName(key);
      ++missingCount;
    } else if (!found->is_string()) {
      report.findings.push_back(file.atValue(FindingKind::Trap, Severity::Warning, childPointer("", key),
                                             quotedName(key) + " must be a text in quotes, not " +
                                                 quarrywatch::typeWord(*found) + "; it keeps its built-in text"));
    }
  }
  if (missingCount > 0) {
    report.findings.push_back(atEndOfPhrases(file, Severity::Warning,
                                             (missingCount == 1 ? "also missing, so it keeps its built-in text: "
                                                                : "also missing, so they keep their built-in texts: ") +
                                                 missing));
  }
}

// Phrases the chat would show with its markup broken.
void reportMarkupInPhrases(const PluginJsonFile& file, CheckReport& report) {
  const nlohmann::json& document = *file.document();
  if (!document.is_object()) return;
  for (const quarrywatch::PhraseKey& phrase : quarrywatch::kPhraseKeys) {
    std::string key(phrase.key);
    auto found = document.find(key);
    if (found == document.end() || !found->is_string()) continue;
    if (auto trouble = markupTrouble(found->get<std::string>(), "the phrase " + quotedName(key))) {
      report.findings.push_back(file.atValue(FindingKind::Trap, Severity::Warning, childPointer("", key), *trouble));
    }
  }
}

std::vector<std::string_view> phraseKeys() {
  std::vector<std::string_view> keys;
  for (const quarrywatch::PhraseKey& key : quarrywatch::kPhraseKeys) keys.push_back(key.key);
  return keys;
}

// Phrases left as the English sample has them, in a file that translates others: perhaps overlooked.
void reportUntranslatedPhrases(const PluginJsonFile& file, CheckReport& report) {
  const nlohmann::json& document = *file.document();
  if (!document.is_object()) return;
  std::vector<const EnglishPhrase*> asInEnglish;
  bool translatesOthers = false;
  for (const EnglishPhrase& phrase : kEnglishPhrases) {
    auto found = document.find(std::string(phrase.key));
    if (found == document.end() || !found->is_string()) continue;
    if (found->get_ref<const std::string&>() == phrase.text) {
      asInEnglish.push_back(&phrase);
    } else {
      translatesOthers = true;
    }
  }
  if (!translatesOthers) return;
  for (const EnglishPhrase* phrase : asInEnglish) {
    report.findings.push_back(file.atValue(FindingKind::Trap, Severity::Note, childPointer("", phrase->key),
                                           "note: " + quotedName(phrase->key) + " is word for word the English " +
                                               "sample's " + quotedName(phrase->text) +
                                               ", while other phrases are translated; translate it too, unless "
                                               "your language says it the same way"));
  }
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
          FindingKind::Trap, Severity::Warning, childPointer("", name),
          quotedName(name) + " is not one of the eleven phrases and is never read" + didYouMean(name, phraseKeys())));
    }
  }
}

}  // namespace

void checkLanguage(const std::filesystem::path& path, CheckReport& report) {
  PluginJsonFile file(path);
  if (!file.present()) {
    if (std::optional<std::string> notAFile = file.notAFile()) {
      report.findings.push_back(
          file.atFile(FindingKind::Unreadable, Severity::Error,
                      "is " + *notAFile + "; the plug-in still starts, with all eleven built-in phrases"));
      return;
    }
    report.findings.push_back(file.atFile(FindingKind::Verdict, Severity::Note,
                                          "not present; " + std::string(quarrywatch::kAllPhrasesBuiltIn)));
    std::vector<Finding> copies = misnamedCopies(path, "language file");
    report.findings.insert(report.findings.end(), copies.begin(), copies.end());
    return;
  }
  std::vector<Finding> invisible = file.invisibleCharacters("");
  report.findings.insert(report.findings.end(), invisible.begin(), invisible.end());
  std::vector<Finding> syntax = file.syntaxErrors(
      Severity::Error, "none of its phrases is used: the plug-in still starts, with all eleven built-in phrases");
  if (!syntax.empty()) {
    report.findings.push_back(file.atFile(FindingKind::Verdict, Severity::Note, kNoneUsed));
    report.findings.insert(report.findings.end(), syntax.begin(), syntax.end());
    return;
  }
  quarrywatch::LanguagePhrases phrases;
  nlohmann::json document = *file.document();  // the reader may add members; the original stays for positions
  std::size_t taken = quarrywatch::kPhraseKeys.size();
  try {
    quarrywatch::readLanguagePhrases(document, phrases);
  } catch (const nlohmann::json::exception&) {
    taken = std::min(quarrywatch::failingPhraseKey(*file.document()), quarrywatch::kPhraseKeys.size() - 1);
  }
  std::size_t all = quarrywatch::kPhraseKeys.size();
  if (taken == all) {
    report.findings.push_back(
        file.atFile(FindingKind::Verdict, Severity::Note, "all eleven phrases taken from the file"));
  } else if (taken > 0) {
    std::size_t kept = all - taken;
    report.findings.push_back(file.atFile(FindingKind::Verdict, Severity::Note,
                                          std::to_string(taken) + " of your " + std::to_string(all) + " phrases " +
                                              (taken == 1 ? "is" : "are") + " used; " + std::to_string(kept) + " stay" +
                                              (kept == 1 ? "s" : "") + " built-in (Chinese): " + keyList(taken, all)));
  } else {
    report.findings.push_back(file.atFile(FindingKind::Verdict, Severity::Note, kNoneUsed));
  }
  if (taken < all) {
    report.findings.push_back(readingError(file, *file.document(), taken));
    reportKeysNeverReached(file, taken, report);
  }
  reportMarkupInPhrases(file, report);
  reportUntranslatedPhrases(file, report);
  reportUnknownMembers(file, report);
  reportRepeatedMembers(file, report);
  if (auto trailing = file.ignoredTrailingText()) report.findings.push_back(*trailing);
}

}  // namespace qwtool
