// One of the plug-in's JSON files, read as the plug-in reads it, with the positions of its values at hand.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_report.h"
#include "json/json_positions.h"
#include "json/syntax_faults.h"
#include "names_and_phrases/json_text.h"

namespace qwtool {

class PluginJsonFile {
 public:
  // Reads with the plug-in's own readJsonFile: only the first JSON value counts, a leading byte-order mark is skipped.
  explicit PluginJsonFile(std::filesystem::path path);
  PluginJsonFile(const PluginJsonFile&) = delete;
  PluginJsonFile& operator=(const PluginJsonFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // False when the file cannot be opened, as the plug-in finds it.
  bool present() const { return present_; }
  // What stands under the file's name when it is not present: a folder, or a FIFO, a device or a socket, which is
  // never opened. Both in words to follow "is ", or nothing when nothing stands there.
  std::optional<std::string> notAFile() const;
  // Warnings at invisible characters inside the file's quoted texts and names, which the JSON library takes as
  // letters: on screen "I​d" reads as "Id".
  // Texts that are the values of members named skipValuesOf are left to a check of their own.
  std::vector<Finding> invisibleCharacters(std::string_view skipValuesOf) const;
  // The document, when present and well-formed; or, when the plug-in refuses the text but every slip in it has an
  // obvious mend, the document of the mended copy (readsMendedCopy), so that what the entries hold is judged in the
  // same run. Findings placed in it stand at the author's line and column, and their words say they are of the copy.
  const std::optional<nlohmann::json>& document() const { return document_; }
  // Slips are read only of a text the plug-in refuses, so a document beside them is the mended copy's.
  bool readsMendedCopy() const { return slips_ && document_; }
  // The slips of a text the plug-in refuses, with the text every obvious mend makes.
  const std::optional<SlipReading>& slips() const { return slips_; }
  // What is wrong with text the plug-in cannot parse (malformed, nested too deep), each fault at its line and column
  // in plain words followed by the JSON library's own, as many as one reading finds; the first, in the text, carries
  // the consequence. Empty when the text is well-formed.
  std::vector<Finding> syntaxErrors(Severity severity, const std::string& consequence) const;
  // Text after the first value, which the plug-in never reads.
  std::optional<Finding> ignoredTrailingText() const;

  // What the plug-in logs after "Config file invalid: " for text it cannot parse ("line L, column C: ...").
  std::string pluginSyntaxText() const;
  // The positions of the document's values, in the text it was read from.
  const std::optional<JsonPositions>& positions() const { return positions_; }

  // The line and column of a byte offset of the author's text.
  TextPlace placeInAuthorsText(std::size_t offset) const { return places_->placeOf(offset); }
  // Findings at a place in the text the document was read from.
  Finding atValue(FindingKind kind, Severity severity, const std::string& pointer, std::string message) const;
  Finding atOffset(FindingKind kind, Severity severity, std::optional<std::size_t> offset, std::string message) const;
  Finding atName(FindingKind kind, Severity severity, const std::string& pointer, std::string message) const;
  Finding atFile(FindingKind kind, Severity severity, std::string message) const;

 private:
  // A finding at an offset of the author's text.
  Finding atAuthorsOffset(FindingKind kind, Severity severity, std::optional<std::size_t> offset,
                          std::string message) const;

  std::filesystem::path path_;
  std::string text_;
  bool present_ = false;
  std::optional<nlohmann::json> document_;
  std::optional<quarrywatch::TextFault> syntaxFault_;
  std::optional<SlipReading> slips_;
  std::optional<JsonPositions> positions_;  // over the document's text, text_ or the mended copy, never changed
  std::optional<TextPlaces> places_;        // over text_
};

}  // namespace qwtool
