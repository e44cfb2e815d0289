// Controls of the stand-in loader, used by the simulator and its tests.
#include "loader_control.h"

#include <algorithm>

#include "loader_state.h"

namespace qwsim {

bool setLoaderGameVersion(std::string_view text) {
  // The capacity leaves room for the terminator, so a text of exactly 4096 bytes fits the
  // 4097-byte buffer; an embedded NUL is refused because readers of the C string would stop at it.
  if (text.size() > kLoaderGameVersionCapacity || text.find('\0') != std::string_view::npos) return false;
  std::copy(text.begin(), text.end(), detail::gameVersionText);
  // The terminator is written explicitly, because the previous text may have been longer.
  detail::gameVersionText[text.size()] = '\0';
  return true;
}

void setLoaderMinLogLevel(int level) { loader::MinLogLevel = static_cast<loader::LogLevel>(level); }

// Returns a copy, so lines logged later do not change what the caller holds.
std::vector<LoaderLogLine> loaderLogLines() { return detail::recordedLogLines(); }

void clearLoaderLogLines() { detail::recordedLogLines().clear(); }

}  // namespace qwsim

const qwsim::LoaderControls* qwLoaderControls() {
  // Built once on the first call; the returned pointer stays valid for the life of the process.
  static const qwsim::LoaderControls controls{&qwsim::setLoaderGameVersion, &qwsim::setLoaderMinLogLevel,
                                              &qwsim::loaderLogLines, &qwsim::clearLoaderLogLines};
  return &controls;
}
