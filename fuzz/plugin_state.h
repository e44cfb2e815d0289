// The plug-in's own state as the fuzzers see it: made fresh for each input, and read for the checks that
// the chat alone cannot show. The one place that knows where that state lives.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "command_model.h"

namespace qwfuzz {

struct PluginView {
  std::map<std::string, float> healthThresholds;
  std::int32_t lastStageId = 0;
  Switches switches;
};

// Keeps the names and phrases the first Load read, so later sessions start with them without reading the files.
void keepLoadedData();

// A new session in place of the plug-in's: nothing tracked, both switches on, the names and phrases as first
// loaded, the hooks as they are.
void startPluginAfresh();

PluginView viewPlugin();

}  // namespace qwfuzz
