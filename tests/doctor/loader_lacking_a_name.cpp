// A stand-in loader.dll of another version: the build text and the log-line class, but no loader::MinLogLevel.
// Declared here rather than through the loader's header, so that the one name is left out of the exports.
#include <sstream>

namespace loader {

enum LogLevel : int { DEBUG = 0, INFO = 1, WARN = 2, ERR = 3 };

__declspec(dllexport) extern const char* const GameVersion;
const char* const GameVersion = "410014";

class LOG {
 public:
  __declspec(dllexport) explicit LOG(LogLevel level);
  __declspec(dllexport) ~LOG();

  std::stringstream stream;
  LogLevel level;
};

LOG::LOG(LogLevel lineLevel) : level(lineLevel) {}
LOG::~LOG() = default;

}  // namespace loader
