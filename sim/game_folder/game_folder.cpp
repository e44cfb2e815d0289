// Making, filling and removing a throw-away game folder.
#include "game_folder/game_folder.h"

#include <fstream>
#include <random>
#include <string>

namespace qwsim {

GameFolder::GameFolder() {
  std::random_device random;
  // Two random numbers in the name keep folders made at the same time apart; create_directories
  // then makes the root and nativePC/plugins in one call.
  root_ = std::filesystem::temp_directory_path() /
          ("quarrywatch-game-" + std::to_string(random()) + "-" + std::to_string(random()));
  std::filesystem::create_directories(pluginsDir());
}

GameFolder::~GameFolder() {
  // The error_code overload keeps the destructor from throwing; a folder that cannot be removed is
  // left behind.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void GameFolder::writePluginFile(std::string_view name, std::string_view bytes) const {
  std::ofstream file(pluginsDir() / name, std::ios::binary);
  // Setting the mask throws at once if opening already failed, and a failed write throws as well
  // instead of leaving only a stream state.
  file.exceptions(std::ios::failbit | std::ios::badbit);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void GameFolder::copyPluginFile(const std::filesystem::path& source, std::string_view name) const {
  // Overwriting lets a test replace a plug-in file that is already there.
  std::filesystem::copy_file(source, pluginsDir() / name, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace qwsim
