// A throw-away game folder: the plug-in's two files copied into <tmp>/.../nativePC/plugins/.
#pragma once

#include <filesystem>
#include <optional>

namespace qwtool {

inline constexpr const char* kConfigFileName = "Quarrywatch.json";
inline constexpr const char* kLanguageFileName = "QuarrywatchLanguage.json";

class TemporaryGameFolder {
 public:
  // Throws std::filesystem::filesystem_error when the folder cannot be made.
  TemporaryGameFolder();
  ~TemporaryGameFolder();
  TemporaryGameFolder(const TemporaryGameFolder&) = delete;
  TemporaryGameFolder& operator=(const TemporaryGameFolder&) = delete;

  // The game's working directory.
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path pluginsDirectory() const { return root_ / "nativePC" / "plugins"; }

  // Copies the file in as the plug-in file of that name. Throws std::filesystem::filesystem_error.
  void copyIn(const std::filesystem::path& source, const char* pluginFileName) const;

 private:
  std::filesystem::path root_;
};

}  // namespace qwtool
