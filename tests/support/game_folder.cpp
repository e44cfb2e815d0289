// Temporary game folders for tests.
#include "game_folder.h"

#include <fstream>
#include <random>
#include <string>

namespace qwtest {

// The folder's name ends in a number from std::random_device, so folders made at the same time are
// unlikely to share a root; create_directories makes the root and nativePC/plugins in one call and
// throws if it cannot.
GameFolder::GameFolder() {
  std::random_device random;
  root_ = std::filesystem::temp_directory_path() / ("quarrywatch-test-" + std::to_string(random()));
  std::filesystem::create_directories(pluginsDir());
}

// The error_code overload keeps a failed removal from throwing out of the destructor; a folder
// that stays behind is ignored.
GameFolder::~GameFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void GameFolder::writeConfig(std::string_view json) const { writePluginFile("Quarrywatch.json", json); }

void GameFolder::writeLanguage(std::string_view json) const { writePluginFile("QuarrywatchLanguage.json", json); }

void GameFolder::writePluginFile(std::string_view name, std::string_view bytes) const {
  std::ofstream file(pluginsDir() / name, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The current directory is read in the initialiser, before the change, so the destructor can
// return to it.
WorkingDirectory::WorkingDirectory(const std::filesystem::path& dir) : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

WorkingDirectory::~WorkingDirectory() { std::filesystem::current_path(previous_); }

}  // namespace qwtest
