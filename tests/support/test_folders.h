// Temporary game folders for tests, and a scoped change of the process's working directory.
#pragma once

#include <filesystem>

#include "game_folder/game_folder.h"

namespace qwtest {

using GameFolder = qwsim::GameFolder;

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
