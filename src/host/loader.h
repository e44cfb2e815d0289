// The host loader's exports that the plug-in uses: build text, log gate and the log-line class.
#pragma once

#include <sstream>
#if defined(_MSVC_STL_VERSION)
#include <cstddef>  // offsetof, for the layout checks below
#endif

#if defined(_WIN32)
#if defined(QW_BUILDING_LOADER)
#define QW_LOADER_API __declspec(dllexport)
#else
#define QW_LOADER_API __declspec(dllimport)
#endif
#else
// Default visibility even inside a library built with hidden visibility: these are resolved from the process.
#define QW_LOADER_API __attribute__((visibility("default")))
#endif

namespace loader {

// The fixed underlying type makes every int the host may store here a valid value.
enum LogLevel : int { DEBUG = 0, INFO = 1, WARN = 2, ERR = 3 };

QW_LOADER_API extern const char* const GameVersion;
QW_LOADER_API extern LogLevel MinLogLevel;

// One log line: constructed with its level, streamed into, emitted by the destructor.
class LOG {
 public:
  QW_LOADER_API explicit LOG(LogLevel level);
  QW_LOADER_API ~LOG();
  LOG(const LOG&) = delete;
  LOG& operator=(const LOG&) = delete;

  template <class T>
  LOG& operator<<(const T& value) {
    if (level >= MinLogLevel) stream << value;
    return *this;
  }

  std::stringstream stream;
  LogLevel level;
};

#if defined(_MSVC_STL_VERSION) && defined(_WIN64)
// The game's loader.dll constructs and destroys LOG; the plug-in's inline operator<< writes into its stream. Both sides
// must lay the class out as Microsoft's STL does: checked by every build with that library (cl.exe and clang-cl alike).
static_assert(sizeof(std::stringstream) == 248, "std::stringstream is not laid out as the game's loader has it");
// LOG is not standard-layout, which Clang warns of; MSVC's layout of it is fixed all the same.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winvalid-offsetof"
#endif
static_assert(offsetof(LOG, level) == 248, "loader::LOG::level is not where the game's loader has it");
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
static_assert(sizeof(LOG) == 256, "loader::LOG is not the size the game's loader has");
#endif

}  // namespace loader
