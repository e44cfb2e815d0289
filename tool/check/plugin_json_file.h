// One of the plug-in's JSON files, read as the plug-in reads it, with the positions of its values at hand.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "json/json_positions.h"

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
  // Whether a folder stands where the file should be (the plug-in finds no file then).
  bool isFolder() const;
  // The document, when present and well-formed.
  const std::optional<nlohmann::json>& document() const { return document_; }
  // What is wrong with text the plug-in cannot parse (malformed, nested too deep), at its line and column, in plain
  // words followed by the JSON library's own.
  std::optional<CheckFinding> syntaxError(Severity severity, const std::string& consequence) const;
  // Text after the first value, which the plug-in never reads.
  std::optional<CheckFinding> ignoredTrailingText() const;

  CheckFinding atValue(Severity severity, const std::string& pointer, std::string message) const;
  CheckFinding atName(Severity severity, const std::string& pointer, std::string message) const;
  CheckFinding atFile(Severity severity, std::string message) const;

 private:
  CheckFinding atOffset(Severity severity, std::optional<std::size_t> offset, std::string message) const;
  TextPosition positionOf(std::size_t offset) const;

  std::filesystem::path path_;
  std::string text_;
  bool present_ = false;
  std::optional<nlohmann::json> document_;
  std::optional<std::string> syntaxMessage_;
  std::optional<std::size_t> syntaxOffset_;
  std::optional<JsonPositions> positions_;  // over text_, which therefore never changes
  std::vector<std::size_t> lineStarts_;     // the offsets at which the second and later lines begin
};

}  // namespace qwtool
