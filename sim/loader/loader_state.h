// What the stand-in loader keeps between calls: the build text buffer and the recorded log lines.
#pragma once

#include <cstddef>
#include <vector>

#include "loader_records.h"

namespace qwsim::detail {

// Mutable storage behind loader::GameVersion, which itself is a const pointer to it.
extern char gameVersionText[kLoaderGameVersionCapacity + 1];

std::vector<LoaderLogLine>& recordedLogLines();

}  // namespace qwsim::detail
