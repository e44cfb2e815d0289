// Reading a plug-in file twice over: once by the plug-in's reader for its verdict, once as text for positions.
#include "check/plugin_json_file.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "json/invisible_characters.h"
#include "json/syntax_faults.h"
#include "names_and_phrases/config_files.h"
#include "names_and_phrases/regular_file.h"

namespace qwtool {

PluginJsonFile::PluginJsonFile(std::filesystem::path path) : path_(std::move(path)) {
  // The plug-in's own read, bytes included, so every position below counts the text the plug-in parsed.
  const std::u8string name = path_.u8string();
  quarrywatch::JsonFile file = quarrywatch::readJsonFile(std::string(name.begin(), name.end()));
  present_ = file.opened;
  text_ = std::move(file.text);
  document_ = std::move(file.document);
  syntaxFault_ = std::move(file.fault);
  places_.emplace(text_);
  if (document_) {
    positions_.emplace(text_);
    return;
  }
  if (!syntaxFault_) return;
  slips_ = syntaxFaults(text_, *syntaxFault_);
  if (!slips_->document) return;
  document_ = std::move(slips_->document);
  slips_->document.reset();
  positions_.emplace(slips_->mended.text());
}

std::optional<std::string> PluginJsonFile::notAFile() const {
  switch (quarrywatch::fileKind(path_)) {
    case quarrywatch::FileKind::kFolder:
      return "a folder, not a file";
    case quarrywatch::FileKind::kSpecial:
      return "a FIFO, a device or a socket, not a file, and is not read";
    default:
      return std::nullopt;
  }
}

std::vector<Finding> PluginJsonFile::invisibleCharacters(std::string_view skipValuesOf) const {
  std::vector<Finding> findings;
  // Only what can be printed is kept, with a count of the rest: a text of 2 MB of zero-width spaces holds 700,000.
  InvisibleCharacters invisible = invisibleCharactersInTexts(text_, kShownOfOneKind + 1, skipValuesOf);
  for (const InvisibleInText& found : invisible.first) {
    findings.push_back(atAuthorsOffset(FindingKind::InvisibleCharacter, Severity::Warning, found.offset,
                                       invisibleInTextWords(text_, found)));
  }
  if (!findings.empty()) findings.back().alike = invisible.total - invisible.first.size();
  return findings;
}

std::vector<Finding> PluginJsonFile::syntaxErrors(Severity severity, const std::string& consequence) const {
  std::vector<Finding> errors;
  if (!slips_) return errors;
  std::vector<SyntaxFault> faults = shownFaults(slips_->faults);
  // The consequence goes with the first in the text, whichever of them the plug-in's reader meets first.
  for (const SyntaxFault& fault : faults) {
    std::string message = toldWithLibrary(fault);
    if (errors.empty()) message += "; " + consequence;
    errors.push_back(atAuthorsOffset(FindingKind::Slip, severity, fault.offset, std::move(message)));
    errors.back().mends = fault.mends;
  }
  return errors;
}

std::optional<Finding> PluginJsonFile::ignoredTrailingText() const {
  if (!positions_ || !positions_->trailingTextOffset()) return std::nullopt;
  const std::size_t at = *positions_->trailingTextOffset();
  const std::string& read = readsMendedCopy() ? slips_->mended.text() : text_;
  const auto first = static_cast<unsigned char>(read[at]);
  // Blanks are skipped before this, so a byte below 0x20 is a control character, which editors hide: old editors
  // end a file with Ctrl-Z, shown as an empty line or as nothing.
  if (first < 0x20) {
    const std::string character = first == 0x1A ? "an end-of-file mark, Ctrl-Z (" + codePointText(first) + ")"
                                                : "a control character (" + codePointText(first) + ")";
    return atOffset(FindingKind::TrailingText, Severity::Warning, at,
                    character +
                        " after the first JSON value, which editors show as an empty line or as nothing; the "
                        "plug-in never reads it: delete it");
  }
  return atOffset(FindingKind::TrailingText, Severity::Warning, at,
                  "text after the first JSON value is never read by the plug-in");
}

std::string PluginJsonFile::pluginSyntaxText() const {
  return syntaxFault_ ? quarrywatch::placedFault(text_, *syntaxFault_) : std::string();
}

Finding PluginJsonFile::atValue(FindingKind kind, Severity severity, const std::string& pointer,
                                std::string message) const {
  return atOffset(kind, severity, positions_ ? positions_->valueOffset(pointer) : std::nullopt, std::move(message));
}

Finding PluginJsonFile::atName(FindingKind kind, Severity severity, const std::string& pointer,
                               std::string message) const {
  return atOffset(kind, severity, positions_ ? positions_->nameOffset(pointer) : std::nullopt, std::move(message));
}

Finding PluginJsonFile::atFile(FindingKind kind, Severity severity, std::string message) const {
  return {kind, severity, path_, std::nullopt, std::move(message), {}};
}

Finding PluginJsonFile::atOffset(FindingKind kind, Severity severity, std::optional<std::size_t> offset,
                                 std::string message) const {
  if (!readsMendedCopy()) return atAuthorsOffset(kind, severity, offset, std::move(message));
  if (offset) offset = slips_->mended.originalOffset(*offset);
  return atAuthorsOffset(kind, severity, offset, "in the mended copy: " + message);
}

Finding PluginJsonFile::atAuthorsOffset(FindingKind kind, Severity severity, std::optional<std::size_t> offset,
                                        std::string message) const {
  std::optional<TextPlace> position;
  if (offset) position = places_->placeOf(*offset);
  return {kind, severity, path_, position, std::move(message), {}};
}

}  // namespace qwtool
