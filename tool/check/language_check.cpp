// The language file as the plug-in takes it: phrases in key order, each at once, up to the first fault.
#include "check/language_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/chat_traps.h"
#include "check/english_phrases.h"
#include "check/file_traps.h"
#include "check/plugin_json_file.h"
#include "json/json_checker.h"
#include "json/spelling.h"
#include "names_and_phrases/config_files.h"
#include "names_and_phrases/json_text.h"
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

// What the chat does to each phrase the author did not mean: its markup broken, the line cut, placeholders printed,
// blanks doubled. Also phrases after the one the reader stops at: they count once it is mended.
void reportChatTrapsInPhrases(const PluginJsonFile& file, CheckReport& report) {
  const nlohmann::json& document = *file.document();
  if (!document.is_object()) return;
  for (const quarrywatch::PhraseKey& phrase : quarrywatch::kPhraseKeys) {
    std::string key(phrase.key);
    auto found = document.find(key);
    if (found == document.end() || !found->is_string()) continue;
    const std::string& text = found->get_ref<const std::string&>();
    if (auto trouble = markupTrouble(text, "the phrase " + quotedName(key))) {
      report.findings.push_back(file.atValue(FindingKind::Trap, Severity::Warning, childPointer("", key), *trouble));
    }
    for (ChatTrap& trap : phraseChatTraps(key, text)) {
      report.findings.push_back(
          file.atValue(FindingKind::Trap, trap.severity, childPointer("", key), std::move(trap.words)));
    }
  }
}

// A file that gives every phrase its built-in text changes nothing the player sees.
void reportBuiltInPhrasesOnly(const PluginJsonFile& file, CheckReport& report) {
  const nlohmann::json& document = *file.document();
  if (!document.is_object()) return;
  const quarrywatch::LanguagePhrases builtIn{};
  for (const quarrywatch::PhraseKey& phrase : quarrywatch::kPhraseKeys) {
    auto found = document.find(std::string(phrase.key));
    bool same = found != document.end() && found->is_string() &&
                found->get_ref<const std::string&>() == builtIn.*phrase.phrase;
    if (!same) return;
  }
  report.findings.push_back(file.atFile(FindingKind::Trap, Severity::Note,
                                        "note: every phrase is the built-in text, so the file changes nothing; the "
                                        "plug-in shows the same lines without it"));
}

std::vector<std::string_view> phraseKeys() {
  std::vector<std::string_view> keys;
  for (const quarrywatch::PhraseKey& key : quarrywatch::kPhraseKeys) keys.push_back(key.key);
  return keys;
}

std::string_view withoutEndSpaces(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// Phrases left as the English sample has them, in a file that translates others: perhaps overlooked. The space that
// may end a phrase before its figures is no translation.
void reportUntranslatedPhrases(const PluginJsonFile& file, CheckReport& report) {
  const nlohmann::json& document = *file.document();
  if (!document.is_object()) return;
  std::vector<std::pair<std::string_view, const std::string*>> asInEnglish;  // key, the file's text
  bool translatesOthers = false;
  for (const EnglishPhrase& phrase : kEnglishPhrases) {
    auto found = document.find(std::string(phrase.key));
    if (found == document.end() || !found->is_string()) continue;
    const std::string& text = found->get_ref<const std::string&>();
    if (withoutEndSpaces(text) == withoutEndSpaces(phrase.text)) {
      asInEnglish.emplace_back(phrase.key, &text);
    } else {
      translatesOthers = true;
    }
  }
  if (!translatesOthers) return;
  for (const auto& [key, text] : asInEnglish) {
    report.findings.push_back(file.atValue(FindingKind::Trap, Severity::Note, childPointer("", key),
                                           "note: " + quotedName(key) + " is word for word the English sample's " +
                                               quotedName(*text) +
                                               ", while other phrases are translated; translate it too, unless "
                                               "your language says it the same way"));
  }
}

// Whether text holds a letter of a script written right to left (Hebrew, Arabic, Syriac, Thaana, N'Ko and the
// others of those blocks); Arabic digits are numbers, not letters.
bool holdsRightToLeftLetter(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = quarrywatch::utf8CharacterLength(text, at);
    if (length == 0) {
      ++at;
      continue;
    }
    std::uint32_t codePoint = quarrywatch::utf8CodePoint(text, at, length);
    at += length;
    bool digit = (codePoint >= 0x0660 && codePoint <= 0x0669) || (codePoint >= 0x06F0 && codePoint <= 0x06F9);
    if (digit) continue;
    if ((codePoint >= 0x0590 && codePoint <= 0x08FF) || (codePoint >= 0xFB1D && codePoint <= 0xFDFF) ||
        (codePoint >= 0xFE70 && codePoint <= 0xFEFF) || (codePoint >= 0x10800 && codePoint <= 0x10FFF) ||
        (codePoint >= 0x1E800 && codePoint <= 0x1EFFF)) {
      return true;
    }
  }
  return false;
}

// A phrase in a right-to-left script: the plug-in sends each line in its own order, which the preview shows, but how
// the game's chat lays such a line out is not known. One note for the file, at its first such phrase.
void reportRightToLeftPhrases(const PluginJsonFile& file, CheckReport& report) {
  const nlohmann::json& document = *file.document();
  if (!document.is_object()) return;
  std::optional<std::string_view> first;
  std::size_t more = 0;
  for (const quarrywatch::PhraseKey& phrase : quarrywatch::kPhraseKeys) {
    auto found = document.find(std::string(phrase.key));
    if (found == document.end() || !found->is_string()) continue;
    if (!holdsRightToLeftLetter(found->get_ref<const std::string&>())) continue;
    if (first) {
      ++more;
    } else {
      first = phrase.key;
    }
  }
  if (!first) return;
  std::string others;
  if (more > 0) others = " (and " + std::to_string(more) + (more == 1 ? " more phrase)" : " more phrases)");
  report.findings.push_back(file.atValue(FindingKind::Trap, Severity::Note, childPointer("", *first),
                                         "note: " + quotedName(*first) + " is written right to left" + others +
                                             ": how the game's chat orders such a phrase beside the name and the "
                                             "figures is not known; the preview shows each line in the order the "
                                             "plug-in sends it"));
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
          FindingKind::UnknownMember, Severity::Warning, childPointer("", name),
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
    // What the phrases hold is judged on the copy with the slips mended, so one run names it all.
    if (!file.readsMendedCopy()) return;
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
  if (file.readsMendedCopy()) {
    // The plug-in's verdict is the slip's.
  } else if (taken == all) {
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
  reportChatTrapsInPhrases(file, report);
  reportBuiltInPhrasesOnly(file, report);
  reportUntranslatedPhrases(file, report);
  reportRightToLeftPhrases(file, report);
  reportUnknownMembers(file, report);
  reportRepeatedMembers(file, report);
  if (auto trailing = file.ignoredTrailingText()) report.findings.push_back(*trailing);
}

}  // namespace qwtool
