// The markup the chat renders around styled text, as the tests, the tool's tests and the fuzzers expect it: written
// out here, apart from the plug-in's own, so the plug-in's markup is checked against a copy made independently.
#pragma once

#include <string>
#include <string_view>

namespace qwtest {

inline std::string styled(std::string_view text, std::string_view colour) {
  return " <STYL MOJI_" + std::string(colour) + "_DEFAULT>" + std::string(text) + "< / STYL > ";
}

}  // namespace qwtest
