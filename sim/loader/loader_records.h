// What the stand-in loader records, as its controls and its own storage both see it.
#pragma once

#include <cstddef>
#include <string>

namespace qwsim {

// Longest build text the loader holds; longer texts are refused rather than cut.
inline constexpr std::size_t kLoaderGameVersionCapacity = 4096;

// One finished loader::LOG: its level and whatever was streamed into it (possibly nothing).
struct LoaderLogLine {
  int level;
  std::string text;

  friend bool operator==(const LoaderLogLine&, const LoaderLogLine&) = default;
};

}  // namespace qwsim
