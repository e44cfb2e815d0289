// A temporary game working directory with a nativePC/plugins folder the tests fill.
#pragma once

#include <filesystem>
#include <string_view>

namespace qwtest {

class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path pluginsDir() const { return root_ / "nativePC" / "plugins"; }
  void writeConfig(std::string_view json) const;
  void writeLanguage(std::string_view json) const;
  void writePluginFile(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path root_;
};

// Makes the process's working directory a given folder for one scope.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& dir);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace qwtest
