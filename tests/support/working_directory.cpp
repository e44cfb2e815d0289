// A scoped change of the working directory, for code that reads files relative to it.
#include "test_folders.h"

namespace qwtest {

WorkingDirectory::WorkingDirectory(const std::filesystem::path& dir) : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

WorkingDirectory::~WorkingDirectory() { std::filesystem::current_path(previous_); }

}  // namespace qwtest
