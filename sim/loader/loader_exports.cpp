// The loader's exports the plug-in imports: build text, log gate and the log-line class.
#include "loader.h"
#include "loader_state.h"

namespace qwsim::detail {

char gameVersionText[kLoaderGameVersionCapacity + 1] = "410014";

std::vector<LoaderLogLine>& recordedLogLines() {
  static std::vector<LoaderLogLine> lines;
  return lines;
}

}  // namespace qwsim::detail

namespace loader {

// The pointer is const as the plug-in sees it; the buffer it points to stays ours to rewrite.
const char* const GameVersion = qwsim::detail::gameVersionText;
LogLevel MinLogLevel = DEBUG;

LOG::LOG(LogLevel lineLevel) : level(lineLevel) {}

// Every line is kept, even an empty one, so a gated line can be seen to have been opened and closed.
LOG::~LOG() { qwsim::detail::recordedLogLines().push_back({static_cast<int>(level), stream.str()}); }

}  // namespace loader
