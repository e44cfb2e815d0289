// Reading a plug-in file twice over: once by the plug-in's reader for its verdict, once as text for positions.
#include "check/plugin_json_file.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "names_and_phrases/config_files.h"

namespace qwtool {

PluginJsonFile::PluginJsonFile(std::filesystem::path path) : path_(std::move(path)) {
  try {
    const std::u8string name = path_.u8string();
    document_ = quarrywatch::readJsonFile(std::string(name.begin(), name.end()));
    present_ = document_.has_value();
  } catch (const nlohmann::json::parse_error& error) {
    present_ = true;
    syntaxMessage_ = error.what();
    // The library counts the byte it stopped at from 1.
    syntaxOffset_ = error.byte > 0 ? error.byte - 1 : 0;
  } catch (const nlohmann::json::exception& error) {
    // Other faults of the text (a number too large for the library, say) come without a position.
    present_ = true;
    syntaxMessage_ = error.what();
  }
  if (!present_) return;
  std::ifstream stream(path_, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  text_ = text.str();
  if (document_) positions_.emplace(text_);
}

std::optional<CheckFinding> PluginJsonFile::syntaxError(Severity severity, const std::string& consequence) const {
  if (!syntaxMessage_) return std::nullopt;
  return atOffset(severity, syntaxOffset_, *syntaxMessage_ + "; " + consequence);
}

std::optional<CheckFinding> PluginJsonFile::ignoredTrailingText() const {
  if (!positions_ || !positions_->trailingTextOffset()) return std::nullopt;
  return atOffset(Severity::Warning, positions_->trailingTextOffset(),
                  "text after the first JSON value is never read by the plug-in");
}

CheckFinding PluginJsonFile::atValue(Severity severity, const std::string& pointer, std::string message) const {
  return atOffset(severity, positions_ ? positions_->valueOffset(pointer) : std::nullopt, std::move(message));
}

CheckFinding PluginJsonFile::atName(Severity severity, const std::string& pointer, std::string message) const {
  return atOffset(severity, positions_ ? positions_->nameOffset(pointer) : std::nullopt, std::move(message));
}

CheckFinding PluginJsonFile::atFile(Severity severity, std::string message) const {
  return {severity, path_, std::nullopt, std::move(message)};
}

CheckFinding PluginJsonFile::atOffset(Severity severity, std::optional<std::size_t> offset, std::string message) const {
  std::optional<TextPosition> position;
  if (offset) position = textPosition(text_, *offset);
  return {severity, path_, position, std::move(message)};
}

}  // namespace qwtool
