// Controls of the stand-in loader: set the build text and the log gate, read and clear the log lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "loader.h"
#include "loader_records.h"

namespace qwsim {

// Replaces the text loader::GameVersion points to; false (and nothing changed) when it is too long or holds a NUL.
QW_LOADER_API bool setLoaderGameVersion(std::string_view text);
// Any int is allowed, also outside the named levels (say -1 or 4).
QW_LOADER_API void setLoaderMinLogLevel(int level);
QW_LOADER_API std::vector<LoaderLogLine> loaderLogLines();
QW_LOADER_API void clearLoaderLogLines();

// The four controls above in one table, for a program that opens the loader at run time instead of importing it.
struct LoaderControls {
  bool (*setGameVersion)(std::string_view text);
  void (*setMinLogLevel)(int level);
  std::vector<LoaderLogLine> (*logLines)();
  void (*clearLogLines)();
};

}  // namespace qwsim

// Exported unmangled, so it is found by the same name whatever compiler built the loader.
inline constexpr const char* kLoaderControlsExport = "qwLoaderControls";
extern "C" QW_LOADER_API const qwsim::LoaderControls* qwLoaderControls();
