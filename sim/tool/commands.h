// The two commands of quarrywatch-sim, each answering with the tool's exit status.
#pragma once

#include <ostream>

#include "arguments.h"

namespace qwtool {

inline constexpr int kExitDone = 0;
inline constexpr int kExitSetupFailed = 1;  // run: the simulated game could not be set up
inline constexpr int kExitBadInput = 2;     // a malformed scenario or bad arguments
inline constexpr int kExitRefused = 3;      // run: Load returned false

// Replays the scenario: the loader's view of Load, then each frame's chat.
int runScenario(const CommandLine& line, std::ostream& out, std::ostream& err);

// Reports on a plug-in folder: 0 clean, 1 warnings, 2 the plug-in would refuse to start.
int checkFolder(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace qwtool
