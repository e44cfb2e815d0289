// Making and removing the game folder a replay runs in.
#include "temporary_game_folder.h"

#include <random>
#include <string>

namespace qwtool {

TemporaryGameFolder::TemporaryGameFolder() {
  // Two random numbers in the name keep concurrent replays from picking the same folder.
  std::random_device random;
  root_ = std::filesystem::temp_directory_path() /
          ("quarrywatch-sim-" + std::to_string(random()) + "-" + std::to_string(random()));
  // Makes the root and nativePC/plugins in one call.
  std::filesystem::create_directories(pluginsDirectory());
}

TemporaryGameFolder::~TemporaryGameFolder() {
  // The error_code overload keeps the destructor from throwing. A folder that cannot be removed is
  // left behind.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void TemporaryGameFolder::copyIn(const std::filesystem::path& source, const char* pluginFileName) const {
  // overwrite_existing lets a later copy of the same name replace an earlier one.
  std::filesystem::copy_file(source, pluginsDirectory() / pluginFileName,
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace qwtool
