// A Windows program or DLL on disk, read whole and looked into.
#pragma once

#include <filesystem>
#include <string>

#include "pe/pe_image.h"

namespace qwtool {

struct PeFile {
  PeReading reading;
  std::string readProblem;  // when the file could not be read at all: "cannot be read", "is 300 MiB, ..."
};

// Files larger than any plug-in or loader are not read; their readProblem says so.
PeFile readPeFile(const std::filesystem::path& file);

// The first headers of a program of any size, or nothing when it does not begin as a Windows program.
std::optional<PeImage> readPeFileHeaders(const std::filesystem::path& file);

}  // namespace qwtool
