// Reading a file whole, only when it is a regular file: a FIFO or a device under the name would block the reader
// or never end, and a folder holds no text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quarrywatch {

// What stands under a name, after following links.
enum class FileKind {
  kNone,     // nothing, or nothing that can be examined
  kRegular,  // a file, which is read
  kFolder,
  kSpecial,  // a FIFO, a device or a socket, which is never opened
};
FileKind fileKind(const std::filesystem::path& path);

// The bytes of path when it is a regular file that could be read to its end; nothing otherwise. Costs time and
// memory linear in the file's size.
std::optional<std::string> readRegularFile(const std::filesystem::path& path);

}  // namespace quarrywatch
