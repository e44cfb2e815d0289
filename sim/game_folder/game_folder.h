// A throw-away game working directory with its nativePC/plugins folder, removed again with the object.
#pragma once

#include <filesystem>
#include <string_view>

namespace qwsim {

inline constexpr std::string_view kConfigFileName = "Quarrywatch.json";
inline constexpr std::string_view kLanguageFileName = "QuarrywatchLanguage.json";

class GameFolder {
 public:
  // Throws std::filesystem::filesystem_error when the folder cannot be made.
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  // The game's working directory.
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path pluginsDir() const { return root_ / "nativePC" / "plugins"; }

  // The plug-in file of that name, written with these bytes or copied from a file.
  // Throw std::filesystem::filesystem_error or std::ios_base::failure when the file cannot be written.
  void writePluginFile(std::string_view name, std::string_view bytes) const;
  void copyPluginFile(const std::filesystem::path& source, std::string_view name) const;
  void writeConfig(std::string_view json) const { writePluginFile(kConfigFileName, json); }
  void writeLanguage(std::string_view json) const { writePluginFile(kLanguageFileName, json); }

 private:
  std::filesystem::path root_;
};

}  // namespace qwsim
