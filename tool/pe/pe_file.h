// A Windows program or DLL on disk, read whole, once, and looked into.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "pe/pe_image.h"

namespace qwtool {

// The file's bytes and what they read as; the image's names view the bytes, which a copy shares.
struct PeFile {
  std::shared_ptr<const std::string> bytes;
  PeReading reading;
};

// Only a regular file is opened, and files larger than any plug-in or loader are not read: the reading's problem
// says so, with the fault NotRead.
PeFile readPeFile(const std::filesystem::path& file);

// The first headers of a program of any size, or nothing when it is no regular file or does not begin as a Windows
// program.
std::optional<PeImage> readPeFileHeaders(const std::filesystem::path& file);

}  // namespace qwtool
