// Reading a file whole, only when it is a regular file.
#include "names_and_phrases/regular_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace quarrywatch {

FileKind fileKind(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) return FileKind::kNone;
  switch (status.type()) {
    case std::filesystem::file_type::regular:
      return FileKind::kRegular;
    case std::filesystem::file_type::directory:
      return FileKind::kFolder;
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::unknown:
      return FileKind::kNone;
    default:
      return FileKind::kSpecial;
  }
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path) {
  // The kind is asked before opening: opening a FIFO for reading waits for a writer that may never come.
  if (fileKind(path) != FileKind::kRegular) return std::nullopt;
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return std::move(bytes).str();
}

}  // namespace quarrywatch
